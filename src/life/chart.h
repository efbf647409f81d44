// The life chart's rules: a day's figures as one small row, the row's text as the save keeps
// it, the spans the chart shows, and the chart as comma-separated values and as block
// characters for the terminal.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "state/player.h"

namespace life {

// The figures of a day as it ended (at the press that began the next one).
struct chartRow {
    int day = 0;  // the day's number, as the status shows it
    int health = 0;
    int happiness = 0;
    int appearance = 0;
    int intelligence = 0;
    int popularity = 0;
    int bank = 0;
    int relationship = 0;  // kNoPartner on a day without a partner
    int hoursLeft = 0;
    bool operator==(const chartRow&) const = default;
};

constexpr int kFigures = 8;
// The figures' names, in the row's order after the day: the five statistics, the bank, the
// relationship meter and the hours left.
extern const std::array<const char*, kFigures> kFigureNames;
int figure(const chartRow& r, int i);
// The relationship meter of a day lived single: the meter keeps the last partner's figure,
// which is nobody's that day, so the chart draws no line for it.
constexpr int kNoPartner = -1;
// Whether the row has figure `i` (a day without a partner has no relationship).
bool has(const chartRow& r, int i);

chartRow rowOf(const ::player& p);

// "day,health,...,hoursLeft": whole numbers, as the save keeps a row.
std::string encode(const chartRow& r);
// False, naming what is wrong, for a text that is not such a row.
bool decode(std::string_view text, chartRow& out, std::string& error);

// The spans the chart shows: the last week, term (fifteen weeks), year, or the whole life.
enum class Span { Week, Term, Year, Life };
constexpr int spanDays(Span s) {
    return s == Span::Week ? 7 : s == Span::Term ? 105 : s == Span::Year ? 365 : 0;
}
const char* spanName(Span s);
// The rows of the span: the last `spanDays` days by day number (all of them for the life).
std::vector<chartRow> lastSpan(const std::vector<chartRow>& rows, Span s);

// A header line, then one line a row; a figure the day lacks is an empty field.
std::string toCsv(const std::vector<chartRow>& rows);

// The smallest and largest value of figure `i` over the rows that have it (0, 0 for none).
std::pair<int, int> range(const std::vector<chartRow>& rows, int i);
// Figure `i` over the rows in at most `width` block characters (U+2581 to U+2588, low to
// high between `lo` and `hi`); days are grouped into a column by their average.
std::string blocks(const std::vector<chartRow>& rows, int i, int width, int lo, int hi);
// Figure `i`'s course over the rows of span `s`, in words: "Happiness fell from 62 to 1 over
// this term", with its lowest and highest when they lie beyond its ends (", lowest 40"); a
// single day reads its value ("Health 60 on day 1"), none "Health: no day yet".
std::string trendInWords(const std::vector<chartRow>& rows, int i, Span s);
// A day's figures in one line: "Day 12: Health 60, ..., Hours left 13".
std::string dayInWords(const chartRow& r);

// The value of figure `i` sampled into `columns` columns (averages of the days in each that
// have it; NaN for a column where none does). Blocks leave such a column blank.
std::vector<double> columns(const std::vector<chartRow>& rows, int i, int columns);

}  // namespace life
