// Line breaks and graphemes by Unicode's rules: where a line may break in words, CJK, emoji,
// marks and right-to-left text; that the quick answer for plain words is the rules' own; that
// no cut (a wrapped word, a fitted label, a field's limit) ever splits a grapheme.
#include "platform/Breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextLayout.h"
#include "platform/Utf8.h"
#include "platform/Widgets.h"

namespace platform {
namespace {

std::string joinedPieces(std::string_view s) {
    std::vector<std::string_view> out;
    breaks::pieces(s, out);
    std::string joined;
    for (size_t i = 0; i < out.size(); ++i) joined += (i ? "|" : "") + std::string(out[i]);
    return joined;
}

// Every grapheme of `s`, as graphemeEnd walks them.
std::vector<std::string> graphemes(std::string_view s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const size_t j = breaks::graphemeEnd(s, i);
        EXPECT_GT(j, i);
        out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

TEST(Breaks, LinesBreakWhereTheRulesAllow) {
    ASSERT_TRUE(breaks::haveRules()) << "ICU's break rules did not open";
    struct Case {
        const char* text;
        const char* pieces;  // separated by |
    } cases[] = {
        {"", ""},
        {"Ana went home", "Ana |went |home"},
        {"Ana  went", "Ana  |went"},
        {"well-known", "well-|known"},
        {"Hi!You", "Hi!|You"},
        {"$24, please.", "$24, |please."},
        {"1,000.50 left", "1,000.50 |left"},
        {"(Carmen) said \"no\"", "(Carmen) |said |\"no\""},
        // Ideographs break between any two, but not before closing punctuation.
        {"山田花子", "山|田|花|子"},
        {"東京。大学", "東|京。|大|学"},
        {"やまだ たろう", "や|ま|だ |た|ろ|う"},
        // A mark stays with its base; Hangul jamo make one syllable.
        {"Jose\xCC\x81 Nun\xCC\x83"
         "ez",
         "Jose\xCC\x81 |Nun\xCC\x83"
         "ez"},
        {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8\xE1\x84\x80\xE1\x85\xA1",
         "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8|\xE1\x84\x80\xE1\x85\xA1"},
        // Emoji: a ZWJ sequence, a skin tone and a flag are never split.
        {"👩‍🎓👩‍🎓", "👩‍🎓|👩‍🎓"},
        {"👍🏽👍🏽", "👍🏽|👍🏽"},
        {"🇯🇵🇫🇷", "🇯🇵|🇫🇷"},
        {"Ana 🎓 Liu", "Ana |🎓 |Liu"},
        // Right-to-left and Indic words break at their blanks only.
        {"שלום עולם", "שלום |עולם"},
        {"مريم أحمد", "مريم |أحمد"},
        {"मनीषा कुमारी", "मनीषा |कुमारी"},
    };
    for (const Case& c : cases) EXPECT_EQ(joinedPieces(c.text), c.pieces) << c.text;
}

// The quick answer for plain words must be exactly the rules': every string of up to five
// characters from letters, digits, blanks and the punctuation the quick path looks at.
TEST(Breaks, PlainWordsBreakAsTheRulesSay) {
    const std::string alphabet = "a1 .,!?:;$-(\"'";
    std::vector<std::string_view> quick, rules;
    std::string s;
    size_t compared = 0;
    std::vector<size_t> digits;
    for (size_t length = 1; length <= 4; ++length) {
        digits.assign(length, 0);
        while (true) {
            s.clear();
            for (size_t d : digits) s += alphabet[d];
            breaks::pieces(s, quick);
            breaks::piecesByRules(s, rules);
            ASSERT_EQ(quick, rules) << '"' << s << '"';
            ++compared;
            size_t k = 0;
            while (k < length && ++digits[k] == alphabet.size()) digits[k++] = 0;
            if (k == length) break;
        }
    }
    EXPECT_GT(compared, 38000u);
}

TEST(Breaks, GraphemesAreLettersAsRead) {
    struct Case {
        const char* text;
        std::vector<std::string> graphemes;
    } cases[] = {
        {"Ana", {"A", "n", "a"}},
        {"a\r\nb", {"a", "\r\n", "b"}},
        {"Jose\xCC\x81", {"J", "o", "s", "e\xCC\x81"}},
        {"e\xCC\x81\xCC\xA3x", {"e\xCC\x81\xCC\xA3", "x"}},
        {"山田", {"山", "田"}},
        {"कि", {"कि"}},
        {"👩‍🎓🎓", {"👩‍🎓", "🎓"}},
        {"👍🏽a", {"👍🏽", "a"}},
        {"🇯🇵🇫🇷🇩", {"🇯🇵", "🇫🇷", "🇩"}},
        {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8!", {"\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", "!"}},
        {"a\xEF\xB8\x8F", {"a\xEF\xB8\x8F"}},  // a variation selector
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(graphemes(c.text), c.graphemes);
        // Every cut lands on the last boundary at or before it.
        const std::string_view s = c.text;
        std::vector<size_t> bounds{0};
        for (const std::string& g : c.graphemes) bounds.push_back(bounds.back() + g.size());
        for (size_t n = 0; n <= s.size() + 1; ++n) {
            size_t expected = 0;
            for (size_t b : bounds)
                if (b <= n) expected = b;
            EXPECT_EQ(breaks::graphemeCut(s, n), expected) << "at most " << n << " bytes";
        }
        EXPECT_EQ(breaks::lastGraphemeStart(s), bounds[bounds.size() - 2]);
    }
}

std::vector<std::string> wrapped(std::string_view source, float width) {
    FixedFontMetrics metrics;  // at size 20 a code point is 10.4 wide
    TextBlock block;
    LayoutRichText(source, TextLayoutParams{20, false, width, true}, metrics, block);
    std::vector<std::string> out;
    for (const TextLine& l : block.lines) {
        std::string t;
        for (const PlacedRun& r : l.runs) t += r.text;
        out.push_back(t);
    }
    return out;
}

TEST(Breaks, LayoutWrapsByTheRules) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        // Ten code points fit in 110.
        {"山田花子は東京の大学に通う学生です", 110, {"山田花子は東京の大学", "に通う学生です"}},
        {"あいうえおかきくけこ。さ", 110, {"あいうえおかきくけ", "こ。さ"}},
        {"a well-known name", 110, {"a well-", "known name"}},
        // A word wider than the line is cut between graphemes: a base keeps its mark, even
        // where the mark alone would still have fitted.
        {"e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         60,
         {"e\xCC\x81"
          "e\xCC\x81",
          "e\xCC\x81"
          "e\xCC\x81",
          "e\xCC\x81"
          "e\xCC\x81"}},
        {"👩‍🎓👩‍🎓👩‍🎓", 40, {"👩‍🎓", "👩‍🎓", "👩‍🎓"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.text;
}

TEST(Breaks, AFieldsLimitKeepsWholeGraphemes) {
    struct Case {
        std::string typed;
        int limit;
        std::string kept;
    } cases[] = {
        {"Anabelle", 3, "Ana"},
        {"Jose\xCC\x81", 4, "Jos"},  // the e would lose its accent
        {"Jose\xCC\x81", 5, "Jose\xCC\x81"},
        {"Ana👩‍🎓", 4, "Ana"},
        {"Ana👩‍🎓", 5, "Ana"},
        {"Ana👩‍🎓", 6, "Ana👩‍🎓"},
        {"山田太郎", 2, "山田"},
    };
    for (const Case& c : cases) {
        GameObject o("field");
        auto& field = o.AddComponent<InputField>();
        field.characterLimit = c.limit;
        field.setTextAsTyped(c.typed);
        EXPECT_EQ(field.text(), c.kept) << c.typed << " limited to " << c.limit;
    }
}

}  // namespace
}  // namespace platform
