#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {

// A 32-bit surface with red, green and blue at bits 16, 8 and 0.
struct Pixels {
    Uint8* data;
    int pitch;
    int w, h;
    Uint32 opaque;  // the alpha bits, set on every pixel written (the frame is opaque)
    Uint32* row(int y) const {
        return reinterpret_cast<Uint32*>(data + static_cast<ptrdiff_t>(y) * pitch);
    }
};

namespace {

// Line textures kept for reuse: enough for several screens of log and every label, small
// enough for a phone.
constexpr size_t kMaxLineBytes = 48u << 20;
constexpr size_t kMaxLines = 4000;
// Wider than any texture a phone's GPU takes is never needed: lines wrap far below it.
constexpr int kMaxTextureWidth = 8192;
// Rows drawn together by our own loops: a band of a large frame still fits the cache.
constexpr int kBandRows = 32;

// The front end's own looks, derived from what a widget holds.
constexpr Color kInk = 0x1F2430FF;
// A chosen tab: navy among light buttons, a light blue among dark ones (the dark theme), so
// the chosen one stands 3:1 or more from the others in both.
constexpr Color kSelected = 0x23395BFF;
constexpr Color kOnSelected = 0xFFFFFFFF;
constexpr Color kSelectedOnDark = 0xB8C7EBFF;
constexpr Color kOnSelectedOnDark = 0x15181FFF;
constexpr Color kDisabledMix = 0xB9BEC7FF;
constexpr Color kFocus = 0x2F7DF6FF;
constexpr Color kScrollThumb = 0x1F243066;

uint8_t channel(Color c, int shift) {
    return static_cast<uint8_t>((c >> shift) & 0xFF);
}
uint8_t alphaOf(Color c) {
    return channel(c, 0);
}
Color rgba(int r, int g, int b, int a) {
    auto cl = [](int v) { return static_cast<Color>(std::clamp(v, 0, 255)); };
    return cl(r) << 24 | cl(g) << 16 | cl(b) << 8 | cl(a);
}
Color mix(Color a, Color b, float t) {
    auto m = [&](int shift) {
        return static_cast<int>(std::lround(channel(a, shift) * (1 - t) + channel(b, shift) * t));
    };
    return rgba(m(24), m(16), m(8), m(0));
}
Color withAlpha(Color c, uint8_t a) {
    return (c & 0xFFFFFF00u) | a;
}
float luminance(Color c) {
    return (0.2126f * channel(c, 24) + 0.7152f * channel(c, 16) + 0.0722f * channel(c, 8)) / 255.0f;
}
bool darkFill(Color c) {
    return alphaOf(c) > 0 && luminance(c) < 0.45f;
}
// A hover or press darkens a colour: light ones toward the ink, strong ones toward black;
// a see-through ghost button gets a faint neutral wash that shows on light and dark alike.
Color tint(Color c, float t) {
    if (alphaOf(c) == 0)
        return withAlpha(0x80808000, static_cast<uint8_t>(std::lround(t * 2.4f * 255)));
    if (luminance(c) > 0.55f) return withAlpha(mix(c, kInk, t), alphaOf(c));
    return withAlpha(mix(c, 0x000000FF, t * 1.3f), alphaOf(c));
}

uint64_t mixHash(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t floatBits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
uint64_t hashText(std::string_view s) {
    return std::hash<std::string_view>()(s);
}
// Enough of a text to tell two texts apart when their owner's memory is reused, without
// reading all of a long log every frame.
uint64_t textSignature(std::string_view s) {
    if (s.size() <= 512) return hashText(s);
    return mixHash(mixHash(s.size(), hashText(s.substr(0, 128))),
                   hashText(s.substr(s.size() - 128)));
}
// The same of a widget's text, read in pieces (a long log is not put together whole).
uint64_t textSignature(const Text& t) {
    const size_t n = t.textSize();
    if (n <= 512) return textSignature(t.piece(0, n));
    const uint64_t head = hashText(t.piece(0, 128));
    return mixHash(mixHash(n, head), hashText(t.piece(n - 128, n)));
}

SDL_Rect snap(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::lround(r.x));
    int y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w));
    int y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0)
        return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

int64_t area(const SDL_Rect& r) {
    return r.w > 0 && r.h > 0 ? int64_t{r.w} * r.h : 0;
}
bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// ---- drawing pixels ourselves -----------------------------------------------------------------

// The arithmetic is SDL's own, to the last bit, so a frame looks exactly as SDL would draw
// it: a fill or a tinted shape adds x * a / 255 and y * (255 - a) / 255, each rounded down;
// a picture with its own alpha adds x * a / 256 and y * (255 - a) / 256.

// x / 255 rounded down, for x up to 255 * 255 (two lanes at once: bits 0-15 and 16-31).
inline Uint32 div255(Uint32 x) {
    return (x + 1 + (x >> 8)) >> 8;
}
inline Uint32 div255Pair(Uint32 x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

void fillPixels(const Pixels& px, const SDL_Rect& r, Color c) {
    const Uint32 rgb = c >> 8;
    const Uint32 a = c & 0xFF;
    if (a == 0 || r.w <= 0 || r.h <= 0) return;
    if (a == 255) {
        const Uint32 v = rgb | px.opaque;
        for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(px.row(y) + r.x, r.w, v);
        return;
    }
    // The colour's share is the same for every pixel: worked out once.
    const Uint32 ia = 255 - a;
    const Uint32 share = div255Pair((rgb & 0x00FF00FFu) * a) | div255(((rgb >> 8) & 0xFF) * a) << 8;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ia16 = _mm_set1_epi16(static_cast<short>(ia));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i share8 = _mm_set1_epi32(static_cast<int>(share));
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(px.opaque));
#endif
    for (int y = r.y; y < r.y + r.h; ++y) {
        Uint32* d = px.row(y) + r.x;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= r.w; x += 4) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), ia16);
            __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), ia16);
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
            v = _mm_add_epi8(_mm_packus_epi16(lo, hi), share8);
            v = _mm_or_si128(_mm_and_si128(v, keep), alpha);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), v);
        }
#endif
        for (; x < r.w; ++x) {
            const Uint32 v = d[x];
            const Uint32 kept = div255Pair((v & 0x00FF00FFu) * ia) | div255(((v >> 8) & 0xFF) * ia)
                                                                         << 8;
            d[x] = (kept + share) | px.opaque;
        }
    }
}

// A picture's pixel `p` (its own alpha 1..254) over `d`.
inline Uint32 overByOwnAlpha(Uint32 d, Uint32 p) {
    const Uint32 a = p >> 24, ia = 255 - a;
    const Uint32 rb = (((p & 0x00FF00FFu) * a) >> 8 & 0x00FF00FFu) +
                      (((d & 0x00FF00FFu) * ia) >> 8 & 0x00FF00FFu);
    const Uint32 g = (((p >> 8) & 0xFF) * a >> 8) + (((d >> 8) & 0xFF) * ia >> 8);
    return rb | g << 8;
}

#if defined(__SSE2__)
// A picture over the target for whole groups of four pixels; returns how many were done.
int copyPlain4(Uint32* d, const Uint32* s, int w, Uint32 opaque) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(opaque));
    const __m128i full = _mm_set1_epi16(255);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i a32 = _mm_and_si128(sp, amask);
        const __m128i none = _mm_cmpeq_epi32(a32, zero);
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        const __m128i solid = _mm_cmpeq_epi32(a32, amask);
        __m128i out = sp;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        if (_mm_movemask_epi8(solid) != 0xFFFF) {
            __m128i a = _mm_srli_epi32(sp, 24);
            a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
            a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
            const __m128i alo = _mm_unpacklo_epi8(a, zero), ahi = _mm_unpackhi_epi8(a, zero);
            const __m128i lo = _mm_add_epi16(
                _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sp, zero), alo), 8),
                _mm_srli_epi16(
                    _mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), _mm_sub_epi16(full, alo)), 8));
            const __m128i hi = _mm_add_epi16(
                _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sp, zero), ahi), 8),
                _mm_srli_epi16(
                    _mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), _mm_sub_epi16(full, ahi)), 8));
            // Where a pixel is clear the target keeps its own; where solid, the picture's.
            out = _mm_or_si128(_mm_and_si128(solid, sp),
                               _mm_andnot_si128(solid, _mm_packus_epi16(lo, hi)));
        }
        out = _mm_or_si128(_mm_and_si128(none, dp), _mm_andnot_si128(none, out));
        out = _mm_or_si128(_mm_and_si128(out, keep), alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
    }
    return x;
}
#endif

// The part `r` of the target from `src` (ARGB, straight alpha) at (sx, sy), its colour and
// alpha multiplied by `mod`.
// `ink`: for each row of the picture, the columns from the first to past the last that are
// not clear (none when empty).
void copyPixels(const Pixels& px, const SDL_Rect& r, const SDL_Surface& src, int sx, int sy,
                Color mod, const std::pair<int, int>* ink) {
    // Never past the picture's own edge.
    const int w = std::min(r.w, src.w - sx), h = std::min(r.h, src.h - sy);
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0) return;
    const Uint32 ma = mod & 0xFF;
    const bool plain = mod == 0xFFFFFFFFu;
    const Uint32 mr = mod >> 24, mg = (mod >> 16) & 0xFF, mb = (mod >> 8) & 0xFF;
    for (int y = 0; y < h; ++y) {
        const Uint32* s =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) +
                                            static_cast<ptrdiff_t>(sy + y) * src.pitch) +
            sx;
        Uint32* d = px.row(r.y + y) + r.x;
        int x = 0, end = w;
        if (ink) {
            // Only the part of the row with something in it: a line's box has clear rows
            // above and below its letters and clear ends.
            x = std::max(0, ink[sy + y].first - sx);
            end = std::min(w, ink[sy + y].second - sx);
            if (x >= end) continue;
        }
        if (plain) {
#if defined(__SSE2__)
            // Text, four pixels at a time: most of a line's box is empty, and its letters'
            // insides solid; only their edges blend.
            x += copyPlain4(d + x, s + x, end - x, px.opaque);
#endif
            for (; x < end; ++x) {
                const Uint32 p = s[x];
                const Uint32 a = p >> 24;
                if (a == 255)
                    d[x] = (p & 0xFFFFFFu) | px.opaque;
                else if (a != 0)
                    d[x] = overByOwnAlpha(d[x], p) | px.opaque;
            }
            continue;
        }
        // A tinted shape: the tint first, then the colour weighed by its alpha.
        for (; x < end; ++x) {
            const Uint32 p = s[x];
            Uint32 a = p >> 24;
            if (ma != 255) a = div255(a * ma);
            if (a == 0) continue;
            Uint32 cr = div255(((p >> 16) & 0xFF) * mr), cg = div255(((p >> 8) & 0xFF) * mg),
                   cb = div255((p & 0xFF) * mb);
            const Uint32 v = d[x];
            if (a < 255) {
                const Uint32 ia = 255 - a;
                cr = div255(cr * a) + div255(((v >> 16) & 0xFF) * ia);
                cg = div255(cg * a) + div255(((v >> 8) & 0xFF) * ia);
                cb = div255(cb * a) + div255((v & 0xFF) * ia);
            }
            d[x] = cr << 16 | cg << 8 | cb | px.opaque;
        }
    }
}

// The bands of the target around the canvas.
std::array<SDL_Rect, 4> letterboxBars(const Viewport& vp, const SDL_Rect& canvas) {
    return {SDL_Rect{0, 0, vp.width, canvas.y},
            SDL_Rect{0, canvas.y + canvas.h, vp.width, vp.height - canvas.y - canvas.h},
            SDL_Rect{0, canvas.y, canvas.x, canvas.h},
            SDL_Rect{canvas.x + canvas.w, canvas.y, vp.width - canvas.x - canvas.w, canvas.h}};
}

}  // namespace

// ---- the canvas in the target ----------------------------------------------------------------

Viewport Viewport::fit(int width, int height) {
    Viewport v;
    v.width = width;
    v.height = height;
    v.canvas = canvasFor(width, height);
    v.scale = std::min(width / v.canvas.x, height / v.canvas.y);
    if (v.scale <= 0) v.scale = 1;
    v.left = (width - v.canvas.x * v.scale) / 2;
    v.top = (height - v.canvas.y * v.scale) / 2;
    return v;
}

SDL_FRect Viewport::toPixels(const Rect& r) const {
    return {left + r.x * scale, top + (canvas.y - r.top()) * scale, r.w * scale, r.h * scale};
}

Vec2 Viewport::toCanvas(float px, float py) const {
    return {(px - left) / scale, canvas.y - (py - top) / scale};
}

SDL_Rect Viewport::canvasPixels() const {
    return snap(toPixels(Rect{0, 0, canvas.x, canvas.y}));
}

// ---- building a frame ------------------------------------------------------------------------

Renderer::Renderer(SDL_Renderer* target, std::shared_ptr<FontSet> fonts, SDL_Surface* canvas)
    : target_(target), fonts_(std::move(fonts)), canvas_(canvas) {
    fonts_->makeActive();
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // A GPU renderer takes a frame in as few calls as can be: from the atlas.
    batched_ = !software_;
}

void Renderer::drawInBatches(int pageSize, int maxPages) {
    batched_ = true;
    atlasPageSize_ = pageSize;
    atlasPages_ = maxPages;
    atlas_.reset();
    pages_.clear();
    // Nothing lies in the atlas to come.
    for (LineEntry& e : lru_) e.line.image.place = {};
    for (auto& [key, mask] : masks_) mask.place = {};
    for (auto& [serial, plot] : plotImages_) plot.image.place = {};
}

Renderer::~Renderer() = default;

Color Renderer::disabledFill(Color fill) {
    return alphaOf(fill) > 0 ? withAlpha(mix(fill, kDisabledMix, 0.55f), alphaOf(fill)) : fill;
}

Color Renderer::disabledCaption(bool filled) {
    return filled ? kInk : kDisabledGhostCaption;
}

bool Renderer::prepare(Engine& engine, const Viewport& viewport, const Interaction& ui) {
    vp_ = viewport;
    ui_ = ui;
    commands_.clear();
    drawnLines_.clear();
    focusSeen_ = nullptr;
    ++frameNumber_;
    if (engine.root()) visit(*engine.root(), nullptr);
    if (focusSeen_ && ui_.focusRing) addFocusRing(*focusSeen_);

    uint64_t h = mixHash(static_cast<uint64_t>(vp_.width), static_cast<uint64_t>(vp_.height));
    for (const Command& c : commands_) {
        h = mixHash(h, static_cast<uint64_t>(c.kind));
        for (int v : {c.clip.x, c.clip.y, c.clip.w, c.clip.h, c.dst.x, c.dst.y, c.dst.w, c.dst.h,
                      c.src.x, c.src.y, c.src.w, c.src.h})
            h = mixHash(h, static_cast<uint64_t>(static_cast<uint32_t>(v)));
        h = mixHash(h, c.color);
        h = mixHash(h, reinterpret_cast<uintptr_t>(c.bitmap));
        h = mixHash(h, c.stamp);
    }
    prepared_ = h;
    return prepared_ != lastDrawn_;
}

void Renderer::draw() {
    // Whatever lies under the last opaque fill of the whole canvas cannot be seen: start
    // there. The canvas is then covered, so only the letterbox around it needs clearing
    // (on the software renderer a needless full-screen clear costs as much as the rest).
    const SDL_Rect canvas = vp_.canvasPixels();
    size_t first = 0;
    bool covered = false;
    for (size_t i = commands_.size(); i-- > 0 && !covered;) {
        const Command& c = commands_[i];
        covered = c.kind == Command::Kind::Fill && alphaOf(c.color) == 255 &&
                  SDL_RectEquals(&c.dst, &canvas) && SDL_RectEquals(&c.clip, &canvas);
        if (covered) first = i;
    }
    dropHidden(first);
    lastDrawn_ = prepared_;
    if (batched_) {
        drawBatched();
        return;
    }
    if (SDL_Surface* own = ownCanvas()) {
        drawOwn(own, covered);
        return;
    }
    // Drawn by SDL, the pixels hold no card to keep.
    cardKey_ = 0;
    cardCommands_.clear();
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, channel(kLetterbox, 24), channel(kLetterbox, 16),
                           channel(kLetterbox, 8), 255);
    if (covered) {
        for (const SDL_Rect& b : letterboxBars(vp_, canvas))
            if (b.w > 0 && b.h > 0) SDL_RenderFillRect(target_, &b);
    } else {
        SDL_RenderClear(target_);
    }
    SDL_Rect clip{-1, -1, -1, -1};
    for (const Command& c : toDraw_) drawWithSdl(c, clip);
    SDL_RenderSetClipRect(target_, nullptr);
}

void Renderer::drawWithSdl(const Command& c, SDL_Rect& clip) {
    if (std::memcmp(&clip, &c.clip, sizeof clip) != 0) {
        clip = c.clip;
        SDL_RenderSetClipRect(target_, &clip);
    }
    if (c.kind == Command::Kind::Fill) {
        // An opaque fill needs no blending, which the software renderer does far faster.
        SDL_SetRenderDrawBlendMode(
            target_, alphaOf(c.color) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target_, channel(c.color, 24), channel(c.color, 16),
                               channel(c.color, 8), alphaOf(c.color));
        SDL_RenderFillRect(target_, &c.dst);
    } else if (SDL_Texture* t = c.bitmap->textureFor(target_)) {
        SDL_SetTextureColorMod(t, channel(c.color, 24), channel(c.color, 16), channel(c.color, 8));
        SDL_SetTextureAlphaMod(t, alphaOf(c.color));
        SDL_RenderCopy(target_, t, c.src.w > 0 ? &c.src : nullptr, &c.dst);
    }
}

// ---- drawing in batches from the atlas ------------------------------------------------------

SDL_Texture* Renderer::atlasPage(int page) {
    if (page < 0 || page >= atlas_->pages()) return nullptr;
    if (pages_.size() < static_cast<size_t>(atlas_->pages()))
        pages_.resize(static_cast<size_t>(atlas_->pages()));
    TexturePtr& t = pages_[static_cast<size_t>(page)];
    if (!t) {
        const int size = atlas_->pageSize();
        t.reset(SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size,
                                  size));
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        // The white square fills are drawn from.
        constexpr int w = AtlasPacker::kWhite;
        const std::vector<Uint32> white(static_cast<size_t>(w * w), 0xFFFFFFFFu);
        const SDL_Rect at{0, 0, w, w};
        if (SDL_UpdateTexture(t.get(), &at, white.data(), w * 4) != 0) {
            t.reset();
            return nullptr;
        }
    }
    return t.get();
}

SDL_Texture* Renderer::source(const Bitmap& b, SDL_FRect& texels, float& texW, float& texH,
                              int& page) {
    page = -1;
    const SDL_Surface* px = b.pixels.get();
    if (px && px->format->format == SDL_PIXELFORMAT_ARGB8888 && atlas_->fits(px->w, px->h)) {
        if (!atlas_->holds(b.place)) {
            b.place = {};
            int emptied = -1;
            const auto at = atlas_->place(px->w, px->h, batchPage_, frameNumber_, emptied);
            // What the batch holds is drawn before the page it draws from is written over.
            if (emptied >= 0 && emptied == batchPage_) flushBatch();
            if (SDL_Texture* onto = at ? atlasPage(at->page) : nullptr) {
                // The picture with its clear border, which may hold an emptied page's pixels.
                constexpr int k = AtlasPacker::kBorder;
                const int w = px->w + 2 * k, h = px->h + 2 * k;
                upload_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
                for (int y = 0; y < px->h; ++y)
                    std::memcpy(upload_.data() + static_cast<size_t>(y + k) * w + k,
                                static_cast<const Uint8*>(px->pixels) +
                                    static_cast<ptrdiff_t>(y) * px->pitch,
                                static_cast<size_t>(px->w) * 4);
                const SDL_Rect to{at->x - k, at->y - k, w, h};
                if (SDL_UpdateTexture(onto, &to, upload_.data(), w * 4) == 0) b.place = *at;
            }
        }
        if (atlas_->holds(b.place)) {
            atlas_->drawnFrom(b.place.page, frameNumber_);
            texels = SDL_FRect{static_cast<float>(b.place.x), static_cast<float>(b.place.y),
                               static_cast<float>(px->w), static_cast<float>(px->h)};
            texW = texH = static_cast<float>(atlas_->pageSize());
            page = b.place.page;
            return pages_[static_cast<size_t>(page)].get();
        }
    }
    // Too tall for a page (a chart), or no page to be had: a texture of its own.
    SDL_Texture* t = b.textureFor(target_);
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return nullptr;
    texels = SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    texW = static_cast<float>(w);
    texH = static_cast<float>(h);
    return t;
}

void Renderer::flushBatch() {
    if (batchTexture_ && !indices_.empty()) {
        SDL_RenderGeometry(target_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void Renderer::drawBatched() {
    // Drawn by SDL, the pixels hold no card to keep.
    cardKey_ = 0;
    cardCommands_.clear();
    drawCalls_ = 0;
    if (!atlas_) {
        int size = atlasPageSize_;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(target_, &info) == 0) {
            if (info.max_texture_width > 0) size = std::min(size, info.max_texture_width);
            if (info.max_texture_height > 0) size = std::min(size, info.max_texture_height);
        }
        atlas_.emplace(size, atlasPages_);
    }
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, channel(kLetterbox, 24), channel(kLetterbox, 16),
                           channel(kLetterbox, 8), 255);
    SDL_RenderClear(target_);
    batchTexture_ = nullptr;
    batchPage_ = -1;
    vertices_.clear();
    indices_.clear();
    // A copy's part within its clip, as two triangles: `from` is the part of the texture
    // (w x h texels) that `dst` shows, cut as the clip cuts the copy.
    auto quad = [&](const SDL_Rect& seen, const SDL_Rect& dst, const SDL_FRect& from, float w,
                    float h, Color color) {
        const float kx = dst.w > 0 ? from.w / static_cast<float>(dst.w) : 0;
        const float ky = dst.h > 0 ? from.h / static_cast<float>(dst.h) : 0;
        const float u0 = (from.x + static_cast<float>(seen.x - dst.x) * kx) / w;
        const float u1 = (from.x + static_cast<float>(seen.x + seen.w - dst.x) * kx) / w;
        const float v0 = (from.y + static_cast<float>(seen.y - dst.y) * ky) / h;
        const float v1 = (from.y + static_cast<float>(seen.y + seen.h - dst.y) * ky) / h;
        const float x0 = static_cast<float>(seen.x), x1 = static_cast<float>(seen.x + seen.w);
        const float y0 = static_cast<float>(seen.y), y1 = static_cast<float>(seen.y + seen.h);
        const SDL_Color c{channel(color, 24), channel(color, 16), channel(color, 8),
                          alphaOf(color)};
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back(SDL_Vertex{{x0, y0}, c, {u0, v0}});
        vertices_.push_back(SDL_Vertex{{x1, y0}, c, {u1, v0}});
        vertices_.push_back(SDL_Vertex{{x1, y1}, c, {u1, v1}});
        vertices_.push_back(SDL_Vertex{{x0, y1}, c, {u0, v1}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    };
    auto drawFrom = [&](SDL_Texture* t, int page) {
        if (t == batchTexture_) return;
        flushBatch();
        batchTexture_ = t;
        batchPage_ = page;
    };
    SDL_Rect sdlClip{-1, -1, -1, -1};
    for (const Command& c : toDraw_) {
        const SDL_Rect seen = intersect(c.dst, c.clip);
        if (area(seen) == 0) continue;
        if (c.kind == Command::Kind::Fill) {
            // From the white square of the page being drawn from, so a fill starts no call.
            const int page = batchPage_ >= 0 ? batchPage_ : atlas_->recentPage();
            SDL_Texture* t = atlasPage(page);
            if (!t) {
                // No texture to be had: the fill alone.
                flushBatch();
                drawWithSdl(c, sdlClip);
                SDL_RenderSetClipRect(target_, nullptr);
                sdlClip = SDL_Rect{-1, -1, -1, -1};
                continue;
            }
            drawFrom(t, page);
            atlas_->drawnFrom(page, frameNumber_);
            const float mid = AtlasPacker::kWhite / 2.0f;
            const auto size = static_cast<float>(atlas_->pageSize());
            quad(seen, seen, SDL_FRect{mid, mid, 0, 0}, size, size, c.color);
            continue;
        }
        SDL_FRect texels{};
        float w = 1, h = 1;
        int page = -1;
        SDL_Texture* t = source(*c.bitmap, texels, w, h, page);
        if (!t) continue;
        drawFrom(t, page);
        const SDL_FRect from =
            c.src.w > 0 ? SDL_FRect{texels.x + static_cast<float>(c.src.x),
                                    texels.y + static_cast<float>(c.src.y),
                                    static_cast<float>(c.src.w), static_cast<float>(c.src.h)}
                        : texels;
        quad(seen, c.dst, from, w, h, c.color);
    }
    flushBatch();
    batchTexture_ = nullptr;
    batchPage_ = -1;
}

SDL_Surface* Renderer::ownCanvas() {
    if (!software_) return nullptr;
    SDL_Surface* s = canvas_;
    if (!s)
        if (SDL_Window* w = SDL_RenderGetWindow(target_)) s = SDL_GetWindowSurface(w);
    // Our loops know 32-bit pixels with red, green and blue in that order (the usual window
    // and screenshot formats); anything else is left to SDL.
    if (!s || s->w != vp_.width || s->h != vp_.height || SDL_MUSTLOCK(s) || !s->pixels)
        return nullptr;
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel != 4 || f->Rmask != 0x00FF0000u || f->Gmask != 0x0000FF00u ||
        f->Bmask != 0x000000FFu || (f->Amask != 0 && f->Amask != 0xFF000000u))
        return nullptr;
    return s;
}

void Renderer::foldOnSolid() {
    // A fill or a shape that lies wholly on one opaque fill, with nothing else between: in
    // that fill's own colour it changes nothing and goes; a see-through fill (the dim over
    // the screen's ground or header) becomes the opaque colour the blend would give, which
    // needs no reading of what lies under it. The pixels come out the same.
    constexpr size_t kLookBack = 256;
    constexpr int64_t kWorthFolding = 1024;
    seen_.clear();
    size_t out = 0;
    for (size_t i = 0; i < toDraw_.size(); ++i) {
        Command c = toDraw_[i];
        const SDL_Rect seen = intersect(c.dst, c.clip);
        const bool fill = c.kind == Command::Kind::Fill;
        // Only what is large enough to matter is looked at: a small one costs less to draw
        // than to look for.
        if ((fill || c.bitmap->shape) && area(seen) >= kWorthFolding) {
            bool drop = false;
            for (size_t k = out, looked = 0; k-- > 0 && looked < kLookBack; ++looked) {
                if (!overlaps(seen_[k], seen)) continue;
                const Command& under = toDraw_[k];
                if (under.kind == Command::Kind::Fill && alphaOf(under.color) == 255 &&
                    inside(seen, seen_[k])) {
                    const uint8_t a = alphaOf(c.color);
                    if ((c.color >> 8) == (under.color >> 8)) {
                        drop = true;
                    } else if (fill && a < 255) {
                        const Uint32 ia = 255 - a;
                        auto ch = [&](int shift) {
                            return static_cast<int>(div255(channel(c.color, shift) * a) +
                                                    div255(channel(under.color, shift) * ia));
                        };
                        c.color = rgba(ch(24), ch(16), ch(8), 255);
                    }
                }
                break;
            }
            if (drop) continue;
        }
        toDraw_[out++] = c;
        seen_.push_back(seen);
    }
    toDraw_.resize(out);
}

void Renderer::drawOwn(SDL_Surface* surface, bool covered) {
    // Whatever SDL still holds from before lands first.
    SDL_RenderFlush(target_);
    const Pixels px{static_cast<Uint8*>(surface->pixels), surface->pitch, surface->w, surface->h,
                    surface->format->Amask};
    const SDL_Rect all{0, 0, surface->w, surface->h};
    const Color letterbox = withAlpha(kLetterbox, 255);
    if (covered) {
        for (const SDL_Rect& b : letterboxBars(vp_, vp_.canvasPixels()))
            fillPixels(px, intersect(b, all), letterbox);
    } else {
        fillPixels(px, all, letterbox);
    }
    foldOnSolid();
    for (SDL_Rect& r : seen_) r = intersect(r, all);
    // Is everything ours to draw? A scaled copy (a card tweening in) is left to SDL's own
    // filtering, in its place in the order.
    bool allOwn = true;
    for (const Command& c : toDraw_)
        if (c.kind == Command::Kind::Image && !ownCopy(c)) allOwn = false;
    if (!allOwn) {
        bool sdlHolds = false;  // commands queued with SDL, not yet in the pixels
        SDL_Rect sdlClip{-1, -1, -1, -1};
        for (size_t i = 0; i < toDraw_.size(); ++i) {
            const Command& c = toDraw_[i];
            if (area(seen_[i]) == 0) continue;
            if (c.kind == Command::Kind::Image && !ownCopy(c)) {
                drawWithSdl(c, sdlClip);
                sdlHolds = true;
                continue;
            }
            if (sdlHolds) SDL_RenderFlush(target_);
            sdlHolds = false;
            drawOne(px, c, seen_[i]);
        }
        SDL_RenderFlush(target_);
        SDL_RenderSetClipRect(target_, nullptr);
        cardKey_ = 0;
        cardCommands_.clear();
        return;
    }
    // Behind a card, what lies under its dim is drawn once and kept; the frames after copy
    // it back for as long as none of it changes.
    const size_t behind = backdropEnd(backdropParts_);
    uint64_t key = 0;
    if (behind > 0) {
        key = mixHash(mixHash(static_cast<uint64_t>(px.w), static_cast<uint64_t>(px.h)),
                      mixHash(static_cast<uint64_t>(px.pitch), px.opaque));
        for (size_t i = 0; i < behind; ++i) {
            const Command& c = toDraw_[i];
            key = mixHash(key, static_cast<uint64_t>(c.kind));
            for (int v : {seen_[i].x, seen_[i].y, seen_[i].w, seen_[i].h, c.dst.x, c.dst.y, c.dst.w,
                          c.dst.h, c.src.x, c.src.y, c.src.w, c.src.h})
                key = mixHash(key, static_cast<uint64_t>(static_cast<uint32_t>(v)));
            key = mixHash(key, c.color);
            key = mixHash(key, reinterpret_cast<uintptr_t>(c.bitmap));
            key = mixHash(key, c.stamp);
        }
    } else if (!backdrop_.empty()) {
        // No card open: the copy is let go.
        std::vector<Uint32>().swap(backdrop_);
        backdropKey_ = 0;
    }
    const size_t size = static_cast<size_t>(px.w) * static_cast<size_t>(px.h);
    const bool kept = behind > 0 && key == backdropKey_ && backdrop_.size() == size;
    // Kept once it has stayed the same for a frame: a backdrop that changes every frame (a
    // log scrolled behind the card) is not worth the copying.
    const bool keep = behind > 0 && !kept && key == lastBackdrop_;
    lastBackdrop_ = key;
    if (keep) backdrop_.resize(size);
    // The card itself, when everything over its body is as the frame before drew it, stays
    // in the pixels: only what lies around the body is drawn again (the screen behind
    // changing under the dim). The body is opaque, so nothing under it shows in it.
    SDL_Rect card{0, 0, 0, 0};
    uint64_t cardKey = 0;
    std::vector<std::pair<SDL_Rect, uint64_t>> cardNow;  // what is drawn on it
    if (behind > 0 && covered) {
        size_t cardAt = toDraw_.size();
        for (size_t i = behind; i < toDraw_.size(); ++i) {
            const Command& c = toDraw_[i];
            if (c.kind != Command::Kind::Fill || alphaOf(c.color) != 255) continue;
            // The whole fill, as it was before the covers over it cut it into pieces: those
            // covers are on the card too, so the fill's rectangle is still the card's.
            const Command& whole = commands_[c.origin];
            const SDL_Rect full = intersect(intersect(whole.dst, whole.clip), all);
            if (area(full) > area(card)) {
                card = full;
                cardAt = i;
            }
        }
        bool apart = area(card) * 8 >= area(all);
        for (const SDL_Rect& r : backdropParts_) apart = apart && !overlaps(r, card);
        if (apart) {
            cardKey = mixHash(mixHash(reinterpret_cast<uintptr_t>(surface->pixels), area(all)),
                              mixHash(static_cast<uint64_t>(px.pitch), px.opaque));
            for (int v : {px.w, px.h, card.x, card.y, card.w, card.h})
                cardKey = mixHash(cardKey, static_cast<uint64_t>(static_cast<uint32_t>(v)));
            for (size_t i = cardAt; i < toDraw_.size(); ++i) {
                if (!overlaps(seen_[i], card)) continue;
                const Command& c = toDraw_[i];
                uint64_t h = static_cast<uint64_t>(c.kind) + 1;
                for (int v : {seen_[i].x, seen_[i].y, seen_[i].w, seen_[i].h, c.dst.x, c.dst.y,
                              c.dst.w, c.dst.h, c.src.x, c.src.y, c.src.w, c.src.h})
                    h = mixHash(h, static_cast<uint64_t>(static_cast<uint32_t>(v)));
                h = mixHash(h, c.color);
                h = mixHash(h, reinterpret_cast<uintptr_t>(c.bitmap));
                cardNow.push_back({intersect(seen_[i], card), mixHash(h, c.stamp)});
            }
        }
    }
    // Where the card differs from the frame before: wherever a command of it changed, where
    // it was and where it is. Elsewhere on the body the pixels are kept.
    std::vector<SDL_Rect> dirty;
    bool cardKept = cardKey != 0 && cardKey == cardKey_ && cardNow.size() == cardCommands_.size();
    if (cardKept) {
        for (size_t i = 0; i < cardNow.size(); ++i) {
            if (cardNow[i].second == cardCommands_[i].second) continue;
            for (const SDL_Rect& r : {cardNow[i].first, cardCommands_[i].first})
                if (area(r) > 0) dirty.push_back(r);
        }
        // Made apart from one another, so no part of the card is drawn twice.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < dirty.size() && !merged; ++i)
                for (size_t j = i + 1; j < dirty.size() && !merged; ++j)
                    if (overlaps(dirty[i], dirty[j])) {
                        SDL_UnionRect(&dirty[i], &dirty[j], &dirty[i]);
                        dirty.erase(dirty.begin() + static_cast<ptrdiff_t>(j));
                        merged = true;
                    }
        }
        int64_t changed = 0;
        for (const SDL_Rect& r : dirty) changed += area(r);
        if (changed * 3 > area(card) * 2) cardKept = false;
    }
    cardKey_ = cardKey;
    cardCommands_ = std::move(cardNow);
    // A command's part of a band, less what is kept of the card's body.
    auto drawAround = [&](const Command& c, const SDL_Rect& r) {
        if (!cardKept || !overlaps(r, card)) {
            drawOne(px, c, r);
            return;
        }
        for (const SDL_Rect& d : dirty)
            if (SDL_Rect part = intersect(r, d); area(part) > 0) drawOne(px, c, part);
        if (inside(r, card)) return;
        const SDL_Rect k = intersect(r, card);
        const SDL_Rect parts[] = {
            {r.x, r.y, r.w, k.y - r.y},
            {r.x, k.y + k.h, r.w, r.y + r.h - k.y - k.h},
            {r.x, k.y, k.x - r.x, k.h},
            {k.x + k.w, k.y, r.x + r.w - k.x - k.w, k.h},
        };
        for (const SDL_Rect& part : parts)
            if (area(part) > 0) drawOne(px, c, part);
    };
    // Between the frame and the copy, the rows of the band in the parts behind the card.
    auto exchange = [&](int top, int bottom, bool save) {
        for (const SDL_Rect& r : backdropParts_) {
            const int y0 = std::max(r.y, top), y1 = std::min(r.y + r.h, bottom);
            for (int y = y0; y < y1; ++y) {
                Uint32* frame = px.row(y) + r.x;
                Uint32* copy = backdrop_.data() + static_cast<size_t>(y) * px.w + r.x;
                if (save)
                    std::copy_n(frame, r.w, copy);
                else
                    std::copy_n(copy, r.w, frame);
            }
        }
    };
    // A band of rows at a time, every command in turn: the band stays in the processor's
    // cache while its layers are laid one over another, instead of the whole frame going
    // out to memory and back for each layer.
    for (int top = 0; top < all.h; top += kBandRows) {
        const int bottom = std::min(all.h, top + kBandRows);
        size_t i = 0;
        if (kept) {
            exchange(top, bottom, false);
            i = behind;
        }
        for (; i < toDraw_.size(); ++i) {
            if (i == behind && keep) exchange(top, bottom, true);
            const SDL_Rect& r = seen_[i];
            if (r.y >= bottom || r.y + r.h <= top || r.w <= 0) continue;
            const int y0 = std::max(r.y, top), y1 = std::min(r.y + r.h, bottom);
            drawAround(toDraw_[i], SDL_Rect{r.x, y0, r.w, y1 - y0});
        }
        if (behind == toDraw_.size() && keep) exchange(top, bottom, true);
    }
    if (keep) backdropKey_ = key;
}

size_t Renderer::backdropEnd(std::vector<SDL_Rect>& parts) const {
    // The topmost see-through fill over the whole canvas (a card's dim), in the pieces the
    // card left of it: those pieces cover all of the backdrop that shows.
    parts.clear();
    const SDL_Rect canvas = vp_.canvasPixels();
    for (size_t i = toDraw_.size(); i-- > 0;) {
        const uint32_t origin = toDraw_[i].origin;
        const Command& o = commands_[origin];
        if (o.kind != Command::Kind::Fill || alphaOf(o.color) == 255 ||
            !SDL_RectEquals(&o.dst, &canvas) || !SDL_RectEquals(&o.clip, &canvas))
            continue;
        for (size_t j = 0; j <= i; ++j)
            if (toDraw_[j].origin == origin && area(seen_[j]) > 0) parts.push_back(seen_[j]);
        return i + 1;
    }
    return 0;
}

bool Renderer::ownCopy(const Command& c) const {
    const SDL_Surface* src = c.bitmap->pixels.get();
    if (!src) return false;
    const SDL_Rect from = c.src.w > 0 ? c.src : SDL_Rect{0, 0, src->w, src->h};
    return from.w == c.dst.w && from.h == c.dst.h;
}

void Renderer::drawOne(const Pixels& px, const Command& c, const SDL_Rect& part) {
    if (c.kind == Command::Kind::Fill) {
        fillPixels(px, part, c.color);
        return;
    }
    const SDL_Surface& src = *c.bitmap->pixels;
    const int sx = c.src.w > 0 ? c.src.x : 0, sy = c.src.w > 0 ? c.src.y : 0;
    copyPixels(px, part, src, sx + part.x - c.dst.x, sy + part.y - c.dst.y, c.color,
               c.bitmap->ink.empty() ? nullptr : c.bitmap->ink.data());
}

void Renderer::dropHidden(size_t first) {
    toDraw_.clear();
    const int64_t large = area(vp_.canvasPixels()) / 8;
    // The large opaque fills (a card's body, a screen's ground), with what each covers.
    struct Cover {
        size_t at;
        SDL_Rect r;
    };
    std::vector<Cover> covers;
    for (size_t j = first; j < commands_.size(); ++j) {
        const Command& c = commands_[j];
        if (c.kind != Command::Kind::Fill || alphaOf(c.color) != 255) continue;
        SDL_Rect r = intersect(c.dst, c.clip);
        if (area(r) >= large) covers.push_back({j, r});
    }
    for (size_t i = first; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        const SDL_Rect seen = intersect(c.dst, c.clip);
        const Cover* best = nullptr;
        int64_t bestShared = 0;
        bool hidden = false;
        for (const Cover& k : covers) {
            if (k.at <= i) continue;
            if (inside(seen, k.r)) {
                hidden = true;
                break;
            }
            if (int64_t shared = area(intersect(seen, k.r)); shared > bestShared) {
                bestShared = shared;
                best = &k;
            }
        }
        if (hidden) continue;
        // A large fill (the dim behind a card, the ground under it) is cut around the cover.
        if (c.kind != Command::Kind::Fill || !best || bestShared < large) {
            toDraw_.push_back(c);
            toDraw_.back().origin = static_cast<uint32_t>(i);
            continue;
        }
        // The bands above and below the cover, then the parts beside it.
        const SDL_Rect k = intersect(seen, best->r);
        const SDL_Rect parts[] = {
            {seen.x, seen.y, seen.w, k.y - seen.y},
            {seen.x, k.y + k.h, seen.w, seen.y + seen.h - k.y - k.h},
            {seen.x, k.y, k.x - seen.x, k.h},
            {k.x + k.w, k.y, seen.x + seen.w - k.x - k.w, k.h},
        };
        for (const SDL_Rect& part : parts) {
            if (area(part) == 0) continue;
            Command piece = c;
            piece.dst = part;
            piece.origin = static_cast<uint32_t>(i);
            toDraw_.push_back(piece);
        }
    }
}

SDL_Rect Renderer::clipOf(const GameObject& o) const {
    return intersect(snap(vp_.toPixels(o.rect.clip)), vp_.canvasPixels());
}

void Renderer::visit(GameObject& o, const TextLook* captionLook) {
    if (!o.activeSelf() || o.destroyed()) return;
    // A row out of its list's sight: nothing of it shows, and its insides were not placed.
    if (o.rect.culled) return;
    if (&o == ui_.focused) focusSeen_ = &o;
    auto* panel = o.GetComponent<Panel>();
    auto* button = o.GetComponent<Button>();
    auto* field = o.GetComponent<InputField>();

    TextLook buttonLook{};
    const TextLook* childLook = captionLook;
    if (button) {
        buttonLook.hasColor = false;
        buttonLook.alpha = 255;
        if (!button->interactable) {
            if (button->role == ButtonRole::Tab) {
                buttonLook.hasColor = true;
                buttonLook.color =
                    panel && darkFill(panel->color) ? kOnSelectedOnDark : kOnSelected;
            } else {
                // Greyed, yet readable: a fixed caption colour instead of a faded one.
                buttonLook.hasColor = true;
                buttonLook.color = disabledCaption(panel && alphaOf(panel->color) > 0);
            }
        }
        childLook = &buttonLook;
    }

    if (panel) addPanel(o, *panel, button, field);
    if (auto* bar = o.GetComponent<ProgressBar>()) addBar(o, *bar);
    if (field) addField(o, *field);
    if (auto* text = o.GetComponent<Text>()) addText(o, *text, captionLook);
    if (auto* plot = o.GetComponent<LinePlot>()) addPlot(o, *plot);
    for (const auto& child : o.children()) visit(*child, childLook);
    if (auto* sv = o.GetComponent<ScrollView>()) addScrollBar(o, *sv);
}

namespace {

// The lines of a plot into a clear picture of `w` x `h` pixels (ARGB, straight alpha): each
// pixel covered by how near its centre lies to the line, so the edges fade over a pixel and
// a slope reads as a line rather than as stairs. `points` are in pixels, y down.
SurfacePtr drawLines(int w, int h, float thickness,
                     const std::vector<std::pair<Color, std::vector<SDL_FPoint>>>& lines) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return s;
    SDL_FillRect(s.get(), nullptr, 0);
    const float half = std::max(0.5f, thickness / 2);
    std::vector<float> cover;
    for (const auto& [color, points] : lines) {
        if (points.empty() || alphaOf(color) == 0) continue;
        // The line's own coverage first (the strongest where its pieces meet), then laid over
        // the lines before it, so a joint is never darker than the line.
        float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
        for (const SDL_FPoint& p : points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        const int bx0 = std::clamp(static_cast<int>(std::floor(x0 - half - 1)), 0, w);
        const int bx1 = std::clamp(static_cast<int>(std::ceil(x1 + half + 1)), 0, w);
        const int by0 = std::clamp(static_cast<int>(std::floor(y0 - half - 1)), 0, h);
        const int by1 = std::clamp(static_cast<int>(std::ceil(y1 + half + 1)), 0, h);
        if (bx0 >= bx1 || by0 >= by1) continue;
        const int bw = bx1 - bx0;
        cover.assign(static_cast<size_t>(bw) * static_cast<size_t>(by1 - by0), 0.0f);
        for (size_t i = 0; i < points.size(); ++i) {
            const SDL_FPoint a = points[i], b = points[i + 1 < points.size() ? i + 1 : i];
            const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            const int px0 = std::max(bx0, static_cast<int>(std::floor(std::min(a.x, b.x) - half)));
            const int px1 = std::min(bx1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half)));
            const int py0 = std::max(by0, static_cast<int>(std::floor(std::min(a.y, b.y) - half)));
            const int py1 = std::min(by1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half)));
            for (int y = py0; y < py1; ++y) {
                float* row = cover.data() + static_cast<size_t>(y - by0) * static_cast<size_t>(bw);
                for (int x = px0; x < px1; ++x) {
                    const float cx = static_cast<float>(x) + 0.5f - a.x;
                    const float cy = static_cast<float>(y) + 0.5f - a.y;
                    const float t =
                        len2 > 0 ? std::clamp((cx * dx + cy * dy) / len2, 0.0f, 1.0f) : 0.0f;
                    const float ex = cx - t * dx, ey = cy - t * dy;
                    const float c =
                        std::clamp(half + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
                    float& k = row[x - bx0];
                    k = std::max(k, c);
                }
            }
        }
        const float la = static_cast<float>(alphaOf(color)) / 255;
        const float lr = channel(color, 24), lg = channel(color, 16), lb = channel(color, 8);
        for (int y = by0; y < by1; ++y) {
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                                  static_cast<ptrdiff_t>(y) * s->pitch);
            const float* row =
                cover.data() + static_cast<size_t>(y - by0) * static_cast<size_t>(bw);
            for (int x = bx0; x < bx1; ++x) {
                const float sa = row[x - bx0] * la;
                if (sa <= 0) continue;
                const Uint32 d = out[x];
                const float da = static_cast<float>(d >> 24) / 255 * (1 - sa);
                const float oa = sa + da;
                auto mixed = [&](float line, int shift) {
                    const float under = static_cast<float>((d >> shift) & 0xFF);
                    return static_cast<Uint32>(std::lround((line * sa + under * da) / oa));
                };
                out[x] = static_cast<Uint32>(std::lround(oa * 255)) << 24 | mixed(lr, 16) << 16 |
                         mixed(lg, 8) << 8 | mixed(lb, 0);
            }
        }
    }
    return s;
}

}  // namespace

void Renderer::addPlot(GameObject& o, const LinePlot& plot) {
    const RectTransform& r = o.rect;
    if (r.world.w <= 0 || r.world.h <= 0 || r.local.w <= 0 || r.local.h <= 0) return;
    const SDL_Rect dst = snap(vp_.toPixels(r.world));
    if (dst.w <= 0 || dst.h <= 0) return;
    const float thickness = plot.thickness * std::min(r.worldScale.x, r.worldScale.y) * vp_.scale;
    PlotImage& kept = plotImages_[plot.serial()];
    if (!kept.image || kept.revision != plot.revision() || kept.w != dst.w || kept.h != dst.h ||
        kept.thickness != thickness) {
        const float kx = static_cast<float>(dst.w) / r.local.w;
        const float ky = static_cast<float>(dst.h) / r.local.h;
        std::vector<std::pair<Color, std::vector<SDL_FPoint>>> lines;
        for (const LinePlot::Line& line : plot.lines()) {
            std::vector<SDL_FPoint> points;
            points.reserve(line.points.size());
            for (const Vec2& p : line.points)
                points.push_back({p.x * kx, static_cast<float>(dst.h) - p.y * ky});
            lines.emplace_back(line.color, std::move(points));
        }
        kept.image = makeBitmap(drawLines(dst.w, dst.h, thickness, lines));
        kept.revision = plot.revision();
        kept.w = dst.w;
        kept.h = dst.h;
        kept.thickness = thickness;
        kept.stamp = mixHash(mixHash(plot.serial(), plot.revision()),
                             mixHash(static_cast<uint64_t>(dst.w), static_cast<uint64_t>(dst.h)));
    }
    kept.frame = frameNumber_;
    image(clipOf(o), dst, &kept.image, SDL_Rect{}, 0xFFFFFFFF, kept.stamp);
    // Pictures of plots no longer shown go after a while.
    if (plotImages_.size() > 16)
        std::erase_if(plotImages_,
                      [this](const auto& e) { return e.second.frame + 2 < frameNumber_; });
}

void Renderer::addPanel(GameObject& o, const Panel& p, const Button* b, const InputField* f) {
    const RectTransform& r = o.rect;
    if (r.world.w <= 0 || r.world.h <= 0) return;
    Color fill = p.color;
    Color border = p.borderColor;
    float borderWidth = 1.25f;
    if (b) {
        if (!b->interactable) {
            if (b->role == ButtonRole::Tab) {
                fill = darkFill(fill) ? kSelectedOnDark : kSelected;
                border = 0;
            } else if (alphaOf(fill) > 0) {
                fill = disabledFill(fill);
            }
        } else if (ui_.pressed == &o) {
            fill = tint(fill, 0.16f);
        } else if (ui_.hovered == &o) {
            fill = tint(fill, 0.07f);
        }
    }
    if (f) {
        if (ui_.focused == &o) {
            border = kFocus;
            borderWidth = 2;
        } else if (ui_.hovered == &o && f->interactable) {
            border = mix(border ? border : kInk, kInk, 0.3f);
        }
        if (!f->interactable) fill = mix(fill, kDisabledMix, 0.3f);
    }
    SDL_Rect clip = clipOf(o);
    SDL_FRect box = vp_.toPixels(r.world);
    float k = std::min(r.worldScale.x, r.worldScale.y);
    float radius = p.cornerRadius * k * vp_.scale;
    roundFill(clip, box, radius, fill);
    if (border && alphaOf(border) > 0)
        roundRing(clip, box, radius, std::max(1.0f, std::round(borderWidth * k * vp_.scale)),
                  border);
}

void Renderer::addBar(GameObject& o, const ProgressBar& bar) {
    const RectTransform& r = o.rect;
    if (r.world.w <= 0 || r.world.h <= 0) return;
    SDL_Rect clip = clipOf(o);
    SDL_FRect box = vp_.toPixels(r.world);
    if (alphaOf(bar.valueColor) > 0) {
        // The number just past the end, right-aligned in room as wide as "100".
        const float s = vp_.scale;
        const float kx = r.worldScale.x, ky = r.worldScale.y;
        float pct = std::isfinite(bar.currentPercent) ? bar.currentPercent : 0.0f;
        TextLine line;
        PlacedRun run;
        run.text = std::to_string(static_cast<int>(std::lround(pct)));
        const float size = bar.valueSize * bar.valueScale;
        run.style.size = size;
        run.style.bold = true;
        run.width = fonts_->advance(run.text, true, size);
        line.height = FontSet::lineHeight(size);
        line.width = run.width;
        line.runs.push_back(run);
        const float room = ProgressBar::kValueRoom * kx * s;
        TextLook look{};
        look.hasColor = true;
        look.color = bar.valueColor;
        uint64_t stamp =
            mixHash(mixHash(hashText(run.text), look.color), static_cast<uint64_t>(size * 64));
        if (const LineEntry* e = lineTexture(&bar, 0, stamp, line, look, s); e && e->line.image) {
            float x = box.x + box.w + room - run.width * kx * s;
            float top = box.y + (box.h - line.height * ky * s) / 2;
            SDL_Rect dst{static_cast<int>(std::lround(x + e->line.x * kx)),
                         static_cast<int>(std::lround(top + e->line.y * ky)),
                         static_cast<int>(std::lround(e->line.w * kx)),
                         static_cast<int>(std::lround(e->line.h * ky))};
            image(clip, dst, &e->line.image, SDL_Rect{}, 0xFFFFFFFF, e->fingerprint);
            drawnLines_.push_back(
                {&o, snap(SDL_FRect{box.x + box.w, box.y, room, box.h}), dst, DrawnLine::kNoLine});
        }
    }
    float radius = box.h / 2;
    roundFill(clip, box, radius, bar.trackColor);
    float pct =
        std::isfinite(bar.currentPercent) ? std::clamp(bar.currentPercent, 0.0f, 100.0f) : 0.0f;
    float w = box.w * pct / 100;
    if (w <= 0.5f) return;
    // A short fill is the left end of a whole pill, cut off: it keeps the round end.
    SDL_Rect fillClip = intersect(clip, snap(SDL_FRect{box.x, box.y, w, box.h}));
    roundFill(fillClip, SDL_FRect{box.x, box.y, std::max(w, box.h), box.h}, radius, bar.fillColor);
}

void Renderer::addField(GameObject& o, const InputField& f) {
    const RectTransform& r = o.rect;
    if (r.world.w <= 0 || r.world.h <= 0) return;
    const float s = vp_.scale;
    const float kx = r.worldScale.x, ky = r.worldScale.y;
    SDL_FRect box = vp_.toPixels(r.world);
    const float pad = 14 * kx * s;
    SDL_FRect inner{box.x + pad, box.y, std::max(0.0f, box.w - 2 * pad), box.h};
    SDL_Rect clip = intersect(clipOf(o), snap(inner));
    bool empty = f.text().empty();
    // A player's name is shown as typed: a "<" is a letter here, not a tag.
    TextLine line;
    PlacedRun run;
    run.text = empty ? f.placeholder : f.text();
    run.style.size = kFieldTextSize;
    run.width = fonts_->advance(run.text, false, kFieldTextSize);
    line.height = FontSet::lineHeight(kFieldTextSize);
    line.width = run.width;
    line.runs.push_back(run);
    TextLook look{};
    look.hasColor = true;
    look.color = empty ? kPlaceholder : f.interactable ? kInk : kDisabledGhostCaption;

    float textW = run.width * kx * s;
    float x = inner.x;
    if (!empty && textW > inner.w)
        x = inner.x + inner.w - textW;  // keep the end, where typing goes
    float lineH = line.height * ky * s;
    float top = box.y + (box.h - lineH) / 2;
    if (!run.text.empty()) {
        uint64_t stamp = mixHash(hashText(run.text), look.color);
        if (const LineEntry* e = lineTexture(&f, empty ? 1 : 0, stamp, line, look, s);
            e && e->line.image) {
            SDL_Rect dst{static_cast<int>(std::lround(x + e->line.x * kx)),
                         static_cast<int>(std::lround(top + e->line.y * ky)),
                         static_cast<int>(std::lround(e->line.w * kx)),
                         static_cast<int>(std::lround(e->line.h * ky))};
            image(clip, dst, &e->line.image, SDL_Rect{}, 0xFFFFFFFF, e->fingerprint);
        }
    }
    if (ui_.focused == &o && ui_.caretOn && f.interactable) {
        float cx = empty ? inner.x : x + textW;
        float ch = kFieldTextSize * 1.15f * ky * s;
        SDL_Rect caretClip = intersect(clipOf(o), snap(box));
        fill(caretClip,
             snap(SDL_FRect{cx + 1, box.y + (box.h - ch) / 2, std::max(1.0f, 2 * kx * s), ch}),
             kFocus);
    }
}

void Renderer::addText(GameObject& o, Text& t, const TextLook* captionLook) {
    const RectTransform& r = o.rect;
    if (r.world.w <= 0 || r.world.h <= 0 || t.textSize() == 0) return;
    SDL_Rect clip = clipOf(o);
    if (clip.w <= 0 || clip.h <= 0) return;
    const float width = std::max(0.0f, r.local.w);
    const float textHeight = t.height(width);

    TextLook look{};
    look.hasColor = true;
    look.color = captionLook && captionLook->hasColor ? captionLook->color : t.color;
    look.alpha = captionLook ? captionLook->alpha : 255;

    const float s = vp_.scale;
    const float kx = r.worldScale.x, ky = r.worldScale.y;
    float vOff = 0;
    if (t.valign == VAlign::Middle) vOff = (r.local.h - textHeight) / 2;
    if (t.valign == VAlign::Bottom) vOff = r.local.h - textHeight;
    SDL_FRect box = vp_.toPixels(r.world);
    const float blockTop = box.y + vOff * ky * s;
    // Only the lines inside the clip are looked at: a long log is a binary search away, and
    // keeps only the lines about the shown part laid out.
    const float from = (clip.y - blockTop) / (ky * s);
    const float to = (clip.y + clip.h - blockTop) / (ky * s);
    t.showPart(from, to);
    const TextBlock& block = t.layout(width);
    if (block.lines.empty()) return;
    uint64_t quick = mixHash(t.revision(), textSignature(t));
    for (uint64_t v :
         {floatBits(r.local.w), floatBits(s), static_cast<uint64_t>(look.color),
          static_cast<uint64_t>(look.alpha), floatBits(t.fontSize), static_cast<uint64_t>(t.bold),
          static_cast<uint64_t>(t.wrap), static_cast<uint64_t>(fontMetricsGeneration())})
        quick = mixHash(quick, v);

    for (size_t i = FirstLineBelow(block, from); i < block.lines.size() && block.lines[i].top < to;
         ++i) {
        const TextLine& line = block.lines[i];
        float ax = 0;
        if (t.halign == HAlign::Center) ax = (r.local.w - line.width) / 2;
        if (t.halign == HAlign::Right) ax = r.local.w - line.width;
        const LineEntry* e = lineTexture(&t, t.lineKey(i), quick, line, look, s);
        if (!e || !e->line.image) continue;
        SDL_Rect dst{static_cast<int>(std::lround(box.x + ax * kx * s + e->line.x * kx)),
                     static_cast<int>(std::lround(blockTop + line.top * ky * s + e->line.y * ky)),
                     static_cast<int>(std::lround(e->line.w * kx)),
                     static_cast<int>(std::lround(e->line.h * ky))};
        image(clip, dst, &e->line.image, SDL_Rect{}, 0xFFFFFFFF, e->fingerprint);
        drawnLines_.push_back({&o, snap(box), dst, block.firstLine + i});
    }
    if (!t.trailingMark.empty()) {
        // The mark after the end of the first line, on its baseline.
        const TextLine& first = block.lines.front();
        float ax = 0;
        if (t.halign == HAlign::Center) ax = (r.local.w - first.width) / 2;
        if (t.halign == HAlign::Right) ax = r.local.w - first.width;
        TextLine mark;
        PlacedRun run;
        run.text = t.trailingMark;
        run.style.size = first.runs.empty() ? t.fontSize : first.runs.front().style.size;
        run.style.bold = t.bold;
        run.width = fonts_->advance(run.text, t.bold, run.style.size);
        mark.height = first.height;
        mark.width = run.width;
        mark.runs.push_back(run);
        const uint64_t stamp =
            mixHash(mixHash(hashText(run.text), look.color), floatBits(run.style.size));
        if (const LineEntry* e = lineTexture(&t.trailingMark, 0, stamp, mark, look, s);
            e && e->line.image) {
            float x = box.x + (ax + first.width + Text::kMarkGap) * kx * s;
            SDL_Rect dst{
                static_cast<int>(std::lround(x + e->line.x * kx)),
                static_cast<int>(std::lround(blockTop + first.top * ky * s + e->line.y * ky)),
                static_cast<int>(std::lround(e->line.w * kx)),
                static_cast<int>(std::lround(e->line.h * ky))};
            image(clip, dst, &e->line.image, SDL_Rect{}, 0xFFFFFFFF, e->fingerprint);
            drawnLines_.push_back({&o, snap(box), dst, DrawnLine::kNoLine});
        }
    }
}

void Renderer::addScrollBar(GameObject& o, const ScrollView& sv) {
    GameObject* c = sv.content;
    if (!sv.showScrollBar || !c || !c->activeSelf()) return;
    const Rect& view = o.rect.world;
    const Rect& content = c->rect.world;
    if (view.h <= 0 || content.h <= view.h + 0.5f) return;
    float thumbH = std::max(28.0f, view.h * view.h / content.h);
    float frac = std::clamp((content.top() - view.top()) / (content.h - view.h), 0.0f, 1.0f);
    float thumbTop = view.top() - frac * (view.h - thumbH);
    // In the margin beside the viewport, so it never sits on the text.
    Rect thumb{view.right() + 4, thumbTop - thumbH, 4, thumbH};
    roundFill(clipOf(o), vp_.toPixels(thumb), 2 * vp_.scale, kScrollThumb);
}

void Renderer::addFocusRing(const GameObject& o) {
    const RectTransform& r = o.rect;
    if (r.world.w <= 0 || r.world.h <= 0) return;
    const float s = vp_.scale;
    float radius = 0;
    if (auto* p = o.GetComponent<Panel>()) radius = p->cornerRadius;
    // The dark line hugs the button; the light one goes round it, so whichever the button's
    // colour and the ground's, one of them stands out.
    const float inner = std::max(2.0f, std::round(2.5f * s)) / s;
    const float outer = std::max(2.0f, std::round(2.0f * s)) / s;
    const float gap = 1;
    Rect in{r.world.x - gap - inner, r.world.y - gap - inner, r.world.w + 2 * (gap + inner),
            r.world.h + 2 * (gap + inner)};
    Rect out{in.x - outer, in.y - outer, in.w + 2 * outer, in.h + 2 * outer};
    roundRing(vp_.canvasPixels(), vp_.toPixels(out), (radius + gap + inner + outer) * s, outer * s,
              kFocusOuter);
    roundRing(vp_.canvasPixels(), vp_.toPixels(in), (radius + gap + inner) * s, inner * s,
              kFocusInner);
}

// ---- shapes ------------------------------------------------------------------------------------

void Renderer::fill(const SDL_Rect& clip, SDL_Rect dst, Color c) {
    if (alphaOf(c) == 0 || !overlaps(clip, dst)) return;
    Command cmd;
    cmd.kind = Command::Kind::Fill;
    cmd.clip = clip;
    cmd.dst = dst;
    cmd.color = c;
    commands_.push_back(cmd);
}

void Renderer::image(const SDL_Rect& clip, SDL_Rect dst, const Bitmap* bitmap, SDL_Rect src,
                     Color mod, uint64_t stamp) {
    if (!bitmap || !*bitmap || alphaOf(mod) == 0 || !overlaps(clip, dst)) return;
    Command cmd;
    cmd.kind = Command::Kind::Image;
    cmd.clip = clip;
    cmd.dst = dst;
    cmd.src = src;
    cmd.color = mod;
    cmd.bitmap = bitmap;
    cmd.stamp = stamp;
    commands_.push_back(cmd);
}

void Renderer::roundFill(const SDL_Rect& clip, SDL_FRect box, float radius, Color c) {
    SDL_Rect d = snap(box);
    if (d.w <= 0 || d.h <= 0 || alphaOf(c) == 0) return;
    int r = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(d.w, d.h) / 2);
    if (r <= 0) {
        fill(clip, d, c);
        return;
    }
    const Bitmap* m = cornerMask(r, 0);
    image(clip, {d.x, d.y, r, r}, m, {0, 0, r, r}, c, 0);
    image(clip, {d.x + d.w - r, d.y, r, r}, m, {r, 0, r, r}, c, 0);
    image(clip, {d.x, d.y + d.h - r, r, r}, m, {0, r, r, r}, c, 0);
    image(clip, {d.x + d.w - r, d.y + d.h - r, r, r}, m, {r, r, r, r}, c, 0);
    fill(clip, {d.x + r, d.y, d.w - 2 * r, d.h}, c);
    fill(clip, {d.x, d.y + r, r, d.h - 2 * r}, c);
    fill(clip, {d.x + d.w - r, d.y + r, r, d.h - 2 * r}, c);
}

void Renderer::roundRing(const SDL_Rect& clip, SDL_FRect box, float radius, float thickness,
                         Color c) {
    SDL_Rect d = snap(box);
    if (d.w <= 0 || d.h <= 0 || alphaOf(c) == 0) return;
    int t = std::max(1, static_cast<int>(std::lround(thickness)));
    int r = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(d.w, d.h) / 2);
    if (r < t) {
        fill(clip, {d.x, d.y, d.w, t}, c);
        fill(clip, {d.x, d.y + d.h - t, d.w, t}, c);
        fill(clip, {d.x, d.y + t, t, d.h - 2 * t}, c);
        fill(clip, {d.x + d.w - t, d.y + t, t, d.h - 2 * t}, c);
        return;
    }
    const Bitmap* m = cornerMask(r, t);
    image(clip, {d.x, d.y, r, r}, m, {0, 0, r, r}, c, 0);
    image(clip, {d.x + d.w - r, d.y, r, r}, m, {r, 0, r, r}, c, 0);
    image(clip, {d.x, d.y + d.h - r, r, r}, m, {0, r, r, r}, c, 0);
    image(clip, {d.x + d.w - r, d.y + d.h - r, r, r}, m, {r, r, r, r}, c, 0);
    fill(clip, {d.x + r, d.y, d.w - 2 * r, t}, c);
    fill(clip, {d.x + r, d.y + d.h - t, d.w - 2 * r, t}, c);
    fill(clip, {d.x, d.y + r, t, d.h - 2 * r}, c);
    fill(clip, {d.x + d.w - t, d.y + r, t, d.h - 2 * r}, c);
}

const Renderer::Bitmap* Renderer::cornerMask(int radius, int thickness) {
    auto key = std::make_pair(radius, thickness);
    if (auto it = masks_.find(key); it != masks_.end()) return &it->second;
    // A white disc (or ring) of the radius, its edge anti-aliased by 4x4 samples a pixel;
    // drawn a quarter at a time, tinted to the panel's colour.
    const int size = 2 * radius;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    const float outer = static_cast<float>(radius) * radius;
    const float innerR =
        thickness > 0 ? std::max(0.0f, static_cast<float>(radius - thickness)) : -1;
    const float inner = innerR >= 0 ? innerR * innerR : -1;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float dx = x + (sx + 0.5f) / 4 - radius;
                    float dy = y + (sy + 0.5f) / 4 - radius;
                    float d2 = dx * dx + dy * dy;
                    if (d2 <= outer && (inner < 0 || d2 >= inner)) ++hits;
                }
            Uint32 a = static_cast<Uint32>(hits * 255 / 16);
            row[x] = a << 24 | 0xFFFFFF;
        }
    }
    Bitmap b = makeBitmap(std::move(s));
    if (!b) return nullptr;
    b.shape = true;
    return &masks_.emplace(key, std::move(b)).first->second;
}

Renderer::Bitmap Renderer::makeBitmap(SurfacePtr surface) {
    Bitmap b;
    if (!surface) return b;
    // Drawn by our own loops, the pixels are all that is needed; for SDL, only the texture;
    // for the atlas, the pixels, copied into a page whenever it is placed there again.
    if (software_ || batched_) {
        b.pixels = std::move(surface);
        const SDL_Surface& p = *b.pixels;
        b.ink.resize(static_cast<size_t>(p.h));
        for (int y = 0; y < p.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p.pixels) +
                                                              static_cast<ptrdiff_t>(y) * p.pitch);
            int first = 0, last = p.w;
            while (first < last && (row[first] >> 24) == 0) ++first;
            while (last > first && (row[last - 1] >> 24) == 0) --last;
            b.ink[static_cast<size_t>(y)] = {first, last};
        }
        return b;
    }
    b.texture.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
    if (b.texture) SDL_SetTextureBlendMode(b.texture.get(), SDL_BLENDMODE_BLEND);
    return b;
}

SDL_Texture* Renderer::Bitmap::textureFor(SDL_Renderer* target) const {
    if (!texture && pixels) {
        texture.reset(SDL_CreateTextureFromSurface(target, pixels.get()));
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture.get();
}

// ---- text lines --------------------------------------------------------------------------------

const Renderer::LineEntry* Renderer::lineTexture(const void* owner, uint64_t index,
                                                 uint64_t quickStamp, const TextLine& line,
                                                 const TextLook& look, float scale) {
    // Every image is kept for the scale it was drawn at: after a resize it is drawn anew.
    quickStamp = mixHash(quickStamp, floatBits(scale));
    LineKey key{owner, index};
    auto found = lines_.find(key);
    if (found != lines_.end() && found->second->quickStamp == quickStamp) {
        lru_.splice(lru_.begin(), lru_, found->second);
        found->second->frame = frameNumber_;
        return &*found->second;
    }
    uint64_t fp = mixHash(floatBits(line.height), floatBits(scale));
    fp = mixHash(fp, look.color);
    fp = mixHash(fp, look.alpha);
    for (const PlacedRun& run : line.runs) {
        fp = mixHash(fp, hashText(run.text));
        fp = mixHash(fp, floatBits(run.x));
        fp = mixHash(fp, floatBits(run.style.size));
        fp = mixHash(fp, run.style.bold);
        fp = mixHash(fp, run.style.hasColor ? run.style.rgba : 0x100000000ull);
    }
    if (found != lines_.end()) {
        auto it = found->second;
        lru_.splice(lru_.begin(), lru_, it);
        it->frame = frameNumber_;
        // Text appended to a log leaves the lines above it as they were: keep their textures.
        if (it->fingerprint == fp) {
            it->quickStamp = quickStamp;
            return &*it;
        }
        lineBytes_ -= it->bytes;
        it->line = rasterise(line, look, scale);
        it->fingerprint = fp;
        it->quickStamp = quickStamp;
        it->bytes = static_cast<size_t>(it->line.w) * it->line.h * 4;
        lineBytes_ += it->bytes;
        evict();
        return &*it;
    }
    LineEntry e{key, quickStamp, fp, rasterise(line, look, scale), 0, frameNumber_};
    e.bytes = static_cast<size_t>(e.line.w) * e.line.h * 4;
    lineBytes_ += e.bytes;
    lru_.push_front(std::move(e));
    lines_[key] = lru_.begin();
    evict();
    return &lru_.front();
}

void Renderer::evict() {
    // Lines drawn in this frame stay, whatever the budget: the frame's commands use them.
    while (!lru_.empty() && lru_.back().frame != frameNumber_ &&
           (lineBytes_ > kMaxLineBytes || lru_.size() > kMaxLines)) {
        lineBytes_ -= lru_.back().bytes;
        lines_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

namespace {
// The image (ARGB8888) made at most `width` pixels wide without changing its letters' size.
// The blank columns after the last letter go first, then columns from the middle of the widest
// blank gaps (the spaces between words, each keeping two); if that is not enough, the rest is
// a smooth squeeze. Null when nothing changes.
SurfacePtr fitted(SDL_Surface& src, int width) {
    std::vector<bool> blank(static_cast<size_t>(src.w), true);
    for (int y = 0; y < src.h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + y * src.pitch);
        for (int x = 0; x < src.w; ++x)
            if (row[x] >> 24) blank[static_cast<size_t>(x)] = false;
    }
    std::vector<bool> keep(blank.size(), true);
    int kept = src.w;
    for (int x = src.w - 1; x >= 0 && kept > width && blank[static_cast<size_t>(x)]; --x) {
        keep[static_cast<size_t>(x)] = false;
        --kept;
    }
    struct Gap {
        int start, length, taken;
    };
    std::vector<Gap> gaps;
    for (int x = 0; x < src.w;) {
        if (!blank[static_cast<size_t>(x)] || x == 0) {
            ++x;
            continue;
        }
        int end = x;
        while (end < src.w && blank[static_cast<size_t>(end)]) ++end;
        if (end < src.w && end - x > 2) gaps.push_back(Gap{x, end - x, 0});
        x = end;
    }
    while (kept > width) {
        Gap* widest = nullptr;
        for (Gap& g : gaps)
            if (g.length - g.taken > 2 &&
                (!widest || g.length - g.taken > widest->length - widest->taken))
                widest = &g;
        if (!widest) break;
        keep[static_cast<size_t>(widest->start + 1 + widest->taken)] = false;
        ++widest->taken;
        --kept;
    }
    SurfacePtr out(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, kept), src.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return {};
    for (int y = 0; y < src.h; ++y) {
        auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + y * src.pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0, dx = 0; x < src.w; ++x)
            if (keep[static_cast<size_t>(x)]) to[dx++] = from[x];
    }
    if (out->w <= width) return out;
    SurfacePtr squeezed(
        SDL_CreateRGBSurfaceWithFormat(0, width, src.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!squeezed || SDL_SoftStretchLinear(out.get(), nullptr, squeezed.get(), nullptr) != 0)
        return out;
    return squeezed;
}
}  // namespace

Renderer::LineTexture Renderer::rasterise(const TextLine& line, const TextLook& look, float scale) {
    struct Piece {
        SurfacePtr surface;
        int x, y;
    };
    std::vector<Piece> pieces;
    float maxSize = 0;
    bool maxBold = false;
    for (const PlacedRun& run : line.runs)
        if (run.style.size > maxSize) {
            maxSize = run.style.size;
            maxBold = run.style.bold;
        }
    if (maxSize <= 0) return {};
    // Runs of different sizes share the line's baseline, set by its largest face.
    FontSet::VMetrics ref =
        fonts_->vmetrics(maxBold, std::max(1, static_cast<int>(std::lround(maxSize * scale))));
    const float baseline = (line.height * scale - ref.height) / 2 + ref.ascent;
    for (const PlacedRun& run : line.runs) {
        size_t end = run.text.find_last_not_of(' ');
        if (end == std::string::npos) continue;
        std::string visible = run.text.substr(0, end + 1);
        int px = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
        Color c = run.style.hasColor ? run.style.rgba : look.color;
        auto a = static_cast<Uint8>(alphaOf(c) * look.alpha / 255);
        SDL_Color col{channel(c, 24), channel(c, 16), channel(c, 8), a};
        // Letters the main face lacks are drawn with the fallback that has them, in turn.
        float offset = 0;
        for (const FontSet::Span& span : fonts_->spans(visible, run.style.bold)) {
            std::string part(span.text);
            const float width = fonts_->advance(part, run.style.bold, run.style.size);
            TTF_Font* font = fonts_->font(run.style.bold, px, span.face);
            SurfacePtr s;
            {
                FontSet::Shaping shaping(font, span.script, span.rightToLeft);
                s.reset(font ? TTF_RenderUTF8_Blended(font, part.c_str(), col) : nullptr);
            }
            if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
                s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            // The letters take no more room than the layout gave them: a size that rounds up
            // (20.6 px drawn at 21) would push the last letters past the text's frame. Such a
            // span keeps its size (every line of a text is as tall as the others): its image
            // loses the blank columns after its last letter, then a column or two of the
            // spaces between its words, and only what is still too wide is drawn narrower.
            const int room = std::max(1, static_cast<int>(std::ceil(width * scale)));
            if (s && s->w > room)
                if (SurfacePtr n = fitted(*s, room)) s = std::move(n);
            if (s) {
                int x = static_cast<int>(std::lround((run.x + offset) * scale));
                int y = static_cast<int>(std::lround(baseline - TTF_FontAscent(font)));
                pieces.push_back(Piece{std::move(s), x, y});
            }
            offset += width;
        }
    }
    if (pieces.empty()) return {};

    LineTexture out;
    SurfacePtr whole;
    if (pieces.size() == 1) {
        out.x = pieces[0].x;
        out.y = pieces[0].y;
        whole = std::move(pieces[0].surface);
    } else {
        int x0 = pieces[0].x, y0 = pieces[0].y, x1 = x0, y1 = y0;
        for (const Piece& p : pieces) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x + p.surface->w);
            y1 = std::max(y1, p.y + p.surface->h);
        }
        x1 = std::min(x1, x0 + kMaxTextureWidth);
        whole.reset(
            SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!whole) return {};
        // Runs meet edge to edge; where anti-aliased edges overlap, the stronger pixel wins,
        // which keeps each glyph's own colour (a plain blend would darken the seams).
        for (const Piece& p : pieces) {
            const SDL_Surface* src = p.surface.get();
            for (int y = 0; y < src->h; ++y) {
                int dy = p.y - y0 + y;
                auto* srow = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(src->pixels) + y * src->pitch);
                auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(whole->pixels) +
                                                       dy * whole->pitch);
                for (int x = 0; x < src->w; ++x) {
                    int dx = p.x - x0 + x;
                    if (dx >= whole->w) break;
                    if ((srow[x] >> 24) > (drow[dx] >> 24)) drow[dx] = srow[x];
                }
            }
        }
        out.x = x0;
        out.y = y0;
    }
    if (whole->w > kMaxTextureWidth) {
        SDL_Rect part{0, 0, kMaxTextureWidth, whole->h};
        SurfacePtr cut(
            SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!cut) return {};
        SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(whole.get(), &part, cut.get(), nullptr);
        whole = std::move(cut);
    }
    out.w = whole->w;
    out.h = whole->h;
    out.image = makeBitmap(std::move(whole));
    if (!out.image) return {};
    return out;
}

}  // namespace platform::sdl
