// The story of a life, summed up at a graduation, when the college lets the student go, and
// when a new life replaces a saved one: its figures and a title drawn from what stood out.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "goal/milestones.h"
#include "platform/Random.h"
#include "state/Content.h"

namespace goal {

struct lifeStory {
    std::string name;
    std::string ending;  // "Graduation", "Let go", "A career", "Studies complete", "So far", ...
    int days = 0;
    double gpa = 0;
    int terms = 0;        // below 0: not known (a life imported from a file with its average only)
    std::string degrees;  // "bachelor's degree (magna cum laude)", ... or ""
    int partners = 0;
    int exes = 0;
    std::string bestJob;
    double bestPay = 0;
    long long earned = 0;
    long long bank = 0;  // at the story's day
    int owned = 0;
    int milestones = 0;
    std::string highest, lowest;  // "Intelligence 88"
    std::string title;
    std::string why;       // the title's rule, as the player reads it
    std::string epilogue;  // "Ten years later, ..." once the life is over
};

// A life that is over keeps the ending it came to, whatever `ending` asks.
lifeStory storyOf(const lifeView& life, const std::string& ending);
// The title and why: the first rule of the list that the life meets (the README lists them).
void chooseTitle(const lifeView& life, lifeStory& story);

// What became of the life ten years on: one sentence for each of its figures (the highest
// degree, the grade point average, the bank, the partners dated, popularity, health), drawn
// among the table's rows whose range holds the figure.
std::string epilogueOf(const lifeView& life, const Content::LifeEnds& table,
                       platform::Random& random);

nlohmann::json toJson(const lifeStory& s);
// The saved key "lifeStories" (the stories of the lives before) as a continue reads it: a
// list (null: none yet) into `into`, or false with why.
bool readStories(const nlohmann::json* stored, nlohmann::json& into, std::string& error);
// A story as kept (toJson's, or a kept life's summary): what is missing reads as nothing,
// the number of terms as not known.
lifeStory storyFromJson(const nlohmann::json& j);
// The story as every screen shows it: a heading (the title, then how the story came to be
// told and why the title) and the facts, one a line, figures grouped by thousands.
std::string storyHeading(const lifeStory& s);
std::string storyText(const lifeStory& s);

}  // namespace goal
