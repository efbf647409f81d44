// One entry of the teacher list: the teacher's name, gender and age, and the press that
// opens the teacher's detail panel. The entry is handed, when it is made, the teachers it
// belongs to (whose detail panel it opens) and the main controller (which keeps the open
// teacher's index); it looks nothing up.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"
#include "state/player.h"

class teachers;
class UIController;

class teachernameButton : public platform::Behaviour {
public:
    ::player* player = nullptr;
    ::teachers* teachers = nullptr;
    platform::Button* button = nullptr;
    ::UIController* UIController = nullptr;
    platform::GameObject* UIManager = nullptr;  // the controller's object, "UI Manager"
    platform::Text* teacherNameLabel = nullptr;
    platform::Text* teacherGenderLabel = nullptr;
    platform::Text* teacherAgeLabel = nullptr;
    platform::Text* teacherRelationShip = nullptr;
    std::string teacherName;
    std::string teacherGender;
    std::string teacherAge;
    std::string teacherRelationship;
    int index = 0;

    void SetName(const std::string& name);
    void SetGender(const std::string& gender);
    void SetAge(int age);
    void ButtonClicked();
};
