// The chart's lines as the window draws them: a slope is one smooth line, its edges blended
// into the plot over a pixel, its middle moving evenly from column to column (no stairs), at
// the canvas's own size, a phone's and a high-density screen's. A card kept in the pixels
// from frame to frame looks as a frame drawn afresh, whatever changes behind it or on it.
#if CAMPUS_HAVE_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "life/lifeChart.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "platform/text/UiQuery.h"
#include "support/Harness.h"

namespace {

using platform::Color;
using platform::sdl::Offscreen;

// Where a pixel lies between the plot's ground (0) and the line's colour (1).
double share(Color px, Color ground, Color line) {
    double num = 0, den = 0;
    for (int shift : {24, 16, 8}) {
        const double g = (ground >> shift) & 0xFF, l = (line >> shift) & 0xFF,
                     p = (px >> shift) & 0xFF;
        num += (p - g) * (l - g);
        den += (l - g) * (l - g);
    }
    return den > 0 ? num / den : 0;
}

TEST(ChartLines, ASlopeIsDrawnSmoothWithBlendedEdges) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Harness h;
    h.newGame();
    auto* chart =
        h.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<lifeChart>();
    ASSERT_NE(chart, nullptr);
    // Health climbs steeply over five days; every other statistic lies along the plot's foot.
    chart->rows.clear();
    chart->keys.clear();
    for (int d = 1; d <= 5; ++d) {
        chart->rows.push_back({d, 1 + 24 * (d - 1), 1, 1, 1, 1, 500, life::kNoPartner, 10});
        chart->keys.push_back(d);
    }
    h.play("press onProfileButtonClick\npress showChart");
    platform::GameObject* plot = h.game->engine.root()->FindIncludingInactive("statisticsPlot");
    ASSERT_NE(plot, nullptr);
    const Color ground = plot->GetComponent<platform::Panel>()->color;
    const Color line = chart->colours.at(0);

    const struct { int w, h; } sizes[] = {{540, 960}, {360, 640}, {1080, 1920}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        std::string error;
        auto frame = Offscreen::create(size.w, size.h, error);
        ASSERT_TRUE(frame) << error;
        frame->render(h.game->engine);
        const SDL_FRect box = frame->viewport().toPixels(plot->rect.world);
        const float scale = frame->viewport().scale;
        // The middle of the climb: clear of the axis labels at the left, the picked day's
        // marker at the right, and the flat lines along the foot.
        const int x0 = static_cast<int>(box.x + box.w * 0.3f);
        const int x1 = static_cast<int>(box.x + box.w * 0.7f);
        const int y0 = static_cast<int>(box.y + 3 * scale);
        const int y1 = static_cast<int>(box.y + box.h - 12 * scale);
        std::vector<double> middles;
        int blended = 0;
        for (int x = x0; x < x1; ++x) {
            double weight = 0, sum = 0;
            bool edge = false;
            for (int y = y0; y < y1; ++y) {
                const double s = std::clamp(share(frame->pixel(x, y), ground, line), 0.0, 1.0);
                if (s < 0.2) continue;  // the ground, the faint line at 50
                if (s < 0.85) edge = true;
                weight += s;
                sum += s * (y + 0.5);
            }
            ASSERT_GT(weight, 0) << "no line in column " << x;
            middles.push_back(sum / weight);
            if (edge) ++blended;
        }
        // Nearly every column of the slope has a pixel part line, part ground (a thin line's
        // edge may fall on a pixel's border now and then); a solid piece has none.
        EXPECT_GE(blended, (x1 - x0) * 3 / 4);
        // The line's middle moves by the same amount in every column: a stair would stand
        // still for a few columns and then jump by a piece's height.
        std::vector<double> steps;
        for (size_t i = 1; i < middles.size(); ++i) steps.push_back(middles[i] - middles[i - 1]);
        std::vector<double> sorted = steps;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const double typical = sorted[sorted.size() / 2];
        EXPECT_LT(typical, -0.2) << "the line should climb (y down)";
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], typical, 0.75) << "column " << x0 + static_cast<int>(i) + 1;
    }
    platform::setActiveFontMetrics(nullptr);
}

// A frame target of its own: a memory surface the renderer's own loops draw into.
struct Target {
    platform::sdl::SurfacePtr surface;
    platform::sdl::RendererPtr sdl;
    std::unique_ptr<platform::sdl::Renderer> renderer;
    Target(int w, int h, std::shared_ptr<platform::sdl::FontSet> fonts) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer =
            std::make_unique<platform::sdl::Renderer>(sdl.get(), std::move(fonts), surface.get());
    }
    void draw(platform::Engine& engine, const platform::sdl::Interaction& ui) {
        renderer->prepare(engine, platform::sdl::Viewport::fit(surface->w, surface->h), ui);
        renderer->draw();
    }
    Uint32 at(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                               y * surface->pitch)[x] |
               0xFF000000u;
    }
};

TEST(ChartLines, ACardKeptFromFrameToFrameLooksAsAFreshFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::sdl::SubsystemGuard video(SDL_INIT_VIDEO);
    ASSERT_TRUE(video.ok()) << platform::sdl::sdlError();
    std::string error;
    auto fonts = platform::sdl::FontSet::shared(error);
    ASSERT_TRUE(fonts) << error;
    fonts->makeActive();
    Harness h;
    h.newGame();
    for (int i = 0; i < 6; ++i) h.nextDay();
    h.play("press onProfileButtonClick\npress showChart");
    auto* chart =
        h.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<lifeChart>();
    ASSERT_NE(chart, nullptr);
    platform::sdl::Interaction still, behind, onCard;
    behind.hovered = platform::findAnywhere(h.game->engine, "daybutton");
    onCard.hovered = platform::findAnywhere(h.game->engine, "pickEarlier");
    // Each step changes the screen behind the card, the card, both or neither.
    const struct {
        const char* what;
        std::function<void()> change;
        const platform::sdl::Interaction* look;
    } steps[] = {
        {"the first frame", [] {}, &still},
        {"the same again", [] {}, &still},
        {"a button behind hovered", [] {}, &behind},
        {"an earlier day picked", [&] { chart->pickEarlier(); }, &behind},
        {"the hover behind gone", [] {}, &still},
        {"a button on the card hovered", [] {}, &onCard},
        {"the week shown", [&] { chart->showSpan(life::Span::Week); }, &onCard},
        {"the same again", [] {}, &onCard},
        {"a later day picked, hover behind", [&] { chart->pickLater(); }, &behind},
        {"the chart closed", [&] { h.play("press chartPanel Back"); }, &still},
    };
    for (auto [w, hgt] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        chart->showChart();
        Target kept(w, hgt, fonts);
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.what) + " at " + std::to_string(w));
            step.change();
            h.game->engine.layout();
            kept.draw(h.game->engine, *step.look);
            Target fresh(w, hgt, fonts);
            fresh.draw(h.game->engine, *step.look);
            int off = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < hgt; ++y)
                for (int x = 0; x < w; ++x)
                    if (kept.at(x, y) != fresh.at(x, y) && off++ == 0) firstX = x, firstY = y;
            EXPECT_EQ(off, 0) << "first at " << firstX << "," << firstY;
        }
    }
    platform::setActiveFontMetrics(nullptr);
}

}  // namespace

#endif
