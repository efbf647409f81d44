// The hall of lives' rules: a life's entry (what the hall ranks), the ranking by a column,
// and the hall as comma-separated values both ways (quoted fields; commas, quotes and line
// breaks inside them), each imported line checked.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace life {

struct hallEntry {
    std::string name;
    int days = 0;
    double gpa = 0;
    int bank = 0;
    long long earned = 0;
    int partners = 0;
    int milestones = 0;
    std::string title;
    std::string ending;
    bool imported = false;
    bool current = false;  // the life being played (or the saved one, seen from the title)
    nlohmann::json story;  // the whole story as told, for its screen
    bool operator==(const hallEntry&) const = default;
};

// Whether two entries tell of the same life: every figure and word the hall shows alike.
bool sameLife(const hallEntry& a, const hallEntry& b);

// The columns a player ranks by, and their keys (the CSV's headings, the strings' names).
enum class Column { Days, Gpa, Bank, Earned, Partners, Milestones, Title };
constexpr int kColumns = 7;
const char* columnKey(Column c);

// The entry of a story (as the goal tells it) and the bank at its end.
hallEntry entryOf(const nlohmann::json& story, int bank);
// The summary kept in the store: the story with the bank, and whether it was imported.
nlohmann::json summaryOf(const hallEntry& e);
bool readSummary(const nlohmann::json& summary, hallEntry& out, std::string& error);

// The entries' order for a column: highest first (the title alphabetically), ties in the
// order kept.
std::vector<size_t> ranked(const std::vector<hallEntry>& entries, Column c);

// One field, quoted when it holds a comma, a quote, a line break or leading or trailing
// spaces.
std::string csvField(std::string_view text);
// Records of fields, and for each the line it starts on (1-based). False with "line N: ..."
// for a quote left open or text after a closing quote.
bool parseCsv(std::string_view text, std::vector<std::vector<std::string>>& records,
              std::vector<int>& lines, std::string& error);

// The hall as CSV: a header line, then one line a life.
extern const std::array<const char*, 11> kCsvHeader;
std::string toCsv(const std::vector<hallEntry>& entries);
// Every line of `text` as entries (marked imported), or false with the first bad line's
// number and what is wrong with it; then `out` is untouched.
bool fromCsv(std::string_view text, std::vector<hallEntry>& out, std::string& error);

}  // namespace life
