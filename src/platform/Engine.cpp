#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace platform {

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    auto& p = h.promise();
    p.wakeAt = (p.clock ? p.clock->now() : 0) + seconds;
}

Engine::Engine() = default;

Engine::~Engine() {
    root_.reset();
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void Engine::Quit() {
    if (quitScene.empty() || !scenes_.contains(quitScene)) {
        quitRequested_ = true;
        return;
    }
    if (onApplicationQuit) onApplicationQuit();
    LoadScene(quitScene);
}

void Engine::LoadScene(const std::string& name) {
    pendingScene_ = name;
    // Before the first scene there is no frame to wait for.
    if (!root_) doLoadScene();
}

void Engine::doLoadScene() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    tweens_.clear();
    arrangers_.clear();  // they place the old scene's objects
    root_.reset();       // destroys the old scene's objects, behaviours and timed steps
    toAwake_.clear();
    root_ = std::make_unique<GameObject>(name, this);
    root_->rect.anchorMin = {0, 0};
    root_->rect.anchorMax = {0, 0};
    root_->rect.pivot = {0, 0};
    root_->rect.sizeDelta = canvas_;
    sceneName_ = name;
    it->second(*root_);
    awakePending();
    layout();
}

void Engine::registerBehaviour(Behaviour& b) {
    if (std::find(behaviours_.begin(), behaviours_.end(), &b) != behaviours_.end()) return;
    behaviours_.push_back(&b);
    toAwake_.push_back(&b);
    if (b.hasStart_ || b.hasUpdate_) framed_.push_back(&b);
    if (!b.routines_.empty()) noteRoutines(b);
}

void Engine::noteRoutines(Behaviour& b) {
    if (b.ownsRoutines_) return;
    b.ownsRoutines_ = true;
    withRoutines_.push_back(&b);
}

bool Engine::stillRegistered(const Behaviour* b, uint64_t removalsBefore) const {
    // Behaviours are freed only between frames, so the search is needed only after one went.
    return removals_ == removalsBefore ||
           std::find(behaviours_.begin(), behaviours_.end(), b) != behaviours_.end();
}

void Engine::unregisterBehaviour(Behaviour& b) {
    ++removals_;
    std::erase(behaviours_, &b);
    std::erase(toAwake_, &b);
    if (b.hasStart_ || b.hasUpdate_) std::erase(framed_, &b);
    if (b.ownsRoutines_) std::erase(withRoutines_, &b);
    b.ownsRoutines_ = false;
}

void Engine::awakePending() {
    // Awake may build more objects; keep going until none are left.
    while (!toAwake_.empty()) {
        Behaviour* b = toAwake_.front();
        toAwake_.erase(toAwake_.begin());
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
    }
}

void Engine::frame(float dt) {
    if (dt < 0) dt = 0;
    clock_.delta_ = dt;
    clock_.now_ += dt;
    wakeBy_ = -1;
    awakePending();

    // Start, then Update, for the behaviours alive at the frame's beginning (those with a
    // Start or an Update of their own: the others have nothing to do in a frame).
    std::vector<Behaviour*> live = framed_;
    const uint64_t removalsBefore = removals_;
    for (Behaviour* b : live) {
        if (!stillRegistered(b, removalsBefore)) continue;
        if (!b->started_ && b->gameObject().activeInHierarchy()) {
            b->started_ = true;
            b->Start();
        }
    }
    for (Behaviour* b : live) {
        if (!stillRegistered(b, removalsBefore)) continue;
        if (b->hasUpdate_ && b->started_ && b->gameObject().activeInHierarchy()) b->Update();
    }
    runRoutines();
    runTweens(dt);
    if (destroyPending_ && root_) {
        destroyPending_ = false;
        sweepDestroyed(*root_);
    }
    if (!pendingScene_.empty()) doLoadScene();
    if (beforeLayout_) beforeLayout_();
    // What a frame draws: entries a scroll view keeps out of sight are placed, their insides
    // are not (a list of a hundred costs what its dozen shown rows cost).
    if (root_) layoutNode(*root_, canvasRect(), true);
}

namespace {
// An object destroyed this frame (itself or with a parent) only waits to be freed; its steps
// must not run again.
bool destroyedInHierarchy(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->destroyed()) return true;
    return false;
}
}  // namespace

void Engine::runRoutines() {
    // A step runs at the moment it was due, as game time: the clock reads that moment while
    // it runs, so its next wait counts from there, and a step due again before the frame's
    // end runs again in this frame (ten waits of 0.01 s take 0.1 s at any frame rate). A wait
    // that ends no later than the moment it began waits for the next frame.
    const double frameNow = clock_.now_;
    const double frameStart = frameNow - clock_.delta_;
    const double now = frameNow + 1e-9;      // a wait of 0.7 s ends in the frame that reaches 0.7 s
    constexpr int kMostRunsAFrame = 100000;  // a broken step cannot hang the frame
    std::vector<Behaviour*> live = withRoutines_;
    const uint64_t removalsBefore = removals_;
    for (Behaviour* b : live) {
        if (!stillRegistered(b, removalsBefore)) continue;
        if (b->routines_.empty() || destroyedInHierarchy(b->gameObject())) continue;
        // Steps may start further steps on the same behaviour while they run.
        std::vector<Routine> mine;
        mine.swap(b->routines_);
        for (auto& r : mine) {
            double ranAt = -1;
            for (int runs = 0;
                 runs < kMostRunsAFrame && !r.done() && r.wakeAt() <= now && r.wakeAt() > ranAt;
                 ++runs) {
                // A wake time from before this frame (after a zero wait) is now.
                ranAt = r.wakeAt() > frameStart ? r.wakeAt() : frameNow;
                struct ClockAt {
                    Clock& c;
                    double back;
                    ~ClockAt() { c.now_ = back; }
                } at{clock_, frameNow};
                clock_.now_ = std::min(ranAt, frameNow);
                r.resume();
                // A step may have destroyed its own behaviour's scene; stop touching it then.
                if (!stillRegistered(b, removalsBefore)) return;
                if (destroyedInHierarchy(b->gameObject())) break;
            }
        }
        std::erase_if(mine, [](const Routine& r) { return r.done(); });
        for (auto& r : b->routines_) mine.push_back(std::move(r));
        b->routines_ = std::move(mine);
    }
    // Those left with nothing waiting leave the list (StopAllCoroutines too).
    std::erase_if(withRoutines_, [](Behaviour* b) {
        std::erase_if(b->routines_, [](const Routine& r) { return r.done(); });
        if (!b->routines_.empty()) return false;
        b->ownsRoutines_ = false;
        return true;
    });
}

float Engine::ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float u = 1 - t;
    return 1 - u * u * u;  // ease-out cubic: quick start, soft landing
}

void Engine::addTween(GameObject& target, bool scale, Vec2 to, float seconds) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.target == &target && t.scale == scale; });
    Vec2 from = scale ? target.rect.localScale : target.rect.anchoredPosition;
    if (seconds <= 0 || reducedMotion) {
        (scale ? target.rect.localScale : target.rect.anchoredPosition) = to;
        return;
    }
    tweens_.push_back(Tween{&target, scale, from, to, seconds, 0});
}

void Engine::tweenScale(GameObject& target, Vec2 to, float seconds) {
    addTween(target, true, to, seconds);
}
void Engine::tweenAnchoredPosition(GameObject& target, Vec2 to, float seconds) {
    addTween(target, false, to, seconds);
}

void Engine::cancelTweens(const GameObject& target) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.target == &target; });
}

void Engine::runTweens(float dt) {
    for (auto& t : tweens_) {
        t.elapsed += dt;
        float k = ease(t.elapsed / t.duration);
        // The last step lands on the target itself: from + (to - from) can miss it by a bit.
        Vec2 v = t.elapsed >= t.duration ? t.to : t.from + (t.to - t.from) * k;
        (t.scale ? t.target->rect.localScale : t.target->rect.anchoredPosition) = v;
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.elapsed >= t.duration; });
}

void Engine::sweepDestroyed(GameObject& node) {
    auto& kids = node.children_;
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& c : kids)
        if (c->destroyed_) doomed.push_back(std::move(c));
    std::erase_if(kids, [](const auto& c) { return !c; });
    doomed.clear();
    for (auto& c : kids) sweepDestroyed(*c);
}

bool Engine::busy() const {
    if (!tweens_.empty() || !pendingScene_.empty()) return true;
    return routinesWakeTime() >= 0;
}

void Engine::wakeBy(double time) {
    if (wakeBy_ < 0 || time < wakeBy_) wakeBy_ = time;
}

double Engine::nextWakeTime() const {
    const double steps = routinesWakeTime();
    if (wakeBy_ < 0) return steps;
    return steps < 0 ? wakeBy_ : std::min(steps, wakeBy_);
}

double Engine::routinesWakeTime() const {
    double best = -1;
    for (const Behaviour* b : withRoutines_)
        for (const auto& r : b->routines_)
            if (!r.done() && (best < 0 || r.wakeAt() < best)) best = r.wakeAt();
    return best;
}

void Engine::setBeforeLayout(const void* owner, std::function<void()> step) {
    beforeLayoutOwner_ = owner;
    beforeLayout_ = std::move(step);
}

void Engine::clearBeforeLayout(const void* owner) {
    if (owner != beforeLayoutOwner_) return;
    beforeLayoutOwner_ = nullptr;
    beforeLayout_ = nullptr;
}

// ---- layout ------------------------------------------------------------------------------

void Engine::setCanvasSize(Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || size == canvas_) return;
    canvas_ = size;
    if (!root_) return;
    root_->rect.sizeDelta = canvas_;
    // A copy: a step that adds another must not move the one running (the new one has run).
    const std::vector<std::function<void(Vec2)>> steps = arrangers_;
    for (const auto& step : steps) step(canvas_);
    layout();
    // What the frame's last step fits to the layout (the player's text size) is fitted to the
    // new one at once: a frame drawn now (a screenshot) shows it as the next frame would.
    if (beforeLayout_) {
        beforeLayout_();
        layout();
    }
}

void Engine::arrangeForCanvas(std::function<void(Vec2 canvas)> step) {
    if (!step) return;
    step(canvas_);
    arrangers_.push_back(std::move(step));
}

void Engine::layout() {
    if (!root_) return;
    layoutNode(*root_, canvasRect(), false);
}

namespace {
// Shares some area; a rectangle of no area shares none.
bool overlapsArea(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

struct Xform {
    Vec2 offset{};
    Vec2 scale{1, 1};
    Vec2 apply(Vec2 p) const { return offset + p * scale; }
};
}  // namespace

void Engine::layoutNode(GameObject& node, const Rect& parentLocal, bool cullHidden) {
    // The root is laid out in canvas units with the identity transform; children use the
    // parent's local rectangle and transform, which this function passes down. A hidden
    // object's subtree is left as it was: nothing draws, hits or reads it until it shows, and
    // the frame that shows it lays it out first.
    struct Frame {
        GameObject* node;
        Rect parentLocal;
        Xform parent;
        Rect clip;
        bool entry;  // a row of a scroll view's content
    };
    std::vector<Frame> stack;
    stack.reserve(64);
    stack.push_back({&node, parentLocal, Xform{}, canvasRect(), false});
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        GameObject& n = *f.node;
        RectTransform& r = n.rect;
        r.culled = false;
        if (!n.active_ || n.destroyed_) continue;
        const Rect& P = f.parentLocal;
        r.anchorMinPoint = {P.x + r.anchorMin.x * P.w, P.y + r.anchorMin.y * P.h};
        r.anchorMaxPoint = {P.x + r.anchorMax.x * P.w, P.y + r.anchorMax.y * P.h};
        r.parentOffset = f.parent.offset;
        r.parentScale = f.parent.scale;
        Vec2 span = r.anchorMaxPoint - r.anchorMinPoint;
        Vec2 size = span + r.sizeDelta;
        if (auto* fit = n.fitToText(); fit && fit->text) {
            // A text measured again a piece at a time (after a change of its size) moves what
            // its scroll view shows by as much as it changed: the content moves back by that.
            float above = 0, all = 0;
            if (fit->text->remeasureStep(std::max(0.0f, size.x), above, all) && n.parent())
                if (auto* sv = n.parent()->scrollView(); sv && sv->content == &n)
                    r.anchoredPosition.y += above - (1 - r.pivot.y) * all;
            float h = fit->text->height(std::max(0.0f, size.x));
            r.sizeDelta.y = h - span.y;
            size.y = h;
        }
        auto place = [&](RectTransform& rt, Vec2 sz) {
            Vec2 pivotPos = rt.anchorMinPoint + span * rt.pivot + rt.anchoredPosition;
            rt.local =
                Rect{pivotPos.x - rt.pivot.x * sz.x, pivotPos.y - rt.pivot.y * sz.y, sz.x, sz.y};
            return pivotPos;
        };
        Vec2 pivotPos = place(r, size);

        // Content of a scroll view: keep it inside the viewport (the parent).
        bool isContent = false;
        if (n.parent()) {
            if (auto* sv = n.parent()->scrollView(); sv && sv->content == &n) {
                isContent = true;
                float shift = 0;
                if (r.local.h <= P.h || r.local.top() < P.top())
                    shift = P.top() - r.local.top();
                else if (r.local.y > P.y)
                    shift = P.y - r.local.y;
                if (shift != 0) {
                    r.anchoredPosition.y += shift;
                    pivotPos = place(r, size);
                }
            }
        }

        Xform mine;
        mine.scale = f.parent.scale * r.localScale;
        mine.offset = f.parent.offset + f.parent.scale * pivotPos - pivotPos * mine.scale;
        r.worldScale = mine.scale;
        Vec2 a = mine.apply({r.local.x, r.local.y});
        Vec2 b = mine.apply({r.local.right(), r.local.top()});
        r.world = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                       std::fabs(b.y - a.y)};
        r.clip = f.clip;
        // A row wholly out of its scroll view's sight: its own place is known (a reader may
        // scroll to it), its insides wait until it comes into view.
        if (cullHidden && f.entry && !overlapsArea(r.world, f.clip)) {
            r.culled = !n.children_.empty();
            continue;
        }
        Rect childClip = n.scrollView() ? f.clip.intersect(r.world) : f.clip;
        for (auto it = n.children_.rbegin(); it != n.children_.rend(); ++it)
            stack.push_back(Frame{it->get(), r.local, mine, childClip, isContent});
    }
}

// ---- finding and hit-testing ---------------------------------------------------------------

GameObject* Engine::Find(std::string_view name) const {
    return root_ ? root_->Find(name) : nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    if (!root_) return nullptr;
    std::vector<GameObject*> stack{root_.get()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        if (o->tag == tag) return o;
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

namespace {
bool catchesClicks(const GameObject& o) {
    if (auto* p = o.GetComponent<Panel>(); p && p->raycastTarget) return true;
    return o.GetComponent<Button>() || o.GetComponent<InputField>() || o.GetComponent<ScrollView>();
}

// The topmost target under `p` in the subtree of `o`: the last one met in drawing order (an
// object, then its children in order), so the walk goes backwards and stops at the first.
GameObject* topmostAt(GameObject& o, Vec2 p) {
    if (!o.activeSelf() || o.destroyed()) return nullptr;
    const auto& children = o.children();
    for (auto c = children.rbegin(); c != children.rend(); ++c)
        if (GameObject* hit = topmostAt(**c, p)) return hit;
    const auto& r = o.rect;
    // A hidden (scaled to nothing) object is not there for a finger. Where it lies is asked
    // first: most objects are elsewhere, and their components need not be looked up.
    if (r.world.contains(p) && r.clip.contains(p) && catchesClicks(o)) return &o;
    return nullptr;
}
}  // namespace

GameObject* Engine::raycast(Vec2 point) const {
    return root_ ? topmostAt(*root_, point) : nullptr;
}

GameObject* Engine::clickableOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (o->GetComponent<Button>() || o->GetComponent<InputField>()) return o;
    return nullptr;
}

Engine::ClickResult Engine::clickAt(Vec2 point, GameObject* expected, GameObject** hitOut) {
    GameObject* hit = raycast(point);
    lastClick_ = point;
    if (hitOut) *hitOut = hit;
    if (!hit) return ClickResult::Missed;
    GameObject* target = clickableOf(hit);
    if (expected && target != expected) return ClickResult::Covered;
    if (!target) return ClickResult::Missed;
    if (auto* b = target->GetComponent<Button>()) {
        if (!b->interactable) return ClickResult::NotInteractable;
        b->Click();
    } else if (auto* f = target->GetComponent<InputField>(); f && !f->interactable) {
        return ClickResult::NotInteractable;
    }
    return ClickResult::Clicked;
}

}  // namespace platform
