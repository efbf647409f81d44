// The one record of the character's life and the list-entry records it and the
// shop hold. Plain public fields, named exactly as the rules name them; whoever changes a
// field keeps the bounds and refreshes the screen, never the record.
//
// Saving: to_json writes every field under its own name. Loading is the careful half: a save
// may come from an older build or a hand edit, so missing fields keep their default, extra
// ones are ignored, and a field of the wrong type refuses the whole load without touching
// the record it was meant for.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/LogBook.h"

struct classmatesList {
    std::string classmateName;
    std::string classmateGender;
    float classmateRelationship = 0;
    int classmateAge = 0;
    int alsoBuddy = 0;
    int index = 0;
    int datingPlayer = 0;
    int datedPlayerInPast = 0;
    bool operator==(const classmatesList&) const = default;
};

struct teachersList {
    std::string teachereName;  // spelled so by the rules
    std::string teacherGender;
    float teacherRelationship = 0;
    int teacherAge = 0;
    int index = 0;
    bool operator==(const teachersList&) const = default;
};

struct buddyList {
    std::string buddyName;
    std::string buddyGender;
    int buddyAge = 0;
    float buddiness = 0;
    int alsoClassmate = 0;
    int index = 0;
    bool operator==(const buddyList&) const = default;
};

struct exList {
    std::string exName;
    std::string exGender;
    int exAge = 0;
    float exRelationship = 0;
    int index = 0;
    int buttonInstantiated = 0;
    // How it ended and on which day of the life (empty and 0 for an ex saved before these
    // were kept).
    std::string howItEnded;
    int endedOnDay = 0;
    bool operator==(const exList&) const = default;
};

struct partTimeJobsSelected {
    std::string jobName;
    float hours = 0;
    float minPay = 0;
    float maxPay = 0;
    bool operator==(const partTimeJobsSelected&) const = default;
};

struct ownedAssets {
    std::string assetName;
    std::string assetValue;
    std::string assetType;
    float assetCondition = 0;
    float price = 0;
    int buttonGenerated = 0;
    bool operator==(const ownedAssets&) const = default;
};

// One item of the shop's stock, vehicles and gadgets alike: the catalogue row's name,
// category flags, price points by condition and tier, and whether its button was made.
struct stockEntry {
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
    int buttonGenerated = 0;
    bool operator==(const stockEntry&) const = default;
};
using vehicleAssetList = stockEntry;
using gadgetAssetList = stockEntry;

struct player {
    std::string name;
    std::string secondName;
    std::string gender;
    std::string country;
    std::string weekCount;  // a weekday name, "Monday" to "Sunday", not a count
    std::string dayOfWeek;
    std::string siblings;
    std::string father;
    std::string mother;
    std::string houseHoldIncome;
    int dayCount = 0;
    int birthDay = 0;
    int age = 0;
    int firstDay = 0;
    int Bank = 0;
    int money = 0;
    int pocketMoney = 0;
    int taken = 0;
    int hasBuddy = 0;
    int time = 0;
    int datingClassmate = 0;
    int hoursInADay = 0;
    int hoursLeft = 0;
    int weekCounter = 0;
    int hasDrivingLicense = 0;
    float houseIncomeCash = 0;
    float health = 0;
    float happiness = 0;
    float appearance = 0;
    float Intelligence = 0;
    float socialLife = 0;
    std::string relationshipName;
    std::string relationshipGender;
    int relationShipAge = 0;
    float relationshipMeter = 0;
    float relationshipLooks = 0;
    float relationshipIntelligence = 0;
    float relationshipHealth = 0;
    int employed = 0;
    std::string pickedJobName;
    float pay = 0;
    int jobHours = 0;
    int dayOnJob = 0;
    float jobPerformance = 0;
    float jobSupervisorHappiness = 0;
    int skippedForToday = 0;
    int workedHarder = 0;
    int workedForToday = 0;
    std::vector<::partTimeJobsSelected> partTimeJobsSelected;
    int alreadyGenerated = 0;
    std::string collegeName;
    std::string courseName;
    int enrolled = 0;
    float grades = 0;
    int teachersGenerated = 0;
    int semesterCount = 0;
    std::vector<::classmatesList> classmatesList;
    std::vector<::teachersList> teachersList;
    std::vector<::exList> exList;
    int classmateCount = 0;
    std::vector<::buddyList> buddyList;
    platform::LogBook actionLog;
    bool operator==(const player&) const = default;
};

void to_json(nlohmann::json& j, const player& p);
// Every field but the life log, which the save store keeps apart.
void recordWithoutLog(nlohmann::json& j, const player& p);
// Nor the lists a save keeps apart (classmatesList, teachersList, buddyList, exList).
void recordWithoutLogAndLists(nlohmann::json& j, const player& p);

// The text of recordWithoutLogAndLists() as a save writes it (compact, a string that is not
// UTF-8 mended), with one member more beside the fields, for a save made every day: each call
// turns into text only the fields that changed since the call before.
class RecordText {
public:
    // `extraName` (a name no field has) holds `extraJson`, already JSON text.
    const std::string& of(const player& p, const std::string& extraName,
                          std::string_view extraJson);

private:
    struct Field {
        std::string name;
        std::variant<std::monostate, int, float, std::string> last;  // as it was turned into text
        std::string text;                                            // "name":value
    };
    std::vector<Field> fields_;  // in the order of the record's fields
    std::vector<size_t> order_;  // the fields by name, as a JSON object lists its members
    std::string text_;
};

void to_json(nlohmann::json& j, const classmatesList& e);
void to_json(nlohmann::json& j, const teachersList& e);
void to_json(nlohmann::json& j, const buddyList& e);
void to_json(nlohmann::json& j, const exList& e);
void to_json(nlohmann::json& j, const partTimeJobsSelected& e);
void to_json(nlohmann::json& j, const ownedAssets& e);
void to_json(nlohmann::json& j, const stockEntry& e);

// Replaces `into` with the record in `j` and returns true; on a wrong type returns false,
// leaves `into` as it was and names the field in `error` (`field "dayCount": expected a
// number`; inside a list, `field "buddyList": entry 2: field "buddyAge": ...`).
// Whether the values are within the rules' ranges is the save's check (savedLife::inRange).
bool loadPlayer(const nlohmann::json& j, player& into, std::string& error);
bool loadEntry(const nlohmann::json& j, classmatesList& into, std::string& error);
bool loadEntry(const nlohmann::json& j, teachersList& into, std::string& error);
bool loadEntry(const nlohmann::json& j, buddyList& into, std::string& error);
bool loadEntry(const nlohmann::json& j, exList& into, std::string& error);
bool loadEntry(const nlohmann::json& j, partTimeJobsSelected& into, std::string& error);
bool loadEntry(const nlohmann::json& j, ownedAssets& into, std::string& error);
bool loadEntry(const nlohmann::json& j, stockEntry& into, std::string& error);
