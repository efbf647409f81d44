// Whether this machine has a way to show a web page: a desktop with its opener program.
// Some openers report success without one, so the game asks before handing them an address.
#pragma once

namespace platform {

bool desktopOpenerPresent();

}  // namespace platform
