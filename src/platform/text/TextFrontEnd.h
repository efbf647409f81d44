// The terminal front end: the same scenes, shown as text. Each screen lists the labels a
// player can read and numbers the buttons and fields a finger could press; the player types
// a number (with the text, for a field) or a caption. Time runs on until nothing is pending,
// so a day press finishes before the next screen is shown. Works with a screen reader:
//
//  - a screen reads in a fixed order: what stands on it top to bottom, row by row (a long
//    text such as the life log counts where its frame is, and shows its newest lines), then
//    what can be pressed;
//  - a bar reads as a number on its own scale ("Health 59 of 99"); `bars` shows a gauge
//    beside it;
//  - a field reads with its label and text ("First name: Ana"); a tab-like button that is
//    the current choice says "(chosen)", any other button that cannot be used yet stays in
//    the list with its number and says "(not yet possible)", so numbers do not move;
//  - a hint above a button is read as text: a button reads its own caption; only a field and
//    a row of tab-like buttons take the label above them;
//  - after an input each thing it brought is said once: a pop-up (every time it comes), the
//    game's news (a milestone by name), the new log lines but the one a pop-up just said,
//    the figures that moved as changes ("Happiness −2, now 40"), the choices that changed.
//    A screen that stayed open underneath and comes back says its name and what changed
//    ("Back on the main screen: ..."), not its choices; a screen opened again reads whole.
//    `look` or an empty line prints the whole screen and forgets nothing; `again` repeats
//    the last result; `log`, `log N`, `log day N` read the life log; `chart` the chart;
//  - a list of more than kPage entries reads in pages (`more`, `list`), numbered after the
//    screen's own buttons; `find TEXT` (case and accents aside), or a part of a name that
//    only one choice has, chooses, and many matches read in pages; a list heard before is
//    not read again on coming back to it unless it changed, and `list` and `more` still
//    read it;
//  - a choice that is hidden keeps its number on its screen and says it is not possible now.
#pragma once

#include <csignal>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/text/ScriptDriver.h"

namespace platform {

struct TextOptions {
    bool bars = false;  // draw statistic bars as gauges ("[#####-----] 59 of 99")
    // Reads one line after showing `prompt` (a line editor on a real terminal); false when
    // the input ends. Unset: the prompt is printed and the input stream is read.
    std::function<bool(const std::string& prompt, std::string& line)> readLine;
    // Raised by a signal handler (Ctrl-C): the game saves and leaves as `exit` does.
    const volatile std::sig_atomic_t* interrupted = nullptr;
};

class TextFrontEnd {
public:
    TextFrontEnd(Engine& engine, ScriptHooks& hooks, std::istream& in, std::ostream& out,
                 TextOptions options = {});
    // Plays until the game quits or the input ends; returns the exit code.
    int run();

    // One line of a screen; `key` tells the same line on the next screen.
    // Where a line stands: the status and other figures, a text on a pop-up or an activity
    // screen, a line of the life log (the older ones are read only when they are new).
    enum class Part { Figure, OnTop, Log, OlderLog };
    struct Line {
        std::string key;
        std::string text;
        bool choice = false;
        Part part = Part::Figure;
        bool listEntry = false;  // an entry of a scrolling list (read in pages)
        std::string owner;       // the object it was read from
        bool figures =
            false;  // a row of several readings side by side ("Hours left:11, Bank $293")
    };
    // The current screen, in reading order; numbers its choices.
    std::vector<Line> screen();

    // The object behind choice `number` (from 1) of the last screen(); null when that choice
    // is hidden now or there is none.
    GameObject* numberedChoice(size_t number) const {
        return number >= 1 && number <= numbered_.size() ? numbered_[number - 1] : nullptr;
    }

    static constexpr int kMaxLogLines = 12;  // a long text shows this many newest lines
    static constexpr int kPage = 10;         // a long list reads this many entries at a time

private:
    enum class Next { Quit, Whole, Changes, Nothing };
    void settle();
    void print(const std::vector<Line>& lines, bool whole, bool prompt);
    void printPage();
    void readLog(const std::string& what);
    Next handle(const std::string& line);
    Next choose(GameObject* o);
    bool pressNumbered(GameObject& o);
    bool readLine(std::string& line);
    bool interrupted() const { return options_.interrupted && *options_.interrupted; }

    Engine& engine_;
    ScriptHooks& hooks_;
    std::istream& in_;
    std::ostream& out_;
    TextOptions options_;
    std::vector<GameObject*> numbered_;
    std::map<const GameObject*, std::string> fieldNames_;  // a choice as it is read
    struct Heard {
        std::string text;
        std::string owner;
    };
    std::map<std::string, Heard> heard_;  // key -> what was printed last, and from what
    std::set<std::string> alive_;         // objects shown or only covered on this screen
    std::map<std::string, std::string> heardChoices_;  // key -> choice as printed last time
    std::set<std::string> lastChoices_;                // the choices of the last print
    std::map<std::string, std::string> heardEntries_;  // a list's entries as heard
    std::map<std::string, size_t> heardEntryCount_;    // screen -> entries it had
    std::string heardScene_;
    std::string screenId_, heardScreenId_;  // the layer the choices stand on
    std::set<std::string> keptScreens_;     // screens whose choices were read, open since
    // The long list being read page by page, and where the next page starts.
    std::vector<std::string> page_;
    std::vector<std::string> listPage_;  // the screen's list, which `list` goes back to
    size_t pageAt_ = 0;
    std::string prompt_ = "> ";
    // What a pop-up or an activity screen said, until the life log is in sight: the log's
    // line for it is not read again.
    std::vector<std::string> saidOnTop_;
    std::string pressNote_;   // what the last press means here, to say with its result
    std::string lastResult_;  // what the last input's result said, for `again`
};

}  // namespace platform
