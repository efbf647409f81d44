// The player record saves every field under its own name and loads back what it saved;
// a broken save refuses to load without touching the record.
#include "state/player.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "state/savedLife.h"
#include "state/storeGameInfo.h"

using nlohmann::json;

// Failures show the record as its saved JSON rather than as bytes.
void PrintTo(const player& p, std::ostream* os) {
    *os << nlohmann::json(p).dump();
}

namespace {

// The values go in by position, so a member added to or moved within the entry type means changing
// this list too. The offset k keeps entries of one list apart: k = 1 gives a name ending in 1 and
// the numbers 62.5, 20 and 8. Two entries that swapped places or loaded as one would then compare
// unequal.
classmatesList filledClassmate(int k) {
    return {"Ana Okafor " + std::to_string(k), "Female", 61.5f + k, 19 + k, 1, 7 + k, 1, 1};
}
teachersList filledTeacher(int k) {
    // The quarter in the float shows whether the value went through a whole number on its way:
    // 44.25 would come back as 44 and fail the comparison.
    return {"Prof Ito " + std::to_string(k), "Male", 44.25f + k, 51 + k, 3 + k};
}
buddyList filledBuddy(int k) {
    return {"Sam Reyes " + std::to_string(k), "Male", 20 + k, 77.5f + k, 1, 11 + k};
}
exList filledEx(int k) {
    return {"Kim Park " + std::to_string(k), "Female", 22 + k, 12.75f + k, 5 + k, 1,
            "They broke up with me.",        30 + k};
}
partTimeJobsSelected filledJob(int k) {
    return {"Barista " + std::to_string(k), 4.5f + k, 9.25f + k, 14.75f + k};
}
ownedAssets filledOwned(int k) {
    return {"Scooter " + std::to_string(k), "mint", "Vehicle", 80.5f + k, 1250.5f + k, 1};
}
// The vehicle and the gadget stock entries take the same values in the same order, so one filler
// serves both; the caller names the type, since no argument tells which is wanted.
template <class Stock>
Stock filledStock(int k) {
    return {"Hatchback " + std::to_string(k),
            1,
            2,
            3,
            100.5f + k,
            500.5f + k,
            800.5f + k,
            900.5f + k,
            1000.5f + k,
            2,
            4,
            1};
}

// Every field holds a value unlike its creation default and unlike its neighbours.
player filledPlayer() {
    // Starts from a default record on purpose: a field added to the record but not set below keeps
    // its default, and expectEveryFieldFilled then reports it by name.
    player p;
    p.name = "Ana";
    p.secondName = "Okafor";
    p.gender = "Female";
    p.country = "Portugal";
    p.weekCount = "Tuesday";
    p.dayOfWeek = "dow";
    p.siblings = "two";
    p.father = "Joao";
    p.mother = "Rita";
    p.houseHoldIncome = "a working-class";
    p.dayCount = 11;
    p.birthDay = 12;
    p.age = 13;
    p.firstDay = 14;
    // Negative, so the sign has to survive the save as well; a debt is a legal balance.
    p.Bank = -15;
    p.money = 16;
    p.pocketMoney = 17;
    // The small whole numbers 1 to 10 are shared out over the flags, here and further down,
    // instead of setting each to 1. A flag saved or loaded under another flag's name then shows up
    // as a wrong number.
    p.taken = 1;
    p.hasBuddy = 2;
    p.time = 19;
    p.datingClassmate = 3;
    p.hoursInADay = 21;
    p.hoursLeft = 22;
    p.weekCounter = 23;
    p.hasDrivingLicense = 4;
    p.houseIncomeCash = 41234.5f;
    p.health = 26.5f;
    p.happiness = 27.5f;
    p.appearance = 28.5f;
    p.Intelligence = 29.5f;
    p.socialLife = 30.5f;
    p.relationshipName = "Leo Costa";
    p.relationshipGender = "Male";
    p.relationShipAge = 34;
    p.relationshipMeter = 35.5f;
    p.relationshipLooks = 36.5f;
    p.relationshipIntelligence = 37.5f;
    p.relationshipHealth = 38.5f;
    p.employed = 5;
    p.pickedJobName = "Barista";
    p.pay = 41.5f;
    p.jobHours = 42;
    p.dayOnJob = 43;
    p.jobPerformance = 44.5f;
    p.jobSupervisorHappiness = 45.5f;
    p.skippedForToday = 6;
    p.workedHarder = 7;
    p.workedForToday = 8;
    // Two entries, so that a list which loses its order or its tail is noticed.
    p.partTimeJobsSelected = {filledJob(0), filledJob(1)};
    p.alreadyGenerated = 9;
    p.collegeName = "Wendlor College";
    p.courseName = "Marine Biology";
    p.enrolled = 10;
    p.grades = 54.5f;
    p.teachersGenerated = 55;
    p.semesterCount = 56;
    p.classmatesList = {filledClassmate(0), filledClassmate(1)};
    p.teachersList = {filledTeacher(0)};
    p.exList = {filledEx(0), filledEx(1)};
    p.classmateCount = 60;
    p.buddyList = {filledBuddy(0)};
    // The line breaks must come back from JSON as they went in, where they are written as escapes.
    p.actionLog = {"<b>Day 1</b>\n", "I attended my classes\n"};
    return p;
}

// The 62 field names of the record, in declaration order.
const std::vector<std::string> kPlayerFields = {"name",
                                                "secondName",
                                                "gender",
                                                "country",
                                                "weekCount",
                                                "dayOfWeek",
                                                "siblings",
                                                "father",
                                                "mother",
                                                "houseHoldIncome",
                                                "dayCount",
                                                "birthDay",
                                                "age",
                                                "firstDay",
                                                "Bank",
                                                "money",
                                                "pocketMoney",
                                                "taken",
                                                "hasBuddy",
                                                "time",
                                                "datingClassmate",
                                                "hoursInADay",
                                                "hoursLeft",
                                                "weekCounter",
                                                "hasDrivingLicense",
                                                "houseIncomeCash",
                                                "health",
                                                "happiness",
                                                "appearance",
                                                "Intelligence",
                                                "socialLife",
                                                "relationshipName",
                                                "relationshipGender",
                                                "relationShipAge",
                                                "relationshipMeter",
                                                "relationshipLooks",
                                                "relationshipIntelligence",
                                                "relationshipHealth",
                                                "employed",
                                                "pickedJobName",
                                                "pay",
                                                "jobHours",
                                                "dayOnJob",
                                                "jobPerformance",
                                                "jobSupervisorHappiness",
                                                "skippedForToday",
                                                "workedHarder",
                                                "workedForToday",
                                                "partTimeJobsSelected",
                                                "alreadyGenerated",
                                                "collegeName",
                                                "courseName",
                                                "enrolled",
                                                "grades",
                                                "teachersGenerated",
                                                "semesterCount",
                                                "classmatesList",
                                                "teachersList",
                                                "exList",
                                                "classmateCount",
                                                "buddyList",
                                                "actionLog"};

// Expects a JSON object. The set forgets order, so comparing two results says which names are
// present and nothing about how they are arranged.
std::set<std::string> keysOf(const json& j) {
    std::set<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.insert(k);
    return keys;
}

// Every key of `filled` differs from the default, so the fill leaves no field untested.
void expectEveryFieldFilled(const json& filled, const json& fresh) {
    // The names must agree before the values are compared, because fresh.at(k) throws on a missing
    // key. A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_EQ(keysOf(filled), keysOf(fresh));
    for (const auto& [k, v] : filled.items()) EXPECT_NE(v, fresh.at(k)) << "field " << k;
}

}  // namespace

TEST(PlayerRecord, StartsAllZeroAndEmpty) {
    player p;
    json j = p;
    for (const auto& [k, v] : j.items()) {
        // A number counts as blank whether it is saved as 0 or 0.0. A boolean, a null or an object
        // matches none of the three kinds, so a field saved as one of those fails here too.
        bool blank =
            (v.is_number() && v == 0) || (v.is_string() && v == "") || (v.is_array() && v.empty());
        EXPECT_TRUE(blank) << k << " = " << v.dump();
    }
    storeGameInfo s;
    EXPECT_TRUE(s.vehicleAssetLists.empty() && s.ownedVehicleLists.empty() &&
                s.gadgetAssetLists.empty() && s.ownedGadgetLists.empty());
    EXPECT_EQ(s.vehicleListGenerated + s.gadgetListGenerated, 0);
    EXPECT_FALSE(s.firstStart);
}

TEST(PlayerRecord, SavesEveryFieldUnderItsOwnName) {
    json j = filledPlayer();
    EXPECT_EQ(keysOf(j), std::set<std::string>(kPlayerFields.begin(), kPlayerFields.end()));
    // The count is pinned by itself, so a field added to both the record and the list of names
    // still has to be acknowledged here.
    EXPECT_EQ(j.size(), 62u);
    expectEveryFieldFilled(j, json(player{}));
    EXPECT_EQ(j["weekCount"], "Tuesday");
    EXPECT_TRUE(j["classmatesList"].is_array() && j["classmatesList"][1].is_object());
    EXPECT_EQ(j["classmatesList"][1]["classmateName"], "Ana Okafor 1");
}

TEST(PlayerRecord, EveryFieldRoundTripsThroughText) {
    const player saved = filledPlayer();
    // Going through text matters: the parser chooses the number kinds anew, for example unsigned
    // for 11 and signed for -15, and the loader has to accept what it chooses.
    json j = json::parse(json(saved).dump());  // as the save store keeps it
    player loaded;
    std::string error;
    ASSERT_TRUE(loadPlayer(j, loaded, error)) << error;
    EXPECT_EQ(loaded, saved);
}

TEST(PlayerRecord, MissingFieldsKeepTheirDefaultAndExtraFieldsAreIgnored) {
    // The target starts out full, so the comparison with a fresh record below proves that a load
    // resets the fields the save lacks. If they merely stayed as they were, the old name of the
    // country, among others, would remain.
    player p = filledPlayer();
    std::string error;
    // "licenseCost" is a key older builds wrote and this one no longer reads, whatever it holds.
    json j = {{"name", "Leo"},
              {"dayCount", 3},
              {"noSuchField", {1, 2}},
              {"licenseCost", "lots"},
              {"Bank", 5.0}};
    ASSERT_TRUE(loadPlayer(j, p, error)) << error;
    player expected;
    expected.name = "Leo";
    expected.dayCount = 3;
    expected.Bank = 5;  // a whole float is a whole number
    EXPECT_EQ(p, expected);
}

TEST(PlayerRecord, IntegersLoadIntoFloatFields) {
    player p;
    std::string error;
    // JSON written by hand or by another writer may drop the fraction, so 50 has to do for 50.0 in
    // a float field.
    ASSERT_TRUE(loadPlayer(json{{"health", 50}, {"pay", -3}}, p, error)) << error;
    EXPECT_EQ(p.health, 50.0f);
    EXPECT_EQ(p.pay, -3.0f);
}

TEST(PlayerRecord, AWrongTypeLeavesTheRecordUntouchedAndNamesTheField) {
    struct Case {
        json j;
        std::string message;
    };
    // Each case has one thing wrong. Booleans and nulls do not pass for numbers, and 3000000000 is
    // whole but beyond the 2147483647 a 32-bit int can hold, so it gets the same message as 2.5.
    // Inside lists the message gives the entry's index from 0 and then the inner complaint: the
    // empty first buddy is accepted, so the bad age is reported at entry 1.
    const Case cases[] = {
        {{{"dayCount", "three"}}, "field \"dayCount\": expected a number"},
        {{{"name", 5}}, "field \"name\": expected a string"},
        {{{"health", true}}, "field \"health\": expected a number"},
        {{{"health", nullptr}}, "field \"health\": expected a number"},
        {{{"Bank", 2.5}}, "field \"Bank\": expected a whole number"},
        {{{"Bank", 3000000000LL}}, "field \"Bank\": expected a whole number"},
        {{{"actionLog", "one line"}}, "field \"actionLog\": expected an array"},
        {{{"actionLog", {"ok\n", 7}}}, "field \"actionLog\": entry 1: expected a string"},
        {{{"buddyList", {json::object(), {{"buddyAge", "old"}}}}},
         "field \"buddyList\": entry 1: field \"buddyAge\": expected a number"},
        {{{"exList", {5}}}, "field \"exList\": entry 0: expected a JSON object"},
        {json::array({1, 2}), "expected a JSON object"},
        {json("player"), "expected a JSON object"},
    };
    for (const Case& c : cases) {
        player p = filledPlayer();
        json j = c.j;
        // If the loader wrote fields into the record as it read them, this good one could slip in
        // before the bad one stopped the load, and the comparison with a fresh fill below would
        // catch it. The object check is needed because indexing an array or a string by name
        // throws.
        if (j.is_object()) j["secondName"] = "Changed";  // a good field alongside the bad one
        std::string error;
        EXPECT_FALSE(loadPlayer(j, p, error)) << c.j.dump();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(p, filledPlayer()) << c.j.dump();
    }
}

// A hand-edited or damaged save may hold values no life can reach; they would overflow the
// daily credit or draw bars past their ends. The save's check names the first such field.
TEST(PlayerRecord, AValueOutOfTheRulesRangesIsNamed) {
    // This record must pass by itself, which the ASSERT below makes sure of; only then does a
    // refusal in the loop come from the one field changed there. The weekday name stays empty, and
    // empty is accepted while an unknown name is not.
    player base;
    base.firstDay = 5;
    base.dayCount = 4;
    base.age = 19;
    base.health = base.happiness = base.appearance = base.Intelligence = base.socialLife = 50;
    base.hoursLeft = 10;
    std::string error;
    ASSERT_TRUE(savedLife::inRange(base, error)) << error;
    struct Case {
        const char* field;
        std::function<void(player&)> change;
    };
    // The two sums of 2147483000 still fit an int, but only 647 below its maximum, so an ordinary
    // credit could overflow them. The check therefore has to refuse them well before the type's
    // own limit.
    const Case cases[] = {
        {"health", [](player& p) { p.health = 500; }},
        {"happiness", [](player& p) { p.happiness = -1; }},
        {"hoursLeft", [](player& p) { p.hoursLeft = -3; }},
        {"hoursInADay", [](player& p) { p.hoursInADay = 25; }},
        {"Bank", [](player& p) { p.Bank = 2147483000; }},
        {"pocketMoney", [](player& p) { p.pocketMoney = 2147483000; }},
        {"dayCount", [](player& p) { p.dayCount = -1; }},
        {"weekCount", [](player& p) { p.weekCount = "Funday"; }},
    };
    for (const Case& c : cases) {
        player p = base;
        c.change(p);
        EXPECT_FALSE(savedLife::inRange(p, error)) << c.field;
        // Searching backwards from position 0 can match only at the very start, so this asks that
        // the message begin with the field's quoted name, not merely mention it.
        EXPECT_EQ(error.rfind(std::string("field \"") + c.field + "\"", 0), 0u) << error;
    }
    // A statistic drawn at a new life is not clamped, a debt is the player's own business.
    player p = base;
    // These values lie at the edges that must stay playable: a statistic below 1, a negative
    // balance, and a full 24 hours left, where 25 hours in a day was refused above.
    p.socialLife = 0.5f;
    p.Bank = -500;
    p.hoursLeft = 24;
    EXPECT_TRUE(savedLife::inRange(p, error)) << error;
}

// The entry records the player does not hold (the shop's) load the same way.
template <class T>
void expectEntryRoundTrips(const T& filled) {
    json j = filled;
    expectEveryFieldFilled(j, json(T{}));
    T loaded;
    std::string error;
    ASSERT_TRUE(loadEntry(json::parse(j.dump()), loaded, error)) << error;
    EXPECT_EQ(loaded, filled);

    // JSON objects keep their keys sorted, so the first key is the alphabetically first field, not
    // the first declared. An array is wrong for it in every entry type used here, as their fields
    // are strings and numbers.
    j[j.begin().key()] = json::array();  // the first field of each record has the wrong type
    EXPECT_FALSE(loadEntry(j, loaded, error));
    EXPECT_EQ(error.rfind("field \"" + json(filled).begin().key() + "\":", 0), 0u) << error;
    // The target still holds the good load from above, so equality here shows that a refused entry
    // changes nothing.
    EXPECT_EQ(loaded, filled);
}

TEST(PlayerRecord, ListEntriesRoundTrip) {
    expectEntryRoundTrips(filledClassmate(3));
    expectEntryRoundTrips(filledTeacher(3));
    expectEntryRoundTrips(filledBuddy(3));
    expectEntryRoundTrips(filledEx(3));
    expectEntryRoundTrips(filledJob(3));
    expectEntryRoundTrips(filledOwned(3));
    expectEntryRoundTrips(filledStock<vehicleAssetList>(3));
    expectEntryRoundTrips(filledStock<gadgetAssetList>(3));
}

// A day's record is written from its fields' texts kept from the day before: after any
// change it is still exactly the record's JSON as a save writes it, with the member added
// beside the fields in its place among them.
TEST(PlayerRecord, TheKeptTextIsTheRecordsJsonWhateverChanged) {
    using Change = void (*)(player&);
    // The changes add up on one record, so their order counts. Health goes to -0 and then to 0:
    // the two compare equal as floats but are written -0.0 and 0.0, so a kept text judged by ==
    // would go stale. The broken string stays in place for the later steps. The last step alters
    // only what this text leaves out, so the fields' part must come out as before.
    const std::pair<const char*, Change> changes[] = {
        {"nothing", [](player&) {}},
        {"a name", [](player& p) { p.name = "Bea"; }},
        {"a count", [](player& p) { ++p.dayCount; }},
        {"a number to -0", [](player& p) { p.health = -0.0f; }},
        {"back to 0", [](player& p) { p.health = 0.0f; }},
        {"a string that is not UTF-8", [](player& p) { p.relationshipName = "Le\xff"; }},
        {"a part-time job", [](player& p) { p.partTimeJobsSelected.push_back(filledJob(2)); }},
        {"a list and the log, which it leaves out",
         [](player& p) {
             p.exList.push_back(filledEx(2));
             p.actionLog.push_back("Day 2\n");
         }},
    };
    // The member's name sorts among the fields, before them all, after them all.
    for (const std::string extraName : {"withDay", " first", "~last"}) {
        SCOPED_TRACE(extraName);
        // One text object lives through all the steps, since what it keeps from the step before is
        // what is being tested; each extra name begins with a new one.
        RecordText text;
        player p = filledPlayer();
        int step = 0;
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            change(p);
            // The added member differs at every step, "1", then "2" and so on, so it has to be
            // written anew even when no field changed.
            const json extra = {{"assets", std::to_string(++step)}};
            json whole;
            recordWithoutLogAndLists(whole, p);
            // The reference is built whole each time, and the sorted keys put the member in its
            // place: withDay lands between weekCounter and workedForToday, a leading space comes
            // before the letters and a tilde after them.
            whole[extraName] = extra;
            // The replace handler is needed for the string that is not UTF-8: a plain dump would
            // throw on the byte 0xff, while this one writes the replacement character, and the
            // kept text must do the same.
            EXPECT_EQ(text.of(p, extraName, extra.dump()),
                      whole.dump(-1, ' ', false, json::error_handler_t::replace));
        }
    }
}
