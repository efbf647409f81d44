// The one yes-or-no question, in its three forms (a screen that only goes ahead or back, a
// screen with a no of its own, a card over another screen), pressed as a finger would: an
// answer hides the question before it acts, Back only leaves, and the parts keep the names
// scripts press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/text/UiQuery.h"
#include "ui/Ui.h"

namespace {

using platform::GameObject;
using platform::PressOutcome;

struct Form {
    const char* what;
    bool noOfItsOwn;
    bool onCard;
    bool keepsStatus;
    // The names pressed: the yes, the no, and a Back that only leaves (none on a card, where
    // the no is the Back).
    const char* yes;
    const char* no;
    const char* back;
};

TEST(Question, AnAnswerHidesTheQuestionThenActsAndBackOnlyLeaves) {
    const Form forms[] = {
        {"a screen that goes ahead or back", false, false, false, "onQuitYesButtonClicked",
         "askedPanel Back", nullptr},
        {"a screen with a no of its own", true, false, true, "onGymYesClicked", "onGymNoClicked",
         "askedPanel Back"},
        {"a card over another screen", true, true, false, "onBuyButtonClicked", "closeAssetPopUp",
         nullptr},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        platform::Engine engine;
        std::vector<std::string> said;
        ui::Question q{};
        engine.registerScene("s", [&](GameObject& root) {
            ui::Ask ask;
            ask.title = "Asked";
            ask.yesCaption = "Go ahead";
            ask.noCaption = "Rather not";
            // What each answer finds: the question already gone.
            ask.onYes = [&] {
                said.push_back(q.overlay.root->activeSelf() ? "yes, shown" : "yes");
            };
            if (f.noOfItsOwn)
                ask.onNo = [&] {
                    said.push_back(q.overlay.root->activeSelf() ? "no, shown" : "no");
                };
            ask.textName = "askedText";
            ask.yesName = f.yes;
            ask.noName = f.no;
            ask.keepsStatusInSight = f.keepsStatus;
            ask.onCard = f.onCard;
            q = ui::question(root, "askedPanel", std::move(ask));
        });
        engine.LoadScene("s");
        ASSERT_NE(q.overlay.root, nullptr);
        EXPECT_FALSE(q.overlay.root->activeSelf());  // shown by the asker
        EXPECT_EQ(q.text->gameObject().name, "askedText");
        EXPECT_EQ(q.yes->caption()->text(), "Go ahead");
        EXPECT_EQ(q.no->caption()->text(), "Rather not");
        EXPECT_EQ(q.no->gameObject().tag == "Back", !f.noOfItsOwn || f.onCard);
        GameObject* status = q.overlay.root->FindIncludingInactive("askedPanel Status");
        EXPECT_EQ(status && !status->tag.empty(), f.keepsStatus);

        auto ask = [&](const char* press) {
            q.overlay.root->SetActive(true);
            engine.layout();
            EXPECT_EQ(platform::press(engine, press).outcome, PressOutcome::Pressed) << press;
            EXPECT_FALSE(q.overlay.root->activeSelf()) << press;
        };
        ask(f.yes);
        ask(f.no);
        if (f.back) ask(f.back);
        const std::vector<std::string> expected =
            f.noOfItsOwn ? std::vector<std::string>{"yes", "no"} : std::vector<std::string>{"yes"};
        EXPECT_EQ(said, expected);
    }
}

}  // namespace
