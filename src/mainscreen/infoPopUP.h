// The one modal pop-up of the main screen: a body text, an optional header above it and an
// optional additional text below it. Every action and every refusal reports through it at
// once, a second call replacing the text of the first; our own notices (a report card, a save
// that failed) wait until it is closed, and the milestones pass through its toast (see
// popUpQueue).
#pragma once

#include <optional>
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

    // The close control. It hides the header and additional-text areas as well as the
    // panel, so the next pop-up never shows a stale header or stale stat changes; the next
    // notice waiting is shown then.
    void closePopUp();
    bool isShown() const;

    // One of our own notices: shown now when the pop-up is closed, else when it is closed,
    // after the notices before it. It never replaces what is shown.
    void notice(popUpMessage message);
    size_t noticesWaiting() const { return queue_.waiting(); }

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
    void showNotice(popUpMessage message);
    // The game's own message takes the pop-up: a notice shown goes back to wait, first.
    void interruptNotice();
    popUpQueue queue_;
    std::optional<popUpMessage> noticeShown_;
};
