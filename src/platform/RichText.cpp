#include "platform/RichText.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace platform {

namespace {

constexpr float kMinSize = 1;
constexpr float kMaxSize = 200;

enum class TagKind { BoldOpen, BoldClose, ColorOpen, ColorClose, SizeOpen, SizeClose, Less };

struct Tag {
    TagKind kind;
    size_t length;  // bytes from '<' to '>' inclusive
    uint32_t rgba = 0;
    float size = 0;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "#" already read; `body` starts at the first hex digit. On success `used` is the digits' count.
std::optional<uint32_t> ReadColor(std::string_view body, size_t& used) {
    uint32_t value = 0;
    size_t n = 0;
    // At most 9 looks: a ninth digit already makes the colour bad, so a long run costs nothing.
    while (n < body.size() && n < 9 && HexValue(body[n]) >= 0) {
        value = (value << 4) | static_cast<uint32_t>(HexValue(body[n]));
        ++n;
    }
    used = n;
    switch (n) {
        case 3: {  // #RGB: each digit doubled, opaque
            uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
            return (r * 0x11) << 24 | (g * 0x11) << 16 | (b * 0x11) << 8 | 0xFF;
        }
        case 6:
            return value << 8 | 0xFF;
        case 8:
            return value;
        default:
            return std::nullopt;
    }
}

// Digits, optionally "." and more digits; clamped to the size range. The scan stops at the
// first byte that cannot belong to the number, so a long bad tag is read only once.
std::optional<float> ReadSize(std::string_view body, size_t& used) {
    size_t n = 0;
    double value = 0;
    while (n < body.size() && IsDigit(body[n])) {
        value = std::min(value * 10 + (body[n] - '0'), 1e6);  // past 200 the rest is moot
        ++n;
    }
    if (n == 0) return std::nullopt;
    if (n < body.size() && body[n] == '.') {
        size_t m = n + 1;
        double scale = 0.1;
        while (m < body.size() && IsDigit(body[m])) {
            value += (body[m] - '0') * scale;
            scale /= 10;
            ++m;
        }
        if (m == n + 1) return std::nullopt;
        n = m;
    }
    used = n;
    return static_cast<float>(std::clamp(value, double{kMinSize}, double{kMaxSize}));
}

// A well-formed tag at s[0] == '<', or nothing.
std::optional<Tag> ReadTag(std::string_view s) {
    const std::string_view rest = s.substr(1);
    auto closesAt = [&](size_t at) { return at < rest.size() && rest[at] == '>'; };

    if (rest.starts_with("lt>")) return Tag{TagKind::Less, 4};
    if (rest.starts_with("b>")) return Tag{TagKind::BoldOpen, 3};
    if (rest.starts_with("/b>")) return Tag{TagKind::BoldClose, 4};
    if (rest.starts_with("/color>")) return Tag{TagKind::ColorClose, 8};
    if (rest.starts_with("/size>")) return Tag{TagKind::SizeClose, 7};

    if (rest.starts_with("color=#")) {
        constexpr size_t head = 7;
        size_t used = 0;
        auto rgba = ReadColor(rest.substr(head), used);
        if (!rgba || !closesAt(head + used)) return std::nullopt;
        return Tag{TagKind::ColorOpen, 1 + head + used + 1, *rgba};
    }

    const bool close = rest.starts_with("/size=");
    if (close || rest.starts_with("size=")) {
        const size_t head = close ? 6 : 5;
        size_t used = 0;
        auto size = ReadSize(rest.substr(head), used);
        if (!size || !closesAt(head + used)) return std::nullopt;
        // "</size=20>" is how the game closes a size; the number it carries means nothing.
        return Tag{close ? TagKind::SizeClose : TagKind::SizeOpen, 1 + head + used + 1, 0, *size};
    }
    return std::nullopt;
}

// The open tags, one stack per kind.
class StyleStack {
public:
    // A close with nothing of its kind open is refused, and shown as text.
    bool accepts(const Tag& tag) const {
        switch (tag.kind) {
            case TagKind::BoldClose:
                return bold_ > 0;
            case TagKind::ColorClose:
                return !colors_.empty();
            case TagKind::SizeClose:
                return !sizes_.empty();
            default:
                return true;
        }
    }

    // Only for a tag that accepts() took.
    void apply(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::BoldOpen:
                ++bold_;
                break;
            case TagKind::BoldClose:
                --bold_;
                break;
            case TagKind::ColorOpen:
                colors_.push_back(tag.rgba);
                break;
            case TagKind::ColorClose:
                colors_.pop_back();
                break;
            case TagKind::SizeOpen:
                sizes_.push_back(tag.size);
                break;
            case TagKind::SizeClose:
                sizes_.pop_back();
                break;
            case TagKind::Less:
                break;
        }
    }

    TextStyle style() const {
        TextStyle s;
        s.bold = bold_ > 0;
        s.hasColor = !colors_.empty();
        s.rgba = s.hasColor ? colors_.back() : 0;
        s.size = sizes_.empty() ? 0 : sizes_.back();
        return s;
    }

private:
    size_t bold_ = 0;
    std::vector<uint32_t> colors_;
    std::vector<float> sizes_;
};

// The one walk over the source that both entry points share. `sink` gets
// text(std::string_view, const TextStyle&) for literal bytes and lineBreak(const TextStyle&).
// Every byte is looked at a bounded number of times: text is skipped with find_first_of, and a
// tag that turns out bad is read no further than the first byte that broke it, which is never
// past the next '<'.
// Returns the style still open at the end (the default when every tag was closed).
template <typename Sink>
TextStyle Walk(std::string_view source, Sink& sink) {
    StyleStack stack;
    size_t textStart = 0;
    auto flush = [&](size_t end) {
        if (end > textStart) sink.text(source.substr(textStart, end - textStart), stack.style());
    };

    size_t i = 0;
    while ((i = source.find_first_of("<\n", i)) != std::string_view::npos) {
        if (source[i] == '\n') {
            flush(i);
            sink.lineBreak(stack.style());
            textStart = ++i;
            continue;
        }
        auto tag = ReadTag(source.substr(i));
        if (!tag || !stack.accepts(*tag)) {
            ++i;  // a literal '<'
            continue;
        }
        flush(i);
        if (tag->kind == TagKind::Less)
            sink.text("<", stack.style());
        else
            stack.apply(*tag);
        i += tag->length;
        textStart = i;
    }
    flush(source.size());
    return stack.style();
}

}  // namespace

void ForEachRichTextRun(std::string_view source, const std::function<void(const TextRun&)>& onRun) {
    // The run being gathered: adjacent text of one style is one run. Its text is reused from
    // run to run, so a long text costs no allocation per run.
    struct Sink {
        const std::function<void(const TextRun&)>& onRun;
        TextRun run;
        bool pending = false;
        void emit() {
            if (pending) onRun(run);
            pending = false;
        }
        void text(std::string_view t, const TextStyle& style) {
            if (pending && run.style == style) {
                run.text.append(t);
                return;
            }
            emit();
            run.text.assign(t);
            run.style = style;
            run.lineBreak = false;
            pending = true;
        }
        void lineBreak(const TextStyle& style) {
            emit();
            onRun(TextRun{"\n", style, true});
        }
    } sink{onRun, {}, false};
    Walk(source, sink);
    sink.emit();
}

std::vector<TextRun> ParseRichText(std::string_view source) {
    std::vector<TextRun> runs;
    ForEachRichTextRun(source, [&runs](const TextRun& run) { runs.push_back(run); });
    return runs;
}

std::string StripRichText(std::string_view source) {
    struct Sink {
        std::string out;
        void text(std::string_view t, const TextStyle&) { out.append(t); }
        void lineBreak(const TextStyle&) { out += '\n'; }
    } sink;
    sink.out.reserve(source.size());
    Walk(source, sink);
    return std::move(sink.out);
}

bool ClosesEveryTag(std::string_view source) {
    struct Sink {
        void text(std::string_view, const TextStyle&) {}
        void lineBreak(const TextStyle&) {}
    } sink;
    return Walk(source, sink) == TextStyle{};
}

std::string EscapeRichText(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    size_t from = 0;
    for (size_t at; (at = plain.find('<', from)) != std::string_view::npos; from = at + 1) {
        out.append(plain.substr(from, at - from));
        out += "<lt>";
    }
    out.append(plain.substr(from));
    return out;
}

}  // namespace platform
