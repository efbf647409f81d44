// What scripts are told about a screen that something covers, and the captions they can press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Harness.h"

namespace {

TEST(ScriptDriver, APanelOverTheDayButtonIsReportedAsAPopUp) {
    Harness h;
    h.newGame();
    EXPECT_EQ(h.output("popup").rfind("pop-up: hidden", 0), 0u);
    h.record().firstDay = 39;
    h.nextDay();  // the fortieth day brings its panel up
    const std::string report = h.output("popup");
    EXPECT_EQ(report.rfind("pop-up: shown (wendlorPopUp)\n", 0), 0u) << report;
    EXPECT_NE(report.find("text: Forty days!"), std::string::npos) << report;
    EXPECT_EQ(h.show("daybutton"), "Next day | shown | interactable | covered by wendlorPopUp");
    EXPECT_EQ(h.run("press daybutton"), 1);
    h.play("press Back to my life");
    EXPECT_EQ(h.show("daybutton"), "Next day | shown | interactable");
    EXPECT_EQ(h.output("popup").rfind("pop-up: hidden", 0), 0u);
}

// A list panel over the day button: every text of its entries has its line, the job's pay
// and hours as much as the shop's prices.
TEST(ScriptDriver, AListPanelReportsItsEntriesTexts) {
    struct Case {
        const char* what;
        const char* reach;
        std::vector<std::string> lines;  // each found in the report
    };
    const Case cases[] = {
        {"job offers",
         "press workButton\npress onPartTimeJobsButtonClick\nwait 0.3",
         {"/Hr\n", "text: Hours:"}},
        {"gadgets",
         "press assetsButton\npress Gadgets\nwait 0.5\npress buyGadgets\nwait 3",
         {"text: $"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.newGame();
        h.play(c.reach);
        const std::string report = h.output("popup");
        EXPECT_EQ(report.rfind("pop-up: shown (", 0), 0u) << report;
        for (const std::string& line : c.lines)
            EXPECT_NE(report.find(line), std::string::npos) << line << " in " << report;
        // The panel's own buttons stay in the button list.
        EXPECT_EQ(report.find("text: Back\n"), std::string::npos) << report;
    }
}

TEST(ScriptDriver, TheInfoPopUpNamesWhatItCovers) {
    Harness h;
    h.newGame();
    h.play("press Travel");
    EXPECT_EQ(h.show("daybutton"), "Next day | shown | interactable | covered by infoPopUp");
    EXPECT_EQ(h.output("popup").rfind("pop-up: shown\nheader: Coming Soon", 0), 0u);
}

TEST(ScriptDriver, AButtonWithoutACaptionIsPressedByWhatTheTerminalCallsIt) {
    Harness h;
    h.newGame();
    h.play("press At a glance");
    EXPECT_EQ(h.show("profilePopUp"), "shown");
    EXPECT_EQ(h.run("press At a"), 1);
}

// A script's `seed N` makes the life begun after it the same in every run, whatever the run's
// own seed (drawn at launch or given with --seed): the life `--seed N` and New game live.
TEST(ScriptDriver, ASeedLineMakesTheNextNewLifeTheSameInEveryRun) {
    struct Run {
        const char* what;
        bool seeded;
        uint64_t runSeed;
        const char* before;  // the script's lines before New game
    };
    const Run runs[] = {
        {"--seed 7 alone", true, 7, ""},
        {"a drawn seed", false, 0, "seed 7"},
        {"another drawn seed", false, 0, "seed 7"},
        {"--seed 1", true, 1, "seed 7"},
        {"--seed 2, draws between", true, 2,
         "seed 7\npress showSettings\nwait 2\npress settingsPanel Back"},
    };
    std::string firstLog, firstState;
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        HarnessOptions o;
        o.seeded = r.seeded;
        o.seed = r.runSeed;
        Harness h(std::move(o));
        h.play(std::string("wait 0.6\n") + r.before);
        h.newGame("Ana", "Okafor");
        for (int i = 0; i < 4; ++i) h.nextDay();
        const std::string log = h.output("log");
        const std::string state = h.output("state");
        if (firstLog.empty()) {
            firstLog = log;
            firstState = state;
            continue;
        }
        EXPECT_EQ(log, firstLog);
        EXPECT_EQ(state, firstState);
    }
    // Another seed is another life.
    Harness other;
    other.play("wait 0.6\nseed 8");
    other.newGame("Ana", "Okafor");
    for (int i = 0; i < 4; ++i) other.nextDay();
    EXPECT_NE(other.output("log"), firstLog);
}

// A script's text reaches a field as the terminal's does: escape sequences dropped whole.
TEST(ScriptDriver, ATypedTextLosesItsEscapeSequences) {
    Harness h;
    h.play(
        "wait 0.6\npress newGameButtonClick\nwait 0.6\ntype nameInputField "
        "An\x1b[1;5Da\x1b]0;t\x07");
    auto* field = h.game->engine.root()->FindIncludingInactive("nameInputField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetComponent<platform::InputField>()->text(), "Ana");
}

}  // namespace
