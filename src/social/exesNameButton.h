// One entry of the exes list: the ex's name, gender and age. Pressing it only teases what
// may come one day.
#pragma once

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

class infoPopUP;

class exesNameButton : public platform::Behaviour {
public:
    platform::Text* exNameLabel = nullptr;
    platform::Text* exGenderLabel = nullptr;
    platform::Text* exAgeLabel = nullptr;
    ::infoPopUP* infoPopUP = nullptr;
    std::string exName;
    std::string exGender;
    std::string exAge;
    int index = 0;

    void SetName(const std::string& name);
    void SetGender(const std::string& text);
    void SetAge(int age);
    void ButtonClicked();
};
