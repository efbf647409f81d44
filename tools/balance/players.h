// The scripted players of the balance run and the one life each plays: a whole game built
// from the content folder, driven by the script driver's commands on the virtual clock, and
// read back from the record, the pop-up and the life log. The players press what a person
// would press; every amount comes from the game itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace balance {

// student, worker, socialite, shopper, idler, crammer, balanced, skipper
extern const std::vector<std::string> kPlayers;

// One evening of a life.
struct Sample {
    int day = 0;
    double bank = 0, health = 0, happiness = 0, appearance = 0, intelligence = 0, popularity = 0;
    int employed = 0, vehicles = 0, gadgets = 0, licence = 0, events = 0, hangOuts = 0;
    double gpa = -1;  // the grade point average so far (-1 before the first report card)
};

// The first time a sentence of a table came back: on which day, after how many sentences of
// that table, and which one. `day` is 0 when nothing repeated.
struct Repeat {
    int day = 0;
    int after = 0;
    std::string sentence;
};

// What a life did, beside its samples.
struct LifeSummary {
    std::string player;
    int life = 0;
    uint64_t seed = 0;
    int days = 0;  // the days it was to play (it may end before)
    std::string family;
    int pocketMoney = 0;
    double startBank = 0;
    // Every job offer the life saw: hours a day and hourly pay.
    std::vector<std::pair<int, double>> offers;
    double bestFirstBatch = 0;  // the best offer's daily average of the first batch seen
    std::vector<std::string> jobsTaken;
    std::vector<std::pair<std::string, double>> purchases;  // "Vehicle: name", price
    int firstVehicleDay = 0, licenceDay = 0;
    double cheapestVehicleSeen = 0;
    std::map<std::string, int> refusals;
    std::map<std::string, Repeat> repeats;  // by table
    // Sum of each statistic's change per drawn event row, and how many events.
    std::map<std::string, double> eventEffect;
    int events = 0, eventsBy60 = 0, hangOuts = 0;
    bool eventRepeatBy60 = false;
    double lowestStat = 99, highestStat = 1;
    std::set<std::string> edges;  // the statistics that reached 1 or 99
    std::vector<Sample> samples;
    // The studies: each term's letter, in order, the average, the scholarships paid, the title
    // the life's story gives it at its last day, and how (and on which day) it ended.
    std::vector<std::string> grades;
    double gpa = 0;
    long long scholarships = 0;
    int degrees = 0;
    std::string title, ending;
    int endDay = 0;
};

nlohmann::json toJson(const LifeSummary& s);
LifeSummary fromJson(const nlohmann::json& j);

// Plays one life of `days` days; throws std::runtime_error when the game cannot start.
LifeSummary playLife(const std::filesystem::path& contentDir, const std::string& who, int life,
                     uint64_t seed, int days, int sampleEvery);

}  // namespace balance
