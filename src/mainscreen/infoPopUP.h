// The one modal pop-up of the main screen: a body text, an optional header above it and an
// optional additional text below it. Every action and every refusal reports through it.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

class infoPopUP : public platform::Behaviour {
public:
    platform::GameObject* infoPopUp = nullptr;
    platform::GameObject* additionalTextObject = nullptr;
    platform::GameObject* headerObject = nullptr;
    platform::Text* popUpText = nullptr;
    platform::Text* additionalText = nullptr;
    platform::Text* headerText = nullptr;
    std::string TextToDisplay;
    std::string additionalTextToDisplay;
    std::string headerTextDisplay;

    void popUp(std::string name);
    void headerTextpopUp(std::string name);
    void additionalTextPopUp(std::string name);

    // The close control. It hides the header and additional-text areas as well as the
    // panel, so the next pop-up never shows a stale header or stale stat changes.
    void closePopUp();
    bool isShown() const;
};
