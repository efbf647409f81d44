// Every test builds its scenes with strict wiring: a builder that claims a button the scene
// does not have fails the test that built it.
#include "ui/ScreenContext.h"

namespace {
const bool kStrict = (ui::strictWiring = true);
}  // namespace
