// What the script driver and the terminal see of a screen: which button a name or caption
// means, what pressing it does, and which labels a player can read.
#include "platform/text/UiQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

// A screen with a title, two lines of status and a row of buttons, and a pop-up (hidden at
// first) that covers all of it with a card, a message and an OK button at its foot.
class UiQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("Test", [this](GameObject& r) { build(r); });
        engine.LoadScene("Test");
    }

    Text& label(GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                Vec2 position, Vec2 size) {
        GameObject& o = parent.CreateChild(name);
        o.place(anchor, position, size);
        return o.AddComponent<Text>(text);
    }
    Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                   Vec2 position) {
        GameObject& o = parent.CreateChild(name);
        o.place({0, 0}, position, {160, 60});
        o.AddComponent<Panel>(0xFFFFFFFF, true);
        Button& b = o.AddComponent<Button>();
        b.AddListener([this, name] { pressed.push_back(name); });
        GameObject& c = o.CreateChild("Text");
        c.stretch();
        c.AddComponent<Text>(caption);
        return b;
    }

    void build(GameObject& r) {
        GameObject& screen = r.CreateChild("Screen");
        screen.stretch();
        screen.AddComponent<Panel>(0xF6F2EAFF, false);
        label(screen, "Title", "<b>Campus Days</b>", {0.5f, 1}, {0, -20}, {400, 50});
        label(screen, "Day", "Day:3", {0, 1}, {20, -100}, {200, 30});
        label(screen, "Age", "Age:18", {1, 1}, {-20, -100}, {200, 30});
        label(screen, "Spacer", "   ", {0.5f, 0.5f}, {0, 0}, {200, 30});
        // Low on the screen, just where the pop-up's OK button will come.
        label(screen, "Tip", "Press Next day to sleep.", {0.5f, 0}, {0, 70}, {300, 30});
        button(screen, "newGameButton", "<b>New game</b>", {20, 300});
        button(screen, "optionsButton", "Settings", {200, 300});
        button(screen, "settingsButton", "optionsButton", {380, 300});
        button(screen, "quitButton", "Quit", {20, 200}).interactable = false;
        button(screen, "hiddenButton", "Hidden", {200, 200}).gameObject().SetActive(false);
        button(screen, "shrunkButton", "Shrunk", {380, 200}).gameObject().rect.localScale = {0, 0};

        popup = &r.CreateChild("PopUp");
        popup->stretch();
        popup->AddComponent<Panel>(0x0B1220B3, true);
        popup->SetActive(false);
        GameObject& card = popup->CreateChild("PopUp Card");
        card.stretch(20, 40, 20, 40);
        card.AddComponent<Panel>(0xFFFFFFFF, true);
        label(card, "PopUp Text", "You found a wallet!", {0.5f, 0.5f}, {0, 100}, {400, 40});
        GameObject& ok = button(card, "okButton", "New game", {0, 0}).gameObject();
        ok.place({0.5f, 0}, {0, 10}, {200, 60});
    }

    std::vector<std::string> labelNames() {
        std::vector<std::string> out;
        for (Text* t : visibleLabels(engine)) out.push_back(t->gameObject().name);
        return out;
    }
    void showPopup() {
        popup->SetActive(true);
        engine.layout();
    }

    Engine engine;
    GameObject* popup = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(UiQueryTest, PlainTextDropsTagsAndOuterBlanks) {
    EXPECT_EQ(plainText("  <b>Next day</b>\n"), "Next day");
    EXPECT_EQ(plainText("<color=#fff> </color>"), "");
    EXPECT_EQ(plainText("a < b"), "a < b");
}

TEST_F(UiQueryTest, FindClickableByNameThenByCaption) {
    struct Case {
        const char* asked;
        const char* found;  // nullptr: nothing
    };
    const Case cases[] = {
        {"newGameButton", "newGameButton"},
        {"New game", "newGameButton"},  // by caption, tags and all stripped
        {"Settings", "optionsButton"},
        {"optionsButton", "optionsButton"},  // a name wins over another button's caption
        {"quitButton", "quitButton"},        // found, even though it cannot be pressed
        {"hiddenButton", nullptr},
        {"Hidden", nullptr},
        {"shrunkButton", nullptr},
        {"okButton", nullptr},  // its pop-up is not shown
        {"Title", nullptr},     // a label is not clickable
        {"nobody", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        GameObject* o = findClickable(engine, c.asked);
        if (!c.found) {
            EXPECT_EQ(o, nullptr) << o->name;
            continue;
        }
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name, c.found);
    }
    // With the pop-up up, the topmost button of that caption is the one meant.
    showPopup();
    ASSERT_NE(findClickable(engine, "New game"), nullptr);
    EXPECT_EQ(findClickable(engine, "New game")->name, "okButton");
}

TEST_F(UiQueryTest, PressReportsWhatAFingerWouldMeet) {
    struct Case {
        const char* asked;
        bool withPopup;
        PressOutcome outcome;
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {"newGameButton", false, PressOutcome::Pressed, {"newGameButton"}},
        {"Settings", false, PressOutcome::Pressed, {"optionsButton"}},
        {"nobody", false, PressOutcome::NotFound, {}},
        {"hiddenButton", false, PressOutcome::NotFound, {}},
        {"quitButton", false, PressOutcome::NotInteractable, {}},
        {"newGameButton", true, PressOutcome::Covered, {}},
        {"okButton", true, PressOutcome::Pressed, {"okButton"}},
        {"New game", true, PressOutcome::Pressed, {"okButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.asked << (c.withPopup ? " under the pop-up" : ""));
        popup->SetActive(c.withPopup);
        engine.layout();
        pressed.clear();
        PressResult r = press(engine, c.asked);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(pressed, c.pressed);
        if (c.outcome == PressOutcome::Covered) {
            EXPECT_EQ(r.detail, "PopUp Card");
        }
    }
}

TEST_F(UiQueryTest, ReachableMeansNothingCoversTheCentre) {
    GameObject& newGame = *findClickable(engine, "newGameButton");
    EXPECT_TRUE(reachable(engine, newGame));
    showPopup();
    EXPECT_FALSE(reachable(engine, newGame));
    EXPECT_TRUE(reachable(engine, *findClickable(engine, "okButton")));
}

TEST_F(UiQueryTest, VisibleLabelsTopToBottomAndNotUnderAPopUp) {
    // Left before right on one row; captions, blank labels and hidden ones left out.
    EXPECT_EQ(labelNames(), (std::vector<std::string>{"Title", "Day", "Age", "Tip"}));

    showPopup();
    // The tip lies under the pop-up's OK button; it is covered all the same.
    EXPECT_EQ(labelNames(), (std::vector<std::string>{"PopUp Text"}));

    popup->SetActive(false);
    engine.layout();
    EXPECT_EQ(labelNames().size(), 4u);
}

TEST_F(UiQueryTest, AScrollingListDoesNotHideALabelOverIt) {
    // A scroll view catches drags but draws nothing of its own: a note over an empty list
    // is there to be read.
    GameObject& frame = engine.root()->CreateChild("List");
    frame.place({0.5f, 0.5f}, {0, -200}, {400, 200});
    frame.AddComponent<ScrollView>();
    label(*engine.root(), "Note", "Nobody here yet.", {0.5f, 0.5f}, {0, -200}, {300, 30});
    engine.layout();
    auto names = labelNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Note"), names.end());
}

TEST_F(UiQueryTest, FindAnywhereSeesHiddenObjects) {
    ASSERT_NE(findAnywhere(engine, "PopUp Text"), nullptr);
    EXPECT_FALSE(findAnywhere(engine, "PopUp Text")->activeInHierarchy());
    EXPECT_EQ(findAnywhere(engine, "nobody"), nullptr);
}

}  // namespace
}  // namespace platform
