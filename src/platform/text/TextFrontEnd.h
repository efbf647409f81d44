// The terminal front end: the same scenes, shown as text. Each screen lists the labels a
// player can read and numbers the buttons and fields a finger could press; the player types
// a number (with the text, for a field) or a caption. Time runs on until nothing is pending,
// so a day press finishes before the next screen is shown. Works with a screen reader:
//
//  - a screen reads in a fixed order: what stands on it top to bottom, row by row (a long
//    text such as the life log counts where its frame is, and shows its newest lines), then
//    what can be pressed;
//  - a bar reads as a number ("Health 59 of 99"); `bars` shows a gauge beside it instead;
//  - a field reads with its label and text ("First name: Ana"); a tab-like button that is
//    the current choice says "(chosen)", any other button that cannot be used yet stays in
//    the list with its number and says "(not yet possible)", so numbers do not move;
//  - after an input only what changed is printed (new lines, changed figures, a pop-up, the
//    choices when they changed); `look` or an empty line prints the whole screen.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/text/ScriptDriver.h"

namespace platform {

struct TextOptions {
    bool bars = false;  // draw statistic bars as gauges ("[#####-----] 59")
};

class TextFrontEnd {
public:
    TextFrontEnd(Engine& engine, ScriptHooks& hooks, std::istream& in, std::ostream& out,
                 TextOptions options = {});
    // Plays until the game quits or the input ends; returns the exit code.
    int run();

    // One line of a screen; `key` tells the same line on the next screen.
    struct Line {
        std::string key;
        std::string text;
        bool choice = false;
    };
    // The current screen, in reading order; numbers its choices.
    std::vector<Line> screen();

    static constexpr int kMaxLogLines = 12;  // a long text shows this many newest lines

private:
    enum class Next { Quit, Whole, Changes, Nothing };
    void settle();
    void print(const std::vector<Line>& lines, bool whole, bool prompt);
    Next handle(const std::string& line);
    bool pressNumbered(GameObject& o);

    Engine& engine_;
    ScriptHooks& hooks_;
    std::istream& in_;
    std::ostream& out_;
    TextOptions options_;
    std::vector<GameObject*> numbered_;
    std::map<const GameObject*, std::string> fieldNames_;  // a choice as it is read
    std::map<std::string, std::string> heard_;             // key -> text of what was printed last
    std::vector<std::string> heardChoices_;
    std::string heardScene_;
};

}  // namespace platform
