// A name fitted to its line: shrunk to the smallest size, then cut where "…" still fits, and
// the cut the longest that does, whether the name is five characters or a hundred thousand.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace {

using platform::Text;

std::string line(const platform::TextBlock& b) {
    std::string out;
    for (const auto& r : b.lines.at(0).runs) out += r.text;
    return out;
}

TEST(TextFit, ANameShrinksThenEndsInAnEllipsisAtTheLongestStartThatFits) {
    constexpr float kWidth = 300;
    constexpr std::string_view kDots = "\u2026";
    auto repeated = [](std::string_view unit, size_t bytes) {
        std::string s;
        while (s.size() < bytes) s += unit;
        return s;
    };
    struct Case {
        const char* what;
        std::string text;
        bool cut;
    };
    const Case cases[] = {
        {"short", "Ana Okafor", false},
        {"shrinks to fit", "Anastasia Okafor-Lindqvist", false},
        {"a little long", repeated("Ana Okafor ", 200), true},
        {"long plain", repeated("Ana Okafor ", 20000), true},
        {"long, two-byte letters", repeated("J\xC3\xB3zsef ", 30000), true},
        {"long with markup", "<b>Ana</b> " + repeated("Okafor ", 20000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::GameObject o("name");
        auto& t = o.AddComponent<Text>();
        t.fontSize = 28;
        t.minFontSize = 14;
        t.setText(c.text);
        const platform::TextBlock& b = t.layout(kWidth);
        ASSERT_EQ(b.lines.size(), 1u);
        EXPECT_LE(b.width, kWidth);
        const std::string shown = line(b);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        ASSERT_TRUE(shown.ends_with(kDots)) << shown;
        const std::string kept = shown.substr(0, shown.size() - kDots.size());
        ASSERT_FALSE(kept.empty());
        // The start of the name as typed (markup aside), cut where one more letter would not fit.
        const std::string plain = c.text.starts_with("<b>") ? "Ana " + c.text.substr(11) : c.text;
        EXPECT_EQ(plain.substr(0, kept.size()), kept);
        auto& metrics = platform::activeFontMetrics();
        std::string oneMore = plain.substr(0, kept.size() + 1);
        while (oneMore.size() < plain.size() && (plain[oneMore.size()] & 0xC0) == 0x80)
            oneMore += plain[oneMore.size()];
        if (oneMore.back() != ' ') {
            EXPECT_GT(metrics.advance(oneMore, false, 14) + metrics.advance(kDots, false, 14),
                      kWidth);
        }
    }
}

}  // namespace
