#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>
#endif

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
// The fallback faces, each for the letters of its scripts, from Debian's font packages
// (fonts-droid-fallback, fonts-noto-ui-core, fonts-symbola). Symbola takes whatever is left.
// The page carries those marked for it (scripts/web copies them beside the game).
using Script = FontSet::Script;
struct Fallback {
    Script script;
    const char* file;
    const char* dir;
    bool inPage;
};
const Fallback kFallbacks[] = {
    {Script::Cjk, "DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid", false},
    // Korean's syllables are in this one only.
    {Script::Cjk, "DroidSansFallback.ttf", "/usr/share/fonts-droid-fallback/truetype", true},
    {Script::Devanagari, "NotoSansDevanagariUI-Regular.ttf", "/usr/share/fonts/truetype/noto",
     true},
    {Script::Bengali, "NotoSansBengaliUI-Regular.ttf", "/usr/share/fonts/truetype/noto", true},
    {Script::Tamil, "NotoSansTamilUI-Regular.ttf", "/usr/share/fonts/truetype/noto", true},
    {Script::Thai, "NotoSansThaiUI-Regular.ttf", "/usr/share/fonts/truetype/noto", true},
    {Script::Any, "Symbola_hint.ttf", "/usr/share/fonts/truetype/ancient-scripts", true},
};
#ifdef __EMSCRIPTEN__
// Where the page keeps the fallbacks it fetched, and where it fetches them from.
constexpr const char* kPageFonts = "/fonts";
constexpr const char* kPageFontsUrl = "fonts";
#endif

bool inAny(uint32_t cp, std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
    for (const auto& [from, to] : ranges)
        if (cp >= from && cp <= to) return true;
    return false;
}
}  // namespace

FontSet::Script FontSet::scriptOf(uint32_t cp) {
    if (cp < 0x0590) return Script::Any;
    if (inAny(cp, {{0x0590, 0x05FF}, {0xFB1D, 0xFB4F}})) return Script::Hebrew;
    if (inAny(cp, {{0x0600, 0x06FF},
                   {0x0750, 0x077F},
                   {0x08A0, 0x08FF},
                   {0xFB50, 0xFDFF},
                   {0xFE70, 0xFEFF}}))
        return Script::Arabic;
    if (inAny(cp, {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}})) return Script::Devanagari;
    if (inAny(cp, {{0x0980, 0x09FF}})) return Script::Bengali;
    if (inAny(cp, {{0x0B80, 0x0BFF}})) return Script::Tamil;
    if (inAny(cp, {{0x0E00, 0x0E7F}})) return Script::Thai;
    if (inAny(cp, {{0x1100, 0x11FF},
                   {0x2E80, 0x2FDF},
                   {0x3000, 0x9FFF},
                   {0xA960, 0xA97F},
                   {0xAC00, 0xD7FF},
                   {0xF900, 0xFAFF},
                   {0xFE30, 0xFE4F},
                   {0xFF00, 0xFFEF},
                   {0x20000, 0x3FFFF}}))
        return Script::Cjk;
    return Script::Any;
}

bool FontSet::rightToLeft(const char* tag) {
    return tag && (std::strcmp(tag, "Hebr") == 0 || std::strcmp(tag, "Arab") == 0);
}

const char* FontSet::scriptTag(Script script) {
    switch (script) {
        case Script::Hebrew:
            return "Hebr";
        case Script::Arabic:
            return "Arab";
        case Script::Devanagari:
            return "Deva";
        case Script::Bengali:
            return "Beng";
        case Script::Tamil:
            return "Taml";
        case Script::Thai:
            return "Thai";
        default:
            return nullptr;
    }
}

std::shared_ptr<TtfLibrary> TtfLibrary::acquire(std::string& error) {
    // Weak, so the library lives only as long as its holders; after the last one lets go, the next
    // call starts it again. A failed start is not remembered either.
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
        // Both files must be in the same directory, and subdirectories are not searched. With the
        // error code, a directory that cannot be read counts as lacking them instead of throwing.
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
    // The constructor is private, which rules out make_shared. A set whose open() fails is dropped
    // here, so the next call tries afresh.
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
#ifdef __EMSCRIPTEN__
    // The package's two faces are cut to the game's own letters; the whole ones lie in fonts/.
    wholePath_[0] = std::string(kPageFonts) + "/" + regular.filename().string();
    wholePath_[1] = std::string(kPageFonts) + "/" + bold.filename().string();
#endif
    if (const char* env = std::getenv("CAMPUS_FALLBACK_FONTS"); env && *env) {
        std::string list = env;
        for (size_t at = 0; at <= list.size();) {
            size_t colon = list.find(':', at);
            if (colon == std::string::npos) colon = list.size();
            std::error_code ec;
            if (colon > at && fs::exists(list.substr(at, colon - at), ec)) {
                fallbackPaths_.push_back(list.substr(at, colon - at));
                fallbackScript_.push_back(Script::Any);
            }
            at = colon + 1;
        }
    } else {
        for (const Fallback& f : kFallbacks) {
#ifdef __EMSCRIPTEN__
            // The page fetches a fallback the first time a letter needs it.
            if (!f.inPage) continue;
            fallbackPaths_.push_back(std::string(kPageFonts) + "/" + f.file);
            fallbackScript_.push_back(f.script);
#else
            std::error_code ec;
            const fs::path path = fs::path(f.dir) / f.file;
            if (!fs::exists(path, ec)) continue;
            fallbackPaths_.push_back(path.string());
            fallbackScript_.push_back(f.script);
#endif
        }
    }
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
                              : face == kWholeFace && !wholePath_[bold].empty() ? wholePath_[bold]
                              : face > 0 && static_cast<size_t>(face) <= fallbackPaths_.size()
                                  ? fallbackPaths_[face - 1]
                                  : regularPath_;
#ifdef __EMSCRIPTEN__
    // A fallback or a whole face not fetched yet comes from the page's folder now: the game
    // waits for it (the browser goes on meanwhile), once; a file the page lacks leaves its
    // letters to the next face.
    if (face != 0 && fetched_.insert(path).second) {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            mkdir(kPageFonts, 0755);
            const std::string url =
                std::string(kPageFontsUrl) + "/" + fs::path(path).filename().string();
            emscripten_wget(url.c_str(), path.c_str());
        }
    }
#endif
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
    if (main && !TTF_GlyphIsProvided32(main, cp) && !wholePath_[bold].empty()) {
        // Beyond the cut: the whole face has the letter as the desktop's face does.
        TTF_Font* whole = font(bold, kMeasureSize, kWholeFace);
        if (whole && TTF_GlyphIsProvided32(whole, cp)) face = kWholeFace;
    }
    if (face == 0 && main && !TTF_GlyphIsProvided32(main, cp)) {
        const Script script = scriptOf(cp);
        // First the faces made for the letter's script, then those for any letter: a face
        // for another script is never opened (nor, in the browser, fetched) for it.
        for (int pass = 0; pass < 2 && face == 0; ++pass) {
            const Script wanted = pass == 0 ? script : Script::Any;
            if (pass == 1 && script == Script::Any) break;
            for (size_t i = 0; i < fallbackPaths_.size(); ++i) {
                if (!fallbackUsable_[i] || fallbackScript_[i] != wanted) continue;
                const auto key = std::make_tuple(static_cast<int>(i + 1), false, kMeasureSize);
                const bool wasOpen = fonts_.count(key) != 0;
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
    }
    memo.emplace(cp, face);
    return face;
}

FontSet::Shaping::Shaping(TTF_Font* font, const char* script, bool rightToLeft)
    : font_(script ? font : nullptr) {
    if (!font_) return;
    TTF_SetFontDirection(font_, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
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
        const char* tag = c < 0x80 ? nullptr : scriptTag(scriptOf(cp));
        if (c == ' ') {
            face = current;
            tag = script;
        }
        if ((face != current || tag != script) && i > start) {
            // Blanks after a right-to-left run go with what follows, or they would be laid
            // at its left.
            size_t end = i;
            if (script && rightToLeft(script))
                while (end > start + 1 && s[end - 1] == ' ') --end;
            out.push_back({s.substr(start, end - start), current, script, rightToLeft(script)});
            start = end;
        }
        current = face;
        script = tag;
        i += len;
    }
    if (start < s.size()) out.push_back({s.substr(start), current, script, rightToLeft(script)});
    // Words of right-to-left scripts that follow one another (Arabic then Hebrew) read as one
    // run: the first stands rightmost, so their spans go left to right in reverse.
    for (size_t i = 0; i < out.size();) {
        size_t j = i;
        while (j < out.size() && out[j].rightToLeft) ++j;
        if (j - i > 1)
            std::reverse(out.begin() + static_cast<std::ptrdiff_t>(i),
                         out.begin() + static_cast<std::ptrdiff_t>(j));
        i = j == i ? i + 1 : j;
    }
    return out;
}

void FontSet::makeActive() {
    static std::weak_ptr<FontMetrics> active;
    auto current = active.lock();
    // Installs a new adapter only if the last one is gone or other metrics have taken its place.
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
            Shaping shaping(f, span.script, span.rightToLeft);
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
    // Without a face, the pixel size stands in for both values, so callers still get a usable
    // height.
    if (!f) return {pixelSize, pixelSize};
    return {TTF_FontAscent(f), TTF_FontHeight(f)};
}

}  // namespace platform::sdl
