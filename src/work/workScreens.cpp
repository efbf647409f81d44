#include "work/workScreens.h"

void buildWorkScreens(ui::ScreenContext&) {}
