// Plain geometry for the screen: points and rectangles in canvas units. The canvas is 540
// units wide and takes the screen's shape: 960 high on a 9:16 phone, higher on a taller one
// (see canvasFor); y grows upward and (0, 0) is its bottom-left corner, so a pivot of (0, 1)
// is a rectangle's top-left corner.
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

// The reference canvas: every screen is laid out for this size or taller.
constexpr float kCanvasWidth = 540;
constexpr float kCanvasHeight = 960;

// The canvas for a screen of width x height pixels: as wide as the reference and as high as
// the screen's shape makes it, so a phone taller than 9:16 has no unused band. A screen wider
// than 9:16 keeps the reference canvas, centred.
inline Vec2 canvasFor(int width, int height) {
    if (width <= 0 || height <= 0) return {kCanvasWidth, kCanvasHeight};
    const float tall = kCanvasWidth * static_cast<float>(height) / static_cast<float>(width);
    return {kCanvasWidth, tall > kCanvasHeight ? tall : kCanvasHeight};
}

}  // namespace platform
