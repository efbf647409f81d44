// The chart's lines as the window draws them: a slope is one smooth line, its edges blended
// into the plot over a pixel, its middle moving evenly from column to column (no stairs), at
// the canvas's own size, a phone's and a high-density screen's.
#if CAMPUS_HAVE_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "life/lifeChart.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Offscreen.h"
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

}  // namespace

#endif
