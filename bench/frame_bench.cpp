// The window's frame (the engine's frame, drawing with the software renderer on SDL's dummy
// video driver, presenting) early in a life and after 10,000 days, scrolling through that
// long log, each screen at 540 x 960 and at a phone's 1080 x 1920, a change of the text size
// with a 20,000-day log and the frames while that log is measured at its new size, Continue to
// the life's first frames at 1080 x 1920, and a cold start to the first frame. A frame must
// stay within 1 ms however long the life and whichever screen is open, a change of the text
// size or a turn of the phone within 16 ms, a Continue within 8 ms and a start within 200 ms. Every
// frame is drawn whole, as after a change: what the window saves by skipping an unchanged frame is
// not counted. Behind a card the renderer keeps the screen under its dim while it stays the same;
// ScreenFrameBehindChanging changes it every frame, so nothing is kept. DiaryJump is the diary's
// jump to a day of a 20,000-day life; ChartFrameBehindChanging the chart at 1080 x 1920 over a
// changing screen.
#if CAMPUS_HAVE_WINDOW

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "BenchLife.h"
#include "day/events.h"
#include "life/lifeChart.h"
#include "life/lifeDiary.h"
#include "platform/Format.h"
#include "platform/sdl/Renderer.h"
#include "platform/text/ScriptDriver.h"
#include "scenes/Game.h"

namespace {

using namespace platform::sdl;

// SDL's video on the dummy driver: a window whose frame buffer is plain memory.
struct DummyVideo {
    DummyVideo() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        guard = std::make_unique<SubsystemGuard>(SDL_INIT_VIDEO);
        if (!guard->ok()) throw std::runtime_error(sdlError());
    }
    std::unique_ptr<SubsystemGuard> guard;
};

struct Screen {
    WindowPtr window;
    RendererPtr target;
    std::unique_ptr<Renderer> renderer;

    // The window's size in pixels: the canvas's own (540 x 960) or a phone's (1080 x 1920).
    explicit Screen(std::shared_ptr<FontSet> fonts, int width = 540, int height = 960) {
        window.reset(SDL_CreateWindow("Campus Days", 0, 0, width, height, 0));
        if (!window) throw std::runtime_error(sdlError());
        target.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!target) throw std::runtime_error(sdlError());
        renderer = std::make_unique<Renderer>(target.get(), std::move(fonts));
    }
    // One whole frame, drawn even when nothing changed (the window itself would skip it).
    void frame(platform::Engine& engine, float dt, const Interaction& ui = {}) {
        engine.frame(dt);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target.get(), &w, &h);
        renderer->prepare(engine, Viewport::fit(w, h), ui);
        renderer->draw();
        SDL_RenderPresent(target.get());
    }
};

// A life of `days` days on the main screen, built by pressing the day button and letting each
// day finish; the window's fonts measure from the start, as in the window.
struct Life {
    DummyVideo video;
    std::shared_ptr<FontSet> fonts;
    std::unique_ptr<Game> game;
    std::unique_ptr<Screen> screen;

    explicit Life(int days) {
        std::string error;
        fonts = FontSet::shared(error);
        if (!fonts) throw std::runtime_error(error);
        fonts->makeActive();
        game = bench::makeGame();
        game->storeGameInfo.firstStart = true;
        game->player.name = "Ana";
        game->player.secondName = "Okafor";
        game->player.gender = "Female";
        game->engine.LoadScene(Game::kMainScene);
        events* day = game->dayCycle();
        bench::livesOn(*day);
        day->saveStore = nullptr;  // the benchmark draws; it does not save
        finish();
        while (game->player.firstDay < days) {
            day->onButtonClick();
            finish();
            if (auto* promo = game->engine.root()->FindIncludingInactive("wendlorPopUp"))
                promo->SetActive(false);
        }
        screen = std::make_unique<Screen>(fonts);
        for (int i = 0; i < 3; ++i) screen->frame(game->engine, 0);
    }
    void finish() {
        for (int i = 0; i < 43; ++i) game->engine.frame(platform::ScriptDriver::kFrame);
    }
    size_t logBytes() const {
        return game->engine.root()
            ->Find("descriptionText")
            ->GetComponent<platform::Text>()
            ->text()
            .size();
    }
};

// Lives are built once a length: a 10,000-day life takes a while to live.
Life& lifeOf(int days) {
    static std::map<int, std::unique_ptr<Life>> lives;
    auto& life = lives[days];
    if (!life) life = std::make_unique<Life>(days);
    return *life;
}

void Frame(benchmark::State& state) {
    Life& life = lifeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) life.screen->frame(life.game->engine, platform::ScriptDriver::kFrame);
    state.counters["logBytes"] = static_cast<double>(life.logBytes());
    state.counters["cachedLines"] = static_cast<double>(life.screen->renderer->cachedLines());
}

// A finger dragging through the log, 12 units a frame, back and forth over 3,000 units:
// new lines come into view all the time and old ones come back from the cache.
void ScrollFrame(benchmark::State& state) {
    Life& life = lifeOf(static_cast<int>(state.range(0)));
    auto* sv =
        life.game->engine.root()->Find("textScrollRect")->GetComponent<platform::ScrollView>();
    int step = 0;
    for (auto _ : state) {
        sv->scrollBy(step++ % 500 < 250 ? -12.0f : 12.0f);
        life.screen->frame(life.game->engine, platform::ScriptDriver::kFrame);
    }
    state.counters["cachedLines"] = static_cast<double>(life.screen->renderer->cachedLines());
}

// The same drag drawn as a GPU renderer draws it (the browser's, a phone's), from the texture
// atlas in batches, here on the software renderer at 1080 x 1920: `drawCalls` is the calls a
// frame made to SDL (SDL_RenderGeometry; the most of any frame, and on average), `commands` what
// the frame is made of, each of which was a call of its own before the atlas. The goal: at
// most 60 calls a frame.
void ScrollFrameInBatches(benchmark::State& state) {
    Life& life = lifeOf(static_cast<int>(state.range(0)));
    Screen screen(life.fonts, 1080, 1920);
    screen.renderer->drawInBatches();
    auto* sv =
        life.game->engine.root()->Find("textScrollRect")->GetComponent<platform::ScrollView>();
    int step = 0;
    size_t most = 0, calls = 0, commands = 0, frames = 0;
    for (auto _ : state) {
        sv->scrollBy(step++ % 500 < 250 ? -12.0f : 12.0f);
        screen.frame(life.game->engine, platform::ScriptDriver::kFrame);
        most = std::max(most, screen.renderer->drawCalls());
        calls += screen.renderer->drawCalls();
        commands += screen.renderer->commandCount();
        ++frames;
    }
    state.counters["drawCalls"] = static_cast<double>(most);
    state.counters["drawCallsMean"] = static_cast<double>(calls) / std::max<size_t>(frames, 1);
    state.counters["commands"] = static_cast<double>(commands) / std::max<size_t>(frames, 1);
    state.counters["atlasPages"] = screen.renderer->atlas() ? screen.renderer->atlas()->pages() : 0;
}

// A change of the text size with the log on screen, and the frame that shows it: the three
// sizes in turn, so each press changes the size. The goal: within 16 ms at day 20,000 however
// long the log.
void TextSizeChange(benchmark::State& state) {
    Life& life = lifeOf(static_cast<int>(state.range(0)));
    platform::Button* sizes[3] = {};
    const char* names[3] = {"textSizeStandard", "textSizeLarge", "textSizeLargest"};
    for (int i = 0; i < 3; ++i) {
        auto* o = life.game->engine.root()->FindIncludingInactive(names[i]);
        sizes[i] = o ? o->GetComponent<platform::Button>() : nullptr;
        if (!sizes[i]) {
            state.SkipWithError("no text size buttons");
            return;
        }
    }
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 3;
        sizes[step]->Click();
        life.screen->frame(life.game->engine, platform::ScriptDriver::kFrame);
        state.PauseTiming();
        // The frames after it, as the window draws them, outside the timing.
        for (int i = 0; i < 2; ++i)
            life.screen->frame(life.game->engine, platform::ScriptDriver::kFrame);
        state.ResumeTiming();
    }
    sizes[0]->Click();
    life.screen->frame(life.game->engine, platform::ScriptDriver::kFrame);
    state.counters["logBytes"] = static_cast<double>(life.logBytes());
}

// Turning the phone with the log on screen, and the frame that shows it: a 9:16 phone held
// upright and sideways in turn, the log read half-way up (so its place is kept, not only its
// end). The goal: within 16 ms at day 20,000, as a change of the text size.
void TurnThePhone(benchmark::State& state) {
    Life& life = lifeOf(static_cast<int>(state.range(0)));
    platform::Engine& engine = life.game->engine;
    auto* sv = engine.root()->Find("textScrollRect")->GetComponent<platform::ScrollView>();
    sv->scrollBy(-3000);
    life.screen->frame(engine, platform::ScriptDriver::kFrame);
    const platform::Vec2 shapes[2] = {platform::canvasFor(1080, 1920),
                                      platform::canvasFor(1920, 1080)};
    int turn = 0;
    for (auto _ : state) {
        turn = 1 - turn;
        engine.setCanvasSize(shapes[turn]);
        life.screen->frame(engine, platform::ScriptDriver::kFrame);
        state.PauseTiming();
        for (int i = 0; i < 2; ++i) life.screen->frame(engine, platform::ScriptDriver::kFrame);
        state.ResumeTiming();
    }
    engine.setCanvasSize(shapes[0]);
    sv->scrollBy(1e7f);
    life.screen->frame(engine, platform::ScriptDriver::kFrame);
    state.counters["logBytes"] = static_cast<double>(life.logBytes());
}

// The frames after a change of the text size, while the rest of a 20,000-day log is measured
// at the new size a piece a frame: each within 1 ms as any frame. A size is changed again
// (outside the timing) once the whole log is measured; `framesToMeasure` says how many frames
// that took.
void FrameWhileRemeasuring(benchmark::State& state) {
    Life& life = lifeOf(static_cast<int>(state.range(0)));
    auto* text = life.game->engine.root()->Find("descriptionText")->GetComponent<platform::Text>();
    platform::Button* sizes[2] = {};
    const char* names[2] = {"textSizeStandard", "textSizeLargest"};
    for (int i = 0; i < 2; ++i) {
        auto* o = life.game->engine.root()->FindIncludingInactive(names[i]);
        sizes[i] = o ? o->GetComponent<platform::Button>() : nullptr;
        if (!sizes[i]) {
            state.SkipWithError("no text size buttons");
            return;
        }
    }
    int step = 0, frames = 0, changes = 0, measuring = 0;
    for (auto _ : state) {
        if (text->measuredExactly()) {
            state.PauseTiming();
            step = 1 - step;
            sizes[step]->Click();
            life.screen->frame(life.game->engine, platform::ScriptDriver::kFrame);
            ++changes;
            state.ResumeTiming();
        }
        life.screen->frame(life.game->engine, platform::ScriptDriver::kFrame);
        ++frames;
        if (!text->measuredExactly()) ++measuring;
    }
    sizes[0]->Click();
    for (int i = 0; i < 3; ++i)
        life.screen->frame(life.game->engine, platform::ScriptDriver::kFrame);
    state.counters["framesToMeasure"] = changes ? static_cast<double>(frames) / changes : 0;
    state.counters["measuring"] = frames ? static_cast<double>(measuring) / frames : 0;
}

// Each screen a player meets, in a continued life with full lists: one frame of it, drawn
// whole. The goal: every one within 1 ms.
struct ScreenCase {
    const char* name;
    const char* reach;  // the script that opens it from the main screen
};
const ScreenCase kScreens[] = {
    {"main", ""},
    {"classmates", "press collegeButton\npress getClassmates\nwait 1"},
    {"teachers", "press collegeButton\npress getTeacher\nwait 1"},
    {"buddies", "press relationshipButton\npress getBuddy\nwait 1"},
    {"exes", "press relationshipButton\npress onExesButtonClicked\nwait 1"},
    {"shop", "press assetsButton\npress onVehiclesButtonClicked\npress buyVehicles\nwait 3"},
    {"owned", "press assetsButton\npress onVehiclesButtonClicked\npress ownedVehicles\nwait 2"},
    {"college", "press collegeButton"},
    {"pop-up", "press onTravelButtonClicked"},
    {"at a glance", "press onProfilePopUp"},
    {"profile", "press onProfileButtonClick"},
    {"quit question", "press quitButton"},
};

// The window sizes a screen is timed at: the canvas's own and a phone's of 1080 x 1920.
constexpr int kSizes[2][2] = {{540, 960}, {1080, 1920}};

// `changing`: every frame the day button on the main screen is hovered or let go in turn,
// so behind a card the screen under its dim changes every frame and none of it is kept from
// the frame before: the whole stack of layers is drawn each time.
void screenFrame(benchmark::State& state, bool changing) {
    const ScreenCase& sc = kScreens[state.range(0)];
    DummyVideo video;
    std::string error;
    auto fonts = FontSet::shared(error);
    if (!fonts) throw std::runtime_error(error);
    fonts->makeActive();
    bench::BenchLife life(std::string("screen-") + std::to_string(state.range(0)), 10, true);
    life.play(sc.reach);
    if (!life.err.str().empty()) {
        state.SkipWithError(life.err.str().c_str());
        return;
    }
    const auto& size = kSizes[state.range(1)];
    Screen screen(fonts, size[0], size[1]);
    for (int i = 0; i < 3; ++i) screen.frame(life.game->engine, 0);
    Interaction hover;
    hover.hovered = life.game->engine.root()->FindIncludingInactive("daybutton");
    int n = 0;
    for (auto _ : state)
        screen.frame(life.game->engine, platform::ScriptDriver::kFrame,
                     changing && n++ % 2 ? hover : Interaction{});
    state.SetLabel(std::string(sc.name) + " " + std::to_string(size[0]) + "x" +
                   std::to_string(size[1]));
    state.counters["objects"] = static_cast<double>(life.sceneObjects());
    state.counters["shown"] = static_cast<double>(life.sceneObjects(true));
}

void ScreenFrame(benchmark::State& state) {
    screenFrame(state, false);
}
void ScreenFrameBehindChanging(benchmark::State& state) {
    screenFrame(state, true);
}

// The diary's jump from a result to its day in a 20,000-day life log (a heading and a few
// lines a day, as the game writes them), measured with the window's fonts: the log scrolled
// so the day's heading is at the top and framed. Days all over the log are visited in turn,
// so no jump finds its paragraph laid out by the one before. The goal: within 5 ms.
void DiaryJump(benchmark::State& state) {
    Life& life = lifeOf(2);
    ::player& p = life.game->player;
    const platform::LogBook kept = p.actionLog;
    const int days = static_cast<int>(state.range(0));
    std::vector<size_t> headings;
    for (int d = 3; d <= days; ++d) {
        headings.push_back(p.actionLog.size());
        p.actionLog.push_back("\n <color=#FF3800><b>Day: " + platform::fmt::Int(d) +
                              "</b></color>\n");
        p.actionLog.push_back("I slept for " + std::to_string(5 + d % 5) + "hours.\n");
        p.actionLog.push_back("I attended my classes\n");
        if (d % 3 == 0)
            p.actionLog.push_back(
                "I went on a date with <b>Zoë Åkesson</b> to the café and we talked about\n"
                "everything under the sun until the place closed.\n");
    }
    life.game->dayCycle()->DisplayLoggedText();
    life.screen->frame(life.game->engine, 0);
    auto* diary =
        life.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<lifeDiary>();
    size_t at = 0;
    for (auto _ : state) {
        at = (at + 7919) % headings.size();
        diary->jumpTo(headings[at] + 1);
    }
    state.counters["logBytes"] = static_cast<double>(life.logBytes());
    p.actionLog = kept;
    life.game->dayCycle()->DisplayLoggedText();
}

// The chart of a long life (2,000 days, the whole life shown) at a phone's 1080 x 1920, one
// frame of it drawn whole while the main screen behind its dim changes every frame (the day
// button hovered and let go in turn), and the picked day moving on every other frame. The
// goal: every frame within 1 ms.
void ChartFrameBehindChanging(benchmark::State& state) {
    DummyVideo video;
    std::string error;
    auto fonts = FontSet::shared(error);
    if (!fonts) throw std::runtime_error(error);
    fonts->makeActive();
    bench::BenchLife life("chart", 10, false);
    auto* chart =
        life.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<lifeChart>();
    chart->rows.clear();
    chart->keys.clear();
    for (int d = 1; d <= 2000; ++d) {
        const int wave = static_cast<int>(40 * std::sin(d / 37.0));
        chart->rows.push_back({d, 50 + wave, 60 - wave / 2, 45 + d % 20, 70 + wave / 4, 30 + d % 40,
                               1000 + 37 * d, d % 300 < 150 ? 40 + wave / 2 : life::kNoPartner,
                               d % 7});
        chart->keys.push_back(d);
    }
    life.play("press onProfileButtonClick\npress showChart");
    if (!life.err.str().empty()) {
        state.SkipWithError(life.err.str().c_str());
        return;
    }
    Screen screen(fonts, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 3; ++i) screen.frame(life.game->engine, 0);
    Interaction hover;
    hover.hovered = life.game->engine.root()->FindIncludingInactive("daybutton");
    int n = 0;
    for (auto _ : state) {
        if (state.range(2) && n % 2 == 0) (n % 4 == 0 ? chart->pickEarlier() : chart->pickLater());
        screen.frame(life.game->engine, platform::ScriptDriver::kFrame,
                     n++ % 2 ? hover : Interaction{});
    }
    state.counters["objects"] = static_cast<double>(life.sceneObjects(true));
}

// From nothing to the title's first frame on screen: the content read and checked, the
// scene built, the fonts opened, the window and its renderer made, one frame drawn.
void ColdStart(benchmark::State& state) {
    for (auto _ : state) {
        {
            DummyVideo video;
            std::string error;
            auto fonts = FontSet::shared(error);
            if (!fonts) throw std::runtime_error(error);
            auto game = bench::makeGame();
            game->start();
            Screen screen(fonts);
            screen.frame(game->engine, 0);
            state.PauseTiming();
            // Close the fonts too, so the next start opens them afresh.
            platform::setActiveFontMetrics(nullptr);
        }
        state.ResumeTiming();
    }
}

// Continue on a saved life of `days` days, pressed in the title's very first frame (0) or once
// the title has grown in (1), timed from the press to the first frame of the life drawn in a
// window of 1080 x 1920. The goal: within 8 ms at day 20,000.
void ContinueFirstFrame(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const double titleSeconds = state.range(1) != 0 ? 0.5 : 0;
    DummyVideo video;
    std::string error;
    auto fonts = FontSet::shared(error);
    if (!fonts) throw std::runtime_error(error);
    fonts->makeActive();
    bench::BenchLife saved("continue-frame-" + std::to_string(days), days, false);
    saved.driver.reset();
    saved.hooks.reset();
    saved.game.reset();  // the life stays saved in its folder
    size_t logBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = bench::makeGame(saved.dir);
        game->start();
        Screen screen(fonts, 1080, 1920);
        screen.frame(game->engine, platform::ScriptDriver::kFrame);
        for (double t = platform::ScriptDriver::kFrame; t < titleSeconds;
             t += platform::ScriptDriver::kFrame)
            screen.frame(game->engine, platform::ScriptDriver::kFrame);
        auto* cont = game->engine.root()->FindIncludingInactive("continueGameButton");
        auto* button = cont ? cont->GetComponent<platform::Button>() : nullptr;
        if (!button || !button->interactable) {
            state.SkipWithError("no life to continue");
            break;
        }
        state.ResumeTiming();
        button->Click();
        screen.frame(game->engine, platform::ScriptDriver::kFrame);  // the main scene loads it
        screen.frame(game->engine, platform::ScriptDriver::kFrame);  // and shows it
        state.PauseTiming();
        logBytes = game->player.actionLog.bytes();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["logBytes"] = static_cast<double>(logBytes);
}

}  // namespace

// The cold start runs first, before any life holds SDL and the fonts open.
BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Frame)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollFrameInBatches)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextSizeChange)->Arg(10)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameWhileRemeasuring)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TurnThePhone)->Arg(10)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ContinueFirstFrame)
    ->ArgsProduct({{10, 20000}, {0, 1}})
    ->ArgNames({"days", "titleShown"})
    ->Unit(benchmark::kMillisecond);
// Each screen at the canvas's size (0) and at a phone's 1080 x 1920 (1).
void screenArgs(benchmark::internal::Benchmark* b) {
    for (int size = 0; size < 2; ++size)
        for (int i = 0; i < static_cast<int>(std::size(kScreens)); ++i) b->Args({i, size});
}
BENCHMARK(DiaryJump)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChartFrameBehindChanging)
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Args({540, 960, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenFrame)->Apply(screenArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenFrameBehindChanging)->Apply(screenArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

#else
int main() {
    return 0;
}  // built without the window front end: nothing to measure
#endif  // CAMPUS_HAVE_WINDOW
