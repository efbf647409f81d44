// The game's two faces, DejaVu Sans and DejaVu Sans Bold, opened at whatever pixel sizes the
// screen needs, and the font metrics that let the shared text layout measure with them.
// Letters DejaVu lacks come from fallback faces, each opened only when a letter of its script
// first shows (in the browser, fetched from the page only then): Droid Sans Fallback for
// Chinese, Japanese and Korean, Noto Sans UI for Devanagari, Bengali, Tamil and Thai, and
// Symbola for emoji and whatever else is left (fonts-droid-fallback, fonts-noto-ui-core,
// fonts-symbola), or the files $CAMPUS_FALLBACK_FONTS lists (separated by ':'), for any letter.
// The browser's package carries the two faces cut to the letters the game shows by itself
// (web/cutfonts.py); a letter beyond the cut comes from the whole face of the same weight,
// fetched from the page the first time one shows, before any fallback is asked.
// HarfBuzz (through SDL_ttf) shapes each span in its script: Arabic and Hebrew right to left
// with their letters joined, the Indic scripts with their signs reordered and combined.
// Layout measures in canvas units at one large reference size and scales linearly (the
// faces are hinted for sub-pixel positioning, so advances scale without rounding drift);
// drawing rasterises at the real pixel size. Layout and drawing therefore agree on every
// line break at any window size.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/TextLayout.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class FontSet : public std::enable_shared_from_this<FontSet> {
public:
    // The process's fonts, opened on first use; null with a one-line reason when the font
    // files or SDL_ttf are missing.
    static std::shared_ptr<FontSet> shared(std::string& error);
    // Where the font files are looked for ($CAMPUS_FONT_DIR first).
    static bool findFontFiles(std::filesystem::path& regular, std::filesystem::path& bold,
                              std::string& error);

    // The face at a pixel size (at least 1); null only if the file became unreadable.
    // `face` 0 is DejaVu (regular or bold), 1 and up the fallbacks (which have no bold),
    // kWholeFace DejaVu's whole face where face 0 is a cut one (the browser's).
    TTF_Font* font(bool bold, int pixelSize, int face = 0);
    static constexpr int kWholeFace = -1;

    // The scripts a fallback face is for (Any: whatever letter no other face has).
    enum class Script { Any, Hebrew, Arabic, Devanagari, Bengali, Tamil, Thai, Cjk };
    static Script scriptOf(uint32_t codepoint);
    // The tag HarfBuzz shapes a script by, or null for one that needs no shaping of its own.
    static const char* scriptTag(Script script);
    static bool rightToLeft(const char* tag);

    // A run cut where the face that has its letters changes.
    // A run of a script that is shaped (Arabic, Hebrew right to left; the Indic scripts and
    // Thai) is its own span, shaped in its script when measured and drawn.
    struct Span {
        std::string_view text;
        int face;
        const char* script = nullptr;  // the shaped script's tag, or null
        bool rightToLeft = false;
    };
    // Sets a face up for a span while it lives (and back after).
    class Shaping {
    public:
        Shaping(TTF_Font* font, const char* script, bool rightToLeft);
        ~Shaping();
        Shaping(const Shaping&) = delete;
        Shaping& operator=(const Shaping&) = delete;

    private:
        TTF_Font* font_;
    };
    std::vector<Span> spans(std::string_view utf8, bool bold);
    // The fallback files found (opened or not).
    const std::vector<std::string>& fallbackFiles() const { return fallbackPaths_; }
    // How many fallback faces have been opened so far.
    size_t fallbacksOpened() const { return fallbackOpened_; }

    // Makes the shared layout measure with these fonts (once; later calls change nothing, so
    // laid-out text stays valid).
    void makeActive();

    // Width in canvas units of a run at `size` units, as laid out.
    float advance(std::string_view utf8, bool bold, float size);
    static float lineHeight(float size) { return size * kLineSpacing; }

    // Vertical placement of a face at a pixel size, for baselines.
    struct VMetrics {
        int ascent = 0;
        int height = 0;
    };
    VMetrics vmetrics(bool bold, int pixelSize);

    // Line spacing of the game: roomy enough for a comfortable read of the log.
    static constexpr float kLineSpacing = 1.3f;

private:
    FontSet() = default;
    bool open(std::string& error);

    std::shared_ptr<TtfLibrary> library_;
    int faceFor(uint32_t codepoint, bool bold);
    std::string regularPath_, boldPath_;
    std::string wholePath_[2];  // regular, bold; empty where face 0 is whole
    std::vector<std::string> fallbackPaths_;
    std::vector<Script> fallbackScript_;
    std::vector<bool> fallbackUsable_;
    std::set<std::string> fetched_;  // the browser's faces looked for in the page already
    size_t fallbackOpened_ = 0;
    std::unordered_map<uint32_t, int> faceOf_[2];
    std::map<std::tuple<int, bool, int>, FontPtr> fonts_;
    // Measured widths at the reference size, per face; words repeat endlessly in a life log,
    // but a long one also holds tens of thousands that come once (its day numbers, its sums).
    // Two generations keep the memo small: a full one becomes the older, and a width found
    // only there moves back into the newer.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using WidthMemo = std::unordered_map<std::string, float, TextHash, std::equal_to<>>;
    struct Widths {
        WidthMemo recent, older;
    };
    Widths widths_[2];
    std::shared_ptr<FontMetrics> metrics_;
};

}  // namespace platform::sdl
