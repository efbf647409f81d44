/*
 * Turns parsed JSON into typed table fields, or into one message saying why it can't. A fileCheck
 * holds the single problem text, and every rowCheck made for that file keeps a reference to it, so
 * a failure in one row silences the reads of all later rows. Reads of a field go through a lookup
 * that yields nullptr once the file has failed, and the caller's variable is written only after
 * the value has passed. checkSpokenRows works on rows already read, comparing them with each other
 * and measuring them against the pop-up's body.
 */
#include "state/contentCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/RichText.h"
#include "platform/TextLayout.h"
#include "platform/Utf8.h"
#include "state/jsonNumbers.h"

using nlohmann::json;

void fileCheck::fail(const std::string& where, const std::string& what) {
    // The problem text doubles as the failed flag. It always contains at least the colon after the
    // file name, so the flag is set even when both arguments are empty.
    if (!ok()) return;
    problem_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
}

const json* fileCheck::rows(const json& doc, const char* key, bool mustHaveRows) {
    if (!ok()) return nullptr;
    // On a document that is not an object, find gives end(), so a file holding a bare array or
    // number gets this same message instead of throwing.
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        fail("", std::string("field \"") + key + "\" must be an array of rows");
        return nullptr;
    }
    if (mustHaveRows && it->empty()) {
        fail("", std::string("field \"") + key + "\" has no rows; the game draws from this table");
        return nullptr;
    }
    // Rows are proved to be objects here, so the row readers can look fields up by key without
    // testing the type again.
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_object()) {
            fail("row " + std::to_string(i), "must be a JSON object");
            return nullptr;
        }
    }
    return &*it;
}

// The index is set to 0 before anything can return, so a file that has failed, has no such field
// or has a bad one still leaves a defined value.
void fileCheck::startIndex(const json& doc, int& index, std::size_t rowCount) {
    index = 0;
    if (!ok()) return;
    auto it = doc.find("index");
    if (it == doc.end()) return;
    auto n = jsonNumbers::whole(*it);
    // The sign is tested before the cast, since a negative number would become a huge unsigned
    // one. With 5 rows, 0 to 4 pass; with no rows, only 0 does.
    bool valid =
        n && *n >= 0 && (static_cast<std::size_t>(*n) < rowCount || (*n == 0 && rowCount == 0));
    if (!valid) {
        // With no rows, rowCount - 1 would wrap round to the largest size_t, so the message gives
        // 0 as the upper bound.
        fail("", "field \"index\" must be a row number from 0 to " +
                     std::to_string(rowCount == 0 ? 0 : rowCount - 1));
        return;
    }
    index = *n;
}

// The returned check refers to the row inside the JSON document, so the document must outlive it,
// and i must be a valid position in the array.
rowCheck rowCheck::row(fileCheck& file, const json& rows, std::size_t i, const char* labelKey) {
    const json& r = rows[i];
    auto label = r.find(labelKey);
    const bool named =
        label != r.end() && label->is_string() && !label->get_ref<const std::string&>().empty();
    return rowCheck(file, r, where(i, named ? label->get<std::string>() : ""));
}

std::string rowCheck::where(std::size_t i, const std::string& label) {
    std::string out = "row " + std::to_string(i);
    if (label.empty()) return out;
    std::string shown = label;
    // The limit counts bytes, so accented letters use it up sooner. Cutting at 37 leaves room for
    // the three dots within 40.
    if (shown.size() > 40) shown = shown.substr(0, platform::utf8::cutPoint(shown, 37)) + "...";
    return out + " (\"" + shown + "\")";
}

void rowCheck::failField(const char* key, const std::string& what) {
    fail(std::string("field \"") + key + "\" " + what);
}

const json* rowCheck::field(const char* key) {
    if (!file_.ok()) return nullptr;
    auto it = row_.find(key);
    if (it == row_.end()) {
        failField(key, "is missing");
        return nullptr;
    }
    return &*it;
}

void rowCheck::text(const char* key, std::string& out) {
    const json* v = field(key);
    if (!v) return;
    // The search for a non-blank character fails for an empty string and for one of blanks alone,
    // so one test covers both. Blanks around real text are kept.
    if (!v->is_string() ||
        v->get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos) {
        failField(key, "must be a non-empty string");
        return;
    }
    out = v->get<std::string>();
}

void rowCheck::optionalText(const char* key, std::string& out) {
    if (!file_.ok()) return;
    auto it = row_.find(key);
    if (it == row_.end()) return;
    // Only absence is excused: a field that is present but null is refused.
    if (!it->is_string()) {
        failField(key, "must be a string");
        return;
    }
    out = it->get<std::string>();
}

void rowCheck::real(const char* key, float& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::real(*v);
    if (!n) {
        failField(key, "must be a number");
        return;
    }
    out = *n;
}

void rowCheck::whole(const char* key, int& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::whole(*v);
    if (!n) {
        failField(key, "must be a whole number");
        return;
    }
    out = *n;
}

namespace {
// "10000000" -> "10,000,000", for the bounds in a message.
std::string grouped(double v) {
    std::string digits = std::to_string(static_cast<long long>(v < 0 ? -v : v));
    std::string out = v < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever the digits still to come are a multiple of three: 10000000 has 8,
        // so commas fall before positions 2 and 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
}  // namespace

void rowCheck::whole(const char* key, int& out, int low, int high) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::whole(*v);
    // Both bounds are allowed values. The missing-number test must come first, as the others
    // dereference n.
    if (!n || *n < low || *n > high) {
        failField(key, "must be a whole number from " + grouped(low) + " to " + grouped(high));
        return;
    }
    out = *n;
}

void rowCheck::real(const char* key, float& out, float low, float high) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::real(*v);
    if (!n || *n < low || *n > high) {
        failField(key, "must be a number from " + grouped(low) + " to " + grouped(high));
        return;
    }
    out = *n;
}

void rowCheck::marker(const char* key, int& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::whole(*v);
    if (!n || (*n != 0 && *n != 1)) {
        failField(key, "must be 0 or 1");
        return;
    }
    out = *n;
}

void rowCheck::band(const char* key, int& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::whole(*v);
    if (!n || *n < 0 || *n > 99) {
        failField(key, "must be a whole number from 0 to 99");
        return;
    }
    out = *n;
}

void rowCheck::band(const char* key, float& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::real(*v);
    // Fractions are accepted inside the band, so 98.5 passes while 99.5 is refused.
    if (!n || *n < 0 || *n > 99) {
        failField(key, "must be a number from 0 to 99");
        return;
    }
    out = *n;
}

void rowCheck::ordered(const char* lowKey, double low, const char* highKey, double high) {
    // After a failed read, low or high may hold a value that never came from the row, so the
    // comparison is skipped. Equal values pass.
    if (!file_.ok() || low <= high) return;
    // The authored text of both values, so the message shows what the writer typed.
    auto shown = [&](const char* key, double value) {
        auto it = row_.find(key);
        return it != row_.end() ? it->dump() : nlohmann::json(value).dump();
    };
    fail(std::string("field \"") + lowKey + "\" (" + shown(lowKey, low) +
         ") must not be greater than \"" + highKey + "\" (" + shown(highKey, high) + ")");
}

void rowCheck::oneOf(const char* key, std::string& out, const char* first, const char* second) {
    const json* v = field(key);
    if (!v) return;
    if (!v->is_string() || (*v != first && *v != second)) {
        failField(key, std::string("must be \"") + first + "\" or \"" + second + "\"");
        return;
    }
    out = v->get<std::string>();
}

void rowCheck::webAddress(const char* key, std::string& out) {
    const json* v = field(key);
    if (!v) return;
    const std::string* s = v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
    auto after = [&](std::string_view scheme) {
        return s && s->size() > scheme.size() && s->starts_with(scheme) &&
               s->find_first_of(" \t\r\n") == std::string::npos;
    };
    if (!after("http://") && !after("https://")) {
        failField(key, "must be an http or https address");
        return;
    }
    out = *s;
}

namespace {

// A sentence as a reader meets it: without markup, in lower case, blanks run together.
std::string plainKey(const std::string& sentence) {
    std::string out;
    for (char c : platform::StripRichText(sentence)) {
        // isspace and tolower are undefined for negative values, which a plain char can hold for
        // bytes outside ASCII.
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u)) {
            // A blank is added only after a non-blank, so " You  WIN " becomes "you win" once the
            // last blank is popped. Punctuation still counts as a difference.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(std::tolower(u));
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

// Messages number rows by their position in this list, so it must follow the table's own order,
// with no row left out.
void checkSpokenRows(fileCheck& file, const char* sentenceKey, const std::vector<spokenRow>& rows,
                     int reservedLines) {
    platform::FixedFontMetrics metrics;
    platform::TextLayoutParams params;
    params.defaultSize = popUpBody::textSize;
    params.maxWidth = popUpBody::width;
    const float lineHeight = metrics.lineHeight(popUpBody::textSize);
    // Only whole lines count: if a line were 25 points high, 220 points would hold 8, and one
    // reserved line would leave 7.
    const int lines = static_cast<int>(popUpBody::height / lineHeight) - reservedLines;
    const std::string field = std::string("field \"") + sentenceKey + "\" ";
    std::unordered_map<std::string, std::size_t> said;
    for (std::size_t i = 0; i < rows.size() && file.ok(); ++i) {
        const spokenRow& row = rows[i];
        const std::string where = rowCheck::where(i, row.sentence);
        // emplace leaves an existing entry alone, so on a repeat the iterator still gives the
        // earlier row's number.
        auto [first, fresh] = said.emplace(plainKey(row.sentence), i);
        if (!fresh) {
            file.fail(where, field + "says the same as row " + std::to_string(first->second));
            return;
        }
        // Effects are tested one by one, not summed, so +5 with -5 passes. An empty list counts as
        // all zero and is refused.
        if (std::all_of(row.effects.begin(), row.effects.end(), [](float e) { return e == 0; })) {
            file.fail(where, "every effect is 0, so the row changes nothing");
            return;
        }
        platform::TextBlock block;
        platform::LayoutRichText(row.shown, params, metrics, block);
        // The layout breaks a word too long for a line inside the word; a reader sees it cut.
        float widest = 0;
        for (const auto& run : platform::ParseRichText(row.shown)) {
            // A run without a size of its own is measured at the pop-up's body size.
            const float size = run.style.size > 0 ? run.style.size : popUpBody::textSize;
            std::string_view text = run.text;
            while (!text.empty()) {
                const auto end = text.find_first_of(" \n\t");
                const auto word = text.substr(0, end);
                widest = std::max(widest, metrics.advance(word, run.style.bold, size));
                // The last word has no blank after it. Without this break, end + 1 would wrap to
                // 0, nothing would be removed and the loop would never end.
                if (end == std::string_view::npos) break;
                text.remove_prefix(end + 1);
            }
        }
        if (widest > popUpBody::width) {
            // The width is rounded up so that a word of 428.2 points is reported as 429 of 428,
            // not as 428 of 428.
            file.fail(where, field + "has a word wider than the pop-up (" +
                                 std::to_string(static_cast<int>(std::ceil(widest))) + " of " +
                                 std::to_string(static_cast<int>(popUpBody::width)) +
                                 " points at size " +
                                 std::to_string(static_cast<int>(popUpBody::textSize)) + ")");
            return;
        }
        if (static_cast<int>(block.lines.size()) > lines) {
            file.fail(where, field + "needs " + std::to_string(block.lines.size()) +
                                 " lines in the pop-up, which has room for " +
                                 std::to_string(lines) + " at size " +
                                 std::to_string(static_cast<int>(popUpBody::textSize)));
            return;
        }
    }
}
