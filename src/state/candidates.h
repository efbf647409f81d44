// The one way the social actions read the interaction tables: copy the rows meant for a
// kind of person into a candidate list of one's own, then draw a position of that list,
// drawing again until the row suits the person's gender.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "state/tables.h"

namespace candidates {

// An interaction row as the rules see it for one kind of person: its own text and outcome,
// what it does to the character, which genders of that person it suits (for the partner:
// a boyfriend, a girlfriend) and what it does to that person's meter.
struct candidate {
    std::string name;  // the argument or the hang-out itself
    std::string outcome;
    float health = 0;
    float happiness = 0;
    float appearance = 0;
    float socialLife = 0;
    float intelligence = 0;
    int male = 0;
    int female = 0;
    float relationship = 0;
    const std::string& GetArgumentName() const { return name; }
    const std::string& GethangOutNametName() const { return name; }  // so named by the rules
    const std::string& GetOutcome() const { return outcome; }
    float GetHealth() const { return health; }
    float GetHappiness() const { return happiness; }
    float GetAppearance() const { return appearance; }
    float GetSocialLife() const { return socialLife; }
    float GetIntelligence() const { return intelligence; }
    float GetRelationShipStrength() const { return relationship; }
};

// The columns of one kind of person in an interaction row: whether the row is meant for
// them, which genders it suits and the change to their meter. Teachers have no gender
// columns: a teacher's candidates suit no gender and are drawn without one.
struct person {
    int interactionRow::*meantFor;
    int interactionRow::*male;
    int interactionRow::*female;
    float interactionRow::*meter;
};
inline constexpr person classmate{&interactionRow::classmate, &interactionRow::classmateMale,
                                  &interactionRow::classmateFemale,
                                  &interactionRow::classmateRelationship};
inline constexpr person buddy{&interactionRow::buddies, &interactionRow::buddyMale,
                              &interactionRow::buddyFemale, &interactionRow::buddyHealth};
inline constexpr person teacher{&interactionRow::teacher, nullptr, nullptr,
                                &interactionRow::teacherRelationship};
// Every row may be the partner's: the rows kept are those that suit the partner's gender
// (rebuildForPartner).
inline constexpr person partner{nullptr, &interactionRow::boyfriend, &interactionRow::girlfriend,
                                &interactionRow::relationship};

inline const std::string& rowText(const arguments::Item& row) {
    return row.argumentName;
}
inline const std::string& rowText(const hangOut::Item& row) {
    return row.hangOutName;
}

// The candidate `row` makes for a person of kind `who`.
template <class Row>
candidate from(const Row& row, const person& who) {
    const interactionRow& r = row;
    return candidate{rowText(row),
                     r.outcome,
                     r.health,
                     r.happiness,
                     r.appearance,
                     r.socialLife,
                     r.intelligence,
                     who.male ? r.*who.male : 0,
                     who.female ? r.*who.female : 0,
                     r.*who.meter};
}

// Empties `out`, then copies, in table order, every row `keep` accepts, made by `make`.
template <class Row, class Candidate, class Keep, class Make>
void rebuild(std::vector<Candidate>& out, const std::vector<Row>& rows, Keep keep, Make make) {
    out.clear();
    for (const Row& row : rows)
        if (keep(row)) out.push_back(make(row));
}

// Whether a row with these gender columns may be used with a person of `gender`. Only
// "Male" and "Female" are known; any other text fits no row.
inline bool fitsGender(const std::string& gender, int male, int female) {
    if (gender == "Male") return male == 1;
    if (gender == "Female") return female == 1;
    return false;
}

// Empties `out`, then makes a candidate of every row meant for a person of kind `who`. The
// partner has no such column and gets no rows here: see rebuildForPartner.
template <class Row>
void rebuildFor(std::vector<candidate>& out, const std::vector<Row>& rows, const person& who) {
    rebuild(
        out, rows, [&](const Row& row) { return who.meantFor && row.*who.meantFor == 1; },
        [&](const Row& row) { return from(row, who); });
}

// Empties `out`, then makes a candidate of every row that suits a partner of `gender`.
template <class Row>
void rebuildForPartner(std::vector<candidate>& out, const std::vector<Row>& rows,
                       const std::string& gender) {
    rebuild(
        out, rows,
        [&](const Row& row) { return fitsGender(gender, row.*partner.male, row.*partner.female); },
        [](const Row& row) { return from(row, partner); });
}

// Draws a position of `list` into `position` (0 to size - 1), again and again until `fits`
// accepts the candidate there. Returns false, drawing nothing, when no candidate fits: the
// caller says so instead of waiting for a draw that can never come.
template <class Candidate, class Fits>
bool drawFitting(const std::vector<Candidate>& list, platform::Random& random, int& position,
                 Fits fits) {
    if (std::none_of(list.begin(), list.end(), fits)) return false;
    const int n = static_cast<int>(list.size());
    do {
        position = random.Range(0, n);
    } while (!fits(list[static_cast<size_t>(position)]));
    return true;
}

// The sequence every social action shares: draw a candidate that suits the person's
// gender into `position` and hand it to `apply`. Returns false, applying nothing, when no
// candidate suits; the caller says so in its own words.
template <class Apply>
bool drawAndApply(const std::vector<candidate>& list, platform::Random& random, int& position,
                  const std::string& gender, Apply apply) {
    if (!drawFitting(list, random, position,
                     [&](const candidate& c) { return fitsGender(gender, c.male, c.female); }))
        return false;
    apply(list[static_cast<size_t>(position)]);
    return true;
}

}  // namespace candidates
