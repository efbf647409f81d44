// The terminal as a screen-reader user meets it: a fixed reading order however long the log
// has grown, statistics read as numbers, a form that says what is chosen and keeps its
// numbers, only what changed after an input, and long lists inside scroll views.
#include "platform/text/TextFrontEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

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
    Played p = playInTerminal(h, kStart, platform::TextOptions{true});
    auto ls = linesOf(p.answers[p.answers.size() - 2]);
    size_t i = lineIndex(ls, "Relationship ");
    ASSERT_LT(i, ls.size());
    EXPECT_EQ(ls[i], "Relationship [----------] 0");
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
    EXPECT_NE(day2.find("Day: 2"), std::string::npos);
    EXPECT_EQ(day2.find("Ana Okafor"), std::string::npos) << day2;
    EXPECT_EQ(day2.find("I belong to"), std::string::npos) << "old log lines are not read again";
    EXPECT_EQ(day2.find("[2] Next day"), std::string::npos)
        << "the same choices are not read again";
    // An empty line reads the whole screen.
    const std::string& whole = p.answers[7];
    EXPECT_NE(whole.find("Ana Okafor"), std::string::npos);
    EXPECT_NE(whole.find("[2] Next day"), std::string::npos);
    // A pop-up is read with its one button; closing it brings the screen's choices back.
    EXPECT_NE(p.answers[8].find("Watch Out"), std::string::npos);
    EXPECT_NE(p.answers[8].find("[1] OK"), std::string::npos);
    EXPECT_NE(p.answers[9].find("[2] Next day"), std::string::npos);
    EXPECT_EQ(p.answers[9].find("Ana Okafor"), std::string::npos)
        << "the screen under it was heard";
}

// A screen added later: a long list of entries inside a scroll view, most out of sight.
TEST(Terminal, EveryEntryOfAScrolledListCanBeChosen) {
    platform::Engine engine;
    std::vector<int> pressed;
    engine.registerScene("List", [&](platform::GameObject& r) {
        platform::GameObject& view = r.CreateChild("listView");
        view.place({0.5f, 0.5f}, {0, 0}, {400, 300});
        auto& sv = view.AddComponent<platform::ScrollView>();
        platform::GameObject& content = view.CreateChild("listContent");
        content.rect.anchorMin = {0, 1};
        content.rect.anchorMax = {1, 1};
        content.rect.pivot = {0, 1};
        content.rect.sizeDelta = {0, 30 * 70};
        sv.content = &content;
        for (int i = 0; i < 30; ++i) {
            platform::GameObject& e = content.CreateChild("entry" + std::to_string(i));
            e.rect.anchorMin = e.rect.anchorMax = {0, 1};
            e.rect.pivot = {0, 1};
            e.rect.anchoredPosition = {0, -70.0f * i};
            e.rect.sizeDelta = {400, 60};
            e.AddComponent<platform::Panel>(0xFFFFFFFF, true);
            e.AddComponent<platform::Button>().AddListener([&pressed, i] { pressed.push_back(i); });
            e.CreateChild("Text").AddComponent<platform::Text>("Entry " + std::to_string(i));
        }
    });
    engine.LoadScene("List");
    engine.frame(0);
    struct NoHooks : platform::ScriptHooks {
        std::string popupReport() override { return ""; }
        std::string logText() override { return ""; }
        std::string stateJson() override { return ""; }
        void seed(uint64_t) override {}
        bool screenshot(const std::filesystem::path&, std::string&) override { return false; }
    } hooks;
    std::istringstream in("30\n1\n");
    std::ostringstream out;
    TextFrontEnd front(engine, hooks, in, out);
    front.run();
    EXPECT_NE(out.str().find("[30] Entry 29"), std::string::npos) << out.str();
    EXPECT_EQ(pressed, (std::vector<int>{29, 0}));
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
        "[1] " + first.classmateName + " (" + first.classmateGender +
        ", Age:" + std::to_string(first.classmateAge) + ", " +
        std::to_string(static_cast<int>(std::lround(first.classmateRelationship))) + " of 100)";
    EXPECT_NE(list.find(expected + "\n"), std::string::npos) << list;

    // The job offers sit under a hint ("Open an offer to see it in full.").
    Played jobs = playInTerminal(h, "Back\nBack\nWork\nFind a job\n");
    const std::string& offers = jobs.answers[jobs.answers.size() - 2];
    const size_t at = offers.find("\n[1] ");
    ASSERT_NE(at, std::string::npos) << offers;
    const std::string line = offers.substr(at + 1, offers.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find("/Hr, Hours:"), std::string::npos) << line;
    EXPECT_EQ(line.find("full."), std::string::npos) << line;
}

}  // namespace
