// The screens of the shop and what the player owns, and their wiring into the main scene.
#pragma once

#include "ui/ScreenContext.h"

// What the player owns (`ctx.owned`) is saved and loaded with the life, emptied by a new one.
void buildAssetScreens(ui::ScreenContext& ctx);
