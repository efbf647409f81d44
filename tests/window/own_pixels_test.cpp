// On the software renderer the frame is drawn by the renderer's own pixel loops rather than
// SDL's blitters, with what it folds and drops on the way. Both must show the same picture:
// each screen is drawn both ways, at the phone's size, letterboxed and on a high-density
// screen, with a button hovered, one pressed and the focus ring showing, and the two frames
// compared pixel by pixel. So must a frame drawn in batches from the texture atlas, as on a
// GPU renderer (SDL's software renderer draws such triangles as the copies and fills they
// are): with the atlas's own pages, and with one small page that must be emptied, again and
// again, within a frame.
#if CAMPUS_HAVE_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "day/events.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Renderer.h"
#include "platform/text/ScriptDriver.h"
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

    // `atlasPage`: drawn in batches from an atlas of one page that size (0: the renderer's
    // own atlas; -1: not in batches).
    Target(int w, int h, bool own, std::shared_ptr<platform::sdl::FontSet> fonts,
           int atlasPage = -1) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer =
            std::make_unique<Renderer>(sdl.get(), std::move(fonts), own ? surface.get() : nullptr);
        if (atlasPage == 0) renderer->drawInBatches();
        if (atlasPage > 0) renderer->drawInBatches(atlasPage, 1);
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

// How many pixels of `b` have another colour than in `a` (the alpha aside: SDL's blend leaves
// an edge pixel at 253 or 254), and the first of them.
struct Difference {
    int off = 0, x = -1, y = -1;
    Uint32 ours = 0, theirs = 0;
};
Difference compare(const Target& a, const Target& b) {
    Difference d;
    for (int y = 0; y < a.surface->h; ++y)
        for (int x = 0; x < a.surface->w; ++x) {
            const Uint32 p = a.at(x, y), q = b.at(x, y);
            if ((p & 0xFFFFFF) != (q & 0xFFFFFF) && d.off++ == 0) d = {1, x, y, p, q};
        }
    return d;
}

// SDL's video on its dummy driver and the window's fonts, for frames drawn offscreen.
class OwnPixels : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        video_ = std::make_unique<platform::sdl::SubsystemGuard>(SDL_INIT_VIDEO);
        ASSERT_TRUE(video_->ok()) << platform::sdl::sdlError();
        std::string error;
        fonts = platform::sdl::FontSet::shared(error);
        ASSERT_TRUE(fonts) << error;
        fonts->makeActive();
    }
    void TearDown() override { platform::setActiveFontMetrics(nullptr); }
    std::shared_ptr<platform::sdl::FontSet> fonts;

private:
    std::unique_ptr<platform::sdl::SubsystemGuard> video_;
};

struct Screen {
    const char* name;
    std::function<void(Harness&)> reach;
    const char* hovered;  // objects shown hovered, pressed and focused (with the ring)
    const char* pressed;
    const char* focused;
};

TEST_F(OwnPixels, EveryScreenLooksAsSdlDrawsIt) {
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
        // The chart's plot, a picture too tall for the atlas: a texture of its own there.
        {"chart",
         [](Harness& h) {
             h.newGame();
             for (int i = 0; i < 4; ++i) h.nextDay();
             h.play("press onProfileButtonClick\npress showChart\nwait 1");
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
    uint64_t emptied = 0;  // how often a small atlas's page was emptied to make room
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
            // A page about half the frame's width: most lines fit, a screen of them does not.
            // (A power of two, as every page is: SDL's software renderer turns a texture
            // coordinate back into a whole pixel by truncating.)
            int small = 256;
            while (small * 4 <= w) small *= 2;
            Target atlas(w, hgt, false, fonts, 0), smallAtlas(w, hgt, false, fonts, small);
            const std::pair<Target*, const char*> others[] = {{&sdl, "SDL draws"},
                                                              {&atlas, "the atlas draws"},
                                                              {&smallAtlas, "a small atlas draws"}};
            for (const Interaction& look : {ui, changed}) {
                SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(w) + "x" +
                             std::to_string(hgt) + (&look == &ui ? "" : ", day button hovered"));
                // Drawn, kept, then copied back: the third frame is the one compared.
                for (int n = 0; n < 3; ++n) own.draw(h.game->engine, look);
                int seeThrough = 0;
                for (int y = 0; y < hgt; ++y)
                    for (int x = 0; x < w; ++x)
                        if ((own.at(x, y) >> 24) != 0xFF) ++seeThrough;
                // Ours is opaque everywhere, as a frame (and its screenshot) should be.
                EXPECT_EQ(seeThrough, 0);
                for (auto [other, how] : others) {
                    // The atlas's second frame draws from pictures placed in the first.
                    for (int n = 0; n < (other == &sdl ? 1 : 2); ++n)
                        other->draw(h.game->engine, look);
                    // The same arithmetic as SDL's: the same colours to the last bit.
                    const Difference d = compare(own, *other);
                    EXPECT_EQ(d.off, 0)
                        << "pixels of another colour, the first at " << d.x << "," << d.y << ": "
                        << std::hex << d.ours << " where " << how << " " << d.theirs;
                }
                // The atlas draws a screen in a few calls, whatever it holds.
                EXPECT_LE(atlas.renderer->drawCalls(), 8u);
            }
            emptied += smallAtlas.renderer->atlas()->emptyings();
        }
    }
    EXPECT_GT(emptied, 0u) << "no small page had to be emptied within a frame";
}

// The log dragged up through many days and back, frame after frame, drawn from an atlas of
// two small pages: lines come into view, pages are emptied for them while others still show
// lines placed frames before, and each frame looks as the renderer's own loops draw it.
TEST_F(OwnPixels, ALogScrolledThroughASmallAtlasLooksAsDrawnAlone) {
    Harness h;
    h.newGame();
    // A long log, as the days write it: a heading and a few lines a day.
    for (int d = 2; d <= 40; ++d) {
        h.game->player.actionLog.push_back("\n <color=#FF3800><b>Day: " + std::to_string(d) +
                                           "</b></color>\n");
        h.game->player.actionLog.push_back("I slept for " + std::to_string(5 + d % 5) + "hours.\n");
        if (d % 2) h.game->player.actionLog.push_back("I attended my classes\n");
        if (d % 3 == 0)
            h.game->player.actionLog.push_back(
                "I went on a date with <b>Zoë Åkesson</b> to the café and we talked about "
                "everything under the sun until the place closed.\n");
    }
    h.game->dayCycle()->DisplayLoggedText();
    auto* log = platform::findAnywhere(h.game->engine, "textScrollRect");
    ASSERT_NE(log, nullptr);
    auto* sv = log->GetComponent<platform::ScrollView>();
    ASSERT_NE(sv, nullptr);
    Target own(540, 960, true, fonts), atlas(540, 960, false, fonts);
    atlas.renderer->drawInBatches(512, 2);
    for (int frame = 0; frame < 50; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const float was = sv->content->rect.world.y;
        sv->scrollBy(frame < 25 ? 150.0f : -150.0f);
        h.game->engine.frame(platform::ScriptDriver::kFrame);
        ASSERT_NE(sv->content->rect.world.y, was) << "the log did not move";
        own.draw(h.game->engine, {});
        atlas.draw(h.game->engine, {});
        const Difference d = compare(own, atlas);
        ASSERT_EQ(d.off, 0) << "pixels of another colour, the first at " << d.x << "," << d.y
                            << ": " << std::hex << d.ours << " where the atlas draws " << d.theirs;
    }
    EXPECT_GT(atlas.renderer->atlas()->emptyings(), 2u) << "the pages were never emptied";
}

}  // namespace

#endif  // CAMPUS_HAVE_WINDOW
