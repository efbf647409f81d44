// Peak memory of the window with a long life: a life of each length is lived and saved by a
// child process, then continued here with the window's fonts and the software renderer on
// SDL's dummy video driver, its first frames drawn and the log scrolled to its start and back;
// the peak resident size of this process is printed. The goal: flat in the life's length
// (day 20,000 within 1.10 times day 1,000, under 40 MB).
//     memory_peak [DAYS...]     (default 1000 10000 20000)
// With CAMPUS_MEMORY_INPROCESS=1 each life is continued in this process, not in a child of its
// own, so a heap profiler that does not follow children sees it (the peaks then add up).
#if CAMPUS_HAVE_WINDOW

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchLife.h"
#include "platform/sdl/Renderer.h"

namespace {

using namespace platform::sdl;

// Lives and saves `days` days into `dir` (in a child, so its memory is not counted here).
bool liveAndSave(const bench::fs::path& dir, int days) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        auto game = bench::makeGame(dir);
        game->storeGameInfo.firstStart = true;
        game->player.name = "Ana";
        game->player.secondName = "Okafor";
        game->player.gender = "Female";
        game->engine.LoadScene(Game::kMainScene);
        game->engine.frame(platform::ScriptDriver::kFrame);
        events* d = game->dayCycle();
        bench::livesOn(*d);
        platform::SaveStore* s = d->saveStore;
        d->saveStore = nullptr;
        bench::BenchLife::finish(*game);
        while (game->player.firstDay < days) {
            d->onButtonClick();
            bench::BenchLife::finish(*game);
            bench::BenchLife::hideFortyDays(*game);
        }
        d->saveStore = s;
        d->saveGame();
        game.reset();
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Continues the saved life in this process and draws it; the peak resident size in MB.
double continueAndDraw(const bench::fs::path& dir) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SubsystemGuard video(SDL_INIT_VIDEO);
    if (!video.ok()) throw std::runtime_error(sdlError());
    std::string error;
    auto fonts = FontSet::shared(error);
    if (!fonts) throw std::runtime_error(error);
    fonts->makeActive();
    {
        auto game = bench::makeGame(dir);
        GameHooks hooks(*game);
        std::ostringstream out, err;
        platform::ScriptDriver driver(game->engine, hooks, out, err);
        game->start();
        WindowPtr window(SDL_CreateWindow("Campus Days", 0, 0, 540, 960, 0));
        RendererPtr target(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        Renderer renderer(target.get(), fonts);
        auto frame = [&] {
            game->engine.frame(platform::ScriptDriver::kFrame);
            renderer.prepare(game->engine, Viewport::fit(540, 960), {});
            renderer.draw();
            SDL_RenderPresent(target.get());
        };
        std::istringstream in("wait 0.6\npress continueGameButton\n");
        driver.run(in);
        for (int i = 0; i < 120; ++i) frame();
        // To the log's first day and back, a screen at a time.
        auto* sv =
            game->engine.root()->Find("textScrollRect")->GetComponent<platform::ScrollView>();
        for (int i = 0; i < 200; ++i) {
            sv->scrollBy(-1e6f);
            frame();
            sv->scrollBy(1e6f);
            frame();
        }
    }
    platform::setActiveFontMetrics(nullptr);
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(std::atoi(argv[i]));
    if (lengths.empty()) lengths = {1000, 10000, 20000};
    // Each length in a process of its own, so one peak does not hide the next.
    for (int days : lengths) {
        const auto dir = bench::freshDir("memory-" + std::to_string(days));
        if (!liveAndSave(dir, days)) {
            std::fprintf(stderr, "memory_peak: the %d-day life could not be made\n", days);
            return 1;
        }
        if (std::getenv("CAMPUS_MEMORY_INPROCESS")) {
            std::printf("day %6d: peak %.1f MB\n", days, continueAndDraw(dir));
            continue;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                std::printf("day %6d: peak %.1f MB\n", days, continueAndDraw(dir));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "memory_peak: %s\n", e.what());
                std::_Exit(1);
            }
            std::fflush(stdout);
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        bench::fs::remove_all(dir);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    return 0;
}

#else
int main() {
    return 0;
}  // built without the window front end: nothing to measure
#endif  // CAMPUS_HAVE_WINDOW
