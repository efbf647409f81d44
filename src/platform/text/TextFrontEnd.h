// The terminal front end: the same scenes, shown as text. Each screen lists the labels a
// player can read and numbers the buttons and fields a finger could press; the player types
// a number (with the text, for a field) or a caption. Time runs on until nothing is pending,
// so a day press finishes before the next screen is shown. Works with a screen reader.
#pragma once

#include <iosfwd>

#include "platform/Engine.h"
#include "platform/text/ScriptDriver.h"

namespace platform {

class TextFrontEnd {
public:
    TextFrontEnd(Engine& engine, ScriptHooks& hooks, std::istream& in, std::ostream& out);
    // Plays until the game quits or the input ends; returns the exit code.
    int run();

private:
    void settle();
    void render(bool withChoices);
    bool handle(const std::string& line);

    Engine& engine_;
    ScriptHooks& hooks_;
    std::istream& in_;
    std::ostream& out_;
    std::vector<GameObject*> numbered_;
};

}  // namespace platform
