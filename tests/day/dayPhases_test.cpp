// The places in the day where the activities join it, on the real main scene: who joins which
// phase, the order a day and a new life run them in, and that no phase depends on the order
// its steps joined in (the same random life played with every phase run backwards comes out
// the same).
#include "day/dayPhases.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "day/events.h"
#include "day/firstStart.h"
#include "support/Harness.h"
#include "support/RandomPlayer.h"

namespace {

constexpr dayPhase kPhases[] = {dayPhase::startANewLife,     dayPhase::showTheSavedLife,
                                dayPhase::countTheDay,       dayPhase::logTheDay,
                                dayPhase::clearTheDaysFlags, dayPhase::beginTheLife,
                                dayPhase::goToClasses};

TEST(DayPhases, EachActivityJoinsItsPlaceInTheDay) {
    Harness h;
    h.newGame();
    const events* day = h.game->dayCycle();
    ASSERT_NE(day, nullptr);
    // Within a phase the order does not matter, so neither does it here.
    const std::map<dayPhase, std::multiset<std::string>> expected = {
        {dayPhase::startANewLife,
         {"partner", "self", "licence", "owned assets", "goal", "chart", "life seed", "hall",
          "life id"}},
        {dayPhase::showTheSavedLife,
         {"college", "job", "exes and buddies", "goal", "chart", "life seed"}},
        {dayPhase::countTheDay, {"chart", "goal"}},
        {dayPhase::logTheDay, {"college"}},
        {dayPhase::clearTheDaysFlags, {"college", "partner", "self"}},
        {dayPhase::beginTheLife, {"college"}},
        {dayPhase::goToClasses, {"college"}},
    };
    for (dayPhase phase : kPhases) {
        const auto joined = day->phases.joinedBy(phase);
        EXPECT_EQ(std::multiset<std::string>(joined.begin(), joined.end()), expected.at(phase))
            << dayPhases::nameOf(phase);
    }
}

// Traces the phases as the day runs them into `ran`, joined last to each phase of a scene.
void trace(events& day, std::vector<std::string>& ran) {
    for (dayPhase phase : kPhases)
        day.join(phase, "trace", [&ran, phase] { ran.push_back(dayPhases::nameOf(phase)); });
}

TEST(DayPhases, ADayAndANewLifeRunThePhasesInTheirOrder) {
    Harness h;
    h.newGame();  // the first day, a Monday, is over
    events& day = *h.game->dayCycle();
    using V = std::vector<std::string>;
    V ran;
    trace(day, ran);

    h.play("press daybutton");  // the press: the day that ends
    EXPECT_EQ(ran, (V{"countTheDay", "logTheDay", "clearTheDaysFlags"}));
    ran.clear();
    h.play("wait 0.7");  // its finish: a Tuesday's classes
    EXPECT_EQ(ran, V{"goToClasses"});
    ran.clear();
    while (day.dayOfWeek < 5) h.nextDay();
    ran.clear();
    h.nextDay();  // a Saturday: no classes
    EXPECT_EQ(h.record().weekCount, "Saturday");
    EXPECT_EQ(ran, (V{"countTheDay", "logTheDay", "clearTheDaysFlags"}));
    ran.clear();

    // A new life on this scene: its reset, then its first press and that day's finish.
    auto* starter =
        h.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<firstStart>();
    ASSERT_NE(starter, nullptr);
    starter->TaskOnClick();
    h.play("wait 0.7");
    EXPECT_EQ(ran, (V{"startANewLife", "countTheDay", "logTheDay", "clearTheDaysFlags",
                      "beginTheLife", "goToClasses"}));
    ran.clear();
    day.showContinuedLife();
    day.showContinuedLife();  // once a scene
    EXPECT_EQ(ran, V{"showTheSavedLife"});
}

// Sets dayPhases::backwards for one scope.
class Backwards {
public:
    explicit Backwards(bool on) : was_(dayPhases::backwards) { dayPhases::backwards = on; }
    ~Backwards() { dayPhases::backwards = was_; }

private:
    bool was_;
};

// Presses the day button, else a way back towards it (a pop-up's OK, a screen's back
// button); false when neither can be pressed.
bool dayOrBack(platform::Engine& engine) {
    using platform::PressOutcome;
    if (platform::press(engine, "daybutton").outcome == PressOutcome::Pressed) return true;
    for (platform::GameObject* o : platform::activeClickables(engine))
        if (o->tag == "Back" && platform::reachable(engine, *o)) {
            engine.clickAt(o->rect.world.center(), o);
            return true;
        }
    return false;
}

// A seeded random player's life (each quit continues from the save, as in the soak), told
// action by action: where it is, the day, the hours, the money and the log's length; and at
// the end the whole record.
std::string playedLife(uint64_t seed, int actions) {
    std::mt19937_64 random(seed);
    TempDir dir;
    auto game = soak::openGame(dir.path, random());
    auto monkey = std::make_unique<soak::RandomPlayer>(*game);
    std::string told;
    for (int a = 0; a < actions; ++a) {
        const uint64_t r = random();
        const uint64_t roll = r % 20;
        const auto kind = roll < 14   ? soak::RandomPlayer::Kind::Press
                          : roll < 15 ? soak::RandomPlayer::Kind::Type
                                      : soak::RandomPlayer::Kind::Wait;
        // Half the time the day button, or the way back to it, so the days go on.
        if (r % 2 == 0 && dayOrBack(game->engine)) {
            for (int f = 0; f < 45; ++f) game->engine.frame(1.0f / 60);
        } else {
            monkey->act(kind, static_cast<uint32_t>(r >> 8), static_cast<uint32_t>(r >> 40) % 256);
        }
        const player& p = game->player;
        told += std::to_string(p.firstDay) + " " + std::to_string(p.dayCount) + " " +
                std::to_string(p.hoursLeft) + " " + std::to_string(p.Bank) + " " +
                std::to_string(p.actionLog.size()) + " " + game->engine.sceneName() + "\n";
        if (game->engine.quitRequested()) {
            if (game->engine.onApplicationQuit) game->engine.onApplicationQuit();
            monkey.reset();
            game.reset();
            game = soak::openGame(dir.path, random());
            monkey = std::make_unique<soak::RandomPlayer>(*game);
            told += "reopened\n";
        }
    }
    return told + nlohmann::json(game->player).dump(1);
}

// How many day presses the life made: the times the first-day counter moved on.
int presses(const std::string& told) {
    int n = 0, last = 0;
    std::istringstream lines(told);
    for (std::string line; std::getline(lines, line) && !line.empty() && line[0] != '{';) {
        if (line == "reopened") continue;
        const int firstDay = std::stoi(line);
        n += firstDay > last;
        last = firstDay;
    }
    return n;
}

// Where two tellings part: the first line that differs, as each has it (empty: the same).
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream as(a), bs(b);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(as, x));
        const bool moreB = static_cast<bool>(std::getline(bs, y));
        if (!moreA && !moreB) return "";
        if (moreA != moreB || x != y)
            return "line " + std::to_string(line) + ": \"" + x + "\" / \"" + y + "\"";
    }
}

TEST(DayPhases, NoPhaseDependsOnTheOrderItsStepsJoinedIn) {
    for (uint64_t seed : {1u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string forwards, backwards;
        {
            Backwards as(false);
            forwards = playedLife(seed, 700);
        }
        {
            Backwards as(true);
            backwards = playedLife(seed, 700);
        }
        // The life got somewhere: a term's worth of days pressed and finished, and the game
        // opened again after a quit.
        EXPECT_GT(presses(forwards), 105);
        EXPECT_NE(forwards.find("\nreopened\n"), std::string::npos);
        EXPECT_EQ(firstDifference(forwards, backwards), "");
    }
}

TEST(DayPhases, AStepJoinsOnePhaseAndAnEmptyOneIsRefusedWhereItJoins) {
    dayPhases phases;
    std::string ran;
    phases.join(dayPhase::countTheDay, "a", [&] { ran += "a"; });
    phases.join(dayPhase::countTheDay, "b", [&] { ran += "b"; });
    phases.join(dayPhase::goToClasses, "c", [&] { ran += "c"; });
    phases.run(dayPhase::countTheDay);
    EXPECT_EQ(ran, "ab");
    {
        Backwards as(true);
        phases.run(dayPhase::countTheDay);
    }
    EXPECT_EQ(ran, "abba");
    phases.run(dayPhase::logTheDay);  // nobody joined it
    EXPECT_EQ(ran, "abba");
    EXPECT_THROW(phases.join(dayPhase::logTheDay, "nobody", nullptr), std::invalid_argument);
    EXPECT_TRUE(phases.joinedBy(dayPhase::logTheDay).empty());
}

}  // namespace
