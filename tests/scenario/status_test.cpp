// The main screen's status on its first frames: the life's own values, or nothing yet.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/UiQuery.h"
#include "support/Harness.h"

namespace {

// Plays frame by frame for `seconds` and fails on any frame whose status shows a value the
// life does not have.
void watchStatus(Harness& h, double seconds) {
    // One step is about a sixtieth of a second, so 1.5 s gives some 90 looks at the screen; t also
    // counts the title's frames skipped below.
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        h.play("wait 0.016667");
        if (h.game->engine.sceneName() != Game::kMainScene) continue;
        auto shown = [&](const char* name) {
            platform::GameObject* o = platform::findAnywhere(h.game->engine, name);
            return o && o->activeInHierarchy() ? o : nullptr;
        };
        const player& p = h.record();
        // A label that is absent or hidden passes: the status may show nothing yet, but not a
        // wrong value.
        auto check = [&](const char* name, const std::string& expected) {
            auto* o = shown(name);
            if (!o) return;
            EXPECT_EQ(o->GetComponent<platform::Text>()->text(), expected)
                << name << " at " << t << " s";
        };
        // Expected texts are built from the record on each pass, since the day can change during
        // the watch.
        check("dayText", "Day:" + std::to_string(p.dayCount));
        check("ageText", "Age:" + std::to_string(p.age));
        check("playerNameGamePanel", p.name + " " + p.secondName);
        check("hoursLeftText", "Hours left:" + std::to_string(p.hoursLeft));
        check("playerMoneyText", std::to_string(p.Bank));
        // Stops at the first bad frame, or the same mismatch would be reported for each later one.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(StatusOnTheFirstFrames, ANewLifeShowsNoPlaceholders) {
    Harness h;
    // The form is played by hand and ends on the press itself, so the watch begins before the main
    // screen is up.
    h.play(
        "wait 0.6\npress newGameButtonClick\nwait 0.6\ntype nameInputField Ana\n"
        "type lastNameInputField Okafor\npress startButton");
    watchStatus(h, 1.5);
    // Guards against a watch that passed because the label never appeared.
    EXPECT_EQ(h.show("dayText"), "Day:1");
}

TEST(StatusOnTheFirstFrames, AContinuedLifeShowsItsOwnValues) {
    TempDir dir;
    {
        // The block ends the first run before the second opens the same folder.
        HarnessOptions o;
        o.dataDir = dir.path;
        Harness h(std::move(o));
        h.newGame();
        h.nextDay();
        h.nextDay();
        h.play("press quitButton\npress onQuitYesButtonClicked\nwait 1");
    }
    HarnessOptions o;
    o.dataDir = dir.path;
    Harness h(std::move(o));
    h.play("wait 0.6\npress continueGameButton");
    // Two seconds span the load's own day press, about 1.2 s in, which takes the life from day 3
    // to day 4.
    watchStatus(h, 2);
}

}  // namespace
