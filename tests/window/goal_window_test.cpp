// The goal's screens in the window, with the real fonts: the report card, the graduation with a
// long course name, every milestone reached, the story, the profile's average and the toast
// each keep their texts inside their boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "day/events.h"
#include "goal/goalLife.h"
#include "goal/milestones.h"
#include "mainscreen/infoPopUP.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Offscreen.h"
#include "platform/text/UiQuery.h"
#include "support/Harness.h"

namespace {

using platform::GameObject;

goalLife& aim(Harness& h) {
    return *h.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<goalLife>();
}

// Plays to `day`, past the forty-day panel and the report cards.
void playTo(Harness& h, int day) {
    while (h.record().dayCount < day) {
        h.nextDay();
        if (h.record().firstDay == 40) h.play("press wendlorPopUp Back");
        if (h.record().dayCount < day && h.game->popUp()->isShown()) h.play("press closePopUp");
        if (h.record().dayCount < day && aim(h).lifeStoryPanel->activeSelf())
            h.play("press lifeStoryPanel Back");
    }
}

class GoalWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        frame_ = platform::sdl::Offscreen::create(540, 960, error);
        ASSERT_TRUE(frame_) << error;
    }
    void TearDown() override {
        frame_.reset();
        platform::setActiveFontMetrics(nullptr);
    }
    // Every shown text of `screen` (and only of it) fits its box; returns how many it checked.
    int checkTextsFit(Harness& h, const char* screen) {
        frame_->render(h.game->engine, {});
        int checked = 0;
        std::vector<GameObject*> stack{platform::findAnywhere(h.game->engine, screen)};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o || !o->activeSelf()) continue;
            for (auto& c : o->children()) stack.push_back(c.get());
            auto* t = o->GetComponent<platform::Text>();
            if (!t || platform::plainText(t->text()).empty()) continue;
            const auto& box = o->rect.local;
            const platform::TextBlock& b = t->layout(box.w);
            EXPECT_LE(b.width, box.w + 0.5f) << o->name << ": \"" << t->text() << "\"";
            EXPECT_LE(b.height, box.h + 0.5f) << o->name << ": \"" << t->text() << "\"";
            ++checked;
        }
        return checked;
    }
    std::unique_ptr<platform::sdl::Offscreen> frame_;
};

TEST_F(GoalWindow, TheReportCardAndTheGraduationFitTheirCard) {
    Harness h;
    h.newGame();
    h.record().courseName = "Mechanical, Aerospace and Biomedical Engineering";
    playTo(h, 105);
    // A term lived worn out: its card has a line more.
    auto& term = aim(h).record.current;
    term.happinessSum = term.moodDays;
    term.lowHappinessDays = term.lowHealthDays = term.moodDays;
    term.healthSum = term.moodDays;
    playTo(h, 106);
    EXPECT_EQ(h.game->popUp()->headerText->text(), "Report card");
    EXPECT_NE(h.game->popUp()->popUpText->text().find("Worn out: happiness 10 or less"),
              std::string::npos);
    EXPECT_GE(checkTextsFit(h, "infoPopUp"), 3);
    h.play("press closePopUp");
    playTo(h, 840);
    while (!aim(h).graduationChoice->activeSelf()) {
        if (h.game->popUp()->isShown()) h.play("press closePopUp");
        h.nextDay();
    }
    // The graduation's card is its choice.
    EXPECT_GE(checkTextsFit(h, "graduationChoice"), 3);
    // A career: the story with its epilogue.
    h.play("press startCareer");
    EXPECT_TRUE(aim(h).lifeStoryPanel->activeSelf());
    EXPECT_GE(checkTextsFit(h, "lifeStoryPanel"), 3);
}

TEST_F(GoalWindow, EveryMilestoneReachedStillFitsTheListWhichScrolls) {
    Harness h;
    h.newGame();
    for (const auto& m : goal::milestones()) aim(h).record.milestones.push_back({m.id, 9999999});
    h.play("press onProfileButtonClick\npress showMilestones");
    EXPECT_GE(checkTextsFit(h, "milestonesPanel"), 3);
    // The list is taller than its frame: it scrolls, and the button under it stays reachable.
    auto* frame = platform::findAnywhere(h.game->engine, "milestonesScroll");
    auto* content = platform::findAnywhere(h.game->engine, "milestonesContent");
    EXPECT_GT(content->rect.world.h, frame->rect.world.h);
    EXPECT_EQ(h.show("showLifeStory").find("covered"), std::string::npos);
}

TEST_F(GoalWindow, TheToastAndTheProfileLineFit) {
    Harness h;
    h.newGame();
    h.record().employed = 1;
    h.record().hasDrivingLicense = 1;
    h.record().buddyList.resize(10);
    h.game->dayCycle()->updateHappiness(0);
    h.play("wait 0.1");
    EXPECT_EQ(h.show("milestoneToastText"), "Milestones: A first buddy and Ten buddies");
    EXPECT_GE(checkTextsFit(h, "milestoneToast"), 1);
    // The two longest milestones in one toast.
    auto* text = platform::findAnywhere(h.game->engine, "milestoneToastText")
                     ->GetComponent<platform::Text>();
    text->setText(
        "Milestones: Every statistic at 90 or more on one day and The dean's list three times");
    EXPECT_GE(checkTextsFit(h, "milestoneToast"), 1);
    h.play("wait 3\npress onProfileButtonClick");
    EXPECT_GE(checkTextsFit(h, "profilePanel"), 4);
}

}  // namespace
