// The shipped tables as a player meets them: the daily events nudge the statistics without
// pushing them anywhere, and the sentences take a long while to come round again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "state/Content.h"

namespace {

const Content& shipped() {
    static platform::SeededRandom random(1);
    static std::string error;
    static std::unique_ptr<Content> content = loadContent(CAMPUS_SOURCE_CONTENT_DIR, random, error);
    if (!content) ADD_FAILURE() << error;
    return *content;
}

// The first five words, lower case, without punctuation: two rows that open alike read as
// the same joke told twice.
std::string opening(const std::string& text) {
    std::vector<std::string> words(1);
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '\'') {
            words.back() += static_cast<char>(std::tolower(u));
        } else if (!words.back().empty()) {
            if (words.size() == 5) break;
            words.emplace_back();
        }
    }
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// The chance that `draws` uniform picks from `rows` rows are all different.
double allDifferent(int draws, std::size_t rows) {
    double p = 1;
    for (int k = 0; k < draws; ++k) p *= 1.0 - static_cast<double>(k) / static_cast<double>(rows);
    return p < 0 ? 0 : p;
}

using Stat = float eventscontainer::name::*;
const std::array<std::pair<const char*, Stat>, 5> kStats = {{
    {"health", &eventscontainer::name::health},
    {"happiness", &eventscontainer::name::happiness},
    {"appearance", &eventscontainer::name::appearance},
    {"intelligence", &eventscontainer::name::intelligence},
    {"socialLife", &eventscontainer::name::socialLife},
}};

}  // namespace

TEST(ShippedEvents, EveryStatisticHasGoodAndBadDaysAndNoDrift) {
    const auto& rows = shipped().eventscontainer.all_names;
    ASSERT_GE(rows.size(), 400u);
    for (const auto& [name, stat] : kStats) {
        double sum = 0;
        int good = 0, bad = 0;
        for (const auto& r : rows) {
            sum += r.*stat;
            good += r.*stat > 0;
            bad += r.*stat < 0;
            // A single event is a nudge; a swing of more than 3 is a week's worth of luck.
            EXPECT_LE(std::fabs(r.*stat), 3.0f) << name << ": " << r.eventName;
        }
        EXPECT_LE(std::fabs(sum / static_cast<double>(rows.size())), 0.1) << name;
        EXPECT_GE(good, 30) << name << " has too few good days";
        EXPECT_GE(bad, 30) << name << " has too few bad days";
    }
    for (const auto& r : rows) {
        bool any = false;
        for (const auto& s : kStats) any = any || r.*s.second != 0;
        EXPECT_TRUE(any) << "an event that changes nothing: " << r.eventName;
    }
}

// Events alone, three chances in ten a day as the day press draws them, from the middle of
// every bar: in 300 days no statistic reaches either end.
TEST(ShippedEvents, ThreeHundredDaysOfEventsAloneReachNeitherEnd) {
    const auto& rows = shipped().eventscontainer.all_names;
    ASSERT_FALSE(rows.empty());
    std::mt19937 engine(20260);
    std::uniform_int_distribution<int> chance(0, 9);
    std::uniform_int_distribution<std::size_t> pick(0, rows.size() - 1);
    std::array<float, 5> lowest{}, highest{};
    lowest.fill(50);
    highest.fill(50);
    for (int life = 0; life < 2000; ++life) {
        std::array<float, 5> bar{};
        bar.fill(50);
        for (int day = 0; day < 300; ++day) {
            if (chance(engine) > 2) continue;
            const auto& r = rows[pick(engine)];
            for (std::size_t s = 0; s < kStats.size(); ++s) {
                bar[s] += r.*kStats[s].second;
                lowest[s] = std::min(lowest[s], bar[s]);
                highest[s] = std::max(highest[s], bar[s]);
            }
        }
    }
    for (std::size_t s = 0; s < kStats.size(); ++s) {
        EXPECT_GT(lowest[s], 1.0f) << kStats[s].first;
        EXPECT_LT(highest[s], 99.0f) << kStats[s].first;
    }
}

// A 60-day life has about 18 events; three lives in four should meet no sentence twice.
TEST(ShippedEvents, ASixtyDayLifeUsuallyRepeatsNoSentence) {
    const std::size_t rows = shipped().eventscontainer.all_names.size();
    const int days = 60;
    double p = 0;
    for (int k = 0; k <= days; ++k) {
        double ways =
            std::exp(std::lgamma(days + 1.0) - std::lgamma(k + 1.0) - std::lgamma(days - k + 1.0));
        p += ways * std::pow(0.3, k) * std::pow(0.7, days - k) * allDifferent(k, rows);
    }
    EXPECT_GE(p, 0.75) << rows << " events";
}

// Every person the rules draw an interaction for, with each gender they can have: enough
// rows that thirty hang-outs in a row are more likely than not all different, and a
// partner, buddy, classmate or professor has plenty to argue about.
TEST(ShippedInteractions, EveryKindOfPersonHasRoomBeforeARepeat) {
    const auto& c = shipped();
    using H = hangOut::Item;
    using A = arguments::Item;
    struct Fit {
        const char* who;
        std::function<bool(const H&)> hangOut;
        std::function<bool(const A&)> argument;
    };
    const std::vector<Fit> people = {
        {"male buddy", [](const H& i) { return i.buddies && i.buddyMale; },
         [](const A& i) { return i.buddies && i.buddyMale; }},
        {"female buddy", [](const H& i) { return i.buddies && i.buddyFemale; },
         [](const A& i) { return i.buddies && i.buddyFemale; }},
        {"male classmate", [](const H& i) { return i.classmate && i.classmateMale; },
         [](const A& i) { return i.classmate && i.classmateMale; }},
        {"female classmate", [](const H& i) { return i.classmate && i.classmateFemale; },
         [](const A& i) { return i.classmate && i.classmateFemale; }},
        {"boyfriend", nullptr, [](const A& i) { return i.boyfriend == 1; }},
        {"girlfriend", nullptr, [](const A& i) { return i.girlfriend == 1; }},
        {"professor", nullptr, [](const A& i) { return i.teacher == 1; }},
    };
    for (const auto& p : people) {
        if (p.hangOut) {
            std::size_t n = 0;
            for (const auto& r : c.hangOut.m_Items) n += p.hangOut(r);
            EXPECT_GE(allDifferent(30, n), 0.5) << p.who << ": " << n << " hang-outs";
        }
        std::size_t n = 0;
        for (const auto& r : c.arguments.m_Items) n += p.argument(r);
        EXPECT_GE(n, 50u) << p.who << ": " << n << " arguments";
    }
}

TEST(ShippedTexts, NoTwoRowsOpenWithTheSameFiveWords) {
    const auto& c = shipped();
    std::map<std::string, std::vector<std::string>> texts;
    for (const auto& r : c.eventscontainer.all_names) texts["events"].push_back(r.eventName);
    for (const auto& r : c.hangOut.m_Items) {
        texts["hang-outs"].push_back(r.hangOutName);
        texts["hang-out outcomes"].push_back(r.outcome);
    }
    for (const auto& r : c.arguments.m_Items) {
        texts["arguments"].push_back(r.argumentName);
        texts["argument outcomes"].push_back(r.outcome);
    }
    for (const auto& [table, list] : texts) {
        std::map<std::string, std::string> seen;
        for (const auto& t : list) {
            auto [it, fresh] = seen.emplace(opening(t), t);
            EXPECT_TRUE(fresh) << table << ": \"" << t << "\" opens like \"" << it->second << "\"";
        }
    }
}

namespace {

// An event may come to any life: one without a job, a vehicle or a partner. The start-up check
// cannot know what a sentence takes for granted, so these words, which speak of such things as
// the character's own, are looked for in every row.
TEST(ShippedEvents, NoEventAssumesAJobAVehicleOrAPartner) {
    const char* const suspicious[] = {
        "my shift",   "a shift",     "my boss",       "my job",       "at work",      "my manager",
        "a customer", "my customer", "paycheque",     "paycheck",     "my wage",      "my rota",
        "my bike",    "my car",      "my scooter",    "my moped",     "my motorbike", "my bicycle",
        "my van",     "my partner",  "my girlfriend", "my boyfriend", "my wife",      "my husband",
        "my date",    "my fiance",   "my fiancee",    "my ex",        "my exes",
    };
    // Lower case, every mark a space, and a space at each end: words are found whole.
    const auto words = [](const std::string& s) {
        std::string out = " ";
        for (char c : s) {
            const auto u = static_cast<unsigned char>(c);
            out += std::isalnum(u) ? static_cast<char>(std::tolower(u)) : ' ';
        }
        return out + " ";
    };
    std::string found;
    const auto& rows = shipped().eventscontainer.all_names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string text = words(rows[i].eventName);
        for (const char* word : suspicious)
            if (text.find(" " + std::string(word) + " ") != std::string::npos)
                found +=
                    "row " + std::to_string(i) + " (\"" + word + "\"): " + rows[i].eventName + "\n";
    }
    EXPECT_EQ(found, "") << "events that speak of what a life may not have";
}

}  // namespace
