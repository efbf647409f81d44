// Draws the active scene graph onto an SDL renderer: the canvas, of the target's own shape,
// scaled to fill it, panels with rounded corners and borders, rich text, buttons in
// their normal, hover, pressed and non-interactable looks, progress bars, input fields with a
// caret, scroll views clipped to their viewport with a thin scroll bar, and the focus ring.
//
// A frame is worked out first as a short list of draw commands, then executed. The list's
// hash tells the window whether anything on screen changed, so an idle game neither redraws
// nor presents. Text is rasterised a line at a time into textures kept in a least-recently-used
// cache, and only the lines in view are looked at, so a life log of thousands of days costs
// the same per frame as a short one.
//
// On the software renderer the frame is drawn straight into the surface it presents, by the
// loops below rather than SDL's blitters: SDL's generic paths (a fill that bypasses the
// cache, a per-pixel blend with colour modulation) cost several times the frame's budget.
// Only scaled copies (a tween in progress) are left to SDL, in their place in the order. A
// card over the screen keeps its pixels from frame to frame and is drawn again only where
// something on it changed.
//
// On a GPU renderer (the browser's, a phone's) every picture is copied into the pages of a
// texture atlas (Atlas.h) and the frame goes to SDL as triangles, one SDL_RenderGeometry call
// for each run of commands on the same page: fills are drawn from the page's white square,
// and clipping is done on the triangles themselves, so nothing but a change of page (or a
// picture too tall for a page, drawn from its own texture) starts a new call.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/Atlas.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// Where the canvas lies in the target: the canvas takes the target's shape (canvasFor) either
// way up and is scaled to fill it; what is left (a pixel's rounding at most) is centred.
struct Viewport {
    int width = 0;  // the target, in pixels
    int height = 0;
    Vec2 canvas{kCanvasWidth, kCanvasHeight};  // the canvas's size, in canvas units
    float scale = 1;                           // pixels per canvas unit
    float left = 0;                            // the canvas's top-left corner, in pixels
    float top = 0;

    static Viewport fit(int width, int height);
    SDL_FRect toPixels(const Rect& canvas) const;
    // A pixel position (y down) to the canvas (y up).
    Vec2 toCanvas(float px, float py) const;
    SDL_Rect canvasPixels() const;
};

// What the pointer and the keyboard are doing, as far as looks go. The pointers are only
// compared, never followed, so a stale one is harmless.
struct Interaction {
    const GameObject* hovered = nullptr;
    const GameObject* pressed = nullptr;
    const GameObject* focused = nullptr;
    bool focusRing = false;  // shown once the keyboard is used
    bool caretOn = true;     // the blink phase of the caret in the focused field
};

// A surface's pixels as the software drawing sees them.
struct Pixels;

class Renderer {
public:
    // `canvas`: the surface a software renderer draws into, when it is not a window's (a
    // window's own surface is found from the renderer).
    Renderer(SDL_Renderer* target, std::shared_ptr<FontSet> fonts, SDL_Surface* canvas = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Works out the frame; true when it differs from the frame last drawn.
    bool prepare(Engine& engine, const Viewport& viewport, const Interaction& ui);
    // Draws the prepared frame (the caller presents).
    void draw();

    // The colour around the canvas.
    static constexpr Color kLetterbox = 0x0E1422FF;
    // The focus ring: a dark line against the button, a light one around it. Every button
    // colour (and every background) stands at least 3:1 from one of the two.
    static constexpr Color kFocusInner = 0x0B1220FF;
    static constexpr Color kFocusOuter = 0xFFFFFFFF;
    // The look of a button that cannot be used yet: its fill greyed, its caption in a colour
    // that stays readable on it (on the fill, or on the screen for a button without one).
    static Color disabledFill(Color fill);
    static Color disabledCaption(bool filled);
    static constexpr Color kDisabledGhostCaption = 0x5F6673FF;
    // A field's placeholder: lighter than typed text, still readable on the field.
    static constexpr Color kPlaceholder = 0x646B78FF;
    // Size of a bar's number, in canvas units.
    // Size of the text in input fields, in canvas units.
    static constexpr float kFieldTextSize = 21;

    size_t cachedLines() const { return lines_.size(); }
    // Every line of text in the prepared frame: the text's frame and where its letters go,
    // in pixels, so a letter drawn past its frame shows.
    struct DrawnLine {
        static constexpr size_t kNoLine = static_cast<size_t>(-1);
        const GameObject* owner;
        SDL_Rect frame;
        SDL_Rect drawn;
        size_t line;  // the text's line number; kNoLine for a bar's number or a mark
    };
    const std::vector<DrawnLine>& drawnLines() const { return drawnLines_; }
    size_t commandCount() const { return commands_.size(); }

    // The atlas's pages: enough for several screens of text, small enough for any GPU.
    static constexpr int kAtlasPageSize = 2048;
    static constexpr int kAtlasPages = 3;  // 48 MB at most, the line cache's own budget
    // Draws every frame from the atlas in batches, as on a GPU renderer, whatever the target
    // (tests and benchmarks do so on the software renderer, which SDL draws such triangles on
    // as the copies and fills they are). Pages smaller or fewer than a GPU renderer's make
    // pages be emptied within a frame.
    void drawInBatches(int pageSize = kAtlasPageSize, int maxPages = kAtlasPages);
    bool drawsInBatches() const { return batched_; }
    // The calls that drew the last frame in batches (SDL_RenderGeometry, one for each run of
    // commands on the same texture), and the atlas as it stands.
    size_t drawCalls() const { return drawCalls_; }
    const AtlasPacker* atlas() const { return atlas_ ? &*atlas_ : nullptr; }

private:
    // A picture to copy: a texture for SDL to draw, or on the software renderer its pixels
    // (ARGB, straight alpha), with a texture made from them only if SDL must draw it.
    struct Bitmap {
        mutable TexturePtr texture;
        SurfacePtr pixels;
        bool shape = false;  // a white shape, drawn in the colour given with each copy
        std::vector<std::pair<int, int>> ink;  // each row's columns that are not clear
        mutable AtlasPacker::Place place;      // where it lies in the atlas, if it does
        explicit operator bool() const { return texture || pixels; }
        SDL_Texture* textureFor(SDL_Renderer* target) const;
    };
    Bitmap makeBitmap(SurfacePtr surface);

    struct Command {
        enum class Kind : uint8_t { Fill, Image };
        Kind kind = Kind::Fill;
        SDL_Rect clip{};
        SDL_Rect dst{};
        SDL_Rect src{};   // images: the part of the texture; w == 0 for all of it
        Color color = 0;  // fills; images: colour and alpha modulation
        const Bitmap* bitmap = nullptr;
        uint64_t stamp = 0;   // what the texture holds, for the frame's hash
        uint32_t origin = 0;  // drawn: the prepared command it comes from
    };
    // The commands from `first` on, less what a later opaque fill hides: a command wholly
    // under one is dropped, and a large fill (the dim behind a card, the ground under it) is
    // drawn only around it. The pixels are the same; the blending of hidden ones is saved.
    void dropHidden(size_t first);
    std::vector<Command> toDraw_;
    // The surface the software renderer presents, when its pixels are ours to draw.
    SDL_Surface* ownCanvas();
    void drawOwn(SDL_Surface* canvas, bool covered);
    bool ownCopy(const Command& c) const;
    void drawOne(const Pixels& px, const Command& c, const SDL_Rect& part);
    void foldOnSolid();
    std::vector<SDL_Rect> seen_;
    // Behind a card, the screen under its see-through dim, dim included, as last drawn: while
    // none of it changes it is copied back instead of drawn layer by layer again.
    size_t backdropEnd(std::vector<SDL_Rect>& parts) const;
    std::vector<Uint32> backdrop_;
    uint64_t backdropKey_ = 0;
    uint64_t lastBackdrop_ = 0;  // the backdrop of the frame before
    std::vector<SDL_Rect> backdropParts_;
    // What the card over the backdrop held when last drawn (0: nothing kept).
    uint64_t cardKey_ = 0;
    std::vector<std::pair<SDL_Rect, uint64_t>> cardCommands_;  // each with where it lies
    void drawWithSdl(const Command& c, SDL_Rect& clip);
    // Drawing in batches from the atlas.
    void drawBatched();
    SDL_Texture* atlasPage(int page);
    // The texture a picture is drawn from and where in it: its atlas page (placed there
    // first when it is not) or its own texture.
    // `page`: the atlas page, -1 for a texture of its own.
    SDL_Texture* source(const Bitmap& b, SDL_FRect& texels, float& texW, float& texH, int& page);
    void flushBatch();
    bool batched_ = false;
    std::optional<AtlasPacker> atlas_;
    int atlasPageSize_ = kAtlasPageSize;
    int atlasPages_ = kAtlasPages;
    std::vector<TexturePtr> pages_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    int batchPage_ = -1;  // the atlas page the batch draws from; -1 for a texture of its own
    size_t drawCalls_ = 0;
    std::vector<Uint32> upload_;

    // A rasterised line of text: its texture and where it sits from the line's origin.
    struct LineTexture {
        Bitmap image;
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct LineKey {
        const void* owner;
        uint64_t index;  // the line's key (Text::lineKey)
        bool operator==(const LineKey&) const = default;
    };
    struct LineKeyHash {
        size_t operator()(const LineKey& k) const {
            return std::hash<const void*>()(k.owner) * 31 + std::hash<uint64_t>()(k.index);
        }
    };
    struct LineEntry {
        LineKey key;
        uint64_t quickStamp;   // the owner's revision, width, scale and look
        uint64_t fingerprint;  // the line's own content, to keep lines an append left alone
        LineTexture line;
        size_t bytes;
        uint64_t frame = 0;  // the last frame that drew it
    };
    struct TextLook {
        bool hasColor = false;  // a caption's colour, set by its button's look
        Color color = 0;        // runs without a colour of their own
        uint8_t alpha = 255;    // multiplies every run (faded captions)
    };

    void visit(GameObject& o, const TextLook* captionLook);
    void addPanel(GameObject& o, const Panel& p, const Button* b, const InputField* f);
    void addBar(GameObject& o, const ProgressBar& bar);
    void addField(GameObject& o, const InputField& f);
    void addText(GameObject& o, Text& t, const TextLook* captionLook);
    void addScrollBar(GameObject& o, const ScrollView& sv);
    void addPlot(GameObject& o, const LinePlot& plot);
    void addFocusRing(const GameObject& o);

    void fill(const SDL_Rect& clip, SDL_Rect dst, Color c);
    void image(const SDL_Rect& clip, SDL_Rect dst, const Bitmap* bitmap, SDL_Rect src, Color mod,
               uint64_t stamp);
    void roundFill(const SDL_Rect& clip, SDL_FRect dst, float radius, Color c);
    void roundRing(const SDL_Rect& clip, SDL_FRect dst, float radius, float thickness, Color c);
    SDL_Rect clipOf(const GameObject& o) const;
    const Bitmap* cornerMask(int radius, int thickness);

    const LineEntry* lineTexture(const void* owner, uint64_t index, uint64_t quickStamp,
                                 const TextLine& line, const TextLook& look, float scale);
    LineTexture rasterise(const TextLine& line, const TextLook& look, float scale);
    void evict();

    SDL_Renderer* target_;
    std::shared_ptr<FontSet> fonts_;
    bool software_ = false;
    SDL_Surface* canvas_ = nullptr;
    Viewport vp_;
    Interaction ui_;
    const GameObject* focusSeen_ = nullptr;
    std::vector<Command> commands_;
    std::vector<DrawnLine> drawnLines_;
    uint64_t frameNumber_ = 0;
    uint64_t lastDrawn_ = 0;
    uint64_t prepared_ = 0;

    std::list<LineEntry> lru_;  // most recent first
    std::unordered_map<LineKey, std::list<LineEntry>::iterator, LineKeyHash> lines_;
    size_t lineBytes_ = 0;
    std::map<std::pair<int, int>, Bitmap> masks_;
    // Each line plot's picture, drawn again only when its lines or its size change.
    struct PlotImage {
        uint64_t revision = 0;
        int w = 0, h = 0;
        float thickness = 0;
        Bitmap image;
        uint64_t stamp = 0;
        uint64_t frame = 0;  // the last frame that drew it
    };
    std::unordered_map<uint64_t, PlotImage> plotImages_;  // by the plot's serial
};

}  // namespace platform::sdl
