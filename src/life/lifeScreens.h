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

// The script commands `chart`, `export FILE` and `lives` when `cmd` is one of them: true, with
// what it prints in `out` (or why it failed in `error`).
bool scriptCommand(platform::GameObject* sceneRoot, std::string_view cmd, std::string_view rest,
                   std::string& out, std::string& error);

}  // namespace life
