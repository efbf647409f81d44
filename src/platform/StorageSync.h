// In a browser the game's files live in memory, and only a copy kept in the browser's own
// storage (IndexedDB) outlives the page. The save path calls keepSavedFiles() after each save
// that counts (a day's end, quitting), and the page itself copies when it is hidden or closed,
// so a phone that drops the tab loses at most the day in progress. Where files are on a disk
// already (every other build) it does nothing.
#pragma once

namespace platform {

void keepSavedFiles();

}  // namespace platform
