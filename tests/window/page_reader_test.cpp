// What the browser's screen reader page is handed: the terminal's own reading of the screen,
// split into the status, what is said and the choices as the page shows them.
#if CAMPUS_HAVE_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/Page.h"
#include "platform/text/TextFrontEnd.h"
#include "support/Harness.h"

namespace {

struct Reading {
    std::vector<std::string> status, said, choices;
    nlohmann::json json;
};

Reading readingOf(Harness& h, const std::vector<std::string>& news = {}) {
    std::istringstream in;
    std::ostringstream out;
    platform::TextFrontEnd reader(h.game->engine, *h.hooks, in, out);
    Reading r;
    r.json = nlohmann::json::parse(platform::sdl::Page::readingJson(reader, news));
    for (const auto& s : r.json["status"]) r.status.push_back(s.get<std::string>());
    for (const auto& s : r.json["said"]) r.said.push_back(s["text"].get<std::string>());
    for (const auto& c : r.json["choices"]) r.choices.push_back(c["text"].get<std::string>());
    return r;
}

bool has(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

TEST(PageReader, TheTitleTheFormAndADayReadAsTheTerminalReadsThem) {
    Harness h;
    h.play("wait 0.6\n");
    Reading title = readingOf(h);
    EXPECT_EQ(title.choices, (std::vector<std::string>{"Continue (not yet possible)", "New game",
                                                       "Hall of lives", "Settings"}));
    // The title's texts stand on its panel: they are said as it opens.
    EXPECT_TRUE(has(title.said, "Four years. One life.")) << title.json.dump(1);

    h.play("press newGameButtonClick\nwait 0.6\ntype nameInputField Ana\n");
    Reading form = readingOf(h);
    ASSERT_FALSE(form.json["choices"].empty());
    // A field: its label and text without the terminal's typing hint, and its text apart.
    const auto& first = form.json["choices"][0];
    EXPECT_EQ(first["text"], "First name: Ana");
    EXPECT_EQ(first["field"], true);
    EXPECT_EQ(first["value"], "Ana");
    EXPECT_TRUE(has(form.choices, "Start my life (not yet possible)")) << form.json.dump(1);

    h.play("type lastNameInputField Li\npress startButton\nwait 0.2\nwait 0.7\n");
    Reading day = readingOf(h, {"A milestone: the first day"});
    EXPECT_TRUE(has(day.status, "Day:1, Monday")) << day.json.dump(1);
    EXPECT_TRUE(has(day.choices, "Next day"));
    EXPECT_TRUE(has(day.said, "I belong to")) << day.json.dump(1);
    EXPECT_EQ(day.said.back(), "A milestone: the first day");
    // Every choice keeps a key the page presses it by; no two alike.
    std::vector<std::string> keys;
    for (const auto& c : day.json["choices"]) keys.push_back(c["key"].get<std::string>());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());

    // A long log: the newest lines are said, and never the terminal's pointer to `log`.
    for (int i = 0; i < 8; ++i) h.nextDay();
    Reading later = readingOf(h);
    EXPECT_TRUE(has(later.said, "I slept for")) << later.json.dump(1);
    EXPECT_FALSE(has(later.said, "(earlier lines hidden")) << later.json.dump(1);
}

}  // namespace

#endif  // CAMPUS_HAVE_WINDOW
