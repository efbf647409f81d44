// The screens of the shop and what the player owns, and their wiring into the main scene.
#pragma once

#include "ui/ScreenContext.h"

void buildAssetScreens(ui::ScreenContext& ctx);
