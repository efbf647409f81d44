// The rich-text parser against the game's own strings, the broken tags a writer can type, and
// input big and nasty enough to catch a parser that crashes, loops or goes quadratic.
#include "platform/RichText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Readable failures: {"Day: 3" b #FF3800FF size 20} or {BR}.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << '{' << (r.lineBreak ? "BR" : '"' + r.text + '"');
    if (r.style.bold) *os << " b";
    if (r.style.hasColor) {
        char hex[12];
        std::snprintf(hex, sizeof hex, " #%08X", static_cast<unsigned>(r.style.rgba));
        *os << hex;
    }
    if (r.style.size != 0) *os << " size " << r.style.size;
    *os << '}';
}

}  // namespace platform

namespace {

using platform::ClosesEveryTag;
using platform::ParseRichText;
using platform::StripRichText;
using platform::TextRun;
using platform::TextStyle;

const TextStyle kPlain{};
const TextStyle kBold{.bold = true};
TextStyle Color(uint32_t rgba, bool bold = false) {
    return TextStyle{.bold = bold, .hasColor = true, .rgba = rgba};
}
TextStyle Size(float size) {
    return TextStyle{.size = size};
}

TextRun T(std::string text, TextStyle style = kPlain) {
    return TextRun{std::move(text), style};
}
TextRun BR(TextStyle style = kPlain) {
    return TextRun{"\n", style, true};
}

struct Case {
    std::string source;
    std::vector<TextRun> want;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"", {}},
        {"plain words", {T("plain words")}},

        // The game's own strings.
        {"\n <color=#FF3800><b>Day: 3</b></color>\n",
         {BR(), T(" "), T("Day: 3", Color(0xFF3800FF, true)), BR()}},
        {"\n \n \n \n <size=20> Yet ;) </size=20> ",
         {BR(), T(" "), BR(), T(" "), BR(), T(" "), BR(), T(" "), T(" Yet ;) ", Size(20)), T(" ")}},
        // Two opens and no close: bold to the end, in one run.
        {"<b>Hours Left:<b> 5", {T("Hours Left: 5", kBold)}},
        {"\n<b>Ana Lee (Classmate)</b> laughed at my joke.",
         {BR(), T("Ana Lee (Classmate)", kBold), T(" laughed at my joke.")}},

        // Nesting: a stack per kind; a close pops only its own kind.
        {"<color=#FF0000>r<color=#00FF00>g</color>r</color>",
         {T("r", Color(0xFF0000FF)), T("g", Color(0x00FF00FF)), T("r", Color(0xFF0000FF))}},
        {"<b><color=#FF0000>x</b>y</color>z",
         {T("x", Color(0xFF0000FF, true)), T("y", Color(0xFF0000FF)), T("z")}},
        {"<size=20>a<size=10>b</size>c</size>d",
         {T("a", Size(20)), T("b", Size(10)), T("c", Size(20)), T("d")}},
        {"<size=20>a</size>b", {T("a", Size(20)), T("b")}},
        // Unclosed tags run on, across line breaks; a break carries the style in force.
        {"<size=20>a\nb", {T("a", Size(20)), BR(Size(20)), T("b", Size(20))}},
        {"<b>\n</b>", {BR(kBold)}},
        {"\n\n", {BR(), BR()}},  // breaks are never merged

        // Same style side by side is one run, even across empty tag pairs.
        {"<b>a</b><b>b</b>", {T("ab", kBold)}},
        {"a<b></b>b", {T("ab")}},
        {"<color=#FF0000>a</color><color=#ff0000>b</color>", {T("ab", Color(0xFF0000FF))}},

        // Colour forms.
        {"<color=#ff3800>x", {T("x", Color(0xFF3800FF))}},
        {"<color=#F80>x", {T("x", Color(0xFF8800FF))}},
        {"<color=#11223344>x", {T("x", Color(0x11223344))}},
        // Sizes: decimal, clamped to 1..200.
        {"<size=12.5>x", {T("x", Size(12.5f))}},
        {"<size=007>x", {T("x", Size(7))}},
        {"<size=0>x", {T("x", Size(1))}},
        {"<size=500>x", {T("x", Size(200))}},
        {"<size=99999999999999999999999>x", {T("x", Size(200))}},

        // Unknown and broken tags are text.
        {"<i>x</i>", {T("<i>x</i>")}},
        {"<blink>x", {T("<blink>x")}},
        {"<B>x</B>", {T("<B>x</B>")}},  // names are lower case, as the game writes them
        {"< b>x", {T("< b>x")}},
        {"<color=#ZZZ>x", {T("<color=#ZZZ>x")}},
        {"<color=#FF38>x", {T("<color=#FF38>x")}},            // 4 digits
        {"<color=#FF3800FF0>x", {T("<color=#FF3800FF0>x")}},  // 9 digits
        {"<color=red>x", {T("<color=red>x")}},
        {"<color=#FF3800 >x", {T("<color=#FF3800 >x")}},
        {"<size=abc>x", {T("<size=abc>x")}},
        {"<size=>x", {T("<size=>x")}},
        {"<size=-5>x", {T("<size=-5>x")}},
        {"<size=1.>x", {T("<size=1.>x")}},
        {"<size=20px>x", {T("<size=20px>x")}},
        {"<b", {T("<b")}},
        {"<", {T("<")}},
        {">", {T(">")}},
        {"3 < 5 > 4", {T("3 < 5 > 4")}},
        {"<<b>>", {T("<"), T(">", kBold)}},
        {"<b\n>", {T("<b"), BR(), T(">")}},
        // A close with nothing open is text, and leaves the stacks as they were.
        {"</b>x", {T("</b>x")}},
        {"</size=20>x", {T("</size=20>x")}},
        {"<size=20>a</size=abc>b", {T("a</size=abc>b", Size(20))}},
        {"</color><b>x</b></color>", {T("</color>"), T("x", kBold), T("</color>")}},
        {"<b>a</b></b>b", {T("a", kBold), T("</b>b")}},

        // Bytes pass through exactly: UTF-8, broken UTF-8 and NULs alike.
        {"<b>Café ☕</b>\n日本語", {T("Café ☕", kBold), BR(), T("日本語")}},
        {"\xC3<b>\xA9", {T("\xC3"), T("\xA9", kBold)}},
        {std::string("a\0<b>b\0", 7), {T(std::string("a\0", 2)), T(std::string("b\0", 2), kBold)}},
        {"a\r\nb", {T("a\r"), BR(), T("b")}},

        // The escape: "<lt>" is one literal "<", in the style in force, never a tag.
        {"<lt>b>x", {T("<b>x")}},
        {"<b>a<lt>/b>b</b>c", {T("a</b>b", kBold), T("c")}},
        {"<lt>lt>", {T("<lt>")}},
        {"<lt", {T("<lt")}},
    };
    return cases;
}

std::string Joined(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

TEST(RichTextTest, ParsesIntoRuns) {
    for (const auto& c : Cases())
        EXPECT_EQ(ParseRichText(c.source), c.want) << "source: " << c.source;
}

TEST(RichTextTest, StripIsTheRunsJoined) {
    for (const auto& c : Cases()) {
        EXPECT_EQ(StripRichText(c.source), Joined(c.want)) << "source: " << c.source;
        EXPECT_EQ(StripRichText(c.source), Joined(ParseRichText(c.source)))
            << "source: " << c.source;
    }
}

// A long log is laid out in pieces cut where every tag is closed: a cut anywhere else would
// show the text after it in the wrong style. Whether a text closes every tag is what the text
// after it reads like: a plain word following it is parsed plain.
TEST(RichTextTest, ClosesEveryTagWhereTextAfterItReadsPlain) {
    std::vector<std::string> sources;
    for (const auto& c : Cases()) sources.push_back(c.source);
    sources.insert(sources.end(), {"", "<b>open", "<b>shut</b>", "<color=#FF3800>day\n",
                                   "<color=#FF3800><b>Day</b></color>\n", "<size=20>x</size=20>",
                                   "<size=20><size=12>x</size>", "</b>stray close", "<b",
                                   "<b>a<lt>b", "<color=#12>bad colour"});
    for (const auto& source : sources) {
        const auto runs = ParseRichText(source + "after");
        const bool plainAfter =
            runs.back().text.ends_with("after") && runs.back().style == TextStyle{};
        EXPECT_EQ(ClosesEveryTag(source), plainAfter) << "source: " << source;
    }
}

TEST(RichTextTest, StripShowsWhatAReaderHears) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"\n <color=#FF3800><b>Day: 3</b></color>\n", "\n Day: 3\n"},
        {"\n \n \n \n <size=20> Yet ;) </size=20> ", "\n \n \n \n  Yet ;)  "},
        {"<b>Hours Left:<b> 5", "Hours Left: 5"},
        {"Happiness: +5 \n\n Popularity: +2", "Happiness: +5 \n\n Popularity: +2"},
        {"<i>so</i> <b>very</b> <3", "<i>so</i> very <3"},
        {"</b>no bold here", "</b>no bold here"},
    };
    for (const auto& [source, want] : rows) EXPECT_EQ(StripRichText(source), want) << source;
}

// What a player types is shown as typed wherever the game puts it: no tag in it takes
// effect, nothing around it is changed, and a reader hears every character.
TEST(RichTextTest, EscapedTextIsShownAsTyped) {
    using platform::EscapeRichText;
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "<size=1>";
    const std::vector<std::string> typed = {
        "Ana",
        "<size=200>BIG",
        "<color=#FF0000>Red",
        "</b></color></size>",
        "<lt>",
        "a<<b>>c",
        "<",
        "<b",
        "Zoë <b>Åsa",
        "\xE2<b>\x98",
        nested,
        std::string(1 << 20, '<'),
    };
    for (const auto& name : typed) {
        const std::string safe = EscapeRichText(name);
        EXPECT_EQ(StripRichText(safe), name) << name.substr(0, 40);
        EXPECT_EQ(ParseRichText("<b>" + safe + "</b> " + safe),
                  (std::vector<TextRun>{T(name, kBold), T(" " + name)}))
            << name.substr(0, 40);
    }
    EXPECT_EQ(EscapeRichText("<size=200>BIG"), "<lt>size=200>BIG");
    EXPECT_EQ(EscapeRichText(""), "");
}

// A whole life log is about 1 MB. Each of these would take hours if a bad tag were re-read
// from every '<', or if the stacks were copied per tag; linear, they take milliseconds.
TEST(RichTextTest, MegabyteOfTagSoup) {
    constexpr size_t kMB = 1 << 20;
    auto repeat = [](const std::string& piece, size_t bytes) {
        std::string s;
        while (s.size() < bytes) s += piece;
        return s;
    };
    const std::vector<std::string> literal = {
        std::string(kMB, '<'),
        repeat("<size=1", kMB),
        repeat("<color=#FFF", kMB),
        repeat("</b>", kMB),
        "<size=" + std::string(kMB, '7'),
        "<color=#" + std::string(kMB, 'F') + ">",
        repeat("<b\xE2\x98\x95", kMB),
    };
    for (const auto& s : literal) {
        EXPECT_EQ(StripRichText(s), s);
        auto runs = ParseRichText(s);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].text, s);
    }

    const size_t depth = kMB / 16;
    const std::string deep = repeat("<size=1>", depth * 8) + "x" + repeat("</size>", depth * 7) +
                             "y" + repeat("<b>", kMB) + "z";
    EXPECT_EQ(ParseRichText(deep), (std::vector<TextRun>{T("x", Size(1)), T("y"), T("z", kBold)}));

    const std::string log =
        repeat("\n <color=#FF3800><b>Day: 3</b></color>\nI went to the gym.", kMB);
    auto runs = ParseRichText(log);
    EXPECT_EQ(Joined(runs), StripRichText(log));
    EXPECT_EQ(runs.front(), BR());
}

}  // namespace
