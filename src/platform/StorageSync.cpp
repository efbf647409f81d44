#include "platform/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {
BrowserStorage shownStorage;
}

void keepSavedFiles() {
#ifdef __EMSCRIPTEN__
    // web/page.js does the copying: one at a time, and again when a save came in meanwhile.
    EM_ASM({
        if (Module.campusKeepSavedFiles) Module.campusKeepSavedFiles();
    });
#endif
}

std::function<void(const std::string& error)>& onKept() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

void keptResult(const std::string& error) {
    // A copy of the listener: what it does may replace it (a scene that goes).
    if (auto told = onKept()) told(error);
}

const BrowserStorage& browserStorage() {
    return shownStorage;
}

void setBrowserStorage(const BrowserStorage& storage) {
    shownStorage = storage;
}

std::string storageLine(const BrowserStorage& storage) {
    if (!storage.known) return {};
    if (!storage.lasting)
        return "This browser keeps nothing once the page is closed (a private window?): your "
               "life will not be kept here. Back up your life to keep it.";
    if (storage.persisted) return "This browser keeps your lives for good; it will not clear them.";
    return "This browser may clear your lives when it runs short of space. Back up your life "
           "now and then to keep it.";
}

std::string seedRequest(uint64_t seed, bool browser) {
    const std::string n = std::to_string(seed);
    if (browser) return "with ?seed=" + n + " after the page's address";
    return "with --seed " + n;
}

}  // namespace platform
