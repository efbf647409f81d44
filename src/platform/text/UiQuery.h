// What a player can see and press on the current screen, worked out from the scene graph
// the same way a finger would meet it. The script driver, the terminal front end and the
// tests share these, so "press" means the same everywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace platform {

// An object with this tag holds figures that move, as the status repeated on an activity
// screen ("Hours left:11, Bank $293"): the terminal says a change of them as a change.
inline constexpr const char* kFiguresTag = "figures";
// An object whose parts are read one after another where it stands, before what stands
// lower beside it (the status in a column beside the life log).
inline constexpr const char* kReadsAsOneTag = "readsAsOne";

// The caption or text of a widget without its tags, blanks trimmed.
std::string plainText(std::string_view richText);

// Text as typed at a terminal or piped in, without what a terminal's keys and programs put
// in: whole escape sequences (arrow keys "\x1b[D", "\x1b[1;5C", "\x1bOA", titles
// "\x1b]0;...\x07"), a lone escape, and other control characters (a tab reads as a blank).
// `hadControls`, when given, says whether anything was dropped.
std::string withoutTerminalKeys(std::string_view raw, bool* hadControls = nullptr);

// Buttons and fields in draw order that are active and not scaled away.
std::vector<GameObject*> activeClickables(const Engine& engine);

// The active button or field with this object name, else the one with this caption (or, for
// a button without one, its description, as the terminal reads it); the topmost when several
// match.
GameObject* findClickable(const Engine& engine, std::string_view nameOrCaption);

// Whether a finger reaches `o`: nothing covers its centre, or, for an entry of a scrolling
// list that lies outside the list's frame, nothing covers the list (a finger scrolls first).
bool reachable(const Engine& engine, GameObject& o);

// Scrolls every scrolling list that holds `o` until `o` lies inside the list's frame, as a
// finger would before tapping it, and lays the screen out again. False if nothing moved.
bool scrollIntoView(Engine& engine, GameObject& o);

enum class PressOutcome { Pressed, NotFound, Covered, NotInteractable };
struct PressResult {
    PressOutcome outcome;
    std::string detail;  // what covered it, for the message
};
// Presses by hit-testing the centre of the named button, as a finger would.
PressResult press(Engine& engine, std::string_view nameOrCaption);

// The labels a player can read now, top to bottom: active, not inside a button, not under a
// modal panel.
std::vector<Text*> visibleLabels(const Engine& engine);
// The same with the progress bars among them, in reading order.
std::vector<GameObject*> visibleReadables(const Engine& engine);

// What stands over the centre of `o` and takes the finger instead: the screen's top-level
// object (a pop-up, an overlay panel) holding what the finger meets there; null when `o`
// is reached, or nothing at all is met.
GameObject* coveredBy(const Engine& engine, GameObject& o);

// Finds any object by name, shown or not.
GameObject* findAnywhere(const Engine& engine, std::string_view name);

}  // namespace platform
