/*
 * Copies the save out to a backup file and puts such a file in the save's place, for the player's
 * two buttons. Checking and restoring both go through openChecked, which works on a scratch copy
 * and reads its life, goal, hall and chart before anything relies on them. A restore then keeps
 * the present life in the hall, joins the two halls inside the scratch copy, and replaces the save
 * as its last step. The lifeBackup methods put the outcome into sentences; in a browser the file
 * leaves as a download and comes back through a file picker.
 */
#include "life/backup.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "goal/record.h"
#include "life/hall.h"
#include "life/lifeHall.h"
#include "life/savedKeys.h"
#include "platform/Database.h"
#include "platform/Engine.h"
#include "platform/RichText.h"
#include "platform/SaveStore.h"
#include "platform/StorageSync.h"
#include "state/savedLife.h"

namespace life {
namespace {

namespace fs = std::filesystem;

// An opened scratch copy; the store works on the same database. Members are destroyed in reverse
// order, so the store goes first. A null db tells the caller that the check failed.
struct Opened {
    std::shared_ptr<platform::Database> db;
    std::unique_ptr<platform::SqliteSaveStore> store;
};

// Errors are dropped on purpose: usually some of these files do not exist.
void removeScratch(const fs::path& file) {
    std::error_code ec;
    // SQLite keeps its write-ahead log, shared memory and rollback journal beside the database
    // under these endings. One left behind could be taken for part of the next copy made under the
    // same name.
    for (const char* end : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + end, ec);
}

// The backup read whole from its copy `scratch`; empty, with why, when any of it does not read.
Opened openChecked(const fs::path& file, const fs::path& scratch, BackupContents& found,
                   std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "there is no backup file " + file.string();
        return {};
    }
    // A failure here is not looked at, because the copy below then fails and reports it.
    fs::create_directories(scratch.parent_path(), ec);
    // Clears what an interrupted run may have left.
    removeScratch(scratch);
    // The copy is what gets opened, so neither the check nor the joining of halls in restoreBackup
    // writes to the player's own file.
    if (!fs::copy_file(file, scratch, fs::copy_options::overwrite_existing, ec)) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return {};
    }
    std::string why;
    std::shared_ptr<platform::Database> db =
        platform::Database::open(scratch, why, platform::GameStorage::schemaIsOurs);
    if (!db) {
        error = "it is not a Campus Days backup (" + why + ")";
        return {};
    }
    if (!db->wholeAndSound(why)) {
        error = why;
        return {};
    }
    auto store = platform::SqliteSaveStore::create(db, why);
    if (!store) {
        error = "it is not a Campus Days backup (" + why + ")";
        return {};
    }
    ::player life;
    ::storeGameInfo owned;
    // Read the way a continue reads it, to learn whether one would work. Of what is filled in,
    // only the name and the day are used further down.
    const savedLife::Read r = readToContinue(*store, life, owned, false);
    using Status = platform::LoadResult::Status;
    if (r.status == Status::Missing) {
        error = "it holds no life";
        return {};
    }
    if (r.status != Status::Ok) {
        error = "its life does not read: " + r.error;
        return {};
    }
    const platform::LoadResult g = savedLife::dayKey(r, *store, "goal");
    if (g.status == Status::Unreadable) {
        error = "its goal does not read: " + g.error;
        return {};
    }
    // A backup without a goal is accepted, just as goal::readSaved accepts a save without one.
    // When there is one it must pass the same range checks, and the record itself is then dropped.
    if (g.status == Status::Ok) {
        goal::record goal;
        if (!goal::fromJson(g.value, goal, why)) {
            error = "its goal does not read: " + why;
            return {};
        }
    }
    std::vector<platform::KeptLife> kept;
    if (!store->readLives(kept, why)) {
        error = "its hall of lives does not read: " + why;
        return {};
    }
    for (const auto& k : kept) {
        hallEntry e;
        // With these arguments parse returns a discarded value for broken text instead of
        // throwing.
        const nlohmann::json summary = nlohmann::json::parse(k.summary, nullptr, false);
        // The summary must read as a hall entry; of the whole life only its JSON syntax is tested.
        if (!readSummary(summary, e, why) ||
            nlohmann::json::parse(k.whole, nullptr, false).is_discarded()) {
            error = "a life of its hall does not read" + (why.empty() ? "" : ": " + why);
            return {};
        }
    }
    platform::SaveStore::ChartRows chart;
    if (!store->readChart(chart, why)) {
        error = "its chart does not read: " + why;
        return {};
    }
    // Filled only now, so a failed check leaves the caller's contents as they were. A day below 1
    // is given as 1.
    found.day = std::max(1, r.day);
    found.name = life.name + (life.secondName.empty() ? "" : " " + life.secondName);
    found.lives = kept.size();
    found.chartDays = chart.size();
    // The copy is still on disk. Whoever called must let go of this result first and remove the
    // file afterwards.
    return {std::move(db), std::move(store)};
}

// A directory of its own, so that restoreBackup can delete it without touching anything else in
// dir.
fs::path scratchIn(const fs::path& dir) {
    return dir / "restoring" / "campus-days-restore.db";
}

}  // namespace

bool writeBackup(platform::GameStorage& storage, const fs::path& file, std::string& error) {
    // Only what a restore takes: a save with a life in it.
    ::player life;
    const savedLife::Read r = savedLife::read(storage, life, false);
    if (r.status != platform::LoadResult::Status::Ok) {
        error = r.status == platform::LoadResult::Status::Missing
                    ? "nothing has been saved here yet"
                    : "the saved life cannot be read: " + r.error;
        return false;
    }
    return storage.backupTo(file, error);
}

bool checkBackup(const fs::path& file, const fs::path& scratchDir, BackupContents& found,
                 std::string& error) {
    const fs::path scratch = scratchIn(scratchDir);
    // The opened copy is a temporary that ends with this statement, so it is let go before its
    // files are removed. Windows, for one, commonly refuses to delete a file that is still open.
    const bool ok = openChecked(file, scratch, found, error).db != nullptr;
    removeScratch(scratch);
    return ok;
}

bool restoreBackup(platform::GameStorage& storage, const fs::path& file, BackupContents& found,
                   std::string& error) {
    // Asked before anything is copied or added to the hall, so a refusal leaves no trace.
    if (storage.openElsewhere()) {
        error = "your life is open in another game, which alone may replace it";
        return false;
    }
    const fs::path scratch = scratchIn(storage.file().parent_path());
    bool ok = false;
    {
        // Local, so that `found` changes only after the whole restore has worked. The enclosing
        // block also ends the backup's handles before the scratch file is removed below.
        BackupContents read;
        Opened backup = openChecked(file, scratch, read, error);
        if (backup.db) ok = true;
        // The life it replaces goes into the hall first, as a new life's would; then every
        // life of this hall the backup's does not have yet joins it.
        std::vector<platform::KeptLife> ours, theirs, joining;
        std::string why;
        // Must come before the halls are read: the present life is then among `ours` and is
        // carried over with the others. If it cannot be kept, the restore stops with the save
        // still in place.
        if (ok && !lifeHall::keepSavedLife(storage, why)) {
            error = "the life it would replace could not be kept in the hall: " + why;
            ok = false;
        }
        if (ok && (!storage.readLives(ours, why) || !backup.store->readLives(theirs, why))) {
            error = "the halls of lives could not be read: " + why;
            ok = false;
        }
        if (ok) {
            for (const auto& life : ours) {
                // Both texts must match exactly. This is what keeps a life from being doubled when
                // the same backup is restored twice.
                const bool known = std::any_of(theirs.begin(), theirs.end(), [&](const auto& t) {
                    return t.summary == life.summary && t.whole == life.whole;
                });
                if (!known) joining.push_back({0, life.summary, life.whole, life.imported});
            }
            // Written into the scratch copy, not into this save, so the joined hall arrives
            // together with the restored life. A failure here comes before anything has been
            // replaced.
            if (!joining.empty() && !backup.store->keepLives(joining, why)) {
                error = "the hall of lives could not be joined: " + why;
                ok = false;
            }
        }
        if (ok && !storage.restoreFrom(*backup.db, why)) {
            error = why;
            ok = false;
        }
        if (ok) {
            found = read;
            // openChecked counted the hall before the joining. With 3 lives in the backup and 2
            // joining, the player reads 5.
            found.lives = theirs.size() + joining.size();
        }
    }
    removeScratch(scratch);
    std::error_code ec;
    // remove takes a directory only when it is empty; otherwise it stays and the error is ignored.
    fs::remove(scratch.parent_path(), ec);
    return ok;
}

namespace {
// Belongs to no screen, so the sentence is still there after the one that ran the restore has
// gone.
std::string restoreNote;
}

std::string takeRestoreNote() {
    // Hands the note out and empties it in one step, so a second call gets an empty string.
    return std::exchange(restoreNote, std::string());
}

std::string backupWritten(const std::string& where) {
    return "Your life is backed up: " + where + ".";
}

std::string backupRestored(const BackupContents& found) {
    // Only exactly 1 takes the singular: 0 reads as "0 lives".
    return "Restored: " + found.name + ", day " + std::to_string(found.day) + ", with " +
           std::to_string(found.lives) + (found.lives == 1 ? " life" : " lives") +
           " in the hall. Continue plays it.";
}

}  // namespace life

void lifeBackup::say(const std::string& text) {
    // Escaped because the text can carry a file path or the life's name, whose characters might
    // otherwise be read as markup.
    if (backupText) backupText->setText(platform::EscapeRichText(text));
}

bool lifeBackup::backup(const std::filesystem::path& file, std::string& said) {
    if (!storage) {
        said = "Nothing is saved in this game, so there is nothing to back up.";
        return false;
    }
    // Brings the save up to the present moment before it is copied. The test is needed because
    // calling an empty std::function throws.
    if (saveFirst) saveFirst();
    std::string error;
    if (!life::writeBackup(*storage, file, error)) {
        said = "No backup was made: " + error + ".";
        return false;
    }
    said = life::backupWritten(file.string());
    return true;
}

namespace {
// Not a member, because the browser's callback runs it when the lifeBackup object may no longer
// exist; all it needs comes as arguments.
bool restoreInto(platform::GameStorage* storage, const std::function<void()>& saveFirst,
                 const std::filesystem::path& file, std::string& said) {
    if (!storage) {
        said = "Nothing is saved in this game, so nothing can be restored into it.";
        return false;
    }
    if (saveFirst) saveFirst();
    life::BackupContents found;
    std::string error;
    if (!life::restoreBackup(*storage, file, found, error)) {
        said = "Nothing restored: " + error + ".";
        return false;
    }
    said = life::backupRestored(found);
    // Set on success only; a failed restore leaves the note as it was.
    life::restoreNote = said;
    platform::keepSavedFiles();  // in a browser, its storage keeps the restored save at once
    return true;
}
}  // namespace

bool lifeBackup::restore(const std::filesystem::path& file, std::string& said) {
    return restoreInto(storage, saveFirst, file, said);
}

void lifeBackup::onBackup() {
    std::string said;
    if (platform::kInBrowser) {
        // Made among the page's files, then handed to the player as a download.
        const std::string file = "/tmp/" + std::string(life::kBackupName);
        if (backup(file, said)) {
            // The sentence from backup names the path under /tmp, which the player cannot reach,
            // so it is replaced. When backup itself fails, its own reason stands.
            said = platform::offerFile(file, life::kBackupName)
                       ? life::backupWritten("downloaded as " + std::string(life::kBackupName))
                       : "No backup was made: this browser would not download it.";
        }
    } else {
        // onRestore builds the same path, so the one button finds what the other wrote.
        backup((dataDir.empty() ? std::filesystem::current_path() : dataDir) / life::kBackupName,
               said);
    }
    say(said);
}

void lifeBackup::onRestore() {
    if (!platform::kInBrowser) {
        std::string said;
        const bool ok = restore(
            (dataDir.empty() ? std::filesystem::current_path() : dataDir) / life::kBackupName,
            said);
        say(said);
        if (ok && restored) restored();
        return;
    }
    // The picked file arrives later, when this screen may be gone: only what lives for the
    // whole run is kept for it.
    platform::GameStorage* kept = storage;
    platform::Engine* eng = &engine();
    auto next = restored;
    // Done now, because the callback passes an empty saveFirst: what this one refers to may be
    // gone by then.
    if (saveFirst) saveFirst();
    const bool asked = platform::chooseFile(".db", [kept, eng, next](const std::string& path) {
        std::string said;
        // An empty path means no file came back, and the test stops restoreInto from running on
        // it.
        const bool ok = !path.empty() && restoreInto(kept, {}, path, said);
        if (path.empty()) said = "Nothing restored.";
        // The text is looked up again by name instead of capturing backupText, which goes with its
        // screen. If it is not found nothing is shown, but after a success restoreNote still has
        // the sentence.
        auto* root = eng->root();
        auto* text = root ? root->FindIncludingInactive("backupText") : nullptr;
        if (auto* t = text ? text->GetComponent<platform::Text>() : nullptr)
            t->setText(platform::EscapeRichText(said));
        if (ok && next) next();
    });
    // Says only whether the picker could be opened; the outcome of the restore is written by the
    // callback.
    say(asked ? "Choose the backup file to restore." : "This browser cannot open a file here.");
}
