// One turn of the window's loop on the game clock. The time since the last turn passes
// first (a stall counts as at most kMaxFrameStep), then the input that arrived meanwhile is
// applied at the present game time, and a frame of no time lets the rules see it: the order
// the script driver keeps (`wait`, then `press`). So a timed step started by a click (the
// day button's 0.7 s lock) lasts the same game time here as in scripts and the terminal,
// however long or uneven the frames are, and the idle time before a click is never counted
// as part of what the click started.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/WindowInput.h"

namespace platform::sdl {

class FrameLoop {
public:
    static constexpr float kMaxFrameStep = 0.1f;  // a stall (a dragged window) is not a jump

    FrameLoop(Engine& engine, WindowInput& input) : engine_(engine), input_(input) {}

    // `now` is real time in seconds. Returns the game time the turn moved on by.
    float turn(double now, const std::vector<SDL_Event>& events, const Viewport& viewport,
               float pixelsPerPoint = 1);

private:
    Engine& engine_;
    WindowInput& input_;
    double last_ = -1;
};

}  // namespace platform::sdl
