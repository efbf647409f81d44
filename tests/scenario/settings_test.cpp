// The settings played: kept in the preference store across runs; each text size on every new
// screen and the main ones leaves no text out of its box that was not already at the standard
// size; the dark theme swaps the palette and back; reduced motion shows panels at once; the
// seed is shown.
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <set>

#include "day/events.h"
#include "platform/TextLayout.h"
#include "support/Harness.h"
#include "ui/Ui.h"

namespace {

template <class F>
void eachObject(platform::GameObject& o, F&& f) {
    f(o);
    for (const auto& c : o.children()) eachObject(*c, f);
}

// The shown texts whose words do not fit their box (a text that shrinks itself and the log,
// which grows its frame, aside), by object name and text.
std::set<std::string> clipped(Harness& h) {
    h.play("wait 0.1\nwait 0.1");
    h.game->engine.layout();
    std::set<std::string> out;
    eachObject(*h.game->engine.root(), [&](platform::GameObject& o) {
        auto* t = o.GetComponent<platform::Text>();
        if (!t || !o.activeInHierarchy() || t->minFontSize > 0 || t->text().empty()) return;
        if (o.parent() && o.parent()->GetComponent<platform::FitToText>()) return;
        const platform::Rect& r = o.rect.local;
        platform::TextLayoutParams p;
        p.defaultSize = t->fontSize;
        p.defaultBold = t->bold;
        p.maxWidth = t->wrap ? r.w : 0;
        p.wrap = t->wrap;
        platform::TextBlock b;
        platform::LayoutRichText(t->text(), p, platform::activeFontMetrics(), b);
        if (b.height > r.h + 0.5f || b.width > r.w + 0.5f)
            out.insert(o.name + ": " + std::string(t->text()));
    });
    return out;
}

TEST(Settings, EachTextSizeReflowsEveryScreenWithoutClipping) {
    struct Screen {
        const char* name;
        const char* open;
        const char* close;
    };
    const Screen screens[] = {
        {"main", "", ""},
        {"profile", "press onProfileButtonClick", "press profilePanel Back"},
        {"chart", "press onProfileButtonClick\npress showChart",
         "press chartPanel Back\npress profilePanel Back"},
        {"diary",
         "press onProfileButtonClick\npress showDiary\ntype diarySearchField slept\n"
         "press onDiarySearch",
         "press diaryPanel Back\npress profilePanel Back"},
        {"hall", "press onProfileButtonClick\npress showHall",
         "press hallPanel Back\npress profilePanel Back"},
        {"settings", "press onProfileButtonClick\npress showSettings",
         "press settingsPanel Back\npress profilePanel Back"},
    };
    Harness h;
    h.newGame("Annabelle-Marguerite", "Okafor-Vanderberg");
    for (int i = 0; i < 8; ++i) h.nextDay();
    auto& s =
        *h.game->engine.root()->FindIncludingInactive("UI Manager")->GetComponent<ui::settings>();
    for (const Screen& sc : screens) {
        s.setTextSize(0);
        h.play(sc.open);
        const auto standard = clipped(h);
        for (int step : {1, 2}) {
            s.setTextSize(step);
            for (const auto& c : clipped(h))
                EXPECT_TRUE(standard.count(c)) << sc.name << " at step " << step << ": " << c;
        }
        // It did grow somewhere.
        EXPECT_GT(h.game->engine.root()
                      ->FindIncludingInactive("daybutton")
                      ->GetComponent<platform::Button>()
                      ->caption()
                      ->fontSize,
                  ui::type::heading);
        h.play(sc.close);
    }
    s.setTextSize(0);
    EXPECT_EQ(h.game->engine.root()
                  ->FindIncludingInactive("daybutton")
                  ->GetComponent<platform::Button>()
                  ->caption()
                  ->fontSize,
              ui::type::heading);
}

// A long life's log at a new text size: it shows its end at once and stays on it while the
// rest of it is measured, a piece a frame; once measured, it stands exactly as the same log
// laid out whole at that size.
TEST(Settings, ALongLogTakesANewTextSizeAtOnceAndIsMeasuredWholeSoonAfter) {
    Harness h;
    h.newGame();
    platform::GameObject* root = h.game->engine.root();
    // The days are pressed as the day button does, whatever a long life shows over it now and
    // then (the forty-day panel, a report card, the choice after a degree).
    events* day = h.game->dayCycle();
    ASSERT_TRUE(day);
    for (int i = 0; i < 2000; ++i) {
        day->onButtonClick();
        h.play("wait 0.7");
        // After a degree the life goes on studying.
        if (auto* choice = root->FindIncludingInactive("graduationChoice");
            choice && choice->activeSelf())
            root->FindIncludingInactive("goOnStudying")->GetComponent<platform::Button>()->Click();
    }
    auto* log = root->Find("descriptionText")->GetComponent<platform::Text>();
    platform::GameObject* frame = root->Find("textScrollRect");
    platform::GameObject* content = root->Find("textToMove");
    ASSERT_GT(log->text().size(), 8 * platform::Text::kExactTail);  // about 200 KB
    auto atItsEnd = [&] { return content->rect.world.y - frame->rect.world.y; };
    auto whole = [&] {
        platform::TextLayoutParams p;
        p.defaultSize = log->fontSize;
        p.defaultBold = log->bold;
        p.maxWidth = content->rect.local.w;
        p.wrap = log->wrap;
        platform::TextBlock b;
        platform::LayoutRichText(log->text(), p, platform::activeFontMetrics(), b);
        return b.height;
    };
    auto& s = *root->FindIncludingInactive("UI Manager")->GetComponent<ui::settings>();
    for (int step : {2, 1, 0}) {
        SCOPED_TRACE(::testing::Message() << "text size " << step);
        s.setTextSize(step);
        h.play("wait 0.02");
        EXPECT_FALSE(log->measuredExactly()) << "the whole log was measured at once";
        EXPECT_NEAR(atItsEnd(), 0, 0.5f);
        h.play("wait 10");
        EXPECT_TRUE(log->measuredExactly());
        EXPECT_FLOAT_EQ(content->rect.world.h, whole());
        EXPECT_NEAR(atItsEnd(), 0, 0.5f) << "the log's end left the frame's bottom";
    }
}

TEST(Settings, KeptAcrossRunsThemeAndMotionApplyAndTheSeedIsShown) {
    TempDir dir;
    {
        Harness h = onDisk(dir, 4242);
        h.play("wait 0.6\npress showSettings");
        EXPECT_EQ(h.show("seedText").rfind("This run's seed is 4242.", 0), 0u);
        h.play("press themeDark\npress motionReduced\npress textSizeLarge\nwait 0.1");
        auto* card = h.game->engine.root()->FindIncludingInactive("firstStartPanel");
        EXPECT_NE(card->GetComponent<platform::Panel>()->color, ui::palette::card);
        h.play("press themeLight\nwait 0.1");
        EXPECT_EQ(card->GetComponent<platform::Panel>()->color, ui::palette::card);
        h.play("press themeDark\nwait 0.1");
    }
    Harness again = onDisk(dir);
    again.play("wait 0.6\npress showSettings");
    EXPECT_NE(again.output("show themeDark").find("not interactable"), std::string::npos);
    EXPECT_NE(again.output("show motionReduced").find("not interactable"), std::string::npos);
    EXPECT_NE(again.output("show textSizeLarge").find("not interactable"), std::string::npos);
    // Reduced motion: the form is there whole the moment it comes (animated, it would still
    // be growing in 0.05 s after it starts to).
    again.play("press settingsPanel Back\npress newGameButtonClick\nwait 0.3");
    auto* form = again.game->engine.root()->FindIncludingInactive("inputNamePanel");
    EXPECT_EQ(form->rect.localScale.x, 1.0f);
    // The main screen in the dark too.
    again.play(
        "type nameInputField Ana\ntype lastNameInputField Okafor\npress femaleButton\n"
        "press startButton\nwait 1");
    auto* paper = again.game->engine.root()->FindIncludingInactive("Background");
    EXPECT_NE(paper->GetComponent<platform::Panel>()->color, ui::palette::paper);
    // A card first shown long after the theme changed is dark by the end of the frame that
    // shows it, whichever step of the frame shows it; back to the light theme, every card,
    // shown or not, is light again at once.
    auto* settingsCard = again.game->engine.root()->FindIncludingInactive("settingsPanel Card");
    auto* settingsRoot = again.game->engine.root()->FindIncludingInactive("settingsPanel");
    ASSERT_TRUE(settingsCard && settingsRoot);
    ASSERT_FALSE(settingsRoot->activeInHierarchy());
    settingsRoot->SetActive(true);
    again.game->engine.frame(platform::ScriptDriver::kFrame);
    EXPECT_NE(settingsCard->GetComponent<platform::Panel>()->color, ui::palette::card);
    settingsRoot->SetActive(false);
    again.game->engine.root()
        ->FindIncludingInactive("UI Manager")
        ->GetComponent<ui::settings>()
        ->setDark(false);
    again.play("wait 0.1");
    EXPECT_EQ(settingsCard->GetComponent<platform::Panel>()->color, ui::palette::card);
}

}  // namespace

namespace {

uint64_t shownSeed(Harness& h) {
    h.play("press onProfileButtonClick\npress showSettings");
    const std::string line = h.show("seedText");
    h.play("press settingsPanel Back\npress profilePanel Back");
    EXPECT_EQ(line.rfind("This life's seed is ", 0), 0u) << line;
    return std::stoull(line.substr(20));
}

std::string livedDays(Harness& h, const std::string& first, int days) {
    h.newGame(first, "Okafor");
    // Over a saved life, its story is told first.
    if (h.output("show lifeStoryPanel").find("shown") != std::string::npos)
        h.play("press lifeStoryPanel Back");
    for (int i = 0; i < days; ++i) h.nextDay();
    return h.output("log");
}

TEST(Settings, ALifesSeedLivesItAgain) {
    TempDir dir;
    uint64_t first = 0, second = 0;
    std::string firstLog, secondLog;
    {
        Harness h = onDisk(dir, 99);
        firstLog = livedDays(h, "Ana", 6);
        first = shownSeed(h);
        EXPECT_EQ(first, 99u);  // the run's first life begins with the run's seed
        h.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
        secondLog = livedDays(h, "Bea", 6);
        second = shownSeed(h);
        EXPECT_NE(second, first);
        h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    // A continued life shows the seed it began with.
    {
        Harness again = onDisk(dir, 5);
        again.play("wait 0.6\npress continueGameButton\nwait 0.6\nwait 0.7");
        EXPECT_EQ(shownSeed(again), second);
    }
    for (auto [seed, name, log] :
         {std::tuple{first, "Ana", firstLog}, {second, "Bea", secondLog}}) {
        HarnessOptions o;
        o.seed = seed;
        Harness replay(std::move(o));
        EXPECT_EQ(livedDays(replay, name, 6), log) << "seed " << seed;
    }
}

// A script's `seed N` is the seed of the next new life, on the title or on the main screen,
// whatever the run's seed; that life takes it, and a continued life leaves it for the next.
TEST(Settings, AScriptsSeedIsTheSeedOfTheNextNewLife) {
    TempDir dir;
    {
        Harness h = onDisk(dir, 99);
        h.play("wait 0.6\nseed 7");
        livedDays(h, "Ana", 2);
        EXPECT_EQ(shownSeed(h), 7u);
        h.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
        livedDays(h, "Bea", 1);
        const uint64_t drawn = shownSeed(h);
        EXPECT_NE(drawn, 7u);
        EXPECT_NE(drawn, 99u);
        h.play("seed 12\npress newGameLoad\npress confirmNewLife\nwait 0.6");
        livedDays(h, "Cy", 1);
        EXPECT_EQ(shownSeed(h), 12u);
        h.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness again = onDisk(dir, 5);
    again.play("wait 0.6\nseed 30\npress continueGameButton\nwait 0.6\nwait 0.7");
    EXPECT_EQ(shownSeed(again), 12u);
    again.play("press newGameLoad\npress confirmNewLife\nwait 0.6");
    livedDays(again, "Dee", 1);
    EXPECT_EQ(shownSeed(again), 30u);
}

}  // namespace
