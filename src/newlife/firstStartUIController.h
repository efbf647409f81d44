// The title screen's panel animations: the title panel grows in, the new-game form takes
// its place, and cancelling brings the title back.
#pragma once

#include "platform/Behaviour.h"

class firstStartUIController : public platform::Behaviour {
public:
    platform::GameObject* firstStartPanel = nullptr;
    platform::GameObject* inputNamePanel = nullptr;

    void Awake() override;
    void newGameButtonClick();
    void cancelNamePopUP();

private:
    platform::Routine animateFirstPanel();
    platform::Routine animateTurnOff();
    platform::Routine animateNewGamePanel();
    platform::GameObject* firstPanelAnimate = nullptr;
    platform::GameObject* inputNameAnimate = nullptr;
};
