// The screens about the life as a whole: the chart, the diary and the hall of lives, with the
// settings. The builder makes them on the main scene, claims the profile's "Chart", "Diary"
// and "Hall of lives" buttons, and joins the day's hooks and its save.
#pragma once

#include <string>
#include <string_view>

#include "platform/Widgets.h"
#include "ui/ScreenContext.h"

struct Content;

namespace life {

void buildLifeScreens(ui::ScreenContext& ctx);
// The colour the chart draws figure `f` in (the bars' own, then the bank's and the hours').
platform::Color figureColour(int f);
// The title's part: the hall of lives (its "Hall of lives" button, made by the title), with
// the saved life as the current one.
void buildTitleScreens(platform::GameObject& root, platform::GameObject& manager,
                       const Content& content, const ui::Stores& stores);

// The terminal's `chart` (the chart in words) and `chart day N` (picks the day and says its
// figures): true when `cmd` is one of them, with what it says in `out` or why not in `error`.
bool textCommand(platform::GameObject* sceneRoot, std::string_view cmd, std::string_view rest,
                 std::string& out, std::string& error);
// What `o` reads aloud when it is drawn, not written (the chart's legend: its course in
// words, the block characters after them when `blocks`): false for anything else.
bool spokenText(platform::GameObject* sceneRoot, const platform::GameObject& o, bool blocks,
                std::string& text);

// The day a diary result opened the life log at since the last call (-1: none).
int takeOpenedDay(platform::GameObject* sceneRoot);

// The script commands `chart`, `export FILE` and `lives` when `cmd` is one of them: true, with
// what it prints in `out` (or why it failed in `error`).
bool scriptCommand(platform::GameObject* sceneRoot, std::string_view cmd, std::string_view rest,
                   std::string& out, std::string& error);

}  // namespace life
