// A builder claims its menu button, and the labels and objects the scene made for it, by name;
// a name the scene lacks is a builder's mistake and fails where the tests can see it.
#include "ui/ScreenContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "platform/Widgets.h"
#include "state/Content.h"
#include "state/storeGameInfo.h"
#include "ui/Ui.h"

namespace {

// A context needs a scene's root and the components on it, so the checks sit inside the scene's
// builder and run when the scene is loaded. Without LoadScene the test would check nothing.
TEST(ScreenContext, WiringFindsTheButtonOrSaysWhichIsMissing) {
    platform::Engine engine;
    player record;
    storeGameInfo owned;
    Content content;
    platform::SeededRandom random(1);
    engine.registerScene("s", [&](platform::GameObject& root) {
        auto& day = root.CreateChild("events").AddComponent<events>();
        platform::GameObject& manager = root.CreateChild("UI Manager");
        // The values are matched to the context's fields by position, so a field added or moved
        // there has to be added or moved here too.
        ui::ScreenContext ctx{root,
                              manager,
                              record,
                              content,
                              random,
                              day,
                              manager.AddComponent<UIController>(),
                              manager.AddComponent<infoPopUP>(),
                              manager.AddComponent<personality>(),
                              owned,
                              {}};
        // The handlers hold this local by reference, so the button may be clicked only while the
        // builder runs, not after the scene has loaded.
        int pressed = 0;
        // The old handler sets -1 so that the count tells the outcomes apart: 1 if only the new
        // handler ran, 0 if the old one ran before it, and -1 if the old one ran last or alone.
        auto& b = ui::button(root, "workButton", "Work", platform::ButtonRole::Secondary,
                             [&pressed] { pressed = -1; });
        ctx.wire("workButton", [&pressed] { ++pressed; });
        b.Click();
        EXPECT_EQ(pressed, 1);  // the new handler in place of the old one
        try {
            ctx.wire("wokrButton", [] {});
            // Reached only if wire() returned normally. Without it a missing button that raised
            // nothing would let the test pass.
            ADD_FAILURE() << "a missing button was wired without a word";
        } catch (const std::logic_error& e) {
            // The name is looked for with its quotes, so the message must give the exact name that
            // was asked for; the rest of its wording is left free here.
            EXPECT_NE(std::string(e.what()).find("\"wokrButton\""), std::string::npos);
        }
    });
    engine.LoadScene("s");
    engine.frame(0);
}

// The title's builders have no context: the same claims on a scene's root, as strict.
TEST(ScreenContext, AClaimFindsItsPartShownOrNotOrSaysWhatIsMissing) {
    platform::GameObject root("scene");
    // The references to the label and to the hidden panel are kept so that the claims below can be
    // compared by address: a claim must return the scene's own object, not another of the same
    // kind.
    auto& log = ui::label(root, "descriptionText", "", ui::type::body);
    // The button starts without a handler, so the one wired below is its first.
    ui::button(root, "showHall", "Hall of lives", platform::ButtonRole::Secondary, nullptr);
    platform::GameObject& hidden = root.CreateChild("profilePanel");
    // Builders claim parts of panels that are not on show yet, so a claim has to find inactive
    // objects as well.
    hidden.SetActive(false);
    hidden.CreateChild("termText");  // a label's name on something that is no label

    EXPECT_EQ(ui::claimText(root, "descriptionText"), &log);
    EXPECT_EQ(ui::claim(root, "profilePanel"), &hidden);
    int pressed = 0;
    ui::wire(root, "showHall", [&pressed] { ++pressed; });
    // Click() is called on the component itself, so nothing has to be laid out or drawn for the
    // handler to run.
    root.FindIncludingInactive("showHall")->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(pressed, 1);

    // Each claim is wrapped in a function so that it throws inside the loop's try block and not
    // while the table is being built.
    struct Case {
        const char* what;
        std::function<void()> claim;
        const char* said;
    };
    // A claim can miss in two ways: nothing has the name, or the object that has it is of the
    // wrong kind. Both give the same message, so termText, which exists as a plain object, is
    // reported just like dayTxt, which does not exist.
    const Case cases[] = {
        {"a label that is not there", [&] { ui::claimText(root, "dayTxt"); },
         "no label named \"dayTxt\" to fill"},
        {"a name on something that is no label", [&] { ui::claimText(root, "termText"); },
         "no label named \"termText\" to fill"},
        {"an object that is not there", [&] { ui::claim(root, "profilPanel"); },
         "no object named \"profilPanel\" to claim"},
        {"a button that is not there", [&] { ui::wire(root, "showHal", [] {}); },
         "no button named \"showHal\" to wire"},
        {"a label's name on a button", [&] { ui::wire(root, "descriptionText", [] {}); },
         "no button named \"descriptionText\" to wire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.claim();
            ADD_FAILURE() << "claimed without a word";
        } catch (const std::logic_error& e) {
            // The whole message is compared, so a change of wording in the claims has to be made
            // in this table too. An exception of another type is not caught here and fails the
            // test.
            EXPECT_EQ(std::string(e.what()), c.said);
        }
    }
}

}  // namespace
