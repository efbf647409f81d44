// The window's clock: the day button's lock is 0.7 s of game time in the window too, with
// frames of any length and an idle wait before the click.
#if CAMPUS_HAVE_WINDOW

#include "platform/sdl/FrameLoop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/UiQuery.h"
#include "support/Harness.h"

namespace {

using platform::sdl::FrameLoop;
using platform::sdl::Viewport;
using platform::sdl::WindowInput;

std::vector<SDL_Event> clickAt(const Viewport& vp, const platform::GameObject& o) {
    SDL_FRect r = vp.toPixels(o.rect.world);
    SDL_Event down{}, up{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = static_cast<int>(r.x + r.w / 2);
    down.button.y = static_cast<int>(r.y + r.h / 2);
    up = down;
    up.type = SDL_MOUSEBUTTONUP;
    return {down, up};
}

TEST(WindowClock, TheDayLockLastsSevenTenthsOfASecondWithUnevenFrames) {
    struct Case {
        const char* what;
        double idleBefore;         // seconds the window slept before the first click
        std::vector<double> gaps;  // real seconds between frames after it
        double secondClick;        // when the second click comes, after the first
        bool advances;
    };
    const Case cases[] = {
        {"after a long idle wait, 0.62 s later",
         5.0,
         {0.016, 0.05, 0.016, 0.08, 0.033},
         0.62,
         false},
        {"frames of 1/60 s, 0.55 s later", 0.5, {1.0 / 60}, 0.55, false},
        {"uneven frames, 0.69 s later", 2.0, {0.09, 0.011, 0.04, 0.07}, 0.69, false},
        {"uneven frames, 0.72 s later", 2.0, {0.09, 0.011, 0.04, 0.07}, 0.72, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.newGame();
        WindowInput input(h.game->engine);
        FrameLoop loop(h.game->engine, input);
        const Viewport vp = Viewport::fit(540, 960);
        auto& day = *platform::findAnywhere(h.game->engine, "daybutton");
        double now = 100;
        loop.turn(now, {}, vp);
        now += c.idleBefore;  // the window slept; the click wakes it
        const int before = h.record().firstDay;
        loop.turn(now, clickAt(vp, day), vp);
        ASSERT_EQ(h.record().firstDay, before + 1);
        const double first = now;
        size_t i = 0;
        for (;;) {
            double next = now + c.gaps[i++ % c.gaps.size()];
            if (next >= first + c.secondClick) break;
            now = next;
            loop.turn(now, {}, vp);
        }
        now = first + c.secondClick;
        loop.turn(now, clickAt(vp, day), vp);
        EXPECT_EQ(h.record().firstDay, before + (c.advances ? 2 : 1));
    }
}

}  // namespace

#endif
