// The title screen's new-game form: the two name fields, the gender buttons, the random
// identity and the start and continue buttons that lead into the main scene.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"
#include "state/player.h"
#include "state/storeGameInfo.h"
#include "state/tables.h"

class firstStartUIController;

class firstStartNew : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ::names* names = nullptr;
    ::lastnames* lastNames = nullptr;
    ::storeGameInfo* storeGameInfo = nullptr;
    ::firstStartUIController* firstStartUIController = nullptr;
    platform::InputField* nameInputField = nullptr;
    platform::InputField* lastNameInputField = nullptr;
    platform::Text* versionText = nullptr;
    platform::Button* maleButton = nullptr;
    platform::Button* femaleButton = nullptr;
    platform::Button* startButton = nullptr;
    std::string firstName;
    std::string lastName;
    std::string gender = "Male";

    void Awake() override;
    void Update() override;

    void updateGender(int genderInt);
    void PickRandomly();
    void startGame();
    void continueGame();

private:
    platform::Routine loadMainSoon();
};
