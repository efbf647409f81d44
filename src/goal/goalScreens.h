// The screens of a life's aim (the milestones, the life's story, the milestone toast) and its
// part of the day: the builder claims the main screen's status line, the profile's grade
// point average and its "Milestones" button.
#pragma once

#include <string>
#include <vector>

#include "ui/ScreenContext.h"

// What the player owns (`ctx.owned`) counts for milestones and the story.
void buildGoalScreens(ui::ScreenContext& ctx);

// The script commands `term` and `milestones` for the main scene's goal, when `cmd` is one of
// them: true, with what it prints in `out` (or why it failed in `error`).
// The milestones reached since the last call, each by name, oldest first.
std::vector<std::string> takeGoalNews(platform::GameObject* sceneRoot);
// Whether `o` is the milestone toast, whose reaching the terminal says as news.
bool isGoalToast(const platform::GameObject& o);

bool goalScriptCommand(platform::GameObject* sceneRoot, std::string_view cmd, std::string& out,
                       std::string& error);
