// Where the atlas puts pictures: inside a page, apart from one another and from the white
// square fills are drawn from, pictures of one height on one shelf; a picture goes to the page
// being drawn from while it has room; once every page is full the page drawn from least
// recently is emptied, and only the places on it stop holding their pictures.
#if CAMPUS_HAVE_WINDOW

#include "platform/sdl/Atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::sdl::AtlasPacker;

struct Placed {
    AtlasPacker::Place at;
    int w, h;
};

// Two pictures' boxes, borders included, share a pixel.
bool overlap(const Placed& a, const Placed& b) {
    constexpr int k = AtlasPacker::kBorder;
    return a.at.page == b.at.page && a.at.x - k < b.at.x + b.w + k &&
           b.at.x - k < a.at.x + a.w + k && a.at.y - k < b.at.y + b.h + k &&
           b.at.y - k < a.at.y + a.h + k;
}

TEST(Atlas, WhatFitsAPage) {
    const AtlasPacker atlas(256, 1);
    struct Case {
        int w, h;
        bool fits;
    } cases[] = {
        {254, 30, true},                   // as wide as the page less the border
        {255, 30, false}, {10, 30, true},  // an eighth of the page tall, border included
        {10, 31, false},  {0, 10, false}, {10, 0, false}, {-5, 10, false},
    };
    for (const Case& c : cases) EXPECT_EQ(atlas.fits(c.w, c.h), c.fits) << c.w << " x " << c.h;
}

TEST(Atlas, PicturesLieApartOnTheirPage) {
    AtlasPacker atlas(512, 1);
    // Lines of text of a few heights, and the small corners of panels.
    const std::pair<int, int> sizes[] = {{200, 24}, {120, 24}, {60, 24},  {90, 18}, {30, 30},
                                         {8, 8},    {8, 8},    {500, 20}, {40, 22}, {100, 17}};
    std::vector<Placed> placed;
    for (int round = 0; round < 3; ++round)
        for (auto [w, h] : sizes) {
            int emptied = 0;
            const auto at = atlas.place(w, h, 0, 1, emptied);
            ASSERT_TRUE(at) << w << " x " << h;
            EXPECT_EQ(emptied, -1);
            placed.push_back({*at, w, h});
        }
    const Placed white{{0, 0, 0, 0},
                       AtlasPacker::kWhite - AtlasPacker::kBorder,
                       AtlasPacker::kWhite - AtlasPacker::kBorder};
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        EXPECT_EQ(p.at.page, 0);
        EXPECT_TRUE(atlas.holds(p.at));
        EXPECT_GE(p.at.x, AtlasPacker::kBorder);
        EXPECT_GE(p.at.y, AtlasPacker::kBorder);
        EXPECT_LE(p.at.x + p.w + AtlasPacker::kBorder, atlas.pageSize());
        EXPECT_LE(p.at.y + p.h + AtlasPacker::kBorder, atlas.pageSize());
        EXPECT_FALSE(overlap(p, white)) << "picture " << i << " over the white square";
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(overlap(p, placed[j])) << "pictures " << i << " and " << j;
    }
    // The three lines 24 tall share one shelf, side by side.
    EXPECT_EQ(placed[1].at.y, placed[0].at.y);
    EXPECT_EQ(placed[2].at.y, placed[0].at.y);
    EXPECT_GT(placed[1].at.x, placed[0].at.x);
}

TEST(Atlas, TheLeastRecentlyDrawnPageIsEmptiedWhenAllAreFull) {
    AtlasPacker atlas(256, 2);
    // A line 120 x 30 takes 122 x 32 with its border: two a shelf, seven shelves below the
    // white square's rows, fourteen lines a page.
    const int perPage = 2 * ((atlas.pageSize() - AtlasPacker::kWhite) / 32);
    auto fill = [&](int page, uint64_t frame) {
        std::vector<AtlasPacker::Place> out;
        for (int i = 0; i < perPage; ++i) {
            int emptied = 0;
            const auto at = atlas.place(120, 30, page, frame, emptied);
            EXPECT_TRUE(at);
            EXPECT_EQ(emptied, -1);
            if (!at) break;
            EXPECT_EQ(at->page, page);
            out.push_back(*at);
        }
        return out;
    };
    const auto first = fill(0, 1);
    const auto second = fill(1, 2);  // the page asked for is made
    EXPECT_EQ(atlas.pages(), 2);
    // The first page is drawn from again, later than the second: the second is emptied.
    atlas.drawnFrom(0, 3);
    int emptied = -1;
    auto at = atlas.place(120, 30, 0, 4, emptied);
    ASSERT_TRUE(at);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(at->page, 1);
    EXPECT_EQ(atlas.emptyings(), 1u);
    for (const auto& p : first) EXPECT_TRUE(atlas.holds(p));
    for (const auto& p : second) EXPECT_FALSE(atlas.holds(p));
    EXPECT_TRUE(atlas.holds(*at));
    // The emptied page takes pictures again, from its top.
    EXPECT_EQ(at->y, AtlasPacker::kWhite + AtlasPacker::kBorder);
    // A picture wider than a page is left to a texture of its own, and empties nothing.
    EXPECT_FALSE(atlas.place(300, 30, 0, 5, emptied));
    EXPECT_EQ(emptied, -1);
    EXPECT_EQ(atlas.emptyings(), 1u);
}

TEST(Atlas, APictureGoesToThePageBeingDrawnFrom) {
    AtlasPacker atlas(256, 3);
    int emptied = 0;
    // Three pages made, each of seven lines nearly as wide as a page, one a shelf.
    std::vector<AtlasPacker::Place> firsts;
    for (int page = 0; page < 3; ++page) {
        for (int i = 0; i < 7; ++i) {
            const auto at = atlas.place(250, 28, page, 1, emptied);
            ASSERT_TRUE(at);
            if (i == 0) firsts.push_back(*at);
        }
    }
    ASSERT_EQ(atlas.pages(), 3);
    for (int page = 0; page < 3; ++page) {
        const auto at = atlas.place(20, 10, page, 2, emptied);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->page, page);
    }
    // None preferred: the page drawn from most recently.
    atlas.drawnFrom(1, 5);
    EXPECT_EQ(atlas.recentPage(), 1);
    const auto at = atlas.place(20, 10, -1, 6, emptied);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->page, 1);
    for (const auto& p : firsts) EXPECT_TRUE(atlas.holds(p));
}

}  // namespace

#endif  // CAMPUS_HAVE_WINDOW
