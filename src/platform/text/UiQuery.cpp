#include "platform/text/UiQuery.h"

#include <algorithm>
#include <cmath>

#include "platform/RichText.h"

namespace platform {

std::string plainText(std::string_view richText) {
    std::string s = StripRichText(richText);
    size_t b = s.find_first_not_of(" \n\t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \n\t");
    return s.substr(b, e - b + 1);
}

std::string withoutTerminalKeys(std::string_view raw, bool* hadControls) {
    auto in = [](unsigned char c, unsigned char lo, unsigned char hi) {
        return c >= lo && c <= hi;
    };
    auto at = [&raw](size_t i) { return i < raw.size() ? static_cast<unsigned char>(raw[i]) : 0; };
    std::string out;
    bool dropped = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = at(i);
        if (c == 0x1b) {
            dropped = true;
            const unsigned char kind = at(i + 1);
            if (kind == '[') {
                // Parameters and intermediates, then one final byte.
                size_t j = i + 2;
                while (in(at(j), 0x20, 0x3f)) ++j;
                i = in(at(j), 0x40, 0x7e) ? j : j - 1;
            } else if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
                // A string (a window title, a device's reply): up to BEL or ESC \, else
                // to the end of the line.
                size_t j = i + 2;
                while (j < raw.size() && at(j) != 0x07 && !(at(j) == 0x1b && at(j + 1) == '\\'))
                    ++j;
                i = at(j) == 0x1b ? j + 1 : j;
            } else if (kind == 'O' && in(at(i + 2), 0x40, 0x7e)) {
                i += 2;  // a keypad or function key: ESC O and one letter
            } else if (in(kind, 0x20, 0x2f)) {
                size_t j = i + 1;
                while (in(at(j), 0x20, 0x2f)) ++j;
                i = in(at(j), 0x30, 0x7e) ? j : j - 1;
            } else if (in(kind, 0x30, 0x7e)) {
                i += 1;  // a two-byte sequence (Alt and a key)
            }
            // Anything else: a lone escape, dropped by itself.
            continue;
        }
        if (c < 0x20 || c == 0x7f) {
            if (c == '\t')
                out += ' ';
            else
                dropped = true;
            continue;
        }
        out += raw[i];
    }
    if (hadControls) *hadControls = dropped;
    return out;
}

namespace {
// An inactive or destroyed object cuts off its whole subtree, so checking activeSelf on the way
// down is enough. A parent is visited before its children, which gives the draw order the callers
// count on.
template <class F>
void walkActive(GameObject& o, F&& visit) {
    if (!o.activeSelf() || o.destroyed()) return;
    visit(o);
    for (auto& c : o.children()) walkActive(*c, visit);
}

bool isClickable(const GameObject& o) {
    return o.GetComponent<Button>() || o.GetComponent<InputField>();
}

// What a hit stands for when asking whether it covers a label. A button alone does not (a
// see-through button may lie over a label), but a button on a pop-up stands for the pop-up's
// panel, the nearest input-catching panel it sits on.
// A scroll view without a panel of its own is see-through in the same way.
GameObject* coverOf(GameObject* hit) {
    if (!hit) return hit;
    auto* own = hit->GetComponent<Panel>();
    bool seeThrough =
        isClickable(*hit) || (hit->GetComponent<ScrollView>() && !(own && own->raycastTarget));
    if (!seeThrough) return hit;
    // Starts at the parent, so a see-through hit does not stand for itself, and passes over panels
    // that are themselves buttons or fields. With no catching panel above, null means that nothing
    // covers.
    for (GameObject* o = hit->parent(); o; o = o->parent()) {
        auto* p = o->GetComponent<Panel>();
        if (p && p->raycastTarget && !isClickable(*o)) return o;
    }
    return nullptr;
}

bool isAncestorOrSelf(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

std::vector<GameObject*> activeClickables(const Engine& engine) {
    std::vector<GameObject*> out;
    if (!engine.root()) return out;
    walkActive(*engine.root(), [&](GameObject& o) {
        if (isClickable(o) && o.rect.world.w > 0.5f && o.rect.world.h > 0.5f) out.push_back(&o);
    });
    return out;
}

GameObject* findClickable(const Engine& engine, std::string_view nameOrCaption) {
    // Both loops run to the end and overwrite the match, so of two buttons with one name the later
    // drawn is returned.
    GameObject* byName = nullptr;
    GameObject* byCaption = nullptr;
    const std::vector<GameObject*> shown = activeClickables(engine);
    // A name wins over any caption, so the captions are read only when no name matched.
    for (GameObject* o : shown)
        if (o->name == nameOrCaption) byName = o;
    if (byName) return byName;
    for (GameObject* o : shown) {
        if (auto* b = o->GetComponent<Button>()) {
            Text* c = b->caption();
            std::string caption = c ? plainText(c->text()) : "";
            if (caption == nameOrCaption ||
                (caption.empty() && !b->description.empty() && b->description == nameOrCaption))
                byCaption = o;
        }
    }
    return byCaption;
}

namespace {
// The nearest scroll view whose content holds `o`.
GameObject* scrollFrameOf(const GameObject& o) {
    // Starting at the parent lets scrollIntoView climb from a list to the list around it. The
    // content test leaves out what sits on the frame without scrolling along.
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (auto* sv = p->GetComponent<ScrollView>();
            sv && sv->content && isAncestorOrSelf(sv->content, &o))
            return p;
    return nullptr;
}
}  // namespace

namespace {
// The nearest scroll view around `o` with some of it in sight (a list, or for a list scrolled
// out of a card's body, the body), and that part.
GameObject* frameInSight(const GameObject& o, Rect& seen) {
    for (GameObject* frame = scrollFrameOf(o); frame; frame = scrollFrameOf(*frame)) {
        seen = frame->rect.world.intersect(frame->rect.clip);
        if (seen.w > 0.5f && seen.h > 0.5f) return frame;
    }
    return nullptr;
}
}  // namespace

bool reachable(const Engine& engine, GameObject& o) {
    Vec2 c = o.rect.world.center();
    if (o.rect.clip.contains(c)) return Engine::clickableOf(engine.raycast(c)) == &o;
    // Out of its list's sight: reachable by scrolling where the list (or the body) is.
    Rect seen;
    GameObject* frame = frameInSight(o, seen);
    if (!frame) return false;
    GameObject* hit = engine.raycast(seen.center());
    return hit && isAncestorOrSelf(frame, hit);
}

namespace {
struct ReadingPlace {
    float groupTop;  // where a card's scrolling body begins, else the object's top
    int column;
    float top, x;
};
ReadingPlace readingPlace(const GameObject& o) {
    const Rect& r = o.rect.world;
    for (const GameObject* part = &o; part->parent(); part = part->parent()) {
        const GameObject& body = *part->parent();
        const GameObject* frame = body.parent();
        const ScrollView* sv = frame ? frame->scrollView() : nullptr;
        if (!sv || sv->content != &body || !sv->contentFitsChildren) continue;
        // The body is read whole where it begins, however far it is scrolled.
        const CardColumns* columns = columnsOfBody(body);
        const bool second =
            columns && part->rect.world.x >= body.rect.world.x + columns->columnWidth;
        return {frame->rect.world.top(), second ? 1 : 0, r.top(), r.x};
    }
    return {r.top(), 0, r.top(), r.x};
}
}  // namespace

bool readsBefore(const GameObject& a, const GameObject& b) {
    const ReadingPlace pa = readingPlace(a), pb = readingPlace(b);
    if (std::fabs(pa.groupTop - pb.groupTop) > 4) return pa.groupTop > pb.groupTop;
    if (pa.column != pb.column) return pa.column < pb.column;
    if (std::fabs(pa.top - pb.top) > 4) return pa.top > pb.top;
    return pa.x < pb.x;
}

bool scrollIntoView(Engine& engine, GameObject& o) {
    bool moved = false;
    for (GameObject* frame = scrollFrameOf(o); frame; frame = scrollFrameOf(*frame)) {
        const Rect& view = frame->rect.world;
        const Rect& r = o.rect.world;
        // The frame's bottom edge at 200 and the entry's at 150 give a dy of 50; an entry above
        // the frame gives a negative dy. One sticking out at both ends takes the first branch.
        float dy = 0;
        if (r.y < view.y)
            dy = view.y - r.y;
        else if (r.top() > view.top())
            dy = view.top() - r.top();
        // Inside this list already, yet an outer one may still hide it, so the climb goes on.
        if (dy == 0) continue;
        frame->GetComponent<ScrollView>()->scrollBy(dy);
        // The next round reads world rectangles again, and they are stale until this runs.
        engine.layout();
        moved = true;
    }
    return moved;
}

PressResult press(Engine& engine, std::string_view nameOrCaption) {
    GameObject* target = findClickable(engine, nameOrCaption);
    if (!target) return {PressOutcome::NotFound, ""};
    scrollIntoView(engine, *target);
    GameObject* hit = nullptr;
    // The centre is read after the scrolling, as that may have moved the target.
    auto r = engine.clickAt(target->rect.world.center(), target, &hit);
    switch (r) {
        case Engine::ClickResult::Clicked:
            return {PressOutcome::Pressed, ""};
        case Engine::ClickResult::NotInteractable:
            return {PressOutcome::NotInteractable, ""};
        case Engine::ClickResult::Covered:
        case Engine::ClickResult::Missed:
            return {PressOutcome::Covered, hit ? hit->name : "nothing"};
    }
    return {PressOutcome::NotFound, ""};
}

std::vector<GameObject*> visibleReadables(const Engine& engine) {
    std::vector<GameObject*> out;
    if (!engine.root()) return out;
    walkActive(*engine.root(), [&](GameObject& o) {
        Text* t = o.GetComponent<Text>();
        bool isBar = o.GetComponent<ProgressBar>() != nullptr;
        if (!isBar && (!t || plainText(t->text()).empty())) return;
        for (GameObject* p = &o; p; p = p->parent())
            if (isClickable(*p)) return;  // a caption: the button list shows it
        if (o.rect.world.w <= 0.5f || o.rect.world.h <= 0.5f) return;
        // Under a modal panel (a raycast-catching panel that is not one of its own)? A text
        // scrolled out of a card's body is read where the body is, as a reader scrolls to it.
        Rect seen = o.rect.world.intersect(o.rect.clip);
        const GameObject* at = &o;
        if (seen.w <= 0.5f || seen.h <= 0.5f) {
            at = frameInSight(o, seen);
            const ScrollView* sv = at ? at->scrollView() : nullptr;
            if (!sv || !sv->contentFitsChildren) return;
        }
        GameObject* cover = coverOf(engine.raycast(seen.center()));
        if (cover && !isAncestorOrSelf(cover, at)) return;
        out.push_back(&o);
    });
    std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
        const Rect& ra = a->rect.world;
        const Rect& rb = b->rect.world;
        if (std::abs(ra.top() - rb.top()) > 4) return ra.top() > rb.top();
        return ra.x < rb.x;
    });
    return out;
}

std::vector<Text*> visibleLabels(const Engine& engine) {
    std::vector<Text*> out;
    for (GameObject* o : visibleReadables(engine))
        if (Text* t = o->GetComponent<Text>()) out.push_back(t);
    return out;
}

GameObject* coveredBy(const Engine& engine, GameObject& o) {
    GameObject* hit = engine.raycast(o.rect.world.center());
    if (!hit || Engine::clickableOf(hit) == &o || isAncestorOrSelf(&o, hit)) return nullptr;
    GameObject* top = hit;
    while (top->parent() && top->parent() != engine.root()) top = top->parent();
    return top;
}

GameObject* findAnywhere(const Engine& engine, std::string_view name) {
    return engine.root() ? engine.root()->FindIncludingInactive(name) : nullptr;
}

}  // namespace platform
