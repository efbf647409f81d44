/*
 * Turns percentile series into a fixed-size chart image in memory and encodes it as a PNG. The
 * chart function first works out the day and value ranges, then paints grid, shading, median lines
 * and axes in that order, so later layers cover earlier ones. Once the background is laid down,
 * all drawing ends in the single-pixel routine, which does the clipping, so callers may pass
 * coordinates outside the image. Saving reads the finished buffer row by row, packs it as a zlib
 * stream and wraps that in checksummed chunks.
 */
#include "plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#ifdef BALANCE_HAVE_ZLIB
#include <zlib.h>
#endif

namespace balance {

// Three bytes a pixel, rows from the top down without padding; pixel() and savePng() both rely on
// this layout.
Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3) {
    for (size_t i = 0; i < rgb_.size(); i += 3) {
        rgb_[i] = background.r;
        rgb_[i + 1] = background.g;
        rgb_[i + 2] = background.b;
    }
}

void Canvas::pixel(int x, int y, Colour c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
    // The difference is taken as int, so it may be negative: 200 under 100 at alpha 0.13 gives
    // 187. An alpha outside 0..1 could leave the byte range.
    auto mix = [alpha](uint8_t under, uint8_t over) {
        return static_cast<uint8_t>(std::lround(under + (over - under) * alpha));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
}

// Both corners are included, so equal x values paint one column, and they may come in either
// order.
void Canvas::fill(int x0, int y0, int x1, int y1, Colour c, float alpha) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) pixel(x, y, c, alpha);
}

void Canvas::line(float x0, float y0, float x1, float y1, Colour c, int thickness) {
    // One step more than the longer side keeps each move under a pixel, so the line has no gaps.
    // From 0 to 3 there are 4 steps, landing on 0, 1, 2, 2, 3; the repeat is harmless because
    // lines are opaque.
    const float steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    for (int i = 0; i <= static_cast<int>(steps); ++i) {
        const float t = i / steps;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        // Thickness grows right and down from the point, not evenly around it.
        for (int dy = 0; dy < thickness; ++dy)
            for (int dx = 0; dx < thickness; ++dx) pixel(x + dx, y + dy, c);
    }
}

namespace {

// 3x5 glyphs, one row a nibble (bit 2 the left column).
struct Glyph {
    char c;
    std::array<uint8_t, 5> rows;
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}},
    {'$', {3, 6, 2, 3, 6}}, {'k', {4, 5, 6, 5, 5}}, {'d', {1, 1, 7, 5, 7}}, {'%', {5, 1, 2, 4, 5}},
    {' ', {0, 0, 0, 0, 0}},
};

}  // namespace

void Canvas::text(int x, int y, const std::string& s, Colour c, int scale) {
    for (char ch : s) {
        for (const Glyph& g : kGlyphs) {
            if (g.c != ch) continue;
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g.rows[row] & (4 >> col))
                        fill(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                             y + row * scale + scale - 1, c);
        }
        // Three columns and a blank one, matching textWidth(). A character without a glyph still
        // advances, so measured and drawn widths agree.
        x += 4 * scale;
    }
}

namespace {

// Table-driven CRC-32 as PNG uses it. The complement on entry and exit lets a previous result be
// passed as `crc` to continue over more data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Highest byte first, as PNG and the zlib trailer need: 760 becomes 0, 0, 2, 248.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data. `type` must
// have at least four characters.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, crc32(body.data(), body.size()));
}

// The pixels as a zlib stream of stored (uncompressed) deflate blocks.
[[maybe_unused]] std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    // The test for 0 lets empty input through once, since a stream needs a final block.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        // A stored block's length has 16 bits. A 760 by 400 chart is 912400 raw bytes and so takes
        // 14 blocks.
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement, which decoders check.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
        if (last) break;
    }
    // Adler-32 of the uncompressed bytes. Reducing at each byte keeps both sums within 16 bits, so
    // they pack into one word.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

}  // namespace

bool Canvas::savePng(const std::filesystem::path& file, std::string& error) const {
    // Each row: filter byte 0, then the pixels.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height_) * (width_ * 3 + 1));
    for (int y = 0; y < height_; ++y) {
        raw.push_back(0);
        const auto* row = &rgb_[static_cast<size_t>(y) * width_ * 3];
        raw.insert(raw.end(), row, row + width_ * 3);
    }
#ifdef BALANCE_HAVE_ZLIB
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    // `size` goes in as the buffer's capacity and comes back as the compressed length, hence the
    // resize below.
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        error = "cannot compress " + file.string();
        return false;
    }
    z.resize(size);
#else
    std::vector<uint8_t> z = storedZlib(raw);
#endif
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width_));
    put32(header, static_cast<uint32_t>(height_));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

namespace {

std::string tickLabel(double v) {
    char buf[32];
    if (std::abs(v) >= 10000)
        std::snprintf(buf, sizeof buf, "%.0fk", v / 1000);
    else
        std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// Rounds a fifth of the span up to 1, 2, 5 or 10 times a power of ten: a span of 98 gives 19.6 and
// so 20. The span must be above zero for the logarithm.
double niceStep(double span) {
    const double raw = span / 5;
    const double mag = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag) return m * mag;
    return 10 * mag;
}

}  // namespace

Canvas chart(const std::vector<Band>& bands, double low, double high) {
    constexpr int W = 760, H = 400, left = 70, right = 16, top = 14, bottom = 34;
    Canvas c(W, H, {255, 255, 255});
    int firstDay = 1 << 30, lastDay = 0;
    double lo = low, hi = high;
    const bool fit = low >= high;
    if (fit) {
        lo = 1e300;
        hi = -1e300;
    }
    for (const Band& b : bands) {
        // The three value series are read with the index of `days`, so they must be at least as
        // long.
        for (size_t i = 0; i < b.days.size(); ++i) {
            firstDay = std::min(firstDay, b.days[i]);
            lastDay = std::max(lastDay, b.days[i]);
            if (fit) {
                lo = std::min(lo, b.p10[i]);
                hi = std::max(hi, b.p90[i]);
            }
        }
    }
    // No data or a single day would otherwise make X() divide by zero.
    if (lastDay <= firstDay) lastDay = firstDay + 1;
    if (fit) {
        // A fitted axis includes zero. Its top is then raised to a whole step: data up to 940
        // gives step 200 and top 1000.
        lo = std::min(lo, 0.0);
        if (hi <= lo) hi = lo + 1;
    }
    const double step = niceStep(hi - lo);
    if (fit) hi = std::ceil(hi / step) * step;
    auto X = [&](double day) {
        return left + (day - firstDay) / (lastDay - firstDay) * (W - left - right);
    };
    // Rows count downwards, so `hi` maps to the top. On an axis of 0 to 1000, 250 lands on row
    // 278.
    auto Y = [&](double v) { return top + (hi - v) / (hi - lo) * (H - top - bottom); };

    const Colour grid{225, 225, 225}, ink{60, 60, 60};
    // Starts at the first multiple of the step inside the axis; the small allowance keeps the top
    // line despite rounding in the repeated addition.
    for (double v = std::ceil(lo / step) * step; v <= hi + 1e-9; v += step) {
        c.line(left, static_cast<float>(Y(v)), W - right, static_cast<float>(Y(v)), grid);
        const std::string s = tickLabel(v);
        c.text(left - 6 - Canvas::textWidth(s), static_cast<int>(Y(v)) - 5, s, ink);
    }
    const double dayStep = niceStep(lastDay - firstDay);
    for (double d = std::ceil(firstDay / dayStep) * dayStep; d <= lastDay; d += dayStep) {
        c.line(static_cast<float>(X(d)), top, static_cast<float>(X(d)), H - bottom, grid);
        const std::string s = tickLabel(d);
        c.text(static_cast<int>(X(d)) - Canvas::textWidth(s) / 2, H - bottom + 8, s, ink);
    }
    c.text(W - right - Canvas::textWidth("d"), H - bottom + 20, "d", ink);

    for (const Band& b : bands) {
        for (size_t i = 0; i + 1 < b.days.size(); ++i) {
            const int x0 = static_cast<int>(X(b.days[i])), x1 = static_cast<int>(X(b.days[i + 1]));
            // Stops before x1, which belongs to the next segment; blending that column twice would
            // leave a darker stripe.
            for (int x = x0; x < x1; ++x) {
                const double t = static_cast<double>(x - x0) / std::max(1, x1 - x0);
                const double a = b.p10[i] + (b.p10[i + 1] - b.p10[i]) * t;
                const double z = b.p90[i] + (b.p90[i + 1] - b.p90[i]) * t;
                c.fill(x, static_cast<int>(Y(z)), x, static_cast<int>(Y(a)), b.colour, 0.13f);
            }
        }
    }
    // A second pass, so that no band's shading tints another's median. Writing `i + 1 <` also
    // keeps an empty series from wrapping below zero.
    for (const Band& b : bands)
        for (size_t i = 0; i + 1 < b.days.size(); ++i)
            c.line(static_cast<float>(X(b.days[i])), static_cast<float>(Y(b.median[i])),
                   static_cast<float>(X(b.days[i + 1])), static_cast<float>(Y(b.median[i + 1])),
                   b.colour, 2);
    c.line(left, top, left, H - bottom, ink);
    c.line(left, H - bottom, W - right, H - bottom, ink);
    return c;
}

}  // namespace balance
