// Lays rich text out into wrapped lines. The same code serves every front end; only the
// font metrics differ (the window measures with its real fonts, the terminal and the
// tests with a fixed-advance estimate). Layout is cached by the Text widget and redone
// only when the text or the width changes; appending at a line break lays out only the
// appended part, which keeps a long life log cheap to extend.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RichText.h"

namespace platform {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width of a run of UTF-8 text (no line breaks) at the given pixel size.
    virtual float advance(std::string_view utf8, bool bold, float size) = 0;
    virtual float lineHeight(float size) = 0;
};

// An estimate good enough for layout without a window: every character is about half an em.
class FixedFontMetrics : public FontMetrics {
public:
    float advance(std::string_view utf8, bool bold, float size) override;
    float lineHeight(float size) override { return size * 1.25f; }
};

// The metrics in use by the running front end; the fixed estimate until a window sets its own.
FontMetrics& activeFontMetrics();
void setActiveFontMetrics(std::shared_ptr<FontMetrics> metrics);
// Changes whenever the active metrics change, so caches laid out with the old ones redo.
unsigned fontMetricsGeneration();

struct PlacedRun {
    std::string text;
    TextStyle style;  // style.size is resolved (never 0)
    float x = 0;
    float width = 0;
};

struct TextLine {
    float top = 0;  // distance from the top of the text block
    float height = 0;
    float width = 0;
    std::vector<PlacedRun> runs;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // sum of line heights
    // A long text keeps only the lines near what is shown: `lines` then begins with the
    // text's line number `firstLine` (tops still count from the text's top), and `height`
    // is the whole text's.
    size_t firstLine = 0;
};

struct TextLayoutParams {
    float defaultSize = 24;
    bool defaultBold = false;
    float maxWidth = 0;  // 0 or less: no wrapping
    bool wrap = true;
};

// Lays out `source` and appends its lines below whatever `block` already holds.
void LayoutRichText(std::string_view source, const TextLayoutParams& params, FontMetrics& metrics,
                    TextBlock& block);

// The same lines' places and sizes as LayoutRichText gives, without their runs: what a long
// text's height and line count need, at a fraction of the cost.
void MeasureRichText(std::string_view source, const TextLayoutParams& params, FontMetrics& metrics,
                     TextBlock& block);

// Index of the first line whose bottom is below `top` (a binary search, so drawing a long
// log touches only the lines in view).
size_t FirstLineBelow(const TextBlock& block, float top);

}  // namespace platform
