#include "assets/assetScreens.h"

void buildAssetScreens(ui::ScreenContext&) {}
