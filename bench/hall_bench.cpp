// The hall at scale: opening and ranking a hall of 50,000 kept lives from a real save file
// (goal: under 100 ms), opening 100 lives of 1,000 days against 100 of 10 days (the whole
// lives stay on the disk, so both read the same summaries), and the CSV import of 10,000 and
// 100,000 lives, its reading and its check against the hall linear in the rows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "life/hall.h"
#include "life/lifeHall.h"
#include "platform/Database.h"
#include "platform/GameObject.h"
#include "platform/SaveStore.h"

namespace {

namespace fs = std::filesystem;

life::hallEntry aLife(int i) {
    life::hallEntry e;
    e.name = "Ana Okafor " + std::to_string(i);
    e.days = 100 + i % 900;
    e.gpa = (i % 400) / 100.0;
    e.bank = i * 7 % 100'000;
    e.earned = i * 13LL;
    e.partners = i % 5;
    e.milestones = i % 40;
    e.title = i % 3 ? "The Scholar" : "The Hustler";
    e.ending = "A new life began";
    char id[40];
    std::snprintf(id, sizeof id, "%032x", static_cast<unsigned>(i) * 2654435761u);
    e.id = id;
    e.story = life::summaryOf(e);
    e.story["why"] = "Because every day mattered, and some mattered more than others.";
    e.story["degrees"] = "Bachelor of Arts";
    return e;
}

// A save file in a folder of its own, gone with it.
struct HallFile {
    fs::path dir;
    std::shared_ptr<platform::Database> db;
    std::unique_ptr<platform::SqliteSaveStore> store;
    HallFile(int lives, int daysEach) {
        dir = fs::temp_directory_path() / ("campus-hall-bench-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(lives) + "-" + std::to_string(daysEach));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        db = platform::Database::open(platform::Database::fileIn(dir), error);
        if (db) store = platform::SqliteSaveStore::create(db, error);
        if (!store) throw std::runtime_error(error);
        // A whole life of `daysEach` days: its log, about 200 bytes a day.
        const std::string whole(static_cast<size_t>(daysEach) * 200, 'x');
        std::vector<platform::KeptLife> kept;
        for (int i = 0; i < lives; ++i)
            kept.push_back({0, life::summaryOf(aLife(i)).dump(), whole, false});
        if (!store->keepLives(kept, error)) throw std::runtime_error(error);
    }
    ~HallFile() {
        store.reset();
        db.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void openAndRank(benchmark::State& state, int lives, int days) {
    HallFile file(lives, days);
    platform::GameObject manager("UI Manager");
    lifeHall& hall = manager.AddComponent<lifeHall>();
    hall.saveStore = file.store.get();
    for (auto _ : state) {
        auto entries = hall.entries();
        auto order = life::ranked(entries, life::Column::Gpa);
        benchmark::DoNotOptimize(order);
    }
}

void BM_HallOpenAndRank50000(benchmark::State& state) {
    openAndRank(state, 50'000, 10);
}
BENCHMARK(BM_HallOpenAndRank50000)->Unit(benchmark::kMillisecond);

void BM_HallOpen100LivesOf10Days(benchmark::State& state) {
    openAndRank(state, 100, 10);
}
BENCHMARK(BM_HallOpen100LivesOf10Days)->Unit(benchmark::kMillisecond);

void BM_HallOpen100LivesOf1000Days(benchmark::State& state) {
    openAndRank(state, 100, 1000);
}
BENCHMARK(BM_HallOpen100LivesOf1000Days)->Unit(benchmark::kMillisecond);

// Reading a CSV of N lives and checking it against a hall of N others: linear in N.
void BM_ImportCheck(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<life::hallEntry> known, file;
    for (int i = 0; i < n; ++i) known.push_back(aLife(i));
    for (int i = n; i < 2 * n; ++i) file.push_back(aLife(i));
    const std::string csv = life::toCsv(file);
    for (auto _ : state) {
        std::vector<life::hallEntry> read;
        std::string error;
        if (!life::fromCsv(csv, read, error)) state.SkipWithError(error.c_str());
        auto fresh = life::notYetKept(known, std::move(read));
        benchmark::DoNotOptimize(fresh);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ImportCheck)->Arg(10'000)->Arg(30'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
