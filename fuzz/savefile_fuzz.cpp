// clang-format off
// Build from the repo root (or configure with -DCAMPUS_FUZZ=ON, see the README):
// clang++ -std=c++20 -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/savefile_fuzz.cpp src/platform/GameStorage.cpp src/platform/Database.cpp src/platform/SaveStore.cpp src/platform/PreferenceStore.cpp src/platform/DebugLog.cpp src/state/player.cpp src/state/savedLife.cpp src/state/jsonNumbers.cpp -lsqlite3 -o savefile_fuzz
// clang-format on
// The save file itself from any bytes: they are written as the game's database file, which
// is then opened, checked and read the way the title screen reads it. Whatever the bytes,
// nothing crashes; a saved life either loads whole, with every bounded value in bounds, or
// is reported unreadable with a reason; and what loads saves into a fresh file and loads
// back from it as the same record.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzzFolder.h"
#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "state/player.h"
#include "state/savedLife.h"

namespace fs = std::filesystem;

namespace {

using fuzzing::Check;

// One folder per fuzzing process, emptied before each input and removed at the end.
const fs::path& folder() {
    static const fuzzing::Folder dir("campus-savefile-fuzz");
    return dir.path;
}

void fresh() {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fresh();
    const fs::path file = platform::Database::fileIn(folder());
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    player loaded;
    bool haveLife = false;
    {
        platform::GameStorage storage(file);
        player p;
        p.name = "untouched";
        savedLife::Read r = savedLife::read(storage, p, true);
        switch (r.status) {
            case platform::LoadResult::Status::Missing:
                break;
            case platform::LoadResult::Status::Unreadable:
                Check(!r.error.empty() && p.name == "untouched");  // refused: nothing changed
                break;
            case platform::LoadResult::Status::Ok: {
                std::string error;
                Check(savedLife::inRange(p, error));
                loaded = std::move(p);
                haveLife = true;
                break;
            }
        }
        // Reading the preferences of any file is safe too.
        (void)storage.getInt("TimesLaunched", 0);
    }
    if (!haveLife) return 0;

    // The round trip through a new file of the game's own making.
    fresh();
    {
        platform::GameStorage storage(platform::Database::fileIn(folder()));
        std::string error;
        size_t logStored = 0;
        Check(savedLife::write(storage, loaded, logStored, savedLife::DayKeys{}, true, error));
    }
    platform::GameStorage again(platform::Database::fileIn(folder()));
    player q;
    Check(savedLife::read(again, q, true).status == platform::LoadResult::Status::Ok);
    Check(q == loaded);
    return 0;
}
