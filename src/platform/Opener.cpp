/*
 * Tells whether a web page can be shown by looking along PATH for the platform's opener program,
 * on Linux only once a display is named, and says yes unasked on other systems.
 */
#include "platform/Opener.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

namespace {
[[maybe_unused]] bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    size_t from = 0;
    while (from <= all.size()) {
        size_t to = all.find(':', from);
        if (to == std::string::npos) to = all.size();
        std::string dir = all.substr(from, to - from);
        // An empty entry, which a shell takes as the current directory, is skipped.
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}
}  // namespace

bool desktopOpenerPresent() {
#if defined(__APPLE__)
    return onPath("open");
#elif defined(__linux__) && !defined(__ANDROID__)
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // One of the two is enough, and a variable set to nothing counts as unset.
    if ((!x || !*x) && (!wayland || !*wayland)) return false;
    return onPath("xdg-open");
#else
    // Phones, browsers and other systems bring their own way to open a page.
    return true;
#endif
}

}  // namespace platform
