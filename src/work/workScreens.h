// The screens of part-time jobs, self-improvement, the club, the lottery, the licence, and their
// wiring into the main scene.
#pragma once

#include "ui/ScreenContext.h"

void buildWorkScreens(ui::ScreenContext& ctx);
