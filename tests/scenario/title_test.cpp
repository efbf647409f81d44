// The title screen and the new-game form, played through the script driver: the start
// button's rule, the names as stored, the random identity, the first day's values.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainscreen/UIController.h"
#include "newlife/personality.h"
#include "platform/Format.h"
#include "platform/RichText.h"
#include "support/Harness.h"

namespace {

class TitleForm : public ::testing::Test {
protected:
    void SetUp() override { h.play("wait 0.6\npress newGameButtonClick\nwait 0.6"); }
    platform::InputField& field(const char* name) {
        return *h.game->engine.root()->Find(name)->GetComponent<platform::InputField>();
    }
    bool startEnabled() {
        return h.show("startButton").find("| interactable") != std::string::npos;
    }
    void typeBoth(const std::string& first, const std::string& last) {
        field("nameInputField").setTextAsTyped(first);
        field("lastNameInputField").setTextAsTyped(last);
        h.play("wait 0.02");
    }
    Harness h;
};

TEST_F(TitleForm, StartButtonFollowsTheNameFieldsEveryFrame) {
    const struct {
        const char* first;
        const char* last;
        bool enabled;
    } steps[] = {
        {"", "", false},         {"Ana", "", false},    // a first name alone changes nothing
        {"Ana", "Okafor", true}, {"Ana", "", true},     // clearing the last name keeps it on
        {"", "", false},         {"   ", "Lee", true},  // blanks count as typed characters
    };
    for (const auto& s : steps) {
        typeBoth(s.first, s.last);
        EXPECT_EQ(startEnabled(), s.enabled) << "\"" << s.first << "\" \"" << s.last << "\"";
    }
}

TEST_F(TitleForm, StartStoresTrimmedNamesAndTheChosenGender) {
    typeBoth("  Ana Maria ", " de la Cruz  ");
    h.play("press femaleButton\npress maleButton\npress femaleButton\npress startButton\nwait 0.2");
    EXPECT_EQ(h.game->engine.sceneName(), Game::kMainScene);
    EXPECT_EQ(h.record().name, "Ana Maria");
    EXPECT_EQ(h.record().secondName, "de la Cruz");
    EXPECT_EQ(h.record().gender, "Female");
    h.play("wait 0.7");
    EXPECT_EQ(h.show("playerNameGamePanel"), "Ana Maria de la Cruz");
}

TEST_F(TitleForm, ABlankFirstNameIsStoredEmpty) {
    typeBoth("   ", "Lee");
    h.play("press startButton\nwait 0.2");
    EXPECT_EQ(h.record().name, "");
    EXPECT_EQ(h.record().secondName, "Lee");
}

TEST_F(TitleForm, ARandomIdentityPicksTheGenderOfItsFirstName) {
    const auto& table = h.game->content->names;
    for (int i = 0; i < 12; ++i) {
        h.play("press PickRandomly");
        const auto& drawn = table.ChooseName();
        EXPECT_EQ(field("nameInputField").text(), drawn.Name);
        EXPECT_FALSE(field("lastNameInputField").text().empty());
        bool male = drawn.Gender == "Male";
        EXPECT_EQ(h.show("maleButton").find("| not interactable") != std::string::npos, male)
            << drawn.Name;
        EXPECT_EQ(h.show("femaleButton").find("| not interactable") != std::string::npos, !male)
            << drawn.Name;
    }
    h.play("press startButton\nwait 0.2");
    EXPECT_EQ(h.record().gender, table.ChooseName().Gender);
}

TEST_F(TitleForm, CancelBringsTheTitleBack) {
    h.play("press cancelNamePopUP\nwait 0.6");
    EXPECT_EQ(h.show("newGameButtonClick"), "New game | shown | interactable");
    EXPECT_EQ(h.show("inputNamePanel"), "hidden");
}

TEST(FirstDay, AgeAndStatisticsComeFromTheTables) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        HarnessOptions options;
        options.seed = seed;
        Harness h(std::move(options));
        h.newGame();
        const player& p = h.record();
        bool ageInTable = false;
        for (int i = 0; i < personality::kAgeTableSize; ++i)
            ageInTable |= personality::ageTableEntry(i) == p.age;
        EXPECT_TRUE(ageInTable) << p.age;
        EXPECT_GE(p.birthDay, 1);
        EXPECT_LE(p.birthDay, 364);
        EXPECT_EQ(h.show("ageText"), "Age:" + std::to_string(p.age));
        // Every statistic lies within the ranges of one personality band.
        bool fits = false;
        for (const auto& b : h.game->content->personalityTraits.m_Items)
            fits |= p.health >= b.minLevel && p.health <= b.maxLevel &&
                    p.happiness >= b.minHappiness && p.happiness <= b.maxHappiness &&
                    p.appearance >= b.minAppearance && p.appearance <= b.maxAppearance &&
                    p.socialLife >= b.minSocialLife && p.socialLife <= b.maxSocialLife &&
                    p.Intelligence >= b.minIntelligence && p.Intelligence <= b.maxIntelligence;
        EXPECT_TRUE(fits) << "seed " << seed;
        EXPECT_EQ(h.show("healthBar"), platform::fmt::General(p.health));
        EXPECT_EQ(h.show("intelligenceBar"), platform::fmt::General(p.Intelligence));
        EXPECT_EQ(h.show("hoursLeftText"), "Hours left:" + std::to_string(p.hoursLeft));
        EXPECT_EQ(h.show("playerMoneyText"), std::to_string(p.Bank));
        // The family's pocket money and balance come from its income class.
        const householdIncome::name* row = nullptr;
        for (const auto& r : h.game->content->household.all_names)
            if (r.houseHoldName == p.houseHoldIncome) row = &r;
        ASSERT_NE(row, nullptr);
        EXPECT_GE(p.pocketMoney, row->minPocketMoney);
        EXPECT_LT(p.pocketMoney, std::max(row->maxPocketMoney, row->minPocketMoney + 1));
        EXPECT_GE(p.Bank, row->minStart);
    }
}

TEST(FirstDay, EighteenComesUpInThirteenOfThirtyDraws) {
    int eighteen = 0;
    for (int i = 0; i < personality::kAgeTableSize; ++i)
        eighteen += personality::ageTableEntry(i) == 18;
    EXPECT_EQ(eighteen, 13);
    EXPECT_EQ(personality::ageTableEntry(personality::kAgeTableSize - 1), 26);
}

TEST(FirstDay, ANewLifeInTheSameRunKeepsOnlyTheKeptFields) {
    Harness h;
    h.newGame();
    player& p = h.record();
    p.collegeName = "Old Hill College";
    p.relationshipName = "Sam Ortiz";
    p.pickedJobName = "Barista";
    p.classmatesList.push_back({});
    p.exList.push_back({});
    h.game->storeGameInfo.ownedGadgetLists.push_back({});
    for (int i = 0; i < 3; ++i) h.nextDay();
    h.play("press newGameLoad\npress confirmNewLife\nwait 0.1");
    EXPECT_EQ(h.game->engine.sceneName(), Game::kTitleScene);
    h.newGame("Bo", "Lind", "maleButton");
    EXPECT_EQ(p.actionLog.size(), 4u);
    EXPECT_TRUE(p.classmatesList.empty());
    EXPECT_TRUE(p.exList.empty());
    EXPECT_TRUE(h.game->storeGameInfo.ownedGadgetLists.empty());
    // The college is kept by the reset, and the new life's enrolment then chooses afresh.
    EXPECT_NE(p.collegeName, "Old Hill College");
    EXPECT_EQ(p.actionLog.back(),
              "I was enrolled in " + p.courseName + " at \n" + p.collegeName + ".\n");
    EXPECT_EQ(p.relationshipName, "Sam Ortiz");
    EXPECT_EQ(p.pickedJobName, "Barista");
    EXPECT_EQ(p.taken, 0);
    EXPECT_EQ(p.dayCount, 1);
    EXPECT_EQ(h.show("dayofWeekText"), "Monday");
    EXPECT_EQ(h.show("playerNameGamePanel"), "Bo Lind");
}

}  // namespace

namespace {

TEST(FirstDay, TheWelcomePanelSlidesUpOutOfView) {
    Harness h;
    h.newGame();
    auto* curtain = h.game->engine.root()->FindIncludingInactive("thisPanel");
    EXPECT_EQ(curtain->rect.anchoredPosition, (platform::Vec2{0, 2400}));
    EXPECT_GE(curtain->rect.world.y, platform::kCanvasHeight);  // nothing of it is left on screen
    h.play("press daybutton");                                  // and it no longer blocks a finger
}

TEST(FirstDay, APartnersQualitiesAreDrawnOnlyWhileSingle) {
    Harness h;
    h.newGame();
    auto* pers =
        h.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<personality>();
    player& p = h.record();
    p.taken = 1;
    p.relationShipAge = 77;
    p.relationshipHealth = p.relationshipLooks = p.relationshipIntelligence = -1;
    pers->relationshipPersonality();
    EXPECT_EQ(p.relationShipAge, 77);
    EXPECT_EQ(p.relationshipHealth, -1);

    p.taken = 0;
    pers->relationshipPersonality();
    EXPECT_GE(p.relationShipAge, 18);
    EXPECT_LE(p.relationShipAge, 26);
    bool fits = false;
    for (const auto& b : h.game->content->personalityTraits.m_Items)
        fits |= p.relationshipHealth >= b.minLevel && p.relationshipHealth <= b.maxLevel &&
                p.relationshipLooks >= b.minAppearance && p.relationshipLooks <= b.maxAppearance &&
                p.relationshipIntelligence >= b.minIntelligence &&
                p.relationshipIntelligence <= b.maxIntelligence;
    EXPECT_TRUE(fits);
    EXPECT_EQ(p.taken, 0);  // the caller makes it a relationship
}

}  // namespace

namespace {

// The text of a label as the window draws it: the runs' texts and whether any run is styled.
struct Drawn {
    std::string text;
    bool styled = false;
};
Drawn drawn(Harness& h, const char* label) {
    const auto* t =
        h.game->engine.root()->FindIncludingInactive(label)->GetComponent<platform::Text>();
    Drawn d;
    for (const auto& run : platform::ParseRichText(t->text())) {
        d.text += run.text;
        d.styled |= run.style.hasColor || run.style.size != 0;
    }
    return d;
}

}  // namespace

// A name that looks like markup is a name: every place that shows it shows it as typed, in
// the window (the runs drawn), the terminal and the screen reader (the text stripped).
TEST(HostileNames, MarkupInANameIsShownAsTyped) {
    const struct {
        const char* first;
        const char* last;
    } names[] = {
        {"<size=200>BIG", "Lee"},
        {"<color=#FF0000>Red", "<b>Bold"},
        {"Ana</size>", "<lt>Okafor</color>"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.first);
        Harness h;
        h.newGame(n.first, n.last);
        EXPECT_EQ(h.record().name, n.first);
        const std::string full = std::string(n.first) + " " + n.last;
        h.play("press Profile");
        h.play("press profilePanel Back\npress onProfilePopUp");
        for (const char* label :
             {"playerNameGamePanel", "playerNameProfileText", "playerNameTextPopUP"}) {
            Drawn d = drawn(h, label);
            EXPECT_EQ(d.text, full) << label;
            EXPECT_FALSE(d.styled) << label;
            const auto* t =
                h.game->engine.root()->FindIncludingInactive(label)->GetComponent<platform::Text>();
            EXPECT_EQ(platform::StripRichText(t->text()), full) << label;
        }
    }
}

// Characters that draw nothing or only turn the writing direction make no name on their own:
// such a name is stored empty, as one of spaces is; around a real name they are trimmed.
TEST(HostileNames, InvisibleCharactersAloneAreNoName) {
    const struct {
        const char* typed;
        const char* stored;
    } rows[] = {
        {"\u200B\u200B", ""},
        {"\u202E", ""},
        {" \u200D\u2066\u2069\uFEFF ", ""},
        {"\u200F\u202A \t", ""},
        {"\u200BAna\u202C", "Ana"},
        {"Zoë\u200DÅsa", "Zoë\u200DÅsa"},  // inside a name a joiner is the player's business
    };
    for (const auto& r : rows) {
        Harness h;
        h.newGame(r.typed, "Lee");
        EXPECT_EQ(h.record().name, r.stored) << r.typed;
        EXPECT_EQ(h.record().secondName, "Lee");
    }
}

// A name of any length from a damaged or hand-edited save is shown as it is: a megabyte of
// markup-looking text, or of tags nested a hundred thousand deep, draws as plain letters.
TEST(HostileNames, AHugeNameFromASaveIsShownAsItIs) {
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "<size=1>";
    for (const std::string& huge : {std::string(1 << 20, '<'), nested}) {
        Harness h;
        h.newGame();
        h.record().name = huge;
        h.game->controller()->onProfileButtonClick();
        h.play("press Profile\nwait 0.5");
        Drawn d = drawn(h, "playerNameProfileText");
        EXPECT_EQ(d.text.size(), huge.size() + std::string(" Okafor").size());
        EXPECT_FALSE(d.styled);
    }
}
