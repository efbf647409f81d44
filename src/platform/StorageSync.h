// In a browser the game's files live in memory, and only a copy kept in the browser's own
// storage (IndexedDB) outlives the page. The save path calls keepSavedFiles() after each save
// that counts (a day's end, quitting), and the page itself copies when it is hidden or closed,
// so a phone that drops the tab loses at most the day in progress. The page (web/page.js)
// keeps the copy as blocks of the files and puts only the blocks written since the copy
// before, in one transaction. Where files are on a disk already (every other build) it does
// nothing.
//
// The page tells the game what became of each copy (keptResult: the save path listens through
// onKept, so a copy the browser refused shows as a failed save) and how lasting the browser's
// storage is (setBrowserStorage: the settings and the title show it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

void keepSavedFiles();

// Told after each copy the page made: empty when the browser kept the files, else why not.
// One listener at a time (the day cycle of the scene that saves).
std::function<void(const std::string& error)>& onKept();
// What the page calls when a copy has ended.
void keptResult(const std::string& error);

// How lasting the browser keeps what is saved.
struct BrowserStorage {
    bool known = false;      // a browser said (never outside one)
    bool lasting = true;     // its storage outlives the page at all (not in a private window)
    bool persisted = false;  // it granted that it will not clear the storage by itself
};
const BrowserStorage& browserStorage();
void setBrowserStorage(const BrowserStorage& storage);
// The settings' line on it: empty outside a browser.
std::string storageLine(const BrowserStorage& storage);

// Files the player takes out or brings in. In a browser, offerFile hands a file of the game's
// files to the player as a download (named `name`), and chooseFile opens the browser's file
// picker: `chosen` gets the picked file's copy among the game's files, later (nothing when the
// player cancels). Elsewhere both return false and do nothing: the caller uses its folder.
bool offerFile(const std::string& path, const std::string& name);
bool chooseFile(const std::string& accept, std::function<void(const std::string& path)> chosen);
// What the page calls with the picked file's copy: noted only, since reading it writes the
// save, which in a browser may wait for its storage, and only the game's own loop may wait.
void fileChosen(const std::string& path);
// The loop hands a noted file to the one who asked for it (once a turn, before the frame).
void takeChosenFile();

// How a player asks for the same seed where the game runs: "?seed=N" after the page's address
// in a browser, "--seed N" on the command line elsewhere. The whole phrase, to end a sentence
// started with "Start the game ".
std::string seedRequest(uint64_t seed, bool browser = kInBrowser);

}  // namespace platform
