// The engine: scenes loaded by name, the frame (Update, due timed steps, tweens, deferred
// destroys, scene change, layout), the clock, hit-testing and a few platform services.
// One frame:  input (by the front end) -> Update -> due routines -> tweens -> layout -> draw.
// The clock is virtual in tests and scripts (the driver passes the step) and real in the
// window, so the same rules run the same way everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace platform {

class Clock {
public:
    double now() const { return now_; }
    float deltaTime() const { return delta_; }

private:
    friend class Engine;
    double now_ = 0;
    float delta_ = 0;
};

enum class RuntimePlatform { Android, IPhone, Other };

class Engine {
public:
    Engine();
    ~Engine();

    const Clock& clock() const { return clock_; }

    // Scenes
    using SceneBuilder = std::function<void(GameObject& root)>;
    void registerScene(const std::string& name, SceneBuilder builder);
    // Takes effect between frames: the old scene's objects and timed steps are destroyed.
    void LoadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    GameObject* root() const { return root_.get(); }
    // The canvas every scene is laid out on, in canvas units (540 x 960 until the screen
    // says otherwise). A new size lays the shown scene out again at once, the step before the
    // layout (see setBeforeLayout) included.
    Vec2 canvasSize() const { return canvas_; }
    Rect canvasRect() const { return {0, 0, canvas_.x, canvas_.y}; }
    void setCanvasSize(Vec2 size);
    // A step that places a scene's objects for the canvas's shape (the main screen in two
    // columns on a screen held sideways): it runs once as it is added, and again whenever the
    // canvas changes, before the scene is laid out on it. It belongs to the shown scene and
    // goes with it.
    void arrangeForCanvas(std::function<void(Vec2 canvas)> step);
    bool hasPendingScene() const { return !pendingScene_.empty(); }

    // One frame of `dt` seconds. Its layout places what is shown: hidden objects keep their
    // last rectangles, and the rows a scroll view keeps out of sight are placed without their
    // insides (marked `culled`).
    void frame(float dt);
    // Forced immediate layout of every shown object, out-of-sight rows whole: for readers of
    // rectangles between frames (the terminal, scripts, the focus order, the rules).
    void layout();
    // Awake for behaviours built since the last call (after building a template).
    void awakePending();

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    // Input. A point goes to the topmost active raycast target under it; the click reaches
    // the nearest button or field at or above that target.
    GameObject* raycast(Vec2 point) const;
    enum class ClickResult { Clicked, NotInteractable, Covered, Missed };
    ClickResult clickAt(Vec2 point, GameObject* expected = nullptr, GameObject** hitOut = nullptr);
    static GameObject* clickableOf(GameObject* hit);
    // Where the last click landed (a chart reads the day under the finger from it).
    Vec2 lastClickPoint() const { return lastClick_; }

    // Tweens with the one default easing; a new tween of the same kind replaces the old.
    // With reduced motion (a player's setting) every tween ends at once.
    bool reducedMotion = false;
    void tweenScale(GameObject& target, Vec2 to, float seconds);
    void tweenAnchoredPosition(GameObject& target, Vec2 to, float seconds);
    static float ease(float t);

    // True while a tween runs or a timed step waits: what was started has not finished, and
    // the window may not sleep.
    bool busy() const;
    // The earliest wake time of a waiting step or of a wakeBy, or a negative number if none:
    // an idle window sleeps until then.
    double nextWakeTime() const;
    // A behaviour that counts its own seconds in Update (a toast's three seconds on screen)
    // asks the window to wake for them by game time `time`, without making the game busy (the
    // terminal does not wait for a toast to pass). Asked anew each frame: the frame forgets
    // the last one before the updates run, so a toast gone asks nothing.
    void wakeBy(double time);

    // Platform services, set by the front end.
    // Hands an address to the platform's opener (a browser); false when none could take it.
    std::function<bool(const std::string& url)> openURL;
    RuntimePlatform platform = RuntimePlatform::Other;
    // Where quitting goes in a front end that cannot end (a page in a browser): set, Quit()
    // loads that scene instead (after onApplicationQuit, which keeps the life).
    std::string quitScene;
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // Called before the application ends for any reason (window closed, input ended).
    std::function<void()> onApplicationQuit;
    // One step that runs at the end of each frame's work, after every update, timed step and
    // tween, just before the layout: what it changes is drawn in the same frame. One owner at
    // a time; clearing with another owner leaves the step in place.
    void setBeforeLayout(const void* owner, std::function<void()> step);
    void clearBeforeLayout(const void* owner);

    // Bookkeeping used by GameObject and Behaviour.
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    void noteDestroyed() { destroyPending_ = true; }
    void noteRoutines(Behaviour& b);
    void cancelTweens(const GameObject& target);

private:
    struct Tween {
        GameObject* target;
        bool scale;
        Vec2 from, to;
        float duration, elapsed;
    };
    void doLoadScene();
    void runRoutines();
    void runTweens(float dt);
    void sweepDestroyed(GameObject& node);
    void layoutNode(GameObject& node, const Rect& parentLocal, bool cullHidden);
    void addTween(GameObject& target, bool scale, Vec2 to, float seconds);
    bool stillRegistered(const Behaviour* b, uint64_t removalsBefore) const;

    Clock clock_;
    Vec2 lastClick_{};
    // Declared before the scene, so a behaviour that clears it as the scene goes still finds it.
    std::function<void()> beforeLayout_;
    const void* beforeLayoutOwner_ = nullptr;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::unique_ptr<GameObject> root_;
    Vec2 canvas_{kCanvasWidth, kCanvasHeight};
    std::vector<std::function<void(Vec2)>> arrangers_;
    std::vector<Behaviour*> behaviours_;
    // The few a frame visits: with a Start or Update of their own, and with waiting steps.
    std::vector<Behaviour*> framed_;
    std::vector<Behaviour*> withRoutines_;
    std::vector<Behaviour*> toAwake_;
    double wakeBy_ = -1;
    double routinesWakeTime() const;
    std::vector<Tween> tweens_;
    uint64_t removals_ = 0;  // behaviours unregistered so far
    bool destroyPending_ = false;
    bool quitRequested_ = false;
};

}  // namespace platform
