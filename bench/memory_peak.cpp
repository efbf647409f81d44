// Peak memory of the window with a long life: a life of each length is lived and saved by a
// child process, then continued here with the window's fonts and the software renderer on
// SDL's dummy video driver, its first frames drawn and the log scrolled to its start and back;
// the peak resident size of this process is printed. The goal: flat in the life's length
// (day 20,000 within 1.10 times day 1,000, under 40 MB). Every life is measured in the same
// state, its studies over: a long one lives on past them (bench::livesOn), a short one still
// studying at its last day leaves college for a career there, so each is continued as a life
// that has ended and the lengths differ only in what the life holds.
//     memory_peak [DAYS...]     (default 1000 10000 20000)
// With --hall it measures opening the hall of lives from the title instead: 100 kept lives of
// 10 days against 100 of 1,000 days, each in a process of its own (the goal: the long lives
// within 1.25 times the short, as the hall reads only each life's figures).
//     memory_peak --hall [LIVES]  (default 100)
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
#include "goal/goalLife.h"
#include "life/hall.h"
#include "platform/GameStorage.h"
#include "platform/sdl/Renderer.h"

namespace {

using namespace platform::sdl;

// A life still studying leaves college for a career now, as a graduate may: every life
// continued here has then ended (a long one past its studies). False when it cannot.
bool endStudies(Game& game) {
    auto* manager = game.engine.root()->FindIncludingInactive("UI Manager");
    goalLife* aim = manager ? manager->GetComponent<goalLife>() : nullptr;
    if (!aim) return false;
    if (!aim->record.lifeOver) {
        aim->record.choicePending = true;
        aim->startCareer();
    }
    return aim->record.lifeOver;
}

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
        if (!endStudies(*game)) std::_Exit(1);
        d->saveStore = s;
        d->saveGame();
        game.reset();
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Keeps `lives` lives of `days` days each in the hall of the save file in `dir` (in a child,
// so its memory is not counted here): a summary as the goal tells a life's story, and a
// whole life with a log of about 200 bytes a day, as a new life keeps the one it replaces.
bool keepLives(const bench::fs::path& dir, int lives, int days) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        platform::GameStorage storage(platform::Database::fileIn(dir));
        nlohmann::json whole = {{"record", {{"name", "Ana"}, {"secondName", "Okafor"}}}};
        nlohmann::json& log = whole["log"] = nlohmann::json::array();
        for (int d = 1; d <= days; ++d) {
            log.push_back("<b>Day: " + std::to_string(d) + "</b>");
            log.push_back(
                "I went to class, studied in the library and met a friend for coffee "
                "on the way home; a long day, but a good one. " +
                std::string(60, '.'));
        }
        const std::string text = whole.dump();
        std::vector<platform::KeptLife> kept;
        for (int i = 0; i < lives; ++i) {
            life::hallEntry e;
            e.name = "Ana Okafor " + std::to_string(i);
            e.days = days;
            e.gpa = (i % 400) / 100.0;
            e.bank = i * 7 % 100'000;
            e.title = i % 3 ? "The Scholar" : "The Hustler";
            e.ending = "A new life began";
            e.id = life::newLifeId();
            kept.push_back({0, life::summaryOf(e).dump(), text, false});
        }
        std::string error;
        if (!storage.keepLives(kept, error)) {
            std::fprintf(stderr, "memory_peak: %s\n", error.c_str());
            std::_Exit(1);
        }
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `script` on a game over `dir` in this process with the window's fonts and renderer,
// then `afterwards` with a frame to draw; the peak resident size in MB.
template <class Afterwards>
double playAndDraw(const bench::fs::path& dir, const char* script, Afterwards afterwards) {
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
        std::istringstream in(script);
        if (driver.run(in) != 0) throw std::runtime_error("the script failed: " + err.str());
        for (int i = 0; i < 120; ++i) frame();
        afterwards(*game, frame);
    }
    platform::setActiveFontMetrics(nullptr);
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Continues the saved life in this process and draws it; the peak resident size in MB.
double continueAndDraw(const bench::fs::path& dir) {
    return playAndDraw(dir, "wait 0.6\npress continueGameButton\n", [](Game& game, auto& frame) {
        // To the log's first day and back, a screen at a time.
        auto* sv = game.engine.root()->Find("textScrollRect")->GetComponent<platform::ScrollView>();
        for (int i = 0; i < 200; ++i) {
            sv->scrollBy(-1e6f);
            frame();
            sv->scrollBy(1e6f);
            frame();
        }
    });
}

// Opens the hall from the title, ranks it by every column, finds its last life and opens the
// first one's story; the peak resident size in MB.
double openTheHall(const bench::fs::path& dir, int lives) {
    // (The hall opens ranked by the days lived: that column comes last.)
    const std::string script =
        "wait 0.6\npress showHall\nwait 0.5\npress rankBy_gpa\npress rankBy_bank\n"
        "press rankBy_earned\npress rankBy_partners\npress rankBy_milestones\n"
        "press rankBy_title\npress rankBy_days\nwait 0.5\nshow hallLife" +
        std::to_string(lives) + "Title\npress hallLife1\nwait 0.5\nshow hallStoryText\n";
    return playAndDraw(dir, script.c_str(), [](Game&, auto& frame) {
        for (int i = 0; i < 60; ++i) frame();
    });
}

// The peak of a process opening a hall of `lives` lives of `days` days (-1: failed).
double hallPeak(int lives, int days) {
    const auto dir = bench::freshDir("hall-" + std::to_string(lives) + "-" + std::to_string(days));
    double peak = -1;
    if (keepLives(dir, lives, days)) {
        // The file with its write-ahead log, which holds what was not copied back yet.
        const auto file = platform::Database::fileIn(dir);
        double bytes = 0;
        for (const auto& part : {file, bench::fs::path(file.string() + "-wal")}) {
            std::error_code ec;
            const auto size = bench::fs::file_size(part, ec);
            if (!ec) bytes += static_cast<double>(size);
        }
        std::printf("hall, %d lives of %5d days: a save file of %.1f MB\n", lives, days,
                    bytes / (1 << 20));
        std::fflush(stdout);
        int pipeEnds[2];
        if (::pipe(pipeEnds) == 0) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(pipeEnds[0]);
                double mb = -1;
                try {
                    mb = openTheHall(dir, lives);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "memory_peak: %s\n", e.what());
                }
                const ssize_t n = ::write(pipeEnds[1], &mb, sizeof mb);
                std::_Exit(n == sizeof mb && mb > 0 ? 0 : 1);
            }
            ::close(pipeEnds[1]);
            double mb = -1;
            if (child > 0 && ::read(pipeEnds[0], &mb, sizeof mb) == sizeof mb) peak = mb;
            ::close(pipeEnds[0]);
            int status = 0;
            if (child > 0) ::waitpid(child, &status, 0);
        }
    }
    bench::fs::remove_all(dir);
    return peak;
}

int hallMain(int lives) {
    const double shortLives = hallPeak(lives, 10);
    const double longLives = hallPeak(lives, 1000);
    if (shortLives <= 0 || longLives <= 0) {
        std::fprintf(stderr, "memory_peak: the hall could not be opened\n");
        return 1;
    }
    std::printf("hall, %d lives of %5d days: peak %.1f MB\n", lives, 10, shortLives);
    std::printf("hall, %d lives of %5d days: peak %.1f MB (%.2fx)\n", lives, 1000, longLives,
                longLives / shortLives);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--hall")
        return hallMain(argc > 2 ? std::max(1, std::atoi(argv[2])) : 100);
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
