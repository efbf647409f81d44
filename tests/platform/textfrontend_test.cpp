// The terminal as a screen-reader user meets it: a fixed reading order however long the log
// has grown, statistics read as numbers, a form that says what is chosen and keeps its
// numbers, only what changed after an input, and long lists inside scroll views.
#include "platform/text/TextFrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/RichText.h"
#include "platform/text/UiQuery.h"
#include "support/Harness.h"

namespace {

using platform::TextFrontEnd;

struct Played {
    std::string all;
    // What was printed after each input: prompts split the output.
    std::vector<std::string> answers;
};

Played playInTerminal(Harness& h, const std::string& typed, platform::TextOptions options = {}) {
    std::istringstream in(typed);
    std::ostringstream out;
    TextFrontEnd front(h.game->engine, *h.hooks, in, out, options);
    EXPECT_EQ(front.run(), 0);
    Played p{out.str(), {}};
    size_t at = 0;
    for (size_t next; (next = p.all.find("> ", at)) != std::string::npos; at = next + 2)
        p.answers.push_back(p.all.substr(at, next - at));
    p.answers.push_back(p.all.substr(at));
    return p;
}

size_t lineIndex(const std::vector<std::string>& lines, const std::string& start) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return i;
    ADD_FAILURE() << "no line starts with \"" << start << "\"";
    return lines.size();
}

std::vector<std::string> linesOf(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) {
        size_t b = l.find_first_not_of(' ');
        if (b != std::string::npos) out.push_back(l.substr(b));
    }
    return out;
}

constexpr const char* kStart = "New game\n1 Ana\n2 Okafor\nStart my life\n";

TEST(Terminal, AScreenReadsInAFixedOrderHoweverLongTheLogIs) {
    Harness h;
    std::string typed = kStart;
    for (int i = 0; i < 7; ++i) typed += "Next day\n";
    typed += "look\n";
    Played p = playInTerminal(h, typed);
    const std::string last = p.answers[p.answers.size() - 2];
    auto ls = linesOf(last);
    size_t name = lineIndex(ls, "Ana Okafor");
    size_t day = lineIndex(ls, "Day:8, Monday, Age:");
    size_t hours = lineIndex(ls, "Hours left:");
    EXPECT_NE(ls[hours].find(", Bank $"), std::string::npos) << ls[hours];
    size_t firstStat = lineIndex(ls, "Health ");
    size_t relationship = lineIndex(ls, "Relationship ");
    size_t log = lineIndex(ls, "Day: 8");
    size_t choices = lineIndex(ls, "[1] ");
    EXPECT_LT(name, day);
    EXPECT_LT(day, hours);
    EXPECT_LT(hours, firstStat);
    EXPECT_EQ(relationship, firstStat + 5) << last;
    EXPECT_LT(relationship, log);
    EXPECT_LT(log, choices);
    // Every statistic is one line, its value with it; the log shows its newest lines.
    EXPECT_EQ(ls[relationship], "Relationship 0 of 99");
    for (const char* stat : {"Health", "Happiness", "Appearance", "Intelligence", "Popularity"}) {
        size_t i = lineIndex(ls, std::string(stat) + " ");
        EXPECT_NE(ls[i].find(" of 99"), std::string::npos) << ls[i];
    }
    EXPECT_LE(choices - log, static_cast<size_t>(TextFrontEnd::kMaxLogLines));
    EXPECT_EQ(last.find("[#"), std::string::npos);
    EXPECT_EQ(last.find("I belong to"), std::string::npos) << "the oldest lines are left out";

    // Scrolled back to the top of the log, the screen reads the same.
    std::istringstream none;
    std::ostringstream sink;
    TextFrontEnd front(h.game->engine, *h.hooks, none, sink);
    auto before = front.screen();
    auto* frame = platform::findAnywhere(h.game->engine, "textScrollRect");
    frame->GetComponent<platform::ScrollView>()->scrollBy(-100000);
    auto after = front.screen();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].text, after[i].text);
}

TEST(Terminal, BarsReadAsGaugesOnlyWhenAsked) {
    Harness h;
    platform::TextOptions gauges;
    gauges.bars = true;
    Played p = playInTerminal(h, kStart, gauges);
    auto ls = linesOf(p.answers[p.answers.size() - 2]);
    size_t i = lineIndex(ls, "Relationship ");
    ASSERT_LT(i, ls.size());
    EXPECT_EQ(ls[i], "Relationship [----------] 0 of 99");
}

TEST(Terminal, TheFormSaysWhatIsChosenAndKeepsItsNumbers) {
    Harness h;
    Played p = playInTerminal(h, "New game\n4\n1 Ana\n2 Okafor\ngender: male\n");
    const std::string& form = p.answers[1];
    EXPECT_NE(form.find("[1] First name: (empty)"), std::string::npos) << form;
    EXPECT_NE(form.find("[3] Gender: male (chosen)"), std::string::npos) << form;
    EXPECT_NE(form.find("[4] Gender: female\n"), std::string::npos) << form;
    EXPECT_NE(form.find("[6] Start my life (not yet possible)"), std::string::npos) << form;
    EXPECT_NE(p.answers[2].find("[4] Gender: female (chosen)"), std::string::npos);
    EXPECT_NE(p.answers[2].find("[3] Gender: male\n"), std::string::npos);
    EXPECT_NE(p.answers[3].find("[1] First name: Ana"), std::string::npos);
    EXPECT_NE(p.answers[4].find("[6] Start my life\n"), std::string::npos) << p.answers[4];
    // What the list reads can be typed to press it.
    EXPECT_NE(p.answers[5].find("[3] Gender: male (chosen)"), std::string::npos) << p.answers[5];
    // The captions above the fields are read on the fields' lines, not on their own.
    EXPECT_EQ(form.find("\n  First name\n"), std::string::npos) << form;
}

TEST(Terminal, ANameTypedInlineIsKeptAsTypedAsAtThePrompt) {
    for (const char* typed : {"1 <b>Ana</b> <lt>x\n", "1\n<b>Ana</b> <lt>x\n"}) {
        SCOPED_TRACE(typed);
        Harness h;
        playInTerminal(h, std::string("New game\n") + typed);
        auto* field = h.game->engine.root()->FindIncludingInactive("nameInputField");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetComponent<platform::InputField>()->text(), "<b>Ana</b> <lt>x");
    }
}

TEST(Terminal, AfterAnInputOnlyWhatChangedIsPrinted) {
    Harness h;
    Played p = playInTerminal(h, std::string(kStart) + "Next day\nNext day\n\nTravel\nOK\n");
    const std::string& day2 = p.answers[5];
    EXPECT_NE(day2.find("Day:2, Tuesday"), std::string::npos) << day2;
    EXPECT_EQ(day2.find("Day: 2"), std::string::npos) << "the day is read once:\n" << day2;
    EXPECT_EQ(day2.find("Ana Okafor"), std::string::npos) << day2;
    EXPECT_EQ(day2.find("I belong to"), std::string::npos) << "old log lines are not read again";
    EXPECT_EQ(day2.find("[2] Next day"), std::string::npos)
        << "the same choices are not read again";
    // An empty line reads the whole screen.
    const std::string& whole = p.answers[7];
    EXPECT_NE(whole.find("Ana Okafor"), std::string::npos);
    EXPECT_NE(whole.find("[2] Next day"), std::string::npos);
    // A pop-up is read with its one button; closing it says the screen is back, not its
    // choices again.
    EXPECT_NE(p.answers[8].find("Watch Out"), std::string::npos);
    EXPECT_NE(p.answers[8].find("[1] OK"), std::string::npos);
    EXPECT_NE(p.answers[9].find("Back on the main screen"), std::string::npos) << p.answers[9];
    EXPECT_EQ(p.answers[9].find("[2] Next day"), std::string::npos) << p.answers[9];
    EXPECT_EQ(p.answers[9].find("Ana Okafor"), std::string::npos)
        << "the screen under it was heard";
}

struct NoHooks : platform::ScriptHooks {
    std::string popupReport() override { return ""; }
    std::string logText() override { return ""; }
    std::string stateJson() override { return ""; }
    void seed(uint64_t) override {}
    bool screenshot(const std::filesystem::path&, int, int, std::string&) override { return false; }
};

// A screen made for the test: `build` fills the scene; `typed` is played on it.
struct Played1 {
    std::string all;
    std::vector<std::string> answers;
};
Played1 playOn(platform::Engine& engine, const std::string& typed,
               platform::TextOptions options = {}, platform::ScriptHooks* withHooks = nullptr) {
    engine.LoadScene("Test");
    engine.frame(0);
    NoHooks none;
    platform::ScriptHooks& hooks = withHooks ? *withHooks : none;
    std::istringstream in(typed);
    std::ostringstream out;
    TextFrontEnd front(engine, hooks, in, out, options);
    front.run();
    Played1 p{out.str(), {}};
    size_t at = 0;
    for (size_t next; (next = p.all.find("> ", at)) != std::string::npos; at = next + 2)
        p.answers.push_back(p.all.substr(at, next - at));
    p.answers.push_back(p.all.substr(at));
    return p;
}

platform::GameObject& layer(platform::GameObject& parent, const std::string& name) {
    platform::GameObject& o = parent.CreateChild(name);
    o.stretch();
    o.AddComponent<platform::Panel>(0xFFFFFFFF, true);
    return o;
}

platform::GameObject& button(platform::GameObject& parent, const std::string& caption, float top,
                             std::function<void()> onClick) {
    platform::GameObject& b = parent.CreateChild(caption + "Button");
    b.rect.anchorMin = b.rect.anchorMax = {0, 1};
    b.rect.pivot = {0, 1};
    b.rect.anchoredPosition = {20, -top};
    b.rect.sizeDelta = {300, 50};
    b.AddComponent<platform::Panel>(0xFFFFFFFF, true);
    b.AddComponent<platform::Button>().AddListener(std::move(onClick));
    b.CreateChild("Text").AddComponent<platform::Text>(caption);
    return b;
}

platform::Text& text(platform::GameObject& parent, const std::string& name,
                     const std::string& words, float top, float height = 30) {
    platform::GameObject& o = parent.CreateChild(name);
    o.rect.anchorMin = o.rect.anchorMax = {0, 1};
    o.rect.pivot = {0, 1};
    o.rect.anchoredPosition = {20, -top};
    o.rect.sizeDelta = {360, height};
    return o.AddComponent<platform::Text>(words, 18);
}

// A list of `names` inside a scroll view, most out of sight, over the screen; choosing an
// entry opens a panel with a Back button.
void listScreen(platform::Engine& engine, std::vector<std::string> names, std::vector<int>& pressed,
                bool backAfterList = false) {
    engine.registerScene("Test", [&pressed, names, backAfterList](platform::GameObject& r) {
        platform::GameObject& screen = layer(r, "listScreen");
        platform::GameObject& detail = layer(r, "detailPanel");
        detail.SetActive(false);
        text(detail, "detailName", "A classmate", 20);
        button(detail, "Back", 200, [&detail] { detail.SetActive(false); });
        text(screen, "listHeading", "Classmates", 10);
        platform::GameObject& view = screen.CreateChild("listView");
        view.place({0.5f, 0.5f}, {0, 0}, {400, 300});
        auto& sv = view.AddComponent<platform::ScrollView>();
        platform::GameObject& content = view.CreateChild("listContent");
        content.rect.anchorMin = {0, 1};
        content.rect.anchorMax = {1, 1};
        content.rect.pivot = {0, 1};
        content.rect.sizeDelta = {0, 70.0f * static_cast<float>(names.size())};
        sv.content = &content;
        for (size_t i = 0; i < names.size(); ++i) {
            platform::GameObject& e = content.CreateChild("entry");
            e.rect.anchorMin = e.rect.anchorMax = {0, 1};
            e.rect.pivot = {0, 1};
            e.rect.anchoredPosition = {0, -70.0f * static_cast<float>(i)};
            e.rect.sizeDelta = {400, 60};
            e.AddComponent<platform::Panel>(0xFFFFFFFF, true);
            e.AddComponent<platform::Button>().AddListener([&pressed, &detail, i] {
                pressed.push_back(static_cast<int>(i));
                detail.SetActive(true);
            });
            e.CreateChild("Text").AddComponent<platform::Text>(names[i]);
        }
        if (backAfterList) button(screen, "Back", 420, [] {});
    });
}

std::vector<std::string> numberedNames(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("Entry " + std::to_string(i));
    return out;
}

size_t count(const std::string& s, const std::string& part) {
    size_t n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

// Every entry of a long list can be chosen by its number, in sight or not; the list reads
// in pages.
TEST(Terminal, EveryEntryOfAScrolledListCanBeChosen) {
    platform::Engine engine;
    std::vector<int> pressed;
    listScreen(engine, numberedNames(30), pressed);
    Played1 p = playOn(engine, "more\nmore\n30\nBack\n1\n");
    EXPECT_NE(p.answers[0].find("[10] Entry 9\n"), std::string::npos) << p.answers[0];
    EXPECT_EQ(p.answers[0].find("[11] Entry 10"), std::string::npos) << p.answers[0];
    EXPECT_NE(p.answers[0].find("(20 more: type \"more\""), std::string::npos) << p.answers[0];
    EXPECT_NE(p.answers[1].find("[20] Entry 19\n"), std::string::npos) << p.answers[1];
    EXPECT_NE(p.answers[2].find("[30] Entry 29\n"), std::string::npos) << p.answers[2];
    EXPECT_EQ(pressed, (std::vector<int>{29, 0}));
}

// A class of a hundred: the first page only, a part of a name finds one, and coming back
// from an entry does not read the unchanged list again.
TEST(Terminal, AHundredPersonListReadsInPagesAndIsFoundByAPartOfAName) {
    std::vector<std::string> names = numberedNames(100);
    names[37] = "Pavel Novak";
    names[62] = "Mira Pavlova";
    names[80] = "Joanna Kowalczyk";
    platform::Engine engine;
    std::vector<int> pressed;
    listScreen(engine, names, pressed);
    Played1 p = playOn(engine, "find Novak\nBack\nKowal\nBack\nPav\nfind zzz\nJo\n");
    const std::string& first = p.answers[0];
    EXPECT_NE(first.find("Classmates"), std::string::npos) << first;
    EXPECT_EQ(count(first, "\n[") + (first.rfind("[", 0) == 0 ? 1 : 0), 10u) << first;
    EXPECT_NE(first.find("(90 more"), std::string::npos) << first;
    // Found by a part of the name, with `find` or alone when only one entry has it.
    EXPECT_NE(p.answers[1].find("A classmate"), std::string::npos) << p.answers[1];
    EXPECT_EQ(p.answers[2].find("Entry 1\n"), std::string::npos)
        << "the unchanged list is not read again:\n"
        << p.answers[2];
    EXPECT_NE(p.answers[2].find("the list of 100 as before"), std::string::npos) << p.answers[2];
    EXPECT_NE(p.answers[3].find("A classmate"), std::string::npos) << p.answers[3];
    // Two entries have "Pav": both are offered, nothing is chosen.
    EXPECT_NE(p.answers[5].find("2 choices have \"pav\""), std::string::npos) << p.answers[5];
    EXPECT_NE(p.answers[5].find("[38] Pavel Novak"), std::string::npos) << p.answers[5];
    EXPECT_NE(p.answers[5].find("[63] Mira Pavlova"), std::string::npos) << p.answers[5];
    EXPECT_NE(p.answers[6].find("No choice here has \"zzz\""), std::string::npos) << p.answers[6];
    // Two letters alone are a slip, not a name, even when one entry has them.
    EXPECT_NE(p.answers[7].find("Nothing called \"Jo\""), std::string::npos) << p.answers[7];
    EXPECT_EQ(pressed, (std::vector<int>{37, 80}));
}

// Two screens with the same number of choices, and the same caption in the same place, are
// read whole when one follows the other.
TEST(Terminal, TwoScreensOfTheSameSizeReadWhole) {
    platform::Engine engine;
    engine.registerScene("Test", [](platform::GameObject& r) {
        platform::GameObject& a = layer(r, "exesScreen");
        platform::GameObject& b = layer(r, "buddiesScreen");
        b.SetActive(false);
        text(a, "aTitle", "Exes", 10);
        text(b, "bTitle", "Buddies", 10);
        button(a, "Sam", 60, [&a, &b] {
            a.SetActive(false);
            b.SetActive(true);
        });
        button(a, "Back", 120, [] {});
        button(b, "Kim", 60, [&a, &b] {
            b.SetActive(false);
            a.SetActive(true);
        });
        button(b, "Back", 120, [] {});
    });
    Played1 p = playOn(engine, "1\n1\n");
    for (size_t i : {1u, 2u}) {
        EXPECT_NE(p.answers[i].find("[2] Back"), std::string::npos) << p.answers[i];
        EXPECT_NE(p.answers[i].find("[1] "), std::string::npos) << p.answers[i];
    }
    EXPECT_NE(p.answers[1].find("Buddies"), std::string::npos) << p.answers[1];
    EXPECT_NE(p.answers[2].find("Exes"), std::string::npos) << p.answers[2];
}

// A result that comes again is read again: a pop-up with the same words, an activity
// screen's heading on its second opening; a hint above a button is text, not the label.
TEST(Terminal, ARepeatedResultIsReadEveryTime) {
    Harness h;
    Played p = playInTerminal(h, std::string(kStart) +
                                     "College\nSkip class\nOK\nSkip class\nOK\nSkip class\nOK\n"
                                     "Back\nWork\nBack\nWork\n");
    const size_t college = 5;
    const std::string& menu = p.answers[college];
    EXPECT_NE(menu.find("\n[1] Skip class\n"), std::string::npos) << menu;
    EXPECT_NE(menu.find("  Classes take five hours"), std::string::npos) << menu;
    EXPECT_EQ(menu.find(": skip class"), std::string::npos) << menu;
    for (size_t i : {college + 3, college + 5}) {
        EXPECT_NE(p.answers[i].find("You have already skipped for today"), std::string::npos)
            << i << ":\n"
            << p.answers[i];
        EXPECT_NE(p.answers[i].find("[1] OK"), std::string::npos) << p.answers[i];
    }
    // The hours stay in sight on the activity screen: what the skip gave back is heard there.
    EXPECT_NE(p.answers[college + 2].find("  Back on College: Hours left +5, now "),
              std::string::npos)
        << p.answers[college + 2];
    // The pop-up said the cause and College the hours: back on the main screen, neither is
    // said again, only what moved unseen, as a change.
    const std::string& back = p.answers[college + 7];
    EXPECT_EQ(back.find("I decided to skip class"), std::string::npos) << back;
    EXPECT_EQ(back.find("Hours"), std::string::npos) << back;
    EXPECT_NE(back.find("Back on the main screen: Intelligence \u22125, now "), std::string::npos)
        << back;
    const std::string& firstWork = p.answers[college + 8];
    const std::string& secondWork = p.answers[college + 10];
    for (const std::string* w : {&firstWork, &secondWork}) {
        EXPECT_NE(w->find("  Work\n"), std::string::npos) << *w;
        EXPECT_NE(w->find("A part-time job takes its hours"), std::string::npos) << *w;
        EXPECT_NE(w->find("[1] Find a job"), std::string::npos) << *w;
    }
}

// Work's numbers stay when a job comes: the job's own button, hidden without one, keeps its
// place, and Back stays where it was.
TEST(Terminal, AScreensNumbersStayWhenItsChoicesComeAndGo) {
    Harness h;
    Played p = playInTerminal(h, std::string(kStart) + "Work\nFind a job\n2\nTake the job\nOK\n");
    const std::string& before = p.answers[5];
    EXPECT_NE(before.find("[1] Find a job\n[2] (not possible now)\n[3] Back\n"), std::string::npos)
        << before;
    const std::string& after = p.answers[9];
    ASSERT_NE(after.find("[3] Back\n"), std::string::npos) << after;
    EXPECT_EQ(after.find("not possible now"), std::string::npos) << after;
    EXPECT_NE(after.find("\n[2] "), std::string::npos) << after;
}

// A figure reads with its name: the dating app's appearance is not a bare number.
TEST(Terminal, EveryFigureReadsWithItsName) {
    Harness h;
    Played p = playInTerminal(h, std::string(kStart) + "Love\nDating app\n");
    auto ls = linesOf(p.answers[p.answers.size() - 2]);
    size_t i = lineIndex(ls, "Appearance ");
    ASSERT_LT(i, ls.size());
    EXPECT_GT(std::atoi(ls[i].substr(11).c_str()), 0) << ls[i];
    for (const std::string& l : ls)
        EXPECT_NE(l.find_first_not_of("0123456789"), std::string::npos) << "a bare number";
}

// A screen whose choices come and go: a hidden one keeps its number and says so; a burst of
// new log lines is read whole, before the figures; money reads as money; keys a terminal
// sends are not taken for words, and a name longer than its field says it was cut.
TEST(Terminal, NumbersStayAndEveryNewLogLineIsRead) {
    platform::Engine engine;
    engine.registerScene("Test", [](platform::GameObject& r) {
        platform::Text& hours = text(r, "hoursText", "Hours left:10", 10);
        text(r, "priceText", "Price $:1,200", 40);
        platform::GameObject& logView = r.CreateChild("logView");
        logView.rect.anchorMin = logView.rect.anchorMax = {0, 1};
        logView.rect.pivot = {0, 1};
        logView.rect.anchoredPosition = {20, -80};
        logView.rect.sizeDelta = {360, 200};
        auto& sv = logView.AddComponent<platform::ScrollView>();
        platform::GameObject& content = logView.CreateChild("logContent");
        content.stretch();
        sv.content = &content;
        platform::Text& log = content.AddComponent<platform::Text>("Day: 1\n", 18);
        platform::GameObject* buddies = nullptr;
        button(r, "Work", 300, [&hours, &log] {
            hours.setText("Hours left:5");
            std::string more;
            for (int i = 1; i <= 20; ++i) more += "Shift line " + std::to_string(i) + "\n";
            log.appendText(more);
        });
        buddies = &button(r, "Buddies", 360, [] {});
        button(r, "Date", 420, [buddies] { buddies->SetActive(!buddies->activeSelf()); });
        button(r, "Back", 480, [] {});
        platform::GameObject& f = r.CreateChild("nameField");
        f.rect.anchorMin = f.rect.anchorMax = {0, 1};
        f.rect.pivot = {0, 1};
        f.rect.anchoredPosition = {20, -540};
        f.rect.sizeDelta = {300, 50};
        f.AddComponent<platform::Panel>(0xFFFFFFFF, true);
        auto& field = f.AddComponent<platform::InputField>();
        field.placeholder = "First name";
        field.characterLimit = 8;
    });
    Played1 p = playOn(engine, "1\n3\n2\n4\n\x1b[A\x1b[B\n5 Maximiliana\n3\n5 Jose\xCC\x81phine\n");
    const std::string& start = p.answers[0];
    EXPECT_NE(start.find("Price $1,200"), std::string::npos) << start;
    const std::string& work = p.answers[1];
    for (int i = 1; i <= 20; ++i)
        EXPECT_NE(work.find("Shift line " + std::to_string(i) + "\n"), std::string::npos)
            << i << "\n"
            << work;
    EXPECT_LT(work.find("Shift line 20"), work.find("Hours left:5")) << work;
    // Buddies hidden: its number stays, and so do the numbers after it.
    const std::string& hidden = p.answers[2];
    EXPECT_NE(hidden.find("[2] Buddies (not possible now)"), std::string::npos) << hidden;
    EXPECT_NE(p.answers[3].find("not possible right now"), std::string::npos) << p.answers[3];
    const std::string& keys = p.answers[5];
    EXPECT_NE(keys.find("Arrow and other keys do nothing here"), std::string::npos) << keys;
    EXPECT_EQ(keys.find('\x1b'), std::string::npos);
    const std::string& cut = p.answers[6];
    EXPECT_NE(cut.find("Too long for First name: cut to 8 letters, \"Maximili\""),
              std::string::npos)
        << cut;
    EXPECT_NE(p.answers[7].find("[2] Buddies\n"), std::string::npos) << p.answers[7];
    // Letters as read: the accent and its e are one of the seven kept.
    EXPECT_NE(p.answers[8].find("cut to 7 letters, \"Jose\xCC\x81phi\""), std::string::npos)
        << p.answers[8];
}

// Ctrl-C in the terminal: the loop sees the flag the handler raised, saves and leaves.
TEST(Terminal, AnInterruptSavesAndLeavesAsExitDoes) {
    Harness h;
    int saves = 0;
    auto save = h.game->engine.onApplicationQuit;
    h.game->engine.onApplicationQuit = [&saves, save] {
        ++saves;
        if (save) save();
    };
    volatile std::sig_atomic_t interrupted = 0;
    std::istringstream lines(std::string(kStart) + "Next day\nNext day\nNext day\n");
    int reads = 0;
    platform::TextOptions options;
    options.interrupted = &interrupted;
    options.readLine = [&](const std::string&, std::string& line) {
        if (++reads == 6) {
            interrupted = 1;  // as the handler does while a read waits
            return false;
        }
        return static_cast<bool>(std::getline(lines, line));
    };
    std::ostringstream out;
    std::istringstream none;
    TextFrontEnd front(h.game->engine, *h.hooks, none, out, options);
    EXPECT_EQ(front.run(), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(reads, 6);
    EXPECT_NE(out.str().find("Day:2, Tuesday"), std::string::npos) << out.str();
}

// A list entry is read whole: its name, what its second line says and its meter, and a
// hint above the list is not taken for the first entry's label.
TEST(Terminal, AListEntryReadsItsOwnLinesAndMeter) {
    Harness h;
    Played p = playInTerminal(h, std::string(kStart) + "College\nClassmates\n");
    const std::string& list = p.answers[p.answers.size() - 2];
    const player& me = h.record();
    ASSERT_FALSE(me.classmatesList.empty());
    const classmatesList& first = me.classmatesList.front();
    const std::string expected =
        "[2] " + first.classmateName + " (" + first.classmateGender +
        ", Age:" + std::to_string(first.classmateAge) + ", Relationship " +
        std::to_string(static_cast<int>(std::lround(first.classmateRelationship))) + " of 99)";
    EXPECT_NE(list.find(expected + "\n"), std::string::npos) << list;

    // The job offers sit under a hint ("Open an offer to see it in full.").
    Played jobs = playInTerminal(h, "Back\nBack\nWork\nFind a job\n");
    const std::string& offers = jobs.answers[jobs.answers.size() - 2];
    const size_t at = offers.find("\n[2] ");  // after Back
    ASSERT_NE(at, std::string::npos) << offers;
    const std::string line = offers.substr(at + 1, offers.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find("/Hr, Hours:"), std::string::npos) << line;
    EXPECT_EQ(line.find("full."), std::string::npos) << line;
}

// Back from an entry onto a list heard before: the list is not read again, but `list` and
// `more` still read it, a short list as well as a long one.
TEST(Terminal, AListHeardBeforeIsReadByListAndMore) {
    struct Case {
        int entries;
        std::vector<std::vector<std::string>> answers;  // what follows each input, line by line
    };
    const std::vector<Case> cases = {
        {30,
         {{"A classmate", "[1] Back"},
          {"Back on Classmates.", "(the list of 30 as before; type \"list\" to hear it)"},
          {"[1] Entry 0", "[2] Entry 1", "[3] Entry 2", "[4] Entry 3", "[5] Entry 4", "[6] Entry 5",
           "[7] Entry 6", "[8] Entry 7", "[9] Entry 8", "[10] Entry 9",
           "(20 more: type \"more\"; \"find\" and a part of a name chooses one)"},
          {"[11] Entry 10", "[12] Entry 11", "[13] Entry 12", "[14] Entry 13", "[15] Entry 14",
           "[16] Entry 15", "[17] Entry 16", "[18] Entry 17", "[19] Entry 18", "[20] Entry 19",
           "(10 more: type \"more\"; \"find\" and a part of a name chooses one)"}}},
        {3,
         {{"A classmate", "[1] Back"},
          {"Back on Classmates.", "(the list of 3 as before; type \"list\" to hear it)"},
          {"[1] Entry 0", "[2] Entry 1", "[3] Entry 2"},
          {"That was the end of the list; \"list\" reads it again."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        platform::Engine engine;
        std::vector<int> pressed;
        listScreen(engine, numberedNames(c.entries), pressed);
        Played1 p = playOn(engine, "1\nBack\nlist\nmore\n");
        ASSERT_GE(p.answers.size(), c.answers.size() + 1);
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(linesOf(p.answers[i + 1]), c.answers[i]) << "after input " << i + 1;
    }
    // `more` right after coming back starts at the top.
    platform::Engine engine;
    std::vector<int> pressed;
    listScreen(engine, numberedNames(30), pressed);
    Played1 p = playOn(engine, "1\nBack\nmore\n");
    auto ls = linesOf(p.answers[3]);
    ASSERT_FALSE(ls.empty()) << p.answers[3];
    EXPECT_EQ(ls.front(), "[1] Entry 0");
}

// What a terminal's keys and programs send inside a line never reaches a field: the whole
// sequence goes, typed after the number or at the field's own prompt, piped or in a script.
TEST(Terminal, EscapeSequencesNeverReachAField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ana\x1b[D", "Ana"},                // an arrow key
        {"An\x1b[1;5Da", "Ana"},             // Ctrl and an arrow, parameters and all
        {"A\x1b[200~na\x1b[201~", "Ana"},    // a bracketed paste
        {"Ana\x1bOD", "Ana"},                // a keypad arrow
        {"A\x1b]0;title\x07na", "Ana"},      // a window title, ended by BEL
        {"A\x1b]2;title\x1b\\na", "Ana"},    // ... and by ESC backslash
        {"Ana\x1b", "Ana"},                  // a lone escape at the end
        {"A\x1b\x1b[Cna", "Ana"},            // a lone escape before a sequence
        {"Zo\xc3\xab\x1b[D", "Zo\xc3\xab"},  // letters beyond ASCII stay
    };
    for (const auto& [piped, name] : cases) {
        SCOPED_TRACE(::testing::PrintToString(piped));
        for (const std::string& typed : {"1 " + piped + "\n", "1\n" + piped + "\n"}) {
            Harness h;
            playInTerminal(h, "New game\n" + typed);
            auto* field = h.game->engine.root()->FindIncludingInactive("nameInputField");
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->GetComponent<platform::InputField>()->text(), name);
        }
        EXPECT_EQ(platform::withoutTerminalKeys(piped), name);
    }
}

// Every meter reads on one scale, the one its bar tops out at: the statistics, the partner's
// relationship and a classmate's, with or without the statistics' gauges.
TEST(Terminal, EveryMeterReadsOnTheScaleOfItsBar) {
    for (bool bars : {false, true}) {
        SCOPED_TRACE(bars);
        Harness h;
        platform::TextOptions options;
        options.bars = bars;
        Played p = playInTerminal(h, std::string(kStart) + "College\nClassmates\n", options);
        size_t meters = 0;
        for (const std::string& answer : p.answers)
            for (const std::string& l : linesOf(answer))
                for (const char* kind : {"Health ", "Happiness ", "Appearance ", "Intelligence ",
                                         "Popularity ", "Relationship "})
                    for (size_t at = l.find(kind); at != std::string::npos;
                         at = l.find(kind, at + 1)) {
                        const char next = l.c_str()[at + std::string(kind).size()];
                        if (!std::isdigit(static_cast<unsigned char>(next)) && next != '[')
                            continue;  // a word, not a meter ("Health College")
                        ++meters;
                        const size_t end = l.find_first_of(",)", at);
                        const std::string reading = l.substr(at, end - at);
                        EXPECT_NE(reading.find(" of 99"), std::string::npos) << l;
                        if (at == 0) {  // a statistic's own line: a gauge when asked
                            EXPECT_EQ(reading.find('[') != std::string::npos, bars) << l;
                        }
                    }
        EXPECT_GT(meters, 10u) << p.all;
    }
}

}  // namespace

// One Study-harder round trip as a screen-reader user hears it, line by line: the activity
// screen, the pop-up's result once, and each return in one line that names the screen and
// says what changed, never the log line the pop-up said nor all of the main screen's choices.
TEST(Terminal, AStudyHarderRoundTripSaysEachThingOnce) {
    Harness h;
    playInTerminal(h, kStart);
    const player& me = h.record();
    const long happy = std::lround(me.happiness), clever = std::lround(me.Intelligence);
    Played p = playInTerminal(h, "College\nStudy harder\nOK\nBack\n");
    auto change = [](const char* name, long before, long now) {
        const long d = now - before;
        return std::string(name) + " " + (d < 0 ? "\u2212" : "+") + std::to_string(d < 0 ? -d : d) +
               ", now " + std::to_string(now);
    };
    const std::vector<std::vector<std::string>> expected = {
        {"I decided to study hard today", "Intelligence : +5", "[1] OK"},
        {"Back on College."},
        {"Back on the main screen: " + change("Happiness", happy, std::lround(me.happiness)) +
         "; " + change("Intelligence", clever, std::lround(me.Intelligence)) + "."},
    };
    ASSERT_GE(p.answers.size(), 6u);
    const auto college = linesOf(p.answers[1]);
    EXPECT_EQ(college.front(), "College");
    EXPECT_EQ(college.back(), "[5] Back");
    size_t total = college.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(linesOf(p.answers[i + 2]), expected[i]) << "after input " << i + 2;
        total += linesOf(p.answers[i + 2]).size();
    }
    EXPECT_LE(total, 15u);
    EXPECT_NE(std::lround(me.happiness), happy) << "the study moved no figure to say";
}

// `look` reads the screen again and forgets nothing: however long the log has grown, the
// return to the main screen after it is the same one line as without it.
TEST(Terminal, LookForgetsNothingItHasSaid) {
    struct Case {
        const char* name;
        std::string typed;
    };
    std::string longLife;
    for (int i = 0; i < 20; ++i) longLife += "Next day\n";
    const std::vector<Case> cases = {
        {"without look", "College\nBack\n"},
        {"look on the activity", "College\nlook\nBack\n"},
        {"an empty line on the activity", "College\n\nBack\n"},
        {"look on both", "look\nCollege\nlook\nBack\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        playInTerminal(h, std::string(kStart) + longLife);
        Played p = playInTerminal(h, c.typed);
        ASSERT_GE(p.answers.size(), 2u);
        EXPECT_EQ(linesOf(p.answers[p.answers.size() - 2]),
                  std::vector<std::string>{"Back on the main screen."});
    }
}

// A list's entries are numbered after the screen's own buttons: Back keeps its number however
// many entries the list has.
TEST(Terminal, AListsEntriesComeAfterTheScreensButtons) {
    for (int entries : {3, 16, 30}) {
        SCOPED_TRACE(entries);
        platform::Engine engine;
        std::vector<int> pressed;
        listScreen(engine, numberedNames(entries), pressed, true);
        Played1 p = playOn(engine, "look\n");
        const auto ls = linesOf(p.answers[1]);
        EXPECT_EQ(ls[lineIndex(ls, "[1] ")], "[1] Back");
        EXPECT_EQ(ls[lineIndex(ls, "[2] ")], "[2] Entry 0");
    }
}

// `find` matches as the diary's search does, case and accents aside, and many matches read
// in pages as a long list does.
TEST(Terminal, FindIgnoresCaseAndAccentsAndPagesItsMatches) {
    Harness h;  // the game's own matching
    std::vector<std::string> names = numberedNames(30);
    names[12] = "Amélie Thompson";
    names[20] = "Zoë Amelia";
    struct Case {
        std::string typed;
        std::vector<int> pressed;
    };
    const std::vector<Case> cases = {
        {"find amelie\n", {12}}, {"find AMÉLIE THOM\n", {12}}, {"find zoe\n", {20}},
        {"amelie\n", {12}},      {"find amelia\n", {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::Engine engine;
        std::vector<int> pressed;
        listScreen(engine, names, pressed);
        playOn(engine, c.typed, {}, h.hooks.get());
        EXPECT_EQ(pressed, c.pressed);
    }
    platform::Engine engine;
    std::vector<int> pressed;
    listScreen(engine, names, pressed);
    Played1 p = playOn(engine, "find ENTRY\nmore\nmore\nmore\nlist\n", {}, h.hooks.get());
    ASSERT_GE(p.answers.size(), 6u);
    const auto first = linesOf(p.answers[1]);
    ASSERT_EQ(first.size(), 12u) << p.answers[1];
    EXPECT_EQ(first[0], "28 choices have \"entry\" in their names:");
    EXPECT_EQ(first[1], "[1] Entry 0");
    EXPECT_EQ(first[11], "(18 more: type \"more\"; \"find\" and a part of a name chooses one)");
    EXPECT_EQ(linesOf(p.answers[2]).front(), "[11] Entry 10");
    EXPECT_EQ(linesOf(p.answers[3]).back(), "[30] Entry 29") << "the 13th and 21st do not match";
    EXPECT_EQ(count(p.answers[3], "\n"), 8u) << p.answers[3];
    EXPECT_EQ(linesOf(p.answers[4]),
              std::vector<std::string>{"That was the end of the list; \"list\" reads it again."});
    const auto list = linesOf(p.answers[5]);
    EXPECT_EQ(list.front(), "[1] Entry 0") << "list reads the screen's list again";
    EXPECT_EQ(list.back(), "(20 more: type \"more\"; \"find\" and a part of a name chooses one)");
    EXPECT_TRUE(pressed.empty());
}

// `log N` reads the newest N entries, `log day N` one day's, `again` the last result.
TEST(Terminal, LogAndAgainReadWhatWasSaid) {
    Harness h;
    playInTerminal(h, std::string(kStart) + "Next day\nNext day\n");
    const auto& log = h.record().actionLog;
    auto linesOfEntries = [&log](size_t from, size_t to) {
        std::vector<std::string> out;
        for (size_t i = from; i < to; ++i)
            for (std::string l : linesOf(platform::StripRichText(log[i])))
                out.push_back(l.erase(l.find_last_not_of(' ') + 1));
        return out;
    };
    size_t day2 = 0, day3 = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        const auto plain = linesOf(platform::StripRichText(log[i]));
        if (plain == std::vector<std::string>{"Day: 2"}) day2 = i;
        if (plain == std::vector<std::string>{"Day: 3"}) day3 = i;
    }
    ASSERT_GT(day2, 0u);
    ASSERT_GT(day3, day2);
    struct Case {
        const char* typed;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"log 2", linesOfEntries(log.size() - 2, log.size())},
        {"log 1000", linesOfEntries(0, log.size())},
        {"log day 2", linesOfEntries(day2, day3)},
        {"log day 3", linesOfEntries(day3, log.size())},
        {"log day 1", linesOfEntries(0, day2)},
        {"log day 9", {"The life log has no day 9 (it has days 1 to 3)."}},
        {"log 0",
         {"Type \"log\" for the whole life log, \"log\" and a number for its newest entries "
          "(\"log 5\"), or \"log day\" and a day for that day's (\"log day 3\")."}},
        {"again", {"Nothing has come of an input yet."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Played p = playInTerminal(h, std::string(c.typed) + "\n");
        ASSERT_GE(p.answers.size(), 2u);
        EXPECT_EQ(linesOf(p.answers[1]), c.heard);
    }
    // `again` repeats the last result word for word, not the bare return after it.
    Played p = playInTerminal(h, "College\nStudy harder\nOK\nBack\nagain\n");
    ASSERT_GE(p.answers.size(), 7u);
    std::vector<std::string> result = linesOf(p.answers[4]);
    EXPECT_EQ(linesOf(p.answers[5]), result);
    EXPECT_EQ(result.front().rfind("Back on the main screen: Happiness ", 0), 0u) << p.answers[4];
}

// A milestone is said once, by name, where it is reached: on an activity's pop-up as well as
// on the main screen, each of several reached at once, and never again on coming back.
TEST(Terminal, EachMilestoneIsSaidOnceByNameWhereverItIsReached) {
    struct Case {
        const char* name;
        std::function<void(player&)> before;  // what the life holds before the session
        std::string typed;
        size_t answer;  // the input whose answer says them
        std::vector<std::string> milestones;
    };
    const std::vector<Case> cases = {
        {"a first job, on Work's pop-up",
         [](player&) {},
         "Work\nFind a job\n2\nTake the job\nOK\nBack\nCollege\nBack\nNext day\nlook\n",
         4,
         {"A first job"}},
        {"three at once, on College's pop-up",
         [](player& me) {
             me.Bank = 200000;
             me.hasDrivingLicense = 1;
         },
         "College\nSkip class\nOK\nBack\nCollege\nBack\nlook\n",
         2,
         {"A driving licence", "$10,000 in the bank", "$100,000 in the bank"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        playInTerminal(h, kStart);
        c.before(h.record());
        Played p = playInTerminal(h, c.typed);
        ASSERT_GT(p.answers.size(), c.answer);
        for (const std::string& m : c.milestones) {
            const std::string said = "  Milestone: " + m + "\n";
            EXPECT_EQ(count(p.all, said), 1u) << m << "\n" << p.all;
            EXPECT_NE(p.answers[c.answer].find(said), std::string::npos) << p.answers[c.answer];
        }
        EXPECT_EQ(count(p.all, "more\n  "), 0u) << "none is left unnamed";
    }
}

// Settings say what they mean in the terminal: the screen says it once, and each press
// says what it changed and where.
TEST(Terminal, SettingsSayWhatTheyMeanHere) {
    Harness h;
    Played p = playInTerminal(h, std::string(kStart) +
                                     "Profile\nSettings\nText size: largest\nTheme: dark\n"
                                     "Motion: reduced\nMotion: animated\n");
    struct Case {
        size_t answer;
        std::string said;
    };
    const std::vector<Case> cases = {
        {6,
         "Here in the terminal: text size and theme are the window's, and motion changes "
         "nothing; your terminal keeps its own letters and colours."},
        {7,
         "Text size Largest is kept for the window; the terminal's letters are your terminal's "
         "own."},
        {8, "Theme Dark is kept for the window; the terminal keeps its own colours."},
        {9, "Motion Reduced is kept for the window; nothing moves in the terminal."},
        {10, "Motion Animated is kept for the window; nothing moves in the terminal."},
    };
    ASSERT_GT(p.answers.size(), 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const auto ls = linesOf(p.answers[c.answer]);
        EXPECT_EQ(std::count(ls.begin(), ls.end(), c.said), 1) << p.answers[c.answer];
        if (c.answer > 6) {
            EXPECT_EQ(ls.front(), c.said) << "said first, as the press's result";
        }
    }
    EXPECT_EQ(count(p.all, cases.front().said), 1u) << "the screen's note is said once";
    // The window's settings did change.
    EXPECT_NE(p.answers[7].find("[3] Text size: largest (chosen)"), std::string::npos);
}

// A diary result opens the life log at its day, and the terminal reads that day's entries.
TEST(Terminal, ADiaryResultReadsThatDaysEntries) {
    Harness h;
    playInTerminal(h, std::string(kStart) + "Next day\nNext day\nNext day\n");
    const auto& log = h.record().actionLog;
    std::vector<std::string> day2;
    bool inDay2 = false;
    for (std::string_view e : log) {
        const auto ls = linesOf(platform::StripRichText(e));
        if (!ls.empty() && ls.front().rfind("Day: ", 0) == 0) inDay2 = ls.front() == "Day: 2";
        if (inDay2)
            for (std::string l : ls) day2.push_back(l.erase(l.find_last_not_of(' ') + 1));
    }
    ASSERT_GT(day2.size(), 1u);
    Played p = playInTerminal(h, "Profile\nDiary\n1 slept\nSearch\nDay 2\n");
    ASSERT_GE(p.answers.size(), 7u);
    std::vector<std::string> expected = day2;
    expected.push_back("Back on the main screen.");
    EXPECT_EQ(linesOf(p.answers[5]), expected);
}

// The chart reads in words, its block characters only with --bars; `chart` reads it from any
// screen and `chart day N` picks a day without stepping to it.
TEST(Terminal, TheChartReadsInWordsAndJumpsToADay) {
    for (bool bars : {false, true}) {
        SCOPED_TRACE(bars ? "with --bars" : "without");
        Harness h;
        platform::TextOptions options;
        options.bars = bars;
        std::string days;
        for (int i = 0; i < 12; ++i) days += "Next day\n";
        playInTerminal(h, std::string(kStart) + days, options);
        // The first and last day's happiness, as the chart keeps them.
        std::istringstream csv(h.output("chart"));
        std::vector<std::string> rows;
        for (std::string l; std::getline(csv, l);) rows.push_back(l);
        ASSERT_EQ(rows.size(), 13u);  // the header and twelve ended days
        auto happinessOf = [](const std::string& row) {
            std::istringstream in(row);
            std::string day, health, happiness;
            std::getline(in, day, ',');
            std::getline(in, health, ',');
            std::getline(in, happiness, ',');
            return happiness;
        };
        const std::string first = happinessOf(rows[1]), last = happinessOf(rows.back());

        Played p =
            playInTerminal(h, "chart\nProfile\nChart\nchart day 1\nlook\nchart day 99\n", options);
        ASSERT_GE(p.answers.size(), 8u);
        const auto words = linesOf(p.answers[1]);
        ASSERT_EQ(words.size(), 10u) << p.answers[1];
        EXPECT_EQ(words[0], "The chart, Whole life: day 1 to day 12.");
        const std::string& happy = words[2];
        EXPECT_EQ(happy.rfind("Happiness ", 0), 0u) << happy;
        const std::string course =
            first == last ? " at " + first : " from " + first + " to " + last;
        EXPECT_NE(happy.find(course), std::string::npos) << happy;
        EXPECT_NE(happy.find(" over the whole life"), std::string::npos) << happy;
        EXPECT_EQ(words[9].rfind("Picked: Day 12: Health ", 0), 0u) << words[9];

        // The screen's legend says the same, the blocks after it only with --bars.
        const std::string& screen = p.answers[3];
        EXPECT_NE(screen.find("  " + happy.substr(0, happy.size() - 1)), std::string::npos)
            << screen;
        EXPECT_EQ(screen.find("\xE2\x96") != std::string::npos, bars) << screen;

        EXPECT_EQ(linesOf(p.answers[4]).front().rfind("Picked: Day 1: Health ", 0), 0u)
            << p.answers[4];
        EXPECT_NE(p.answers[5].find("\n  Day 1: Health "), std::string::npos)
            << "the chart shows the day picked:\n"
            << p.answers[5];
        EXPECT_EQ(linesOf(p.answers[6]),
                  std::vector<std::string>{"chart: day 99 is not on the chart (days 1 to 12)"});
    }
}

// Every screen's numbers stay: a tour of the screens in three states of a life (a new one, one
// with a job and days behind it, and after a diary search) gives each of a screen's own
// buttons the same number every time, and a list's entries come after them.
TEST(Terminal, EveryScreensNumbersStayWhateverItsListHolds) {
    Harness h;
    h.newGame();
    std::istringstream none;
    std::ostringstream sink;
    TextFrontEnd front(h.game->engine, *h.hooks, none, sink);
    std::map<std::string, std::string> numberOf;  // a button -> its number
    size_t screens = 0;
    auto snap = [&](const std::string& where) {
        SCOPED_TRACE(where);
        ++screens;
        int lastButton = 0;
        for (const TextFrontEnd::Line& l : front.screen()) {
            if (!l.choice) continue;
            const std::string n = l.text.substr(0, l.text.find(']') + 1);
            const int number = std::stoi(n.substr(1));
            if (l.listEntry) {
                EXPECT_GT(number, lastButton) << l.text;
                continue;
            }
            lastButton = std::max(lastButton, number);
            auto [it, first] = numberOf.try_emplace(l.key, n);
            EXPECT_EQ(it->second, n) << l.key << " now reads " << l.text;
        }
    };
    const std::vector<std::pair<std::string, std::string>> tour = {
        {"", "main"},
        {"press College", "college"},
        {"press Classmates", "classmates"},
        {"press Back\npress Teachers", "teachers"},
        {"press Back\npress Back\npress Work", "work"},
        {"press Find a job", "offers"},
        {"press Back\npress Back\npress Shop", "shop"},
        {"press Vehicles", "vehicles"},
        {"press Browse vehicles", "browse"},
        {"press Back\npress Profile", "profile"},
        {"press Diary", "diary"},
        {"press Back\npress Chart", "chart"},
        {"press Back\npress Settings", "settings"},
        {"press Back\npress Back", "main again"},
    };
    // Each press waits for its screen to come in, as a player would.
    auto go = [&h](const std::string& script) {
        std::istringstream in(script);
        for (std::string l; std::getline(in, l);) h.play(l + "\nwait 1");
    };
    auto walk = [&](const std::string& state) {
        for (const auto& [script, where] : tour) {
            go(script);
            snap(state + ": " + where);
        }
    };
    walk("a new life");
    for (int i = 0; i < 9; ++i) h.nextDay();
    walk("days later");
    go("press Profile\npress Diary\ntype diarySearchField slept\npress Search");
    snap("a diary search");
    go("press Back\npress Back");
    walk("after the search");
    EXPECT_GE(screens, 3 * tour.size());
}

// A figure that moved is said as its change; a line whose words changed, or whose number is
// not a figure, is said whole.
TEST(Terminal, AFigureThatMovedIsSaidAsItsChange) {
    struct Case {
        std::string before, after, said;
    };
    const std::vector<Case> cases = {
        {"Health 60 of 99", "Health 62 of 99", "Health +2, now 62"},
        {"Happiness 42 of 99", "Happiness 40 of 99", "Happiness \u22122, now 40"},
        {"Hours left:11, Bank $293", "Hours left:10, Bank $280",
         "Hours left \u22121, now 10; Bank \u2212$13, now $280"},
        {"Bank: $1,500", "Bank: $2,000", "Bank +$500, now $2,000"},
        {"Ana Okafor, Year 1 · Term 1 · Week 1", "Ana Okafor, Year 1 · Term 1 · Week 2",
         "Ana Okafor, Year 1 · Term 1 · Week 2"},
        {"Day:1, Monday, Age:21", "Day:2, Tuesday, Age:21", "Day:2, Tuesday, Age:21"},
        {"Grade point average: 3.2", "Grade point average: 3.5", "Grade point average: 3.5"},
        {"Bank $1", "Bank $123456789012345678901", "Bank $123456789012345678901"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        platform::Engine engine;
        engine.registerScene("Test", [&c](platform::GameObject& r) {
            platform::Text& figure = text(r, "figure", c.before, 10);
            button(r, "Change", 200, [&figure, &c] { figure.setText(c.after); });
        });
        Played1 p = playOn(engine, "Change\n");
        ASSERT_GE(p.answers.size(), 2u);
        EXPECT_EQ(linesOf(p.answers[1]), std::vector<std::string>{c.said});
    }
}
