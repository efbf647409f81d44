// The screens of the steady partner and the exes, buddies, the dating app, and their wiring into
// the main scene.
#pragma once

#include "ui/ScreenContext.h"

void buildSocialScreens(ui::ScreenContext& ctx);
