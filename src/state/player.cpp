/*
 * Turns the character's record and its list entries into JSON and back through one mechanism: an
 * eachField overload per record hands a visitor each listed key with a reference to its member.
 * Saving runs from to_json to writeRecord, which assigns the members into an object. Loading runs
 * from loadPlayer or loadEntry to loadRecord, which picks a readValue overload by member type and,
 * for vectors of records, comes back through loadEntry for the entries. RecordText walks the same
 * player list but keeps the fields' text between calls, and has to list members in the order a
 * dumped JSON object would.
 */
#include "state/player.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <type_traits>

#include "state/jsonNumbers.h"

using nlohmann::json;

namespace {

// Each record's fields, listed once: saving and loading both walk these lists, so a field
// cannot be saved under one name and loaded under another. R is the record, const or not.
template <class R, class T>
concept recordOf = std::same_as<std::remove_const_t<R>, T>;

// R may be const, so the same list gives a saving visitor read-only members and a loading visitor
// writable ones.
template <class R, class V>
requires recordOf<R, classmatesList>
void eachField(R& e, V&& v) {
    v("classmateName", e.classmateName);
    v("classmateGender", e.classmateGender);
    v("classmateRelationship", e.classmateRelationship);
    v("classmateAge", e.classmateAge);
    v("alsoBuddy", e.alsoBuddy);
    v("index", e.index);
    v("datingPlayer", e.datingPlayer);
    v("datedPlayerInPast", e.datedPlayerInPast);
}

template <class R, class V>
requires recordOf<R, teachersList>
void eachField(R& e, V&& v) {
    // The key repeats the member's spelling. Changing it would make loadRecord treat existing
    // saves as lacking the name, leaving it empty without an error.
    v("teachereName", e.teachereName);
    v("teacherGender", e.teacherGender);
    v("teacherRelationship", e.teacherRelationship);
    v("teacherAge", e.teacherAge);
    v("index", e.index);
}

template <class R, class V>
requires recordOf<R, buddyList>
void eachField(R& e, V&& v) {
    v("buddyName", e.buddyName);
    v("buddyGender", e.buddyGender);
    v("buddyAge", e.buddyAge);
    v("buddiness", e.buddiness);
    v("alsoClassmate", e.alsoClassmate);
    v("index", e.index);
}

template <class R, class V>
requires recordOf<R, exList>
void eachField(R& e, V&& v) {
    v("exName", e.exName);
    v("exGender", e.exGender);
    v("exAge", e.exAge);
    v("exRelationship", e.exRelationship);
    v("index", e.index);
    v("buttonInstantiated", e.buttonInstantiated);
    v("howItEnded", e.howItEnded);
    v("endedOnDay", e.endedOnDay);
}

template <class R, class V>
requires recordOf<R, partTimeJobsSelected>
void eachField(R& e, V&& v) {
    v("jobName", e.jobName);
    v("hours", e.hours);
    v("minPay", e.minPay);
    v("maxPay", e.maxPay);
}

template <class R, class V>
requires recordOf<R, ownedAssets>
void eachField(R& e, V&& v) {
    v("assetName", e.assetName);
    v("assetValue", e.assetValue);
    v("assetType", e.assetType);
    v("assetCondition", e.assetCondition);
    v("price", e.price);
    v("buttonGenerated", e.buttonGenerated);
}

// The shop's stock, vehicles and gadgets alike.
template <class R, class V>
requires recordOf<R, stockEntry>
void eachField(R& e, V&& v) {
    v("assetName", e.assetName);
    v("vehicles", e.vehicles);
    v("gadgets", e.gadgets);
    v("properties", e.properties);
    v("condition10", e.condition10);
    v("condition50", e.condition50);
    v("condition80", e.condition80);
    v("condition90", e.condition90);
    v("brandNew", e.brandNew);
    v("luxury", e.luxury);
    v("gadgetType", e.gadgetType);
    v("buttonGenerated", e.buttonGenerated);
}

// A member added to player has to be added here too, or it is neither saved nor loaded while
// operator== still compares it. RecordText finds its kept texts by position in this list, so the
// visits must come in the same order on every call.
template <class R, class V>
requires recordOf<R, player>
void eachField(R& p, V&& v) {
    v("name", p.name);
    v("secondName", p.secondName);
    v("gender", p.gender);
    v("country", p.country);
    v("weekCount", p.weekCount);
    v("dayOfWeek", p.dayOfWeek);
    v("siblings", p.siblings);
    v("father", p.father);
    v("mother", p.mother);
    v("houseHoldIncome", p.houseHoldIncome);
    v("dayCount", p.dayCount);
    v("birthDay", p.birthDay);
    v("age", p.age);
    v("firstDay", p.firstDay);
    v("Bank", p.Bank);
    v("money", p.money);
    v("pocketMoney", p.pocketMoney);
    v("taken", p.taken);
    v("hasBuddy", p.hasBuddy);
    v("time", p.time);
    v("datingClassmate", p.datingClassmate);
    v("hoursInADay", p.hoursInADay);
    v("hoursLeft", p.hoursLeft);
    v("weekCounter", p.weekCounter);
    v("hasDrivingLicense", p.hasDrivingLicense);
    v("houseIncomeCash", p.houseIncomeCash);
    v("health", p.health);
    v("happiness", p.happiness);
    v("appearance", p.appearance);
    v("Intelligence", p.Intelligence);
    v("socialLife", p.socialLife);
    v("relationshipName", p.relationshipName);
    v("relationshipGender", p.relationshipGender);
    v("relationShipAge", p.relationShipAge);
    v("relationshipMeter", p.relationshipMeter);
    v("relationshipLooks", p.relationshipLooks);
    v("relationshipIntelligence", p.relationshipIntelligence);
    v("relationshipHealth", p.relationshipHealth);
    v("employed", p.employed);
    v("pickedJobName", p.pickedJobName);
    v("pay", p.pay);
    v("jobHours", p.jobHours);
    v("dayOnJob", p.dayOnJob);
    v("jobPerformance", p.jobPerformance);
    v("jobSupervisorHappiness", p.jobSupervisorHappiness);
    v("skippedForToday", p.skippedForToday);
    v("workedHarder", p.workedHarder);
    v("workedForToday", p.workedForToday);
    v("partTimeJobsSelected", p.partTimeJobsSelected);
    v("alreadyGenerated", p.alreadyGenerated);
    v("collegeName", p.collegeName);
    v("courseName", p.courseName);
    v("enrolled", p.enrolled);
    v("grades", p.grades);
    v("teachersGenerated", p.teachersGenerated);
    v("semesterCount", p.semesterCount);
    v("classmatesList", p.classmatesList);
    v("teachersList", p.teachersList);
    v("exList", p.exList);
    v("classmateCount", p.classmateCount);
    v("buddyList", p.buddyList);
    v("actionLog", p.actionLog);
}

// partTimeJobsSelected is a vector too but is not named here, so it stays inside the record when
// the lists are left out.
bool isList(std::string_view key) {
    return key == "classmatesList" || key == "teachersList" || key == "buddyList" ||
           key == "exList";
}

// Starts from a fresh object, so whatever j held before is dropped. The default skip is empty and
// matches no key, which makes a plain call write the full record.
template <class R>
void writeRecord(json& j, const R& r, std::string_view skip = {}, bool skipLists = false) {
    j = json::object();
    // Lists of records go through the to_json overloads above by ADL.
    eachField(r, [&](const char* key, const auto& field) {
        if (key == skip || (skipLists && isList(key))) return;
        j[key] = field;
    });
}

// Bytes that are not valid UTF-8 become U+FFFD; the library's default handler would throw and
// abort the save.
std::string dumped(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Each reader fills `out` from `v`, or says what was expected in `problem`.
bool readValue(const json& v, int& out, std::string& problem) {
    if (!v.is_number()) {
        problem = "expected a number";
        return false;
    }
    // A float such as 5.0 is accepted as 5, while 5.5 or 3000000000 ends in the message below.
    auto n = jsonNumbers::whole(v);
    if (!n) {
        problem = "expected a whole number that fits in 32 bits";
        return false;
    }
    out = *n;
    return true;
}

bool readValue(const json& v, float& out, std::string& problem) {
    if (!v.is_number()) {
        problem = "expected a number";
        return false;
    }
    auto n = jsonNumbers::real(v);
    if (!n) {
        problem = "expected a number within float range";
        return false;
    }
    out = *n;
    return true;
}

bool readValue(const json& v, std::string& out, std::string& problem) {
    if (!v.is_string()) {
        problem = "expected a string";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool readValue(const json& v, platform::LogBook& out, std::string& problem) {
    if (!v.is_array()) {
        problem = "expected an array";
        return false;
    }
    // Filled apart from out, so a bad entry halfway through leaves the caller's log unchanged.
    platform::LogBook loaded;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) {
            problem = "entry " + std::to_string(i) + ": expected a string";
            return false;
        }
        loaded.push_back(v[i].get_ref<const std::string&>());
    }
    out = std::move(loaded);
    return true;
}

// Overload resolution on E picks the record's loadEntry, which leads back to loadRecord for the
// nested object.
template <class E>
bool readEntry(const json& v, E& out, std::string& problem) {
    return loadEntry(v, out, problem);
}

template <class E>
bool readValue(const json& v, std::vector<E>& out, std::string& problem) {
    if (!v.is_array()) {
        problem = "expected an array";
        return false;
    }
    // Sized up front with default entries that are then filled in place. An empty array is valid
    // and gives an empty vector.
    std::vector<E> loaded(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string inner;
        if (!readEntry(v[i], loaded[i], inner)) {
            // Each level puts its own position in front of the inner message, giving for example:
            // entry 2: field "buddyAge": expected a number.
            problem = "entry " + std::to_string(i) + ": " + inner;
            return false;
        }
    }
    out = std::move(loaded);
    return true;
}

// Reads into a new R and moves it over the target only when every field was accepted. A key
// missing from j therefore resets that field to its default; the value into held before is not
// kept.
template <class R>
bool loadRecord(const json& j, R& into, std::string& error) {
    if (!j.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    R loaded{};
    bool ok = true;
    eachField(loaded, [&](const char* key, auto& field) {
        // eachField cannot be stopped early, so after a failure the remaining visits do nothing
        // and the first error is the one kept.
        if (!ok) return;
        auto it = j.find(key);
        if (it == j.end()) return;  // missing: keeps the creation default
        std::string problem;
        // A key that is present with null is not a missing one: it gets here and is refused as the
        // wrong type.
        if (!readValue(*it, field, problem)) {
            ok = false;
            error = std::string("field \"") + key + "\": " + problem;
        }
    });
    if (ok) into = std::move(loaded);
    return ok;
}

}  // namespace

// The first call creates one slot per field and the sorted order; later calls reuse both and
// rebuild only the joined text. The returned reference is to text_, so its contents last only
// until the next call on the same object.
const std::string& RecordText::of(const player& p, const std::string& extraName,
                                  std::string_view extraJson) {
    size_t i = 0;
    eachField(p, [&](const char* key, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        // Skipped fields return before i advances and so take no slot. The choice depends on the
        // key alone, which keeps each slot tied to the same field from call to call.
        if (std::string_view(key) == "actionLog" || isList(key)) return;
        if (i == fields_.size()) fields_.push_back({key, {}, {}});
        Field& f = fields_[i++];
        // A number compares with its sign: 0 and -0 are written apart.
        if constexpr (std::is_same_v<T, float>) {
            // On the first call last holds monostate, so get_if gives null and the field is
            // converted whatever its value.
            const float* was = std::get_if<float>(&f.last);
            if (was && *was == field && std::signbit(*was) == std::signbit(field)) return;
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
            const T* was = std::get_if<T>(&f.last);
            if (was && *was == field) return;
        }
        // (Any other field is turned into text every time.)
        if constexpr (std::is_constructible_v<decltype(f.last), const T&>) f.last = field;
        // Holds the whole member, such as "age":18, ready to be joined without parsing or escaping
        // it again.
        f.text = dumped(json(key)) + ":" + dumped(json(field));
    });
    if (order_.empty()) {
        // Sorted once, since the names never change. The comparison is by bytes, so capitals come
        // first: Bank, Intelligence, age, alreadyGenerated. This is the key order of the library's
        // default object type.
        order_.resize(fields_.size());
        for (size_t k = 0; k < order_.size(); ++k) order_[k] = k;
        std::sort(order_.begin(), order_.end(),
                  [&](size_t a, size_t b) { return fields_[a].name < fields_[b].name; });
    }
    text_ = "{";
    bool extraDone = false;
    auto put = [&](std::string_view member) {
        // A size above 1 means a member already follows the opening brace, so a comma is due.
        if (text_.size() > 1) text_ += ',';
        text_ += member;
    };
    // The name is quoted and escaped here, but extraJson is pasted in unchanged, so malformed text
    // in it would spoil the whole record.
    auto putExtra = [&] {
        put(dumped(json(extraName)));
        text_ += ':';
        text_ += extraJson;
        extraDone = true;
    };
    for (size_t k : order_) {
        // Places the extra member before the first field whose name sorts after it: "lists" would
        // land between jobSupervisorHappiness and money.
        if (!extraDone && extraName < fields_[k].name) putExtra();
        put(fields_[k].text);
    }
    // Reached with the extra still unwritten when its name sorts after all the fields, as "zone"
    // would after workedHarder.
    if (!extraDone) putExtra();
    text_ += '}';
    return text_;
}

void to_json(json& j, const player& p) {
    writeRecord(j, p);
}
void recordWithoutLog(json& j, const player& p) {
    writeRecord(j, p, "actionLog");
}
// A record written this way still loads through loadPlayer, but the log and the four lists come
// back as defaults, so they have to be restored separately afterwards.
void recordWithoutLogAndLists(json& j, const player& p) {
    writeRecord(j, p, "actionLog", true);
}
void to_json(json& j, const classmatesList& e) {
    writeRecord(j, e);
}
void to_json(json& j, const teachersList& e) {
    writeRecord(j, e);
}
void to_json(json& j, const buddyList& e) {
    writeRecord(j, e);
}
void to_json(json& j, const exList& e) {
    writeRecord(j, e);
}
void to_json(json& j, const partTimeJobsSelected& e) {
    writeRecord(j, e);
}
void to_json(json& j, const ownedAssets& e) {
    writeRecord(j, e);
}
// Serves vehicleAssetList and gadgetAssetList as well, since both are aliases of stockEntry.
void to_json(json& j, const stockEntry& e) {
    writeRecord(j, e);
}

// Checks types only: a negative age or an unknown gender text loads without an error.
bool loadPlayer(const json& j, player& into, std::string& error) {
    return loadRecord(j, into, error);
}
// This and the overloads below also serve readEntry, so a new record type held in a player vector
// needs its own loadEntry, to_json and eachField.
bool loadEntry(const json& j, classmatesList& into, std::string& error) {
    return loadRecord(j, into, error);
}
bool loadEntry(const json& j, teachersList& into, std::string& error) {
    return loadRecord(j, into, error);
}
bool loadEntry(const json& j, buddyList& into, std::string& error) {
    return loadRecord(j, into, error);
}
bool loadEntry(const json& j, exList& into, std::string& error) {
    return loadRecord(j, into, error);
}
bool loadEntry(const json& j, partTimeJobsSelected& into, std::string& error) {
    return loadRecord(j, into, error);
}
bool loadEntry(const json& j, ownedAssets& into, std::string& error) {
    return loadRecord(j, into, error);
}
bool loadEntry(const json& j, stockEntry& into, std::string& error) {
    return loadRecord(j, into, error);
}
