#include "state/savedLife.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "platform/Utf8.h"

namespace savedLife {
namespace {

constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

struct Checker {
    std::string& error;
    bool ok = true;

    void whole(const char* field, int v, int64_t lo, int64_t hi) {
        if (!ok || (v >= lo && v <= hi)) return;
        fail(field, std::to_string(v), std::to_string(lo) + " to " + std::to_string(hi));
    }
    void real(const char* field, float v, float lo, float hi) {
        if (!ok || (std::isfinite(v) && v >= lo && v <= hi)) return;
        fail(field, std::to_string(v),
             std::to_string(static_cast<int64_t>(lo)) + " to " +
                 std::to_string(static_cast<int64_t>(hi)));
    }
    void finite(const char* field, float v) {
        if (!ok || std::isfinite(v)) return;
        fail(field, std::to_string(v), "a finite number");
    }
    void fail(const char* field, const std::string& value, const std::string& range) {
        ok = false;
        error = std::string("field \"") + field + "\" is " + value + ", outside " + range;
    }
};

// The lists of a life, each kept under its own key rather than inside every day's record,
// and what each key holds now, by a hash of its text, under kStoredKey: a save writes a
// list, or any other key, only when it changed. Lists are met a few times a life; days pass
// every press.
constexpr const char* kListFields[] = {"classmatesList", "teachersList", "buddyList", "exList"};
constexpr const char* kStoredKey = "stored";
// Where the last versions of each key are kept: "KEY@0" to "KEY@7", with the hash each slot
// holds under kVersionsKey. A key changes at most once a save, so the seven days kept always
// find theirs.
constexpr const char* kVersionsKey = "storedVersions";
constexpr size_t kVersionSlots = 8;
std::string versionKey(const std::string& key, size_t slot) {
    return key + "@" + std::to_string(slot);
}

// A key that changes a little every day (the goal's counters) is not written again each
// day: the day's record carries what changed since the version the key holds, as a merge
// patch on it, under kWithDay: {"from": HASH, "patch": {...}}. The key is written whole,
// with a version of its own, only when the patch would grow past this.
constexpr size_t kMaxPatch = 1024;

// The merge patch that turns `from` into `to`, two objects: the members that changed (objects
// member by member, anything else whole). False where a patch cannot say it: a member gone,
// or a null inside an object (a merge patch reads null as "remove").
// A value a merge patch sets as it is: no null, none in an object within it.
bool plain(const nlohmann::json& v) {
    if (v.is_null()) return false;
    if (v.is_object())
        for (const auto& m : v)
            if (!plain(m)) return false;
    return true;
}

bool patchBetween(const nlohmann::json& from, const nlohmann::json& to, nlohmann::json& patch) {
    patch = nlohmann::json::object();
    for (auto it = from.begin(); it != from.end(); ++it)
        if (!to.contains(it.key())) return false;
    for (auto it = to.begin(); it != to.end(); ++it) {
        auto was = from.find(it.key());
        if (was != from.end() && *was == *it) continue;
        if (was != from.end() && was->is_object() && it->is_object()) {
            nlohmann::json inner;
            if (!patchBetween(*was, *it, inner)) return false;
            patch[it.key()] = std::move(inner);
        } else {
            if (!plain(*it)) return false;
            patch[it.key()] = *it;
        }
    }
    return true;
}

// A key as the store holds it, with the hash the index gave it, as this process last read or
// wrote it: a day's save compares and patches against it without reading the key again.
struct KeyHeld {
    const platform::SaveStore* store = nullptr;
    std::string hash;
    nlohmann::json value;
};
std::map<std::string, KeyHeld>& keysHeld() {
    static std::map<std::string, KeyHeld> held;
    return held;
}

// The record's text as the last save made it: a day turns into text only its fields that
// changed.
RecordText& recordText() {
    static RecordText text;
    return text;
}

// What the record of the last day saved said of a key given with a revision, and the hash the
// index held for the key then: while the store's index holds that hash (which names the text
// the record's words are about) and the revision is the same, so is what the record says, and
// the key's value need not be built.
struct KeyNamed {
    uint64_t revision = 0;
    std::string hash;
    nlohmann::json withDay;
};
std::map<std::string, KeyNamed>& keysNamed() {
    static std::map<std::string, KeyNamed> named;
    return named;
}

// What `key` held when its hash was `hash`: the key itself while it still holds that, else
// the slot that kept it. False when no slot has it.
bool valueAt(platform::SaveStore& store, const nlohmann::json& stored,
             const nlohmann::json& versions, const std::string& key, const std::string& hash,
             platform::LoadResult& out) {
    if (auto now = stored.find(key); now != stored.end() && now->is_string() && *now == hash) {
        out = store.load(key);
        return true;
    }
    auto v = versions.find(key);
    if (v == versions.end() || !v->is_object() || !v->contains("slots")) return false;
    const auto& slots = (*v)["slots"];
    if (!slots.is_array()) return false;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].is_string() || slots[i] != hash) continue;
        out = store.load(versionKey(key, i));
        return true;
    }
    return false;
}

// A list as this process last wrote it, with the hash the index got.
template <class Entry>
struct ListWritten {
    std::string hash;
    std::vector<Entry> entries;
    bool written = false;  // by the save under way (kept once it has gone through)
};
// The lists this process last wrote, and to which store.
struct ListsWritten {
    const platform::SaveStore* store = nullptr;
    ListWritten<::classmatesList> classmates;
    ListWritten<::teachersList> teachers;
    ListWritten<::buddyList> buddies;
    ListWritten<::exList> exes;
};
ListsWritten& listsWritten() {
    static ListsWritten last;
    return last;
}

// The lists as last saved on their own, into `lists` (a record holding only them); false
// with `error` when one is there but unreadable. A save from before has none: its record
// holds its lists.
bool readLists(platform::SaveStore& store, nlohmann::json& lists, bool& found, std::string& error) {
    using Status = platform::LoadResult::Status;
    found = false;
    platform::LoadResult stored = store.load(kStoredKey);
    if (stored.status == Status::Missing) return true;
    if (stored.status == Status::Unreadable || !stored.value.is_object()) {
        error = "the saved lists' index is not readable";
        return false;
    }
    lists = nlohmann::json::object();
    for (const char* field : kListFields) {
        if (!stored.value.contains(field)) continue;
        platform::LoadResult list = store.load(field);
        if (list.status != Status::Ok) {
            error = std::string("the saved list \"") + field + "\" is " +
                    (list.status == Status::Missing ? "missing" : "not readable");
            return false;
        }
        lists[field] = std::move(list.value);
    }
    found = true;
    return true;
}

}  // namespace

bool inRange(const player& p, std::string& error) {
    Checker c{error};
    c.whole("firstDay", p.firstDay, 1, kMaxDays);  // a saved life has played a day
    c.whole("dayCount", p.dayCount, 0, p.firstDay);
    c.whole("weekCounter", p.weekCounter, 0, kMaxDays);
    c.whole("dayOnJob", p.dayOnJob, 0, kMaxDays);
    c.whole("age", p.age, kMinAge, kMaxAge);
    c.whole("birthDay", p.birthDay, 0, 365);
    c.whole("hoursLeft", p.hoursLeft, 0, 24);
    c.whole("hoursInADay", p.hoursInADay, 0, 24);
    c.whole("jobHours", p.jobHours, 0, 24);
    c.whole("Bank", p.Bank, kMinBank, kMaxBank);
    c.whole("pocketMoney", p.pocketMoney, 0, kMaxPocketMoney);
    c.whole("employed", p.employed, 0, 1);
    c.whole("taken", p.taken, 0, 1);
    c.whole("enrolled", p.enrolled, 0, 1);
    c.whole("hasDrivingLicense", p.hasDrivingLicense, 0, 1);
    c.whole("relationShipAge", p.relationShipAge, 0, kMaxAge);
    c.real("health", p.health, 0, 100);
    c.real("happiness", p.happiness, 0, 100);
    c.real("appearance", p.appearance, 0, 100);
    c.real("Intelligence", p.Intelligence, 0, 100);
    c.real("socialLife", p.socialLife, 0, 100);
    c.real("relationshipMeter", p.relationshipMeter, 0, 100);
    c.real("relationshipLooks", p.relationshipLooks, 0, 100);
    c.real("relationshipIntelligence", p.relationshipIntelligence, 0, 100);
    c.real("relationshipHealth", p.relationshipHealth, 0, 100);
    c.real("pay", p.pay, 0, kMaxPay);
    c.finite("houseIncomeCash", p.houseIncomeCash);
    c.finite("jobPerformance", p.jobPerformance);
    c.finite("jobSupervisorHappiness", p.jobSupervisorHappiness);
    // List entries are numbered as they are drawn; the next number is one past the highest.
    auto indices = [&](const char* list, const auto& entries) {
        for (const auto& e : entries) c.whole(list, e.index, 0, kMaxListIndex);
    };
    indices("classmatesList.index", p.classmatesList);
    indices("teachersList.index", p.teachersList);
    indices("buddyList.index", p.buddyList);
    indices("exList.index", p.exList);
    if (c.ok && !p.weekCount.empty() &&
        std::find(std::begin(kWeekdays), std::end(kWeekdays), p.weekCount) == std::end(kWeekdays))
        c.fail("weekCount", "\"" + p.weekCount + "\"", "the weekday names");
    return c.ok;
}

int addMoney(int bank, int64_t amount) {
    const int64_t sum =
        static_cast<int64_t>(bank) + std::clamp<int64_t>(amount, -kMaxBank * 4LL, kMaxBank * 4LL);
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::min(bank, kMinBank), std::max(bank, kMaxBank)));
}

int nextCount(int n) {
    return n < kMaxDays ? n + 1 : std::max(n, kMaxDays);
}

std::string Read::notice() const {
    if (!fellBack) return {};
    return "Your last save was damaged; you continue from day " + std::to_string(day);
}

namespace {
enum class Log { Skip, Check, Read };

Read readLife(platform::SaveStore& store, player& into, Log withLog,
              const KeysCheck* keysRead = nullptr) {
    using Status = platform::LoadResult::Status;
    Read r;
    platform::StoredLife life = store.readLife();
    r.status = life.status;
    if (life.status != Status::Ok) {
        r.error = life.error;
        return r;
    }
    nlohmann::json lists;
    bool listsApart = false;
    if (std::string why; !readLists(store, lists, listsApart, why)) {
        r.status = Status::Unreadable;
        r.error = "the saved life is not readable: " + why;
        return r;
    }
    // What each key holds now, and the versions kept of it, for a day that held another.
    nlohmann::json storedNow = nlohmann::json::object();
    nlohmann::json versions = nlohmann::json::object();
    if (platform::LoadResult index = store.load(kStoredKey);
        index.status == Status::Ok && index.value.is_object())
        storedNow = std::move(index.value);
    if (platform::LoadResult kept = store.load(kVersionsKey);
        kept.status == Status::Ok && kept.value.is_object())
        versions = std::move(kept.value);
    std::string firstError;
    // A day kept under a number no save gives is damage: passed over, so what is used instead
    // is a fall-back like any other, and said to be.
    bool passedOver = false;
    std::erase_if(life.snapshots, [&](const platform::LifeSnapshot& s) {
        if (s.holdsLog || (s.day >= 1 && s.day <= kMaxDays)) return false;
        if (!passedOver)
            firstError = "the saved life is not readable: a day is kept as day " +
                         std::to_string(s.day) + ", outside 1 to " + std::to_string(kMaxDays);
        passedOver = true;
        return true;
    });
    // The log only grows from one day to the next, and each save leaves it exactly as long as
    // the newest record says: a length outside that is damage, like any other range, and
    // trusting it would cut the stored history at the next save.
    auto logLengthProblem = [&](size_t i) -> std::string {
        const platform::LifeSnapshot& s = life.snapshots[i];
        if (s.holdsLog) return {};
        if (s.logLength > life.logCount) return "the life log is shorter than the record says";
        int64_t lo = 0;
        for (size_t j = i + 1; j < life.snapshots.size(); ++j)
            if (!life.snapshots[j].holdsLog) lo = std::max(lo, life.snapshots[j].logLength);
        const int64_t hi = life.logCount;
        // (Past a day passed over, the stored log may be longer than the newest left says.)
        const bool whole = i == 0 && !passedOver;
        if (whole ? s.logLength == hi : (s.logLength >= lo && s.logLength <= hi)) return {};
        return "field \"log_length\" is " + std::to_string(s.logLength) + ", outside " +
               (whole ? std::to_string(hi) + " (the stored log's length)"
                      : std::to_string(lo) + " to " + std::to_string(hi));
    };
    for (size_t i = 0; i < life.snapshots.size(); ++i) {
        const platform::LifeSnapshot& s = life.snapshots[i];
        std::string why;
        player loaded;
        nlohmann::json j = nlohmann::json::parse(s.record, nullptr, false);
        // What the day held of every other key, as its record names it by hash: the lists go
        // into the record, the other keys to the caller. A record from before names none.
        nlohmann::json dayLists = lists;
        nlohmann::json dayKeys;
        if (j.is_object()) {
            if (auto with = j.find(kWithDay); with != j.end() && with->is_object()) {
                dayKeys = nlohmann::json::object();
                for (auto& [key, hash] : with->items()) {
                    const bool list = std::find(std::begin(kListFields), std::end(kListFields),
                                                key) != std::end(kListFields);
                    // A key the day changed a little: its patch on the version it names.
                    const nlohmann::json* patch = nullptr;
                    std::string from;
                    if (hash.is_object()) {
                        auto f = hash.find("from");
                        auto p = hash.find("patch");
                        if (f == hash.end() || !f->is_string() || p == hash.end() ||
                            !p->is_object()) {
                            why = "the record's version of \"" + key + "\" is not readable";
                            break;
                        }
                        from = f->get<std::string>();
                        patch = &*p;
                    } else if (hash.is_string()) {
                        from = hash.get<std::string>();
                    } else {
                        continue;
                    }
                    platform::LoadResult value;
                    // A version no longer kept: what the key holds now is the nearest.
                    if (!valueAt(store, storedNow, versions, key, from, value))
                        value = store.load(key);
                    if (value.status == Status::Unreadable) {
                        why = "the save \"" + key + "\" is not readable";
                        break;
                    }
                    if (value.status != Status::Ok) continue;
                    if (patch) {
                        if (!value.value.is_object()) {
                            why = "the save \"" + key + "\" is not the object its day changed";
                            break;
                        }
                        value.value.merge_patch(*patch);
                    }
                    (list ? dayLists : dayKeys)[key] = std::move(value.value);
                }
            }
            // Lists kept apart stand for those in the record.
            if (listsApart || dayLists.is_object())
                for (auto& [field, value] : dayLists.items()) j[field] = value;
        }
        if (!why.empty()) {
        } else if (j.is_discarded()) {
            why = "the record is not readable JSON";
        } else if (!loadPlayer(j, loaded, why)) {
        } else if (!inRange(loaded, why)) {
        } else if (!s.holdsLog && s.day != loaded.firstDay) {
            why = "it is kept as day " + std::to_string(s.day) + " but its record is of day " +
                  std::to_string(loaded.firstDay);
        } else if (why = logLengthProblem(i); !why.empty()) {
        } else if (withLog == Log::Read && !s.holdsLog &&
                   !store.readLog(s.logLength, loaded.actionLog, why)) {
        } else if (withLog == Log::Check && !s.holdsLog && !store.checkLog(s.logLength, why)) {
        } else if (keysRead && !(*keysRead)(dayKeys.is_object() ? &dayKeys : nullptr, why)) {
            // A key this day held does not read: the day before may hold a good version.
        } else {
            r.status = Status::Ok;
            r.fellBack = i > 0 || passedOver;
            r.day = loaded.dayCount;
            r.logLength = s.holdsLog ? 0 : s.logLength;
            r.withDay = std::move(dayKeys);
            into = std::move(loaded);
            return r;
        }
        if (firstError.empty()) firstError = "the saved life is not readable: " + why;
    }
    r.status = Status::Unreadable;
    r.error = firstError;
    return r;
}

}  // namespace

Read read(platform::SaveStore& store, player& into, bool withLog) {
    return readLife(store, into, withLog ? Log::Read : Log::Skip);
}

Read read(platform::SaveStore& store, player& into, bool withLog, const KeysCheck& keysRead) {
    return readLife(store, into, withLog ? Log::Read : Log::Skip, &keysRead);
}

platform::LoadResult dayKey(const Read& r, platform::SaveStore& store, const std::string& key) {
    if (!r.withDay.is_object()) return store.load(key);
    auto kept = r.withDay.find(key);
    if (kept == r.withDay.end()) return {};
    return platform::LoadResult{platform::LoadResult::Status::Ok, *kept, {}};
}

KeysCheck keysCheck(platform::SaveStore& store, std::vector<KeyReader> readers) {
    return [&store, readers = std::move(readers)](const nlohmann::json* withDay, std::string& why) {
        using Status = platform::LoadResult::Status;
        for (const KeyReader& part : readers) {
            if (!part.read) continue;
            platform::LoadResult value;
            if (withDay) {
                auto kept = withDay->find(part.key);
                value.status = kept != withDay->end() ? Status::Ok : Status::Missing;
                if (kept != withDay->end()) value.value = *kept;
            } else {
                value = store.load(part.key);
            }
            if (value.status == Status::Unreadable) {
                why = value.error;
                return false;
            }
            std::string wrong;
            if (!part.read(value.status == Status::Ok ? &value.value : nullptr, wrong)) {
                why = "the save \"" + part.key + "\" is not readable: " + wrong;
                return false;
            }
        }
        return true;
    };
}

Read readWhole(platform::SaveStore& store, player& into, storeGameInfo& owned, bool logText,
               const KeysCheck* keysRead) {
    using Status = platform::LoadResult::Status;
    player life;
    Read r = readLife(store, life, logText ? Log::Read : Log::Check, keysRead);
    if (r.status != Status::Ok) return r;
    // The owned assets as the day used held them (a life saved before they were kept has
    // none; a record from before the day named its keys: as the store holds them).
    platform::LoadResult stored;
    if (r.withDay.is_object()) {
        if (auto kept = r.withDay.find("assets"); kept != r.withDay.end())
            stored = platform::LoadResult{Status::Ok, *kept, {}};
    } else {
        stored = store.load("assets");
    }
    storeGameInfo assets;
    std::string why;
    if (stored.status == Status::Unreadable) {
        r.status = Status::Unreadable;
        r.error = stored.error;
        return r;
    }
    if (stored.status == Status::Ok && !loadOwnedAssets(stored.value, assets, why)) {
        r.status = Status::Unreadable;
        r.error = "the save \"assets\" is not readable: " + why;
        return r;
    }
    into = std::move(life);
    owned.ownedVehicleLists = std::move(assets.ownedVehicleLists);
    owned.ownedGadgetLists = std::move(assets.ownedGadgetLists);
    return r;
}

namespace {
// A string that is not UTF-8 (typed before fields checked it, or put there some other way)
// is saved with U+FFFD in place of its bad bytes: it must not cost every save of the life.
void mendStrings(nlohmann::json& j) {
    if (j.is_string()) {
        auto& s = j.get_ref<std::string&>();
        if (!platform::utf8::isValid(s)) s = platform::utf8::mended(s);
    } else if (j.is_structured()) {
        for (auto& v : j) mendStrings(v);
    }
}
}  // namespace

uint64_t newRevision() {
    static uint64_t last = 0;
    return ++last;
}

bool write(platform::SaveStore& store, const player& p, size_t& logStored,
           platform::SaveStore::Entries extra, bool durable, std::string& error,
           std::string chartRow) {
    DayKeys keys;
    keys.reserve(extra.size());
    for (auto& [key, value] : extra)
        keys.push_back({std::move(key), [value = std::move(value)] { return value; }});
    return write(store, p, logStored, std::move(keys), durable, error, std::move(chartRow));
}

bool write(platform::SaveStore& store, const player& p, size_t& logStored, DayKeys keys,
           bool durable, std::string& error, std::string chartRow) {
    platform::LifeSave save;
    save.day = p.firstDay;
    platform::SaveStore::Entries changed;
    ListsWritten pending;
    std::vector<std::pair<std::string, KeyNamed>> named;  // kept once the save has gone through
    try {
        // What each key holds now; a file from before has no index and gets every key.
        nlohmann::json stored = nlohmann::json::object();
        if (platform::LoadResult index = store.load(kStoredKey);
            index.status == platform::LoadResult::Status::Ok && index.value.is_object())
            stored = std::move(index.value);
        const size_t known = stored.size();
        bool news = false;
        auto storedHash = [&](const std::string& key) {
            auto at = stored.find(key);
            return at != stored.end() && at->is_string() ? at->get<std::string>() : std::string();
        };
        // The last few versions of each key, each in a slot of its own, so that a fall-back
        // to an older day finds what that day held.
        // (Read only when a key is written whole: most days none is.)
        nlohmann::json versions;
        // What the day held of each key, by its hash, for its record.
        nlohmann::json withDay = nlohmann::json::object();
        bool versionsChanged = false;
        auto hashOf = [](const std::string& text) {
            return std::to_string(std::hash<std::string>()(text));
        };
        auto keep = [&](const std::string& key, nlohmann::json value) {
            const std::string was = storedHash(key);
            // What the key holds, as this process last read or wrote it while the index gave
            // it this hash (the hash names the text, so it is that text).
            KeyHeld& held = keysHeld()[key];
            const bool known = !was.empty() && held.store == &store && held.hash == was;
            // Most keys are as they were: nothing to turn into text.
            if (known && held.value == value) {
                withDay[key] = was;
                return was;
            }
            // A little change to an object: the day's record says it, the key stays.
            if (!was.empty() && value.is_object()) {
                if (!known) {
                    held = {};
                    platform::LoadResult base = store.load(key);
                    if (base.status == platform::LoadResult::Status::Ok && base.value.is_object() &&
                        hashOf(base.value.dump()) == was)
                        held = {&store, was, std::move(base.value)};
                }
                nlohmann::json patch;
                if (held.store == &store && held.hash == was &&
                    patchBetween(held.value, value, patch) && patch.dump().size() <= kMaxPatch) {
                    withDay[key] = {{"from", was}, {"patch", std::move(patch)}};
                    return was;
                }
            }
            std::string h = hashOf(value.dump());
            withDay[key] = h;
            if (was == h) {
                held = {&store, h, std::move(value)};
                return h;
            }
            stored[key] = h;
            news = true;
            if (!versionsChanged) {
                versions = nlohmann::json::object();
                if (platform::LoadResult kept = store.load(kVersionsKey);
                    kept.status == platform::LoadResult::Status::Ok && kept.value.is_object())
                    versions = std::move(kept.value);
            }
            versionsChanged = true;
            nlohmann::json& v = versions[key];
            if (!v.is_object() || !v["slots"].is_array() || !v["next"].is_number_unsigned())
                v = {{"next", 0u}, {"slots", nlohmann::json::array()}};
            const size_t slot = v["next"].get<size_t>() % kVersionSlots;
            auto& slots = v["slots"];
            while (slots.size() <= slot) slots.push_back("");
            slots[slot] = h;
            v["next"] = v["next"].get<size_t>() + 1;
            changed.emplace_back(versionKey(key, slot), value);
            changed.emplace_back(key, value);
            held = {&store, h, std::move(value)};
            return h;
        };
        // A list the store holds as this process last wrote it is not turned into text
        // again (nor copied): most days change none.
        const ListsWritten& last = listsWritten();
        const bool sameStore = last.store == &store;
        auto list = [&](const char* field, const auto& current, const auto& was, auto& now) {
            if (sameStore && !was.hash.empty() && storedHash(field) == was.hash &&
                current == was.entries) {
                withDay[field] = was.hash;
                return;
            }
            nlohmann::json value(current);
            mendStrings(value);
            now.hash = keep(field, std::move(value));
            now.entries = current;
            now.written = true;
        };
        list(kListFields[0], p.classmatesList, last.classmates, pending.classmates);
        list(kListFields[1], p.teachersList, last.teachers, pending.teachers);
        list(kListFields[2], p.buddyList, last.buddies, pending.buddies);
        list(kListFields[3], p.exList, last.exes, pending.exes);
        // The day cycle's own fields repeat the name; keys other screens add are theirs to get
        // right, and one they cannot write keeps the whole day unsaved.
        for (DayKey& k : keys) {
            const std::string& key = k.key;
            if (key != "events") {
                if (k.revision != 0) {
                    auto at = keysNamed().find(key);
                    if (at != keysNamed().end() && at->second.revision == k.revision &&
                        !at->second.hash.empty() && storedHash(key) == at->second.hash) {
                        withDay[key] = at->second.withDay;
                        continue;
                    }
                }
                keep(key, k.value());
                if (k.revision != 0)
                    named.emplace_back(key, KeyNamed{k.revision, storedHash(key), withDay[key]});
                continue;
            }
            // The day cycle's own fields, kept for whoever reads the file: nothing reads them
            // back (a continue takes the calendar from the record), so no versions are kept.
            // They change every day, so a day's save leaves them to the saves that must reach
            // the disk (quitting, the background) and to a file that has none yet; and they
            // are compared with what the key holds, not indexed (an index of them would be
            // written again every time too).
            if (!durable && store.has(key)) continue;
            nlohmann::json value = k.value();
            mendStrings(value);
            if (platform::LoadResult now = store.load(key);
                now.status == platform::LoadResult::Status::Ok && now.value == value)
                continue;
            changed.emplace_back(key, std::move(value));
        }
        // (A file from before indexed them.)
        if (stored.erase("events") > 0) news = true;
        if (news || stored.size() != known) changed.emplace_back(kStoredKey, std::move(stored));
        if (versionsChanged) changed.emplace_back(kVersionsKey, std::move(versions));
        save.record = recordText().of(
            p, kWithDay, withDay.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const nlohmann::json::exception& e) {
        error = std::string("cannot save the life: ") + e.what();
        return false;
    }
    save.log = &p.actionLog;
    save.logStored = logStored;
    save.extra = std::move(changed);
    save.durable = durable;
    save.chartRow = std::move(chartRow);
    if (!store.saveLife(std::move(save), error)) return false;
    ListsWritten& last = listsWritten();
    last.store = &store;
    auto take = [](auto& was, auto& now) {
        if (!now.written) return;
        was.hash = std::move(now.hash);
        was.entries = std::move(now.entries);
    };
    take(last.classmates, pending.classmates);
    take(last.teachers, pending.teachers);
    take(last.buddies, pending.buddies);
    take(last.exes, pending.exes);
    for (auto& [key, n] : named) keysNamed()[key] = std::move(n);
    logStored = p.actionLog.size();
    return true;
}

}  // namespace savedLife
