/*
 * Advances the engine by the clamped time since the last turn, then feeds it the window's events.
 */
#include "platform/sdl/FrameLoop.h"

#include <algorithm>

namespace platform::sdl {

float FrameLoop::turn(double now, const std::vector<SDL_Event>& events, const Viewport& viewport,
                      float pixelsPerPoint) {
    // A negative last_ marks the first turn, which gives 0; later a 0.5 s gap gives 0.1.
    float dt =
        last_ < 0 ? 0 : static_cast<float>(std::clamp(now - last_, 0.0, 1.0 * kMaxFrameStep));
    last_ = now;
    input_.beforeFrame(dt);
    engine_.frame(dt);
    input_.afterFrame();
    if (events.empty() || engine_.quitRequested()) return dt;
    for (const SDL_Event& e : events) input_.handle(e, viewport, pixelsPerPoint);
    engine_.frame(0);
    input_.afterFrame();
    return dt;
}

}  // namespace platform::sdl
