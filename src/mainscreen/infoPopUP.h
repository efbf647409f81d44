// The one modal pop-up of the main screen: a body text, an optional header above it and an
// optional additional text below it. Every action and every refusal reports through it, and
// the milestones through its toast.
//
// What one turn of the game composes with popUp, headerTextpopUp and additionalTextPopUp is
// one message; a message that arrives while another is shown waits its turn and is shown
// when the player closes the one before (closePopUp). Toasts wait for every message and for
// each other (see popUpQueue).
#pragma once

#include <string>

#include "mainscreen/popUpQueue.h"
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
    // The parts of the message shown.
    std::string TextToDisplay;
    std::string additionalTextToDisplay;
    std::string headerTextDisplay;

    void popUp(std::string name);
    void headerTextpopUp(std::string name);
    void additionalTextPopUp(std::string name);

    // The close control. The next message waiting is shown at once with only its own parts,
    // so no message shows another's header or stat changes.
    void closePopUp();
    bool isShown() const;
    // Messages composed and not closed yet, the shown one included.
    size_t messagesWaiting() const { return queue_.size(); }

    // ---- the toast: a line over the top of the log that passes clicks through ----------
    platform::GameObject* toastObject = nullptr;
    platform::Text* toastText = nullptr;
    // The toast is seen while this is not covered (the day button: no pop-up and no screen
    // over the main screen). None: always seen.
    platform::GameObject* seenWhenUncovered = nullptr;
    static constexpr float kToastSeconds = 3.0f;  // while the main screen is seen
    // Shown from the next frame on which the main screen is seen, after the toasts before it.
    void toast(std::string text);
    // A new life's: the toasts of the life before are not shown.
    void dropToasts();
    void Update() override;

private:
    void compose(popUpQueue::part which, std::string text);
    void showFront();
    popUpQueue queue_;
};
