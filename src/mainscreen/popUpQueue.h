// What waits for the main screen's pop-up: our own notices (a report card, a save that failed
// or a save file replaced) and the milestones' toasts. Kept apart from the widgets so their
// order can be tested without a scene.
//
// The game's own messages (every action's outcome and refusal) take the pop-up at once, as
// they always have: a second one replaces the first. A notice never replaces anything: it
// waits until the pop-up is closed, behind the notices before it. A notice that a message of
// the game interrupts comes back first, once that message is closed.
//
// A toast passes by itself after its seconds of being seen and takes no input. Toasts are
// shown one at a time in the order they arrived, only while the pop-up is closed.
#pragma once

#include <deque>
#include <optional>
#include <string>

struct popUpMessage {
    std::optional<std::string> header;
    std::optional<std::string> body;
    std::optional<std::string> additional;
};

class popUpQueue {
public:
    // A notice behind the others.
    void wait(popUpMessage notice);
    // An interrupted notice: the first to come back.
    void comeBackFirst(popUpMessage notice);
    // The next notice, taken out of the queue (none waiting: nothing).
    std::optional<popUpMessage> next();
    size_t waiting() const { return notices_.size(); }

    // A toast of `seconds`, behind the toasts that arrived before it.
    void toast(std::string text, float seconds);
    // The toast whose turn it is (none with no toast left).
    const std::string* toastShown() const;
    // The seconds the toast shown still has to be seen (0 with none).
    float toastSecondsLeft() const;
    // `seconds` went by with the toast seen: they count for the toast shown, which passes once
    // its seconds are spent (the next one's begin with the next call).
    void toastSeen(float seconds);
    void dropToasts();

private:
    struct waitingToast {
        std::string text;
        float secondsLeft;
    };
    std::deque<popUpMessage> notices_;
    std::deque<waitingToast> toasts_;
};
