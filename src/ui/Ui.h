// The look of the game in one place (palette, type scale, spacing) and small builders that
// make the common screen pieces with it. Scenes are built from these; the front ends only
// draw what they are given.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace palette {
constexpr Color paper = 0xF6F2EAFF;      // the screen
constexpr Color card = 0xFFFFFFFF;       // panels and pop-ups
constexpr Color ink = 0x1F2430FF;        // body text
constexpr Color muted = 0x5F6673FF;      // secondary text
constexpr Color header = 0x23395BFF;     // the status area
constexpr Color onHeader = 0xF8FAFCFF;   // text on the status area
constexpr Color accent = 0xC2410CFF;     // the day button and primary actions
constexpr Color secondary = 0xFFFFFFFF;  // ordinary buttons
constexpr Color danger = 0xC0392BFF;
constexpr Color dim = 0x0B1220B3;   // behind a modal
constexpr Color line = 0xD9D4CBFF;  // borders
constexpr Color health = 0xE85D75FF;
constexpr Color happiness = 0xF5B041FF;
constexpr Color appearance = 0x48C9B0FF;
constexpr Color intelligence = 0x5DADE2FF;
constexpr Color popularity = 0xAF7AC5FF;
constexpr Color relationship = 0x7CB342FF;  // green: far from health's red on the chart
}  // namespace palette

namespace type {
constexpr float title = 44;
constexpr float heading = 28;
constexpr float body = 21;
constexpr float small = 18;  // 12 px on a 360 x 640 screen
constexpr float button = 20;
}  // namespace type

constexpr float grid = 8;  // every gap is a multiple of this

// A rectangle measured from the parent's top-left corner, the way a designer reads a mock-up.
void placeTopLeft(GameObject& o, float x, float yFromTop, float w, float h);
// A rectangle measured from the parent's bottom-left corner.
void placeBottomLeft(GameObject& o, float x, float y, float w, float h);

// Where `o` stands instead on a canvas lower than the reference (a phone on its side): as
// `place` places it, starting from where it stands now.
void whenLow(GameObject& o, const std::function<void(GameObject&)>& place);
// And where it stands there while `companion`, beside it, is hidden.
void whenLowAndAlone(GameObject& o, const GameObject& companion,
                     const std::function<void(GameObject&)>& place);

GameObject& panel(GameObject& parent, const std::string& name, Color color,
                  bool blocksInput = false);
platform::Text& label(GameObject& parent, const std::string& name, const std::string& text,
                      float size, Color color = palette::ink,
                      platform::HAlign h = platform::HAlign::Left,
                      platform::VAlign v = platform::VAlign::Middle);
platform::Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                         platform::ButtonRole role, std::function<void()> onClick);
// Every meter of the game (a statistic, how close a person is, an asset's condition) runs up
// to 99, and reads so ("59 of 99"); the window fills its bar as a share of 100.
constexpr float kMeterTop = 99;
// A meter on the scale of kMeterTop.
platform::ProgressBar& bar(GameObject& parent, const std::string& name, Color fill);
platform::InputField& field(GameObject& parent, const std::string& name,
                            const std::string& placeholder);

// Keeps `o` hidden until `ready` first says what it shows is in (then shows it for good): a
// screen never flashes the placeholders it was built with. `o` must have a parent.
void revealWhen(GameObject& o, std::function<bool()> ready);

// A "New entries" button over the bottom of a scrolling log: shown when lines arrive while
// the log is scrolled up, away from its newest lines; pressing it scrolls down to them.
platform::Button& newEntriesMarker(GameObject& logFrame);

// A card's width on the reference canvas: no card is wider, however wide the screen.
constexpr float kCardWidth = 500;

// A full-screen screen over the main screen: a card with a title and a back button (tagged
// "Back" so Escape and the terminal find it), and above the card a line that keeps the hours
// and the bank in sight (see keepStatusInSight). Returns the content area.
struct Overlay {
    GameObject* root;
    GameObject* body;
    platform::Button* back;
    platform::Text* title = nullptr;
};
Overlay overlay(GameObject& parent, const std::string& name, const std::string& title);

// A text that scrolls once it is longer than its frame: the frame (a scroll view, placed by
// the caller), its content `contentName` growing with the text, and the text in it.
struct ScrollingText {
    GameObject* frame;
    GameObject* content;
    platform::Text* text;
};
ScrollingText scrollingText(GameObject& parent, const std::string& frameName,
                            const std::string& contentName, const std::string& textName,
                            float size);

// Keeps the hours and the bank in sight while a screen made by `overlay` is open: the line
// above every open overlay's card under `root` repeats them, so a player sees what an action
// cost without leaving the screen.
void keepStatusInSight(GameObject& root, const platform::Text& hours, const platform::Text& bank);

// The one way the game asks yes or no (the gym, a purchase, quitting, a break-up, a new life):
// a text, a yes that hides the question and then goes ahead, and a no. Shown by the asker
// (`overlay.root`), who fills the text and may add lines of its own to `overlay.body`.
//
// What a question says and how its parts are named: scripts and tests press them by name,
// and an empty name is made from the question's own (name + "Text", name + "Yes",
// name + "No").
struct Ask {
    std::string title;
    std::string yesCaption = "Yes";
    std::string noCaption = "No";
    std::function<void()> onYes;  // after the question is hidden
    // A no that does something (the gym's, the shop's), after the question is hidden. On a
    // screen of its own it is a button under the yes, and Back only leaves; without one, Back
    // is the no.
    std::function<void()> onNo;
    std::string textName;
    std::string yesName;
    std::string noName;
    platform::ButtonRole yesRole = platform::ButtonRole::Danger;
    // The hours and the bank stay in sight under it (the gym's price, quitting's day); other
    // questions show no status.
    bool keepsStatusInSight = false;
    // A card over the screen it is asked on (the shop's purchase) instead of a screen of its
    // own: the title is a header the asker may change, and yes and no stand side by side at
    // the card's foot, no as its Back.
    bool onCard = false;
};
struct Question {
    Overlay overlay;  // on a card: the dimmed cover, the card and the no
    platform::Text* text;
    platform::Button* yes;
    platform::Button* no;  // Back, or the no of its own
    platform::Text* header;
};
Question question(GameObject& parent, const std::string& name, Ask ask);
// A question on a screen of its own that only goes ahead or goes back.
Question question(GameObject& parent, const std::string& name, const std::string& title,
                  const std::string& yesCaption, const std::string& noCaption,
                  std::function<void()> onYes);

// Asks before a new life replaces the saved one ("Start a new life? Your saved life, day N,
// will be replaced."); goes straight on when no life is saved.
std::function<void()> askBeforeNewLife(GameObject& parent,
                                       std::function<std::optional<int>()> savedDay,
                                       std::function<void()> goOn);

}  // namespace ui
