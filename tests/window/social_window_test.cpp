// The social screens drawn offscreen with the real fonts: every name, caption and card text
// fits the box it is given.
#if CAMPUS_HAVE_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/Offscreen.h"
#include "platform/text/UiQuery.h"
#include "support/Harness.h"
#include "support/TextsFit.h"

namespace {

using platform::GameObject;
using platform::sdl::Offscreen;

// Checks on a 540 by 960 offscreen frame that social texts stay inside their boxes. One test plays
// a script per screen on a fresh life, renders it and measures what is shown; the other builds
// pop-up sentences from the content tables and measures each against the pop-up body. Both end by
// dropping the frame and clearing the active font metrics, which are shared by the whole process.
struct Screen {
    const char* name;
    // Commands for Harness::play, one to a line, run in order from the main screen of a new life.
    const char* script;
};

TEST(SocialWindow, EveryTextOfTheSocialScreensFitsItsBox) {
    // Set before the frame is created, because SDL reads the variable when its video starts; the
    // dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto frame = Offscreen::create(540, 960, error);
    ASSERT_TRUE(frame) << error;
    const std::vector<Screen> screens = {
        {"love", "press Love"},
        {"dating app", "press Love\npress Dating app"},
        {"exes",
         "press Love\npress Dating app\npress Hook up\npress closePopUp\npress Meet "
         "someone\npress relationshipButtonActivate\npress Break up\npress "
         "confirmBreakUp\npress closePopUp\npress Exes"},
        {"ex",
         "press Love\npress Dating app\npress Hook up\npress closePopUp\npress Exes\npress "
         "exButton"},
        {"are you sure",
         "press Love\npress Meet someone\npress relationshipButtonActivate\n"
         "press Break up"},
        {"buddies", "press Love\npress Buddies\nwait 0.5"},
        {"buddy", "press Love\npress Buddies\nwait 0.5\npress buddyButton"},
        {"partner", "press Love\npress Meet someone\npress relationshipButtonActivate"},
        {"argument",
         "press Love\npress Meet someone\npress relationshipButtonActivate\n"
         "press Argue\nwait 1.1"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // A new harness for each screen, so nothing one script opened or changed carries into the
        // next.
        Harness h;
        h.newGame();
        h.record().socialLife = 100;  // the longest list
        h.play(s.script);
        frame->render(h.game->engine, {});
        // At least four texts must be counted, so a nearly empty screen cannot pass.
        EXPECT_GT(everyShownTextFits(*h.game->engine.root()), 3);
    }
    frame.reset();
    platform::setActiveFontMetrics(nullptr);
}

// Every authored sentence a partner or buddy action can show fits the pop-up's body.
TEST(SocialWindow, EveryPartnerAndBuddySentenceFitsThePopUp) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto frame = Offscreen::create(540, 960, error);
    ASSERT_TRUE(frame) << error;
    Harness h;
    h.newGame();
    frame->render(h.game->engine, {});
    GameObject* body = platform::findAnywhere(h.game->engine, "popUpText");
    ASSERT_NE(body, nullptr);
    auto* text = body->GetComponent<platform::Text>();
    // Hidden objects are not laid out: measure the body as the shown pop-up has it.
    GameObject* popUp = platform::findAnywhere(h.game->engine, "infoPopUp");
    ASSERT_NE(popUp, nullptr);
    popUp->SetActive(true);
    h.game->engine.layout();
    // Copied as plain numbers, so they still hold once the pop-up is hidden again.
    const float w = body->rect.local.w, height = body->rect.local.h;
    popUp->SetActive(false);
    ASSERT_GT(height, 0);
    // The longest first and last names of the tables.
    const std::string name = "Valentina Papadopoulos";
    std::vector<std::string> sentences;
    for (const auto& r : h.game->content->arguments.m_Items) {
        // One sentence serves both flags: "Girlfriend" is a letter longer than "Boyfriend".
        if (r.boyfriend == 1 || r.girlfriend == 1)
            sentences.push_back("\n <b>" + name + " (Girlfriend): </b> \n" + r.argumentName + "\n" +
                                r.outcome + "\n");
        // Not an else: a row flagged for partners and buddies yields two sentences.
        if (r.buddies == 1)
            sentences.push_back("\n <b>" + name + " (Buddy):</b> \n" + r.argumentName + "\n" +
                                r.outcome + "\n");
    }
    for (const auto& r : h.game->content->hangOut.m_Items)
        if (r.buddies == 1)
            sentences.push_back("\n <b>" + name + " (Buddy): \n </b>" + r.hangOutName + "\n" +
                                r.outcome + "\n");
    // Empty or nearly empty tables would let the loop below pass without proving anything.
    ASSERT_GT(sentences.size(), 10u);
    for (const std::string& s : sentences) {
        text->setText(s);
        // Wrapped at the width measured above; the half unit allows for rounding, so a 200 unit
        // body accepts 200.4 but not 200.6.
        EXPECT_LE(text->layout(w).height, height + 0.5f) << s;
    }
    frame.reset();
    platform::setActiveFontMetrics(nullptr);
}

}  // namespace

#endif
