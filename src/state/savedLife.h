// The saved life as the rules see it: the one `player` record, read from and written to the
// save store, which keeps the record and its log apart. Reading checks what was stored against
// the ranges the rules give each field, so a hand-edited or damaged record is an unreadable
// save rather than a life with health 1000 or day -5; a damaged newest record gives way to the
// newest good one kept before it.
//
// Also the money and counter arithmetic of the day, which never overflows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/SaveStore.h"
#include "state/player.h"
#include "state/storeGameInfo.h"

namespace savedLife {

// The limits the record is checked against and the arithmetic stays within.
constexpr int kMaxDays = 10'000'000;  // some 27,000 years of presses
constexpr int kMinBank = -100'000;
constexpr int kMaxBank = 1'000'000'000;
constexpr int kMaxPocketMoney = 1'000'000;
constexpr float kMaxPay = 1'000'000;
constexpr int kMinAge = 16;
constexpr int kMaxAge = 99;
constexpr int kMaxListIndex = kMaxDays;  // a list entry's number (one drawn per day at most)

// Whether every field is within its range; names the first that is not.
bool inRange(const player& p, std::string& error);

// bank + amount, kept within kMinBank..kMaxBank.
int addMoney(int bank, int64_t amount);
// n + 1, stopping at kMaxDays.
int nextCount(int n);

struct Read {
    platform::LoadResult::Status status = platform::LoadResult::Status::Missing;
    std::string error;  // why, when Unreadable
    // The newest record was damaged and an earlier day is used instead.
    bool fellBack = false;
    // The message for the player when it fell back.
    std::string notice() const;
    int day = 0;  // the day of the record used (its dayCount)
    // How many entries of the stored log that record's life has (0 for a record that holds
    // its log itself): what a Continue reads, and the title reads ahead.
    int64_t logLength = 0;
    // What was saved with that record's day (the owned assets, ...), by key: null for a
    // record saved before the day kept them, whose keys are read from the store instead.
    nlohmann::json withDay;
};

// What `key` held on the day `r` read, as a Continue would take it: from the day's record
// where it names its keys (a key may be kept there only as a change to an older version, so
// the key itself can be older than the day), else as the store holds it.
platform::LoadResult dayKey(const Read& r, platform::SaveStore& store, const std::string& key);

// The field of a saved record that holds what was saved with its day.
constexpr const char* kWithDay = "withDay";

// Reads the newest whole, in-range record into `into`, with its log when `withLog` (the title
// only needs to know whether there is one). `into` is left alone unless the result is Ok.
Read read(platform::SaveStore& store, player& into, bool withLog);
// Whether the other keys a day held read (its `withDay`, or null for a record from before,
// whose keys are read from the store), or false with why.
using KeysCheck = std::function<bool(const nlohmann::json* withDay, std::string& why)>;
// The same, passing over every day whose keys do not all read: a key damaged in the newest
// days falls back to the newest day that holds a good version of it.
Read read(platform::SaveStore& store, player& into, bool withLog, const KeysCheck& keysRead);

// A key saved beside the record and the reader its owner reads it with: whether what is
// stored (null: nothing, a life saved before the key existed) reads, or false with why.
struct KeyReader {
    std::string key;
    std::function<bool(const nlohmann::json* stored, std::string& error)> read;
};
// The check of those keys as a day held them (its `withDay`; a record from before: as the
// store holds them), each failure named after its key.
KeysCheck keysCheck(platform::SaveStore& store, std::vector<KeyReader> readers);

// Everything a Continue reads, read as it reads it: the owned assets (under "assets") and the
// life with its whole log, and with `keysRead` every other key the day held, a day whose keys
// do not all read passed over for the newest whose do. What this refuses, Continue refuses,
// so the title's check and the continue can never disagree. The assets go into `owned` and
// the life into `into`, both left alone unless the result is Ok.
// With `logText` false the log is only checked to be whole, not handed over (the title).
Read readWhole(platform::SaveStore& store, player& into, storeGameInfo& owned, bool logText = true,
               const KeysCheck* keysRead = nullptr);

// A key saved with the day (the owned assets, the goal, ...), its value built by `value`. With
// a `revision` (not 0) the value is built only when the revision is not the one the key was
// last saved with, or the store no longer holds what it was saved as: its owner takes a new
// revision whenever what `value` gives changes (Revision does it by comparing the owner's data
// with a copy).
struct DayKey {
    std::string key;
    std::function<nlohmann::json()> value;
    uint64_t revision = 0;
};
using DayKeys = std::vector<DayKey>;

// A revision no version of anything has had before in this process.
uint64_t newRevision();

// The revision of some data (the owner's lists, ...): a new one whenever the data differs
// from what it was when last asked.
template <class... Data>
class Revision {
public:
    uint64_t of(const Data&... now) {
        if (number_ == 0 || last_ != std::tie(now...)) {
            last_ = std::tuple<Data...>(now...);
            number_ = newRevision();
        }
        return number_;
    }

private:
    std::tuple<Data...> last_;
    uint64_t number_ = 0;
};

// Writes the record and the log entries after the first `logStored` (which the caller keeps,
// and which becomes the log's size on success), with the other keys and the life chart's row
// of the day before (see LifeSave::chartRow) in the same transaction. The day's record names
// what each key held that day, so falling back to an older day brings them back as they were;
// an object key changed only a little is named by the version it holds and the day's change to
// it, and is not written (dayKey() reads it as the day held it).
bool write(platform::SaveStore& store, const player& p, size_t& logStored, DayKeys keys,
           bool durable, std::string& error, std::string chartRow = {});
// The same with values at hand.
bool write(platform::SaveStore& store, const player& p, size_t& logStored,
           platform::SaveStore::Entries extra, bool durable, std::string& error,
           std::string chartRow = {});

}  // namespace savedLife
