// Self-improvement: the gym, jogging, the library and meditation, each once a day. The
// day press clears the daily flags. The gym is set up at its first visit in a loaded main
// scene (a name and a price) and keeps both until the scene is loaded again.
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

class self : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ::events* eventsScript = nullptr;
    ::infoPopUP* infoPopUP = nullptr;
    UIController* uIController = nullptr;
    std::string gymName;
    std::string TextToDisplay;
    std::string additionalText;
    int pickedGym = 0;
    int gymCost = 0;
    int wentForJog = 0;
    int workedAtGym = 0;
    int meditated = 0;
    int wentToLibrary = 0;
    ::names* names = nullptr;
    platform::GameObject* gymPopUp = nullptr;
    platform::GameObject* selfPanel = nullptr;
    platform::GameObject* infoPopUPObject = nullptr;
    platform::Text* gymNameText = nullptr;
    platform::Text* gymCostText = nullptr;

    // Wiring outside the rules' fields.
    platform::Random* random = nullptr;

    void onGymButtonClicked();
    void generateGym();
    void onGymYesClicked();
    void onGymNoClicked();
    void onJogButtonClick();
    void onMeditateButtonClick();
    void onLibraryButtonClick();
};
