// The shared screen parts: a list panel filled while input is blocked, entries that a finger
// (or a script, or the terminal) reaches by scrolling, and the candidate draw.
#include "ui/ListPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/text/UiQuery.h"
#include "state/candidates.h"

namespace {

using platform::GameObject;
using platform::PressOutcome;

// The scene holds two panels so that a test can tell whether an entry landed in the right one.
// Both pointers stay null until the scene's builder has run, and the panels they point to belong
// to the scene. Each entry's listener writes its number to `pressed`, which shows both which
// entries were pressed and in what order.
class ListPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("Test", [this](GameObject& root) {
            list = &ui::listPanel(root, "peoplePanel", "People", 80, "Nobody here yet.");
            other = &ui::listPanel(root, "otherPanel", "Others");
            list->Show();
        });
        engine.LoadScene("Test");
        engine.frame(0);
    }
    // The object's name and the title differ, personButton3 against Person 3, and tests press by
    // either one. Title and listener are set before the move, which hands the entry's object to
    // the list.
    void addPerson(int i) {
        ui::Entry e = ui::makeEntry("personButton" + std::to_string(i), true);
        e.title->setText("Person " + std::to_string(i));
        e.button->AddListener([this, i] { pressed.push_back(i); });
        list->add(std::move(e.object));
    }

    platform::Engine engine;
    ui::ListPanel* list = nullptr;
    ui::ListPanel* other = nullptr;
    std::vector<int> pressed;
};

TEST_F(ListPanelTest, EntriesGoIntoTheirOwnPanelWhicheverPanelIsShown) {
    other->Show();  // shown over the list: a tag lookup would now find this panel's grid
    for (int i = 0; i < 3; ++i) addPerson(i);
    list->Hide();  // and leaving the list while it fills changes nothing either
    addPerson(3);
    // Three entries were added under the other panel and one after the list was hidden. All four
    // must be here and none in the other panel.
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(other->count(), 0);
    EXPECT_EQ(list->grid->tag, "GridWithOurElements");
}

TEST_F(ListPanelTest, FillingBlocksTheEntriesAndHidesTheWayBack) {
    addPerson(0);
    list->beginFill();
    engine.frame(0);
    // During a fill the entry exists but its press is refused, and there is no Back to find, so
    // the screen can be neither used nor left half filled.
    EXPECT_EQ(platform::press(engine, "personButton0").outcome, PressOutcome::Covered);
    EXPECT_EQ(platform::press(engine, "Back").outcome, PressOutcome::NotFound);
    list->endFill();
    engine.frame(0);
    EXPECT_EQ(platform::press(engine, "Person 0").outcome, PressOutcome::Pressed);
    // Exactly one 0 shows that the refused press did not run the listener, either at once or later
    // when the fill ended.
    EXPECT_EQ(pressed, std::vector<int>{0});
}

TEST_F(ListPanelTest, AnEntryBelowTheFrameIsScrolledToAndPressed) {
    for (int i = 0; i < 40; ++i) addPerson(i);
    engine.frame(0);
    GameObject* last = engine.root()->Find("personButton39");
    ASSERT_NE(last, nullptr);
    // This makes sure the test means something: the entry's centre lies outside the visible part
    // of the list, so the press below can only succeed by scrolling. If the panel ever showed all
    // forty rows, more entries would be needed.
    EXPECT_FALSE(last->rect.clip.contains(last->rect.world.center()));
    EXPECT_TRUE(platform::reachable(engine, *last));  // the terminal lists it
    EXPECT_EQ(platform::press(engine, "personButton39").outcome, PressOutcome::Pressed);
    // and back up to the first
    EXPECT_EQ(platform::press(engine, "personButton0").outcome, PressOutcome::Pressed);
    // The numbers show that the intended entries were hit, not a neighbour that scrolling had put
    // in their place.
    EXPECT_EQ(pressed, (std::vector<int>{39, 0}));
}

TEST_F(ListPanelTest, RemovingAnEntryClosesTheGapAndAnEmptyListSaysSo) {
    // The sentence for an empty list is an object of its own, named after the panel. It is found
    // while there are no entries, not found once some are added, and found again after clear().
    GameObject* empty = engine.root()->Find("peoplePanel Empty");
    ASSERT_NE(empty, nullptr);
    for (int i = 0; i < 3; ++i) addPerson(i);
    EXPECT_EQ(engine.root()->Find("peoplePanel Empty"), nullptr);
    GameObject* middle = engine.root()->Find("personButton1");
    list->remove(*middle);
    engine.frame(0);
    EXPECT_EQ(list->count(), 2);
    GameObject* third = engine.root()->Find("personButton2");
    // Rows run downwards, so y falls by one row height per row. personButton2 was the third row
    // and must now be the second, at minus one row height; at minus two the gap would still be
    // there.
    EXPECT_FLOAT_EQ(third->rect.anchoredPosition.y, -list->rowHeight);
    list->clear();
    engine.frame(0);
    EXPECT_EQ(list->count(), 0);
    EXPECT_NE(engine.root()->Find("peoplePanel Empty"), nullptr);
}

// The two flags are independent: a row can fit men, women, both (1, 1) or nobody (0, 0).
struct Row {
    int male, female;
};

TEST(CandidateDraw, RedrawsUntilTheGenderFitsAndRefusesWhenNothingCan) {
    std::vector<Row> rows{{1, 0}, {0, 1}, {0, 0}, {0, 1}};
    platform::ScriptedRandom random;
    // These are the row numbers the draw will be given, in order. The first two rows do not fit a
    // woman, so the draw has to go on to the third number.
    for (int v : {0, 2, 3}) random.pushInt(v);
    int position = -1;
    auto female = [](const Row& r) { return candidates::fitsGender("Female", r.male, r.female); };
    ASSERT_TRUE(candidates::drawFitting(rows, random, position, female));
    EXPECT_EQ(position, 3);  // 0 is for men, 2 for nobody

    std::vector<Row> menOnly{{1, 0}};
    position = -1;
    // No row fits, so redrawing until one does would never end. The draw reports false and leaves
    // the position at -1, so a caller must check the result before using the position as an index.
    EXPECT_FALSE(candidates::drawFitting(menOnly, random, position, female));
    EXPECT_EQ(position, -1);
    // An unknown gender fits no row, even one with both flags set.
    EXPECT_FALSE(candidates::fitsGender("Other", 1, 1));
}

TEST(CandidateDraw, ARebuildReplacesTheListInsteadOfGrowingIt) {
    std::vector<Row> rows{{1, 0}, {0, 1}, {1, 1}};
    std::vector<int> list;
    auto keepMen = [](const Row& r) { return r.male == 1; };
    auto make = [](const Row& r) { return r.female; };
    candidates::rebuild(list, rows, keepMen, make);
    // The men are rows 0 and 2, whose female flags are 0 and 1, so one rebuild gives {0, 1}. A
    // second one that appended would give {0, 1, 0, 1}.
    candidates::rebuild(list, rows, keepMen, make);
    EXPECT_EQ(list, (std::vector<int>{0, 1}));
}

}  // namespace
