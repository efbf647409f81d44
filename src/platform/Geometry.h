// Plain geometry for the screen: points and rectangles in canvas units. The canvas takes the
// screen's shape: 540 x 960 on a 9:16 phone held upright, 960 x 540 held sideways, longer on a
// longer one (see canvasFor); y grows upward and (0, 0) is its bottom-left corner, so a pivot of
// (0, 1) is a rectangle's top-left corner.
#pragma once

namespace platform {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Rect {
    float x = 0;  // left
    float y = 0;  // bottom
    float w = 0;
    float h = 0;
    float right() const { return x + w; }
    float top() const { return y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    bool contains(Vec2 p) const {
        return w > 0 && h > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    Rect intersect(const Rect& o) const;
};

inline Rect Rect::intersect(const Rect& o) const {
    float l = x > o.x ? x : o.x;
    float b = y > o.y ? y : o.y;
    float r = right() < o.right() ? right() : o.right();
    float t = top() < o.top() ? top() : o.top();
    if (r < l) r = l;
    if (t < b) t = b;
    return {l, b, r - l, t - b};
}

// The reference canvas: an upright phone's screen is laid out for this size or taller, a
// landscape one for the same size turned (kCanvasHeight x kCanvasWidth) or wider.
constexpr float kCanvasWidth = 540;
constexpr float kCanvasHeight = 960;

// The canvas for a screen of width x height pixels: the screen's own shape, so no band of it
// is left unused. Its short side is 540 units, unless that would make the long side shorter
// than 960 (a tablet, a square, a 4:3 window): then the long side is 960 and the short one
// follows the shape. 390 x 844 gives 540 x 1169, 844 x 390 gives 1169 x 540, 768 x 1024 gives
// 720 x 960. A screen of no size keeps the reference canvas.
inline Vec2 canvasFor(int width, int height) {
    if (width <= 0 || height <= 0) return {kCanvasWidth, kCanvasHeight};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float shortSide = w < h ? w : h, longSide = w < h ? h : w;
    float across = kCanvasWidth, along = kCanvasWidth * longSide / shortSide;
    if (along < kCanvasHeight) {
        along = kCanvasHeight;
        across = kCanvasHeight * shortSide / longSide;
    }
    return h >= w ? Vec2{across, along} : Vec2{along, across};
}

// A canvas wider than high: the screen is held sideways.
inline bool isLandscape(Vec2 canvas) {
    return canvas.x > canvas.y;
}

}  // namespace platform
