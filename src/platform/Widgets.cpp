#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Breaks.h"
#include "platform/Engine.h"
#include "platform/Utf8.h"

namespace platform {

void Text::setText(std::string value) {
    if (!follows_ && value == text_) return;
    follows_ = nullptr;
    text_ = std::move(value);
    appendFrom_ = std::string::npos;
    rewritten_ = true;
    ++revision_;
}

void Text::appendText(std::string_view more) {
    if (more.empty()) return;
    if (follows_) {
        // What it shows becomes its own.
        checkFollowed();
        text_.assign(text());
        follows_ = nullptr;
    }
    appendingAt(text_.size());
    text_.append(more);
    ++revision_;
}

void Text::appendingAt(size_t at) {
    const bool laidOut = laidRevision_ == revision_ || appendFrom_ != std::string::npos;
    if (laidOut && appendFrom_ == std::string::npos && endsClean_ && at > 0 &&
        piece(at - 1, at) == "\n")
        appendFrom_ = at;
}

void Text::follow(const LogBook& log, size_t shown) {
    shown = std::min(shown, log.bytes());
    if (follows_ == &log && followedRewrites_ == log.rewrites() && followed_ <= shown) {
        if (shown == followed_) return;
        // An append, laid out alone where that is safe (as appendText does).
        appendingAt(followed_);
        followed_ = shown;
        ++revision_;
        return;
    }
    std::string().swap(text_);
    follows_ = &log;
    followed_ = shown;
    followedRewrites_ = log.rewrites();
    appendFrom_ = std::string::npos;
    rewritten_ = true;
    ++revision_;
}

void Text::checkFollowed() {
    if (!follows_ || (followedRewrites_ == follows_->rewrites() && followed_ <= follows_->bytes()))
        return;
    followedRewrites_ = follows_->rewrites();
    followed_ = std::min(followed_, follows_->bytes());
    appendFrom_ = std::string::npos;
    rewritten_ = true;
    ++revision_;
}

bool Text::sameLayoutSettings(float width) const {
    return width == laidWidth_ && laidGeneration_ == fontMetricsGeneration() &&
           laidSize_ == fontSize && laidBold_ == bold && laidWrap_ == wrap &&
           laidMin_ == minFontSize && laidEllipsis_ == ellipsis;
}

void Text::noteLayoutSettings(float width) {
    laidRevision_ = revision_;
    laidWidth_ = width;
    laidGeneration_ = fontMetricsGeneration();
    laidSize_ = fontSize;
    laidBold_ = bold;
    laidWrap_ = wrap;
    laidMin_ = minFontSize;
    laidEllipsis_ = ellipsis;
}

const TextBlock& Text::layout(float width) {
    checkFollowed();
    const bool sameSettings = sameLayoutSettings(width);
    TextLayoutParams params{fontSize, bold, width, wrap};
    if (byParagraph()) {
        if (!sameSettings || laidRevision_ != revision_ || !paragraphs_.size()) {
            if (!sameSettings) settingsChanged(params, width);
            if (rewritten_ || laidRevision_ != revision_ || paragraphs_.empty())
                measureParagraphs(params);
            noteLayoutSettings(width);
        }
        keepShownParagraphs(params);
        return block_;
    }
    if (sameSettings && laidRevision_ == revision_ && paragraphs_.empty()) return block_;
    if (!paragraphs_.empty()) {
        // It was long and is short again: lay it out whole.
        paragraphs_.clear();
        dropKept();
        appendFrom_ = std::string::npos;
        LayoutRichText(text(), params, activeFontMetrics(), block_);
        endsClean_ = ClosesEveryTag(text());
        rewritten_ = false;
        noteLayoutSettings(width);
        if (minFontSize <= 0 || width <= 0) return block_;
    }
    if (minFontSize > 0 && width > 0) {
        layoutToFit(width);
    } else if (sameSettings && appendFrom_ != std::string::npos) {
        std::string_view added = text().substr(appendFrom_);
        LayoutRichText(added, params, activeFontMetrics(), block_);
        endsClean_ = ClosesEveryTag(added);
    } else {
        block_ = TextBlock{};
        LayoutRichText(text(), params, activeFontMetrics(), block_);
        endsClean_ = ClosesEveryTag(text());
    }
    appendFrom_ = std::string::npos;
    rewritten_ = false;
    noteLayoutSettings(width);
    return block_;
}

namespace {
// The longest start of `text` (cut between characters) for which `fits` holds, given that it
// holds for the empty start and that a longer start is never narrower. Widths are measured
// on starts at most about twice as long as the answer, a logarithmic number of times: a name
// of a million characters costs no more to fit than the part of it that shows.
template <typename Fits>
size_t longestFittingStart(std::string_view text, const Fits& fits) {
    size_t good = 0;               // a cut known to fit
    size_t bad = text.size() + 1;  // a byte count known not to fit
    for (size_t probe = 16;; probe *= 2) {
        const size_t cut = breaks::graphemeCut(text, probe);
        if (!fits(cut)) {
            bad = cut;
            break;
        }
        good = cut;
        if (cut == text.size()) return cut;
    }
    while (true) {
        // The grapheme boundary halfway between, or the first after `good`.
        size_t mid = breaks::graphemeCut(text, good + (bad - good) / 2);
        if (mid <= good) mid = breaks::graphemeEnd(text, good);
        if (mid >= bad) return good;
        if (fits(mid)) {
            good = mid;
        } else {
            bad = mid;
        }
    }
}

// Plain text as long as this is only ever seen cut: it is measured by its start alone.
constexpr size_t kLongPlainText = 4096;
}  // namespace

float Text::height(float width) {
    checkFollowed();
    if (prepared_ && preparedSize_ >= kByParagraphFrom) measurePrepared(width);
    if (!byParagraph()) return layout(width).height;
    if (!sameLayoutSettings(width) || laidRevision_ != revision_ || paragraphs_.empty()) {
        const TextLayoutParams params{fontSize, bold, width, wrap};
        if (!sameLayoutSettings(width)) settingsChanged(params, width);
        if (rewritten_ || laidRevision_ != revision_ || paragraphs_.empty())
            measureParagraphs(params);
        noteLayoutSettings(width);
    }
    return paragraphs_.empty() ? 0 : paragraphs_.back().top + paragraphs_.back().height;
}

float Text::topOfLastLineBefore(size_t end, float width) {
    height(width);  // the paragraphs, measured as the layout measures them
    end = std::min(end, textSize());
    size_t begin = 0;
    float top = 0;
    if (byParagraph() && !paragraphs_.empty() && end > 0) {
        // The paragraph holding the last byte before `end`.
        auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), end - 1,
                                   [](size_t at, const Paragraph& p) { return at < p.end; });
        if (it == paragraphs_.end()) --it;
        begin = it == paragraphs_.begin() ? 0 : std::prev(it)->end;
        top = it->top;
    }
    TextBlock block;
    LayoutRichText(piece(begin, end), TextLayoutParams{fontSize, bold, width, wrap},
                   activeFontMetrics(), block);
    for (size_t i = block.lines.size(); i-- > 0;)
        for (const auto& run : block.lines[i].runs)
            if (run.text.find_first_not_of(' ') != std::string::npos)
                return top + block.lines[i].top;
    return top;
}

void Text::showPart(float top, float bottom) {
    shownTop_ = top;
    shownBottom_ = bottom;
    shownSet_ = true;
}

// ---- a change of font size, measured a little at a time ------------------------------------

bool Text::onlySizeOrWidthChanged(float width) const {
    // A new width is estimated only for a text on screen (a log as the phone turns): one
    // nobody sees yet (a log prepared while the title shows) is measured whole at it.
    return (laidSize_ != fontSize || (width != laidWidth_ && shownSet_)) &&
           laidGeneration_ == fontMetricsGeneration() && laidBold_ == bold && laidWrap_ == wrap &&
           laidMin_ == minFontSize && laidEllipsis_ == ellipsis;
}

void Text::settingsChanged(const TextLayoutParams& params, float width) {
    // The paragraphs end where they ended (where they end depends on the text alone): at
    // another size or width (the phone turned) only their heights change.
    if (onlySizeOrWidthChanged(width) && !rewritten_ && !paragraphs_.empty() &&
        paragraphs_.back().end <= textSize())
        estimateParagraphs(params);
    else
        rewritten_ = true;
}

float Text::measureParagraph(size_t i, const TextLayoutParams& params) {
    Paragraph& p = paragraphs_[i];
    const size_t begin = i == 0 ? 0 : paragraphs_[i - 1].end;
    TextBlock measured;
    MeasureRichText(piece(begin, p.end), params, activeFontMetrics(), measured);
    const float change = measured.height - p.height;
    p.height = measured.height;
    p.lines = measured.lines.size();
    if (p.estimated) {
        p.estimated = false;
        --estimated_;
    }
    return change;
}

void Text::restack(size_t from) {
    for (size_t i = from; i < paragraphs_.size(); ++i) {
        Paragraph& p = paragraphs_[i];
        p.top = i == 0 ? 0 : paragraphs_[i - 1].top + paragraphs_[i - 1].height;
        p.firstLine = i == 0 ? 0 : paragraphs_[i - 1].firstLine + paragraphs_[i - 1].lines;
    }
    block_.height = paragraphs_.empty() ? 0 : paragraphs_.back().top + paragraphs_.back().height;
}

void Text::estimateParagraphs(const TextLayoutParams& params) {
    const size_t n = paragraphs_.size();
    for (Paragraph& p : paragraphs_) p.estimated = false;
    estimated_ = 0;
    // Measured now: the paragraphs that were kept about the shown part, and the last ones.
    std::vector<char> now(n, 0);
    // (A paragraph more either side: at the new size the same part may reach into them.)
    if (keptFrom_ <= keptTo_)
        for (size_t i = keptFrom_ < 2 ? 0 : keptFrom_ - 2; i <= keptTo_ + 2 && i < n; ++i)
            now[i] = 1;
    size_t tail = 0;
    for (size_t i = n; i-- > 0 && tail < kExactTail;) {
        now[i] = 1;
        tail += paragraphs_[i].end - (i == 0 ? 0 : paragraphs_[i - 1].end);
    }
    double before = 0, after = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!now[i]) continue;
        before += paragraphs_[i].height;
        after += paragraphs_[i].height + measureParagraph(i, params);
    }
    // The others grow as those did.
    const double ratio = before > 0 ? after / before : params.defaultSize / laidSize_;
    for (size_t i = 0; i < n; ++i) {
        if (now[i]) continue;
        Paragraph& p = paragraphs_[i];
        p.height = static_cast<float>(p.height * ratio);
        p.lines = static_cast<size_t>(std::lround(static_cast<double>(p.lines) * ratio));
        p.estimated = true;
        ++estimated_;
    }
    remeasureAt_ = n;
    pendingAbove_ = pendingAll_ = 0;
    dropKept();
    restack(0);
}

size_t Text::paragraphAt(float y) const {
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), y,
                               [](float v, const Paragraph& p) { return v < p.top + p.height; });
    return std::min(static_cast<size_t>(it - paragraphs_.begin()), paragraphs_.size() - 1);
}

void Text::remeasure(const TextLayoutParams& params, const std::vector<size_t>& which, float& above,
                     float& all) {
    above = all = 0;
    if (which.empty() || paragraphs_.empty()) return;
    const size_t n = paragraphs_.size();
    const float height = paragraphs_.back().top + paragraphs_.back().height;
    // What stays in place: the top of the first paragraph shown, or the end when it shows.
    const size_t anchor = !shownSet_ || shownBottom_ >= height ? n : paragraphAt(shownTop_);
    const bool kept = keptFrom_ <= keptTo_;
    const float keptTop = kept ? paragraphs_[keptFrom_].top : 0;
    size_t lowest = n;
    for (size_t i : which) {
        const float change = measureParagraph(i, params);
        all += change;
        if (i < anchor) above += change;
        lowest = std::min(lowest, i);
    }
    restack(lowest);
    if (kept) {
        // The kept lines are measured already; those above them moved them.
        const float moved = paragraphs_[keptFrom_].top - keptTop;
        if (moved != 0)
            for (TextLine& line : block_.lines) line.top += moved;
        block_.firstLine = paragraphs_[keptFrom_].firstLine;
    }
}

bool Text::remeasureStep(float width, float& above, float& all) {
    above = all = 0;
    checkFollowed();
    if (estimated_ && byParagraph() && !rewritten_ && sameLayoutSettings(width) &&
        laidRevision_ == revision_) {
        const size_t n = paragraphs_.size();
        std::vector<size_t> which;
        size_t bytes = 0;
        // From the end up: what a log's reader sees first is measured first.
        for (size_t looked = 0;
             looked < n && bytes < kRemeasuredPerCall && which.size() < estimated_; ++looked) {
            if (remeasureAt_ == 0 || remeasureAt_ > n) remeasureAt_ = n;
            const size_t i = --remeasureAt_;
            if (!paragraphs_[i].estimated) continue;
            which.push_back(i);
            bytes += paragraphs_[i].end - (i == 0 ? 0 : paragraphs_[i - 1].end);
        }
        remeasure(TextLayoutParams{fontSize, bold, width, wrap}, which, above, all);
    }
    above += pendingAbove_;
    all += pendingAll_;
    pendingAbove_ = pendingAll_ = 0;
    return above != 0 || all != 0;
}

uint64_t Text::lineKey(size_t i) const {
    const size_t line = block_.firstLine + i;
    if (paragraphs_.empty() || keptFrom_ > keptTo_ || keptTo_ >= paragraphs_.size()) return line;
    // The kept paragraph that holds it, and its place there.
    const auto first = paragraphs_.begin() + static_cast<std::ptrdiff_t>(keptFrom_);
    const auto past = paragraphs_.begin() + static_cast<std::ptrdiff_t>(keptTo_) + 1;
    auto it = std::upper_bound(first, past, line,
                               [](size_t v, const Paragraph& p) { return v < p.firstLine; });
    if (it != first) --it;
    const size_t begin = it == paragraphs_.begin() ? 0 : std::prev(it)->end;
    return static_cast<uint64_t>(begin) << 24 | ((line - it->firstLine) & 0xFFFFFF);
}

void Text::measureParagraphs(const TextLayoutParams& params) {
    // Appended text: from the last paragraph's beginning (it may have been the open tail).
    // The laid-out lines of the paragraphs before it stay.
    size_t measured = 0;  // where this measure began
    if (!rewritten_ && !paragraphs_.empty()) {
        const size_t last = paragraphs_.size() - 1;
        const size_t lastBegin = last == 0 ? 0 : paragraphs_[last - 1].end;
        if (keptFrom_ <= keptTo_ && keptTo_ >= last) {
            if (keptFrom_ == last) {
                dropKept();
            } else {
                block_.lines.resize(paragraphs_[last].firstLine - block_.firstLine);
                keptTo_ = last - 1;
            }
        }
        if (lastClean_) {
            // It ends where a paragraph may end: only what was added is measured, and joins
            // it while it is short (a day's entries would otherwise be paragraphs each).
            const size_t added = paragraphs_[last].end;
            measured = added;
            measureFrom(source(), textSize(), added, std::string::npos, params, paragraphs_);
            if (paragraphs_.size() > last + 1 && added - lastBegin < kParagraph) {
                Paragraph& joined = paragraphs_[last];
                const Paragraph& next = paragraphs_[last + 1];
                joined.end = next.end;
                joined.height += next.height;
                joined.lines += next.lines;
                paragraphs_.erase(paragraphs_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
            }
        } else {
            paragraphs_.pop_back();
            measured = lastBegin;
            measureFrom(source(), textSize(), lastBegin, std::string::npos, params, paragraphs_);
        }
    } else {
        paragraphs_.clear();
        estimated_ = 0;
        shownSet_ = false;
        pendingAbove_ = pendingAll_ = 0;
        dropKept();
        measureFrom(source(), textSize(), 0, std::string::npos, params, paragraphs_);
    }
    rewritten_ = false;
    appendFrom_ = std::string::npos;
    noteLastParagraph(measured);
    block_.height = paragraphs_.empty() ? 0 : paragraphs_.back().top + paragraphs_.back().height;
}

void Text::noteLastParagraph(size_t cleanUpTo) {
    lastClean_ = false;
    if (paragraphs_.empty()) return;
    const size_t n = paragraphs_.size();
    const size_t begin = std::max(cleanUpTo, n == 1 ? 0 : paragraphs_[n - 2].end);
    const std::string_view last = piece(begin, paragraphs_[n - 1].end);
    lastClean_ = !last.empty() && last.back() == '\n' && ClosesEveryTag(last);
}

void Text::dropKept() {
    keptFrom_ = 1;
    keptTo_ = 0;
    block_ = TextBlock{};
}

size_t Text::measureFrom(const Source& all, size_t size, size_t from, size_t stopAfter,
                         const TextLayoutParams& params, std::vector<Paragraph>& out) {
    FontMetrics& metrics = activeFontMetrics();
    TextBlock piece;
    while (from < size && from < stopAfter) {
        // A paragraph ends at the first line break past kParagraph that closes every tag: it
        // is looked for in a window of the text from `from`, grown until it holds one.
        std::string_view window;
        size_t length = 0;
        for (size_t reach = kParagraph + kParagraph / 2;; reach *= 2) {
            const size_t upTo = size - from <= reach ? size : from + reach;
            window = all(from, upTo);
            length = window.size();
            bool found = false;
            for (size_t at = window.find('\n', std::min(window.size(), kParagraph));
                 at != std::string_view::npos; at = window.find('\n', at + 1)) {
                if (ClosesEveryTag(window.substr(0, at + 1))) {
                    length = at + 1;
                    found = true;
                    break;
                }
            }
            if (found || upTo == size) break;
        }
        piece.lines.clear();
        piece.width = piece.height = 0;
        MeasureRichText(window.substr(0, length), params, metrics, piece);
        const size_t end = from + length;
        const float top = out.empty() ? 0 : out.back().top + out.back().height;
        const size_t first = out.empty() ? 0 : out.back().firstLine + out.back().lines;
        out.push_back(Paragraph{end, top, piece.height, first, piece.lines.size()});
        from = end;
    }
    return from;
}

void Text::prepare(const LogBook& log) {
    prepared_ = &log;
    preparedSize_ = log.bytes();
    preparedRewrites_ = log.rewrites();
    preparedParagraphs_.clear();
    preparedUpTo_ = 0;
    preparedGeneration_ = 0;
}

void Text::dropPrepared() {
    prepared_ = nullptr;
    preparedSize_ = 0;
    std::vector<Paragraph>().swap(preparedParagraphs_);
    preparedUpTo_ = 0;
    preparedGeneration_ = 0;
}

bool Text::preparedFor(const LogBook& log) const {
    return prepared_ == &log && log.rewrites() == preparedRewrites_ && log.bytes() >= preparedSize_;
}

void Text::measurePrepared(float width) {
    if (!preparedFor(*prepared_)) {
        dropPrepared();
        return;
    }
    const TextLayoutParams params{fontSize, bold, width, wrap};
    // Measured for other settings than the widget's now: from the start again.
    if (preparedGeneration_ != fontMetricsGeneration() || preparedParams_.maxWidth != width ||
        preparedParams_.defaultSize != fontSize || preparedParams_.defaultBold != bold ||
        preparedParams_.wrap != wrap || preparedMin_ != minFontSize ||
        preparedEllipsis_ != ellipsis) {
        preparedParagraphs_.clear();
        preparedUpTo_ = 0;
        preparedParams_ = params;
        preparedGeneration_ = fontMetricsGeneration();
        preparedMin_ = minFontSize;
        preparedEllipsis_ = ellipsis;
    }
    const LogBook& log = *prepared_;
    const size_t size = preparedSize_;
    const Source all = [&log, size](size_t begin, size_t end) {
        return log.slice(begin, std::min(end, size));
    };
    if (preparedUpTo_ < size)
        preparedUpTo_ = measureFrom(all, size, preparedUpTo_, preparedUpTo_ + kPreparedPerCall,
                                    params, preparedParagraphs_);
}

void Text::showPrepared() {
    if (!prepared_) return;
    const LogBook& log = *prepared_;
    if (!preparedFor(log) ||
        (follows_ == &log && followedRewrites_ == log.rewrites() && followed_ == preparedSize_)) {
        dropPrepared();
        return;
    }
    const bool measured = !preparedParagraphs_.empty() && preparedGeneration_ != 0 &&
                          preparedSize_ >= kByParagraphFrom && minFontSize <= 0;
    std::string().swap(text_);
    follows_ = &log;
    followed_ = preparedSize_;
    followedRewrites_ = log.rewrites();
    ++revision_;
    appendFrom_ = std::string::npos;
    dropKept();
    if (measured) {
        // As if the measured paragraphs were this text's own, laid out at the settings they
        // were measured with and since extended: the next height() measures the rest.
        paragraphs_ = std::move(preparedParagraphs_);
        estimated_ = 0;
        shownSet_ = false;
        pendingAbove_ = pendingAll_ = 0;
        noteLastParagraph(0);
        rewritten_ = false;
        laidWidth_ = preparedParams_.maxWidth;
        laidGeneration_ = preparedGeneration_;
        laidSize_ = preparedParams_.defaultSize;
        laidBold_ = preparedParams_.defaultBold;
        laidWrap_ = preparedParams_.wrap;
        laidMin_ = preparedMin_;
        laidEllipsis_ = preparedEllipsis_;
        laidRevision_ = revision_ - 1;
    } else {
        rewritten_ = true;
    }
    dropPrepared();
}

void Text::keepShownParagraphs(const TextLayoutParams& params) {
    if (paragraphs_.empty()) return;
    // The shown part and a screen either side of it.
    constexpr float kMargin = 960;
    // What a change of font size left estimated near the shown part is measured first.
    while (estimated_) {
        std::vector<size_t> which;
        for (size_t i = paragraphAt(shownTop_ - kMargin), to = paragraphAt(shownBottom_ + kMargin);
             i <= to; ++i)
            if (paragraphs_[i].estimated) which.push_back(i);
        if (which.empty()) break;
        float above = 0, all = 0;
        remeasure(params, which, above, all);
        pendingAbove_ += above;
        pendingAll_ += all;
    }
    const size_t needFrom = paragraphAt(shownTop_), needTo = paragraphAt(shownBottom_);
    if (keptFrom_ <= keptTo_ && keptFrom_ <= needFrom && needTo <= keptTo_) return;
    const size_t from = paragraphAt(shownTop_ - kMargin);
    const size_t to = paragraphAt(shownBottom_ + kMargin);
    FontMetrics& metrics = activeFontMetrics();
    auto layOut = [&](size_t first, size_t last, std::vector<TextLine>& into) {
        TextBlock piece;
        for (size_t i = first; i <= last; ++i) {
            const Paragraph& p = paragraphs_[i];
            const size_t begin = i == 0 ? 0 : paragraphs_[i - 1].end;
            piece = TextBlock{};
            LayoutRichText(this->piece(begin, p.end), params, metrics, piece);
            for (TextLine& line : piece.lines) {
                line.top += p.top;
                into.push_back(std::move(line));
            }
        }
    };
    // The kept paragraphs that stay near what is shown keep their lines (after a day's
    // entries, only the new paragraphs are laid out); the rest is laid out.
    std::vector<TextLine> lines;
    if (keptFrom_ > keptTo_ || to < keptFrom_ || from > keptTo_) {
        layOut(from, to, lines);
    } else {
        if (from < keptFrom_) layOut(from, keptFrom_ - 1, lines);
        const size_t stayFrom = std::max(from, keptFrom_), stayTo = std::min(to, keptTo_);
        const auto first =
            static_cast<std::ptrdiff_t>(paragraphs_[stayFrom].firstLine - block_.firstLine);
        const auto past = static_cast<std::ptrdiff_t>(paragraphs_[stayTo].firstLine +
                                                      paragraphs_[stayTo].lines - block_.firstLine);
        lines.insert(lines.end(), std::make_move_iterator(block_.lines.begin() + first),
                     std::make_move_iterator(block_.lines.begin() + past));
        if (to > keptTo_) layOut(keptTo_ + 1, to, lines);
    }
    block_.lines = std::move(lines);
    block_.width = 0;
    for (const TextLine& line : block_.lines) block_.width = std::max(block_.width, line.width);
    block_.firstLine = paragraphs_[from].firstLine;
    block_.height = paragraphs_.back().top + paragraphs_.back().height;
    keptFrom_ = from;
    keptTo_ = to;
}

void Text::layoutToFit(float width) {
    FontMetrics& metrics = activeFontMetrics();
    if (!trailingMark.empty())
        width = std::max(0.0f, width - metrics.advance(trailingMark, bold, fontSize) - kMarkGap);
    endsClean_ = false;
    const float smallest = std::min(minFontSize, fontSize);
    // A long text without markup or line breaks shows at most what fits at the smallest size:
    // everything after the first start that is wider is never laid out.
    std::string_view shown = text();
    if (ellipsis && shown.size() > kLongPlainText &&
        shown.find_first_of("<\n") == std::string_view::npos) {
        const size_t room = longestFittingStart(shown, [&](size_t bytes) {
            return metrics.advance(shown.substr(0, bytes), bold, smallest) <= width;
        });
        // One character more than fits, so the cut below still sees that it must cut.
        size_t past = room + 1;
        while (past < shown.size() && utf8::isContinuation(shown[past])) ++past;
        shown = shown.substr(0, std::min(past, shown.size()));
    }
    for (float size = fontSize;; size = std::max(smallest, size - 1)) {
        block_ = TextBlock{};
        LayoutRichText(shown, TextLayoutParams{size, bold, 0, false}, metrics, block_);
        if (block_.lines.size() <= 1 && block_.width <= width && shown.size() == text().size())
            return;
        if (size <= smallest) break;
    }
    if (!ellipsis) {
        block_ = TextBlock{};
        LayoutRichText(text(), TextLayoutParams{smallest, bold, width, true}, metrics, block_);
        return;
    }
    // One line at the smallest size, cut where "…" still fits after it.
    if (block_.lines.empty()) return;
    block_.lines.resize(1);
    TextLine& line = block_.lines.front();
    static constexpr std::string_view kEllipsis = "\u2026";
    const bool cutShort = shown.size() < text().size();
    float x = 0;
    for (size_t i = 0; i < line.runs.size(); ++i) {
        PlacedRun& run = line.runs[i];
        const float dots = metrics.advance(kEllipsis, run.style.bold, run.style.size);
        const bool last = i + 1 == line.runs.size();
        if (x + run.width + (last ? 0 : dots) <= width - dots ||
            (last && !cutShort && x + run.width <= width)) {
            x += run.width;
            continue;
        }
        // Keep the longest start of this run that "…" still fits after.
        std::string_view t = run.text;
        const size_t keep = longestFittingStart(t, [&](size_t bytes) {
            return bytes == 0 ||
                   x + metrics.advance(t.substr(0, bytes), run.style.bold, run.style.size) + dots <=
                       width;
        });
        std::string kept(t.substr(0, keep));
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        run.text = kept + std::string(kEllipsis);
        run.width = metrics.advance(run.text, run.style.bold, run.style.size);
        line.runs.resize(i + 1);
        line.width = x + run.width;
        block_.width = line.width;
        return;
    }
}

void Button::Click() {
    if (!interactable) return;
    // A handler may add or clear listeners (or destroy this button); call a copy.
    auto handlers = listeners_;
    for (auto& h : handlers) h();
}

Text* Button::caption() const {
    std::vector<GameObject*> stack{&gameObject()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o != &gameObject())
            if (auto* t = o->GetComponent<Text>()) return t;
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

void InputField::setTextAsTyped(std::string_view typed) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < typed.size();) {
        size_t len = utf8::sequenceAt(typed, i);
        if (len == 0) {  // a stray byte is dropped, not shown as garbage
            ++i;
            continue;
        }
        char c = typed[i];
        bool control = len == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
        if (!control) {
            if (count >= characterLimit) {
                // A letter made of several characters is kept whole or not at all.
                const size_t rest = breaks::graphemeEnd(typed, i);
                std::string whole = out + std::string(typed.substr(i, rest - i));
                out.resize(breaks::graphemeCut(whole, out.size()));
                break;
            }
            out.append(typed.substr(i, len));
            ++count;
        }
        i += len;
    }
    text_ = std::move(out);
}

void ScrollView::scrollBy(float dy) {
    if (content) content->rect.anchoredPosition.y += dy;
}

float ScrollView::roomDown() const {
    if (!content) return 0;
    return std::max(0.0f, gameObject().rect.world.y - content->rect.world.y);
}

float ScrollView::roomUp() const {
    if (!content) return 0;
    return std::max(0.0f, content->rect.world.top() - gameObject().rect.world.top());
}

namespace {
// The scroll view whose content holds `sv`'s own object.
ScrollView* outerOf(const ScrollView& sv) {
    const GameObject* inner = &sv.gameObject();
    for (GameObject* p = inner->parent(); p; p = p->parent()) {
        ScrollView* outer = p->scrollView();
        if (!outer || !outer->content) continue;
        for (const GameObject* o = inner; o; o = o->parent())
            if (o == outer->content) return outer;
    }
    return nullptr;
}
}  // namespace

ScrollView& scrollChained(ScrollView& sv, float dy) {
    for (ScrollView* v = &sv; v; v = outerOf(*v))
        if ((dy > 0 ? v->roomDown() : v->roomUp()) > 0) {
            v->scrollBy(dy);
            return *v;
        }
    sv.scrollBy(dy);  // at its end already: the layout keeps it there
    return sv;
}

float neededHeight(const GameObject& o) {
    float fromTop = 0, fromBottom = 0, other = 0;
    for (const auto& child : o.children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        const RectTransform& r = child->rect;
        const float lo = r.anchorMin.y, hi = r.anchorMax.y;
        if (hi > lo) {
            other = std::max(other, (kMinStretched - r.sizeDelta.y) / (hi - lo));
            continue;
        }
        // Measured from the anchor: how far the child reaches above and below it.
        const float above = r.anchoredPosition.y + (1 - r.pivot.y) * r.sizeDelta.y;
        const float below = r.pivot.y * r.sizeDelta.y - r.anchoredPosition.y;
        if (lo >= 1)
            fromTop = std::max(fromTop, below);
        else if (lo <= 0)
            fromBottom = std::max(fromBottom, above);
        else
            other = std::max({other, above / (1 - lo), below / lo});
    }
    return std::max(fromTop + fromBottom, other);
}

void CardColumns::decide(float canvasHeight, float room, float height) {
    two_ = false;
    list_ = nullptr;
    if (!frame || !body || canvasHeight >= kCanvasHeight - 0.5f || room < wideWidth) return;
    struct Part {
        float top, bottom;  // from the body's top, down
    };
    std::vector<Part> parts;
    float fixedBottom = 0, listNeeds = 0;
    for (const auto& child : body->children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        const RectTransform& r = child->rect;
        if (r.anchorMin.y <= 0 && r.anchorMax.y >= 1 && !list_) {
            // Stretched down the body: a list, the whole second column.
            list_ = child.get();
            listTop_ = -(r.anchoredPosition.y + (1 - r.pivot.y) * r.sizeDelta.y);
            listNeeds = kMinStretched - r.sizeDelta.y - listTop_;  // its foot margin too
            continue;
        }
        if (r.anchorMin.y < 1 || r.anchorMax.y < 1) return;  // not hung from the top
        const float bottom = r.pivot.y * r.sizeDelta.y - r.anchoredPosition.y;
        parts.push_back({bottom - r.sizeDelta.y, bottom});
        fixedBottom = std::max(fixedBottom, bottom);
    }
    // The frame's margins, as this canvas places the frame (it is laid out after the card).
    if (LowPlacement* lp = frame->lowPlacement()) lp->apply(frame->rect, canvasHeight);
    const float view = height + frame->rect.sizeDelta.y;
    if (list_) {
        // The parts above the list in the first column, the list beside them.
        if (parts.empty() || std::max(fixedBottom, listTop_ + listNeeds) <= view) {
            list_ = nullptr;
            return;
        }
        two_ = true;
        cut_ = fixedBottom + 1;  // no part goes over
        height_ = std::max(fixedBottom, listNeeds);
        return;
    }
    if (fixedBottom <= view) return;
    float best = fixedBottom;
    for (const Part& at : parts) {
        const float cut = at.top;
        if (cut <= 0) continue;
        bool straddled = false;
        for (const Part& p : parts)
            straddled = straddled || (p.top < cut - 0.5f && p.bottom > cut + 0.5f);
        if (straddled) continue;
        const float tallest = std::max(cut, fixedBottom - cut);
        if (tallest < best) {
            best = tallest;
            cut_ = cut;
        }
    }
    if (best >= fixedBottom) return;
    two_ = true;
    height_ = best;
}

Rect CardColumns::columnFor(const GameObject& part, const Rect& body) const {
    const float second = body.x + body.w - columnWidth;
    if (&part == list_) return {second, body.y, columnWidth, body.h + listTop_};
    const RectTransform& r = part.rect;
    const float top = r.pivot.y * r.sizeDelta.y - r.anchoredPosition.y - r.sizeDelta.y;
    if (top >= cut_ - 0.5f) return {second, body.y + cut_, columnWidth, body.h};
    return {body.x, body.y, columnWidth, body.h};
}

CardColumns* columnsOfBody(const GameObject& o) {
    GameObject* frame = o.parent();
    GameObject* card = frame ? frame->parent() : nullptr;
    CardColumns* c = card ? card->cardColumns() : nullptr;
    return c && c->body == &o && c->two() ? c : nullptr;
}

void LowPlacement::apply(RectTransform& rect, float canvasHeight) {
    const Applied want = canvasHeight >= kCanvasHeight - 0.5f    ? Applied::Own
                         : companion && !companion->activeSelf() ? Applied::Alone
                                                                 : Applied::Low;
    if (want == applied_) return;
    if (applied_ == Applied::Own)
        own_ = {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
    const Placement& p = want == Applied::Own ? own_ : want == Applied::Low ? low : alone;
    rect.anchorMin = p.anchorMin;
    rect.anchorMax = p.anchorMax;
    rect.pivot = p.pivot;
    rect.anchoredPosition = p.anchoredPosition;
    rect.sizeDelta = p.sizeDelta;
    applied_ = want;
}

}  // namespace platform
