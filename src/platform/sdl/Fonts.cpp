#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::sdl {

namespace fs = std::filesystem;

namespace {
// Widths are measured at this pixel size and scaled: large enough that the rounding of
// one measure is far below a pixel at any size the game draws.
constexpr int kMeasureSize = 64;
// The entries of each of the width memo's two generations: more than the words of the
// screens and of the part of the log in view.
constexpr size_t kWidthMemoGeneration = 2048;

class TtfMetrics : public FontMetrics {
public:
    explicit TtfMetrics(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}
    float advance(std::string_view utf8, bool bold, float size) override {
        return fonts_->advance(utf8, bold, size);
    }
    float lineHeight(float size) override { return FontSet::lineHeight(size); }

private:
    std::shared_ptr<FontSet> fonts_;
};
}  // namespace

std::shared_ptr<TtfLibrary> TtfLibrary::acquire(std::string& error) {
    static std::weak_ptr<TtfLibrary> running;
    if (auto lib = running.lock()) return lib;
    if (TTF_Init() != 0) {
        error = "SDL_ttf did not start: " + sdlError();
        return nullptr;
    }
    std::shared_ptr<TtfLibrary> lib(new TtfLibrary());
    running = lib;
    return lib;
}

bool FontSet::findFontFiles(fs::path& regular, fs::path& bold, std::string& error) {
    std::vector<fs::path> dirs;
    if (const char* env = std::getenv("CAMPUS_FONT_DIR"); env && *env) dirs.emplace_back(env);
    for (const char* d :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
          "/usr/local/share/fonts", "/usr/share/fonts/truetype"})
        dirs.emplace_back(d);
    std::error_code ec;
    for (const auto& dir : dirs) {
        if (fs::exists(dir / "DejaVuSans.ttf", ec) && fs::exists(dir / "DejaVuSans-Bold.ttf", ec)) {
            regular = dir / "DejaVuSans.ttf";
            bold = dir / "DejaVuSans-Bold.ttf";
            return true;
        }
    }
    error = "the DejaVu Sans fonts are missing (install fonts-dejavu-core, or set CAMPUS_FONT_DIR)";
    return false;
}

std::shared_ptr<FontSet> FontSet::shared(std::string& error) {
    static std::weak_ptr<FontSet> running;
    if (auto f = running.lock()) return f;
    std::shared_ptr<FontSet> f(new FontSet());
    if (!f->open(error)) return nullptr;
    running = f;
    return f;
}

bool FontSet::open(std::string& error) {
    fs::path regular, bold;
    if (!findFontFiles(regular, bold, error)) return false;
    library_ = TtfLibrary::acquire(error);
    if (!library_) return false;
    regularPath_ = regular.string();
    boldPath_ = bold.string();
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("CAMPUS_FALLBACK_FONTS"); env && *env) {
        std::string list = env;
        for (size_t at = 0; at <= list.size();) {
            size_t colon = list.find(':', at);
            if (colon == std::string::npos) colon = list.size();
            if (colon > at) candidates.push_back(list.substr(at, colon - at));
            at = colon + 1;
        }
    } else {
        candidates = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                      "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",
                      "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"};
    }
    std::error_code ec;
    for (const auto& c : candidates)
        if (fs::exists(c, ec)) fallbackPaths_.push_back(c);
    fallbackUsable_.assign(fallbackPaths_.size(), true);
    if (!font(false, kMeasureSize) || !font(true, kMeasureSize)) {
        error = "the font " + regularPath_ + " cannot be opened: " + sdlError();
        return false;
    }
    return true;
}

TTF_Font* FontSet::font(bool bold, int pixelSize, int face) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (face > 0) bold = false;
    auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const std::string& path = face == 0 ? (bold ? boldPath_ : regularPath_)
                              : static_cast<size_t>(face) <= fallbackPaths_.size()
                                  ? fallbackPaths_[face - 1]
                                  : regularPath_;
    FontPtr f(TTF_OpenFont(path.c_str(), pixelSize));
    if (!f) return nullptr;
    // Sub-pixel positioning keeps advances proportional to the size, so a line measured at
    // the reference size fits the same width when drawn at any other.
    TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT_SUBPIXEL);
    TTF_Font* raw = f.get();
    fonts_.emplace(key, std::move(f));
    return raw;
}

int FontSet::faceFor(uint32_t cp, bool bold) {
    auto& memo = faceOf_[bold ? 1 : 0];
    if (auto it = memo.find(cp); it != memo.end()) return it->second;
    int face = 0;
    TTF_Font* main = font(bold, kMeasureSize);
    if (main && !TTF_GlyphIsProvided32(main, cp)) {
        for (size_t i = 0; i < fallbackPaths_.size(); ++i) {
            if (!fallbackUsable_[i]) continue;
            bool wasOpen =
                fonts_.count(std::make_tuple(static_cast<int>(i + 1), false, kMeasureSize)) != 0;
            TTF_Font* f = font(false, kMeasureSize, static_cast<int>(i + 1));
            if (!f) {
                fallbackUsable_[i] = false;
                continue;
            }
            if (!wasOpen) ++fallbackOpened_;
            if (TTF_GlyphIsProvided32(f, cp)) {
                face = static_cast<int>(i + 1);
                break;
            }
        }
    }
    memo.emplace(cp, face);
    return face;
}

namespace {
const char* rightToLeftScript(uint32_t cp) {
    if ((cp >= 0x0590 && cp <= 0x05FF) || (cp >= 0xFB1D && cp <= 0xFB4F)) return "Hebr";
    if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
        (cp >= 0x08A0 && cp <= 0x08FF) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
        (cp >= 0xFE70 && cp <= 0xFEFF))
        return "Arab";
    return nullptr;
}
}  // namespace

FontSet::Shaping::Shaping(TTF_Font* font, const char* script) : font_(script ? font : nullptr) {
    if (!font_) return;
    TTF_SetFontDirection(font_, TTF_DIRECTION_RTL);
    TTF_SetFontScriptName(font_, script);
}

FontSet::Shaping::~Shaping() {
    if (!font_) return;
    TTF_SetFontDirection(font_, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font_, "Zzzz");
}

std::vector<FontSet::Span> FontSet::spans(std::string_view s, bool bold) {
    std::vector<Span> out;
    size_t start = 0;
    int current = 0;
    const char* script = nullptr;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0x80) {
            len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (i + len > s.size()) len = 1;
            cp = len == 1 ? c : c & (0xFF >> (len + 1));
            for (size_t k = 1; k < len; ++k)
                cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // ASCII stays with the main face and runs left to right; a blank goes with what it
        // stands in; only letters the main face lacks switch faces.
        int face = c < 0x80 ? 0 : faceFor(cp, bold);
        const char* rtl = c < 0x80 ? nullptr : rightToLeftScript(cp);
        if (c == ' ') {
            face = current;
            rtl = script;
        }
        if ((face != current || rtl != script) && i > start) {
            // Blanks after a right-to-left run go with what follows, or they would be laid
            // at its left.
            size_t end = i;
            if (script)
                while (end > start + 1 && s[end - 1] == ' ') --end;
            out.push_back({s.substr(start, end - start), current, script});
            start = end;
        }
        current = face;
        script = rtl;
        i += len;
    }
    if (start < s.size()) out.push_back({s.substr(start), current, script});
    return out;
}

void FontSet::makeActive() {
    static std::weak_ptr<FontMetrics> active;
    auto current = active.lock();
    if (current && current.get() == &activeFontMetrics()) return;
    auto m = std::make_shared<TtfMetrics>(shared_from_this());
    active = m;
    setActiveFontMetrics(std::move(m));
}

float FontSet::advance(std::string_view utf8, bool bold, float size) {
    if (utf8.empty()) return 0;
    Widths& memo = widths_[bold ? 1 : 0];
    if (auto it = memo.recent.find(utf8); it != memo.recent.end())
        return it->second * size / kMeasureSize;
    float w = 0;
    if (auto old = memo.older.find(utf8); old != memo.older.end()) {
        w = old->second;
    } else {
        int sum = 0;
        for (const Span& span : spans(utf8, bold)) {
            std::string part(span.text);
            int pw = 0, ph = 0;
            TTF_Font* f = font(bold, kMeasureSize, span.face);
            Shaping shaping(f, span.script);
            if (f && TTF_SizeUTF8(f, part.c_str(), &pw, &ph) == 0) sum += pw;
        }
        w = static_cast<float>(sum);
    }
    if (memo.recent.size() >= kWidthMemoGeneration) {
        memo.older = std::move(memo.recent);
        memo.recent = WidthMemo{};
        memo.recent.reserve(kWidthMemoGeneration);
    }
    memo.recent.emplace(std::string(utf8), w);
    return w * size / kMeasureSize;
}

FontSet::VMetrics FontSet::vmetrics(bool bold, int pixelSize) {
    TTF_Font* f = font(bold, pixelSize);
    if (!f) return {pixelSize, pixelSize};
    return {TTF_FontAscent(f), TTF_FontHeight(f)};
}

}  // namespace platform::sdl
