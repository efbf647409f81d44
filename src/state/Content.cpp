/*
 * Turns a folder of JSON tables into one validated Content, or into a single message saying what
 * is wrong. A table takes one path: its bytes are parsed to a JSON object, the reader listed for
 * it in contentFiles copies the values into typed fields, and checks across the whole table
 * follow. A fileCheck travels along that path and carries the outcome, so steps ask it whether to
 * go on and the caller takes its message at the end. Order matters between tables too, because
 * courses are checked against the colleges and personalities already in the same Content.
 * loadContent walks the whole folder, while readContentTable runs one reader on bytes already in
 * memory.
 */
#include "state/Content.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/Format.h"
#include "platform/Utf8.h"
#include "state/contentCheck.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads the rows under `key` into `out`, one rowCheck per row labelled by `labelKey`.
template <class Row, class ReadRow>
void eachRow(fileCheck& f, const json& doc, const char* key, const char* labelKey,
             bool mustHaveRows, std::vector<Row>& out, ReadRow readRow) {
    // A null here leaves `out` as it was, so whatever runs after eachRow must cope with a table
    // that was not filled.
    const json* rows = f.rows(doc, key, mustHaveRows);
    if (!rows) return;
    // All rows are created up front with their default values. The loop stops at the first refused
    // row, so the rows after it keep those defaults and f.ok() must be asked before the table is
    // relied on.
    out.assign(rows->size(), Row{});
    for (std::size_t i = 0; i < rows->size() && f.ok(); ++i) {
        rowCheck r = rowCheck::row(f, *rows, i, labelKey);
        readRow(r, out[i]);
    }
}

// A rule that redraws until a row fits would spin forever without one: `fits` must hold
// for some row.
template <class Row, class Fits>
void needRow(fileCheck& f, const std::vector<Row>& rows, Fits fits, const std::string& which,
             const std::string& purpose) {
    // Once a problem is recorded the search is skipped: the rows may be half filled, and a second
    // complaint about them would mislead. An empty table has no fitting row and so fails.
    if (!f.ok() || std::any_of(rows.begin(), rows.end(), fits)) return;
    f.fail("", "no row has " + which + "; " + purpose + " needs one");
}

// A band pick draws a whole number from 0 to 99 (Range(0, 100)) and takes the row whose band
// holds it. Every draw must land in exactly one band: a gap leaves the pick with no row, an
// overlap makes a row unreachable or its odds not what the table says.
constexpr int kBandDraws = 100;

// Plays through all 100 draws and notes which row takes each. Both ends of a band count as inside
// it: 0 to 49 with 50 to 99 passes, 0 to 50 with 50 to 99 is refused as overlapping at 50, and 0
// to 48 with 50 to 99 is refused because 49 has no row. `label` points to the member that names a
// row in the message.
template <class Row>
void bandsCover(fileCheck& f, const std::vector<Row>& rows, const char* labelKey,
                std::string Row::*label) {
    if (!f.ok()) return;
    auto shown = [&](std::size_t i) {
        return "row " + std::to_string(i) + " (" + labelKey + " " +
               platform::utf8::quoted(rows[i].*label) + ")";
    };
    // Row indexes start at 0, so -1 can stand for a draw that no row has taken yet.
    std::vector<int> holder(kBandDraws, -1);
    for (int draw = 0; draw < kBandDraws; ++draw) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            using Band = decltype(rows[i].minProbability);
            // The comparison is made in the band field's own type. Only whole draws are tried, so
            // with a fractional type a band ending at 49.5 followed by one starting at 49.9 would
            // leave no gap.
            const Band v = static_cast<Band>(draw);
            if (!(rows[i].minProbability <= v && v <= rows[i].maxProbability)) continue;
            // A row already holds this draw, so the current row is the second one; both are named
            // in the message.
            if (holder[draw] >= 0) {
                f.fail("", "the probability bands of " + shown(holder[draw]) + " and " + shown(i) +
                               " overlap at " + std::to_string(draw) +
                               "; each draw from 0 to 99 must fall in exactly one band");
                return;
            }
            holder[draw] = static_cast<int>(i);
        }
    }
    for (int draw = 0; draw < kBandDraws; ++draw) {
        if (holder[draw] >= 0) continue;
        // Stretches the gap to its last free draw so that one message covers the run: with 40 to
        // 44 free it says "40 to 44", with only 40 free just "40". Later gaps show up once this
        // one is closed.
        int last = draw;
        while (last + 1 < kBandDraws && holder[last + 1] < 0) ++last;
        f.fail("", "no probability band holds " +
                       (last == draw ? std::to_string(draw)
                                     : std::to_string(draw) + " to " + std::to_string(last)) +
                       "; the bands (\"minProbability\" to \"maxProbability\") must cover 0 to 99");
        return;
    }
}

// Money the game adds up every day: a family's pocket money is credited each morning and
// its balance starts the bank, so the bounds keep a long life far from overflowing.
constexpr int kMaxPocketMoney = 10'000;
// At the top of both bounds, 10,000 a day for 100 years is about 365 million, and with a start of
// 10 million the sum stays near 375 million, well under the 2,147,483,647 a 32-bit int can hold.
constexpr int kMaxStart = 10'000'000;
constexpr float kMaxIncome = 1e9f;

void readNames(fileCheck& f, const json& doc, Content& c) {
    auto& t = c.names;
    eachRow(f, doc, "all_names", "Name", true, t.all_names, [](rowCheck& r, names::name& n) {
        r.text("Name", n.Name);
        r.oneOf("Gender", n.Gender, "Male", "Female");
        r.optionalText("Country", n.Country);
        r.optionalText("Countrytwo", n.Countrytwo);
        r.optionalText("Countrythree", n.Countrythree);
    });
    // Comes after eachRow because it is given the number of rows that were read.
    f.startIndex(doc, t.index, t.all_names.size());
    // Each row may be in order by itself and the table still fail here: with nothing but "Male"
    // rows, the "Female" round finds no match.
    for (const char* gender : {"Male", "Female"}) {
        needRow(
            f, t.all_names, [&](const names::name& n) { return n.Gender == gender; },
            std::string("\"Gender\" \"") + gender + "\"",
            std::string("making a ") + (gender == std::string("Male") ? "male" : "female") +
                " person (names are redrawn until the gender fits)");
    }
}

void readLastnames(fileCheck& f, const json& doc, Content& c) {
    // Last names carry no gender column, so having rows is enough and no needRow follows.
    eachRow(f, doc, "all_names", "Name", true, c.lastnames.all_names,
            [](rowCheck& r, lastnames::name& n) {
                r.text("Name", n.Name);
                r.optionalText("Country", n.Country);
                r.optionalText("Countrytwo", n.Countrytwo);
                r.optionalText("Countrythree", n.Countrythree);
            });
}

void readHousehold(fileCheck& f, const json& doc, Content& c) {
    eachRow(f, doc, "all_names", "houseHoldName", true, c.household.all_names,
            [](rowCheck& r, householdIncome::name& n) {
                r.text("houseHoldName", n.houseHoldName);
                r.band("minProbability", n.minProbability);
                r.band("maxProbability", n.maxProbability);
                r.real("minIncome", n.minIncome, 0, kMaxIncome);
                r.real("maxIncome", n.maxIncome, 0, kMaxIncome);
                r.whole("minPocketMoney", n.minPocketMoney, 0, kMaxPocketMoney);
                r.whole("maxPocketMoney", n.maxPocketMoney, 0, kMaxPocketMoney);
                r.whole("minStart", n.minStart, 0, kMaxStart);
                r.whole("maxStart", n.maxStart, 0, kMaxStart);
                // The order checks compare the values stored just above, so they must stay below
                // the reads of both ends of each pair.
                r.ordered("minProbability", n.minProbability, "maxProbability", n.maxProbability);
                r.ordered("minIncome", n.minIncome, "maxIncome", n.maxIncome);
                r.ordered("minPocketMoney", n.minPocketMoney, "maxPocketMoney", n.maxPocketMoney);
                r.ordered("minStart", n.minStart, "maxStart", n.maxStart);
            });
    // Bands are compared across rows, which is only possible once the whole table has been read.
    bandsCover(f, c.household.all_names, "houseHoldName", &householdIncome::name::houseHoldName);
}

void readPersonalityTraits(fileCheck& f, const json& doc, Content& c) {
    auto& t = c.personalityTraits;
    eachRow(f, doc, "m_Items", "name", true, t.m_Items,
            [](rowCheck& r, personalityTraits::Item& n) {
                r.optionalText("name", n.name);
                r.optionalText("Gender", n.Gender);
                r.band("minProbability", n.minProbability);
                r.band("maxProbability", n.maxProbability);
                r.ordered("minProbability", n.minProbability, "maxProbability", n.maxProbability);
                // Ties the two JSON keys of a range to references into the row, so the loop below
                // writes straight into `n`. A new range needs one more entry in the list, with its
                // low end first.
                struct range {
                    const char *low, *high;
                    float &min, &max;
                };
                for (const range& s :
                     {range{"minLevel", "maxLevel", n.minLevel, n.maxLevel},
                      range{"minSocialLife", "maxSocialLife", n.minSocialLife, n.maxSocialLife},
                      range{"minHappiness", "maxHappiness", n.minHappiness, n.maxHappiness},
                      range{"minAppearance", "maxAppearance", n.minAppearance, n.maxAppearance},
                      range{"minIntelligence", "maxIntelligence", n.minIntelligence,
                            n.maxIntelligence}}) {
                    r.real(s.low, s.min);
                    r.real(s.high, s.max);
                    r.ordered(s.low, s.min, s.high, s.max);
                }
            });
    // The intelligence ranges read here are used again by readCourses, which refuses courses that
    // do not cover them.
    bandsCover(f, t.m_Items, "name", &personalityTraits::Item::name);
    f.startIndex(doc, t.index, t.m_Items.size());
}

void readEvents(fileCheck& f, const json& doc, Content& c) {
    auto& t = c.eventscontainer;
    eachRow(f, doc, "all_names", "eventName", true, t.all_names,
            [](rowCheck& r, eventscontainer::name& n) {
                r.text("eventName", n.eventName);
                r.real("health", n.health);
                r.real("happiness", n.happiness);
                r.real("appearance", n.appearance);
                r.real("intelligence", n.intelligence);
                r.real("socialLife", n.socialLife);
            });
    f.startIndex(doc, t.index, t.all_names.size());
    // An event has no sentence apart from its name, so the name goes in twice: where the
    // interaction tables pass the person's name, and where they pass name and outcome together.
    std::vector<spokenRow> spoken;
    for (const auto& n : t.all_names)
        spoken.push_back({n.eventName,
                          n.eventName,
                          {n.health, n.happiness, n.appearance, n.intelligence, n.socialLife}});
    checkSpokenRows(f, "eventName", spoken, 0);
}

// The columns every interaction table shares, read once for all three.
void readInteractionColumns(rowCheck& r, interactionRow& n) {
    r.text("outcome", n.outcome);
    r.real("health", n.health);
    r.real("happiness", n.happiness);
    r.real("appearance", n.appearance);
    r.real("socialLife", n.socialLife);
    r.real("intelligence", n.intelligence);
    // Markers tell whom a row is meant for. The needRow checks on these tables count a marker as
    // set when it equals 1.
    r.marker("boyfriend", n.boyfriend);
    r.marker("girlfriend", n.girlfriend);
    r.real("relationship", n.relationship);
    r.marker("buddies", n.buddies);
    r.marker("buddyMale", n.buddyMale);
    r.marker("buddyFemale", n.buddyFemale);
    r.real("buddyHealth", n.buddyHealth);
    r.marker("classmate", n.classmate);
    r.marker("classmateMale", n.classmateMale);
    r.marker("classmateFemale", n.classmateFemale);
    r.real("classmateRelationship", n.classmateRelationship);
    r.marker("teacher", n.teacher);
    r.real("teacherRelationship", n.teacherRelationship);
    r.marker("suspended", n.suspended);
}

// The three interaction tables differ only in their first column.
template <class Table, class Item>
void readInteractions(fileCheck& f, const json& doc, Table& t, const char* nameKey,
                      std::string Item::*name, bool mustHaveRows) {
    // `nameKey` and `name` describe the same column, once as a JSON key and once as a member of
    // Item, and must be passed as a matching pair.
    eachRow(f, doc, "m_Items", nameKey, mustHaveRows, t.m_Items, [&](rowCheck& r, Item& n) {
        r.text(nameKey, n.*name);
        readInteractionColumns(r, n);
    });
    f.startIndex(doc, t.index, t.m_Items.size());
    // The pop-up shows the person's name in bold on a line of its own above the sentence.
    std::vector<spokenRow> spoken;
    // Nine effect values go along with each text. The markers, `suspended` among them, are left
    // out.
    for (const Item& n : t.m_Items)
        spoken.push_back(
            {n.*name,
             n.*name + "\n" + n.outcome,
             {n.health, n.happiness, n.appearance, n.socialLife, n.intelligence, n.relationship,
              n.buddyHealth, n.classmateRelationship, n.teacherRelationship}});
    checkSpokenRows(f, nameKey, spoken, 2);
}

// Classmates and buddies redraw until a row fits the person's gender.
template <class Item>
void needBothGenders(fileCheck& f, const std::vector<Item>& rows, const std::string& doing) {
    // Both flags must be set on the same row: one row with "classmate" 1 and another with
    // "classmateMale" 1 do not add up to a match. A single row with all six flags set meets all
    // four checks.
    needRow(
        f, rows, [](const Item& i) { return i.classmate == 1 && i.classmateMale == 1; },
        "\"classmate\" 1 and \"classmateMale\" 1", doing + " a male classmate");
    needRow(
        f, rows, [](const Item& i) { return i.classmate == 1 && i.classmateFemale == 1; },
        "\"classmate\" 1 and \"classmateFemale\" 1", doing + " a female classmate");
    needRow(
        f, rows, [](const Item& i) { return i.buddies == 1 && i.buddyMale == 1; },
        "\"buddies\" 1 and \"buddyMale\" 1", doing + " a male buddy");
    needRow(
        f, rows, [](const Item& i) { return i.buddies == 1 && i.buddyFemale == 1; },
        "\"buddies\" 1 and \"buddyFemale\" 1", doing + " a female buddy");
}

void readArguments(fileCheck& f, const json& doc, Content& c) {
    using Item = arguments::Item;
    auto& rows = c.arguments.m_Items;
    readInteractions(f, doc, c.arguments, "argumentName", &Item::argumentName, true);
    needBothGenders(f, rows, "arguing with");
    // Partners and teachers have no separate gender columns, so one marker decides whether a row
    // fits.
    needRow(
        f, rows, [](const Item& i) { return i.boyfriend == 1; }, "\"boyfriend\" 1",
        "arguing with a boyfriend");
    needRow(
        f, rows, [](const Item& i) { return i.girlfriend == 1; }, "\"girlfriend\" 1",
        "arguing with a girlfriend");
    needRow(
        f, rows, [](const Item& i) { return i.teacher == 1; }, "\"teacher\" 1",
        "arguing with a teacher");
}

void readHangOut(fileCheck& f, const json& doc, Content& c) {
    readInteractions(f, doc, c.hangOut, "hangOutName", &hangOut::Item::hangOutName, true);
    needBothGenders(f, c.hangOut.m_Items, "hanging out with");
}

// No rule draws from fights, so it may be empty.
void readFights(fileCheck& f, const json& doc, Content& c) {
    readInteractions(f, doc, c.fights, "fightName", &fights::Item::fightName, false);
}

// College. The colleges are read first so that every course's stream can be checked
// against them.
void readUniversities(fileCheck& f, const json& doc, Content& c) {
    auto& t = c.universityName;
    eachRow(f, doc, "m_Items", "nameCollege", true, t.m_Items,
            [](rowCheck& r, universityName::name& n) {
                r.text("nameCollege", n.nameCollege);
                r.optionalText("country", n.country);
                r.optionalText("type", n.type);
                // Required, unlike country and type, because courses are matched to colleges by
                // this text.
                r.text("stream", n.stream);
            });
    f.startIndex(doc, t.index, t.m_Items.size());
    // Counts rows after a clean read only: 29 colleges are refused, 30 pass.
    if (f.ok() && t.m_Items.size() < 30)
        f.fail("", "has " + std::to_string(t.m_Items.size()) +
                       " colleges; a freshman class needs at least 30 to choose from");
}

// Enrolment draws a course whose intelligence range holds the new character's intelligence
// and then a college of that course's stream: both draws must always have something to
// draw from.
void readCourses(fileCheck& f, const json& doc, Content& c) {
    auto& t = c.curriculumNames;
    // Must already be filled by readUniversities. With no colleges the very first course would be
    // refused as taught nowhere, so a caller of readContentTable has to read the colleges into the
    // same Content before the courses.
    const auto& colleges = c.universityName.m_Items;
    eachRow(
        f, doc, "m_Items", "courseName", true, t.m_Items,
        [&](rowCheck& r, curriculumNames::name& n) {
            r.text("courseName", n.courseName);
            r.optionalText("type", n.type);
            r.text("stream", n.stream);
            r.band("minIntelligence", n.minIntelligence);
            r.band("maxIntelligence", n.maxIntelligence);
            r.ordered("minIntelligence", n.minIntelligence, "maxIntelligence", n.maxIntelligence);
            // f.ok() comes first so that a row already refused is not complained about again. The
            // streams must match letter for letter: "Science" and "science" are two different
            // streams.
            if (f.ok() &&
                std::none_of(colleges.begin(), colleges.end(),
                             [&](const universityName::name& u) { return u.stream == n.stream; }))
                r.fail("field \"stream\" " + platform::utf8::quoted(n.stream) +
                       " is taught by no college in universityName.json");
        });
    f.startIndex(doc, t.index, t.m_Items.size());
    if (!f.ok()) return;

    // Gathers each stream once, since the next check needs the number of different streams and not
    // of rows.
    std::vector<std::string> streams;
    for (const auto& n : t.m_Items)
        if (std::find(streams.begin(), streams.end(), n.stream) == streams.end())
            streams.push_back(n.stream);
    // Both limits must hold: 25 courses in 4 streams are refused, and so are 19 courses in 6.
    if (t.m_Items.size() < 20 || streams.size() < 5) {
        f.fail("", "has " + std::to_string(t.m_Items.size()) + " courses in " +
                       std::to_string(streams.size()) +
                       " streams; enrolment needs at least 20 courses in at least 5 streams");
        return;
    }

    // The ranges, in order of their lower ends, must touch: a gap is an intelligence no
    // course takes.
    std::vector<const curriculumNames::name*> byMin;
    // Sorting pointers leaves the table itself in the order of the file. They stay valid because
    // no row is added or removed while they are in use.
    for (const auto& n : t.m_Items) byMin.push_back(&n);
    std::stable_sort(byMin.begin(), byMin.end(), [](const auto* a, const auto* b) {
        return a->minIntelligence < b->minIntelligence;
    });
    // front() exists because at least 20 courses were required above, and after the sort it has
    // the lowest start of all.
    const float low = byMin.front()->minIntelligence;
    float high = byMin.front()->maxIntelligence;
    // `high` is the furthest end reached so far. With 20 to 60, 30 to 40 and 55 to 100, the starts
    // 30 and 55 both lie within the 60 already reached, and `high` ends at 100. Had the third
    // range begun at 61 it would be refused: intelligence is a float, so values between 60 and 61
    // would have no course.
    for (const auto* n : byMin) {
        if (n->minIntelligence > high) {
            f.fail("", "no course takes an intelligence between " + platform::fmt::General(high) +
                           " and " + platform::fmt::General(n->minIntelligence) +
                           "; the courses' intelligence ranges must touch");
            return;
        }
        // The larger end is kept because a range can lie wholly inside an earlier one; taking 40
        // after 60 in that example would report a gap that is not there.
        high = std::max(high, n->maxIntelligence);
    }
    // And together they take every intelligence a new character can start with.
    for (const auto& p : c.personalityTraits.m_Items) {
        // With courses from 20 to 100, a personality of 15 to 50 is refused for its low end. The
        // loop has nothing to test while the personality table is empty, so that table must be
        // read before the courses.
        if (p.minIntelligence < low || p.maxIntelligence > high) {
            f.fail("", "the courses take an intelligence from " + platform::fmt::General(low) +
                           " to " + platform::fmt::General(high) + ", but the personality " +
                           platform::utf8::quoted(p.name) + " starts a character with " +
                           platform::fmt::General(p.minIntelligence) + " to " +
                           platform::fmt::General(p.maxIntelligence));
            return;
        }
    }
}

void readLinks(fileCheck& f, const json& doc, Content& c) {
    // The links are plain fields of the document and not a list, so the whole document is treated
    // as one row with no label.
    rowCheck r(f, doc, "");
    r.webAddress("androidStorePage", c.links.androidStorePage);
    r.webAddress("iosDeveloperPage", c.links.iosDeveloperPage);
    r.webAddress("website", c.links.website);
}

// Every value a text, none empty: a missing word would leave a screen blank.
void readInterfaceStrings(fileCheck& f, const json& doc, Content& c) {
    for (const auto& [key, value] : doc.items()) {
        // The type is tested first because get<std::string>() throws on a value of another type;
        // the || stops before it.
        if (!value.is_string() || value.get<std::string>().empty()) {
            f.fail("\"" + key + "\"", "must be a text that is not empty");
            return;
        }
        c.interfaceStrings.insert_or_assign(key, value.get<std::string>());
    }
}

// The figures an epilogue tells of, and the values each must have a sentence for: the
// degree (0 none to 3 a doctorate), the grade point average, the bank, the partners dated,
// popularity and health.
struct epilogueFigure {
    // Compared by its text with an epilogue row's `about`, so it must be spelled as in the JSON.
    const char* about;
    std::vector<float> values;
};
// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Degree, gpa, relationships, popularity and health are stepped through evenly, while money is
// tested at chosen points from a debt of a million up to a billion.
const std::vector<epilogueFigure>& epilogueFigures() {
    static const std::vector<epilogueFigure> figures = [] {
        auto steps = [](float from, float to, float step) {
            std::vector<float> v;
            // Each value is computed from `i` instead of adding `step` again and again, so
            // rounding errors do not pile up. The extra half step keeps the last value in: for 0
            // to 4 by 0.01 the limit is 4.005, so 4.00 is taken and 4.01 ends the loop.
            for (int i = 0; from + i * step <= to + step / 2; ++i) v.push_back(from + i * step);
            return v;
        };
        return std::vector<epilogueFigure>{
            {"degree", {0, 1, 2, 3}},
            {"gpa", steps(0, 4, 0.01f)},
            {"money", {-1e6f, -1, 0, 1, 10, 100, 1000, 5000, 10000, 50000, 100000, 1e6f, 1e9f}},
            {"relationships", steps(0, 100, 1)},
            {"popularity", steps(0, 99, 1)},
            {"health", steps(0, 99, 1)}};
    }();
    return figures;
}

// A scholarship for each dean's-list grade; for each figure, sentences for every value it
// can take, and more than one outcome.
void readLifeEnds(fileCheck& f, const json& doc, Content& c) {
    auto& t = c.lifeEnds;
    eachRow(f, doc, "scholarships", "grade", true, t.scholarships,
            [](rowCheck& r, Content::LifeEnds::scholarship& s) {
                r.text("grade", s.grade);
                r.whole("amount", s.amount, 1, 1'000'000);
                if (s.grade != "A+" && s.grade != "A" && s.grade != "A-")
                    r.fail("field \"grade\" must be a dean's-list grade: A+, A or A-");
            });
    // The row check refuses foreign grades; this loop asks the opposite, that none of the three
    // grades is left without a row.
    for (const char* grade : {"A+", "A", "A-"})
        needRow(
            f, t.scholarships, [&](const auto& s) { return s.grade == grade; },
            std::string("\"grade\" \"") + grade + "\"", "a dean's-list term's scholarship");
    eachRow(f, doc, "epilogues", "about", true, t.epilogues,
            [](rowCheck& r, Content::LifeEnds::epilogue& e) {
                r.text("about", e.about);
                r.real("from", e.from);
                r.real("to", e.to);
                r.text("text", e.text);
                r.ordered("from", e.from, "to", e.to);
                const auto& all = epilogueFigures();
                // A misspelled figure is refused here by its row, instead of surfacing later as a
                // figure with too few sentences.
                if (std::none_of(all.begin(), all.end(),
                                 [&](const epilogueFigure& x) { return e.about == x.about; }))
                    r.fail(
                        "field \"about\" must be one of degree, gpa, money, relationships, "
                        "popularity, health");
            });
    for (const epilogueFigure& figure : epilogueFigures()) {
        if (!f.ok()) return;
        int rows = 0;
        // The comparison counts as 1 or 0, so the sum is the number of rows about this figure.
        for (const auto& e : t.epilogues) rows += e.about == figure.about;
        // Applies even where one row would cover the whole range: a single "health" row from 0 to
        // 99 is refused.
        if (rows < 2) {
            f.fail("", std::string("\"") + figure.about +
                           "\" has fewer than 2 epilogue rows; each figure needs several outcomes");
            return;
        }
        for (float v : figure.values)
            if (std::none_of(t.epilogues.begin(), t.epilogues.end(), [&](const auto& e) {
                    // Both ends belong to the row and, unlike probability bands, rows may overlap.
                    // For popularity, 0 to 50 with 50 to 99 passes, while 0 to 49 with 51 to 99 is
                    // refused at 50.
                    return e.about == figure.about && e.from <= v && v <= e.to;
                })) {
                f.fail("", std::string("no epilogue row about \"") + figure.about + "\" holds " +
                               platform::fmt::General(v) + "; every value needs a sentence");
                return;
            }
    }
}

// The job market offers every row; an hourly pay of less than a dollar would earn nothing,
// since wages pay the whole-dollar part.
void readPartTimeJobs(fileCheck& f, const json& doc, Content& c) {
    auto& t = c.partTimeJobs;
    eachRow(f, doc, "m_Items", "jobName", true, t.m_Items,
            [&f](rowCheck& r, partTimeJobs::Item& n) {
                r.text("jobName", n.jobName);
                r.real("hours", n.hours);
                r.real("minPay", n.minPay);
                r.real("maxPay", n.maxPay);
                // A minPay of 0.75 has a whole-dollar part of 0. As maxPay may not lie below
                // minPay, this one test bounds both.
                if (f.ok() && n.minPay < 1) r.fail("field \"minPay\" must be at least 1");
                r.ordered("minPay", n.minPay, "maxPay", n.maxPay);
            });
    f.startIndex(doc, t.index, t.m_Items.size());
}

// The shop's catalogue. Offers are priced from half of condition10 up to condition80 and
// sold back for the price divided by 1.2, so condition10 of at least 1.2 keeps every price
// the player sees at $1 or more; each category needs a few rows so its stock is worth a
// visit.
void readAssets(fileCheck& f, const json& doc, Content& c) {
    auto& t = c.assetsScriptable;
    eachRow(f, doc, "m_Items", "assetName", true, t.m_Items,
            [](rowCheck& r, assetsScriptable::Item& a) {
                r.text("assetName", a.assetName);
                r.marker("vehicles", a.vehicles);
                r.marker("gadgets", a.gadgets);
                r.whole("properties", a.properties);
                r.real("condition10", a.condition10);
                r.real("condition50", a.condition50);
                r.real("condition80", a.condition80);
                r.real("condition90", a.condition90);
                r.real("brandNew", a.brandNew);
                r.whole("luxury", a.luxury);
                r.whole("gadgetType", a.gadgetType);
                if (a.luxury < 1 || a.luxury > 3)
                    r.fail("field \"luxury\" must be a tier from 1 to 3");
                // Written as a negated comparison so that a NaN would be refused too, since
                // comparing with one is false.
                if (!(a.condition10 >= 1.2f))
                    r.fail(
                        "field \"condition10\" must be at least 1.2, so that every price "
                        "and selling price shows as at least $1");
                // Together the two checks put condition10 no higher than condition80, the two
                // values that offers are priced from.
                r.ordered("condition10", a.condition10, "condition50", a.condition50);
                r.ordered("condition50", a.condition50, "condition80", a.condition80);
            });
    f.startIndex(doc, t.index, t.m_Items.size());
    // `flag` is the column's name for the message and `member` the field that is counted, so they
    // must belong together. A row with both markers set counts for vehicles and for gadgets.
    auto atLeastThree = [&](const char* flag, auto member) {
        if (!f.ok()) return;
        auto n = std::count_if(t.m_Items.begin(), t.m_Items.end(),
                               [&](const assetsScriptable::Item& a) { return a.*member == 1; });
        if (n < 3)
            f.fail("", std::string("only ") + std::to_string(n) + " rows have \"" + flag +
                           "\" 1; the shop needs at least 3");
    };
    atLeastThree("vehicles", &assetsScriptable::Item::vehicles);
    atLeastThree("gadgets", &assetsScriptable::Item::gadgets);
}

// One line per content file; a new table is one reader above and one line here.
struct contentFile {
    // Pairs a file's name, as it stands in the content folder, with the function that fills its
    // part of Content.
    const char* file;
    void (*read)(fileCheck&, const json&, Content&);
};
// loadContent reads in this order. personalityTraits.json and universityName.json must stay above
// curriculumNames.json, whose reader checks the courses against both.
constexpr contentFile contentFiles[] = {
    {"names.json", readNames},
    {"lastnames.json", readLastnames},
    {"householdIncome.json", readHousehold},
    {"personalityTraits.json", readPersonalityTraits},
    {"eventscontainer.json", readEvents},
    {"arguments.json", readArguments},
    {"hangOut.json", readHangOut},
    {"fights.json", readFights},
    {"links.json", readLinks},
    {"partTimeJobs.json", readPartTimeJobs},
    {"universityName.json", readUniversities},
    {"curriculumNames.json", readCourses},
    {"assetsScriptable.json", readAssets},
    {"interfaceStrings.json", readInterfaceStrings},
    {"lifeEnds.json", readLifeEnds},
};

// One line for a file over the size limit.
void refuseSize(fileCheck& f, std::uintmax_t bytes) {
    // Rounds up, so that a file one byte over 8 MiB is reported as 9 MiB and not as 8 against a
    // limit of 8.
    constexpr std::uintmax_t kMiB = 1024 * 1024;
    f.fail("", "is " + std::to_string((bytes + kMiB - 1) / kMiB) +
                   " MiB; a content file may be at most " +
                   std::to_string(kMaxContentFileBytes / kMiB) + " MiB");
}

// The bytes as a JSON object, or a problem on `f`.
json parseDocument(std::string_view text, fileCheck& f) {
    if (text.size() > kMaxContentFileBytes) {
        refuseSize(f, text.size());
        return {};
    }
    try {
        json doc = json::parse(text);
        // A list or a bare number is valid JSON but is refused here. The document is returned all
        // the same, so callers must ask f.ok() before using it.
        if (!doc.is_object()) f.fail("", "must hold a JSON object");
        return doc;
    } catch (const json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string what = e.what();
        auto close = what.find("] ");
        f.fail("",
               "not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2)));
        return {};
    }
}

// The file as a JSON object, or a problem on `f`. A file over the limit is refused before it
// is read, and the read stops one byte past the limit even if the file grew meanwhile.
json readDocument(const fs::path& path, fileCheck& f) {
    std::error_code ec;
    // With the error code passed in, this reports trouble instead of throwing. A folder of that
    // name is not a regular file either and gets the same message.
    if (!fs::is_regular_file(path, ec)) {
        f.fail("", "missing (looked for " + path.string() + ")");
        return {};
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    std::string text;
    // When file_size fails it returns the largest uintmax_t, so `ec` has to be tested before the
    // size; otherwise a failed query would be reported as an enormous file.
    if (!ec && size > kMaxContentFileBytes) {
        refuseSize(f, size);
        return {};
    }
    // The size is only a hint to avoid regrowing the string. If it is unknown the read goes on
    // without it, as the loop below has its own limit.
    if (!ec) text.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    // Reads in pieces of 64 KiB. The <= lets a file of exactly 8 MiB have one more read that finds
    // its end; a file that has grown goes past the limit in that piece, and parseDocument then
    // refuses it by its length.
    while (text.size() <= kMaxContentFileBytes) {
        in.read(buffer, sizeof buffer);
        // The last piece is usually shorter than the buffer and sets the stream's fail state, so
        // its bytes are added before the state is tested; the other way round the tail would be
        // lost.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    // Reaching the end sets the eof and fail bits, which is the normal way out of the loop. Only
    // bad() points to a read that broke off.
    if (in.bad()) {
        f.fail("", "cannot be read");
        return {};
    }
    return parseDocument(text, f);
}

const contentFile* findContentFile(std::string_view name) {
    for (const contentFile& file : contentFiles)
        if (name == file.file) return &file;
    return nullptr;
}

}  // namespace

// A refusal can leave `content` partly filled, so it should be used only after a true result. The
// tables' `random` pointers are not set here; loadContent does that.
bool readContentTable(std::string_view file, std::string_view bytes, Content& content,
                      std::string& error) {
    // Declared outside the try so that the catch block can still record a problem on it.
    fileCheck f{std::string(file)};
    try {
        const contentFile* table = findContentFile(file);
        if (!table) {
            f.fail("", "is not one of the game's content files");
        } else {
            json doc = parseDocument(bytes, f);
            if (f.ok()) table->read(f, doc, content);
        }
    } catch (const std::exception& e) {
        f.fail("", e.what());  // nothing above should throw
    }
    // Assigned on success as well, so whatever `error` held before is replaced.
    error = f.problem();
    return f.ok();
}

// Stops at the first file with a problem. The half-built Content is then freed with its
// unique_ptr, so a caller gets a complete one or none.
std::unique_ptr<Content> loadContent(const fs::path& dir, platform::Random& random,
                                     std::string& error) {
    try {
        auto content = std::make_unique<Content>();
        for (const contentFile& file : contentFiles) {
            // A new check for each file, so that its message names the file being read.
            fileCheck f(file.file);
            json doc = readDocument(dir / file.file, f);
            if (f.ok()) file.read(f, doc, *content);
            if (!f.ok()) {
                error = f.problem();
                return nullptr;
            }
        }
        // The tables keep only the address, so `random` must outlive the returned Content. A new
        // table that draws needs its own line here.
        content->names.random = &random;
        content->lastnames.random = &random;
        content->personalityTraits.random = &random;
        content->eventscontainer.random = &random;
        content->arguments.random = &random;
        content->hangOut.random = &random;
        content->fights.random = &random;
        content->partTimeJobs.random = &random;
        content->curriculumNames.random = &random;
        content->universityName.random = &random;
        content->assetsScriptable.random = &random;
        return content;
    } catch (const std::exception& e) {
        // Nothing above should throw; a content problem must still never crash the start.
        error = "content in " + dir.string() + ": " + e.what();
        return nullptr;
    }
}
