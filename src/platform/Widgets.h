// The widgets a screen is made of. They hold state only; the front ends draw them and turn
// input into calls on them (Button::Click, InputField::setTextAsTyped, ScrollView::scrollBy).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/LogBook.h"
#include "platform/TextLayout.h"

namespace platform {

using Color = uint32_t;  // 0xRRGGBBAA

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A filled rectangle. A raycast target catches clicks, so a panel over the screen blocks
// what lies under it.
class Panel : public Component {
public:
    explicit Panel(Color color = 0xFFFFFFFF, bool raycastTarget = false)
        : color(color), raycastTarget(raycastTarget) {}
    Color color;
    bool raycastTarget;
    float cornerRadius = 0;
    Color borderColor = 0;  // 0 = no border
};

// Lines drawn smooth and anti-aliased across the object's rectangle (a chart's plot): each a
// run of points in the rectangle's own units, from its bottom-left corner with y up, in one
// colour. The window keeps the drawn picture until the lines or the size change.
class LinePlot : public Component {
public:
    struct Line {
        Color color = 0;
        std::vector<Vec2> points;
    };
    float thickness = 2.5f;  // canvas units
    // A different set of lines than shown bumps the revision.
    void setLines(std::vector<Line> lines) {
        if (same(lines)) return;
        lines_ = std::move(lines);
        ++revision_;
    }
    const std::vector<Line>& lines() const { return lines_; }
    uint64_t revision() const { return revision_; }
    // Tells this plot's picture from another one's, even one made where this one was.
    uint64_t serial() const { return serial_; }

private:
    bool same(const std::vector<Line>& other) const {
        if (other.size() != lines_.size()) return false;
        for (size_t i = 0; i < other.size(); ++i) {
            const Line &a = other[i], &b = lines_[i];
            if (a.color != b.color || a.points.size() != b.points.size()) return false;
            for (size_t k = 0; k < a.points.size(); ++k)
                if (a.points[k].x != b.points[k].x || a.points[k].y != b.points[k].y) return false;
        }
        return true;
    }
    static uint64_t nextSerial() {
        static uint64_t n = 0;
        return ++n;
    }
    std::vector<Line> lines_;
    uint64_t revision_ = 1;
    uint64_t serial_ = nextSerial();
};

// A label with rich text.
class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string initial, float size = 24)
        : fontSize(size), text_(std::move(initial)) {}

    // (A followed log's text is put together whole for this: a long log is read a piece at
    // a time by the layout itself.)
    std::string_view text() const {
        return follows_ ? follows_->slice(0, followed_) : std::string_view(text_);
    }
    void setText(std::string value);
    // Appends without re-laying out what is already laid out, when that is safe.
    void appendText(std::string_view more);
    // Shows the first `shown` bytes of a log's text in place, without a copy (the life log).
    // Following the same log further lays out only what was added, as appendText does; a
    // change of the log other than an append shows it afresh; setText ends the following.
    // The log must outlive the widget, or be followed no more.
    void follow(const LogBook& log, size_t shown);
    // Whether it shows `log`, or a beginning of it, as the log is now.
    bool follows(const LogBook& log) const {
        return follows_ == &log && followedRewrites_ == log.rewrites();
    }
    // The text's length, and its bytes from `begin` up to `end` (valid until the next
    // piece), without putting a followed log together.
    size_t textSize() const { return follows_ ? followed_ : text_.size(); }
    std::string_view piece(size_t begin, size_t end) const {
        end = std::min(end, textSize());
        begin = std::min(begin, end);
        return follows_ ? follows_->slice(begin, end)
                        : std::string_view(text_).substr(begin, end - begin);
    }
    // Changes on every change of text or look; a front end keys its caches on it.
    uint64_t revision() const { return revision_; }

    float fontSize = 24;
    bool bold = false;
    Color color = 0x1F2430FF;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;
    // Above 0: the text stays on one line, its size shrinking (down to this) to fit the
    // width; what still does not fit is cut and ends in "…", unless `ellipsis` is off (then
    // it wraps at the smallest size, so all of it shows). For names of any length.
    float minFontSize = 0;
    bool ellipsis = true;
    // A sign drawn after the end of the first line (a chevron on a name that can be tapped),
    // room kept for it; never part of what is read out.
    std::string trailingMark;
    static constexpr float kMarkGap = 8;

    // The laid-out lines for a given width, cached. A long text (the life log) is measured
    // a paragraph at a time, once, and only the paragraphs near the shown part are kept laid
    // out (see showPart); the block's height is always the whole text's.
    const TextBlock& layout(float width);
    // The whole text's height at a width, without laying out lines nobody sees.
    float height(float width);
    // The top, from the text's top, of the last line with words in the text up to byte `end`
    // (a day's heading that ends there), at a width: a long text lays out only the paragraph
    // that holds it, so finding a line of a 20,000-day log costs what a screen of it costs.
    float topOfLastLineBefore(size_t end, float width);
    // Which part (from the text's top, in its own units) is about to be drawn: a long text
    // keeps the lines of that part and about a screen either side of it.
    void showPart(float top, float bottom);
    // Texts at least this long are measured and kept by paragraph.
    static constexpr size_t kByParagraphFrom = 16 * 1024;

    // A long log about to be shown (a continued life's, shown when the continue's first day
    // ends): from now on each height() measures a little more of its text as it is now,
    // while the widget still shows what it shows, so showing it later costs about what a day
    // costs. The log must outlive the widget, or what was prepared be dropped.
    void prepare(const LogBook& log);
    void dropPrepared();
    // Whether `log` is the prepared one and still begins with what was prepared of it.
    bool preparedFor(const LogBook& log) const;
    // Follows the prepared log as far as it was prepared, keeping what was measured of it;
    // the rest is measured when next asked.
    void showPrepared();
    // How much of a prepared text one height() measures.
    static constexpr size_t kPreparedPerCall = 32 * 1024;

    // A long text whose font size or width changed (the player's text size, the phone turned)
    // is not measured again whole at once: the paragraphs that were shown and the last ones
    // (where a log is read) are measured anew, the others' heights estimated from how those
    // changed, and each height() then measures about this much more of them, from the end
    // up, until every height is exact again.
    static constexpr size_t kRemeasuredPerCall = 4 * 1024;
    static constexpr size_t kExactTail = 16 * 1024;
    // Whether every paragraph's height is measured (none estimated).
    bool measuredExactly() const { return estimated_ == 0; }
    // How a re-measure moved the text: `above`, the change of height
    // above the shown part's first paragraph (or above the end, when the end is shown), and
    // `all`, the whole text's. A scroll view moves its content by these so what is shown
    // stays where it is. False when nothing moved.
    // Measures kRemeasuredPerCall more of the estimated paragraphs at `width` (the width the
    // text was last measured at; otherwise nothing is done).
    bool remeasureStep(float width, float& above, float& all);
    // A key for line `i` of the laid-out block that stays the same line's key while the
    // lines above it are measured again (a front end keeps each line's image under it).
    uint64_t lineKey(size_t i) const;

private:
    std::string text_;  // unless following a log
    const LogBook* follows_ = nullptr;
    size_t followed_ = 0;
    uint64_t followedRewrites_ = 0;
    // The followed log changed other than by an append: what was laid out of it is gone.
    void checkFollowed();
    uint64_t revision_ = 1;
    TextBlock block_;
    float laidWidth_ = -1;
    unsigned laidGeneration_ = 0;
    uint64_t laidRevision_ = 0;
    float laidSize_ = 0;
    bool laidBold_ = false;
    bool laidWrap_ = true;
    float laidMin_ = 0;
    bool laidEllipsis_ = true;
    void layoutToFit(float width);
    // Where un-laid-out appended text begins, when the appends can be laid out alone.
    size_t appendFrom_ = std::string::npos;
    // Text is about to be appended at `at`: notes it, to be laid out alone if that is safe.
    void appendingAt(size_t at);
    bool endsClean_ = false;

    // A long text by paragraph: pieces that end at a line break with no tag left open, so
    // each lays out alone exactly as it does within the whole.
    struct Paragraph {
        size_t end;  // it begins where the one before ends
        float top;
        float height;
        size_t firstLine;
        size_t lines;
        bool estimated = false;  // its height is an estimate, not yet measured at these settings
    };
    std::vector<Paragraph> paragraphs_;
    static constexpr size_t kParagraph = 2048;  // about a screen of log
    // The last paragraph ends at a line break with no tag left open, so what is appended
    // can be measured alone. What lies before `cleanUpTo` is known to close its tags.
    bool lastClean_ = false;
    void noteLastParagraph(size_t cleanUpTo);
    bool rewritten_ = true;  // set by setText: the paragraphs are measured afresh
    float shownTop_ = 0, shownBottom_ = 0;
    size_t keptFrom_ = 1, keptTo_ = 0;  // the paragraphs laid out in block_
    bool byParagraph() const { return textSize() >= kByParagraphFrom && minFontSize <= 0; }
    using Source = std::function<std::string_view(size_t begin, size_t end)>;
    Source source() const {
        return [this](size_t begin, size_t end) { return piece(begin, end); };
    }
    bool sameLayoutSettings(float width) const;
    void noteLayoutSettings(float width);
    void measureParagraphs(const TextLayoutParams& params);
    // Splits `all` from `from` on into paragraphs appended to `out`, measuring each, until
    // the end or past `stopAfter`; where it stopped.
    static size_t measureFrom(const Source& all, size_t size, size_t from, size_t stopAfter,
                              const TextLayoutParams& params, std::vector<Paragraph>& out);

    const LogBook* prepared_ = nullptr;
    size_t preparedSize_ = 0;  // the bytes of its text prepared
    uint64_t preparedRewrites_ = 0;
    std::vector<Paragraph> preparedParagraphs_;
    size_t preparedUpTo_ = 0;  // the bytes of those split and measured
    TextLayoutParams preparedParams_;
    unsigned preparedGeneration_ = 0;
    float preparedMin_ = 0;
    bool preparedEllipsis_ = true;
    void measurePrepared(float width);
    void keepShownParagraphs(const TextLayoutParams& params);
    void dropKept();

    // The estimated heights after a change of font size or width (see kRemeasuredPerCall).
    size_t estimated_ = 0;
    size_t remeasureAt_ = 0;  // the paragraphs from here down are measured next
    bool shownSet_ = false;   // showPart was told since the paragraphs were last measured whole
    float pendingAbove_ = 0, pendingAll_ = 0;  // moved by measures the next step reports
    bool onlySizeOrWidthChanged(float width) const;
    void settingsChanged(const TextLayoutParams& params, float width);
    void estimateParagraphs(const TextLayoutParams& params);
    // Measures paragraph `i` at `params`; the change of its height.
    float measureParagraph(size_t i, const TextLayoutParams& params);
    // Measures the paragraphs `which` (estimated ones); tops, line numbers and the kept lines
    // are brought up to date, and `above` and `all` say how the text moved.
    void remeasure(const TextLayoutParams& params, const std::vector<size_t>& which, float& above,
                   float& all);
    void restack(size_t from);
    size_t paragraphAt(float y) const;
};

// Makes its object as tall as a text laid out at the object's width: the way the life log's
// content grows inside its scroll view.
class FitToText : public Component {
public:
    explicit FitToText(Text* text = nullptr) : text(text) {}
    Text* text;
};

enum class ButtonRole { Primary, Secondary, Danger, Ghost, Tab };

class Button : public Component {
public:
    bool interactable = true;
    ButtonRole role = ButtonRole::Secondary;
    // What the button does, for a button without a caption (read out by the terminal).
    std::string description;

    void AddListener(std::function<void()> handler) { listeners_.push_back(std::move(handler)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // What a press does: nothing while non-interactable.
    void Click();
    // The caption: the first Text among the button's children.
    Text* caption() const;

private:
    std::vector<std::function<void()>> listeners_;
};

class InputField : public Component {
public:
    std::string_view text() const { return text_; }
    // Sets the text as a player would type it: cut to characterLimit characters (never in
    // the middle of a grapheme, a letter made of several), control characters dropped.
    void setTextAsTyped(std::string_view typed);
    void setText(std::string value) { text_ = std::move(value); }
    std::string placeholder;
    int characterLimit = 24;
    bool interactable = true;
    // What Enter in the field does (the diary's search); none: Enter goes on to the next item.
    std::function<void()> onSubmit;

private:
    std::string text_;
};

// A bar filled to a percentage from 0 to 100 (values outside are drawn clamped).
class ProgressBar : public Component {
public:
    float currentPercent = 0;
    // What a full bar stands for when read out as a number ("59 of 99").
    float outOf = 100;
    Color fillColor = 0x4C9AFFFF;
    Color trackColor = 0xE4E8F0FF;
    // When not 0, the window draws the value as a small number in this colour just past the
    // bar's right end (the layout leaves kValueRoom for it).
    Color valueColor = 0;
    // The number's size in canvas units (12 px on a 360 x 640 screen), times the player's
    // text size (the settings set `valueScale`).
    float valueSize = 18;
    float valueScale = 1;
    static constexpr float kValueRoom = 52;  // canvas units the number takes past the end
};

// A scrolling frame: the viewport is this object, the content one child that may be
// taller. The layout pass keeps the content within the viewport: a short content hangs at
// the top, a tall one never leaves a gap at either end.
class ScrollView : public Component {
public:
    GameObject* content = nullptr;
    void scrollBy(float dy);  // positive: show lines further down
    bool showScrollBar = true;
    // The content is as tall as the viewport, or as tall as its own children need when that
    // is more (see neededHeight): a card's body that scrolls as a whole on a low screen and
    // fills its card on a tall one.
    bool contentFitsChildren = false;
    // How far the content can still move, as the last layout placed it: towards its end
    // (a positive scrollBy) and towards its beginning.
    float roomDown() const;
    float roomUp() const;
};

// The height an object's children need, from how they are placed: those hung from its top
// and those standing on its bottom one above the other, a child stretched over its height
// kMinStretched plus its margins, one anchored between at its own distance from there.
float neededHeight(const GameObject& o);
constexpr float kMinStretched = 160;  // two rows of a list

// Scrolls by `dy` the scroll view `sv` or, when it can go no further that way, the nearest
// scroll view around it that can (a list within a card's body that scrolls as a whole).
// The one that took the step.
ScrollView& scrollChained(ScrollView& sv, float dy);

// A card whose body's parts stand in two columns on a wide, low canvas: when the body in one
// column needs more height than its frame has and the canvas has room for the card
// `wideWidth` wide, the card widens and the parts under a cut (one that no part straddles,
// as near the middle as can be) stand in a second column beside the first, from its top; a
// list stretched down the body is the whole second column, the parts above it the first.
// Each part is as wide as its column. A body with a part placed otherwise keeps one column.
class CardColumns : public Component {
public:
    GameObject* frame = nullptr;  // the body's scroll view, stretched over the card
    GameObject* body = nullptr;   // its content, the parts' parent
    float columnWidth = 452;
    float wideWidth = 1000;
    // Decided by each layout of the card, from its size (`room`: the width it may take).
    void decide(float canvasHeight, float room, float height);
    bool two() const { return two_; }
    float bodyHeight() const { return height_; }
    // The rectangle a part of the body is laid out in, in two columns: its column's, from
    // the body's own (the list's reaching up over its top margin).
    Rect columnFor(const GameObject& part, const Rect& body) const;

private:
    bool two_ = false;
    float cut_ = 0;
    float height_ = 0;
    const GameObject* list_ = nullptr;
    float listTop_ = 0;  // the list's top margin in one column
};
// The card whose two-column body `o` is, or null.
CardColumns* columnsOfBody(const GameObject& o);

// Where an object stands on a canvas lower than the reference (a phone on its side, a
// desktop window): it takes this placement while the canvas is under kCanvasHeight high
// and its own again on a taller one. For objects placed once, when their screen is built.
class LowPlacement : public Component {
public:
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Placement low{};
    // A companion beside it (a pop-up's extra lines beside its message): while the companion
    // is hidden, the low placement is `alone` instead (the message as wide as both).
    const GameObject* companion = nullptr;
    Placement alone{};
    // Puts the placement for a canvas `canvasHeight` high in `rect`.
    void apply(RectTransform& rect, float canvasHeight);

private:
    enum class Applied { Own, Low, Alone };
    Placement own_{};
    Applied applied_ = Applied::Own;
};

}  // namespace platform
