// Which bytes make a character: the save file's writer refuses overlong forms, surrogate
// halves and code points past U+10FFFF, so a field must never let them in.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include "platform/Widgets.h"

namespace {

using platform::utf8::isValid;

TEST(Utf8, OnlyWellFormedCharactersAreCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    // Good and bad rows meet at the limits: ED 9F BF is U+D7FF and passes, while ED A0 80 would be
    // U+D800, the first surrogate; F4 8F BF BF is U+10FFFF, and F4 90 80 80 would be one past it.
    const Case cases[] = {
        {"plain", "Ana", true},
        {"two bytes", "Jos\xC3\xA9", true},
        {"three bytes, last before the surrogates", "\xED\x9F\xBF", true},
        {"three bytes, U+FFFF", "\xEF\xBF\xBF", true},
        {"four bytes", "\xF0\x9D\x84\x9E", true},
        {"four bytes, U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"overlong NUL", "\xC0\x80", false},
        {"overlong slash", "\xC1\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"overlong four bytes", "\xF0\x80\x80\xAF", false},
        {"high surrogate", "\xED\xA0\x80", false},
        {"low surrogate", "\xED\xBF\xBF", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"cut short", "\xE2\x82", false},
        {"stray continuation", "\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isValid(c.bytes), c.valid);
        // Mending must give well-formed text for every row, even one cut short.
        EXPECT_TRUE(isValid(platform::utf8::mended(c.bytes)));
        // Good bytes must come through mending unchanged; for bad rows the exact result is left
        // open here.
        if (c.valid) {
            EXPECT_EQ(platform::utf8::mended(c.bytes), c.bytes);
        }
    }
}

TEST(Utf8, AFieldDropsWhatIsNoCharacterAsItIsTyped) {
    // "Bo" is a literal of its own because a hex escape takes every hex digit after it, so the B
    // would join \x80.
    const std::pair<std::string, std::string> typed[] = {
        {"A\xC0\x80na", "Ana"},
        {"\xED\xA0\x80"
         "Bo",
         "Bo"},
        {"Jos\xC3\xA9\xF4\x90\x80\x80", "Jos\xC3\xA9"},
    };
    for (const auto& [in, kept] : typed) {
        // A new field for each pair, so no earlier text carries over.
        platform::GameObject o("field");
        auto& field = o.AddComponent<platform::InputField>();
        field.setTextAsTyped(in);
        // All bytes of the bad sequence go, with no replacement character, and their neighbours
        // stay.
        EXPECT_EQ(field.text(), kept);
        EXPECT_TRUE(isValid(field.text()));
    }
}

}  // namespace
