// One entry of the buddies list: name, gender, age and the friendship meter. Pressing it
// opens the buddy's detail panel. The entry is handed, when it is made, the buddies it
// belongs to (whose detail panel it opens) and the main controller (which keeps the open
// buddy's index); it looks nothing up.
#pragma once

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

class buddies;
class UIController;
struct player;

class buddyNameButton : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ::buddies* buddies = nullptr;
    ::UIController* UIController = nullptr;
    platform::GameObject* UIManager = nullptr;  // the controller's object, "UI Manager"
    platform::Button* button = nullptr;
    platform::Text* buddyNameLabel = nullptr;
    platform::Text* buddyGenderLabel = nullptr;
    platform::Text* buddyAgeLabel = nullptr;
    platform::ProgressBar* buddyMeter = nullptr;
    std::string buddyName;
    std::string buddyAge;
    std::string buddyGender;
    int index = 0;

    void SetName(const std::string& name);
    void SetGender(const std::string& text);
    void SetAge(int age);
    void setBuddiness(float buddiness);
    void ButtonClicked();
};
