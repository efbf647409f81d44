// The messages of the main screen's pop-up in the order they arrived, and its toasts. Kept
// apart from the widgets so its order can be tested without a scene.
//
// A message is what one turn of the game (platform::Engine::turn: one handler, one timed
// step's run to its next wait, one behaviour's update) composes with a header, a body and an
// additional text, in any order and each at most once: a part set again within the turn
// replaces that part, as a handler that says one thing and then another says the last. A
// part composed in a later turn begins the next message, which waits behind the shown one
// until the player closes it: a message never replaces another.
//
// A toast passes by itself after its seconds of being seen and takes no input. Toasts are
// shown one at a time in the order they arrived, only while no message is shown: a message
// that arrives while a toast is out shows over it, and the toast's seconds wait under it.
#pragma once

#include <cstdint>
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
    enum class part { header, body, additional };

    // Sets `which` of the message composed in `turn`: the newest message when that turn
    // began it, otherwise a new one behind the others.
    void compose(uint64_t turn, part which, std::string text);
    // The message on screen: the oldest one not closed yet (none when all are closed).
    const popUpMessage* shown() const;
    // The player closed the shown message; the next one, if any, is shown from now on.
    void close();
    // Messages not closed yet, the shown one included.
    size_t size() const { return messages_.size(); }

    // A toast of `seconds`, behind the toasts that arrived before it.
    void toast(std::string text, float seconds);
    // The toast whose turn it is (none while a message is shown, or with no toast left).
    const std::string* toastShown() const;
    // `seconds` went by with the screen under the toast seen: they count for the toast shown,
    // which passes once its seconds are spent (the next one's begin with the next call).
    void toastSeen(float seconds);
    void dropToasts();

private:
    struct waitingToast {
        std::string text;
        float secondsLeft;
    };
    std::deque<popUpMessage> messages_;
    std::optional<uint64_t> composing_;  // the turn that began the newest message
    std::deque<waitingToast> toasts_;
};
