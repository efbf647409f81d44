// The game's database file seen as one store: a file that cannot be read is never written
// over, reads act as if nothing were saved, and the first save sets the old file aside and
// starts a fresh one that keeps the preferences this run has seen.
#include "platform/GameStorage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/FaultyDisk.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Status = LoadResult::Status;

class GameStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() / ("campus-days-storage-" + std::to_string(::getpid()) +
                                           "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "campus-days.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Every file beside the database whose name marks it as set aside.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("campus-days.unreadable-") && name.ends_with(".db"))
                out.push_back(e.path());
        }
        return out;
    }

    fs::path dir;
    fs::path file;
};

// Two ways a saved life turns out unreadable: the file is not a database at all, or it is a
// healthy database whose record the game could not load. Both must be handled alike.
TEST_F(GameStorageTest, AnUnreadableFileIsKeptAndReplacedAtTheFirstSave) {
    enum class Damage { Garbage, RecordDidNotLoad };
    for (Damage damage : {Damage::Garbage, Damage::RecordDidNotLoad}) {
        SCOPED_TRACE(damage == Damage::Garbage ? "garbage file" : "record did not load");
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());

        if (damage == Damage::Garbage) {
            std::string junk;
            for (int i = 0; i < 200; ++i)
                junk += "not a database, just a diary page " + std::to_string(i) + "\n";
            write(file, junk);
        } else {
            GameStorage earlier(file);
            std::string error;
            ASSERT_TRUE(earlier.save("player", json{{"name", "Old"}, {"day", 12}}, error)) << error;
            ASSERT_TRUE(earlier.setInt("Volume", 4, error)) << error;
        }
        const std::string before = read(file);
        ASSERT_FALSE(before.empty());

        GameStorage storage(file);
        if (damage == Damage::RecordDidNotLoad) {
            ASSERT_TRUE(storage.problem().empty()) << storage.problem();
            storage.markUnreadable("the saved player did not load");
        }
        EXPECT_FALSE(storage.problem().empty());
        LoadResult loaded = storage.load("player");
        EXPECT_EQ(loaded.status, Status::Unreadable);
        EXPECT_FALSE(loaded.error.empty());
        EXPECT_FALSE(storage.has("player"));

        // A preference changed now waits for the save; it must not touch the old file.
        std::string error;
        EXPECT_TRUE(storage.setInt("TimesLaunched", 3, error)) << error;
        EXPECT_EQ(storage.getInt("TimesLaunched", 0), 3);
        EXPECT_EQ(read(file), before);
        EXPECT_TRUE(setAside().empty());

        ASSERT_TRUE(storage.save("player", json{{"name", "New"}, {"day", 1}}, error)) << error;
        EXPECT_TRUE(storage.problem().empty());
        const auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(storage.movedAside(), aside.front());
        EXPECT_EQ(aside.front().parent_path(), file.parent_path());
        EXPECT_EQ(read(aside.front()), before);

        LoadResult now = storage.load("player");
        ASSERT_EQ(now.status, Status::Ok) << now.error;
        EXPECT_EQ(now.value["name"], "New");

        // The next run finds a healthy file with the new life and the preference in it.
        GameStorage next(file);
        EXPECT_TRUE(next.problem().empty()) << next.problem();
        LoadResult again = next.load("player");
        ASSERT_EQ(again.status, Status::Ok) << again.error;
        EXPECT_EQ(again.value["day"], 1);
        EXPECT_EQ(next.getInt("TimesLaunched", 0), 3);
    }
}

TEST_F(GameStorageTest, AHealthyFileIsUsedInPlace) {
    std::string error;
    {
        GameStorage first(file);
        EXPECT_TRUE(first.problem().empty()) << first.problem();
        EXPECT_EQ(first.load("player").status, Status::Missing);
        ASSERT_TRUE(
            first.saveMany({{"player", json{{"day", 2}}}, {"events", json{{"log", "x"}}}}, error))
            << error;
        ASSERT_TRUE(first.setInt("TimesLaunched", 1, error)) << error;
    }
    GameStorage second(file);
    EXPECT_TRUE(second.problem().empty());
    EXPECT_TRUE(second.has("events"));
    EXPECT_EQ(second.load("player").value["day"], 2);
    EXPECT_EQ(second.getInt("TimesLaunched", 0), 1);
    ASSERT_TRUE(second.save("player", json{{"day", 3}}, error)) << error;
    EXPECT_TRUE(setAside().empty());
    EXPECT_TRUE(second.movedAside().empty());
}

// One game per save folder: flock() locks belong to an open file, so a second storage in this
// same process meets the first's lock just as a second game would.
TEST_F(GameStorageTest, ASecondGameOnTheFolderOnlyLooksAndSetsNothingAside) {
    std::string error;
    auto first = std::make_unique<GameStorage>(file);
    ASSERT_FALSE(first->openElsewhere());
    ASSERT_TRUE(first->save("player", json{{"name", "Ana"}, {"day", 3}}, error)) << error;

    {
        GameStorage second(file);
        EXPECT_TRUE(second.openElsewhere());
        EXPECT_NE(second.unwritable().find("open in another game"), std::string::npos)
            << second.unwritable();
        EXPECT_EQ(second.load("player").value["name"], "Ana");  // it may look
        // Not its life to judge: nothing is set aside, nothing written.
        second.markUnreadable("the record did not load");
        EXPECT_TRUE(second.problem().empty());
        EXPECT_FALSE(second.save("player", json{{"name", "Bo"}}, error));
        EXPECT_NE(error.find("open in another game"), std::string::npos) << error;
        LogBook log{"x"};
        EXPECT_FALSE(second.saveLife({1, "{}", &log, 0, {}, false, {}}, error));
        EXPECT_TRUE(setAside().empty());
    }
    // The first game goes on writing; the second's attempts left no trace.
    ASSERT_TRUE(first->save("events", json{{"log", "y"}}, error)) << error;
    EXPECT_EQ(first->load("player").value["name"], "Ana");

    // Its lock goes with it (as the system drops it when a process dies).
    first.reset();
    GameStorage third(file);
    EXPECT_FALSE(third.openElsewhere());
    EXPECT_TRUE(third.save("player", json{{"name", "Cy"}}, error)) << error;
}

// The lock file is only the word to other games: deleted, or replaced by another file, while
// a game runs, it lets no second writer in, because the save file itself stays held.
TEST_F(GameStorageTest, ALockFileDeletedOrReplacedLetsNoSecondWriterIn) {
    const fs::path lockFile = GameStorage::lockFileOf(file);
    const std::function<void()> tamperings[] = {
        [&] { fs::remove(lockFile); },
        [&] {
            fs::remove(lockFile);
            write(lockFile, "another game's");
        },
        [&] { fs::rename(lockFile, dir / "elsewhere.lock"); },
    };
    for (const auto& tamper : tamperings) {
        std::string error;
        auto first = std::make_unique<GameStorage>(file);
        ASSERT_FALSE(first->openElsewhere());
        ASSERT_TRUE(first->save("player", json{{"name", "Ana"}}, error)) << error;
        tamper();
        {
            GameStorage second(file);
            EXPECT_TRUE(second.openElsewhere());
            EXPECT_FALSE(second.save("player", json{{"name", "Bo"}}, error));
            EXPECT_NE(error.find("open in another game"), std::string::npos) << error;
        }
        ASSERT_TRUE(first->save("events", json{{"log", "y"}}, error)) << error;
        EXPECT_EQ(first->load("player").value["name"], "Ana");
        first.reset();
        GameStorage after(file);
        EXPECT_FALSE(after.openElsewhere()) << "the lock goes with the game";
    }
    // A file the first game made itself is held from the start.
    fs::remove(file);
    std::string error;
    GameStorage maker(file);
    ASSERT_TRUE(maker.save("player", json{{"name", "Cy"}}, error)) << error;
    fs::remove(lockFile);
    GameStorage second(file);
    EXPECT_TRUE(second.openElsewhere());
}

// A second process on the folder, the way two windows would be.
TEST_F(GameStorageTest, AnotherProcessHoldingTheFolderIsSeen) {
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            GameStorage holder(file);
            char c = holder.openElsewhere() ? 'n' : 'y';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(done[0], &c, 1);
        }
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    {
        GameStorage mine(file);
        EXPECT_TRUE(mine.openElsewhere());
    }
    (void)!::write(done[1], &c, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    GameStorage after(file);
    EXPECT_FALSE(after.openElsewhere());
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// A disk that is full or fails now is no damage: the life stays where it is, unread and
// unwritten, until the disk lets it be read again.
TEST_F(GameStorageTest, ADiskThatFailsAtTheStartSetsNothingAsideAndIsTriedAgain) {
    for (FaultyDisk::Fault fault : {FaultyDisk::Fault::Reads, FaultyDisk::Fault::Full}) {
        SCOPED_TRACE(fault == FaultyDisk::Fault::Reads ? "reads fail" : "disk full");
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        std::string error;
        {
            GameStorage earlier(file);
            ASSERT_TRUE(earlier.save("player", json{{"name", "Ana"}}, error)) << error;
        }
        const std::string before = read(file);
        FaultyDisk disk;
        disk.set(fault);
        GameStorage storage(file);
        EXPECT_TRUE(storage.problem().empty()) << storage.problem();
        EXPECT_NE(storage.diskTrouble().find("disk I/O error"), std::string::npos)
            << storage.diskTrouble();
        EXPECT_EQ(storage.readLife().status, Status::Unreadable);
        storage.markUnreadable("the record did not load");  // what the title would say
        EXPECT_TRUE(storage.problem().empty());
        EXPECT_FALSE(storage.save("player", json{{"name", "New"}}, error));
        EXPECT_FALSE(storage.sync(error));
        EXPECT_FALSE(storage.retry());
        EXPECT_TRUE(setAside().empty());
        EXPECT_EQ(read(file), before);

        disk.set(FaultyDisk::Fault::None);
        EXPECT_TRUE(storage.retry());
        EXPECT_TRUE(storage.diskTrouble().empty());
        EXPECT_EQ(storage.load("player").value["name"], "Ana");
        EXPECT_TRUE(storage.save("events", json{{"log", "x"}}, error)) << error;
        EXPECT_TRUE(setAside().empty());
    }
}

// The save file taken away while the game runs: each save checks it still writes the file it
// opened, and otherwise writes the whole life anew at its path (or says why it cannot).
TEST_F(GameStorageTest, ASaveFileTakenAwayWhileRunningIsWrittenAnewOrSaidToBeGone) {
    enum class Away { Deleted, Folder, DanglingLink, OtherFile };
    struct Case {
        const char* what;
        Away away;
        const char* whyNot;  // what the save says when it cannot write; null when it can
    };
    const Case cases[] = {
        {"deleted", Away::Deleted, nullptr},
        {"a folder in its place", Away::Folder, "folder"},
        {"a dangling link in its place", Away::DanglingLink, "link"},
        {"another file in its place", Away::OtherFile, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        std::string error;
        // A log long enough that, once saved, its older text is read back from the file (as
        // the game lets it): the save into the new file must still write all of it.
        LogBook log, written;
        for (int i = 0; i < 3'000; ++i) {
            const std::string e = "entry " + std::to_string(i) + std::string(90, '.') + "\n";
            log.push_back(e);
            written.push_back(e);
        }
        const size_t first = log.size();
        auto storage = std::make_unique<GameStorage>(file);
        ASSERT_TRUE(storage->saveLife({1, "{}", &log, 0, {}, false, {}}, error)) << error;
        log.keepStored(first, storage->logReader());
        ASSERT_LT(log.heldBytes(), log.bytes() / 2);
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(fs::path(file.string() + suffix));
        switch (c.away) {
            case Away::Deleted:
                break;
            case Away::Folder:
                fs::create_directory(file);
                break;
            case Away::DanglingLink:
                fs::create_symlink(dir / "nowhere" / "campus-days.db", file);
                break;
            case Away::OtherFile:
                write(file, "someone's notes");
                break;
        }
        log.push_back("d");
        log.push_back("e");
        written.push_back("d");
        written.push_back("e");
        const bool saved = storage->saveLife({2, "{}", &log, first, {}, false, {}}, error);
        if (c.whyNot) {
            EXPECT_FALSE(saved);
            EXPECT_NE(error.find(c.whyNot), std::string::npos) << error;
            EXPECT_FALSE(storage->sync(error));
            fs::remove(file);
            // Once the path is free again, the next save puts the whole life there.
            ASSERT_TRUE(storage->saveLife({2, "{}", &log, first + 2, {}, false, {}}, error))
                << error;
        } else {
            ASSERT_TRUE(saved) << error;
        }
        EXPECT_NE(storage->takeNotice().find("written anew"), std::string::npos);
        EXPECT_EQ(storage->takeNotice(), "");  // said once
        EXPECT_TRUE(storage->sync(error)) << error;
        EXPECT_EQ(setAside().size(), c.away == Away::OtherFile ? 1u : 0u);
        storage.reset();
        GameStorage again(file);
        const StoredLife life = again.readLife();
        ASSERT_EQ(life.status, Status::Ok) << life.error;
        EXPECT_EQ(life.logCount, static_cast<int64_t>(first + 2));
        EXPECT_EQ(life.snapshots.front().day, 2);
        LogBook back;
        ASSERT_TRUE(again.readLog(life.logCount, back, error)) << error;
        EXPECT_EQ(back, written) << "the log written anew lost its older entries";
    }
}

}  // namespace
}  // namespace platform
