// On the software renderer the frame is drawn by the renderer's own pixel loops rather than
// SDL's blitters, with what it folds and drops on the way. Both must show the same picture:
// each screen is drawn both ways, at the phone's size, letterboxed and on a high-density
// screen, with a button hovered, one pressed and the focus ring showing, and the two frames
// compared pixel by pixel.
#if CAMPUS_HAVE_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/Renderer.h"
#include "platform/text/UiQuery.h"
#include "support/Harness.h"

namespace {

using platform::sdl::Interaction;
using platform::sdl::Renderer;
using platform::sdl::RendererPtr;
using platform::sdl::SurfacePtr;
using platform::sdl::Viewport;

// One frame target: a memory surface with the software renderer on it, drawn either by the
// renderer's own loops (the surface handed to it) or by SDL (the renderer knows no surface).
struct Target {
    SurfacePtr surface;
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;

    Target(int w, int h, bool own, std::shared_ptr<platform::sdl::FontSet> fonts) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer =
            std::make_unique<Renderer>(sdl.get(), std::move(fonts), own ? surface.get() : nullptr);
    }
    void draw(platform::Engine& engine, const Interaction& ui) {
        renderer->prepare(engine, Viewport::fit(surface->w, surface->h), ui);
        renderer->draw();
        SDL_RenderFlush(sdl.get());
    }
    Uint32 at(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                               y * surface->pitch)[x];
    }
};

struct Screen {
    const char* name;
    std::function<void(Harness&)> reach;
    const char* hovered;  // objects shown hovered, pressed and focused (with the ring)
    const char* pressed;
    const char* focused;
};

TEST(OwnPixels, EveryScreenLooksAsSdlDrawsIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::sdl::SubsystemGuard video(SDL_INIT_VIDEO);
    ASSERT_TRUE(video.ok()) << platform::sdl::sdlError();
    std::string error;
    auto fonts = platform::sdl::FontSet::shared(error);
    ASSERT_TRUE(fonts) << error;
    fonts->makeActive();

    const std::vector<Screen> screens = {
        // The card still growing: scaled copies, left to SDL amid our own drawing.
        {"title, opening", [](Harness& h) { h.play("wait 0.1"); }, "newGameButtonClick", "", ""},
        {"form", [](Harness& h) { h.play("wait 0.6\npress newGameButtonClick\nwait 0.6"); }, "", "",
         "nameInputField"},
        {"main",
         [](Harness& h) {
             h.newGame();
             h.nextDay();
         },
         "collegeButton", "daybutton", "quitButton"},
        {"pop-up",
         [](Harness& h) {
             h.newGame();
             h.play("press onTravelButtonClicked");
         },
         "", "closePopUp", ""},
        {"classmates",
         [](Harness& h) {
             h.newGame();
             h.play("press collegeButton\npress getClassmates\nwait 2");
         },
         "", "", ""},
        // A card over a card: two see-through dims, one over the other.
        {"buddies",
         [](Harness& h) {
             h.newGame();
             h.play("press relationshipButton\npress getBuddy\nwait 1");
         },
         "", "", ""},
    };
    const std::pair<int, int> sizes[] = {{540, 960}, {700, 1000}, {1080, 1920}};
    for (const Screen& s : screens) {
        Harness h;
        s.reach(h);
        h.game->engine.layout();
        auto find = [&](const char* name) -> const platform::GameObject* {
            return *name ? platform::findAnywhere(h.game->engine, name) : nullptr;
        };
        Interaction ui;
        ui.hovered = find(s.hovered);
        ui.pressed = find(s.pressed);
        ui.focused = find(s.focused);
        ui.focusRing = ui.focused != nullptr;
        // Then the same with the day button under the card hovered: behind a card, what
        // was kept of the screen under it must give way to the change.
        Interaction changed = ui;
        changed.hovered = find("daybutton");
        for (auto [w, hgt] : sizes) {
            Target own(w, hgt, true, fonts), sdl(w, hgt, false, fonts);
            for (const Interaction& look : {ui, changed}) {
                SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(w) + "x" +
                             std::to_string(hgt) + (&look == &ui ? "" : ", day button hovered"));
                // Drawn, kept, then copied back: the third frame is the one compared.
                for (int n = 0; n < 3; ++n) own.draw(h.game->engine, look);
                sdl.draw(h.game->engine, look);
                // The same arithmetic as SDL's: the same colours to the last bit. Only the
                // alpha may differ, where SDL's blend leaves an edge pixel at 253 or 254:
                // ours is opaque everywhere, as a frame (and its screenshot) should be.
                int off = 0, seeThrough = 0, firstX = -1, firstY = -1;
                Uint32 ours = 0, theirs = 0;
                for (int y = 0; y < hgt; ++y)
                    for (int x = 0; x < w; ++x) {
                        const Uint32 a = own.at(x, y), b = sdl.at(x, y);
                        if ((a >> 24) != 0xFF) ++seeThrough;
                        if ((a & 0xFFFFFF) != (b & 0xFFFFFF) && off++ == 0) {
                            firstX = x;
                            firstY = y;
                            ours = a;
                            theirs = b;
                        }
                    }
                EXPECT_EQ(off, 0) << "pixels of another colour, the first at " << firstX << ","
                                  << firstY << ": " << std::hex << ours << " where SDL draws "
                                  << theirs;
                EXPECT_EQ(seeThrough, 0);
            }
        }
    }
    platform::setActiveFontMetrics(nullptr);
}

}  // namespace

#endif  // CAMPUS_HAVE_WINDOW
