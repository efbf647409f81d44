// Backing up the whole save and restoring it: a life, its hall and its chart come back whole
// over another life, which the hall keeps; every broken backup is refused with a reason before
// anything is replaced; the settings' buttons use the data folder.
#include "life/backup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "life/hall.h"
#include "platform/Database.h"
#include "platform/text/TextFrontEnd.h"
#include "support/HallSupport.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes. One that cannot be opened gives an empty string rather than an
// error, so a caller that needs real content has to check the size.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary, so the file is flushed and closed
// when the statement ends and can be opened again at once. It does not make missing folders, and a
// failed write goes unreported.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a closed file to damage a backup in one chosen place. A failing ASSERT returns from
// this helper alone: the test is marked failed, but its caller carries on.
void sql(const fs::path& file, const std::string& text) {
    std::string error;
    auto db = platform::Database::open(file, error);
    ASSERT_TRUE(db) << error;
    ASSERT_TRUE(db->exec(text, error)) << error;
}

TEST(Backup, ALifeRestoredOverAnotherComesBackWholeAndTheOtherStaysInTheHall) {
    TempDir dir;
    const fs::path file = dir.path / "mia.backup";
    Harness h = onDisk(dir);
    h.newGame("Mia", "Berg");
    for (int i = 0; i < 4; ++i) h.nextDay();
    // A new game starts on day 1, so four nights make this day 5. Restoring has to name that day,
    // and continuing then plays on to day 6.
    const int miaDay = h.record().dayCount;
    const int miaBank = h.record().Bank;
    const std::string miaChart = h.output("chart");
    const std::string said = h.output("backup " + file.string());
    EXPECT_NE(said.find("backed up"), std::string::npos) << said;

    newLifeOver(h, "Leo", "Silva");
    h.nextDay();
    // The line right after a restore already stands on the title of the restored life.
    h.play("restore " + file.string());
    EXPECT_EQ(h.game->engine.sceneName(), Game::kTitleScene);
    EXPECT_NE(h.show("saveProblemText").find("Restored: Mia Berg, day " + std::to_string(miaDay)),
              std::string::npos)
        << h.show("saveProblemText");
    ASSERT_TRUE(continueOffered(h));
    h.play("press continueGameButton\nwait 0.1\nwait 0.6\nwait 0.7");
    EXPECT_EQ(h.record().name, "Mia");
    EXPECT_EQ(h.record().dayCount, miaDay + 1);
    // The chart holds Mia's days (and the continued one).
    EXPECT_EQ(h.output("chart").rfind(miaChart, 0), 0u) << h.output("chart");

    // Leo, replaced, is in the hall, and so is the Mia kept when Leo began.
    const auto lives = hallOf(h);
    std::vector<std::string> names;
    for (const auto& l : lives) names.push_back(l.name);
    // Leo was replaced once, by the restore, so exactly one entry is right. Mia's count is left
    // open, with one entry as the least.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Leo Silva"), 1) << h.output("lives");
    EXPECT_GE(std::count(names.begin(), names.end(), "Mia Berg"), 1) << h.output("lives");
    (void)miaBank;

    // A second restore of the same backup keeps no life twice.
    h.play("restore " + file.string() + "\nwait 0.1");
    // This restore replaces the continued Mia, not Leo, so Leo's entry from the first restore must
    // neither double nor vanish.
    const auto again = hallOf(h);
    size_t leos = 0;
    for (const auto& l : again) leos += l.name == "Leo Silva";
    EXPECT_EQ(leos, 1u) << h.output("lives");
}

TEST(Backup, ABrokenBackupIsRefusedWithItsReasonAndNothingChanges) {
    // Two folders keep the lives apart: Mia's save and the good backup lie in one, Leo's game and
    // the broken files in the other.
    TempDir dir, elsewhere;
    const fs::path good = elsewhere.path / "good.backup";
    {
        // The inner block ends this game before its backup is read, leaving just the file for the
        // cases to work from.
        Harness h = onDisk(elsewhere);
        h.newGame("Mia", "Berg");
        h.nextDay();
        h.play("backup " + good.string());
    }
    const std::string whole = bytesOf(good);
    // Guards the cases below: with a missing or tiny backup, cutting it in half would merely
    // repeat the empty file case.
    ASSERT_GT(whole.size(), 4096u);

    // Each case writes its file at a path the loop has just cleared, so a case that writes nothing
    // stands for a missing backup.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // writes the broken backup
        const char* reason;                         // a part of the refusal
    };
    const Case cases[] = {
        {"no file", [](const fs::path&) {}, "no backup file"},
        {"not a database", [](const fs::path& f) { writeBytes(f, "name,days\nMia,3\n"); },
         "not a Campus Days backup"},
        {"an empty file", [](const fs::path& f) { writeBytes(f, ""); }, "holds no life"},
        {"cut in half",
         [&](const fs::path& f) { writeBytes(f, whole.substr(0, whole.size() / 2)); }, "backup"},
        {"another program's database",
         [&](const fs::path& f) {
             // This case and the two after it begin with the good bytes and change one thing by
             // SQL, so the refusal can be laid to that change and not to an unreadable file.
             writeBytes(f, whole);
             sql(f, "CREATE TABLE accounts (id INTEGER)");
         },
         "not a Campus Days save"},
        {"a life out of the rules' ranges",
         [&](const fs::path& f) {
             writeBytes(f, whole);
             sql(f, "UPDATE life SET record = json_set(record, '$.health', 1000)");
         },
         "its life does not read"},
        {"a hall line that is not a life",
         [&](const fs::path& f) {
             writeBytes(f, whole);
             // The summary is valid JSON, but its name is a number where a text belongs, so the
             // life itself is sound and the fault lies in the hall.
             sql(f,
                 "INSERT INTO lives (summary, whole, imported) VALUES ('{\"name\": 3}', '{}', 0)");
         },
         "hall"},
    };
    Harness h = onDisk(dir);
    h.newGame("Leo", "Silva");
    h.nextDay();
    h.nextDay();
    const int leoDay = h.record().dayCount;
    const std::string hallBefore = h.output("lives");
    for (const Case& c : cases) {
        const fs::path broken = dir.path / "broken.backup";
        // Clears the file of the case before; removing one that is not there is no error.
        fs::remove(broken);
        c.make(broken);
        // The error stream gathers text over all cases. Its length before the command marks where
        // this refusal starts, so an earlier reason cannot satisfy a later case.
        std::string before = h.err.str();
        EXPECT_EQ(h.run("restore " + broken.string()), 1) << c.what;
        const std::string refusal = h.err.str().substr(before.size());
        EXPECT_NE(refusal.find("Nothing restored"), std::string::npos) << c.what << ": " << refusal;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.what << ": " << refusal;
        // A restore that goes through ends on the title, so still being in the main scene shows
        // that the running life was not swapped out.
        EXPECT_EQ(h.game->engine.sceneName(), Game::kMainScene) << c.what;
        EXPECT_EQ(h.output("lives"), hallBefore) << c.what;
        // With no saved life the value becomes -1, which cannot equal Leo's day, so a lost save
        // fails here too.
        EXPECT_EQ(h.game->savedLifeDay().value_or(-1), leoDay) << c.what;
    }
    // Refused, the life plays on and saves as before.
    h.nextDay();
    EXPECT_EQ(h.game->savedLifeDay().value_or(-1), leoDay + 1);
}

TEST(Backup, TheSettingsButtonsUseTheDataFolder) {
    TempDir dir;
    Harness h = onDisk(dir);
    h.newGame("Mia", "Berg");
    h.nextDay();
    // The backup is taken on day 2. The game then goes on to day 3, so the day saved at the end
    // tells which of the two lives is there.
    h.play("press onProfileButtonClick\npress showSettings\nwait 0.4\npress onBackup");
    EXPECT_TRUE(fs::exists(dir.path / life::kBackupName));
    EXPECT_NE(h.show("backupText").find("backed up"), std::string::npos) << h.show("backupText");
    h.play("press settingsPanel Back\nwait 0.4\npress profilePanel Back\nwait 0.4");
    h.nextDay();
    EXPECT_EQ(h.game->savedLifeDay().value_or(-1), 3);
    // Pressing onRestore does not restore by itself; the question it raises has to be confirmed
    // first.
    h.play(
        "press onProfileButtonClick\npress showSettings\nwait 0.4\npress onRestore\nwait "
        "0.4\npress confirmRestore\nwait 0.1");
    EXPECT_EQ(h.game->engine.sceneName(), Game::kTitleScene);
    EXPECT_EQ(h.game->savedLifeDay().value_or(-1), 2);
}

// A backup needs a save; one written over an older backup replaces it whole.
TEST(Backup, NothingSavedIsNoBackupAndANewBackupReplacesAnOldOneWhole) {
    TempDir dir;
    // The folder "kept" does not exist yet, and the refused backup must leave no file in it.
    const fs::path file = dir.path / "kept" / "life.backup";
    Harness h = onDisk(dir);
    h.play("wait 0.6");
    EXPECT_EQ(h.run("backup " + file.string()), 1);
    EXPECT_NE(h.err.str().find("nothing has been saved here yet"), std::string::npos)
        << h.err.str();
    EXPECT_FALSE(fs::exists(file));

    Harness none{HarnessOptions{}};  // --no-save
    none.play("wait 0.6");
    EXPECT_EQ(none.run("backup " + file.string()), 1);
    EXPECT_NE(none.err.str().find("Nothing is saved in this game"), std::string::npos)
        << none.err.str();

    h.newGame("Mia", "Berg");
    h.play("backup " + file.string());
    fs::create_directories(file.parent_path());
    writeBytes(file, std::string(100000, 'x'));  // an older file, bigger than any backup here
    h.nextDay();
    h.nextDay();
    h.play("backup " + file.string());
    // Had the new bytes been laid over the old ones without cutting the file, it would still be
    // 100000 long with a tail of x.
    EXPECT_LT(fs::file_size(file), 100000u);
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
    life::BackupContents found;
    std::string error;
    ASSERT_TRUE(life::checkBackup(file, dir.path / "check", found, error)) << error;
    // Day 1 plus two nights: the contents are those of the second backup, not of the one taken on
    // day 1.
    EXPECT_EQ(found.day, 3);
    EXPECT_EQ(found.name, "Mia Berg");
}

// The terminal takes the same two commands, with the file's name as typed.
std::string inTerminal(Harness& h, const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out;
    platform::TextFrontEnd front(h.game->engine, *h.hooks, in, out);
    front.run();
    return out.str();
}

TEST(Backup, TheTerminalBacksUpAndRestoresByName) {
    TempDir dir;
    // The space and the capitals matter: a terminal that split the line at blanks or lowered its
    // case would miss this file.
    const fs::path file = dir.path / "Mia Life.Backup";
    {
        Harness h = onDisk(dir);
        h.newGame("Mia", "Berg");
        h.nextDay();
        const std::string said = inTerminal(h, "backup " + file.string() + "\n");
        EXPECT_NE(said.find("Your life is backed up: " + file.string()), std::string::npos) << said;
        ASSERT_TRUE(fs::exists(file));
        // Moves the save on to day 3, so a restored day 2 can come from the backup alone.
        h.nextDay();
    }
    Harness again = onDisk(dir);
    again.play("wait 0.6");
    // Both commands go through one session: the first restores, and the second, with an x added to
    // the name, asks for a file that does not exist.
    const std::string said =
        inTerminal(again, "restore " + file.string() + "\nrestore " + file.string() + "x\n");
    EXPECT_NE(said.find("Restored: Mia Berg, day 2"), std::string::npos) << said;
    EXPECT_NE(said.find("Nothing restored: there is no backup file"), std::string::npos) << said;
}

TEST(Backup, AGameThatOnlyLooksNeitherRestoresNorLosesTheBackup) {
    TempDir dir;
    const fs::path file = dir.path / "mia.backup";
    Harness first = onDisk(dir);
    first.newGame("Mia", "Berg");
    first.play("backup " + file.string());
    // The first game is still running on this folder, so the second can look at the life but not
    // replace it.
    Harness second = onDisk(dir);
    second.play("wait 0.6");
    EXPECT_EQ(second.run("restore " + file.string()), 1);
    EXPECT_NE(second.err.str().find("open in another game"), std::string::npos) << second.err.str();
    // Looking, it may still take a backup of what the other game saved.
    const fs::path copy = dir.path / "copy.backup";
    second.play("backup " + copy.string());
    EXPECT_TRUE(fs::exists(copy));
}

}  // namespace
