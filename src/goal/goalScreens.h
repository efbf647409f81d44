// The screens of a life's aim (the milestones, the life's story, the milestone toast) and its
// part of the day: the builder claims the main screen's status line, the profile's grade
// point average and its "Milestones" button.
#pragma once

#include "ui/ScreenContext.h"

// What the player owns (`ctx.owned`) counts for milestones and the story.
void buildGoalScreens(ui::ScreenContext& ctx);

// The script commands `term` and `milestones` for the main scene's goal, when `cmd` is one of
// them: true, with what it prints in `out` (or why it failed in `error`).
bool goalScriptCommand(platform::GameObject* sceneRoot, std::string_view cmd, std::string& out,
                       std::string& error);
