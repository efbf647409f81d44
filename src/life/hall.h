// The hall of lives' rules: a life's entry (what the hall ranks), the ranking by a column,
// and the hall as comma-separated values both ways (quoted fields; commas, quotes and line
// breaks inside them; a text a spreadsheet would run as a formula written with a leading '),
// each imported line checked, and which imported lives the hall holds already.
#pragma once

#include <array>
#include <cstdint>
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
    // The life's identity, given when it began and kept with it wherever it goes (its save,
    // the hall, the CSV); empty for a life from before identities, whose figures stand in.
    std::string id;
    // A kept life whose summary did not read: listed as damaged, kept, never ranked above a
    // whole one's figures (they are all 0).
    bool damaged = false;
    int64_t keptId = 0;    // its row in the hall (0: none, the current life)
    nlohmann::json story;  // the whole story as told, for its screen
    bool operator==(const hallEntry&) const = default;
};

// Whether two entries tell of the same life: every figure and word the hall shows alike, the
// figures as the hall writes them (the grade point average to two places).
bool sameLife(const hallEntry& a, const hallEntry& b);
// The figures and words as the hall writes them, as one text (equal for sameLife's lives).
std::string figuresKey(const hallEntry& e);
// The entry's identity: its id, or for a life from before ids one made from its figures.
std::string identityOf(const hallEntry& e);
// A new identity for a life that begins: 32 random hexadecimal digits.
std::string newLifeId();
// What an identity may be: up to 64 letters, digits and hyphens, not a hyphen first (empty:
// none).
bool isLifeId(std::string_view s);
// The saved key "lifeId" as a continue reads it: the identity into `into` (empty: a life from
// before identities), or false with why.
bool readLifeId(const nlohmann::json* stored, std::string& into, std::string& error);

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
// spaces. A text that begins with =, +, -, @, a tab or a carriage return (which a spreadsheet
// runs as a formula) is written with a leading ', and so is one that begins with ' before
// such a text, so that csvText reads every text back as it was.
std::string csvField(std::string_view text);
// A text field as read: the ' csvField put before it taken off.
std::string csvText(std::string_view field);
// Records of fields, and for each the line it starts on (1-based). False with "line N: ..."
// for a quote left open or text after a closing quote.
// Stops with a message naming the limit past `maxRecords` records.
bool parseCsv(std::string_view text, std::vector<std::vector<std::string>>& records,
              std::vector<int>& lines, std::string& error, size_t maxRecords = SIZE_MAX);

// The hall as CSV: a header line, then one line a life (damaged ones left out).
extern const std::array<const char*, 12> kCsvHeader;
std::string toCsv(const std::vector<hallEntry>& entries);
// The most lives one file imports, and the longest name (in characters) it may hold.
constexpr size_t kMaxImportLives = 100'000;
constexpr size_t kMaxNameChars = 1'000;
// Every line of `text` as entries (marked imported), or false with the first bad line's
// number and what is wrong with it; then `out` is untouched. A byte-order mark before the
// header is skipped; a file from before ids (no id column) reads too. Numbers are read as
// written: digits, a minus where one may be, the grade point average's decimal point; no
// spaces, no plus, no other notation.
bool fromCsv(std::string_view text, std::vector<hallEntry>& out, std::string& error);
// Of `read`, the lives `known` does not hold already (by identity; a life without one by its
// figures), each once, in their order. Linear in both.
std::vector<hallEntry> notYetKept(const std::vector<hallEntry>& known, std::vector<hallEntry> read);

}  // namespace life
