// The authored content tables: read-only rows plus the two ways the
// game draws from them. A uniform pick draws a row and, in most tables, remembers its
// index in the table itself so that a later re-read (ChooseName, ChooseIndex, Chosen)
// returns the same row; the index is shared by every user of the table, which is why the
// rules always draw and re-read in one go. A band pick takes the first row whose
// minProbability..maxProbability band holds a draw from 0 to 99.
//
// Rows arrive through loadContent (state/Content.h), which guarantees that every table the
// game draws from is non-empty and that a remembered index is a valid row. Drawing from an
// empty table or a table without a random source is a broken invariant and aborts loudly.
#pragma once

#include <string>
#include <vector>

#include "platform/Random.h"

// The pick logic every table shares; the tables below differ only in names.
namespace tablePick {

[[noreturn]] void broken(const char* table, const char* what);

// Draws a row index uniformly from 0 to count - 1.
int drawIndex(const char* table, std::size_t count, platform::Random* random);

template <class Row>
const Row& at(const char* table, const std::vector<Row>& rows, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        broken(table, "re-read of a row index that the table does not have");
    return rows[static_cast<std::size_t>(index)];
}

// PickRandomly of a table that remembers the drawn index.
template <class Row>
const Row& remembered(const char* table, const std::vector<Row>& rows, int& index,
                      platform::Random* random) {
    index = drawIndex(table, rows.size(), random);
    return rows[static_cast<std::size_t>(index)];
}

// PickRandomly of a table without an index.
template <class Row>
const Row& once(const char* table, const std::vector<Row>& rows, platform::Random* random) {
    return rows[static_cast<std::size_t>(drawIndex(table, rows.size(), random))];
}

}  // namespace tablePick

// Band pick: the first row, in authored order, with minProbability <= r <= maxProbability,
// both ends included; nullptr when no band holds r. r is compared in the band's own type,
// so float bands (personalityTraits) compare it as a float.
template <class Row>
const Row* bandPick(const std::vector<Row>& rows, int r) {
    for (const Row& row : rows) {
        using Band = decltype(row.minProbability);
        const Band v = static_cast<Band>(r);
        if (row.minProbability <= v && v <= row.maxProbability) return &row;
    }
    return nullptr;
}

struct names {
    struct name {
        std::string Name;
        std::string Gender;
        std::string Country;
        std::string Countrytwo;
        std::string Countrythree;
        const std::string& GetName() const { return Name; }
        const std::string& GetGender() const { return Gender; }
    };
    int index = 0;
    std::vector<name> all_names;
    platform::Random* random = nullptr;

    const name& PickRandomly() { return tablePick::remembered("names", all_names, index, random); }
    const name& ChooseName() const { return tablePick::at("names", all_names, index); }
};

struct lastnames {
    struct name {
        std::string Name;
        std::string Country;
        std::string Countrytwo;
        std::string Countrythree;
    };
    std::vector<name> all_names;
    platform::Random* random = nullptr;

    const name& PickRandomly() { return tablePick::once("lastnames", all_names, random); }
};

// No draw of its own: the family background band-picks it.
struct householdIncome {
    struct name {
        std::string houseHoldName;
        int minProbability = 0;
        int maxProbability = 0;
        float minIncome = 0;
        float maxIncome = 0;
        int minPocketMoney = 0;
        int maxPocketMoney = 0;  // excluded
        int minStart = 0;
        int maxStart = 0;  // excluded
    };
    std::vector<name> all_names;
};

struct personalityTraits {
    struct Item {
        std::string name;
        std::string Gender;
        float minProbability = 0;
        float maxProbability = 0;
        float minLevel = 0;  // health
        float maxLevel = 0;
        float minSocialLife = 0;
        float maxSocialLife = 0;
        float minHappiness = 0;
        float maxHappiness = 0;
        float minAppearance = 0;
        float maxAppearance = 0;
        float minIntelligence = 0;
        float maxIntelligence = 0;
    };
    int index = 0;
    std::vector<Item> m_Items;
    platform::Random* random = nullptr;

    const Item& PickRandomly() {
        return tablePick::remembered("personalityTraits", m_Items, index, random);
    }
    const Item& ChooseIndex() const { return tablePick::at("personalityTraits", m_Items, index); }
};

struct eventscontainer {
    struct name {
        std::string eventName;
        float health = 0;
        float happiness = 0;
        float appearance = 0;
        float intelligence = 0;
        float socialLife = 0;
        const std::string& GetEventName() const { return eventName; }
        float GetHealth() const { return health; }
        float GetHappiness() const { return happiness; }
        float GetAppearance() const { return appearance; }
        float GetIntelligence() const { return intelligence; }
        float GetSocialLife() const { return socialLife; }
    };
    int index = 0;
    std::vector<name> all_names;
    platform::Random* random = nullptr;

    const name& PickRandomly() {
        return tablePick::remembered("eventscontainer", all_names, index, random);
    }
    const name& Chosen() const { return tablePick::at("eventscontainer", all_names, index); }
};

// The columns the three interaction tables share after each one's own name column: the
// outcome, the character's changes, and for each kind of person whether the row is meant
// for them, which genders it suits and what it does to their meter.
struct interactionRow {
    std::string outcome;
    float health = 0;
    float happiness = 0;
    float appearance = 0;
    float socialLife = 0;
    float intelligence = 0;
    int boyfriend = 0;
    int girlfriend = 0;
    float relationship = 0;
    int buddies = 0;
    int buddyMale = 0;
    int buddyFemale = 0;
    float buddyHealth = 0;
    int classmate = 0;
    int classmateMale = 0;
    int classmateFemale = 0;
    float classmateRelationship = 0;
    int teacher = 0;
    float teacherRelationship = 0;
    int suspended = 0;
    float GetHealth() const { return health; }
    float GetHappiness() const { return happiness; }
    float GetAppearance() const { return appearance; }
    float GetSocialLife() const { return socialLife; }
    float GetIntelligence() const { return intelligence; }
    float GetRelationship() const { return relationship; }
};

// The interaction tables. The rules walk m_Items into candidate lists of their
// own; PickRandomly and Chosen are here because the table pattern has them.
struct arguments {
    struct Item : interactionRow {
        std::string argumentName;
        const std::string& GetArgumentName() const { return argumentName; }
    };
    int index = 0;
    std::vector<Item> m_Items;
    platform::Random* random = nullptr;

    const Item& PickRandomly() {
        return tablePick::remembered("arguments", m_Items, index, random);
    }
    const Item& Chosen() const { return tablePick::at("arguments", m_Items, index); }
};

struct hangOut {
    struct Item : interactionRow {
        std::string hangOutName;
        const std::string& GethangOutName() const { return hangOutName; }
    };
    int index = 0;
    std::vector<Item> m_Items;
    platform::Random* random = nullptr;

    const Item& PickRandomly() { return tablePick::remembered("hangOut", m_Items, index, random); }
    const Item& Chosen() const { return tablePick::at("hangOut", m_Items, index); }
};

// No rule uses fights; it is loaded because the content has it.
struct fights {
    struct Item : interactionRow {
        std::string fightName;
        const std::string& GetArgumentName() const { return fightName; }  // so named by the rules
    };
    int index = 0;
    std::vector<Item> m_Items;
    platform::Random* random = nullptr;

    const Item& PickRandomly() { return tablePick::remembered("fights", m_Items, index, random); }
    const Item& Chosen() const { return tablePick::at("fights", m_Items, index); }
};

// Part-time jobs: the job market reads every row in order. A row's `hours` is authored but
// the market draws each offer's hours itself.
struct partTimeJobs {
    struct Item {
        std::string jobName;
        float hours = 0;
        float minPay = 0;
        float maxPay = 0;
        const std::string& GetJobName() const { return jobName; }
        float GetMinPay() const { return minPay; }
        float GetmaxPayy() const { return maxPay; }  // so named by the rules
        float GetHours() const { return hours; }
    };
    int index = 0;
    std::vector<Item> m_Items;
    platform::Random* random = nullptr;

    const Item& PickRandomly() {
        return tablePick::remembered("partTimeJobs", m_Items, index, random);
    }
    const Item& Chosen() const { return tablePick::at("partTimeJobs", m_Items, index); }
};

// College: the courses on offer and the colleges that teach them. Enrolment does not draw
// from the tables themselves: it filters their rows into candidate lists and draws from
// those. A course's stream is the key to the colleges of that stream.
struct curriculumNames {
    struct name {
        std::string courseName;
        std::string type;
        std::string stream;
        float minIntelligence = 0;  // the course takes minIntelligence..maxIntelligence, both in
        float maxIntelligence = 0;
        const std::string& GetName() const { return courseName; }
        const std::string& GetStream() const { return stream; }
        float GetMinIntelligence() const { return minIntelligence; }
        float GetMaxIntelligence() const { return maxIntelligence; }
    };
    int index = 0;
    std::vector<name> m_Items;
    platform::Random* random = nullptr;

    const name& PickRandomly() {
        return tablePick::remembered("curriculumNames", m_Items, index, random);
    }
    const name& ChooseIndex() const { return tablePick::at("curriculumNames", m_Items, index); }
};

struct universityName {
    struct name {
        std::string nameCollege;
        std::string country;
        std::string type;
        std::string stream;
        const std::string& GetName() const { return nameCollege; }
        const std::string& returnstream() const { return stream; }
    };
    int index = 0;
    std::vector<name> m_Items;
    platform::Random* random = nullptr;

    const name& PickRandomly() {
        return tablePick::remembered("universityName", m_Items, index, random);
    }
    const name& ChooseIndex() const { return tablePick::at("universityName", m_Items, index); }
};

// The shop's catalogue (assets): each row a vehicle or a gadget with its price points by
// condition and its tier. The shop builds its stocks from the category flags.
struct assetsScriptable {
    struct Item {
        std::string assetName;
        int vehicles = 0;
        int gadgets = 0;
        int properties = 0;
        float condition10 = 0;
        float condition50 = 0;
        float condition80 = 0;
        float condition90 = 0;
        float brandNew = 0;
        int luxury = 0;
        int gadgetType = 0;
    };
    int index = 0;
    std::vector<Item> m_Items;
    platform::Random* random = nullptr;

    const Item& PickRandomly() {
        return tablePick::remembered("assetsScriptable", m_Items, index, random);
    }
};
