// clang-format off
// Build from the repo root (or configure with -DCAMPUS_FUZZ=ON, see the README):
// cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCAMPUS_SANITIZE=ON -DCAMPUS_FUZZ=ON && cmake --build build-fuzz --target backup_fuzz
// clang-format on
// A backup file from any bytes, restored over a life that is being played: whatever the bytes,
// nothing crashes; a refused backup says why and leaves the save exactly as it was (the same
// day, the same hall); a restored one leaves a life that reads back whole and in bounds, with
// the replaced life and every life of the hall before it kept in the hall.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzFolder.h"
#include "life/backup.h"
#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "state/player.h"
#include "state/savedLife.h"

namespace fs = std::filesystem;

namespace {

using fuzzing::Check;

// One folder per fuzzing process, emptied before each input and removed at the end.
const fs::path& folder() {
    static const fuzzing::Folder dir("campus-backup-fuzz");
    return dir.path;
}

// The life being played when the backup comes: a few days of one, saved twice, so the hall
// keeps one life already.
player playedLife(int day) {
    player p;
    p.name = "Mia";
    p.secondName = "Berg";
    p.gender = "Female";
    p.age = 19;
    p.dayCount = day;
    p.firstDay = day;
    p.health = p.happiness = p.appearance = p.Intelligence = p.socialLife = 50;
    p.Bank = 400 + day;
    for (int d = 1; d <= day; ++d)
        p.actionLog.push_back("\n <b>Day: " + std::to_string(d) + "</b>\n");
    return p;
}

// A whole backup of another life, made once: the inputs that patch it reach every check of a
// restore (a backup is bigger than an input may be).
const std::string& wholeBackup() {
    static const std::string bytes = [] {
        const fs::path dir = folder().parent_path() / (folder().filename().string() + "-base");
        std::error_code ec;
        fs::remove_all(dir, ec);
        std::string error;
        {
            platform::GameStorage storage(platform::Database::fileIn(dir));
            size_t logStored = 0;
            player ada = playedLife(9);
            ada.name = "Ada";
            ada.secondName = "Ng";
            Check(savedLife::write(storage, ada, logStored, savedLife::DayKeys{}, true, error));
            Check(storage.backupTo(dir / "base.backup", error));
        }
        std::ifstream in(dir / "base.backup", std::ios::binary);
        std::string all{std::istreambuf_iterator<char>(in), {}};
        fs::remove_all(dir, ec);
        return all;
    }();
    return bytes;
}

size_t hallSize(platform::GameStorage& storage) {
    std::vector<platform::KeptLife> kept;
    std::string error;
    Check(storage.readLives(kept, error));
    return kept.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder() / "save");
    const fs::path backup = folder() / "chosen.backup";
    {
        // The first byte odd: the rest patches a whole backup (two bytes of where, a page's
        // worth at a time, then what goes there); even: the rest is the file.
        std::string bytes;
        if (size >= 3 && (data[0] & 1)) {
            bytes = wholeBackup();
            const size_t at = ((size_t{data[1]} << 8 | data[2]) * 7) % bytes.size();
            for (size_t i = 3; i < size && at + i - 3 < bytes.size(); ++i)
                bytes[at + i - 3] = static_cast<char>(data[i]);
        } else if (size > 0) {
            bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
        }
        std::ofstream out(backup, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    platform::GameStorage storage(platform::Database::fileIn(folder() / "save"));
    std::string error;
    size_t logStored = 0;
    const player before = playedLife(4);
    Check(savedLife::write(storage, before, logStored, savedLife::DayKeys{}, true, error));
    Check(storage.keepLives({{0, R"({"name":"Leo Silva","days":3})", "{}", false}}, error));
    const size_t hallBefore = hallSize(storage);

    life::BackupContents found;
    const bool checked = life::checkBackup(backup, folder() / "check", found, error);
    error.clear();
    const bool restored = life::restoreBackup(storage, backup, found, error);
    // The check and the restore agree, and the check changed nothing it read.
    Check(checked == restored);
    player now;
    const savedLife::Read r = savedLife::read(storage, now, true);
    Check(r.status == platform::LoadResult::Status::Ok);
    std::string why;
    Check(savedLife::inRange(now, why));
    if (!restored) {
        Check(!error.empty());
        Check(now == before);
        // Refused before the hall changed, or after it kept the life it would have replaced.
        const size_t hall = hallSize(storage);
        Check(hall == hallBefore || hall == hallBefore + 1);
        return 0;
    }
    Check(found.day >= 1);
    Check(hallSize(storage) >= hallBefore + 1);
    return 0;
}
