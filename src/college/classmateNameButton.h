// One entry of the classmate list: the classmate's name, gender, age and meter, and the
// press that opens the classmate's detail panel. The entry is handed, when it is made, the
// classmates it belongs to (whose detail panel it opens) and the main controller (which
// keeps the open classmate's index); it looks nothing up.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"
#include "state/player.h"

class classmates;
class UIController;

class classmateNameButton : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ::classmates* classmates = nullptr;
    ::UIController* UIController = nullptr;
    platform::GameObject* UIManager = nullptr;  // the controller's object, "UI Manager"
    platform::Button* button = nullptr;
    platform::Text* classmateNameLabel = nullptr;
    platform::Text* classmatesGender = nullptr;
    platform::Text* classmatesAge = nullptr;
    platform::ProgressBar* relationshipMeter = nullptr;
    std::string classmateName;
    std::string classmateAge;
    std::string classmateGender;
    int index = 0;

    void SetName(const std::string& name);
    void SetGender(const std::string& gender);
    void SetAge(int age);
    void setRelationship(float meter);
    void ButtonClicked();
};
