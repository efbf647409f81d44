// The save file under play: a day press with its save on a real database file early in a
// life and after 10,000 days, and a continue of such a life (the press to the first frame).
// The goals: a press with its save within 1 ms at day 10,000 and within 1.5 times day 10; at
// most one disk sync per press; at most 16 KB written per press, whatever the life's length; a
// continue from its press to the first frame within 10 ms at day 20,000.
//
// Every file the game's database touches goes through a counting layer over the system's own
// file layer, so the bytes written and the syncs are those the store asked for.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "BenchLife.h"
#include "day/events.h"
#include "platform/text/ScriptDriver.h"
#include "scenes/Game.h"
#include "state/savedLife.h"

namespace {

namespace fs = std::filesystem;

// ---- the counting file layer ---------------------------------------------------------------

std::atomic<int64_t> gBytesWritten{0};
std::atomic<int64_t> gSyncs{0};
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gCounting;
sqlite3_io_methods gMethods;

struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<CountingFile*>(f)->real;
}

int cClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int cRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int cWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    gBytesWritten += n;
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int cTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int cSync(sqlite3_file* f, int flags) {
    ++gSyncs;
    return real(f)->pMethods->xSync(real(f), flags);
}
int cFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int cLock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xLock(real(f), l);
}
int cUnlock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xUnlock(real(f), l);
}
int cCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int cFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int cSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int cDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int cShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, size, extend, p);
}
int cShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void cShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int cShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int cFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int cUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), o, p);
}

int cOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<CountingFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = gReal->xOpen(gReal, name, f->real, flags, outFlags);
    f->base.pMethods = f->real->pMethods ? &gMethods : nullptr;
    return rc;
}

struct CountingLayer {
    CountingLayer() {
        gReal = sqlite3_vfs_find(nullptr);
        gCounting = *gReal;
        gCounting.zName = "counting";
        gCounting.szOsFile = static_cast<int>(sizeof(CountingFile)) + gReal->szOsFile;
        gCounting.xOpen = cOpen;
        gMethods = {3,
                    cClose,
                    cRead,
                    cWrite,
                    cTruncate,
                    cSync,
                    cFileSize,
                    cLock,
                    cUnlock,
                    cCheckReservedLock,
                    cFileControl,
                    cSectorSize,
                    cDeviceCharacteristics,
                    cShmMap,
                    cShmLock,
                    cShmBarrier,
                    cShmUnmap,
                    cFetch,
                    cUnfetch};
        sqlite3_vfs_register(&gCounting, 1);
    }
};
const CountingLayer gLayer;

// ---- lives on disk -------------------------------------------------------------------------

using bench::freshDir;
using bench::makeGame;

void finishDay(Game& game) {
    for (int i = 0; i < 43; ++i) game.engine.frame(platform::ScriptDriver::kFrame);
}

// A life of `days` days on disk, played without the store and then saved whole once.
struct Life {
    std::unique_ptr<Game> game;
    events* day = nullptr;
    platform::SaveStore* store = nullptr;

    Life(const fs::path& dir, int days) {
        game = makeGame(dir);
        game->storeGameInfo.firstStart = true;
        game->player.name = "Ana";
        game->player.secondName = "Okafor";
        game->player.gender = "Female";
        game->engine.LoadScene(Game::kMainScene);
        game->engine.frame(platform::ScriptDriver::kFrame);
        day = game->dayCycle();
        bench::livesOn(*day);
        store = day->saveStore;
        day->saveStore = nullptr;
        finishDay(*game);
        while (game->player.firstDay < days) press();
        day->saveStore = store;
        day->saveGame();
    }
    void press() {
        day->onButtonClick();
        finishDay(*game);
        if (auto* panel = game->engine.root()->FindIncludingInactive("wendlorPopUp"))
            panel->SetActive(false);
    }
};

// The life is taken back to its starting day every few presses, outside the timing, so the
// day-10 life is still a day-10 life when it is timed.
constexpr int kPressesPerRound = 16;

struct Written {
    int64_t bytes = 0, syncs = 0, saves = 0;
    void report(benchmark::State& state) const {
        const auto n = static_cast<double>(std::max<int64_t>(saves, 1));
        state.counters["bytesPerPress"] = static_cast<double>(bytes) / n;
        state.counters["syncsPerPress"] = static_cast<double>(syncs) / n;
    }
};

// Presses with their saves, timed, the life put back to where it started every round so
// its length stays the one asked for; the bytes and syncs each press writes are reported.
template <class Life>
void timePresses(benchmark::State& state, Life& life) {
    const player start = life.game->player;
    const int weekday = life.day->dayOfWeek, week = life.day->weekCount;
    Written w;
    int round = 0;
    for (auto _ : state) {
        if (round == kPressesPerRound) {
            state.PauseTiming();
            life.game->player = start;
            life.day->dayOfWeek = weekday;
            life.day->weekCount = week;
            life.day->saveGame();
            // The log widget shows a log that went back in full once; not what a press costs.
            life.press();
            round = 0;
            state.ResumeTiming();
        }
        const int64_t b = gBytesWritten, s = gSyncs;
        life.press();
        w.bytes += gBytesWritten - b;
        w.syncs += gSyncs - s;
        ++w.saves;
        ++round;
    }
    w.report(state);
}

// A day press with its finish and the finish's save.
void PressAndSave(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const fs::path dir = freshDir("press-" + std::to_string(days));
    Life life(dir, days);
    timePresses(state, life);
    state.counters["day"] = life.game->player.dayCount;
    life.game.reset();
    fs::remove_all(dir);
}

// The day's save alone: a day's log entries and counters, then the save a finished day makes.
void DaySave(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const fs::path dir = freshDir("save-" + std::to_string(days));
    Life life(dir, days);
    player& p = life.game->player;
    platform::SaveStore& store = *life.store;
    const player start = p;
    size_t logStored = p.actionLog.size();
    std::string error;
    Written w;
    int round = 0;
    for (auto _ : state) {
        if (round == kPressesPerRound) {
            state.PauseTiming();
            p = start;
            logStored = p.actionLog.size();
            if (!savedLife::write(store, p, logStored, {{"events", life.day->savedFields()}}, false,
                                  error))
                state.SkipWithError(error.c_str());
            round = 0;
            state.ResumeTiming();
        }
        const int64_t b = gBytesWritten, s = gSyncs;
        p.actionLog.push_back("\n <color=#FF3800><b>Day: " + std::to_string(p.dayCount + 1) +
                              "</b></color>\n");
        p.actionLog.push_back("I slept for 7hours.\n");
        ++p.firstDay;
        ++p.dayCount;
        if (!savedLife::write(store, p, logStored, {{"events", life.day->savedFields()}}, false,
                              error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        w.bytes += gBytesWritten - b;
        w.syncs += gSyncs - s;
        ++w.saves;
        ++round;
    }
    w.report(state);
    state.counters["day"] = p.dayCount;
    life.game.reset();
    fs::remove_all(dir);
}

// A press with its save in a continued life whose lists are empty (0) or full (1): the
// lists are written when they change, not with every day.
void PressAndSaveLists(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    bench::BenchLife life(full ? "save-full" : "save-empty", 10, full);
    timePresses(state, life);
    state.counters["exes"] = static_cast<double>(life.game->player.exList.size());
}

// Days played through the script driver in a continued life, saving each day, as a long
// scripted run plays them: lists empty (0) or full (1). Reported as days a second.
void ScriptDays(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    bench::BenchLife life(full ? "script-full" : "script-empty", 10, full);
    platform::GameObject* root = life.game->engine.root();
    // What a long life shows over the day button now and then (a term's report card, the
    // story of a life the college let go) is put away as a reader closes it.
    platform::GameObject* shownNowAndThen[] = {root->FindIncludingInactive("infoPopUp"),
                                               root->FindIncludingInactive("lifeStoryPanel")};
    for (auto _ : state) {
        life.play("press daybutton\nwait 0.7");
        if (life.fortyDays || (life.fortyDays = root->FindIncludingInactive("wendlorPopUp")))
            life.fortyDays->SetActive(false);
        for (platform::GameObject* panel : shownNowAndThen)
            if (panel && panel->activeSelf()) panel->SetActive(false);
    }
    state.SetItemsProcessed(state.iterations());
    if (!life.err.str().empty()) state.SkipWithError(life.err.str().c_str());
}

// A game on the saved life at its title, after `seconds` of its frames (the first checks the
// save; the title panel grows in over its first half second, reading a long log ahead).
std::unique_ptr<Game> atTitle(const fs::path& dir, double seconds = 0) {
    auto game = makeGame(dir);
    game->start();
    game->engine.frame(platform::ScriptDriver::kFrame);
    for (double t = platform::ScriptDriver::kFrame; t < seconds;
         t += platform::ScriptDriver::kFrame)
        game->engine.frame(platform::ScriptDriver::kFrame);
    return game;
}

// Presses Continue; false, with the benchmark told why, when there is no life to continue.
bool pressContinue(Game& game, benchmark::State& state) {
    auto* cont = game.engine.root()->FindIncludingInactive("continueGameButton");
    auto* button = cont ? cont->GetComponent<platform::Button>() : nullptr;
    if (!button || !button->interactable) {
        state.SkipWithError("no life to continue");
        return false;
    }
    button->Click();
    return true;
}

// Continue pressed in the title's first frame (1: once the title panel has grown in, the first
// moment a finger can reach the button), timed from the press to the first frame of the life.
void Continue(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const double titleSeconds = state.range(1) != 0 ? 0.5 : 0;
    const fs::path dir = freshDir("continue-" + std::to_string(days));
    { Life life(dir, days); }
    size_t logEntries = 0;
    for (auto _ : state) {
        // The game's own start and its title are a cold start, timed elsewhere: the press is
        // timed from the Continue press to the first frame that shows the life.
        state.PauseTiming();
        auto game = atTitle(dir, titleSeconds);
        state.ResumeTiming();
        if (!pressContinue(*game, state)) break;
        game->engine.frame(platform::ScriptDriver::kFrame);  // the main scene loads the life
        game->engine.frame(platform::ScriptDriver::kFrame);  // and shows it
        logEntries = game->player.actionLog.size();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["logEntries"] = static_cast<double>(logEntries);
    fs::remove_all(dir);
}

// The frame in which a continued life's log first shows (the continue's own day press ends
// and the whole log goes into the log view), alone: the frames before it are not timed.
void ContinueLogShown(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const fs::path dir = freshDir("shown-" + std::to_string(days));
    { Life life(dir, days); }
    size_t logBytes = 0;
    for (auto _ : state) {
        auto game = atTitle(dir);
        if (!pressContinue(*game, state)) break;
        game->engine.frame(platform::ScriptDriver::kFrame);
        events* day = game->dayCycle();
        double seconds = -1;
        for (int i = 0; i < 240 && day && day->descriptionText; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game->engine.frame(platform::ScriptDriver::kFrame);
            const auto end = std::chrono::steady_clock::now();
            if (!day->descriptionText->text().empty()) {
                seconds = std::chrono::duration<double>(end - start).count();
                logBytes = day->descriptionText->text().size();
                break;
            }
        }
        if (seconds < 0) {
            state.SkipWithError("the log never showed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["logBytes"] = static_cast<double>(logBytes);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(PressAndSave)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DaySave)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PressAndSaveLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// A life's first degree takes 840 days, and its graduation asks a choice over the day button:
// the days timed stay within it.
BENCHMARK(ScriptDays)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(800)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Continue)
    ->ArgsProduct({{10, 10000, 20000}, {0, 1}})
    ->ArgNames({"days", "titleShown"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ContinueLogShown)
    ->Arg(10)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(10)  // each builds a game and plays a second of frames around the timed one
    ->Unit(benchmark::kMillisecond);
namespace {

// The console's report, then for each benchmark the ratio of its day-10,000 time to its day-10
// time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* name : {"PressAndSave", "DaySave"}) {
            auto early = times_.find(std::string(name) + "/10");
            auto late = times_.find(std::string(name) + "/10000");
            if (early == times_.end() || late == times_.end() || early->second <= 0) continue;
            std::printf("%-14s day 10,000 / day 10: %.2fx\n", name, late->second / early->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
