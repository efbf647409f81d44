// Screen objects. A GameObject has a name, a tag, its own visibility, a rectangle and
// components (widgets and behaviours), and owns its children. The scene graph is the tree
// of these objects under a scene's root; a front end draws it, the rules change it.
//
// Destroy is deferred: the object disappears from finds, clicks and drawing at once, and
// is freed at the end of the frame, so a handler may safely destroy its own panel.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class Engine;
class GameObject;
class Behaviour;
// Tells a behaviour whether its class has Start and Update of its own: only those take part
// in every frame (a list entry with neither costs a frame nothing).
void noteFrameHooks(Behaviour& b, bool start, bool update);
class ScrollView;
class FitToText;
class LowPlacement;
class CardColumns;

class Component {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

// The rectangle of an object, in the parent's space. Anchors are fractions of the parent's
// rectangle; the pivot is the point of this rectangle that anchoredPosition places and that
// stays put when the size changes or the object scales.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    // Above 0: the object is no wider (higher) than this, however far its anchors spread,
    // and stands at its pivot's place within them (a card centred on a wide canvas).
    Vec2 maxSize{0, 0};

    // Computed by the layout pass. `local` is the rectangle in the parent's units, `world`
    // the same on the canvas after every scale above it; `clip` is the visible part (scroll
    // views cut their content).
    Rect local{};
    Rect world{};
    Rect clip{};
    Vec2 worldScale{1, 1};
    Vec2 anchorMinPoint{};  // the anchors in the parent's units
    Vec2 anchorMaxPoint{};
    Vec2 parentOffset{};  // parent units -> canvas: offset + p * parentScale
    Vec2 parentScale{1, 1};
    // Set by a frame's layout on a scroll view's row wholly out of sight: the row is placed,
    // its children are not (they hold older rectangles and are not drawn).
    bool culled = false;
};

class GameObject {
public:
    explicit GameObject(std::string name, Engine* engine = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    RectTransform rect;

    bool activeSelf() const { return active_; }
    void SetActive(bool value) { active_ = value; }
    bool activeInHierarchy() const;
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    Engine* engine() const { return engine_; }

    GameObject& CreateChild(std::string childName);
    // Moves this object under a new parent. Its local rectangle values are kept as they are
    // (the world position is not preserved), as list entries expect.
    void SetParent(GameObject& newParent);
    // Appends a free-standing object (e.g. a freshly built template) as the last child.
    GameObject& Adopt(std::unique_ptr<GameObject> child);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The two components the layout pass asks every object for, every frame: kept at hand
    // rather than searched for.
    ScrollView* scrollView() const { return scrollView_; }
    FitToText* fitToText() const { return fitToText_; }
    LowPlacement* lowPlacement() const { return lowPlacement_; }
    CardColumns* cardColumns() const { return cardColumns_; }

    // Depth-first search among descendants (and this object) by name; active ones only.
    GameObject* Find(std::string_view objectName);
    GameObject* FindIncludingInactive(std::string_view objectName);

    // Marks the object and its subtree for destruction at the end of the frame.
    void Destroy();

    // Sets the pivot's world position, using the parent's rectangle from the last layout.
    void setWorldPosition(Vec2 world);
    Vec2 worldPivotPosition() const;

    // Convenience for building screens: anchors stretched over the parent with margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchored at one point of the parent, with the pivot at the same point.
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    // As wide as the parent and hung from its top, `height` high: a scroll view's content.
    void hangFromTop(float height = 0);

private:
    friend class Engine;
    void attachTo(Engine* engine);
    void registerComponent(Component& c);
    std::unique_ptr<GameObject> detach();

    Engine* engine_ = nullptr;
    GameObject* parent_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ScrollView* scrollView_ = nullptr;
    FitToText* fitToText_ = nullptr;
    LowPlacement* lowPlacement_ = nullptr;
    CardColumns* cardColumns_ = nullptr;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    ref.owner_ = this;
    if constexpr (std::is_base_of_v<Behaviour, T>)
        noteFrameHooks(ref, !std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>,
                       !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>);
    components_.push_back(std::move(c));
    registerComponent(ref);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

}  // namespace platform
