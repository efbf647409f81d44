// The balance run's charts: a small RGB canvas, lines and shaded bands on it, numbers from a
// built-in pixel font, and a PNG writer (compressed with zlib where the build has it, else
// in stored deflate blocks: larger files, no library). A chart has its legend in the
// report beside it, so the canvas only needs digits for its axes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace balance {

struct Colour {
    uint8_t r, g, b;
};

class Canvas {
public:
    Canvas(int width, int height, Colour background);
    int width() const { return width_; }
    int height() const { return height_; }
    // `alpha` 0..1 blends the colour over what is there.
    void pixel(int x, int y, Colour c, float alpha = 1);
    void fill(int x0, int y0, int x1, int y1, Colour c, float alpha = 1);
    void line(float x0, float y0, float x1, float y1, Colour c, int thickness = 1);
    // Digits, '.', '-', '$', 'k', 'd', '%', blank; anything else is left out. 3x5 cells scaled.
    void text(int x, int y, const std::string& s, Colour c, int scale = 2);
    static int textWidth(const std::string& s, int scale = 2) {
        return static_cast<int>(s.size()) * 4 * scale;
    }
    // False with the reason when the file cannot be written.
    bool savePng(const std::filesystem::path& file, std::string& error) const;

private:
    int width_, height_;
    std::vector<uint8_t> rgb_;
};

// One player's series on a chart: per sampled day, the 10th percentile, median and 90th.
struct Band {
    std::string name;
    Colour colour;
    std::vector<int> days;
    std::vector<double> p10, median, p90;
};

// Draws the bands (shaded 10th to 90th percentile, median as a line) over a shared axis.
// `low` and `high` fix the value axis when they differ; otherwise it fits the data.
Canvas chart(const std::vector<Band>& bands, double low, double high);

}  // namespace balance
