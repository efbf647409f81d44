// The game's small rich-text language, read once into styled runs for the text widgets and
// stripped to plain text for the screen reader and the terminal front end.
//
// Tags: "<b>" "</b>", "<color=#RRGGBB>" (also "#RRGGBBAA" and "#RGB") "</color>", "<size=N>"
// "</size>" (and "</size=N>", which the game's own texts use to close a size), "\n", and the
// escape "<lt>", which stands for one literal "<" (EscapeRichText writes it).
// Tag names are lower case as the game writes them; hex digits may be either case. A size
// is a decimal number ("20", "12.5"), clamped to 1..200. Tags nest, one stack per kind, and
// a closing tag pops the latest of its kind; tags left open run to the end.
// Anything else that looks like a tag (an unknown name, a bad colour or size, a close with
// nothing open, a "<" with no ">") is shown as the literal text it is. Bytes outside tags pass
// through untouched, so UTF-8 (even broken UTF-8) comes out exactly as it went in.
// Both functions are linear in the input and never fail, whatever they are fed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextStyle {
    bool bold = false;
    bool hasColor = false;
    uint32_t rgba = 0;  // 0xRRGGBBAA; "#RRGGBB" and "#RGB" are opaque
    float size = 0;     // 0 = widget default
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool lineBreak = false;  // a run that is exactly one "\n", in the style in force there
    bool operator==(const TextRun&) const = default;
};

// Styled runs in order. Adjacent text runs of the same style are merged; no run is empty.
std::vector<TextRun> ParseRichText(std::string_view source);

// The same runs handed over one at a time and not kept: laying out a long text reads it
// without holding all its runs at once. The run passed is only valid during the call.
void ForEachRichTextRun(std::string_view source, const std::function<void(const TextRun&)>& onRun);

// The text without its tags: exactly the runs' texts joined.
std::string StripRichText(std::string_view source);

// True when nothing is left open at the end of `source`, so text that follows it reads the
// same on its own as after it (a long text may then be laid out a piece at a time). Linear,
// and allocates nothing.
bool ClosesEveryTag(std::string_view source);

// Plain text (a name the player typed) made safe to put into rich text: every "<" becomes
// "<lt>", so nothing in it can open a tag and it is drawn, stripped and read exactly as
// typed, whatever text is around it. Linear in the input.
std::string EscapeRichText(std::string_view plain);

}  // namespace platform
