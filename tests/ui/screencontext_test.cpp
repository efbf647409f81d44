// A builder claims its menu button by name; a name the scene lacks is a builder's mistake and
// fails where the tests can see it.
#include "ui/ScreenContext.h"

#include <gtest/gtest.h>

#include "day/events.h"
#include "mainscreen/UIController.h"
#include "mainscreen/infoPopUP.h"
#include "newlife/personality.h"
#include "platform/Widgets.h"
#include "state/Content.h"
#include "ui/Ui.h"

namespace {

TEST(ScreenContext, WiringFindsTheButtonOrSaysWhichIsMissing) {
    platform::Engine engine;
    player record;
    Content content;
    platform::SeededRandom random(1);
    engine.registerScene("s", [&](platform::GameObject& root) {
        auto& day = root.CreateChild("events").AddComponent<events>();
        platform::GameObject& manager = root.CreateChild("UI Manager");
        ui::ScreenContext ctx{root,
                              manager,
                              record,
                              content,
                              random,
                              day,
                              manager.AddComponent<UIController>(),
                              manager.AddComponent<infoPopUP>(),
                              manager.AddComponent<personality>()};
        int pressed = 0;
        auto& b = ui::button(root, "workButton", "Work", platform::ButtonRole::Secondary,
                             [&pressed] { pressed = -1; });
        ctx.wire("workButton", [&pressed] { ++pressed; });
        b.Click();
        EXPECT_EQ(pressed, 1);  // the new handler in place of the old one
        try {
            ctx.wire("wokrButton", [] {});
            ADD_FAILURE() << "a missing button was wired without a word";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"wokrButton\""), std::string::npos);
        }
    });
    engine.LoadScene("s");
    engine.frame(0);
}

}  // namespace
