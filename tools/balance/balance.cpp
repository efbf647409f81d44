// The balance run: eight scripted players (the student, the worker, the socialite, the
// shopper, the idler, the crammer, the balanced student and the skipper) each live N lives of
// D days through the real game, and the run
// writes what became of them: balance.csv (one row a life and sampled day), report.md (the
// money, the refusals, the purchases, the jobs, the first repeated sentence of each table,
// and the targets our tables are tuned to, each beside its measured figure) and a chart per
// figure (bank and each statistic over the days: the median and the 10th to 90th
// percentile band of each player).
//
//   balance [--lives N] [--days D] [--seed S] [--jobs J] [--every K] [--long-lives L]
//           [--whole-lives W] [--content DIR] [--out DIR]
//
// --jobs plays the lives in J processes at once; --every samples every K-th day;
// --long-lives plays L more idler lives of 300 days, for how far the events alone carry the
// statistics; --whole-lives plays W more lives of each player of up to 2,600 days, for where
// the studies and the life end. Lives are seeded S, S+1, ...: life i of every player is the
// same family. The money figures are read on day 120 (or the last day, if sooner), the grades
// over the lives' terms (two, graded at the press that ends day 210).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "platform/Random.h"
#include "players.h"
#include "plot.h"
#include "state/Content.h"

namespace {

using balance::LifeSummary;

// The settings of one run, filled by parse and read-only after that. The initialisers are the
// command line's defaults, so an option that is not given keeps the value written here.
struct Options {
    // The default length goes one day past 210 because the second term is graded at the press that
    // ends day 210; a life of fewer days may leave its grades, GPA and title targets without that
    // second report.
    int lives = 100, days = 211, jobs = 2, every = 1, longLives = 20, wholeLives = 3;
    uint64_t seed = 1000;
    std::filesystem::path content = CAMPUS_SOURCE_CONTENT_DIR;
    std::filesystem::path out = "balance-report";
    std::set<std::string> players;  // empty: all five
};

// The lengths of the two extra groups of lives. They also serve as the group's mark: report and
// writeCharts tell whole lives from the others by comparing a life's days with these values, so
// every place must use the constants.
constexpr int kLongDays = 300;
constexpr int kWholeDays = 2600;
constexpr int kMoneyDay = 120;

// One life to play. The life number is added to the run's seed, so equal numbers give equal seeds
// whichever player or process plays them, and two groups that should not share families need
// different numbers.
struct Work {
    std::string player;
    int life;
    int days;
};

// Percentile with linear interpolation between the two nearest ranks. The vector is taken by value
// because it is sorted here and callers go on using theirs in the old order. An empty input gives
// 0, so a caller that judges the result has to check separately that there was data.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // The rank is a fraction of the last index. For {10, 20, 30, 40} and p = 0.1, at is 0.3, i is
    // 0 and the result is 10 + 10 * 0.3 = 13; for p = 0.5, at is 1.5 and the result is 25.
    const double at = p * (v.size() - 1);
    const size_t i = static_cast<size_t>(at);
    // With p = 1, or a single value, there is no next element to interpolate towards, so the
    // largest value is returned.
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (v[i + 1] - v[i]) * (at - i);
}
double median(const std::vector<double>& v) {
    return percentile(v, 0.5);
}

// Whole dollars with the sign after the dollar sign and commas between thousands. The sign is
// written apart from the absolute value so that the grouping below has only digits to deal with.
std::string money(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "$%s%.0f", v < 0 ? "-" : "", std::abs(v));
    std::string s = buf;
    // Thousands grouped, for reading.
    const size_t digits = s.find_first_of("0123456789");
    // Works from the right, so an inserted comma never shifts a position still to be visited.
    // "$1234567" has its first digit at 1 and 8 characters: commas go in at 5 and then at 2,
    // giving "$1,234,567"; the next position is -1 and ends the loop. The signed index is what
    // lets it go below zero.
    for (int at = static_cast<int>(s.size()) - 3; at > static_cast<int>(digits); at -= 3)
        s.insert(static_cast<size_t>(at), ",");
    return s;
}
std::string num(double v, int decimals = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Plays the given lives, writing one JSON line a life to `file`.
void playAll(const Options& o, const std::vector<Work>& work, const std::filesystem::path& file) {
    // The stream is local so that it is flushed and closed when the function returns. A child
    // process leaves through _exit, which runs no destructors, so lines still buffered at that
    // point would be lost.
    std::ofstream out(file);
    // A life is written as soon as it is played, so only one summary is held at a time, and the
    // order of lines is the order of the work list.
    for (const Work& w : work) {
        LifeSummary s =
            balance::playLife(o.content, w.player, w.life, o.seed + w.life, w.days, o.every);
        out << balance::toJson(s).dump() << "\n";
    }
}

// Each process takes every J-th life; the parent waits for all and reads their lines back.
std::vector<LifeSummary> playInProcesses(const Options& o, const std::vector<Work>& work) {
    // Only real child processes are listed here; with one job the list stays empty and the waiting
    // loop below has nothing to do.
    std::vector<pid_t> children;
    std::vector<std::filesystem::path> parts;
    const int jobs = std::max(1, o.jobs);
    for (int j = 0; j < jobs; ++j) {
        std::vector<Work> mine;
        // Taking every J-th item shares out the long and whole lives, which stand together at the
        // end of the list, instead of giving them all to the last process. With five items and two
        // jobs, process 0 plays 0, 2 and 4 and process 1 plays 1 and 3.
        for (size_t i = j; i < work.size(); i += jobs) mine.push_back(work[i]);
        // Each process has a file of its own, so no locking is needed between writers. The
        // directory must exist already; main creates it before calling.
        const auto part = o.out / ("part-" + std::to_string(j) + ".jsonl");
        parts.push_back(part);
        // A single job is played in this process without a fork, which keeps it simple to debug;
        // an exception then travels straight to main rather than through an exit status.
        if (jobs == 1) {
            playAll(o, mine, part);
            continue;
        }
        // From here two processes run the same code. The child has a copy of the work list and
        // options, and hands its results back only through its part file and its exit status.
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a process for the lives");
        if (pid == 0) {
            int code = 0;
            // An exception must not leave the child's branch: it would unwind into main's handler,
            // and the child would carry on there as if it were the parent.
            try {
                playAll(o, mine, part);
            } catch (const std::exception& e) {
                std::cerr << "balance: " << e.what() << "\n";
                code = 1;
            }
            // Because _exit does not flush the standard streams, output still waiting in std::cout
            // has to be pushed out by hand.
            std::cout.flush();
            // Ends the child on the spot. Returning instead would let it go on round the loop,
            // fork children of its own and write the report a second time.
            _exit(code);
        }
        children.push_back(pid);
    }
    bool failed = false;
    // Each child is waited for, even after one has failed, so that none is still writing or left
    // unreaped when the result is judged.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child counts as failed if it was killed by a signal or left with a code other than 0.
        // The exit code is looked at only after WIFEXITED, since it has no meaning for a child
        // that did not exit normally.
        failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (failed) throw std::runtime_error("a process playing the lives failed");
    std::vector<LifeSummary> all;
    for (const auto& part : parts) {
        // Reading starts only after all children have ended well, so each part file is complete
        // here.
        std::ifstream in(part);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) all.push_back(balance::fromJson(nlohmann::json::parse(line)));
        // The part files are only a channel between the processes and are removed once read; what
        // lasts is the CSV, the charts and the report.
        std::filesystem::remove(part);
    }
    // The order in which lives come back depends on the number of jobs. Sorting by player and then
    // life makes the CSV and the tables come out the same for any J, and keeps each player's lives
    // in ascending number.
    std::sort(all.begin(), all.end(), [](const LifeSummary& a, const LifeSummary& b) {
        return std::tie(a.player, a.life) < std::tie(b.player, b.life);
    });
    return all;
}

// One row for each sample of each life, the extra long and whole lives included, so a reader of
// the table has to separate the groups by life number. A life without samples leaves no row.
void writeCsv(const std::filesystem::path& file, const std::vector<LifeSummary>& lives) {
    std::ofstream out(file);
    // The header and the row below are two separate lists kept in step by hand: a column added to
    // one must be added to the other at the same place. The family is quoted so that a comma in
    // its name does not split the column.
    out << "player,life,seed,family,pocketMoney,day,bank,health,happiness,appearance,"
           "intelligence,popularity,employed,vehicles,gadgets,licence,events,hangOuts\n";
    for (const LifeSummary& s : lives)
        for (const balance::Sample& x : s.samples)
            out << s.player << "," << s.life << "," << s.seed << ",\"" << s.family << "\","
                << s.pocketMoney << "," << x.day << "," << num(x.bank, 0) << "," << num(x.health, 2)
                << "," << num(x.happiness, 2) << "," << num(x.appearance, 2) << ","
                << num(x.intelligence, 2) << "," << num(x.popularity, 2) << "," << x.employed << ","
                << x.vehicles << "," << x.gadgets << "," << x.licence << "," << x.events << ","
                << x.hangOuts << "\n";
}

// Indexed by a player's place in kPlayers, with no bounds check. A player added there needs an
// entry here and in kColourNames, or the charts and the legend read past the end.
const balance::Colour kColours[] = {{31, 119, 180},  {214, 39, 40},  {44, 160, 44},
                                    {148, 103, 189}, {255, 127, 14}, {140, 86, 75},
                                    {227, 119, 194}, {127, 127, 127}};
// The words for kColours in the same order, used in the report's legend. Changing a colour above
// without its name here makes the legend point at the wrong line.
const char* const kColourNames[] = {"blue",   "red",   "green", "purple",
                                    "orange", "brown", "pink",  "grey"};

// Describes one chart: the stem of its file name, its heading, which number of a sample it draws,
// and the low and high values handed to the chart.
struct Figure {
    const char* key;
    const char* title;
    // A pointer to a member of Sample, so that one loop in writeCharts can draw any figure;
    // x.*(f.field) reads that member from the sample x.
    double balance::Sample::*field;
    double low, high;
};
// The order matters beyond this table: the report pairs the file names from writeCharts with these
// titles by index.
const Figure kFigures[] = {
    {"bank", "Bank", &balance::Sample::bank, 0, 0},
    {"health", "Health", &balance::Sample::health, 0, 100},
    {"happiness", "Happiness", &balance::Sample::happiness, 0, 100},
    {"appearance", "Appearance", &balance::Sample::appearance, 0, 100},
    {"intelligence", "Intelligence", &balance::Sample::intelligence, 0, 100},
    {"popularity", "Popularity", &balance::Sample::popularity, 0, 100},
    {"gpa", "Grade point average from the first report card (over the whole lives, if any)",
     &balance::Sample::gpa, 0, 4},
};

// The report's figures, one chart each; returns the file names.
std::vector<std::string> writeCharts(const Options& o, const std::vector<LifeSummary>& lives) {
    std::vector<std::string> files;
    // The grade point average is drawn over the whole lives, when there are any: their degrees
    // one after another, until each life ends.
    const bool whole = std::any_of(lives.begin(), lives.end(),
                                   [](const LifeSummary& s) { return s.days == kWholeDays; });
    for (const Figure& f : kFigures) {
        // The grade point average is picked out by comparing member pointers, because it differs
        // from the other figures in two ways: which lives it covers and which samples count.
        const bool gpa = f.field == &balance::Sample::gpa;
        // Only lives of exactly this length enter the chart, so the idler's extra long lives do
        // not mix with the ordinary ones. Without whole lives the grade chart falls back on the
        // ordinary length.
        const int days = gpa && whole ? kWholeDays : o.days;
        std::vector<balance::Band> bands;
        for (size_t p = 0; p < balance::kPlayers.size(); ++p) {
            // Collects one value from each life that has a sample on a given day. The map keeps
            // the days in ascending order, which the line is drawn in. A negative grade point
            // average stands for no grade yet and is left out, or it would drag the band below
            // zero.
            std::map<int, std::vector<double>> byDay;
            for (const LifeSummary& s : lives)
                if (s.player == balance::kPlayers[p] && s.days == days)
                    for (const auto& x : s.samples)
                        if (!gpa || x.*(f.field) >= 0) byDay[x.day].push_back(x.*(f.field));
            balance::Band b{balance::kPlayers[p], kColours[p], {}, {}, {}, {}};
            // Each day's band is taken over the lives that still have a sample on that day, so the
            // number behind a point may shrink as lives end. The four vectors of the band are
            // filled together and stay equally long.
            for (const auto& [day, v] : byDay) {
                b.days.push_back(day);
                b.p10.push_back(percentile(v, 0.1));
                b.median.push_back(median(v));
                b.p90.push_back(percentile(v, 0.9));
            }
            // A player with no lives in this run still gets a band, an empty one, which keeps the
            // bands in the order of kPlayers.
            bands.push_back(std::move(b));
        }
        const std::string name = std::string(f.key) + ".png";
        std::string error;
        if (!balance::chart(bands, f.low, f.high).savePng(o.out / name, error))
            throw std::runtime_error(error);
        files.push_back(name);
    }
    return files;
}

// One row of the closing table: what is checked, the goal in words, the figure found and whether
// it was met. The goal text is only printed; the test itself is the expression given for met, so
// the two must be changed together.
struct Target {
    std::string what, goal, measured;
    bool met;
};

// Builds the whole report as Markdown text. The sections run in a fixed order because the closing
// targets reuse what the earlier ones gathered: the median job pay, the banks by family, the
// median grades, the common titles and the hang-out repeat.
std::string report(const Options& o, const std::vector<LifeSummary>& all, const Content& c,
                   double seconds, const std::vector<std::string>& charts) {
    std::vector<LifeSummary> lives, longLives, wholeLives;
    // A life's group is told by its length alone, and the ordinary length is tested first. Most
    // tables below read only the ordinary lives.
    for (const auto& s : all)
        (s.days == o.days ? lives : s.days == kWholeDays ? wholeLives : longLives).push_back(s);
    // The ordinary lives of one player. It hands out pointers into lives, so that vector must not
    // grow or be reordered after this point. A player who was not played gives an empty list, and
    // the medians made from it come out as 0.
    auto of = [&](const std::string& who) {
        std::vector<const LifeSummary*> v;
        for (const auto& s : lives)
            if (s.player == who) v.push_back(&s);
        return v;
    };
    // The bank on the money day (the last sampled day up to it).
    const int moneyDay = std::min(o.days, kMoneyDay);
    // The last sample on or before the money day wins, which relies on samples standing in day
    // order. With samples on days 100 and 150 and a money day of 120, the bank of day 100 is used;
    // with none early enough the result is 0.
    auto finalBank = [moneyDay](const LifeSummary& s) {
        double bank = 0;
        for (const auto& x : s.samples)
            if (x.day <= moneyDay) bank = x.bank;
        return bank;
    };

    std::ostringstream r;
    r << "# Balance run\n\n"
      << balance::kPlayers.size() << " players, " << o.lives << " lives of " << o.days
      << " days each (seeds " << o.seed << " to " << o.seed + o.lives - 1 << "), plus "
      << o.longLives << " idler lives of " << kLongDays << " days and " << o.wholeLives
      << " whole lives of each player (up to " << kWholeDays << " days); " << num(seconds, 1)
      << " s in " << o.jobs << " processes. The rows: `balance.csv`.\n\n";

    // ---- the figures
    r << "## Over the days\n\nMedian (line) and 10th to 90th percentile (shade) of each player: ";
    for (size_t p = 0; p < balance::kPlayers.size(); ++p)
        r << (p ? ", " : "") << balance::kPlayers[p] << " " << kColourNames[p];
    r << ".\n\n";
    for (size_t i = 0; i < charts.size(); ++i)
        r << "**" << kFigures[i].title << "**\n\n![" << kFigures[i].title << "](" << charts[i]
          << ")\n\n";

    r << "| player | bank on day " << o.days << " (p10 / median / p90) |"
      << " health | happiness | appearance | intelligence | popularity "
         "|\n|---|---|---|---|---|---|---|\n";
    // These figures come from each life's last sample, not from the money day, so a life that
    // ended early counts with the state it ended in.
    for (const auto& who : balance::kPlayers) {
        std::vector<double> bank;
        std::map<std::string, std::vector<double>> stat;
        for (const auto* s : of(who)) {
            if (s->samples.empty()) continue;
            const auto& x = s->samples.back();
            bank.push_back(x.bank);
            stat["health"].push_back(x.health);
            stat["happiness"].push_back(x.happiness);
            stat["appearance"].push_back(x.appearance);
            stat["intelligence"].push_back(x.intelligence);
            stat["popularity"].push_back(x.popularity);
        }
        r << "| " << who << " | " << money(percentile(bank, 0.1)) << " / " << money(median(bank))
          << " / " << money(percentile(bank, 0.9)) << " |";
        for (const char* k : {"health", "happiness", "appearance", "intelligence", "popularity"})
            r << " " << num(median(stat[k]), 0) << " |";
        r << "\n";
    }

    // ---- money by family
    r << "\n## Money by family\n\n| family | lives | pocket money a day (table) | start (table) |"
         " start in days of pocket money (max) | idler's bank on day "
      << moneyDay << " (median) | worker's (median) |\n|---|---|---|---|---|---|---|\n";
    // The maps are read further down with operator[], which adds an empty entry for a family
    // nobody drew; its median then prints as $0 rather than failing.
    std::map<std::string, std::vector<double>> idlerByFamily, workerByFamily;
    std::map<std::string, double> startDays;
    std::map<std::string, int> familyLives;
    for (const auto& s : lives) {
        if (s.player == "idler") idlerByFamily[s.family].push_back(finalBank(s));
        if (s.player == "worker") workerByFamily[s.family].push_back(finalBank(s));
        // Only the idler's lives are counted, because the same life number gives every player the
        // same family; counting all players would count each family once for each of them.
        if (s.player == "idler") ++familyLives[s.family];
        // The check avoids dividing by zero for a family that gives nothing. The largest ratio
        // over all players' lives is kept: a start of $300 on $10 a day makes 30 days.
        if (s.pocketMoney > 0)
            startDays[s.family] = std::max(startDays[s.family], s.startBank / s.pocketMoney);
    }
    // The upper bounds in the table are treated as exclusive, so the highest amount that can be
    // drawn is one less than the column, and that is what is printed here and used by the targets.
    for (const auto& row : c.household.all_names)
        r << "| " << row.houseHoldName << " | " << familyLives[row.houseHoldName] << " | "
          << money(row.minPocketMoney) << " to " << money(row.maxPocketMoney - 1) << " | "
          << money(row.minStart) << " to " << money(row.maxStart - 1) << " | "
          << num(startDays[row.houseHoldName], 0) << " | "
          << money(median(idlerByFamily[row.houseHoldName])) << " | "
          << money(median(workerByFamily[row.houseHoldName])) << " |\n";

    // ---- jobs
    std::vector<double> bestOffers, allOffers;
    std::map<std::string, int> jobsTaken;
    for (const auto* s : of("worker")) {
        // A life that saw no offers is left out, so that it does not enter the median as a best
        // offer of 0.
        if (!s->offers.empty()) bestOffers.push_back(s->bestFirstBatch);
        // Every offer counts by itself, so a life with many offers weighs more in this median than
        // a life with few. Four hours at $12.80 count as 4 * 12 * 5 / 7, about $34 a day.
        for (const auto& [hours, pay] : s->offers)
            allOffers.push_back(hours * std::floor(pay) * 5.0 / 7.0);
        for (const auto& j : s->jobsTaken) ++jobsTaken[j];
    }
    const double bestJob = median(bestOffers), medianWage = median(allOffers);
    r << "\n## Jobs\n\nA job's pay is counted as a daily average over the week (hours times the "
         "whole dollars of the hourly pay, five days in seven). The worker's first batch of "
         "offers: "
         "median offer "
      << money(medianWage) << " a day, best offer of the batch " << money(bestJob)
      << " a day (median; p10 " << money(percentile(bestOffers, 0.1)) << ", p90 "
      << money(percentile(bestOffers, 0.9))
      << ").\n\n| job taken by the worker | lives |\n|---|---|\n";
    // The counts are stored negative so that a plain ascending sort puts the most frequent first
    // and breaks ties by name. The sign is turned back when printing. The refusals below use the
    // same trick.
    std::vector<std::pair<int, std::string>> jt;
    for (const auto& [name, n] : jobsTaken) jt.emplace_back(-n, name);
    std::sort(jt.begin(), jt.end());
    for (size_t i = 0; i < jt.size() && i < 12; ++i)
        r << "| " << jt[i].second << " | " << -jt[i].first << " |\n";

    // ---- purchases
    r << "\n## Purchases\n\n| player | purchases a life (median) | vehicles | gadgets | spent "
         "(median) | first vehicle on day (median / p10) | licence on day (median / p10) |\n"
         "|---|---|---|---|---|---|---|\n";
    for (const auto& who : balance::kPlayers) {
        std::vector<double> n, spent, vehicleDay, licenceDay;
        // The vehicles and gadgets are totals over all of the player's lives, while the number of
        // purchases and the money spent are medians over lives.
        int vehicles = 0, gadgets = 0;
        for (const auto* s : of(who)) {
            double total = 0;
            // What was bought is told by the start of its label: one beginning with "Vehicle"
            // raises the vehicle count, and anything else counts as a gadget. A change to those
            // labels has to be followed here.
            for (const auto& [what, price] : s->purchases) {
                total += price;
                (what.rfind("Vehicle", 0) == 0 ? vehicles : gadgets) += 1;
            }
            n.push_back(static_cast<double>(s->purchases.size()));
            spent.push_back(total);
            // Day 0 means that it never happened. Such lives are left out, so the median is over
            // those that got there, and their number is printed beside it.
            if (s->firstVehicleDay) vehicleDay.push_back(s->firstVehicleDay);
            if (s->licenceDay) licenceDay.push_back(s->licenceDay);
        }
        // Formats the median and the early tenth of the days. Days 10, 20 and 30 give "20 / 12 (3
        // lives)".
        auto days = [&](const std::vector<double>& v) {
            return v.empty() ? std::string("never")
                             : num(median(v), 0) + " / " + num(percentile(v, 0.1), 0) + " (" +
                                   std::to_string(v.size()) + " lives)";
        };
        r << "| " << who << " | " << num(median(n), 0) << " | " << vehicles << " | " << gadgets
          << " | " << money(median(spent)) << " | " << days(vehicleDay) << " | " << days(licenceDay)
          << " |\n";
    }

    // ---- refusals
    r << "\n## Refusals\n\nWhat a player tried and the game said no to, by its answer (numbers "
         "as #, people as NAME), summed over the lives.\n\n| player | tried | answer | times |\n"
         "|---|---|---|---|\n";
    for (const auto& who : balance::kPlayers) {
        // Adds up equal refusals across lives. The key joins what was tried and the answer with ":
        // ", and is taken apart again below.
        std::map<std::string, int> sum;
        for (const auto* s : of(who))
            for (const auto& [k, n] : s->refusals) sum[k] += n;
        std::vector<std::pair<int, std::string>> v;
        for (const auto& [k, n] : sum) v.emplace_back(-n, k);
        std::sort(v.begin(), v.end());
        if (v.empty()) r << "| " << who << " | (nothing refused) | | |\n";
        for (size_t i = 0; i < v.size() && i < 10; ++i) {
            // The split is at the first ": ", so a later one stays within the answer. A key
            // without one becomes the attempt alone with an empty answer.
            const auto colon = v[i].second.find(": ");
            std::string tried = v[i].second.substr(0, colon),
                        answer = colon == std::string::npos ? "" : v[i].second.substr(colon + 2);
            // A bare pipe would start a new cell in the Markdown table. Each one is replaced by a
            // backslash and a pipe, and the search resumes two characters on, past the pipe just
            // written; resuming at the same place would find it again and never end.
            for (auto* t : {&tried, &answer})
                for (auto at = t->find('|'); at != std::string::npos; at = t->find('|', at + 2))
                    t->replace(at, 1, "\\|");
            r << "| " << who << " | " << tried << " | " << answer << " | " << -v[i].first << " |\n";
        }
    }

    // ---- repeats
    r << "\n## The first repeated sentence of each table\n\n| table | rows | player | lives "
         "with a repeat | on day (median / p10) | after sentences (median) | most often the "
         "first repeated |\n|---|---|---|---|---|---|---|\n";
    // The keys must be the same words that a life's repeats are filed under, since they are looked
    // up by them below. The sizes show how large a stock of sentences each repeat is measured
    // against.
    const std::map<std::string, size_t> rows = {{"events", c.eventscontainer.all_names.size()},
                                                {"hang-outs", c.hangOut.m_Items.size()},
                                                {"arguments", c.arguments.m_Items.size()},
                                                {"fights", c.fights.m_Items.size()}};
    // Stays 0, and so fails its target, if no socialite life heard a hang-out sentence. If they
    // heard some but none was repeated it becomes 1e9, a mark for no repeat that passes the
    // target.
    double socialiteHangOutRepeat = 0;
    for (const auto& [table, count] : rows) {
        // A table that no life met gets one row saying so; the loop over players then skips each
        // of them and adds nothing more.
        bool anyone = false;
        for (const auto& s : lives) anyone |= s.repeats.count(table) > 0;
        if (!anyone)
            r << "| " << table << " | " << count << " | (none) | no sentence of it came up |"
              << " - | - | - |\n";
        for (const auto& who : balance::kPlayers) {
            std::vector<double> day, after;
            std::map<std::string, int> which;
            int heard = 0;
            for (const auto* s : of(who)) {
                auto it = s->repeats.find(table);
                if (it == s->repeats.end()) continue;
                ++heard;
                // An entry with day 0 means that the table was heard but nothing in it came twice.
                // It counts among the lives that heard it, not among those with a repeat.
                if (it->second.day == 0) continue;
                day.push_back(it->second.day);
                after.push_back(it->second.after);
                ++which[it->second.sentence];
            }
            if (heard == 0) continue;
            std::string most;
            int mostN = 0;
            // The strict comparison keeps the first of equally frequent sentences, and the map is
            // in alphabetical order, so the choice is the same on each run. The titles below are
            // chosen in the same way.
            for (const auto& [sentence, n] : which)
                if (n > mostN) std::tie(most, mostN) = std::tie(sentence, n);
            if (table == "hang-outs" && who == "socialite")
                socialiteHangOutRepeat = after.empty() ? 1e9 : median(after);
            r << "| " << table << " | " << count << " | " << who << " | " << day.size() << " of "
              << heard << " | "
              << (day.empty() ? "-" : num(median(day), 0) + " / " + num(percentile(day, 0.1), 0))
              << " | " << (after.empty() ? "-" : num(median(after), 0)) << " | "
              << (most.empty() ? "-" : "\"" + most.substr(0, 80) + "\"") << " |\n";
        }
    }

    // ---- the studies
    auto isLow = [](const std::string& g) { return g == "F" || g.rfind('D', 0) == 0; };
    std::map<std::string, double> medianGpa;
    std::map<std::string, std::string> commonTitle;
    r << "\n## Studies\n\nOver the lives' terms (" << o.days
      << " days). A D or F term is a D+, D, D- or F.\n\n"
         "| player | GPA (p10 / median / p90) | lives with a D or F term | scholarships "
         "(median) | bank on day "
      << o.days << " (median) | most common title |\n|---|---|---|---|---|---|\n";
    for (const auto& who : balance::kPlayers) {
        std::vector<double> gpa, paid, bank;
        int low = 0;
        std::map<std::string, int> titles;
        for (const auto* s : of(who)) {
            // A life without a single grade is left out of the averages, since its GPA does not
            // come from any report card.
            if (!s->grades.empty()) gpa.push_back(s->gpa);
            // Adds 1 for a life with at least one low grade, however many it has.
            low += std::any_of(s->grades.begin(), s->grades.end(), isLow);
            paid.push_back(static_cast<double>(s->scholarships));
            bank.push_back(s->samples.empty() ? 0 : s->samples.back().bank);
            ++titles[s->title];
        }
        std::string title;
        int most = 0;
        for (const auto& [name, n] : titles)
            if (n > most) std::tie(title, most) = std::tie(name, n);
        // An entry is made for every player, also one with no lives, whose median is then 0 and
        // whose title is empty. The targets must therefore check that the player was played at
        // all.
        medianGpa[who] = median(gpa);
        commonTitle[who] = title;
        r << "| " << who << " | " << num(percentile(gpa, 0.1), 2) << " / " << num(median(gpa), 2)
          << " / " << num(percentile(gpa, 0.9), 2) << " | " << low << " of " << of(who).size()
          << " | " << money(median(paid)) << " | " << money(median(bank)) << " | " << title << " ("
          << most << ") |\n";
    }
    r << "\n![Grade point average by player, over the whole lives](gpa.png)\n";

    // ---- whole lives
    if (!wholeLives.empty()) {
        r << "\n## Whole lives\n\nUp to " << kWholeDays
          << " days; every player goes on at each graduation.\n\n| player | lives | how they "
             "ended (day) | degrees | GPA | title |\n|---|---|---|---|---|---|\n";
        for (const auto& who : balance::kPlayers) {
            std::string ends, titles, degrees, gpas;
            int n = 0;
            for (const auto& s : wholeLives) {
                if (s.player != who) continue;
                ++n;
                // The separator is decided once, before anything is added, and shared by the four
                // lists. The list of endings serves as the test because each life adds text to it,
                // while a title could be empty.
                const std::string sep = ends.empty() ? "" : "; ";
                // A life that did not end has no end day, so the day of its last sample is shown
                // instead.
                ends += sep + (s.ending.empty() ? std::string("not ended") : s.ending) + " (" +
                        std::to_string(s.endDay ? s.endDay : s.samples.back().day) + ")";
                degrees += sep + std::to_string(s.degrees);
                gpas += sep + num(s.gpa, 2);
                titles += sep + s.title;
            }
            if (n)
                r << "| " << who << " | " << n << " | " << ends << " | " << degrees << " | " << gpas
                  << " | " << titles << " |\n";
        }
    }

    // ---- the targets
    std::vector<Target> t;
    {
        // Players are named here by plain strings that must match kPlayers. A name that matches
        // nothing is no compile error: the group comes out empty, and the checks for emptiness
        // below mark these three targets as not met.
        const double crammer = medianGpa["crammer"], balancedGpa = medianGpa["balanced"],
                     idler = medianGpa["idler"];
        t.push_back({"the crammer's median GPA (Study harder every day, nothing else)", "below 3.6",
                     num(crammer, 2), !of("crammer").empty() && crammer < 3.6});
        t.push_back({"the balanced student's median GPA", "3.7 or more, above the crammer's",
                     num(balancedGpa, 2) + " against " + num(crammer, 2),
                     !of("balanced").empty() && balancedGpa >= 3.7 && balancedGpa > crammer});
        // The check for emptiness matters here, since the median of no lives is 0 and would
        // otherwise pass a goal of 2.3 or less.
        t.push_back({"the idler's median GPA", "2.3 or less", num(idler, 2),
                     !of("idler").empty() && idler <= 2.3});
        int lowIdlers = 0, idlers = 0;
        for (const auto* s : of("idler")) {
            ++idlers;
            lowIdlers += std::any_of(s->grades.begin(), s->grades.end(), isLow);
        }
        // Multiplying instead of dividing keeps the test in whole numbers: 20 of 100 gives 100 >=
        // 100 and is met, 19 gives 95 and is not. The other share targets are written the same
        // way.
        t.push_back({"idler lives with a D or an F term", "at least 1 in 5",
                     std::to_string(lowIdlers) + " of " + std::to_string(idlers),
                     idlers > 0 && lowIdlers * 5 >= idlers});
        // Only lives with grades are counted on either side, so a run too short for a report card
        // cannot meet this target.
        int failing = 0, skippers = 0;
        for (const auto* s : of("skipper")) {
            if (s->grades.empty()) continue;
            ++skippers;
            failing += s->gpa < 1.0;
        }
        t.push_back({"the skipper fails (a GPA below a D)", "every life",
                     std::to_string(failing) + " of " + std::to_string(skippers),
                     skippers > 0 && failing == skippers});
        // The idler's closing bank by life number. The same number means the same seed, so each
        // student life is set against the idler life that began alike.
        std::map<int, double> idlerBank;
        for (const auto* s : of("idler"))
            if (!s->samples.empty()) idlerBank[s->life] = s->samples.back().bank;
        int differ = 0, pairs = 0;
        for (const auto* s : of("student")) {
            auto it = idlerBank.find(s->life);
            if (it == idlerBank.end() || s->samples.empty()) continue;
            ++pairs;
            // The banks are compared exactly, so a difference of any size counts as one. With 100
            // pairs, 90 must differ.
            differ += s->samples.back().bank != it->second;
        }
        t.push_back({"the student's bank on day " + std::to_string(o.days) +
                         " against the idler's of the same seed",
                     "differs in 9 of 10", std::to_string(differ) + " of " + std::to_string(pairs),
                     pairs > 0 && differ * 10 >= pairs * 9});
        int scholars = 0;
        // The ordinary and whole lives are both searched; the idler's extra long ones are not.
        for (const auto* group : {&lives, &wholeLives})
            for (const auto& s : *group)
                scholars += s.player == "idler" && s.title == "The Scholar";
        t.push_back(
            {"idler lives titled The Scholar", "none", std::to_string(scholars), scholars == 0});
        // Groups the players by title. Players without lives are entered under an empty title,
        // which is why the loop below passes over them before looking for a shared one.
        std::map<std::string, std::vector<std::string>> byTitle;
        for (const auto& [who, title] : commonTitle) byTitle[title].push_back(who);
        std::string titles, shared;
        for (const auto& who : balance::kPlayers) {
            if (!commonTitle.count(who) || of(who).empty()) continue;
            titles += (titles.empty() ? "" : ", ") + who + " " + commonTitle[who];
            if (byTitle[commonTitle[who]].size() > 1) shared += " " + who;
        }
        t.push_back({"each player's most common title", "differs from every other's",
                     titles + (shared.empty() ? "" : "; shared by" + shared), shared.empty()});
        // A non-empty ending marks a life that ended. With no whole lives asked for, the target
        // counts as met, so that a short run is not marked down for a part it left out.
        int ended = 0;
        for (const auto& s : wholeLives) ended += !s.ending.empty();
        t.push_back({"whole lives that end (a career, the last degree or let go) within " +
                         std::to_string(kWholeDays) + " days",
                     "every one",
                     std::to_string(ended) + " of " + std::to_string(wholeLives.size()),
                     wholeLives.empty() || ended == static_cast<int>(wholeLives.size())});
    }
    {
        // Finds the family with the highest possible pocket money. If the best job brings $100 a
        // day, $40 still meets the goal and $41 does not; with no job offers seen, bestJob is 0
        // and the target is not met.
        double worst = 0;
        std::string who;
        for (const auto& row : c.household.all_names)
            if (row.maxPocketMoney - 1 > worst) {
                worst = row.maxPocketMoney - 1;
                who = row.houseHoldName;
            }
        t.push_back({"every family's pocket money against the median best job's daily average",
                     "at most 40 %",
                     "highest: " + who + " " + money(worst) + " = " +
                         num(bestJob > 0 ? 100 * worst / bestJob : 0, 0) + " % of " +
                         money(bestJob),
                     bestJob > 0 && worst <= 0.4 * bestJob});
        // The table's worst case pairs the largest start with the smallest pocket money of the
        // same family: $600 on $10 a day is 60 days, just within the goal. Only this figure
        // decides; the one measured in the run is printed for comparison.
        double tableWorst = 0, measuredWorst = 0;
        for (const auto& row : c.household.all_names)
            tableWorst =
                std::max(tableWorst, (row.maxStart - 1.0) / std::max(1, row.minPocketMoney));
        for (const auto& [f, d] : startDays) measuredWorst = std::max(measuredWorst, d);
        t.push_back({"start balance in days of pocket money", "at most 60",
                     "at most " + num(tableWorst, 0) + " by the table, " + num(measuredWorst, 0) +
                         " in the run",
                     tableWorst <= 60});
        // Takes the first row as the poorest family and the last as the richest, so the household
        // table must stay in that order and must not be empty. A family that no idler drew has a
        // median of 0, and the test on poor keeps that from passing.
        const double poor = median(idlerByFamily[c.household.all_names.front().houseHoldName]);
        const double rich = median(idlerByFamily[c.household.all_names.back().houseHoldName]);
        t.push_back(
            {"idler's median bank on day " + std::to_string(moneyDay) +
                 ", the richest family against the poorest",
             "within 3x",
             money(rich) + " / " + money(poor) + " = " + num(poor > 0 ? rich / poor : 0, 1) + "x",
             poor > 0 && rich <= 3 * poor});
    }
    {
        // A wreck (condition 10 or worse) is offered from half the condition-10 price up to it.
        const assetsScriptable::Item* cheapest = nullptr;
        const assetsScriptable::Item* dearest = nullptr;
        for (const auto& row : c.assetsScriptable.m_Items) {
            // Only vehicles of luxury 1 to 3 are weighed. The first row that passes sets both
            // pointers, so testing cheapest alone below is enough for dearest as well.
            if (row.vehicles != 1 || row.luxury < 1 || row.luxury > 3) continue;
            if (!cheapest || row.condition10 < cheapest->condition10) cheapest = &row;
            if (!dearest || row.condition10 > dearest->condition10) dearest = &row;
        }
        if (cheapest) {
            // A price of $1,200 and a median wage of $40 a day make 30 days, within the goal, and
            // 15 days for a wreck at half the price. Without offers the wage is 0, and so are the
            // days, which misses the goal.
            const double days = medianWage > 0 ? cheapest->condition10 / medianWage : 0;
            t.push_back(
                {"cheapest vehicle at its condition-10 price, in days of the median "
                 "part-time wage (a condition-0 wreck: half of it)",
                 "20 to 40 days",
                 cheapest->assetName + " " + money(cheapest->condition10) + " = " + num(days, 0) +
                     " days of " + money(medianWage) + " (" + num(days / 2, 0) + " days)",
                 days >= 20 && days <= 40});
            // The dearest vehicle is judged at half its price, the least it is offered for. At
            // $100 a day a year brings $36,500, so a price of $80,000, or $40,000 for the wreck,
            // is more than a year.
            const double year = 365 * bestJob, wreck = dearest->condition10 / 2;
            t.push_back(
                {"dearest vehicle at its lowest price (a condition-0 wreck) against a year "
                 "of the median best job's pay",
                 "more than a year",
                 dearest->assetName + " " + money(wreck) + " = " +
                     num(year > 0 ? wreck / year : 0, 1) + " years of " + money(bestJob) + " a day",
                 year > 0 && wreck > year});
        }
        double richest = 0;
        for (const auto& row : c.household.all_names)
            richest = std::max(richest, row.maxPocketMoney - 1.0);
        // The tenth percentile over lives stands for an unlucky first batch. Against a highest
        // pocket money of $40 it has to reach $100.
        const double poorBatch = percentile(bestOffers, 0.1);
        t.push_back(
            {"the best offer of a poor batch (p10 over lives) against the most pocket "
             "money a family gives",
             "at least 2.5x",
             money(poorBatch) + " / " + money(richest) + " = " +
                 num(richest > 0 ? poorBatch / richest : 0, 1) + "x",
             richest > 0 && poorBatch >= 2.5 * richest});
        // Both sides are read on the money day, not on the last day. The idler's median must be
        // above 0, or any worker would pass as twice nothing.
        std::vector<double> w, i;
        for (const auto* s : of("worker")) w.push_back(finalBank(*s));
        for (const auto* s : of("idler")) i.push_back(finalBank(*s));
        t.push_back({"working pays: the worker's median bank on day " + std::to_string(moneyDay) +
                         " against the idler's",
                     "at least 2x",
                     money(median(w)) + " / " + money(median(i)) + " = " +
                         num(median(i) > 0 ? median(w) / median(i) : 0, 1) + "x",
                     median(i) > 0 && median(w) >= 2 * median(i)});
    }
    {
        // The changes are summed over all players' ordinary lives and divided by all their events,
        // so a life with more events weighs more. Gains and losses cancel: a total of +20 over 400
        // events is a mean of +0.05, within the goal.
        std::map<std::string, double> sum;
        int n = 0;
        for (const auto& s : lives) {
            for (const auto& [k, v] : s.eventEffect) sum[k] += v;
            n += s.events;
        }
        std::string m;
        bool ok = n > 0;
        for (const char* k : {"health", "happiness", "appearance", "intelligence", "popularity"}) {
            const double mean = n ? sum[k] / n : 0;
            m += std::string(m.empty() ? "" : ", ") + k + " " + (mean >= 0 ? "+" : "") +
                 num(mean, 2);
            ok &= std::abs(mean) <= 0.1;
        }
        t.push_back({"each statistic's mean change per event (" + std::to_string(n) + " events)",
                     "within +-0.1", m, ok});
        std::string g;
        bool both = true;
        // Counts the rows of the event table that raise and that lower one statistic, chosen by
        // member pointer. It also adds to the shared text and clears both when either side is
        // missing, so one call for each statistic settles the target.
        auto count = [&](const char* k, auto field) {
            int up = 0, down = 0;
            for (const auto& row : c.eventscontainer.all_names) {
                up += row.*field > 0;
                down += row.*field < 0;
            }
            g += std::string(g.empty() ? "" : ", ") + k + " " + std::to_string(up) + "/" +
                 std::to_string(down);
            both &= up > 0 && down > 0;
        };
        using E = eventscontainer::name;
        count("health", &E::health);
        count("happiness", &E::happiness);
        count("appearance", &E::appearance);
        count("intelligence", &E::intelligence);
        count("popularity", &E::socialLife);
        t.push_back(
            {"good and bad events for every statistic (rows up/down)", "both for each", g, both});
        // The lowest starts at the top of the scale and the highest at the bottom, so that the
        // first life replaces both. With no long lives they are printed as they stand, and the
        // target is not met.
        double lo = 99, hi = 1;
        int reached = 0;
        std::map<std::string, int> which;
        for (const auto& s : longLives) {
            lo = std::min(lo, s.lowestStat);
            hi = std::max(hi, s.highestStat);
            // A life counts once however many statistics reached an edge, while the map below
            // counts each statistic by itself; the numbers in brackets can therefore add up to
            // more than the lives.
            reached += !s.edges.empty();
            for (const auto& e : s.edges) ++which[e];
        }
        // The widest range of starting values over all personality traits and statistics. It is
        // only printed, to show how far from 1 and 99 a life can begin.
        double startLow = 99, startHigh = 1;
        for (const auto& p : c.personalityTraits.m_Items)
            for (auto [a, b] : {std::pair{p.minLevel, p.maxLevel},
                                {p.minHappiness, p.maxHappiness},
                                {p.minAppearance, p.maxAppearance},
                                {p.minIntelligence, p.maxIntelligence},
                                {p.minSocialLife, p.maxSocialLife}}) {
                startLow = std::min<double>(startLow, a);
                startHigh = std::max<double>(startHigh, b);
            }
        std::string edges;
        for (const auto& [stat, n] : which)
            edges += (edges.empty() ? " (" : ", ") + stat + " " + std::to_string(n);
        if (!edges.empty()) edges += ")";
        t.push_back({"the idler's statistics over " + std::to_string(kLongDays) +
                         " days, by events alone (starts drawn from " + num(startLow, 0) + " to " +
                         num(startHigh, 0) + ")",
                     "never 1 or 99",
                     std::to_string(reached) + " of " + std::to_string(longLives.size()) +
                         " lives reached 1 or 99" + edges + "; lowest " + num(lo, 1) +
                         ", highest " + num(hi, 1),
                     !longLives.empty() && reached == 0});
    }
    {
        t.push_back({"daily events", "at least 400",
                     std::to_string(c.eventscontainer.all_names.size()),
                     c.eventscontainer.all_names.size() >= 400});
        t.push_back({"hang-outs", "at least 150", std::to_string(c.hangOut.m_Items.size()),
                     c.hangOut.m_Items.size() >= 150});
        t.push_back({"arguments", "at least 150", std::to_string(c.arguments.m_Items.size()),
                     c.arguments.m_Items.size() >= 150});
        // Counts the rows that fit each kind of person and gender. It is generic so that hang-outs
        // and arguments, which are separate row types, can share it. A row marked for both genders
        // counts for both.
        auto kinds = [](const auto& rows) {
            int bm = 0, bf = 0, cm = 0, cf = 0;
            for (const auto& row : rows) {
                bm += row.buddies == 1 && row.buddyMale == 1;
                bf += row.buddies == 1 && row.buddyFemale == 1;
                cm += row.classmate == 1 && row.classmateMale == 1;
                cf += row.classmate == 1 && row.classmateFemale == 1;
            }
            return std::array<int, 4>{bm, bf, cm, cf};
        };
        const auto h = kinds(c.hangOut.m_Items), a = kinds(c.arguments.m_Items);
        int teacher = 0, boyfriend = 0, girlfriend = 0;
        for (const auto& row : c.arguments.m_Items) {
            teacher += row.teacher == 1;
            boyfriend += row.boyfriend == 1;
            girlfriend += row.girlfriend == 1;
        }
        // Relies on the order in which kinds returns its four numbers: buddy male, buddy female,
        // classmate male, classmate female.
        auto list = [](const std::array<int, 4>& k) {
            return "buddy m/f " + std::to_string(k[0]) + "/" + std::to_string(k[1]) +
                   ", classmate m/f " + std::to_string(k[2]) + "/" + std::to_string(k[3]);
        };
        // Teachers and partners are asked for among the arguments only; the four buddy and
        // classmate kinds must have rows in both tables.
        bool all = teacher && boyfriend && girlfriend;
        for (int k : h) all &= k > 0;
        for (int k : a) all &= k > 0;
        t.push_back({"rows for every kind of person and gender", "each kind has rows",
                     "hang-outs: " + list(h) + "; arguments: " + list(a) + ", teacher " +
                         std::to_string(teacher) + ", boyfriend " + std::to_string(boyfriend) +
                         ", girlfriend " + std::to_string(girlfriend),
                     all});
        // Lives shorter than 60 days cannot answer the question, so they leave the count at 0 and
        // the target not met. With 100 lives, 75 without a repeat give 300 >= 300 and pass.
        int clean = 0, counted = 0;
        if (o.days >= 60)
            for (const auto& s : lives) {
                ++counted;
                clean += !s.eventRepeatBy60;
            }
        t.push_back({"60-day lives without a repeated event sentence", "3 lives of 4",
                     counted ? std::to_string(clean) + " of " + std::to_string(counted) + " (" +
                                   num(100.0 * clean / counted, 0) + " %)"
                             : "(lives shorter than 60 days)",
                     counted > 0 && clean * 4 >= counted * 3});
        t.push_back({"the socialite's first repeated hang-out sentence (median)",
                     "after 30 hang-outs or more",
                     socialiteHangOutRepeat >= 1e9 ? "no repeat"
                                                   : "after " + num(socialiteHangOutRepeat, 0),
                     socialiteHangOutRepeat >= 30});
    }
    // Printing comes last, from the gathered rows, so a target is added by pushing one more onto
    // t. A missed target shows only here and does not change the program's exit code.
    r << "\n## Targets\n\n| target | goal | measured | |\n|---|---|---|---|\n";
    for (const auto& x : t)
        r << "| " << x.what << " | " << x.goal << " | " << x.measured << " | "
          << (x.met ? "met" : "NOT met") << " |\n";
    return r.str();
}

// Reads the options into o and returns false at the first bad one, after printing the usage.
// Options read before it have already been stored, so o should not be used after a failure.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Reads the argument after the option into a variable of whatever type it is given. It
        // moves i forward, so the main loop does not take the value for an option, and it reports
        // failure when there is no next argument or it does not parse.
        auto value = [&](auto& out) {
            if (i + 1 >= argc) return false;
            std::istringstream in(argv[++i]);
            in >> out;
            return !in.fail();
        };
        bool ok = true;
        if (a == "--lives")
            ok = value(o.lives) && o.lives > 0;
        else if (a == "--days")
            ok = value(o.days) && o.days > 0;
        else if (a == "--seed")
            ok = value(o.seed);
        else if (a == "--jobs")
            ok = value(o.jobs) && o.jobs > 0 && o.jobs <= 64;
        else if (a == "--every")
            ok = value(o.every) && o.every > 0;
        else if (a == "--long-lives")
            ok = value(o.longLives) && o.longLives >= 0;
        else if (a == "--whole-lives")
            ok = value(o.wholeLives) && o.wholeLives >= 0;
        else if (a == "--players" && i + 1 < argc) {
            // Splits the list at the commas. A name that is not in kPlayers makes the option bad,
            // since it would match no life and leave that player silently out of the run. Repeated
            // names fall together in the set.
            std::istringstream in(argv[++i]);
            for (std::string who; std::getline(in, who, ',');) {
                ok &= std::find(balance::kPlayers.begin(), balance::kPlayers.end(), who) !=
                      balance::kPlayers.end();
                o.players.insert(who);
            }
        } else if (a == "--content" && i + 1 < argc)
            o.content = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            o.out = argv[++i];
        else
            ok = false;
        if (!ok) {
            std::cerr << "balance: bad option " << a
                      << "\nusage: balance [--lives N] [--days D] [--seed S] [--jobs J] [--every K]"
                         " [--long-lives L] [--whole-lives W] [--players a,b] [--content DIR]"
                         " [--out DIR]\n";
            return false;
        }
    }
    return true;
}

}  // namespace

// Returns 2 for a bad command line, 1 when the content or any later step fails, and 0 when the
// report was written, whether or not its targets were met.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    try {
        const auto start = std::chrono::steady_clock::now();
        // Has to come before the lives are played, because the processes write their part files
        // into this directory. One that exists already is no error.
        std::filesystem::create_directories(o.out);
        platform::SeededRandom random(1);
        std::string error;
        // The content is loaded here for the report's tables and as an early check: if it cannot
        // be read the run stops before any life is played. The random source has a fixed seed that
        // does not depend on --seed.
        auto content = loadContent(o.content, random, error);
        if (!content) {
            std::cerr << "balance: " << error << "\n";
            return 1;
        }
        // The three groups take life numbers one after another so that no seed is used in two of
        // them. With the defaults the ordinary lives are 0 to 99, the long ones 100 to 119 and the
        // whole ones 120 to 122, with seeds from 1000 to 1122.
        std::vector<Work> work;
        for (int life = 0; life < o.lives; ++life)
            for (const auto& who : balance::kPlayers)
                if (o.players.empty() || o.players.count(who)) work.push_back({who, life, o.days});
        // These are played whatever --players says, since the target on statistics moved by events
        // alone needs them; --long-lives 0 leaves them out.
        for (int life = 0; life < o.longLives; ++life)
            work.push_back({"idler", o.lives + life, kLongDays});
        for (int life = 0; life < o.wholeLives; ++life)
            for (const auto& who : balance::kPlayers)
                if (o.players.empty() || o.players.count(who))
                    work.push_back({who, o.lives + o.longLives + life, kWholeDays});
        const auto lives = playInProcesses(o, work);
        writeCsv(o.out / "balance.csv", lives);
        const auto charts = writeCharts(o, lives);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // its path is printed. The time shown in the report covers the content, the lives and the
        // charts, but not the report itself.
        std::ofstream(o.out / "report.md") << report(o, lives, *content, seconds, charts);
        std::cout << "balance: " << lives.size() << " lives in " << num(seconds, 1) << " s; "
                  << (o.out / "report.md").string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "balance: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
