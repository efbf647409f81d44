// The script driver: plays the game from a text of commands, one a line, on a virtual
// clock. It is how scenario tests, bug reports and balance runs drive the game.
//
//   press NAME          click the visible button (or field) of that name, else of that caption
//                       (or, for a button without one, its description)
//   type NAME TEXT      put TEXT into the input field NAME as if typed
//   wait SECONDS        let time pass: frames, timed steps and tweens run
//   show NAME           print a widget: a label's text; a button's caption, shown, interactable
//                       and what covers it; a bar's percentage; a field's text
//   popup               print the pop-up's header, body and additional text, and whether shown;
//                       or the name and texts of another panel over the day button
//   log                 print the whole life log as stored, tags included
//   state               print the player record as JSON
//   seed N              seed the random draws from here on, and the next new life: it begins
//                       with seed N (over the run's seed), the same life in every run
//   screenshot FILE [WxH]  save the current frame as a PNG, 540x960 unless a size is given
//                       (where the window front end is built)
//   debug               print the diagnostic log
//   # ...               a comment; blank lines are skipped
// A line that fails (unknown command or name, a covered or non-interactable button) gets one
// line on the error stream and the script goes on; run() counts the failures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace platform {

class ScriptHooks {
public:
    virtual ~ScriptHooks() = default;
    virtual std::string popupReport() = 0;
    virtual std::string logText() = 0;
    virtual std::string stateJson() = 0;
    // Seeds the draws now and the next new life (see `seed N`).
    virtual void seed(uint64_t value) = 0;
    // False with a reason when screenshots are not available.
    virtual bool screenshot(const std::filesystem::path& file, int width, int height,
                            std::string& error) = 0;
    // Each of the life log's entries, oldest first, as stored (tags included), with the day it
    // belongs to (0 before the first day's heading): one at a time, so that a long log is
    // never put together whole (its older days are read back from the save file).
    using EachLogEntry = std::function<void(int day, std::string_view text)>;
    virtual void eachLogEntry(const EachLogEntry& each) { each(0, logText()); }
    // `text` as a search matches it: the default lower-cases; the game also drops accents.
    virtual std::string folded(std::string_view text);
    // What the game has to tell that no screen may show now (a milestone reached on an
    // activity screen), each piece once: the call takes them.
    virtual std::vector<std::string> news() { return {}; }
    // Whether `o` shows news the terminal says from news() instead (a passing toast).
    virtual bool showsNews(const GameObject& /*o*/) { return false; }
    // What the terminal says of `o` that the window shows by itself (what a setting means where
    // there is no window): read after a screen's texts when `o` is the screen, and as the
    // result when `o` is pressed. Empty: nothing.
    virtual std::string spokenNote(const GameObject& /*o*/) { return ""; }
    // `o` as the terminal reads it when the window draws rather than writes it (the chart's
    // legend in words, with its block characters only when `bars`): false to read its text.
    virtual bool spokenText(const GameObject& /*o*/, bool /*bars*/, std::string& /*text*/) {
        return false;
    }
    // The terminal's own game commands (`chart`): as gameCommand.
    virtual bool textCommand(std::string_view /*cmd*/, std::string_view /*rest*/,
                             std::ostream& /*out*/, std::string& /*error*/) {
        return false;
    }
    // What the terminal calls the screen of `scene` when it comes back to it ("the main
    // screen").
    virtual std::string screenName(std::string_view scene) { return std::string(scene); }
    // The game's own commands: false when `cmd` is none of them; otherwise it ran, printing to
    // `out`, and `error` says why when it failed.
    virtual bool gameCommand(std::string_view /*cmd*/, std::string_view /*rest*/,
                             std::ostream& /*out*/, std::string& /*error*/) {
        return false;
    }
};

class ScriptDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    ScriptDriver(Engine& engine, ScriptHooks& hooks, std::ostream& out, std::ostream& err);

    // Runs one line; false when it failed.
    bool runLine(std::string_view line, int lineNumber);
    // Runs every line until the end or until the game quits; returns the number of failures.
    int run(std::istream& in);
    // Advances the virtual clock by `seconds` in whole frames (the last one shortened).
    void advance(double seconds);

private:
    bool fail(int lineNumber, const std::string& message);
    Engine& engine_;
    ScriptHooks& hooks_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace platform
