#include "life/hall.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <unordered_set>

#include "platform/Utf8.h"

namespace life {

namespace {

// Two places set how finely averages are told apart: 3.251 and 3.249 both read 3.25, so an entry
// that went through the CSV still gives the same figuresKey.
std::string gpaText(double gpa) {
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", gpa);
    return out;
}

}  // namespace

// identityOf hashes this text, so a change to its order, separators or number format gives each
// life without an id a new identity. The name "Ann" with 12 days and 3.5 begins "3:Ann|12|3.50|".
std::string figuresKey(const hallEntry& e) {
    // Each text with its length before it, so no two lives' keys run into each other.
    auto part = [](const std::string& t) { return std::to_string(t.size()) + ":" + t; };
    return part(e.name) + "|" + std::to_string(e.days) + "|" + gpaText(e.gpa) + "|" +
           std::to_string(e.bank) + "|" + std::to_string(e.earned) + "|" +
           std::to_string(e.partners) + "|" + std::to_string(e.milestones) + "|" + part(e.title) +
           "|" + part(e.ending);
}

bool sameLife(const hallEntry& a, const hallEntry& b) {
    return figuresKey(a) == figuresKey(b);
}

// A stored id wins; otherwise equal figures give the same identity on each call, so a life without
// an id is recognised again after an export. The derived text also passes isLifeId and can stand
// in the CSV's id column.
std::string identityOf(const hallEntry& e) {
    if (!e.id.empty()) return e.id;
    // FNV-1a over the figures, twice with different starts: 32 hexadecimal digits.
    uint64_t h[2] = {14695981039346656037ull, 1099511628211ull * 31};
    for (unsigned char c : figuresKey(e))
        for (auto& x : h) x = (x ^ c) * 1099511628211ull;
    // The leading f, 16 digits of the first hash and 15 of the second make 32 characters. The
    // shift drops the second hash's lowest four bits so that it fits 15 digits.
    char out[40];
    std::snprintf(out, sizeof out, "f%016llx%015llx", static_cast<unsigned long long>(h[0]),
                  static_cast<unsigned long long>(h[1] >> 4));
    return out;
}

std::string newLifeId() {
    std::random_device device;
    std::string out;
    for (int i = 0; i < 4; ++i) {
        char part[16];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        out += part;
    }
    return out;
}

const char* columnKey(Column c) {
    switch (c) {
        case Column::Days:
            return "days";
        case Column::Gpa:
            return "gpa";
        case Column::Bank:
            return "bank";
        case Column::Earned:
            return "earned";
        case Column::Partners:
            return "partners";
        case Column::Milestones:
            return "milestones";
        case Column::Title:
            return "title";
    }
    return "";
}

namespace {

template <class T>
T number(const nlohmann::json& j, const char* key) {
    // A missing key or a value of another type gives zero instead of an exception, so a story
    // without some figure still loads.
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<T>() : T{};
}
std::string text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

hallEntry entryOf(const nlohmann::json& story, int bank) {
    hallEntry e;
    e.name = text(story, "name");
    e.days = number<int>(story, "days");
    e.gpa = number<double>(story, "gpa");
    e.bank = bank;
    e.earned = number<long long>(story, "earned");
    e.partners = number<int>(story, "partners");
    e.milestones = number<int>(story, "milestones");
    e.title = text(story, "title");
    e.ending = text(story, "ending");
    e.id = text(story, "id");
    e.story = story;
    return e;
}

nlohmann::json summaryOf(const hallEntry& e) {
    // Starting from the story keeps the keys that have no field of their own, while the fields
    // written below win over its values. An entry built from a CSV line has no story yet and
    // starts from an empty object.
    nlohmann::json s = e.story.is_object() ? e.story : nlohmann::json::object();
    s["name"] = e.name;
    s["days"] = e.days;
    s["gpa"] = e.gpa;
    s["bank"] = e.bank;
    s["earned"] = e.earned;
    s["partners"] = e.partners;
    s["milestones"] = e.milestones;
    s["title"] = e.title;
    s["ending"] = e.ending;
    if (!e.id.empty()) s["id"] = e.id;
    return s;
}

bool readSummary(const nlohmann::json& summary, hallEntry& out, std::string& error) {
    if (!summary.is_object() || !summary.contains("name") || !summary["name"].is_string()) {
        error = "a kept life without a name";
        return false;
    }
    out = entryOf(summary, number<int>(summary, "bank"));
    return true;
}

std::vector<size_t> ranked(const std::vector<hallEntry>& entries, Column c) {
    // The result holds indices into `entries`, so it is good only as long as the entries keep
    // their places.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    auto key = [&](const hallEntry& e) -> double {
        switch (c) {
            case Column::Days:
                return e.days;
            case Column::Gpa:
                return e.gpa;
            case Column::Bank:
                return e.bank;
            case Column::Earned:
                return static_cast<double>(e.earned);
            case Column::Partners:
                return e.partners;
            case Column::Milestones:
                return e.milestones;
            case Column::Title:
                return 0;
        }
        return 0;
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (c == Column::Title) {
            // A life without a title goes last.
            const auto& ta = entries[a].title;
            const auto& tb = entries[b].title;
            // When just one title is empty, the entry that has one comes first. Two filled titles
            // compare byte by byte, so "Zoo" sorts before "ant".
            if (ta.empty() != tb.empty()) return tb.empty();
            return ta < tb;
        }
        // The comparison must stay strict: with >= two equal entries would each come before the
        // other, which std::stable_sort does not allow.
        return key(entries[a]) > key(entries[b]);
    });
    return order;
}

namespace {

// Whether a spreadsheet would run the text, or it is such a text behind a '.
bool runsAsFormula(std::string_view t) {
    if (t.empty()) return false;
    // Looks behind each leading ', so "'=1" and "''=1" count while "'tis" does not. Without this,
    // a text typed as "'=1" would lose its ' when read back.
    if (t.front() == '\'') return runsAsFormula(t.substr(1));
    return t.front() == '=' || t.front() == '+' || t.front() == '-' || t.front() == '@' ||
           t.front() == '\t' || t.front() == '\r';
}

}  // namespace

std::string csvText(std::string_view field) {
    // Takes off one ' at most, and only where csvField could have put it: "''=1" becomes "'=1",
    // and "'tis" stays whole.
    if (field.size() > 1 && field.front() == '\'' && runsAsFormula(field.substr(1)))
        field.remove_prefix(1);
    return std::string(field);
}

std::string csvField(std::string_view text) {
    std::string guarded;
    if (runsAsFormula(text)) {
        guarded = "'" + std::string(text);
        text = guarded;
    }
    const std::string_view t = text;
    // The ' is added before this test and so ends up inside the quotes: =a,"b" is written
    // "'=a,""b""". A text holding a quote must be quoted because parseCsv refuses a bare one.
    const bool quote = t.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!t.empty() && (t.front() == ' ' || t.back() == ' '));
    if (!quote) return std::string(t);
    std::string out = "\"";
    for (char c : t) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The outer loop reads one record a round, the inner one a field a round. On failure `records`
// keeps what was read so far, and fromCsv uses that count to recognise the limit.
bool parseCsv(std::string_view text, std::vector<std::vector<std::string>>& records,
              std::vector<int>& lines, std::string& error, size_t maxRecords) {
    records.clear();
    lines.clear();
    int line = 1;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        std::vector<std::string> record;
        // A quoted field can run over several lines, so the record's first line is noted before
        // `line` moves on.
        const int start = line;
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= n) {
                        error = "line " + std::to_string(start) + ": a quoted field is not closed";
                        return false;
                    }
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') ++line;
                    field += text[i++];
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    error = "line " + std::to_string(line) + ": text after a closing quote";
                    return false;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"') {
                        error = "line " + std::to_string(line) +
                                ": a quote inside a field that is not quoted";
                        return false;
                    }
                    field += text[i++];
                }
            }
            record.push_back(std::move(field));
            // A comma announces another field even at the very end of the text, so "a," gives two
            // fields, the second empty.
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        if (i < n && text[i] == '\r') ++i;
        if (i < n && text[i] == '\n') {
            ++i;
            ++line;
        }
        // A blank line is no record.
        if (!(record.size() == 1 && record[0].empty())) {
            // Blank lines do not count towards the limit: with a limit of 2, the third record that
            // is not blank fails and two remain in `records`.
            if (records.size() >= maxRecords) {
                error = "line " + std::to_string(start) + ": the file holds more than " +
                        std::to_string(maxRecords) + " lines; no more are read at once";
                return false;
            }
            records.push_back(std::move(record));
            lines.push_back(start);
        }
    }
    return true;
}

// toCsv writes its fields in this order and fromCsv reads them by position, f[0] to f[11], so all
// three change together. The id stays last so that the header without it is this same list, one
// shorter.
const std::array<const char*, 12> kCsvHeader = {"name",   "days",     "gpa",        "bank",
                                                "earned", "partners", "milestones", "title",
                                                "ending", "imported", "current",    "id"};

std::string toCsv(const std::vector<hallEntry>& entries) {
    std::string out;
    for (size_t i = 0; i < kCsvHeader.size(); ++i)
        out += (i ? "," : "") + std::string(kCsvHeader[i]);
    out += "\r\n";
    for (const auto& e : entries) {
        if (e.damaged) continue;
        // The id column gets identityOf's text, so a life without an id carries its derived
        // identity into the file, and notYetKept can match it when the file comes back.
        out += csvField(e.name) + "," + std::to_string(e.days) + "," + gpaText(e.gpa) + "," +
               std::to_string(e.bank) + "," + std::to_string(e.earned) + "," +
               std::to_string(e.partners) + "," + std::to_string(e.milestones) + "," +
               csvField(e.title) + "," + csvField(e.ending) + "," + (e.imported ? "yes" : "no") +
               "," + (e.current ? "yes" : "no") + "," + csvField(identityOf(e)) + "\r\n";
    }
    return out;
}

namespace {

template <class T>
bool whole(const std::string& s, T lo, T hi, T& out) {
    // from_chars takes no leading space or plus and reports overflow, and `p` must reach the end,
    // so " 12" and "12a" fail. `out` may already hold an out-of-range number when this returns
    // false.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

// Digits, then maybe a point and more digits: nothing else.
bool decimal(const std::string& s, double lo, double hi, double& out) {
    size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == 0) return false;
    if (i < s.size() && s[i] == '.') {
        const size_t point = i++;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == point + 1) return false;
    }
    if (i != s.size()) return false;
    // Checked above to be plain digits, so strtod reads all of it and nothing else.
    out = std::strtod(s.c_str(), nullptr);
    return out >= lo && out <= hi;
}

}  // namespace

// The empty text passes, since all_of holds for no characters; a caller that needs an identity
// tests for that itself, as readLifeId does.
bool isLifeId(std::string_view s) {
    // A hyphen never first: a spreadsheet would read the cell as a formula.
    return s.size() <= 64 && !s.starts_with('-') && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-';
           });
}

bool readLifeId(const nlohmann::json* stored, std::string& into, std::string& error) {
    into.clear();
    if (!stored || stored->is_null()) return true;
    if (!stored->is_string() || stored->get<std::string>().empty() ||
        !isLifeId(stored->get<std::string>())) {
        error = "the life's identity is not up to 64 letters, digits and hyphens";
        return false;
    }
    into = stored->get<std::string>();
    return true;
}

bool fromCsv(std::string_view text, std::vector<hallEntry>& out, std::string& error) {
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    // What a spreadsheet saves as "CSV UTF-8" begins with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!parseCsv(text, records, lines, error, kMaxImportLives + 1)) {
        // The limit given to parseCsv is one higher to make room for the header, so more records
        // than kMaxImportLives means it was full. The message then counts lives, keeping the "line
        // N" before the first colon.
        if (records.size() > kMaxImportLives)
            error = error.substr(0, error.find(':')) + ": the file holds more than " +
                    std::to_string(kMaxImportLives) +
                    " lives, the most one import takes; split it into smaller files";
        return false;
    }
    if (records.empty()) {
        error = "line 1: the file is empty (it needs the header line " +
                std::string("name,days,...") + ")";
        return false;
    }
    auto bad = [&](size_t r, const std::string& what) {
        error = "line " + std::to_string(lines[r]) + ": " + what;
        return false;
    };
    const auto& header = records[0];
    // A file from before ids has every column but the last.
    const size_t columns = header.size();
    // The size is tested first, so std::equal cannot run past the end of kCsvHeader; a header of
    // 11 columns is compared with its first 11.
    if ((columns != kCsvHeader.size() && columns != kCsvHeader.size() - 1) ||
        !std::equal(header.begin(), header.end(), kCsvHeader.begin()))
        return bad(0,
                   "the header must read name,days,gpa,bank,earned,partners,milestones,title,"
                   "ending,imported,current,id");
    std::vector<hallEntry> read;
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& f = records[r];
        if (f.size() != columns)
            return bad(
                r, "has " + std::to_string(f.size()) + " fields, not " + std::to_string(columns));
        hallEntry e;
        e.name = csvText(f[0]);
        if (e.name.find_first_not_of(' ') == std::string::npos) return bad(r, "the name is empty");
        if (!platform::utf8::isValid(e.name) || !platform::utf8::isValid(f[7]) ||
            !platform::utf8::isValid(f[8]))
            return bad(r, "a text is not UTF-8");
        if (platform::utf8::codepoints(e.name) > kMaxNameChars)
            return bad(r,
                       "the name is longer than " + std::to_string(kMaxNameChars) + " characters");
        if (!whole(f[1], 0, 10'000'000, e.days))
            return bad(r, "days must be a whole number from 0");
        if (!decimal(f[2], 0.0, 4.0, e.gpa))
            return bad(r, "the grade point average must be a number from 0 to 4 (such as 3.25)");
        if (!whole(f[3], -100'000, 1'000'000'000, e.bank))
            return bad(r, "the bank must be a whole number from -100000 to 1000000000");
        if (!whole(f[4], 0LL, 1'000'000'000'000LL, e.earned))
            return bad(r, "the total earned must be a whole number from 0");
        if (!whole(f[5], 0, 1'000'000, e.partners))
            return bad(r, "partners must be a whole number from 0");
        if (!whole(f[6], 0, 1'000'000, e.milestones))
            return bad(r, "milestones must be a whole number from 0");
        e.title = csvText(f[7]);
        e.ending = csvText(f[8]);
        if ((f[9] != "yes" && f[9] != "no") || (f[10] != "yes" && f[10] != "no"))
            return bad(r, "imported and current must be yes or no");
        if (columns == kCsvHeader.size()) {
            if (!isLifeId(f[11]))
                return bad(
                    r, "the id must be up to 64 letters, digits and hyphens, not a hyphen first");
            e.id = f[11];
        }
        // The imported and current columns are checked but not taken over: a life read here is
        // marked imported and not current, whatever the file says.
        e.imported = true;
        e.story = summaryOf(e);
        read.push_back(std::move(e));
    }
    // Reached only when each line has passed, so one bad line imports nothing.
    out = std::move(read);
    return true;
}

std::vector<hallEntry> notYetKept(const std::vector<hallEntry>& known,
                                  std::vector<hallEntry> read) {
    std::unordered_set<std::string> ids, figures;
    for (const auto& k : known) {
        if (k.damaged) continue;
        ids.insert(identityOf(k));
        figures.insert(figuresKey(k));
    }
    std::vector<hallEntry> fresh;
    // A life without an id is also looked up by its derived identity, which finds the same life
    // when the hall holds it with that text as its id.
    for (auto& e : read) {
        // A life with an id is that life wherever it went; one without is known by its figures.
        const bool seen = e.id.empty()
                              ? !figures.insert(figuresKey(e)).second || ids.count(identityOf(e))
                              : !ids.insert(e.id).second;
        if (seen) continue;
        // Both sets learn each life taken, so a repeat later in `read` is caught whether it brings
        // the id or just the figures. This comes before the move below, which may empty the
        // entry's texts.
        ids.insert(identityOf(e));
        figures.insert(figuresKey(e));
        fresh.push_back(std::move(e));
    }
    return fresh;
}

}  // namespace life
