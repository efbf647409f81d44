#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace platform::sdl {

namespace {

// Line textures kept for reuse: enough for several screens of log and every label, small
// enough for a phone.
constexpr size_t kMaxLineBytes = 48u << 20;
constexpr size_t kMaxLines = 4000;
// Wider than any texture a phone's GPU takes is never needed: lines wrap far below it.
constexpr int kMaxTextureWidth = 8192;

// The front end's own looks, derived from what a widget holds.
constexpr Color kInk = 0x1F2430FF;
constexpr Color kSelected = 0x23395BFF;  // a chosen tab
constexpr Color kOnSelected = 0xFFFFFFFF;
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
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return SDL_Rect{0, 0, 0, 0};
    return r;
}

}  // namespace

// ---- the canvas in the target ----------------------------------------------------------------

Viewport Viewport::fit(int width, int height) {
    Viewport v;
    v.width = width;
    v.height = height;
    v.scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
    if (v.scale <= 0) v.scale = 1;
    v.left = (width - kCanvasWidth * v.scale) / 2;
    v.top = (height - kCanvasHeight * v.scale) / 2;
    return v;
}

SDL_FRect Viewport::toPixels(const Rect& r) const {
    return {left + r.x * scale, top + (kCanvasHeight - r.top()) * scale, r.w * scale, r.h * scale};
}

Vec2 Viewport::toCanvas(float px, float py) const {
    return {(px - left) / scale, kCanvasHeight - (py - top) / scale};
}

SDL_Rect Viewport::canvasPixels() const {
    return snap(toPixels(Rect{0, 0, kCanvasWidth, kCanvasHeight}));
}

// ---- building a frame ------------------------------------------------------------------------

Renderer::Renderer(SDL_Renderer* target, std::shared_ptr<FontSet> fonts)
    : target_(target), fonts_(std::move(fonts)) {
    fonts_->makeActive();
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
        h = mixHash(h, reinterpret_cast<uintptr_t>(c.texture));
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
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, channel(kLetterbox, 24), channel(kLetterbox, 16),
                           channel(kLetterbox, 8), 255);
    if (covered) {
        const SDL_Rect bars[] = {
            {0, 0, vp_.width, canvas.y},
            {0, canvas.y + canvas.h, vp_.width, vp_.height - canvas.y - canvas.h},
            {0, canvas.y, canvas.x, canvas.h},
            {canvas.x + canvas.w, canvas.y, vp_.width - canvas.x - canvas.w, canvas.h}};
        for (const SDL_Rect& b : bars)
            if (b.w > 0 && b.h > 0) SDL_RenderFillRect(target_, &b);
    } else {
        SDL_RenderClear(target_);
    }
    SDL_Rect clip{-1, -1, -1, -1};
    for (size_t i = first; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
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
        } else {
            SDL_SetTextureColorMod(c.texture, channel(c.color, 24), channel(c.color, 16),
                                   channel(c.color, 8));
            SDL_SetTextureAlphaMod(c.texture, alphaOf(c.color));
            SDL_RenderCopy(target_, c.texture, c.src.w > 0 ? &c.src : nullptr, &c.dst);
        }
    }
    SDL_RenderSetClipRect(target_, nullptr);
    lastDrawn_ = prepared_;
}

SDL_Rect Renderer::clipOf(const GameObject& o) const {
    return intersect(snap(vp_.toPixels(o.rect.clip)), vp_.canvasPixels());
}

void Renderer::visit(GameObject& o, const TextLook* captionLook) {
    if (!o.activeSelf() || o.destroyed()) return;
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
                buttonLook.color = kOnSelected;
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
    for (const auto& child : o.children()) visit(*child, childLook);
    if (auto* sv = o.GetComponent<ScrollView>()) addScrollBar(o, *sv);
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
                fill = kSelected;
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
        run.style.size = kBarValueSize;
        run.style.bold = true;
        run.width = fonts_->advance(run.text, true, kBarValueSize);
        line.height = FontSet::lineHeight(kBarValueSize);
        line.width = run.width;
        line.runs.push_back(run);
        const float room = ProgressBar::kValueRoom * kx * s;
        TextLook look{};
        look.hasColor = true;
        look.color = bar.valueColor;
        uint64_t stamp = mixHash(hashText(run.text), look.color);
        if (const LineEntry* e = lineTexture(&bar, 0, stamp, line, look, s); e && e->line.texture) {
            float x = box.x + box.w + room - run.width * kx * s;
            float top = box.y + (box.h - line.height * ky * s) / 2;
            SDL_Rect dst{static_cast<int>(std::lround(x + e->line.x * kx)),
                         static_cast<int>(std::lround(top + e->line.y * ky)),
                         static_cast<int>(std::lround(e->line.w * kx)),
                         static_cast<int>(std::lround(e->line.h * ky))};
            image(clip, dst, e->line.texture.get(), SDL_Rect{}, 0xFFFFFFFF, e->fingerprint);
            drawnLines_.push_back({&o, snap(SDL_FRect{box.x + box.w, box.y, room, box.h}), dst});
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
            e && e->line.texture) {
            SDL_Rect dst{static_cast<int>(std::lround(x + e->line.x * kx)),
                         static_cast<int>(std::lround(top + e->line.y * ky)),
                         static_cast<int>(std::lround(e->line.w * kx)),
                         static_cast<int>(std::lround(e->line.h * ky))};
            image(clip, dst, e->line.texture.get(), SDL_Rect{}, 0xFFFFFFFF, e->fingerprint);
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
    if (r.world.w <= 0 || r.world.h <= 0 || t.text().empty()) return;
    SDL_Rect clip = clipOf(o);
    if (clip.w <= 0 || clip.h <= 0) return;
    const TextBlock& block = t.layout(std::max(0.0f, r.local.w));
    if (block.lines.empty()) return;

    TextLook look{};
    look.hasColor = true;
    look.color = captionLook && captionLook->hasColor ? captionLook->color : t.color;
    look.alpha = captionLook ? captionLook->alpha : 255;

    const float s = vp_.scale;
    const float kx = r.worldScale.x, ky = r.worldScale.y;
    float vOff = 0;
    if (t.valign == VAlign::Middle) vOff = (r.local.h - block.height) / 2;
    if (t.valign == VAlign::Bottom) vOff = r.local.h - block.height;
    SDL_FRect box = vp_.toPixels(r.world);
    const float blockTop = box.y + vOff * ky * s;
    // Only the lines inside the clip are looked at: a long log is a binary search away.
    const float from = (clip.y - blockTop) / (ky * s);
    const float to = (clip.y + clip.h - blockTop) / (ky * s);
    uint64_t quick = mixHash(t.revision(), textSignature(t.text()));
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
        const LineEntry* e = lineTexture(&t, i, quick, line, look, s);
        if (!e || !e->line.texture) continue;
        SDL_Rect dst{static_cast<int>(std::lround(box.x + ax * kx * s + e->line.x * kx)),
                     static_cast<int>(std::lround(blockTop + line.top * ky * s + e->line.y * ky)),
                     static_cast<int>(std::lround(e->line.w * kx)),
                     static_cast<int>(std::lround(e->line.h * ky))};
        image(clip, dst, e->line.texture.get(), SDL_Rect{}, 0xFFFFFFFF, e->fingerprint);
        drawnLines_.push_back({&o, snap(box), dst});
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
            e && e->line.texture) {
            float x = box.x + (ax + first.width + Text::kMarkGap) * kx * s;
            SDL_Rect dst{
                static_cast<int>(std::lround(x + e->line.x * kx)),
                static_cast<int>(std::lround(blockTop + first.top * ky * s + e->line.y * ky)),
                static_cast<int>(std::lround(e->line.w * kx)),
                static_cast<int>(std::lround(e->line.h * ky))};
            image(clip, dst, e->line.texture.get(), SDL_Rect{}, 0xFFFFFFFF, e->fingerprint);
            drawnLines_.push_back({&o, snap(box), dst});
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

void Renderer::image(const SDL_Rect& clip, SDL_Rect dst, SDL_Texture* texture, SDL_Rect src,
                     Color mod, uint64_t stamp) {
    if (!texture || alphaOf(mod) == 0 || !overlaps(clip, dst)) return;
    Command cmd;
    cmd.kind = Command::Kind::Image;
    cmd.clip = clip;
    cmd.dst = dst;
    cmd.src = src;
    cmd.color = mod;
    cmd.texture = texture;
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
    SDL_Texture* m = cornerMask(r, 0);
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
    SDL_Texture* m = cornerMask(r, t);
    image(clip, {d.x, d.y, r, r}, m, {0, 0, r, r}, c, 0);
    image(clip, {d.x + d.w - r, d.y, r, r}, m, {r, 0, r, r}, c, 0);
    image(clip, {d.x, d.y + d.h - r, r, r}, m, {0, r, r, r}, c, 0);
    image(clip, {d.x + d.w - r, d.y + d.h - r, r, r}, m, {r, r, r, r}, c, 0);
    fill(clip, {d.x + r, d.y, d.w - 2 * r, t}, c);
    fill(clip, {d.x + r, d.y + d.h - t, d.w - 2 * r, t}, c);
    fill(clip, {d.x, d.y + r, t, d.h - 2 * r}, c);
    fill(clip, {d.x + d.w - t, d.y + r, t, d.h - 2 * r}, c);
}

SDL_Texture* Renderer::cornerMask(int radius, int thickness) {
    auto key = std::make_pair(radius, thickness);
    if (auto it = masks_.find(key); it != masks_.end()) return it->second.get();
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
    TexturePtr t(SDL_CreateTextureFromSurface(target_, s.get()));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* raw = t.get();
    masks_.emplace(key, std::move(t));
    return raw;
}

// ---- text lines --------------------------------------------------------------------------------

const Renderer::LineEntry* Renderer::lineTexture(const void* owner, size_t index,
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
            // The letters take no more room than the layout gave them: a size that rounds up
            // (20.6 px drawn at 21) would push the last letters past the text's frame, so
            // such a span is drawn a pixel size smaller.
            const int room = static_cast<int>(std::ceil(width * scale));
            TTF_Font* font = nullptr;
            SurfacePtr s;
            for (int tryPx = px; tryPx >= std::max(1, px - 3); --tryPx) {
                font = fonts_->font(run.style.bold, tryPx, span.face);
                FontSet::Shaping shaping(font, span.script);
                s.reset(font ? TTF_RenderUTF8_Blended(font, part.c_str(), col) : nullptr);
                if (!s || s->w <= room) break;
            }
            if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
                s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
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
    out.texture.reset(SDL_CreateTextureFromSurface(target_, whole.get()));
    if (!out.texture) return {};
    SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    out.w = whole->w;
    out.h = whole->h;
    return out;
}

}  // namespace platform::sdl
