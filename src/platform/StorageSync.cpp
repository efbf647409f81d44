/*
 * Passes requests from the game to the web page around it and keeps the page's answers until the
 * game wants them. Requests go out through functions the page may have set on Module; answers come
 * back through keptResult(), fileChosen() and setBrowserStorage(). A file choice takes two steps:
 * chooseFile() stores the callback, fileChosen() notes the path, and a later takeChosenFile()
 * joins the two.
 */
#include "platform/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <optional>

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

namespace {
std::function<void(const std::string&)>& pendingChoice() {
    static std::function<void(const std::string&)> chosen;
    return chosen;
}
}  // namespace

bool offerFile(const std::string& path, const std::string& name) {
#ifdef __EMSCRIPTEN__
    // A page that has not set campusOfferFile yields 0, so the caller gets false just as it does
    // outside a browser.
    return EM_ASM_INT(
               {
                   return Module.campusOfferFile
                              ? Module.campusOfferFile(UTF8ToString($0), UTF8ToString($1))
                              : 0;
               },
               path.c_str(), name.c_str()) != 0;
#else
    (void)path;
    (void)name;
    return false;
#endif
}

bool chooseFile(const std::string& accept, std::function<void(const std::string& path)> chosen) {
#ifdef __EMSCRIPTEN__
    // Stored before the page is asked, so the callback is in place whatever the page does next. A
    // second call replaces a callback still waiting, which then never runs.
    pendingChoice() = std::move(chosen);
    return EM_ASM_INT(
               { return Module.campusChooseFile ? Module.campusChooseFile(UTF8ToString($0)) : 0; },
               accept.c_str()) != 0;
#else
    (void)accept;
    (void)chosen;
    return false;
#endif
}

namespace {
std::optional<std::string> chosenPath;
}

void fileChosen(const std::string& path) {
    // A second path noted before the loop takes the first replaces it.
    chosenPath = path;
}

void takeChosenFile() {
    if (!chosenPath) return;
    const std::string path = std::move(*chosenPath);
    // Path and callback are both cleared before the call, so the callback may itself call
    // chooseFile() without its new request being wiped, and one pick is handed over once.
    chosenPath.reset();
    auto chosen = std::move(pendingChoice());
    pendingChoice() = nullptr;
    if (chosen) chosen(path);
}

const BrowserStorage& browserStorage() {
    return shownStorage;
}

void setBrowserStorage(const BrowserStorage& storage) {
    shownStorage = storage;
}

std::string storageLine(const BrowserStorage& storage) {
    if (!storage.known) return {};
    // Tested before `persisted`: with lasting false and persisted true the player still gets the
    // private window warning.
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
