#include "platform/sdl/Atlas.h"

#include <algorithm>

namespace platform::sdl {

namespace {
// Shelves are made in heights of whole steps, so lines of slightly different heights share one.
constexpr int kShelfStep = 4;
}  // namespace

AtlasPacker::AtlasPacker(int pageSize, int maxPages)
    : size_(std::max(pageSize, 4 * (kWhite + 2 * kBorder))), maxPages_(std::max(1, maxPages)) {}

bool AtlasPacker::fits(int w, int h) const {
    return w > 0 && h > 0 && w + 2 * kBorder <= size_ && h + 2 * kBorder <= size_ / 8;
}

std::optional<AtlasPacker::Place> AtlasPacker::placeOn(int page, int w, int h) {
    Page& p = pages_[static_cast<size_t>(page)];
    const int needW = w + 2 * kBorder, needH = h + 2 * kBorder;
    // The lowest shelf that takes it and is not much taller (a short label on a tall shelf
    // wastes the rows above it).
    Shelf* best = nullptr;
    for (Shelf& s : p.shelves)
        if (s.h >= needH && s.h <= needH + needH / 2 + kShelfStep && s.x + needW <= size_ &&
            (!best || s.h < best->h))
            best = &s;
    if (!best) {
        const int shelfH = (needH + kShelfStep - 1) / kShelfStep * kShelfStep;
        if (p.bottom + shelfH > size_) return std::nullopt;
        p.shelves.push_back(Shelf{p.bottom, shelfH, 0});
        p.bottom += shelfH;
        best = &p.shelves.back();
    }
    Place out{page, p.generation, best->x + kBorder, best->y + kBorder};
    best->x += needW;
    return out;
}

std::optional<AtlasPacker::Place> AtlasPacker::place(int w, int h, int preferred, uint64_t frame,
                                                     int& emptied) {
    emptied = -1;
    if (!fits(w, h)) return std::nullopt;
    auto mark = [&](std::optional<Place> at) {
        if (at) pages_[static_cast<size_t>(at->page)].drawn = frame;
        return at;
    };
    if (preferred >= 0 && preferred < pages())
        if (auto at = placeOn(preferred, w, h)) return mark(at);
    // The pages drawn from most recently first: what they hold goes together in a frame.
    std::vector<int> order;
    for (int i = 0; i < pages(); ++i)
        if (i != preferred) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return pages_[static_cast<size_t>(a)].drawn > pages_[static_cast<size_t>(b)].drawn;
    });
    for (int i : order)
        if (auto at = placeOn(i, w, h)) return mark(at);
    if (pages() < maxPages_) {
        pages_.emplace_back();
        return mark(placeOn(pages() - 1, w, h));
    }
    // Every page is full: the one drawn from least recently starts again, empty.
    int oldest = 0;
    for (int i = 1; i < pages(); ++i)
        if (pages_[static_cast<size_t>(i)].drawn < pages_[static_cast<size_t>(oldest)].drawn)
            oldest = i;
    Page& p = pages_[static_cast<size_t>(oldest)];
    p.shelves.clear();
    p.bottom = kWhite;
    ++p.generation;
    ++emptyings_;
    emptied = oldest;
    return mark(placeOn(oldest, w, h));
}

bool AtlasPacker::holds(const Place& p) const {
    return p.page >= 0 && p.page < pages() &&
           pages_[static_cast<size_t>(p.page)].generation == p.generation;
}

void AtlasPacker::drawnFrom(int page, uint64_t frame) {
    if (page >= 0 && page < pages()) pages_[static_cast<size_t>(page)].drawn = frame;
}

int AtlasPacker::recentPage() {
    if (pages_.empty()) pages_.emplace_back();
    int recent = 0;
    for (int i = 1; i < pages(); ++i)
        if (pages_[static_cast<size_t>(i)].drawn > pages_[static_cast<size_t>(recent)].drawn)
            recent = i;
    return recent;
}

}  // namespace platform::sdl
