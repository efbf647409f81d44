// The driving licence, bought once in a life. Its price is drawn the first time the player
// asks about it and kept by this screen, not saved: a new life, or the game started again
// and the life continued, draws a new one.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "state/player.h"

class events;
class infoPopUP;

class drivingLicense : public platform::Behaviour {
public:
    // The licence costs from the cheapest to the dearest price, both included.
    static constexpr int kCheapest = 700;
    static constexpr int kDearest = 999;

    ::player* player = nullptr;
    platform::GameObject* noLicensePopUP = nullptr;
    ::infoPopUP* infoPopUp = nullptr;
    int licenseCost = 0;
    int alreadyGenerated = 0;
    platform::Text* licenseCostText = nullptr;
    ::events* events = nullptr;
    std::string textToDisplay;

    // Wiring outside the rules' fields.
    platform::Random* random = nullptr;

    void ondrivingLicenseButtonClick();
    void onBuyButtonClick();
};
