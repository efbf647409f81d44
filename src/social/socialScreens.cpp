#include "social/socialScreens.h"

void buildSocialScreens(ui::ScreenContext&) {}
