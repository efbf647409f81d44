// The keys a continue reads beside the day's record (the owned assets, the goal, the stories
// of the lives before, the life's seed and identity), each with the reader its owner reads it
// with. The title and a restore check a saved life with them before offering it, so what
// they offer a continue takes, falling back to the same day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/savedLife.h"
#include "state/storeGameInfo.h"

namespace life {

// The saved key "lifeSeed" as a continue reads it: the seed into `into` (none: a life from
// before seeds were kept), or false with why.
bool readLifeSeed(const nlohmann::json* stored, std::optional<uint64_t>& into, std::string& error);

// Every key a continue reads beside the record, with its reader (what it reads is dropped).
// The main scene's day cycle reads the same keys (events::savedWithLife), with the same
// readers keeping what they read.
std::vector<savedLife::KeyReader> continueReaders();

// savedLife::readWhole with every one of those keys read as the day held it: a day whose key
// does not read gives way to the newest day whose keys all do.
savedLife::Read readToContinue(platform::SaveStore& store, player& into, storeGameInfo& owned,
                               bool logText);

}  // namespace life
