// The hall of lives' rules alone: CSV fields both ways (commas, quotes, line breaks), every
// bad import line named by its number with nothing read, and the ranking by each column.
#include "life/hall.h"

#include <gtest/gtest.h>

namespace life {
namespace {

// Builds a life with a fixed ending. The imported and current flags are not set here, so they keep
// the defaults of hallEntry, which the CSV below shows as no,no.
hallEntry entry(std::string name, int days, double gpa, int bank, long long earned, int partners,
                int milestones, std::string title) {
    hallEntry e;
    e.name = std::move(name);
    e.days = days;
    e.gpa = gpa;
    e.bank = bank;
    e.earned = earned;
    e.partners = partners;
    e.milestones = milestones;
    e.title = std::move(title);
    e.ending = "A new life began";
    return e;
}

TEST(HallCsv, NamesWithCommasQuotesAndLineBreaksRoundTrip) {
    std::vector<hallEntry> lives = {
        entry("Ana, the \"Bold\"\nOkafor", 120, 3.25, -40, 5000, 2, 7, "The Hustler"),
        entry(" Zoë 東京 ", 3, 0, 1000, 0, 0, 0, ""),
        entry("<b>Bo</b>", 9999, 4.0, 1'000'000'000, 12, 1, 33, "The, Scholar"),
    };
    lives[1].current = true;
    const std::string csv = toCsv(lives);
    EXPECT_NE(csv.find("\"Ana, the \"\"Bold\"\"\nOkafor\",120,3.25,-40,5000,2,7,The Hustler,"
                       "A new life began,no,no," +
                       identityOf(lives[0]) + "\r\n"),
              std::string::npos)
        << csv;
    std::vector<hallEntry> back;
    std::string error;
    ASSERT_TRUE(fromCsv(csv, back, error)) << error;
    ASSERT_EQ(back.size(), lives.size());
    for (size_t i = 0; i < lives.size(); ++i) {
        EXPECT_EQ(back[i].name, lives[i].name);
        EXPECT_EQ(back[i].days, lives[i].days);
        EXPECT_DOUBLE_EQ(back[i].gpa, lives[i].gpa);
        EXPECT_EQ(back[i].bank, lives[i].bank);
        EXPECT_EQ(back[i].earned, lives[i].earned);
        EXPECT_EQ(back[i].partners, lives[i].partners);
        EXPECT_EQ(back[i].milestones, lives[i].milestones);
        EXPECT_EQ(back[i].title, lives[i].title);
        EXPECT_TRUE(back[i].imported) << "an imported life is marked as one";
        EXPECT_EQ(back[i].id, identityOf(lives[i])) << "its identity goes with it";
        EXPECT_FALSE(back[i].current);
    }
    // A file with plain line ends and a blank line at the end reads the same.
    std::string unix = csv;
    for (size_t at; (at = unix.find("\r\n")) != std::string::npos;) unix.erase(at, 1);
    ASSERT_TRUE(fromCsv(unix + "\n", back, error)) << error;
    EXPECT_EQ(back.size(), 3u);
}

TEST(HallCsv, ABadLineIsNamedAndNothingIsRead) {
    const std::string header =
        "name,days,gpa,bank,earned,partners,milestones,title,ending,imported,current\n";
    const std::string good = "Ana,10,2.5,100,0,0,1,The Quiet One,So far,no,yes\n";
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"", "line 1: the file is empty"},
        {"name,days\n" + good, "line 1: the header must read"},
        {header + good + "Bo,ten,2,0,0,0,0,,,no,no\n", "line 3: days must be"},
        {header + good + "Bo,1,4.5,0,0,0,0,,,no,no\n", "line 3: the grade point average"},
        {header + good + "Bo,1,2,0,0,0,0,,,maybe,no\n", "line 3: imported and current"},
        {header + good + "Bo,1,2,0,0,0\n", "line 3: has 6 fields, not 11"},
        {header + good + ",1,2,0,0,0,0,,,no,no\n", "line 3: the name is empty"},
        {header + good + "Bo,1,2,-100001,0,0,0,,,no,no\n", "line 3: the bank"},
        {header + good + "Bo,1,2,0,-5,0,0,,,no,no\n", "line 3: the total earned"},
        // A name over two lines: the line after it is line 5.
        {header + "\"Ana\nOkafor\",1,2,0,0,0,0,,,no,no\n" + good + "Bo,1,2,0,0,x,0,,,no,no\n",
         "line 5: partners must be"},
        {header + good + "\"Bo,1,2,0,0,0,0,,,no,no\n", "line 3: a quoted field is not closed"},
        {header + good + "\"Bo\"x,1,2,0,0,0,0,,,no,no\n", "line 3: text after a closing quote"},
        {header + good + "B\"o,1,2,0,0,0,0,,,no,no\n", "line 3: a quote inside a field"},
        {header + good + "B\xC3,1,2,0,0,0,0,,,no,no\n", "line 3: a text is not UTF-8"},
    };
    for (const Case& c : cases) {
        // Starts with one life in the list, so that both a cleared list and a good line read
        // before the bad one would show.
        std::vector<hallEntry> out = {entry("kept", 1, 1, 1, 1, 1, 1, "")};
        std::string error;
        EXPECT_FALSE(fromCsv(c.text, out, error)) << c.text;
        // rfind from position 0 can match only at the start, so the message must begin with the
        // expected words but may go on after them.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.text << "\n" << error;
        ASSERT_EQ(out.size(), 1u) << "nothing is read from a bad file";
        EXPECT_EQ(out[0].name, "kept");
    }
}

// What a spreadsheet would run as a formula is written behind a ' and read back as it was; a
// text that only looks so once the ' is there gets one more.
TEST(HallCsv, TextsASpreadsheetWouldRunAreGuardedAndReadBackAsTyped) {
    struct Case {
        const char* text;
        const char* written;  // the field as it stands in the file
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(1)", "'@SUM(1)"},
        {"\tTab", "'\tTab"},
        {"\rCR", "\"'\rCR\""},
        {"'=already", "''=already"},
        {"'plain", "'plain"},  // an apostrophe before an ordinary text stays as typed
        {"O'Neil", "O'Neil"},
        {"Ana", "Ana"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvField(c.text), c.written) << c.text;
        hallEntry e = entry(c.text, 1, 1, 1, 1, 1, 1, c.text);
        e.ending = c.text;
        std::vector<hallEntry> back;
        std::string error;
        ASSERT_TRUE(fromCsv(toCsv({e}), back, error)) << c.text << ": " << error;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].name, c.text);
        EXPECT_EQ(back[0].title, c.text);
        EXPECT_EQ(back[0].ending, c.text);
    }
}

// A byte-order mark (a spreadsheet's "CSV UTF-8") and a file from before ids both read; every
// number is read only as the hall writes numbers.
TEST(HallCsv, AByteOrderMarkAndAnOlderFileReadNumbersOnlyAsWritten) {
    const std::string old =
        "name,days,gpa,bank,earned,partners,milestones,title,ending,imported,current\r\n";
    const std::string now = old.substr(0, old.size() - 2) + ",id\r\n";
    std::vector<hallEntry> back;
    std::string error;
    ASSERT_TRUE(
        fromCsv("\xEF\xBB\xBF" + now + "Ana,1,2.50,3,4,5,6,T,E,no,no,abc-1\r\n", back, error))
        << error;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].id, "abc-1");
    EXPECT_DOUBLE_EQ(back[0].gpa, 2.5);
    ASSERT_TRUE(fromCsv(old + "Ana,1,2,3,4,5,6,T,E,no,no\r\n", back, error)) << error;
    EXPECT_EQ(back[0].id, "") << "a life from before ids is known by its figures";

    struct Case {
        const char* field;  // in the grade point average's place, or the days' with `days`
        bool days;
        bool reads;
    } cases[] = {
        {"3", false, true},    {"3.25", false, true},   {"0.5", false, true},
        {"4.00", false, true}, {"0x1p1", false, false}, {" 3", false, false},
        {"3 ", false, false},  {"+2", false, false},    {"2e0", false, false},
        {"3.", false, false},  {".5", false, false},    {"inf", false, false},
        {"nan", false, false}, {"-0", false, false},    {"4.01", false, false},
        {"12", true, true},    {"+12", true, false},    {" 12", true, false},
        {"0x10", true, false}, {"1e3", true, false},    {"12.0", true, false},
    };
    for (const Case& c : cases) {
        const std::string line = c.days
                                     ? std::string("Ana,") + c.field + ",2,3,4,5,6,T,E,no,no,x\r\n"
                                     : std::string("Ana,1,") + c.field + ",3,4,5,6,T,E,no,no,x\r\n";
        EXPECT_EQ(fromCsv(now + line, back, error), c.reads) << c.field << ": " << error;
        if (!c.reads) {
            EXPECT_EQ(error.rfind(c.days ? "line 2: days" : "line 2: the grade point", 0), 0u)
                << error;
        }
    }
}

// Limits on one file: the name's length in characters, and the number of lives.
TEST(HallCsv, ANameTooLongOrTooManyLivesIsRefusedSayingTheLimit) {
    const std::string header =
        "name,days,gpa,bank,earned,partners,milestones,title,ending,imported,current,id\n";
    std::string longest;
    for (size_t i = 0; i < kMaxNameChars; ++i) longest += "\xC3\xA9";  // é: two bytes, one letter
    std::vector<hallEntry> back;
    std::string error;
    EXPECT_TRUE(fromCsv(header + longest + ",1,2,3,4,5,6,T,E,no,no,\n", back, error)) << error;
    EXPECT_FALSE(fromCsv(header + longest + "e,1,2,3,4,5,6,T,E,no,no,\n", back, error));
    EXPECT_EQ(error, "line 2: the name is longer than 1000 characters");

    std::string many = header;
    for (size_t i = 0; i <= kMaxImportLives; ++i) many += "A,1,2,3,4,5,6,,,no,no,\n";
    EXPECT_FALSE(fromCsv(many, back, error));
    EXPECT_NE(error.find("more than 100000 lives"), std::string::npos) << error;
    many.resize(many.size() - std::string("A,1,2,3,4,5,6,,,no,no,\n").size());
    EXPECT_TRUE(fromCsv(many, back, error)) << error;
    EXPECT_EQ(back.size(), kMaxImportLives);
}

// Which read lives the hall holds already: by identity, and a life without one by its figures
// as written (the grade point average to two places).
TEST(HallImport, ALifeTheHallHoldsIsNotKeptAgain) {
    hallEntry mia = entry("Mia", 10, 1.9000000000000001, 5, 6, 7, 8, "T");
    mia.id = "mia-id";
    hallEntry old = entry("Old", 3, 2.0, 1, 1, 1, 1, "");  // from before ids
    hallEntry damaged;
    damaged.damaged = true;
    const std::vector<hallEntry> known = {mia, old, damaged};

    auto with = [](hallEntry e, std::string id, double gpa) {
        e.id = std::move(id);
        e.gpa = gpa;
        return e;
    };
    struct Case {
        const char* what;
        hallEntry read;
        bool fresh;
    };
    const Case cases[] = {
        {"the same id, the figures since grown",
         with(entry("Mia", 99, 3, 0, 0, 0, 0, ""), "mia-id", 3), false},
        {"another id, the same figures", with(mia, "other-id", 1.9), true},
        {"the figures as written, no id", with(mia, "", 1.90), false},
        {"an old life's figures, no id", old, false},
        {"an old life's export, its made id", with(old, identityOf(old), 2.0), false},
        {"another grade to two places", with(mia, "", 1.91), true},
        {"a new life", with(entry("Zed", 1, 1, 1, 1, 1, 1, ""), "zed", 1), true},
    };
    for (const Case& c : cases) {
        const auto fresh = notYetKept(known, {c.read});
        EXPECT_EQ(fresh.size(), c.fresh ? 1u : 0u) << c.what;
    }
    // Twice in one file: once.
    hallEntry zed = with(entry("Zed", 1, 1, 1, 1, 1, 1, ""), "zed", 1);
    hallEntry bo = entry("Bo", 1, 1, 1, 1, 1, 1, "");
    EXPECT_EQ(notYetKept(known, {zed, bo, zed, bo}).size(), 2u);
}

TEST(HallRanking, EachColumnRanksHighestFirstWithTiesInTheOrderKept) {
    // The ties are B and D at 300 days, and A and B at 4 milestones. The one earlier in this list
    // must come first, hence BDCA by days and CABD by milestones.
    const std::vector<hallEntry> lives = {
        entry("A", 100, 3.0, 500, 900, 1, 4, "The Rebel"),
        entry("B", 300, 2.0, -20, 100, 3, 4, ""),
        entry("C", 200, 3.9, 800, 50, 0, 9, "The Gambler"),
        entry("D", 300, 1.0, 100, 2000, 2, 1, "The Scholar"),
    };
    struct Case {
        Column column;
        const char* order;
    };
    const Case cases[] = {
        {Column::Days, "BDCA"},   {Column::Gpa, "CABD"},      {Column::Bank, "CADB"},
        {Column::Earned, "DABC"}, {Column::Partners, "BDAC"}, {Column::Milestones, "CABD"},
        {Column::Title, "CADB"},  // alphabetical, a life without a title last
    };
    for (const Case& c : cases) {
        std::string order;
        // ranked gives indices into lives, and the one-letter names joined in that order spell the
        // ranking.
        for (size_t i : ranked(lives, c.column)) order += lives[i].name;
        EXPECT_EQ(order, c.order) << columnKey(c.column);
    }
}

}  // namespace
}  // namespace life
