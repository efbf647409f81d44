// The pop-up on its own widgets, without a scene: the game's messages take it at once, a
// later part replacing an earlier one and a header staying until the pop-up is closed; our
// notices wait until it is closed, and one that a message interrupts comes back after it.
#include "mainscreen/infoPopUP.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class PopUp : public ::testing::Test {
protected:
    PopUp() {
        auto& panel = root.CreateChild("infoPopUp");
        auto& header = panel.CreateChild("headerObject");
        auto& additional = panel.CreateChild("additionalTextObject");
        pop.infoPopUp = &panel;
        pop.headerObject = &header;
        pop.additionalTextObject = &additional;
        pop.popUpText = &panel.CreateChild("popUpText").AddComponent<platform::Text>();
        pop.headerText = &header.AddComponent<platform::Text>();
        pop.additionalText = &additional.AddComponent<platform::Text>();
        pop.closePopUp();
    }
    // "header | body | additional" as the player sees them ("-" for a hidden part), or
    // "closed".
    std::string seen() const {
        if (!pop.isShown()) return "closed";
        auto part = [](platform::GameObject* o, platform::Text* t) {
            return o->activeSelf() ? std::string(t->text()) : std::string("-");
        };
        return part(pop.headerObject, pop.headerText) + " | " + std::string(pop.popUpText->text()) +
               " | " + part(pop.additionalTextObject, pop.additionalText);
    }
    // What the player sees, then after each close until it is closed for good.
    std::vector<std::string> closingEach() {
        std::vector<std::string> all;
        for (int i = 0; i < 8 && pop.isShown(); ++i) {
            all.push_back(seen());
            pop.closePopUp();
        }
        return all;
    }

    platform::GameObject root{"scene"};
    platform::GameObject& holder = root.CreateChild("UI Manager");
    infoPopUP& pop = holder.AddComponent<infoPopUP>();
};

const popUpMessage kCard{"Report card", "Grade: B", "Grade point average: 3.0"};
const popUpMessage kNotSaved{"Not saved", "Your life could not be saved", std::nullopt};

TEST_F(PopUp, TheGamesMessagesTakeItAtOnceAndNoticesWaitTheirTurn) {
    struct Case {
        const char* what;
        std::function<void(infoPopUP&)> arrive;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"header before body or after: the same",
         [](::infoPopUP& p) {
             p.headerTextpopUp("Meditate");
             p.popUp("I Meditated.");
         },
         {"Meditate | I Meditated. | -"}},
        {"a second call replaces the first; an earlier header stays",
         [](::infoPopUP& p) {
             p.popUp("I worked out.");
             p.headerTextpopUp("Gym");
             p.additionalTextPopUp("Health: +5");
             p.popUp("Take that");
         },
         {"Gym | Take that | Health: +5"}},
        {"a card, then a failed save: the card stays, the other follows",
         [](::infoPopUP& p) {
             p.notice(kCard);
             p.notice(kNotSaved);
         },
         {"Report card | Grade: B | Grade point average: 3.0",
          "Not saved | Your life could not be saved | -"}},
        {"a notice under a message waits for it",
         [](::infoPopUP& p) {
             p.popUp("I Meditated.");
             p.notice(kNotSaved);
         },
         {"- | I Meditated. | -", "Not saved | Your life could not be saved | -"}},
        {"a message over a card takes the pop-up; the card comes back, then the rest",
         [](::infoPopUP& p) {
             p.notice(kCard);
             p.notice(kNotSaved);
             p.popUp("Take that");
             p.additionalTextPopUp("Relationship: -5");
         },
         {"- | Take that | Relationship: -5", "Report card | Grade: B | Grade point average: 3.0",
          "Not saved | Your life could not be saved | -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrive(pop);
        EXPECT_EQ(closingEach(), c.seen);
        EXPECT_EQ(seen(), "closed");
        EXPECT_EQ(pop.noticesWaiting(), 0u);
    }
}

}  // namespace
