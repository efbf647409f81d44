#include "platform/TextLayout.h"

#include <algorithm>

#include "platform/Breaks.h"
#include "platform/Utf8.h"

namespace platform {

namespace {
std::shared_ptr<FontMetrics>& metricsSlot() {
    static std::shared_ptr<FontMetrics> m = std::make_shared<FixedFontMetrics>();
    return m;
}
unsigned generation = 1;

struct LineBuilder {
    const TextLayoutParams& params;
    FontMetrics& metrics;
    TextBlock& block;
    // Off when only the lines' sizes are wanted: a line then keeps only its last run, which
    // is all its width needs (runs only ever go rightwards).
    bool keepRuns = true;
    TextLine line;
    float cursor = 0;
    float lineSize = 0;

    void startLine() {
        line.top = block.height;
        line.height = 0;
        line.width = 0;
        line.runs.clear();
        cursor = 0;
        lineSize = 0;
    }
    void finishLine() {
        float size = lineSize > 0 ? lineSize : params.defaultSize;
        line.height = metrics.lineHeight(size);
        // Trailing blanks do not count toward the width used for alignment.
        float w = 0;
        for (auto& r : line.runs) w = std::max(w, r.x + r.width);
        if (!line.runs.empty()) {
            auto& last = line.runs.back();
            std::string_view t = last.text;
            size_t end = t.find_last_not_of(' ');
            std::string_view trimmed = end == std::string_view::npos ? "" : t.substr(0, end + 1);
            w = last.x + metrics.advance(trimmed, last.style.bold, last.style.size);
        }
        line.width = w;
        block.width = std::max(block.width, w);
        block.height += line.height;
        if (keepRuns)
            block.lines.push_back(std::move(line));
        else
            block.lines.push_back(TextLine{line.top, line.height, line.width, {}});
        startLine();
    }
    void put(std::string_view text, const TextStyle& style, float width) {
        lineSize = std::max(lineSize, style.size);
        if (!line.runs.empty() && line.runs.back().style == style &&
            line.runs.back().x + line.runs.back().width == cursor) {
            line.runs.back().text.append(text);
            line.runs.back().width += width;
        } else if (!keepRuns && !line.runs.empty()) {
            PlacedRun& last = line.runs.back();
            last.text.assign(text);
            last.style = style;
            last.x = cursor;
            last.width = width;
        } else {
            line.runs.push_back(PlacedRun{std::string(text), style, cursor, width});
        }
        cursor += width;
    }
    // Places a word that is wider than a whole line a grapheme at a time.
    void putBroken(std::string_view word, const TextStyle& style) {
        size_t i = 0;
        while (i < word.size()) {
            const size_t j = breaks::graphemeEnd(word, i);
            std::string_view ch = word.substr(i, j - i);
            float w = metrics.advance(ch, style.bold, style.size);
            // Blanks hang past the edge, as after a whole word, so no line starts with one.
            if (cursor > 0 && cursor + w > params.maxWidth && ch != " ") finishLine();
            put(ch, style, w);
            i = j;
        }
    }
};

}  // namespace

float FixedFontMetrics::advance(std::string_view utf8, bool bold, float size) {
    return static_cast<float>(utf8::codepoints(utf8)) * size * (bold ? 0.56f : 0.52f);
}

FontMetrics& activeFontMetrics() {
    return *metricsSlot();
}
void setActiveFontMetrics(std::shared_ptr<FontMetrics> metrics) {
    metricsSlot() = metrics ? std::move(metrics) : std::make_shared<FixedFontMetrics>();
    ++generation;
}
unsigned fontMetricsGeneration() {
    return generation;
}

namespace {
void Lay(std::string_view source, const TextLayoutParams& params, FontMetrics& metrics,
         TextBlock& block, bool keepRuns) {
    LineBuilder b{params, metrics, block, keepRuns, {}, 0, 0};
    b.startLine();
    bool wrap = params.wrap && params.maxWidth > 0;
    std::vector<std::string_view> pieces;
    ForEachRichTextRun(source, [&](const TextRun& run) {
        if (run.lineBreak) {
            b.finishLine();
            return;
        }
        TextStyle style = run.style;
        if (style.size <= 0) style.size = params.defaultSize;
        style.bold = style.bold || params.defaultBold;
        if (!wrap) {
            b.put(run.text, style, metrics.advance(run.text, style.bold, style.size));
            return;
        }
        breaks::pieces(run.text, pieces);
        for (std::string_view word : pieces) {
            size_t end = word.find_last_not_of(' ');
            std::string_view visible = end == std::string_view::npos ? "" : word.substr(0, end + 1);
            float visibleWidth = metrics.advance(visible, style.bold, style.size);
            float fullWidth = metrics.advance(word, style.bold, style.size);
            if (b.cursor > 0 && b.cursor + visibleWidth > params.maxWidth) b.finishLine();
            if (visibleWidth > params.maxWidth) {
                b.putBroken(word, style);
            } else {
                b.put(word, style, fullWidth);
            }
        }
    });
    // The last line holds what follows the final line break; an empty text still has one
    // (empty) line so a label keeps its height, but a text that ends in a line break adds
    // nothing after it.
    if (!b.line.runs.empty() || block.lines.empty()) b.finishLine();
}
}  // namespace

void LayoutRichText(std::string_view source, const TextLayoutParams& params, FontMetrics& metrics,
                    TextBlock& block) {
    Lay(source, params, metrics, block, true);
}

void MeasureRichText(std::string_view source, const TextLayoutParams& params, FontMetrics& metrics,
                     TextBlock& block) {
    Lay(source, params, metrics, block, false);
}

size_t FirstLineBelow(const TextBlock& block, float top) {
    auto it = std::upper_bound(block.lines.begin(), block.lines.end(), top,
                               [](float t, const TextLine& l) { return t < l.top + l.height; });
    return static_cast<size_t>(it - block.lines.begin());
}

}  // namespace platform
