// The screens of enrolment and classes, classmates and teachers, and their wiring into the main
// scene.
#pragma once

#include "ui/ScreenContext.h"

void buildCollegeScreens(ui::ScreenContext& ctx);
