// Rich text laid out into lines with the fixed estimate (each character 0.52 of the size wide,
// 0.56 in bold; a line 1.25 sizes tall), and the Text widget's cached, incremental layout that
// keeps the life log cheap to extend.
#include "platform/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf8.h"
#include "platform/Widgets.h"
#include "support/StoredLog.h"

namespace platform {
namespace {

std::string lineText(const TextLine& line) {
    std::string s;
    for (const PlacedRun& r : line.runs) s += r.text;
    return s;
}

std::vector<std::string> lineTexts(const TextBlock& block) {
    std::vector<std::string> out;
    for (const TextLine& l : block.lines) out.push_back(lineText(l));
    return out;
}

TextBlock layOut(std::string_view source, float width, float size = 20) {
    FixedFontMetrics metrics;
    TextBlock block;
    LayoutRichText(source, TextLayoutParams{size, false, width, true}, metrics, block);
    return block;
}

// At size 20 a character is 10.4 wide, so a line 110 wide holds ten of them.
TEST(TextLayoutTest, WrapsAtTheWidth) {
    struct Case {
        const char* what;
        std::string source;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty text keeps one empty line", "", 110, {""}},
        {"no width, no wrapping", "hello there world", 0, {"hello there world"}},
        {"fits exactly", "abcde fghi", 110, {"abcde fghi"}},
        {"breaks between words", "hello world", 110, {"hello ", "world"}},
        {"blanks may hang past the edge", "abcdefghij   uv", 110, {"abcdefghij   ", "uv"}},
        {"a trailing line break adds no line", "one\n", 110, {"one"}},
        {"but an empty line before it stays", "one\n\n", 110, {"one", ""}},
        {"a line break alone", "\n", 110, {""}},
        {"breaks inside a word too long for any line",
         "abcdefghijklmnopqrstuvwxy",
         110,
         {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"a broken word's blank does not start a line",
         "abcdefghijklmnopqrst uv",
         110,
         {"abcdefghij", "klmnopqrst ", "uv"}},
        {"a long word after a short one starts its own line",
         "go abcdefghijklm",
         110,
         {"go ", "abcdefghij", "klm"}},
        {"tags take no room", "<b>ab</b>c <color=#f00>defghi</color>", 110, {"abc defghi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBlock b = layOut(c.source, c.width);
        EXPECT_EQ(lineTexts(b), c.lines);
        float top = 0;
        for (const TextLine& l : b.lines) {
            EXPECT_FLOAT_EQ(l.top, top);
            EXPECT_FLOAT_EQ(l.height, 25);
            if (c.width > 0) {
                EXPECT_LE(l.width, c.width);
            }
            top += l.height;
        }
        EXPECT_FLOAT_EQ(b.height, top);
    }
}

TEST(TextLayoutTest, WidthsAndHeightsFollowTheStyle) {
    TextBlock b = layOut("<b>abc</b> de  \n<size=40>Big</size> small", 0);
    ASSERT_EQ(b.lines.size(), 2u);
    // Bold characters are wider; trailing blanks do not count toward a line's width.
    EXPECT_FLOAT_EQ(b.lines[0].width, 3 * 11.2f + 3 * 10.4f);
    EXPECT_FLOAT_EQ(b.lines[0].height, 25);
    ASSERT_EQ(b.lines[0].runs.size(), 2u);
    EXPECT_TRUE(b.lines[0].runs[0].style.bold);
    EXPECT_FLOAT_EQ(b.lines[0].runs[1].x, 3 * 11.2f);
    // The tallest text on a line sets its height.
    EXPECT_FLOAT_EQ(b.lines[1].top, 25);
    EXPECT_FLOAT_EQ(b.lines[1].height, 50);
    EXPECT_FLOAT_EQ(b.lines[1].width, 3 * 20.8f + 6 * 10.4f);
    EXPECT_FLOAT_EQ(b.height, 75);
    EXPECT_FLOAT_EQ(b.width, b.lines[1].width);
}

TEST(TextLayoutTest, ABrokenWordNeverSplitsAUtf8Character) {
    // Two-, three- and four-byte characters, each one character wide.
    for (std::string word : {"ééééééééééééééééééééééé", "日本語の長い単語を途中で切る",
                             "😀😀😀😀😀😀😀😀😀😀😀😀", "aéb日c😀déeéfégéhéiéjék"}) {
        SCOPED_TRACE(word);
        TextBlock b = layOut(word, 110);
        EXPECT_GT(b.lines.size(), 1u);
        std::string joined;
        for (const TextLine& l : b.lines) {
            std::string t = lineText(l);
            EXPECT_TRUE(platform::utf8::isValid(t)) << t;
            EXPECT_LE(l.width, 110);
            joined += t;
        }
        EXPECT_EQ(joined, word);
    }
}

// A long log's height comes from measuring without keeping runs: every line must come out as
// tall, as wide and at the same place as the full layout puts it, styles and blanks included.
TEST(TextLayoutTest, MeasuringGivesTheLinesTheLayoutGives) {
    const std::string sources[] = {
        "",
        "hello world, and a few more words than fit",
        "<b>bold</b> then plain   <b>bold again   </b>",
        "abcdefghijklmnopqrstuvwxyz<size=40>BIG</size> tail",
        "one\n\n<color=#FF3800><b>Day: 12</b></color>\nI slept for 7hours.\n",
        "<size=12>small words wrapping </size><size=30>large   </size>",
        "trailing blanks in a second style:<b>    </b>",
        "a<lt>b <lt>c",
    };
    for (const std::string& source : sources) {
        for (float width : {0.0f, 60.0f, 110.0f, 300.0f}) {
            SCOPED_TRACE(::testing::Message() << "width " << width << " source: " << source);
            const TextLayoutParams params{20, false, width, true};
            TextBlock laid, measured;
            LayoutRichText(source, params, activeFontMetrics(), laid);
            MeasureRichText(source, params, activeFontMetrics(), measured);
            ASSERT_EQ(measured.lines.size(), laid.lines.size());
            EXPECT_FLOAT_EQ(measured.height, laid.height);
            EXPECT_FLOAT_EQ(measured.width, laid.width);
            for (size_t i = 0; i < laid.lines.size(); ++i) {
                EXPECT_FLOAT_EQ(measured.lines[i].top, laid.lines[i].top) << "line " << i;
                EXPECT_FLOAT_EQ(measured.lines[i].height, laid.lines[i].height) << "line " << i;
                EXPECT_FLOAT_EQ(measured.lines[i].width, laid.lines[i].width) << "line " << i;
            }
        }
    }
}

TEST(TextLayoutTest, FirstLineBelowFindsTheFirstLineStillInView) {
    // Lines 25, 50 and 25 tall: they span 0-25, 25-75 and 75-100 from the top.
    TextBlock b = layOut("one\n<size=40>two</size>\nthree", 0);
    ASSERT_EQ(b.lines.size(), 3u);
    struct Case {
        float top;
        size_t first;
    };
    const Case cases[] = {{-10, 0}, {0, 0},     {24.9f, 0}, {25, 1}, {74, 1},
                          {75, 2},  {99.5f, 2}, {100, 3},   {500, 3}};
    for (const Case& c : cases) EXPECT_EQ(FirstLineBelow(b, c.top), c.first) << c.top;
    EXPECT_EQ(FirstLineBelow(TextBlock{}, 0), 0u);
}

class TextWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { setActiveFontMetrics(nullptr); }  // the fixed estimate
};

void ExpectSameBlock(const TextBlock& got, const TextBlock& want) {
    ASSERT_EQ(got.lines.size(), want.lines.size()) << ::testing::PrintToString(lineTexts(got));
    EXPECT_FLOAT_EQ(got.height, want.height);
    EXPECT_FLOAT_EQ(got.width, want.width);
    for (size_t i = 0; i < want.lines.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "line " << i << " " << lineText(want.lines[i]));
        const TextLine& g = got.lines[i];
        const TextLine& w = want.lines[i];
        EXPECT_FLOAT_EQ(g.top, w.top);
        EXPECT_FLOAT_EQ(g.height, w.height);
        EXPECT_FLOAT_EQ(g.width, w.width);
        ASSERT_EQ(g.runs.size(), w.runs.size());
        for (size_t k = 0; k < w.runs.size(); ++k) {
            EXPECT_EQ(g.runs[k].text, w.runs[k].text);
            EXPECT_EQ(g.runs[k].style, w.runs[k].style);
            EXPECT_FLOAT_EQ(g.runs[k].x, w.runs[k].x);
            EXPECT_FLOAT_EQ(g.runs[k].width, w.runs[k].width);
        }
    }
}

// A text laid out, extended with entries, and laid out again must read exactly as the whole
// text laid out from scratch, whether or not the appended part could be laid out alone.
TEST_F(TextWidgetTest, AppendingGivesTheSameLinesAsAFullLayout) {
    struct Case {
        const char* what;
        std::string start;
        // Entries appended together between two layouts.
        std::vector<std::vector<std::string>> batches;
    };
    const Case cases[] = {
        {"plain entries, one at a time",
         "<b>Day 1</b>\n",
         {{"You slept 8 hours.\n"},
          {"A long entry that will have to wrap over several lines of the log.\n"},
          {"<size=30>Big news!</size>\n"}}},
        {"several entries between layouts",
         "Day 1\n",
         {{"Slept.\n", "Went to class.\n"}, {"Supercalifragilisticexpialidocious\n", "\n"}}},
        {"an entry opens a tag the next one is still inside",
         "Day 1\n",
         {{"<b>Bold starts here\n"}, {"and is still bold\n"}, {"</b>back to plain\n"}}},
        {"the start left a colour open",
         "<color=#ff0000>Red day\n",
         {{"still red\n"}, {"</color>plain again\n"}, {"plain\n"}}},
        {"the start left a size open", "<size=40>Huge\n", {{"also huge\n"}, {"x\n"}}},
        {"the start does not end its line", "Day 1", {{" goes on\n"}, {"next\n"}}},
        {"an empty start", "", {{"first\n"}, {"second\n"}}},
        {"a start of empty lines", "\n\n", {{"after the gap\n"}}},
        {"a stray closing tag stays literal", "Day 1\n", {{"</b> not bold\n"}, {"ok\n"}}},
    };
    for (float width : {0.0f, 130.0f, 400.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << " at width " << width);
            Text log(c.start, 20);
            log.layout(width);
            for (const auto& batch : c.batches) {
                for (const std::string& entry : batch) log.appendText(entry);
                const TextBlock& got = log.layout(width);
                Text fresh(std::string(log.text()), 20);
                ExpectSameBlock(got, fresh.layout(width));
            }
        }
    }
}

// A long text (the life log) is measured by paragraph and keeps only the lines about the
// shown part: those lines, its height and its line numbers must be exactly the whole text's,
// wherever the shown part is, however the text grew, and with tags open across lines.
TEST_F(TextWidgetTest, ALongTextKeepsTheShownLinesExactlyAsTheWholeLaysThemOut) {
    std::string log;
    std::vector<std::string> later;
    for (int day = 1; day <= 600; ++day) {
        std::string e = "\n <color=#FF3800><b>Day: " + std::to_string(day) + "</b></color>\n";
        e += day % 7 == 0 ? "<b>A week begins, and the bold runs on\nover two lines</b>\n"
                          : "I slept for 7 hours and went to class, as every day.\n";
        if (day % 50 == 0) e += "<size=30>";  // left open for a while
        if (day % 50 == 3) e += "</size>";
        (day <= 400 ? log : later.emplace_back()) += e;
    }
    ASSERT_GT(log.size(), Text::kByParagraphFrom);
    for (const bool dayByDay : {false, true})
        for (float width : {130.0f, 480.0f}) {
            SCOPED_TRACE(::testing::Message()
                         << "width " << width << (dayByDay ? ", day by day" : ""));
            Text text(log, 20);
            text.layout(width);
            for (const std::string& e : later) {
                text.appendText(e);
                if (!dayByDay) continue;
                // Shown at its end, as the log view follows a life day by day.
                const float h = text.height(width);
                text.showPart(h - 700, h);
                text.layout(width);
            }
            TextBlock whole;
            LayoutRichText(text.text(), TextLayoutParams{20, false, width, true},
                           activeFontMetrics(), whole);
            EXPECT_FLOAT_EQ(text.height(width), whole.height);
            for (float top : {0.0f, 1234.0f, whole.height / 2, whole.height - 300}) {
                SCOPED_TRACE(::testing::Message() << "shown from " << top);
                text.showPart(top, top + 700);
                const TextBlock& kept = text.layout(width);
                ASSERT_FALSE(kept.lines.empty());
                EXPECT_LT(kept.lines.size(), whole.lines.size() / 2);
                EXPECT_FLOAT_EQ(kept.height, whole.height);
                // The shown part lies within what is kept.
                EXPECT_LE(kept.lines.front().top, std::max(0.0f, top));
                EXPECT_GE(kept.lines.back().top + kept.lines.back().height,
                          std::min(whole.height, top + 700));
                TextBlock part;
                part.lines.assign(
                    whole.lines.begin() + static_cast<long>(kept.firstLine),
                    whole.lines.begin() + static_cast<long>(kept.firstLine + kept.lines.size()));
                part.height = kept.height;
                part.width = kept.width;
                ExpectSameBlock(kept, part);
            }
        }
}

// A continued life's log is measured a piece at a time before it shows: once shown, with the
// day's entries after it, it must lay out exactly as the same text set at once, however much
// of it was measured before, and if the width changed meanwhile.
TEST_F(TextWidgetTest, APreparedTextShowsExactlyAsTheSameTextSetAtOnce) {
    LogBook days;
    for (int day = 1; day <= 3000; ++day) {
        days.push_back("\n <color=#FF3800><b>Day: " + std::to_string(day) + "</b></color>\n");
        days.push_back(day % 7 == 0 ? "<b>A week begins, and the bold runs on\nover two lines</b>\n"
                                    : "I slept for 7 hours and went to class, as every day.\n");
        if (day % 50 == 0) days.push_back("<size=30>");  // left open for a while
        if (day % 50 == 3) days.push_back("</size>");
    }
    const std::string log = days.wholeText();
    ASSERT_GT(log.size(), 3 * Text::kPreparedPerCall);
    const std::string day = "\n <color=#FF3800><b>Day: 3001</b></color>\nI slept.\n";
    struct Case {
        int heightCalls;  // before it shows
        float measuredAt, shownAt;
        std::string added;    // after it shows
        bool stored = false;  // its older text in the save file, read back as it is measured
    };
    for (const Case& c : {Case{0, 480, 480, day}, Case{1, 480, 480, ""}, Case{2, 480, 480, day},
                          Case{100, 480, 480, ""}, Case{100, 480, 480, day}, Case{2, 130, 480, day},
                          Case{2, 480, 480, day, true}, Case{100, 130, 480, day, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.heightCalls << " calls at width " << c.measuredAt << ", shown at "
                     << c.shownAt << " with " << c.added.size() << " bytes added"
                     << (c.stored ? ", stored" : ""));
        LogBook book = days;
        testsupport::StoredLog file;
        if (c.stored) file.store(book);
        Text text("", 20);
        text.prepare(book);
        for (int i = 0; i < c.heightCalls; ++i) text.height(c.measuredAt);
        EXPECT_TRUE(text.text().empty()) << "a prepared text shows before it is shown";
        ASSERT_TRUE(text.preparedFor(book));
        if (!c.added.empty()) book.push_back(c.added);
        ASSERT_TRUE(text.preparedFor(book)) << "an append keeps what was prepared";
        text.showPrepared();
        text.follow(book, book.wholeText().size());
        Text whole(log + c.added, 20);
        EXPECT_EQ(text.text(), whole.text());
        EXPECT_FLOAT_EQ(text.height(c.shownAt), whole.height(c.shownAt));
        for (float top : {0.0f, 5000.0f, whole.height(c.shownAt) - 700}) {
            text.showPart(top, top + 700);
            whole.showPart(top, top + 700);
            const TextBlock& got = text.layout(c.shownAt);
            EXPECT_EQ(got.firstLine, whole.layout(c.shownAt).firstLine);
            ExpectSameBlock(got, whole.layout(c.shownAt));
        }
        // A day's heading found far up, as the diary's jump finds it.
        const size_t heading = book.endOf(3 * 40);
        EXPECT_FLOAT_EQ(text.topOfLastLineBefore(heading, c.shownAt),
                        whole.topOfLastLineBefore(heading, c.shownAt));
        if (c.stored) {
            EXPECT_LT(book.heldBytes(), log.size() / 2) << "the stored text is held";
        }
    }
}

// A long log, 600 days of a heading and a line or two, with a size left open for a while.
std::string longLog(int days) {
    std::string log;
    for (int day = 1; day <= days; ++day) {
        log += "\n <color=#FF3800><b>Day: " + std::to_string(day) + "</b></color>\n";
        log += day % 7 == 0 ? "<b>A week begins, and the bold runs on\nover two lines</b>\n"
                            : "I slept for 7 hours and went to class, as every day.\n";
        if (day % 50 == 0) log += "<size=30>";
        if (day % 50 == 3) log += "</size>";
    }
    return log;
}

// A change of a long text's font size or width (the phone turned) measures at once only the
// paragraphs about the shown part and the text's end; the others' heights are estimated and
// measured a step at a time. The steps report how far they moved the text, and once all are
// measured the text is exactly the same text laid out at the new size and width, wherever it
// was shown and whatever came between.
TEST_F(TextWidgetTest, ALongTextMeasuresANewSizeAStepAtATimeAndEndsExact) {
    const std::string log = longLog(900);
    ASSERT_GT(log.size(), 8 * Text::kRemeasuredPerCall);
    const std::string day = "\n <color=#FF3800><b>Day: 901</b></color>\nI slept.\n";
    constexpr float kWidth = 480;
    struct Case {
        const char* what;
        float shownAt;  // where the shown part begins, a share of the text's height; -1 none
        std::vector<std::pair<float, float>> changes;  // sizes and widths in turn
        bool appended;                                 // a day added after the change
    };
    const Case cases[] = {
        {"shown at its end, larger", 1, {{26, kWidth}}, false},
        {"shown at its top, smaller", 0, {{16, kWidth}}, false},
        {"shown in the middle, changed twice", 0.5f, {{26, kWidth}, {23, kWidth}}, false},
        {"never shown", -1, {{26, kWidth}}, false},
        {"a day added after the change", 1, {{26, kWidth}}, true},
        {"shown at its end, narrower", 1, {{20, 360}}, false},
        {"shown in the middle, wider, then larger too", 0.5f, {{20, 600}, {26, 420}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text text(log, 20);
        text.height(kWidth);
        float width = kWidth;
        auto show = [&](float share) {
            const float h = text.height(width);
            const float top = share * std::max(0.0f, h - 700);
            text.showPart(top, top + 700);
            text.layout(width);
        };
        if (c.shownAt >= 0) show(c.shownAt);
        for (auto [size, w] : c.changes) {
            text.fontSize = size;
            width = w;
            text.height(width);
            EXPECT_FALSE(text.measuredExactly());
            if (c.shownAt >= 0) show(c.shownAt);
        }
        if (c.appended) text.appendText(day);
        const TextBlock whole = layOut(text.text(), width, c.changes.back().first);
        if (c.shownAt == 1) {
            // The end was measured at once: its lines stand where they will stand.
            const TextBlock& kept = text.layout(width);
            ASSERT_FALSE(kept.lines.empty());
            EXPECT_EQ(lineText(kept.lines.back()), lineText(whole.lines.back()));
            EXPECT_FLOAT_EQ(text.height(width) - kept.lines.back().top,
                            whole.height - whole.lines.back().top);
        }
        const float estimated = text.height(width);
        float moved = 0;
        size_t steps = 0;
        while (!text.measuredExactly() && steps < 10000) {
            float above = 0, all = 0;
            text.remeasureStep(width, above, all);
            if (c.shownAt < 0) {
                EXPECT_FLOAT_EQ(above, all) << "nothing shown: the end stays";
            }
            moved += all;
            ++steps;
        }
        EXPECT_TRUE(text.measuredExactly());
        EXPECT_GT(steps, 1u) << "the rest was measured at once";
        EXPECT_LE(steps, log.size() / Text::kRemeasuredPerCall + 2);
        EXPECT_NEAR(estimated + moved, whole.height, 0.05f);
        EXPECT_FLOAT_EQ(text.height(width), whole.height);
        for (float top : {0.0f, whole.height / 3, whole.height - 700}) {
            SCOPED_TRACE(::testing::Message() << "shown from " << top);
            text.showPart(top, top + 700);
            const TextBlock& kept = text.layout(width);
            ASSERT_FALSE(kept.lines.empty());
            TextBlock part;
            part.lines.assign(
                whole.lines.begin() + static_cast<long>(kept.firstLine),
                whole.lines.begin() + static_cast<long>(kept.firstLine + kept.lines.size()));
            part.height = kept.height;
            part.width = kept.width;
            ExpectSameBlock(kept, part);
        }
    }
    // Any other change (here the wrapping) measures it all again at once.
    Text text(log, 20);
    text.height(kWidth);
    text.wrap = false;
    EXPECT_FLOAT_EQ(text.height(kWidth), layOut(log, 0).height);
    EXPECT_TRUE(text.measuredExactly());
}

// A line's key stays the same while the lines above it are measured again (its image is kept
// under it), and no two lines shown share one.
TEST_F(TextWidgetTest, ALongTextsLineKeysStayWhileItIsMeasuredAgain) {
    const std::string log = longLog(900);
    Text text(log, 20);
    const float h = text.height(480);
    text.showPart(h - 700, h);
    text.layout(480);
    text.fontSize = 26;
    const float h26 = text.height(480);
    text.showPart(h26 - 700, h26);
    const TextBlock& first = text.layout(480);
    std::vector<std::pair<uint64_t, std::string>> keys;
    for (size_t i = 0; i < first.lines.size(); ++i)
        keys.emplace_back(text.lineKey(i), lineText(first.lines[i]));
    for (size_t i = 1; i < keys.size(); ++i)
        for (size_t j = 0; j < i; ++j) ASSERT_NE(keys[i].first, keys[j].first) << keys[i].second;
    while (!text.measuredExactly()) {
        float above = 0, all = 0;
        text.remeasureStep(480, above, all);
    }
    const float exact = text.height(480);
    text.showPart(exact - 700, exact);
    const TextBlock& after = text.layout(480);
    ASSERT_EQ(after.lines.size(), keys.size());
    for (size_t i = 0; i < after.lines.size(); ++i) {
        EXPECT_EQ(text.lineKey(i), keys[i].first) << keys[i].second;
        EXPECT_EQ(lineText(after.lines[i]), keys[i].second);
    }
}

// The log view reads the life log in place: it shows as far as it was told, lays out what
// was added, and shows the log afresh when the log was replaced (a new life, a load) or
// becomes its own text when written to.
TEST_F(TextWidgetTest, AFollowedLogShowsWhatItWasToldAsTheSameTextWould) {
    LogBook book{"Day 1\n", "<b>Slept</b> a long, long time.\n"};
    Text text("", 20);
    text.follow(book, book[0].size());
    EXPECT_EQ(text.text(), "Day 1\n");
    text.layout(130);
    book.push_back("Then a very long day at the college, with classes.\n");
    EXPECT_EQ(text.text(), "Day 1\n") << "an entry showed before it was shown";
    text.follow(book, book.wholeText().size());
    EXPECT_EQ(text.text(), book.wholeText());
    ExpectSameBlock(text.layout(130), Text(book.wholeText(), 20).layout(130));

    LogBook prepared = book;
    text.prepare(prepared);
    book = LogBook{"Day 1\n", "A new life.\n"};  // a new life while it still shows the old
    EXPECT_EQ(text.text(), book.wholeText()) << "it reads past the replaced log's end";
    ExpectSameBlock(text.layout(130), Text(book.wholeText(), 20).layout(130));
    book.push_back("Day 2\n");
    text.follow(book, book.wholeText().size());
    ExpectSameBlock(text.layout(130), Text(book.wholeText(), 20).layout(130));
    EXPECT_TRUE(text.preparedFor(prepared));
    prepared.clear();
    EXPECT_FALSE(text.preparedFor(prepared)) << "a replaced log still counts as prepared";

    text.appendText("Written by hand.\n");
    book.push_back("Day 3\n");
    EXPECT_EQ(text.text(), "Day 1\nA new life.\nDay 2\nWritten by hand.\n");
    EXPECT_FALSE(text.follows(book));
    text.follow(book, book.wholeText().size());
    text.setText("Replaced\n");
    book.clear();
    EXPECT_EQ(text.text(), "Replaced\n");
}

TEST_F(TextWidgetTest, AnAppendAfterAChangeOfWidthOrLookIsStillRight) {
    Text log("Day 1\nSlept a long, long time.\n", 20);
    log.layout(400);
    log.appendText("Then a very long day at the college, with classes.\n");
    Text fresh(std::string(log.text()), 20);
    ExpectSameBlock(log.layout(130), fresh.layout(130));

    log.appendText("Bold now.\n");
    log.bold = true;
    fresh.bold = true;
    fresh.setText(std::string(log.text()));
    ExpectSameBlock(log.layout(130), fresh.layout(130));

    log.setText("Replaced\n");
    log.appendText("and extended\n");
    Text replaced("Replaced\nand extended\n", 20);
    replaced.bold = true;
    ExpectSameBlock(log.layout(130), replaced.layout(130));
}

TEST_F(TextWidgetTest, TheRevisionChangesWithEveryChangeOfText) {
    Text t("a", 20);
    uint64_t r = t.revision();
    t.setText("a");
    EXPECT_EQ(t.revision(), r);  // nothing changed
    t.setText("b");
    EXPECT_NE(t.revision(), r);
    r = t.revision();
    t.appendText("");
    EXPECT_EQ(t.revision(), r);
    t.appendText("c");
    EXPECT_NE(t.revision(), r);
    EXPECT_EQ(t.text(), "bc");
}

}  // namespace
}  // namespace platform
