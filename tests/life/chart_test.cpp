// The life chart's rules alone: a row's text both ways, the spans, and the terminal's blocks;
// and the store's chart table: a row a day, replaced from the day a life starts over.
#include "life/chart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "life/lifeScreens.h"
#include "platform/Database.h"
#include "platform/GameStorage.h"
#include "platform/SaveStore.h"

namespace life {
namespace {

TEST(ChartRow, ATextReadsBackAsItsRowOrIsRefusedWithWhy) {
    const chartRow r{12, 55, 40, 61, 70, 33, -250, 0, 3};
    chartRow back;
    std::string error;
    ASSERT_TRUE(decode(encode(r), back, error)) << error;
    EXPECT_EQ(back, r);
    EXPECT_EQ(encode(r), "12,55,40,61,70,33,-250,0,3");

    struct Case {
        const char* text;
        const char* says;
    };
    const Case bad[] = {
        {"", "not a whole number"},
        {"1,2,3", "needs 9 numbers"},
        {"1,2,3,4,5,6,7,8,9,10", "more than 9"},
        {"1,2,3,4,x,6,7,8,9", "not a whole number"},
        {"1,2,3,4,5,6,7,8,9.5", "more than 9"},
        {"1,2,3,4,5,6,7,8,99999999999999", "not a whole number"},
    };
    for (const Case& c : bad) {
        chartRow out = r;
        error.clear();
        EXPECT_FALSE(decode(c.text, out, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(out, r) << "a refused text leaves the row alone: " << c.text;
    }
}

std::vector<chartRow> days(int from, int to) {
    std::vector<chartRow> out;
    for (int d = from; d <= to; ++d)
        out.push_back({d, d % 99 + 1, 50, 50, 50, 50, d * 10, 0, 24 - d % 24});
    return out;
}

TEST(ChartSpan, EachSpanShowsItsLastDaysAndTheLifeAll) {
    const auto rows = days(40, 500);
    struct Case {
        Span span;
        int first;
    };
    const Case cases[] = {
        {Span::Week, 494}, {Span::Term, 396}, {Span::Year, 136}, {Span::Life, 40}};
    for (const Case& c : cases) {
        const auto shown = lastSpan(rows, c.span);
        ASSERT_FALSE(shown.empty()) << spanName(c.span);
        EXPECT_EQ(shown.front().day, c.first) << spanName(c.span);
        EXPECT_EQ(shown.back().day, 500) << spanName(c.span);
    }
    // A life shorter than the span shows what there is.
    EXPECT_EQ(lastSpan(days(1, 3), Span::Year).size(), 3u);
    EXPECT_TRUE(lastSpan({}, Span::Week).empty());
}

TEST(ChartBlocks, TheTerminalRowRisesWithTheFigureWithinItsRange) {
    const auto rows = days(1, 8);  // health 2 .. 9
    auto [lo, hi] = range(rows, 0);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 9);
    EXPECT_EQ(blocks(rows, 0, 24, lo, hi), "\u2581\u2582\u2583\u2584\u2585\u2586\u2587\u2588");
    // More days than columns: each column is the average of its days.
    const auto many = days(1, 96);
    const auto v = columns(many, 5, 24);  // the bank, 10 a day
    ASSERT_EQ(v.size(), 24u);
    EXPECT_DOUBLE_EQ(v.front(), 25.0);  // days 1 to 4
    EXPECT_DOUBLE_EQ(v.back(), 945.0);  // days 93 to 96
    // A flat figure sits in the middle.
    std::vector<chartRow> flat(5, chartRow{1, 50, 50, 50, 50, 50, 0, 0, 0});
    EXPECT_EQ(blocks(flat, 0, 24, 50, 50), "\u2584\u2584\u2584\u2584\u2584");
}

// A day lived single has no relationship: the meter still holds the last partner's figure,
// which the chart neither draws, ranges, averages nor prints.
TEST(ChartRow, ADayWithoutAPartnerHasNoRelationship) {
    ::player p;
    p.dayCount = 4;
    p.relationshipMeter = 77;  // the last partner's
    EXPECT_EQ(rowOf(p).relationship, kNoPartner);
    EXPECT_FALSE(has(rowOf(p), 6));
    p.relationshipName = "Noa";
    EXPECT_EQ(rowOf(p).relationship, 77);
    EXPECT_TRUE(has(rowOf(p), 6));

    auto day = [](int d, int meter) { return chartRow{d, 50, 50, 50, 50, 50, 10, meter, 5}; };
    struct Case {
        std::vector<int> meters;  // a day each; kNoPartner for a day single
        std::pair<int, int> range;
        std::string blocks;  // one column a day
    };
    const Case cases[] = {
        {{kNoPartner, kNoPartner}, {0, 0}, "  "},
        {{kNoPartner, 40, 80}, {40, 80}, " \u2581\u2588"},
        {{60, kNoPartner, 20}, {20, 60}, "\u2588 \u2581"},
    };
    for (const Case& c : cases) {
        std::vector<chartRow> rows;
        for (size_t i = 0; i < c.meters.size(); ++i)
            rows.push_back(day(static_cast<int>(i) + 1, c.meters[i]));
        EXPECT_EQ(range(rows, 6), c.range);
        const auto [lo, hi] = c.range;
        EXPECT_EQ(blocks(rows, 6, 16, lo, hi), c.blocks);
        const auto v = columns(rows, 6, 16);
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_EQ(std::isnan(v[i]), c.meters[i] == kNoPartner) << i;
        // Other figures are unaffected.
        EXPECT_EQ(range(rows, 0), std::make_pair(50, 50));
    }
    // Averaged over a column, only the days with a partner count.
    EXPECT_EQ(columns({day(1, kNoPartner), day(2, 30), day(3, 50)}, 6, 1)[0], 40);
    // The script's CSV leaves the field empty; the save's row keeps the mark.
    EXPECT_EQ(toCsv({day(1, kNoPartner)}).substr(toCsv({day(1, kNoPartner)}).find('\n') + 1),
              "1,50,50,50,50,50,10,,5\n");
    chartRow back;
    std::string error;
    ASSERT_TRUE(decode(encode(day(1, kNoPartner)), back, error)) << error;
    EXPECT_EQ(back.relationship, kNoPartner);
}

// Every two lines of the chart are told apart at a glance: their colours stand far apart
// (health's red and the relationship's were once two pinks).
TEST(ChartColours, EveryTwoFiguresAreFarApart) {
    auto channel = [](platform::Color c, int shift) {
        return static_cast<int>((c >> shift) & 0xFF);
    };
    for (int a = 0; a < kFigures; ++a)
        for (int b = a + 1; b < kFigures; ++b) {
            const platform::Color x = figureColour(a), y = figureColour(b);
            const int apart = std::abs(channel(x, 24) - channel(y, 24)) +
                              std::abs(channel(x, 16) - channel(y, 16)) +
                              std::abs(channel(x, 8) - channel(y, 8));
            EXPECT_GE(apart, 90) << kFigureNames[a] << " and " << kFigureNames[b];
        }
}

// A figure's course in words: which way it went between the span's ends, and its extremes
// when they lie beyond them.
TEST(ChartWords, AFiguresCourseReadsAsASentence) {
    auto happiness = [](std::vector<int> values) {
        std::vector<chartRow> rows;
        for (size_t i = 0; i < values.size(); ++i) {
            chartRow r{static_cast<int>(i) + 1, 50, values[i], 50, 50, 50, 100, 0, 10};
            rows.push_back(r);
        }
        return rows;
    };
    struct Case {
        std::vector<int> values;
        Span span;
        const char* says;
    };
    const Case cases[] = {
        {{62, 30, 1}, Span::Term, "Happiness fell from 62 to 1 over this term"},
        {{10, 40, 35}, Span::Week, "Happiness rose from 10 to 35 over this week, highest 40"},
        {{20, 5, 30}, Span::Year, "Happiness rose from 20 to 30 over this year, lowest 5"},
        {{44, 44, 44}, Span::Life, "Happiness stayed at 44 over the whole life"},
        {{44, 99, 0, 44},
         Span::Life,
         "Happiness ended where it began, at 44 over the whole life, lowest 0, highest 99"},
        {{37}, Span::Life, "Happiness 37 on day 1"},
        {{}, Span::Life, "Happiness: no day yet"},
    };
    for (const Case& c : cases) EXPECT_EQ(trendInWords(happiness(c.values), 1, c.span), c.says);
    // The bank reads as money, with its thousands.
    std::vector<chartRow> rows = {{1, 0, 0, 0, 0, 0, 293, 0, 0}, {2, 0, 0, 0, 0, 0, -1500, 0, 0}};
    EXPECT_EQ(trendInWords(rows, 5, Span::Week), "Bank fell from $293 to -$1,500 over this week");
    EXPECT_EQ(dayInWords(rows[0]),
              "Day 1: Health 0, Happiness 0, Appearance 0, Intelligence 0, Popularity 0, Bank "
              "$293, Relationship 0, Hours left 0");
}

TEST(ChartCsv, AHeaderThenARowADay) {
    EXPECT_EQ(toCsv({{3, 1, 2, 3, 4, 5, 600, 7, 8}}),
              "day,Health,Happiness,Appearance,Intelligence,Popularity,Bank,Relationship,Hours "
              "left\n3,1,2,3,4,5,600,7,8\n");
}

// The store's side: one row under each day, what a started-over life no longer has dropped.
void chartSeam(platform::SaveStore& store) {
    platform::LogBook log{"a"};
    auto save = [&](int64_t day, std::string row) {
        platform::LifeSave s;
        s.day = day;
        s.record = "{}";
        s.log = &log;
        s.chartRow = std::move(row);
        std::string error;
        EXPECT_TRUE(store.saveLife(std::move(s), error)) << error;
    };
    auto chart = [&] {
        platform::SaveStore::ChartRows rows;
        std::string error;
        EXPECT_TRUE(store.readChart(rows, error)) << error;
        std::string out;
        for (const auto& [day, text] : rows) out += std::to_string(day) + ":" + text + " ";
        return out;
    };
    save(1, "");
    save(2, "r1");
    save(3, "r2");
    save(3, "r2b");  // quitting during day 3: the same row, as it stands
    save(3, "");     // a continued day 3 before its press keeps what was closed
    EXPECT_EQ(chart(), "1:r1 2:r2b ");
    save(4, "r3");
    save(3, "r2c");  // continued from day 3's save: day 3's row and later go
    EXPECT_EQ(chart(), "1:r1 2:r2c ");
    save(1, "");  // a new life
    EXPECT_EQ(chart(), "");
}

TEST(ChartStore, ARowADayReplacedFromTheDayALifeStartsOver) {
    platform::MemorySaveStore memory;
    chartSeam(memory);

    const auto dir = std::filesystem::temp_directory_path() /
                     ("campus-days-chart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        platform::GameStorage file(platform::Database::fileIn(dir));
        ASSERT_TRUE(file.problem().empty()) << file.problem();
        chartSeam(file);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace life
