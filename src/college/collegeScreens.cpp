#include "college/collegeScreens.h"

void buildCollegeScreens(ui::ScreenContext&) {}
