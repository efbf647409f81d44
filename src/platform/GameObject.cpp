/*
 * Builds, searches and rearranges the tree of screen objects and turns anchors into positions.
 * Each object is owned by its parent's child list, so moving one means taking its pointer out of
 * one list and appending it to another. Behaviours reach the engine as they are added or, if their
 * object had no engine then, when the object is adopted into a tree that has one. Position helpers
 * rely on the anchor points, offset and scale left by the last layout.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace platform {

Engine& Component::engine() const {
    return *owner_->engine();
}

GameObject::GameObject(std::string n, Engine* e) : name(std::move(n)), engine_(e) {}

GameObject::~GameObject() {
    // Children first, so a behaviour never outlives the objects it was built with.
    children_.clear();
    // Tweens hold a plain pointer to their target, so they must go before this object's memory
    // does.
    if (engine_) engine_->cancelTweens(*this);
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName), engine_);
    return Adopt(std::move(child));
}

// The reference stays good after the move, because the list owns a pointer and the object itself
// keeps its address.
GameObject& GameObject::Adopt(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    child->parent_ = this;
    if (child->engine_ != engine_) child->attachTo(engine_);
    children_.push_back(std::move(child));
    return ref;
}

std::unique_ptr<GameObject> GameObject::detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Ownership leaves the list before the erase; erasing a slot that still owned this object
    // would delete it in mid-call.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetParent(GameObject& newParent) {
    if (&newParent == parent_) return;
    for (const GameObject* o = &newParent; o; o = o->parent_)
        if (o == this) return;  // would make a cycle
    auto self = detach();
    if (self) newParent.Adopt(std::move(self));
}

void GameObject::attachTo(Engine* e) {
    engine_ = e;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && e) e->registerBehaviour(*b);
    for (auto& ch : children_) ch->attachTo(e);
}

void GameObject::registerComponent(Component& c) {
    if (auto* s = dynamic_cast<ScrollView*>(&c)) scrollView_ = s;
    if (auto* f = dynamic_cast<FitToText*>(&c)) fitToText_ = f;
    if (auto* l = dynamic_cast<LowPlacement*>(&c)) lowPlacement_ = l;
    if (auto* k = dynamic_cast<CardColumns*>(&c)) cardColumns_ = k;
    // Without an engine the behaviour waits for attachTo to register it.
    if (!engine_) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) engine_->registerBehaviour(*b);
}

namespace {
template <class Pred>
GameObject* findDepthFirst(GameObject& node, std::string_view name, Pred visible) {
    // A rejected node hides its whole subtree, so children need no check of their ancestors.
    if (!visible(node)) return nullptr;
    if (node.name == name) return &node;
    for (auto& c : node.children())
        if (auto* hit = findDepthFirst(*c, name, visible)) return hit;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view objectName) {
    // The search tests nodes from here downwards only, so the ancestors are checked first.
    if (!activeInHierarchy()) return nullptr;
    return findDepthFirst(*this, objectName,
                          [](const GameObject& o) { return o.activeSelf() && !o.destroyed(); });
}

GameObject* GameObject::FindIncludingInactive(std::string_view objectName) {
    return findDepthFirst(*this, objectName, [](const GameObject& o) { return !o.destroyed(); });
}

void GameObject::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (engine_) engine_->noteDestroyed();
}

Vec2 GameObject::worldPivotPosition() const {
    Vec2 local = rect.anchorMinPoint + (rect.anchorMaxPoint - rect.anchorMinPoint) * rect.pivot +
                 rect.anchoredPosition;
    return rect.parentOffset + local * rect.parentScale;
}

// Inverts worldPivotPosition: with offset 30, scale 2, anchors at 0 and 200 and pivot 0.5, world
// 250 gives local 110 and anchoredPosition 10. An axis with zero scale takes local 0 instead of
// dividing.
void GameObject::setWorldPosition(Vec2 world) {
    Vec2 s = rect.parentScale;
    Vec2 local{s.x != 0 ? (world.x - rect.parentOffset.x) / s.x : 0,
               s.y != 0 ? (world.y - rect.parentOffset.y) / s.y : 0};
    Vec2 ref = rect.anchorMinPoint + (rect.anchorMaxPoint - rect.anchorMinPoint) * rect.pivot;
    rect.anchoredPosition = local - ref;
}

void GameObject::stretch(float left, float bottom, float right, float top) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right give a width delta of -40 and a shift of -10: in a parent
    // 200 wide, the object spans 10 to 170.
    rect.sizeDelta = {-(left + right), -(bottom + top)};
    rect.anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

void GameObject::hangFromTop(float height) {
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    // With the pivot on the top edge, a change of height moves only the bottom.
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, height};
}

void GameObject::place(Vec2 anchor, Vec2 position, Vec2 size) {
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

}  // namespace platform
