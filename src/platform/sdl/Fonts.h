// The game's two faces, DejaVu Sans and DejaVu Sans Bold, opened at whatever pixel sizes the
// screen needs, and the font metrics that let the shared text layout measure with them.
// Layout measures in canvas units at one large reference size and scales linearly (the
// faces are hinted for sub-pixel positioning, so advances scale without rounding drift);
// drawing rasterises at the real pixel size. Layout and drawing therefore agree on every
// line break at any window size.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
    TTF_Font* font(bool bold, int pixelSize);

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
    std::string regularPath_, boldPath_;
    std::map<std::pair<bool, int>, FontPtr> fonts_;
    // Measured widths at the reference size, per face; words repeat endlessly in a life log.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, float, TextHash, std::equal_to<>> widths_[2];
    std::shared_ptr<FontMetrics> metrics_;
};

}  // namespace platform::sdl
