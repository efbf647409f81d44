#include "platform/sdl/WindowInput.h"

#include <algorithm>
#include <cmath>

#include "platform/Breaks.h"
#include "platform/Utf8.h"
#include "platform/text/UiQuery.h"

namespace platform::sdl {

namespace {
constexpr double kBlink = 0.53;  // seconds the caret is shown, then hidden

double seconds() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

bool interactable(const GameObject& o) {
    if (auto* b = o.GetComponent<Button>()) return b->interactable;
    if (auto* f = o.GetComponent<InputField>()) return f->interactable;
    return false;
}

}  // namespace

void WindowInput::handle(const SDL_Event& e, const Viewport& vp, float pixelsPerPoint) {
    auto toCanvas = [&](int x, int y) {
        return vp.toCanvas(x * pixelsPerPoint, y * pixelsPerPoint);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            pointerInside_ = true;
            pointerMove(toCanvas(e.motion.x, e.motion.y), e.motion.timestamp);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                pointerDown(toCanvas(e.button.x, e.button.y), e.button.timestamp);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                pointerUp(toCanvas(e.button.x, e.button.y), e.button.timestamp);
            break;
        case SDL_MOUSEWHEEL: {
            float dy = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (ScrollView* sv = scrollViewAt(pointer_)) {
                fling_ = 0;
                // Rolling the wheel away from you shows earlier lines, as everywhere else.
                scrollChained(*sv, -dy * kWheelStep);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                pointerInside_ = false;
                hovered_ = nullptr;
            }
            break;
        case SDL_KEYDOWN:
            key(e.key);
            break;
        case SDL_TEXTINPUT:
            typed(e.text.text);
            break;
        default:
            break;
    }
}

// ---- the pointer --------------------------------------------------------------------------------

ScrollView* WindowInput::scrollViewAt(Vec2 p) const {
    for (GameObject* o = engine_.raycast(p); o; o = o->parent())
        if (auto* sv = o->GetComponent<ScrollView>()) return sv;
    return nullptr;
}

void WindowInput::pointerDown(Vec2 p, Uint32 ms) {
    pointer_ = p;
    down_ = true;
    dragging_ = false;
    downAt_ = last_ = p;
    fling_ = 0;
    GameObject* target = Engine::clickableOf(engine_.raycast(p));
    pressed_ = target && interactable(*target) ? target : nullptr;
    ScrollView* sv = scrollViewAt(p);
    dragView_ = sv ? &sv->gameObject() : nullptr;
    samples_.clear();
    samples_.push_back({ms, p.y});
}

void WindowInput::pointerMove(Vec2 p, Uint32 ms) {
    pointer_ = p;
    if (!down_) {
        GameObject* target = Engine::clickableOf(engine_.raycast(p));
        hovered_ = target && interactable(*target) ? target : nullptr;
        return;
    }
    float dx = p.x - downAt_.x, dy = p.y - downAt_.y;
    if (!dragging_ && dragView_ && std::sqrt(dx * dx + dy * dy) > kDragSlop) {
        dragging_ = true;
        pressed_ = nullptr;  // a drag is not a click on what it started on
    }
    if (dragging_ && dragView_) {
        // A list at its end hands the drag on to the card's body around it.
        if (auto* sv = dragView_->GetComponent<ScrollView>())
            dragView_ = &scrollChained(*sv, p.y - last_.y).gameObject();
        samples_.push_back({ms, p.y});
        while (samples_.size() > 2 && ms - samples_.front().ms > kFlingWindowMs)
            samples_.pop_front();
    }
    last_ = p;
}

void WindowInput::pointerUp(Vec2 p, Uint32 ms) {
    pointer_ = p;
    if (!down_) return;
    down_ = false;
    if (dragging_) {
        dragging_ = false;
        // Let go while moving, and the log glides on; a finger that rested first does not.
        while (!samples_.empty() && ms - samples_.front().ms > kFlingWindowMs) samples_.pop_front();
        if (samples_.size() >= 2) {
            const Sample& a = samples_.front();
            const Sample& b = samples_.back();
            if (b.ms > a.ms) fling_ = (b.y - a.y) * 1000.0f / static_cast<float>(b.ms - a.ms);
            if (std::fabs(fling_) < 60) fling_ = 0;
            flingView_ = dragView_;
            auto* sv = flingView_ ? flingView_->GetComponent<ScrollView>() : nullptr;
            if (sv && sv->content) flingExpected_ = sv->content->rect.anchoredPosition.y;
        }
        dragView_ = nullptr;
        return;
    }
    dragView_ = nullptr;
    GameObject* target = pressed_;
    pressed_ = nullptr;
    if (!target) {
        // A tap beside every field takes the keyboard away from the field.
        if (focused_ && focused_->GetComponent<InputField>()) setFocus(nullptr);
        return;
    }
    if (Engine::clickableOf(engine_.raycast(p)) != target) return;  // slid off before letting go
    if (engine_.clickAt(p) == Engine::ClickResult::Clicked) {
        setFocus(target);
        ring_ = false;
    }
}

void WindowInput::beforeFrame(float dt) {
    if (fling_ == 0) return;
    auto* sv = flingView_ ? flingView_->GetComponent<ScrollView>() : nullptr;
    if (!sv || !sv->content || dt <= 0) {
        if (!sv || !sv->content) fling_ = 0;
        return;
    }
    float step = fling_ * dt;
    flingExpected_ = sv->content->rect.anchoredPosition.y + step;
    sv->scrollBy(step);
    fling_ *= std::exp(-kFlingFriction * dt);
    if (std::fabs(fling_) < 20) fling_ = 0;
}

void WindowInput::afterFrame() {
    // One walk over the scene tells which remembered objects are still there.
    std::vector<const GameObject*> live;
    if ((pressed_ || dragView_ || flingView_ || focused_ || hovered_ || !under_.empty()) &&
        engine_.root()) {
        std::vector<const GameObject*> stack{engine_.root()};
        while (!stack.empty()) {
            const GameObject* n = stack.back();
            stack.pop_back();
            if (!n->activeSelf() || n->destroyed()) continue;
            // Scaled to nothing (a panel tweened away) is not there for a finger.
            if (n->rect.world.w > 0.5f && n->rect.world.h > 0.5f) live.push_back(n);
            for (const auto& c : n->children()) stack.push_back(c.get());
        }
    }
    auto there = [&](const GameObject* o) {
        return o && std::find(live.begin(), live.end(), o) != live.end();
    };
    if (!there(pressed_)) pressed_ = nullptr;
    if (!there(dragView_)) {
        dragView_ = nullptr;
        dragging_ = false;
    }
    if (!there(flingView_)) {
        flingView_ = nullptr;
        fling_ = 0;
    }
    if (fling_ != 0 && flingView_) {
        // The layout keeps the content inside its viewport: at an end, the glide stops.
        auto* sv = flingView_->GetComponent<ScrollView>();
        if (sv && sv->content &&
            std::fabs(sv->content->rect.anchoredPosition.y - flingExpected_) > 0.01f)
            fling_ = 0;
    }
    // A focused object that got covered (a pop-up came up) or hidden loses the focus; one
    // that just cannot be used now (a gender button once chosen) keeps it, so the next Tab
    // goes on from there.
    // What a screen just opened gave the focus to is on screen (the walk above may not have
    // looked, with nothing remembered before it).
    GameObject* before = focused_;
    followLayers(there);
    if (focused_ && focused_ == before && (!there(focused_) || !reachable(engine_, *focused_)))
        setFocus(nullptr);
    if (pointerInside_ && !down_) {
        GameObject* target = Engine::clickableOf(engine_.raycast(pointer_));
        hovered_ = target && interactable(*target) ? target : nullptr;
    } else if (!there(hovered_)) {
        hovered_ = nullptr;
    }
}

// ---- the keyboard ------------------------------------------------------------------------------

namespace {
// The input-catching panel an object stands on (a pop-up's card, an activity screen).
const GameObject* layerOf(const GameObject* o) {
    for (; o; o = o->parent()) {
        auto* p = o->GetComponent<Panel>();
        if (p && p->raycastTarget && !o->GetComponent<Button>() && !o->GetComponent<InputField>())
            return o;
    }
    return nullptr;
}
bool holds(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

void WindowInput::followLayers(const std::function<bool(const GameObject*)>& there) {
    // A pop-up or screen covers the middle of the canvas: what is met there tells which is on
    // top. The objects remembered are only compared until the scene says they are there.
    const GameObject* top = layerOf(engine_.raycast(engine_.canvasSize() * 0.5f));
    if (!seenLayer_) {
        seenLayer_ = true;  // the first screen starts with no focus, as the window opens
        layer_ = top;
        return;
    }
    if (top == layer_) return;
    // One still growing in (a card scaled up as it opens) is not settled yet: the first of its
    // buttons that a finger could reach mid-way is not its first button.
    if (top && (std::fabs(top->rect.worldScale.x - 1) > 0.01f ||
                std::fabs(top->rect.worldScale.y - 1) > 0.01f))
        return;
    auto back = std::find_if(under_.begin(), under_.end(),
                             [top](const Under& u) { return u.layer == top; });
    if (back != under_.end()) {
        // What was on top closed: the focus goes back to where it was under it.
        GameObject* was = back->focused;
        under_.erase(back, under_.end());
        layer_ = top;
        if (was && there(was) && reachable(engine_, *was)) setFocus(was);
        return;
    }
    under_.push_back({layer_, focused_});
    layer_ = top;
    if (!top) return;
    // A new pop-up: what it names to be first (tagged "FirstFocus": the diary's field, the
    // profile's own first button) takes the focus, else its first button that can be used,
    // so Enter answers it. A form keeps the focus for Tab to its first field.
    GameObject* first = nullptr;
    std::vector<GameObject*> inside;
    for (GameObject* o : activeClickables(engine_))
        if (holds(top, o)) inside.push_back(o);
    for (GameObject* o : inside)
        if (o->tag == "FirstFocus" && interactable(*o) && reachable(engine_, *o)) {
            setFocus(o);
            return;
        }
    for (GameObject* o : inside)
        if (o->GetComponent<InputField>()) return;
    for (GameObject* o : inside)
        if (o->GetComponent<Button>() && interactable(*o) && reachable(engine_, *o)) {
            const Rect& r = o->rect.world;
            if (!first || r.top() > first->rect.world.top() + 4 ||
                (std::fabs(r.top() - first->rect.world.top()) <= 4 && r.x < first->rect.world.x))
                first = o;
        }
    if (first) setFocus(first);
}

void WindowInput::setFocus(GameObject* o) {
    focused_ = o;
    caretSince_ = seconds();
    if (o) scrollIntoView(engine_, *o);  // the focus never hides out of sight
}

void WindowInput::pressObject(GameObject& o) {
    if (o.GetComponent<InputField>()) {
        setFocus(&o);
        return;
    }
    engine_.clickAt(o.rect.world.center(), &o);
}

void WindowInput::moveFocus(int direction) {
    // Reading order (readsBefore) over what a finger could press now
    // (rows out of a list's sight included, so their insides are placed first).
    engine_.layout();
    std::vector<GameObject*> order;
    for (GameObject* o : activeClickables(engine_))
        if ((interactable(*o) || o == focused_) && reachable(engine_, *o)) order.push_back(o);
    if (order.empty()) {
        setFocus(nullptr);
        return;
    }
    std::stable_sort(order.begin(), order.end(),
                     [](GameObject* a, GameObject* b) { return readsBefore(*a, *b); });
    auto it = std::find(order.begin(), order.end(), focused_);
    long n = static_cast<long>(order.size());
    long i = it == order.end() ? (direction > 0 ? 0 : n - 1)
                               : ((it - order.begin()) + direction + n) % n;
    // Only what can be used now takes the focus from here.
    for (long k = 0; k < n && !interactable(*order[static_cast<size_t>(i)]); ++k)
        i = (i + (direction > 0 ? 1 : -1) + n) % n;
    if (!interactable(*order[static_cast<size_t>(i)])) {
        setFocus(nullptr);
        return;
    }
    setFocus(order[static_cast<size_t>(i)]);
}

void WindowInput::key(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    InputField* field = focused_ ? focused_->GetComponent<InputField>() : nullptr;
    switch (sym) {
        case SDLK_TAB:
            ring_ = true;
            moveFocus((k.keysym.mod & KMOD_SHIFT) ? -1 : 1);
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            ring_ = true;
            // In a field, Enter does what the field is for (the diary's search), or finishes
            // it and goes on to the next thing in the form.
            if (field && field->onSubmit) {
                field->onSubmit();
            } else if (field) {
                moveFocus(1);
            } else if (focused_) {
                pressObject(*focused_);
            }
            return;
        case SDLK_ESCAPE: {
            GameObject* back = nullptr;
            for (GameObject* o : activeClickables(engine_))
                if (o->tag == "Back" && o->GetComponent<Button>() && reachable(engine_, *o))
                    back = o;
            if (back) pressObject(*back);
            return;
        }
        case SDLK_BACKSPACE:
            if (field && field->interactable && !field->text().empty()) {
                // A whole letter as read goes: a base with its marks, an emoji sequence.
                std::string s(field->text());
                s.resize(breaks::lastGraphemeStart(s));
                field->setTextAsTyped(s);
                caretSince_ = seconds();
            }
            return;
        case SDLK_LEFT:
        case SDLK_RIGHT: {
            // A screen that steps through something (the chart's days) tags its two steps.
            if (field) return;
            const char* step = sym == SDLK_LEFT ? "StepBack" : "StepOn";
            GameObject* button = nullptr;
            for (GameObject* o : activeClickables(engine_))
                if (o->tag == step && o->GetComponent<Button>() && reachable(engine_, *o))
                    button = o;
            if (button) pressObject(*button);
            return;
        }
        case SDLK_PAGEUP:
        case SDLK_PAGEDOWN:
        case SDLK_UP:
        case SDLK_DOWN:
            scrollByKey(sym);
            return;
        case SDLK_SPACE:
        case SDLK_n:
            if (field) return;     // typed, not a shortcut
            if (k.repeat) return;  // holding the key does not race through days
            press(engine_, "daybutton");
            return;
        default:
            return;
    }
}

ScrollView* WindowInput::keyScrollView() const {
    // The one under the pointer, else the one holding the focus, else the first one in sight
    // that a finger could reach (the life log).
    if (pointerInside_)
        if (ScrollView* sv = scrollViewAt(pointer_)) return sv;
    for (GameObject* o = focused_; o; o = o->parent())
        if (auto* sv = o->GetComponent<ScrollView>()) return sv;
    ScrollView* found = nullptr;
    if (!engine_.root()) return nullptr;
    std::vector<GameObject*> stack{engine_.root()};
    while (!stack.empty() && !found) {
        GameObject* n = stack.back();
        stack.pop_back();
        if (!n->activeSelf() || n->destroyed()) continue;
        auto* sv = n->GetComponent<ScrollView>();
        if (sv && n->rect.world.w > 0.5f && n->rect.world.h > 0.5f) {
            Rect seen = n->rect.world.intersect(n->rect.clip);
            for (GameObject* hit = engine_.raycast(seen.center()); hit && !found;
                 hit = hit->parent())
                if (hit == n) found = sv;
            if (!found && !engine_.raycast(seen.center())) found = sv;
        }
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return found;
}

void WindowInput::scrollByKey(SDL_Keycode sym) {
    ScrollView* sv = keyScrollView();
    if (!sv) return;
    fling_ = 0;
    const float page = std::max(kWheelStep, sv->gameObject().rect.world.h * 0.85f);
    const float step = sym == SDLK_PAGEUP     ? -page
                       : sym == SDLK_PAGEDOWN ? page
                       : sym == SDLK_UP       ? -kWheelStep
                                              : kWheelStep;
    scrollChained(*sv, step);
}

void WindowInput::typed(const char* utf8) {
    InputField* field = focused_ ? focused_->GetComponent<InputField>() : nullptr;
    if (!field || !field->interactable || !utf8) return;
    field->setTextAsTyped(std::string(field->text()) + utf8);
    caretSince_ = seconds();
}

bool WindowInput::wantsText() const {
    auto* f = focused_ ? focused_->GetComponent<InputField>() : nullptr;
    return f && f->interactable;
}

Interaction WindowInput::interaction(double now) const {
    Interaction ui;
    ui.hovered = hovered_;
    ui.pressed = pressed_;
    ui.focused = focused_;
    ui.focusRing = ring_;
    ui.caretOn = std::fmod(std::max(0.0, now - caretSince_), 2 * kBlink) < kBlink;
    return ui;
}

double WindowInput::untilCaretBlink(double now) const {
    if (!wantsText()) return -1;
    double phase = std::fmod(std::max(0.0, now - caretSince_), kBlink);
    return kBlink - phase;
}

WindowInput::Hover WindowInput::hoverKind() const {
    if (!hovered_) return Hover::Nothing;
    return hovered_->GetComponent<InputField>() ? Hover::Field : Hover::Button;
}

}  // namespace platform::sdl
