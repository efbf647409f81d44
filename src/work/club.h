// The night club: a club with a drawn name and entry price, drawn anew at every press of the
// club button. A night out costs the price and 3 hours and lifts happiness and popularity.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/tables.h"

class events;
class infoPopUP;
class UIController;

class club : public platform::Behaviour {
public:
    std::string clubName;
    std::string TextToDisplay;
    int wentClubbing = 0;
    int cost = 0;
    ::player* player = nullptr;
    ::events* events = nullptr;
    UIController* uIController = nullptr;
    ::names* names = nullptr;
    platform::Text* clubNameText = nullptr;
    platform::Text* clubCostText = nullptr;
    ::infoPopUP* infoPopUP = nullptr;

    // Wiring outside the rules' fields.
    platform::Random* random = nullptr;

    void onClubButtonClick();
    void onBuyTicket();
};
