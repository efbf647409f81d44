/*
 * Turns a player's state into a small row of whole numbers for one day, carries such rows to and
 * from comma-separated text, and renders lists of them as sentences, CSV and block characters. The
 * renderers read a row by figure number through `figure` and `has`, so the numbering 0 to 7 ties
 * the names, the accessors and the text format together. `lastSpan` narrows a list before it is
 * rendered; it and `trendInWords` take the last row as the latest day, so rows must come in
 * ascending day order. Nothing here keeps state between calls.
 */
#include "life/chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Format.h"

namespace life {

// Indexed by the same `i` as `figure`: moving a name without its case there would label one figure
// with another's values.
const std::array<const char*, kFigures> kFigureNames = {"Health",       "Happiness",  "Appearance",
                                                        "Intelligence", "Popularity", "Bank",
                                                        "Relationship", "Hours left"};

// Any index outside 0 to 6 falls to the hours left, so callers must keep `i` below kFigures
// themselves.
int figure(const chartRow& r, int i) {
    switch (i) {
        case 0:
            return r.health;
        case 1:
            return r.happiness;
        case 2:
            return r.appearance;
        case 3:
            return r.intelligence;
        case 4:
            return r.popularity;
        case 5:
            return r.bank;
        case 6:
            return r.relationship;
        default:
            return r.hoursLeft;
    }
}

// Only figure 6 can be missing, and any negative value marks it so, not just kNoPartner.
bool has(const chartRow& r, int i) {
    return i != 6 || r.relationship >= 0;
}

namespace {
// Here 0 is the day, so figure `i` sits at `i + 1`. This order is also the order of the saved
// text: changing it would make `decode` put older rows' numbers in the wrong fields.
int* slot(chartRow& r, int i) {
    int* all[] = {&r.day,        &r.health, &r.happiness,    &r.appearance, &r.intelligence,
                  &r.popularity, &r.bank,   &r.relationship, &r.hoursLeft};
    return all[i];
}
// Rounds to the nearest, halves away from zero: 59.5 becomes 60, where a plain cast would give 59.
int whole(float v) {
    return static_cast<int>(std::lround(v));
}
}  // namespace

// The values are matched to chartRow's fields by position, so they must follow its declaration
// order.
chartRow rowOf(const ::player& p) {
    return {p.dayCount,
            whole(p.health),
            whole(p.happiness),
            whole(p.appearance),
            whole(p.Intelligence),
            whole(p.socialLife),
            p.Bank,
            p.relationshipName.empty() ? kNoPartner : whole(p.relationshipMeter),
            p.hoursLeft};
}

std::string encode(const chartRow& r) {
    // `slot` hands out pointers to non-const fields, hence a copy to read from.
    chartRow copy = r;
    std::string out;
    // Runs to kFigures inclusive: the day and then the eight figures, nine numbers.
    for (int i = 0; i <= kFigures; ++i) {
        if (i) out += ',';
        out += std::to_string(*slot(copy, i));
    }
    return out;
}

bool decode(std::string_view text, chartRow& out, std::string& error) {
    // Filled apart from `out`, which changes only once the whole text has been read.
    chartRow r;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i <= kFigures; ++i) {
        if (i) {
            if (p == end || *p != ',') {
                error = "a chart row needs " + std::to_string(kFigures + 1) + " numbers: \"" +
                        std::string(text) + "\"";
                return false;
            }
            ++p;
        }
        // from_chars takes a minus sign, so kNoPartner reads back, but no leading spaces or plus
        // sign; a number too large for an int is refused as well.
        auto [next, ec] = std::from_chars(p, end, *slot(r, i));
        if (ec != std::errc()) {
            error = "a chart row holds something that is not a whole number: \"" +
                    std::string(text) + "\"";
            return false;
        }
        p = next;
    }
    if (p != end) {
        error = "a chart row has more than " + std::to_string(kFigures + 1) + " numbers: \"" +
                std::string(text) + "\"";
        return false;
    }
    out = r;
    return true;
}

namespace {
// Money as money ("-$1,500"), the others as plain numbers.
std::string figureText(int i, long long v) {
    if (i != 5) return platform::fmt::Int(v);
    // The sign goes before the dollar, so the amount is made positive first; in a long long even
    // the smallest int can be negated.
    return (v < 0 ? "-$" : "$") + platform::fmt::Grouped(static_cast<double>(v < 0 ? -v : v));
}
}  // namespace

// `s` only chooses the closing words: the rows are not cut to the span here, so the caller passes
// them already narrowed.
std::string trendInWords(const std::vector<chartRow>& all, int i, Span s) {
    const std::string name = kFigureNames[static_cast<size_t>(i)];
    if (all.empty()) return name + ": no day yet";
    // Only the days that have the figure (a relationship needs a partner).
    std::vector<chartRow> rows;
    for (const auto& r : all)
        if (has(r, i)) rows.push_back(r);
    // Reached only for the relationship, since `has` is true for every other figure.
    if (rows.empty()) return name + ": no partner on these days";
    const int a = figure(rows.front(), i), b = figure(rows.back(), i);
    if (rows.size() == 1)
        return name + " " + figureText(i, a) + " on day " + platform::fmt::Int(rows.front().day);
    const char* over = s == Span::Week   ? " over this week"
                       : s == Span::Term ? " over this term"
                       : s == Span::Year ? " over this year"
                                         : " over the whole life";
    std::string out = name;
    if (b > a)
        out += " rose from " + figureText(i, a) + " to " + figureText(i, b) + over;
    else if (b < a)
        out += " fell from " + figureText(i, a) + " to " + figureText(i, b) + over;
    const auto [lo, hi] = range(rows, i);
    // Equal ends may hide a change between them: 50, 80, 50 reads "ended where it began, at 50",
    // then ", highest 80".
    if (a == b)
        out += (lo == hi ? " stayed at " : " ended where it began, at ") + figureText(i, a) + over;
    // An extreme is told only when it lies beyond both ends: 62, 40, 70 adds ", lowest 40" but no
    // highest, as 70 is already named.
    if (lo < std::min(a, b)) out += ", lowest " + figureText(i, lo);
    if (hi > std::max(a, b)) out += ", highest " + figureText(i, hi);
    return out;
}

std::string dayInWords(const chartRow& r) {
    std::string out = "Day " + platform::fmt::Int(r.day) + ":";
    for (int f = 0; f < kFigures; ++f)
        out += std::string(f ? ", " : " ") + kFigureNames[static_cast<size_t>(f)] + " " +
               (has(r, f) ? figureText(f, figure(r, f)) : std::string("none"));
    return out;
}

const char* spanName(Span s) {
    switch (s) {
        case Span::Week:
            return "Week";
        case Span::Term:
            return "Term";
        case Span::Year:
            return "Year";
        case Span::Life:
            return "Whole life";
    }
    return "";
}

std::vector<chartRow> lastSpan(const std::vector<chartRow>& rows, Span s) {
    if (s == Span::Life || rows.empty()) return rows;
    // Counts the last day itself: a week ending on day 20 starts at 20 - 7 + 1 = 14. Days without
    // a row are not made up for by earlier ones.
    const int from = rows.back().day - spanDays(s) + 1;
    auto first =
        std::find_if(rows.begin(), rows.end(), [&](const chartRow& r) { return r.day >= from; });
    return {first, rows.end()};
}

std::string toCsv(const std::vector<chartRow>& rows) {
    std::string out = "day";
    for (const char* n : kFigureNames) out += std::string(",") + n;
    out += "\n";
    for (const auto& r : rows) {
        out += std::to_string(r.day);
        for (int i = 0; i < kFigures; ++i)
            out += has(r, i) ? "," + std::to_string(figure(r, i)) : std::string(",");
        out += "\n";
    }
    return out;
}

std::pair<int, int> range(const std::vector<chartRow>& rows, int i) {
    // The first value found seeds both ends; starting from 0 would drag the low end of an
    // all-positive figure down to 0.
    bool any = false;
    int lo = 0, hi = 0;
    for (const auto& r : rows) {
        if (!has(r, i)) continue;
        lo = any ? std::min(lo, figure(r, i)) : figure(r, i);
        hi = any ? std::max(hi, figure(r, i)) : figure(r, i);
        any = true;
    }
    return {lo, hi};
}

std::vector<double> columns(const std::vector<chartRow>& rows, int i, int count) {
    std::vector<double> out;
    if (rows.empty() || count <= 0) return out;
    const size_t n = std::min(rows.size(), static_cast<size_t>(count));
    out.reserve(n);
    for (size_t c = 0; c < n; ++c) {
        // Integer bounds share the rows out without gap or overlap: 10 rows in 4 columns split at
        // 0, 2, 5, 7, 10. As `n` never exceeds the row count, each column gets at least one row.
        const size_t from = c * rows.size() / n, to = (c + 1) * rows.size() / n;
        double sum = 0;
        int days = 0;
        for (size_t k = from; k < to; ++k)
            if (has(rows[k], i)) sum += figure(rows[k], i), ++days;
        // The average is over the days that have the figure, not the column's full width, so
        // single days do not pull it down.
        out.push_back(days ? sum / days : std::nan(""));
    }
    return out;
}

std::string blocks(const std::vector<chartRow>& rows, int i, int width, int lo, int hi) {
    static const char* kBlocks[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                    "\u2585", "\u2586", "\u2587", "\u2588"};
    std::string out;
    for (double v : columns(rows, i, width)) {
        if (std::isnan(v)) {
            out += ' ';
            continue;
        }
        // Maps `lo` to 0 and `hi` to 7: with 0 and 100, a value of 50 gives 3.5, rounded to level
        // 4. A flat range would divide by zero, so it draws at level 3.
        int level = hi > lo ? static_cast<int>(std::lround((v - lo) / (hi - lo) * 7)) : 3;
        // The caller's `lo` and `hi` need not enclose these rows; values outside them take the
        // lowest or highest block.
        out += kBlocks[std::clamp(level, 0, 7)];
    }
    return out;
}

}  // namespace life
