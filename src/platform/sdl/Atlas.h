// Where pictures go in the pages of a texture atlas, so that a frame of many lines of text,
// corners and fills is drawn in a few calls (one for each run of commands on the same page)
// instead of one call a picture, as a GPU renderer would otherwise be asked.
//
// A page is filled with shelves, rows of pictures of about one height laid left to right, the
// shelves top to bottom. A page is never freed piece by piece: once every page is full, the
// one drawn from least recently is emptied whole, and a picture it held is placed again when
// it is next drawn (its place names the emptying it belongs to). Each picture keeps a clear
// border, so a scaled copy's filtering never reaches its neighbour, and every page keeps a
// white square at its top-left corner, which fills are drawn from.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::sdl {

class AtlasPacker {
public:
    struct Place {
        int page = -1;
        uint32_t generation = 0;  // the page's emptying it was placed after
        int x = 0, y = 0;         // the picture's top-left corner, inside its border
    };
    static constexpr int kBorder = 1;  // clear pixels on each side of a picture
    static constexpr int kWhite = 4;   // the side of the white square, at (0, 0)

    // Pages of `pageSize` x `pageSize` pixels, at most `maxPages` of them.
    AtlasPacker(int pageSize, int maxPages);

    // Whether a picture of w x h goes into a page at all: as wide as a page less its border,
    // at most an eighth of one tall (a taller picture, a chart, is drawn from its own texture).
    bool fits(int w, int h) const;
    // Room for a picture of w x h: on `preferred` when it has some (the page being drawn
    // from, so the frame's calls stay few), else on another page, a new one, or the least
    // recently drawn one emptied, whose number then goes to `emptied` (-1 when none was).
    // Nothing when the picture does not fit (see fits). The page is marked drawn in `frame`.
    std::optional<Place> place(int w, int h, int preferred, uint64_t frame, int& emptied);
    // Whether the place still holds its picture: its page has not been emptied since.
    bool holds(const Place& p) const;
    // The page is drawn from in `frame`: it is the last to be emptied.
    void drawnFrom(int page, uint64_t frame);
    // The page drawn from most recently (fills go with what is drawn about them), the first
    // page made when there is none.
    int recentPage();

    int pages() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return size_; }
    // How many times a page was emptied to make room.
    uint64_t emptyings() const { return emptyings_; }

private:
    struct Shelf {
        int y, h;  // its rows
        int x;     // where the next picture goes
    };
    struct Page {
        std::vector<Shelf> shelves;
        int bottom = kWhite;  // the first row no shelf takes
        uint32_t generation = 0;
        uint64_t drawn = 0;  // the last frame drawn from it
    };
    std::optional<Place> placeOn(int page, int w, int h);

    int size_;
    int maxPages_;
    std::vector<Page> pages_;
    uint64_t emptyings_ = 0;
};

}  // namespace platform::sdl
