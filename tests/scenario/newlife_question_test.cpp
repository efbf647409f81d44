// A new game over a saved life asks first, on the title and on the main screen's New life;
// without a saved life nothing is asked.
#include <gtest/gtest.h>

#include <string>

#include "support/Harness.h"

namespace {

// Checks when a new game asks before it replaces a saved life, and that agreeing once is enough.
// The title's question needs a life left by an earlier game, so a helper plays and quits one in a
// folder that a second harness then opens; the other tests use one harness. Panels report exactly
// "shown", which the helper compares whole, so it does not suit buttons, whose report also carries
// a label and state.
bool shown(Harness& h, const std::string& name) {
    return h.show(name) == "shown";
}

// A life of three days, quit and saved in `dir`.
void liveThreeDays(const std::filesystem::path& dir) {
    HarnessOptions o;
    o.dataDir = dir;
    // The harness ends with this function, so the folder is free when the caller opens it as the
    // next game.
    Harness h(std::move(o));
    h.newGame();
    // The life starts on day 1, so two more days give the day 3 that the question names.
    h.nextDay();
    h.nextDay();
    h.play("press quitButton\npress onQuitYesButtonClicked\nwait 1");
}

TEST(NewLifeQuestion, WithoutASavedLifeNothingIsAsked) {
    Harness h;
    h.play("wait 0.6\npress New game\nwait 0.6");
    EXPECT_FALSE(shown(h, "newLifeQuestion"));
    EXPECT_TRUE(shown(h, "inputNamePanel"));
}

TEST(NewLifeQuestion, TheTitleAsksBeforeReplacingASavedLife) {
    TempDir dir;
    liveThreeDays(dir.path);
    HarnessOptions o;
    o.dataDir = dir.path;
    Harness h(std::move(o));
    h.play("wait 0.6\npress New game\nwait 0.6");
    ASSERT_TRUE(shown(h, "newLifeQuestion"));
    EXPECT_EQ(h.show("newLifeQuestionText"),
              "Start a new life? Your saved life, day 3, will be replaced.");
    EXPECT_FALSE(shown(h, "inputNamePanel"));
    h.play("press No, keep it\nwait 0.6");
    EXPECT_FALSE(shown(h, "newLifeQuestion"));
    EXPECT_FALSE(shown(h, "inputNamePanel"));
    EXPECT_EQ(h.show("continueGameButton"), "Continue | shown | interactable");
    h.play("press New game\npress Yes, start anew\nwait 0.6");
    EXPECT_TRUE(shown(h, "inputNamePanel"));
}

TEST(NewLifeQuestion, TheMainScreensNewLifeAsksOnce) {
    Harness h;
    h.newGame();
    h.nextDay();
    h.play("press New life");
    ASSERT_TRUE(shown(h, "newLifeQuestion"));
    EXPECT_EQ(h.show("newLifeQuestionText"),
              "Start a new life? Your saved life, day 2, will be replaced.");
    h.play("press No, keep it");
    // Declining must leave the player in the running life, not on the title.
    EXPECT_EQ(h.game->engine.sceneName(), Game::kMainScene);
    h.play("press New life\npress confirmNewLife\nwait 0.6");
    ASSERT_EQ(h.game->engine.sceneName(), Game::kTitleScene);
    h.play("press New game\nwait 0.6");
    EXPECT_FALSE(shown(h, "newLifeQuestion")) << "agreed to on the main screen already";
    EXPECT_TRUE(shown(h, "inputNamePanel"));
}

}  // namespace
