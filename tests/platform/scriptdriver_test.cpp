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

}  // namespace
