// A key that changes a little every day (the goal's counters) is kept in the day's record as
// a patch on the version the key holds, and written whole only when a patch cannot say the
// change or would be large. Every kept day still reads what it held, across whole writes too,
// and a save as the build before left it (every changed key whole, named by hash) loads and
// goes on from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/SaveStore.h"
#include "state/savedLife.h"
#include "support/RecordingStore.h"

namespace {

using json = nlohmann::json;
using Keys = std::vector<std::string>;

void save(RecordingStore& store, player& p, size_t& logStored, const json& goal) {
    std::string error;
    ++p.firstDay;
    p.dayCount = p.firstDay;
    p.actionLog.push_back("Day " + std::to_string(p.firstDay) + "\n");
    ASSERT_TRUE(savedLife::write(store, p, logStored, {{"goal", goal}}, false, error)) << error;
}

bool holds(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(SavedPatch, ADayChangedALittleIsKeptInItsRecordAndEveryKeptDayReadsItsOwn) {
    RecordingStore store;
    player p = aFirstDay();
    size_t logStored = 0;
    std::vector<json> goals;
    for (int day = 0; day < 12; ++day) {
        SCOPED_TRACE(day);
        json goal = {{"days", day}, {"name", "Ana"}, {"current", {{"attended", day / 2}}}};
        // From day 3 a long story, told again on day 8: too long for a patch both times.
        if (day >= 3) goal["story"] = std::string(1500, day < 8 ? 'a' : 'b');
        goals.push_back(goal);
        save(store, p, logStored, goal);
        const bool whole = day == 0 || day == 3 || day == 8;
        EXPECT_EQ(holds(store.written, "goal"), whole);
        EXPECT_EQ(store.readLife().snapshots.front().record.find("\"patch\"") != std::string::npos,
                  !whole);
        if (!whole) {
            EXPECT_EQ(store.written, Keys{});
        }
    }
    // The seven kept days (6 to 12), newest first, each as it was: days 9 to 11 patch day 8's
    // version, which the key holds; days 5 to 7 patch day 3's, kept in its slot.
    for (size_t back = 0; back < platform::SaveStore::kLifeSnapshots; ++back) {
        SCOPED_TRACE(back);
        store.damaged = back;
        player read;
        savedLife::Read r = savedLife::read(store, read, false);
        ASSERT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
        EXPECT_EQ(r.fellBack, back > 0);
        EXPECT_EQ(read.firstDay, p.firstDay - static_cast<int>(back));
        EXPECT_EQ(savedLife::dayKey(r, store, "goal").value, goals[goals.size() - 1 - back]);
    }
}

TEST(SavedPatch, WhatAPatchCannotSayIsWrittenWhole) {
    struct Case {
        const char* what;
        json from, to;
    };
    const Case cases[] = {
        {"a member gone", {{"x", 1}, {"y", 2}}, {{"x", 1}}},
        {"a null", {{"x", 1}}, {{"x", nullptr}}},
        {"a null inside an object", {{"x", {{"z", 1}}}}, {{"x", {{"z", nullptr}}}}},
        {"no object any more", {{"x", 1}}, json::array({1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingStore store;
        player p = aFirstDay();
        size_t logStored = 0;
        save(store, p, logStored, c.from);
        save(store, p, logStored, c.to);
        EXPECT_TRUE(holds(store.written, "goal"));
        EXPECT_EQ(store.load("goal").value, c.to);
        player read;
        savedLife::Read r = savedLife::read(store, read, false);
        ASSERT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
        EXPECT_EQ(savedLife::dayKey(r, store, "goal").value, c.to);
    }
}

TEST(SavedPatch, ASaveAsTheBuildBeforeLeftItLoadsAndItsNextDaysPatchIt) {
    // Every changed key whole, in its slot too, and the day's record naming each by hash.
    RecordingStore store;
    player p = aFirstDay();
    p.firstDay = p.dayCount = 4;
    const json goal = {{"days", 4}, {"name", "Ana"}};
    const std::string hash = std::to_string(std::hash<std::string>()(goal.dump()));
    json record;
    recordWithoutLogAndLists(record, p);
    record[savedLife::kWithDay] = {{"goal", hash}};
    p.actionLog = {"Day 4\n"};
    platform::LifeSave old;
    old.day = p.firstDay;
    old.record = record.dump();
    old.log = &p.actionLog;
    old.extra = {{"goal", goal},
                 {"goal@0", goal},
                 {"stored", {{"goal", hash}, {"events", "123"}}},
                 {"storedVersions", {{"goal", {{"next", 1}, {"slots", {hash}}}}}}};
    std::string error;
    ASSERT_TRUE(store.MemorySaveStore::saveLife(std::move(old), error)) << error;

    player read;
    savedLife::Read r = savedLife::read(store, read, true);
    ASSERT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
    EXPECT_EQ(savedLife::dayKey(r, store, "goal").value, goal);

    size_t logStored = read.actionLog.size();
    json next = goal;
    next["days"] = 5;
    save(store, read, logStored, next);
    // The key stays as that build left it (the lists, which that fixture lacks, are written);
    // the day says its change, and the index loses the day cycle's hash, no longer kept.
    EXPECT_FALSE(holds(store.written, "goal"));
    EXPECT_TRUE(holds(store.written, "stored"));
    EXPECT_EQ(store.load("goal").value, goal);
    EXPECT_FALSE(store.load("stored").value.contains("events"));
    player again;
    r = savedLife::read(store, again, false);
    ASSERT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
    EXPECT_EQ(savedLife::dayKey(r, store, "goal").value, next);
    store.damaged = 1;
    r = savedLife::read(store, again, false);
    ASSERT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
    EXPECT_TRUE(r.fellBack);
    EXPECT_EQ(savedLife::dayKey(r, store, "goal").value, goal);
}

}  // namespace
