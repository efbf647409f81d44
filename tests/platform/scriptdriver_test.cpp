// What scripts are told about a screen that something covers, and the captions they can press.
#include <gtest/gtest.h>

#include <string>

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
