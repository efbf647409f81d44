// Turns the window's events into what a player means: a click on the topmost object under
// the pointer (through Engine::clickAt, the hit test the script driver uses), scrolling by
// wheel, drag and fling, typing into the focused field, and the keys: Tab and Shift+Tab move
// the focus ring, Enter presses the focused button, Escape the topmost visible "Back" button,
// Space or N the day button, Page Up / Page Down and the arrows scroll the log (or the scroll
// view under the pointer or holding the focus). It holds only what the pointer and keyboard are
// doing; every object it remembers is checked against the scene after each frame.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/Renderer.h"

namespace platform::sdl {

class WindowInput {
public:
    explicit WindowInput(Engine& engine) : engine_(engine) {}

    // One event. `viewport` maps target pixels to the canvas; `pixelsPerPoint` turns the
    // window's point coordinates into pixels on a high-density display.
    void handle(const SDL_Event& e, const Viewport& viewport, float pixelsPerPoint = 1);
    // Before the engine's frame: a fling carries on scrolling.
    void beforeFrame(float dt);
    // After the engine's frame: forget what left the screen, follow the pointer's hover.
    void afterFrame();

    // The looks the renderer needs; `now` (seconds, SDL_GetTicks64 / 1000) sets the caret's
    // blink phase.
    Interaction interaction(double now) const;
    // Seconds until the caret blinks next, or a negative number when no field has the focus.
    double untilCaretBlink(double now) const;
    // Something moves by itself (a fling) or follows a held pointer: keep drawing frames.
    bool animating() const { return fling_ != 0 || down_; }
    // The focused field wants typed text (the window turns text input on for it).
    bool wantsText() const;

    enum class Hover { Nothing, Button, Field };
    Hover hoverKind() const;

    GameObject* focused() const { return focused_; }
    bool focusRingShown() const { return ring_; }

    static constexpr float kDragSlop = 10;        // canvas units before a press becomes a drag
    static constexpr float kWheelStep = 64;       // canvas units per wheel notch
    static constexpr float kFlingFriction = 5;    // the speed falls by e every 1/5 s
    static constexpr Uint32 kFlingWindowMs = 80;  // the movement a flick's speed is read from

private:
    void pointerDown(Vec2 p, Uint32 ms);
    void pointerMove(Vec2 p, Uint32 ms);
    void pointerUp(Vec2 p, Uint32 ms);
    void key(const SDL_KeyboardEvent& k);
    void typed(const char* utf8);
    void moveFocus(int direction);
    void pressObject(GameObject& o);
    void setFocus(GameObject* o);
    void followLayers(const std::function<bool(const GameObject*)>& there);
    ScrollView* scrollViewAt(Vec2 p) const;
    ScrollView* keyScrollView() const;
    void scrollByKey(SDL_Keycode sym);

    Engine& engine_;
    Vec2 pointer_{-1, -1};
    bool pointerInside_ = false;
    bool down_ = false;
    bool dragging_ = false;
    Vec2 downAt_{};
    Vec2 last_{};
    GameObject* pressed_ = nullptr;
    GameObject* hovered_ = nullptr;
    GameObject* focused_ = nullptr;
    GameObject* dragView_ = nullptr;  // the scroll view a drag moves
    GameObject* flingView_ = nullptr;
    bool ring_ = false;
    // The pop-up or screen on top (what the middle of the canvas stands on) and, for each
    // one opened over another, what had the focus under it: closing it gives that back.
    const GameObject* layer_ = nullptr;
    struct Under {
        const GameObject* layer;
        GameObject* focused;
    };
    std::vector<Under> under_;
    bool seenLayer_ = false;
    float fling_ = 0;          // canvas units a second, positive shows lines further down
    float flingExpected_ = 0;  // where the content should be if nothing stopped it
    struct Sample {
        Uint32 ms;
        float y;
    };
    std::deque<Sample> samples_;
    // Seconds on SDL's clock when the focus or the text last changed: the caret shows then.
    double caretSince_ = 0;
};

}  // namespace platform::sdl
