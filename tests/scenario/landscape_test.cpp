// A phone on its side: the screens laid out 540 units high and as wide as the phone makes
// them play as they do upright. Every press is a finger's (the script's press scrolls a card's
// body or a list to the button and taps its centre, refused if anything else is there), and
// the life comes out the same, day by day.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/text/UiQuery.h"
#include "support/Harness.h"

namespace {

// A few days of activities: the gym's question, college, a job applied for from its list, a
// vehicle bought over the question on its card, a classmate's detail, the settings and the
// chart, each left by its Back.
const char* const kDays[] = {
    "press selfButton\npress onGymButtonClicked\npress onGymYesClicked\npress closePopUp\n"
    "press selfPanel Back\npress collegeButton\npress studyHarder\npress closePopUp\n"
    "press collegeLifePanel Back",
    "press workButton\npress onPartTimeJobsButtonClick\nwait 1\npress firstOffer\npress Employ\n"
    "press closePopUp\npress jobsPanel Back",
    "press assetsButton\npress onVehiclesButtonClicked\npress buyVehicles\nwait 3\n"
    "press assetOffer1\npress onBuyButtonClicked\npress closePopUp\npress backButtonPressed",
    "press collegeButton\npress getClassmates\nwait 2\npress classmateNameButton0\n"
    "press classmatesPanelDetailed Back\npress classMatesPanel Back\npress collegeLifePanel Back",
    "press onProfileButtonClick\npress showSettings\npress settingsPanel Back\npress showChart\n"
    "press chartPanel Back\npress profilePanel Back",
};

std::string playedOn(platform::Vec2 canvas) {
    Harness h;
    h.newGame();
    h.record().Bank = 5000;  // enough for the vehicle
    h.game->engine.setCanvasSize(canvas);
    std::string life;
    for (std::string day : kDays) {
        // The first job offered, whichever it is.
        if (const size_t at = day.find("firstOffer"); at != std::string::npos) {
            h.play(day.substr(0, at - 6));
            platform::GameObject* grid = h.game->engine.Find("partTimeJobsPanel Grid");
            if (!grid || grid->children().empty()) {
                ADD_FAILURE() << "no job offered";
                return "";
            }
            day = "press " + grid->children().front()->name + day.substr(at + 10);
        }
        h.play(day);
        h.nextDay();
        life += std::to_string(h.record().Bank) + " " + std::to_string(h.record().hoursLeft) + "|";
    }
    for (const auto& entry : h.record().actionLog) {
        life += entry;
        life += "\n";
    }
    return life;
}

TEST(Landscape, ActivitiesPlayOnAPhoneOnItsSideAsTheyDoUpright) {
    const std::string upright = playedOn({platform::kCanvasWidth, platform::kCanvasHeight});
    for (const char* done : {"I worked out at the gym", "I decided to study hard",
                             "I started a job", "I have bought a"})
        ASSERT_NE(upright.find(done), std::string::npos) << done << " in\n" << upright;
    struct Shape {
        const char* what;
        platform::Vec2 canvas;
    };
    for (Shape s : {Shape{"844 x 390", {1169, 540}}, Shape{"640 x 360", {960, 540}},
                    Shape{"a tablet", {720, 960}}}) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(playedOn(s.canvas), upright);
    }
}

// What a reader reads of a card on a phone on its side: a text its body keeps scrolled out of
// sight (the settings' seed, below the frame at 640 x 360) is read, as the reader scrolls to
// it; what the card covers (the main screen's log) is not.
TEST(Landscape, AReaderReadsACardsBodyWholeHoweverItIsScrolled) {
    Harness h;
    h.newGame();
    h.play("press onProfileButtonClick\npress showSettings");
    h.game->engine.setCanvasSize({960, 540});
    platform::Engine& e = h.game->engine;
    const platform::GameObject* seed = e.Find("seedText");
    const platform::GameObject* frame = e.Find("settingsPanel Frame");
    ASSERT_TRUE(seed && frame);
    ASSERT_LT(seed->rect.world.top(), frame->rect.world.y) << "scrolled out of sight";
    std::vector<std::string> read;
    for (const platform::GameObject* o : platform::visibleReadables(e)) read.push_back(o->name);
    EXPECT_NE(std::find(read.begin(), read.end(), "seedText"), read.end());
    EXPECT_NE(std::find(read.begin(), read.end(), "settingsPanel Title"), read.end());
    for (const char* under : {"dayText", "playerNameGamePanel"}) {
        ASSERT_NE(e.Find(under), nullptr) << under;
        EXPECT_EQ(std::find(read.begin(), read.end(), under), read.end()) << under;
    }
}

}  // namespace
