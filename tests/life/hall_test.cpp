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
    // Between them the three names and titles hold commas, quotes, a line break, outer spaces,
    // non-ASCII letters and markup, and one title is empty.
    std::vector<hallEntry> lives = {
        entry("Ana, the \"Bold\"\nOkafor", 120, 3.25, -40, 5000, 2, 7, "The Hustler"),
        entry(" Zoë 東京 ", 3, 0, 1000, 0, 0, 0, ""),
        entry("<b>Bo</b>", 9999, 4.0, 1'000'000'000, 12, 1, 33, "The, Scholar"),
    };
    // Set on one life so that the check for false after reading shows the flag being dropped, not
    // merely copied back.
    lives[1].current = true;
    const std::string csv = toCsv(lives);
    // A field with a comma, quote or line break is wrapped in quotes and its inner quotes are
    // doubled. The break inside the name stays a bare \n, while the record ends in \r\n.
    EXPECT_NE(csv.find("\"Ana, the \"\"Bold\"\"\nOkafor\",120,3.25,-40,5000,2,7,The Hustler,"
                       "A new life began,no,no\r\n"),
              std::string::npos)
        << csv;
    std::vector<hallEntry> back;
    std::string error;
    ASSERT_TRUE(fromCsv(csv, back, error)) << error;
    // Must stop the test on a mismatch, since the loop indexes back by the size of lives.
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
        EXPECT_FALSE(back[i].current);
    }
    // A file with plain line ends and a blank line at the end reads the same.
    std::string unix = csv;
    // Erases only the \r of each pair, so the \n stays and every pass leaves one pair fewer until
    // none is found.
    for (size_t at; (at = unix.find("\r\n")) != std::string::npos;) unix.erase(at, 1);
    // back still holds the three lives of the first read, so a size of 3 also shows that reading
    // replaces the list and does not append to it.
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
