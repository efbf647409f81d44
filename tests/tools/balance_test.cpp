// The balance run, played small (2 lives of 10 days for each player): its rows, report and
// charts come out whole and readable, so the long run the tables are tuned by can be trusted
// to produce them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "support/Harness.h"

#ifdef CAMPUS_BALANCE_BINARY
namespace {

// Every quote character flips the quoted state and is dropped, so a comma inside quotes stays in
// its cell: a,"b,c",d gives a, then b,c, then d. The caller passes one line at a time, so a cell
// has to begin and end on the same line.
std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            out.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    // No comma follows the last cell, so it is pushed here. A line that ends in a comma therefore
    // gives a final empty cell, and an empty line gives one empty cell.
    out.push_back(cell);
    return out;
}

// Binary mode keeps the bytes of the charts as they are on disk. A file that does not open comes
// back as an empty string, which the size check on each chart turns into a failure.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// PNG stores its numbers with the high byte first: 00 00 02 F8 is 2 * 256 + 248 = 760. Each byte
// goes through unsigned char because a signed F8 would widen to FFFFFFF8 and overwrite the higher
// bytes. The caller makes sure that four bytes are there from `at` on.
uint32_t be32(const std::string& s, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

TEST(BalanceRun, ASmallRunWritesWholeRowsAReportWithEveryTargetAndReadableCharts) {
    TempDir dir;
    const std::string command =
        std::string(CAMPUS_BALANCE_BINARY) +
        " --lives 2 --days 10 --long-lives 0 --whole-lives 0 --jobs 2 --out " + dir.path.string() +
        " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream csv(dir.path / "balance.csv");
    std::string header;
    ASSERT_TRUE(std::getline(csv, header));
    const auto columns = splitCsv(header);
    // Cells are looked up by column name, so the run may reorder its columns or add new ones
    // without breaking this test.
    std::map<std::string, size_t> col;
    for (size_t i = 0; i < columns.size(); ++i) col[columns[i]] = i;
    for (const char* c : {"player", "life", "day", "bank", "health", "happiness", "appearance",
                          "intelligence", "popularity", "family"})
        EXPECT_TRUE(col.count(c)) << c;

    // One row a life and day: 8 players x 2 lives x days 1 to 10, days rising in each life.
    std::map<std::pair<std::string, std::string>, int> lastDay;
    std::set<std::string> players;
    int rows = 0;
    for (std::string line; std::getline(csv, line);) {
        const auto cells = splitCsv(line);
        // This has to stop the test, because the cells are indexed by the header's positions below
        // and a short row would be read past its end.
        ASSERT_EQ(cells.size(), columns.size()) << line;
        ++rows;
        players.insert(cells[col["player"]]);
        const int day = std::stoi(cells[col["day"]]);
        // A player and life met for the first time start at 0, so their first row must be day 1. A
        // skipped, repeated or backward day fails. Since each pair keeps its own count, rows of
        // different lives may be mixed in the file.
        int& last = lastDay[{cells[col["player"]], cells[col["life"]]}];
        EXPECT_EQ(day, last + 1) << line;
        last = day;
        for (const char* s : {"health", "happiness", "appearance", "intelligence", "popularity"}) {
            const double v = std::stod(cells[col[s]]);
            EXPECT_TRUE(v >= 1 && v <= 99) << s << " " << line;
        }
        EXPECT_FALSE(cells[col["family"]].empty()) << line;
    }
    EXPECT_EQ(rows, 8 * 2 * 10);
    EXPECT_EQ(players, (std::set<std::string>{"student", "worker", "socialite", "shopper", "idler",
                                              "crammer", "balanced", "skipper"}));
    // Days rise by one from 1, so ending on 10 means that a life has all ten. With 160 rows in
    // total that makes 16 lives.
    for (const auto& [life, day] : lastDay) EXPECT_EQ(day, 10) << life.first << " " << life.second;

    // The report: each section, and every target marked one way or the other.
    const std::string report = readAll(dir.path / "report.md");
    for (const char* section :
         {"## Over the days", "## Money by family", "## Jobs", "## Purchases", "## Refusals",
          "## The first repeated sentence", "## Studies", "## Targets"})
        EXPECT_NE(report.find(section), std::string::npos) << section;
    // Starting at the heading keeps the tables of earlier sections out of the count.
    std::istringstream lines(report.substr(report.find("## Targets")));
    int targets = 0;
    for (std::string line; std::getline(lines, line);) {
        // Only table rows count. The header row is skipped by its first word, and a divider such
        // as |---| has no space after its first bar.
        if (line.rfind("| ", 0) != 0 || line.rfind("| target", 0) == 0) continue;
        ++targets;
        EXPECT_TRUE(line.ends_with("| met |") || line.ends_with("| NOT met |")) << line;
    }
    // A lower bound lets targets be added, and it keeps the loop above from passing on an empty
    // table.
    EXPECT_GE(targets, 10);

    // Each chart the report shows is a PNG of the size drawn.
    for (const char* chart :
         {"bank", "health", "happiness", "appearance", "intelligence", "popularity", "gpa"}) {
        const std::string name = std::string(chart) + ".png";
        EXPECT_NE(report.find("](" + name + ")"), std::string::npos) << name;
        const std::string png = readAll(dir.path / name);
        // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk (length 4, type 4, data
        // 13, checksum 4). Stopping here keeps the reads below inside the string.
        ASSERT_GT(png.size(), 33u) << name;
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
        // The type follows the signature and the chunk's length, 8 + 4 = 12. The width comes next
        // at 16 and the height at 20.
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(be32(png, 16), 760u);
        EXPECT_EQ(be32(png, 20), 400u);
        // A PNG closes with an empty IEND chunk of 12 bytes, so its type starts 8 from the end. A
        // chart cut short while being written fails here.
        EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    }
}

}  // namespace
#endif
