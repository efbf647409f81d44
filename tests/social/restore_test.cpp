// A continued life, through a real save file: its buddies, exes and partner are back on the
// screens, each once.
#include <gtest/gtest.h>

#include "social/socialSupport.h"

namespace {

// Plays a life until it has buddies, two exes and a partner, saves it, and continues it in a
// second Harness on the same folder. The first life has a block of its own, so it is gone before
// the second starts and only the saved file links them. The buddy count and the partner's name are
// kept outside the block for comparison.
TEST(ContinuedLife, ShowsTheSavedBuddiesExesAndPartnerOnce) {
    TempDir dir;
    size_t friends = 0;
    std::string partner;
    {
        SocialLife s("femaleButton", dir.path);
        s.h->play("press Love\npress Buddies\nwait 0.5\npress buddiesPanel Back");
        friends = s.p().buddyList.size();
        ASSERT_GT(friends, 0u);
        // The hook-up leaves one ex and the break-up below another, which makes the two expected.
        s.h->play("press Dating app\npress Hook up\npress closePopUp");
        s.h->play(
            "press Meet someone\npress relationshipButtonActivate\npress Break up\npress "
            "confirmBreakUp");
        s.h->play("press closePopUp\npress Exes\npress exesPanel Back");
        s.h->play("press Dating app\npress Date\npress closePopUp");
        partner = s.p().relationshipName;
        ASSERT_EQ(s.p().exList.size(), 2u);
        s.h->game->saveOnExit();
    }
    HarnessOptions o;
    o.dataDir = dir.path;
    Harness again(std::move(o));
    again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
    ASSERT_EQ(again.record().exList.size(), 2u);
    auto entries = [&](const char* grid) {
        int n = 0;
        // Children already destroyed but still attached would inflate the count.
        for (auto& c : platform::findAnywhere(again.game->engine, grid)->children())
            if (!c->destroyed()) ++n;
        return n;
    };
    again.play("press Love");
    EXPECT_EQ(again.show("relationshipButtonActivate"),
              partner + " (Boyfriend) | shown | interactable");
    EXPECT_NE(again.show("getRelationships").find("| hidden |"), std::string::npos);
    again.play("press Exes");
    EXPECT_EQ(entries("exesGrid"), 2);
    again.play("press exesPanel Back\npress Exes");
    EXPECT_EQ(entries("exesGrid"), 2);
    again.play("press exesPanel Back\npress Buddies\nwait 0.5");
    EXPECT_EQ(again.record().buddyList.size(), friends);  // none made anew
    EXPECT_EQ(entries("buddiesPanel Grid"), static_cast<int>(friends));
    again.play("press " + again.record().buddyList[0].buddyName);
    EXPECT_EQ(again.show("buddiesDetailedPanel"), "shown");
}

}  // namespace
