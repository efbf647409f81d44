// The lists of a life are saved apart from the day's record and written only when they
// change; a save from before, with its lists inside the record, loads as it is and is
// converted by its next save; a broken list refuses the load and names itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/SaveStore.h"
#include "state/savedLife.h"
#include "support/RecordingStore.h"

namespace {

player aLife() {
    player p;
    p.firstDay = 3;
    p.dayCount = 3;
    p.age = 18;
    p.health = p.happiness = p.appearance = p.Intelligence = p.socialLife = 50;
    for (int i = 0; i < 3; ++i) {
        ::classmatesList c;
        c.classmateName = "Mate " + std::to_string(i);
        c.index = i;
        p.classmatesList.push_back(c);
    }
    ::exList e;
    e.exName = "An Ex";
    e.index = 1;
    p.exList.push_back(e);
    p.actionLog = {"Day 1\n", "Day 2\n"};
    return p;
}

bool save(platform::SaveStore& store, player& p, size_t& logStored,
          platform::SaveStore::Entries extra = {}, bool durable = false) {
    std::string error;
    ++p.firstDay;
    const bool ok = savedLife::write(store, p, logStored, std::move(extra), durable, error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

std::string newestRecord(platform::SaveStore& store) {
    platform::StoredLife life = store.readLife();
    return life.snapshots.empty() ? "" : life.snapshots.front().record;
}

using Keys = std::vector<std::string>;

TEST(SavedLists, AreKeptApartAndWrittenOnlyWhenTheyChange) {
    RecordingStore store;
    player p = aLife();
    size_t logStored = 0;
    const nlohmann::json events = {{"days", 3}};
    ASSERT_TRUE(save(store, p, logStored, {{"events", events}}));
    // Each list also into its first version slot, which a fall-back to this day would read.
    EXPECT_EQ(store.written, (Keys{"buddyList", "buddyList@0", "classmatesList", "classmatesList@0",
                                   "events", "exList", "exList@0", "stored", "storedVersions",
                                   "teachersList", "teachersList@0"}));
    EXPECT_EQ(newestRecord(store).find(p.classmatesList.front().classmateName), std::string::npos);

    // A day with nothing new in the lists or the other keys writes only the record.
    p.actionLog.push_back("Day 3\n");
    ASSERT_TRUE(save(store, p, logStored, {{"events", events}}));
    EXPECT_EQ(store.written, Keys{});

    // One list changes: that list and the index.
    p.exList.front().exRelationship = 12;
    ASSERT_TRUE(save(store, p, logStored, {{"events", events}}));
    EXPECT_EQ(store.written, (Keys{"exList", "exList@1", "stored", "storedVersions"}));
    // The day cycle's own fields change every day and nothing reads them back: a day's save
    // leaves them, one that must reach the disk writes them (compared, not indexed).
    ASSERT_TRUE(save(store, p, logStored, {{"events", {{"days", 4}}}}));
    EXPECT_EQ(store.written, Keys{});
    EXPECT_EQ(store.load("events").value, events);
    ASSERT_TRUE(save(store, p, logStored, {{"events", {{"days", 4}}}}, true));
    EXPECT_EQ(store.written, Keys{"events"});
    ASSERT_TRUE(save(store, p, logStored, {{"events", {{"days", 4}}}}, true));
    EXPECT_EQ(store.written, Keys{});

    player back;
    savedLife::Read r = savedLife::read(store, back, true);
    ASSERT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
    EXPECT_EQ(back.classmatesList, p.classmatesList);
    EXPECT_EQ(back.exList, p.exList);
    EXPECT_EQ(back.actionLog, p.actionLog);
    EXPECT_EQ(store.load("events").value, (nlohmann::json{{"days", 4}}));
}

TEST(SavedLists, ASaveFromBeforeLoadsAndIsConvertedByItsNextSave) {
    RecordingStore store;
    player p = aLife();
    // The old way: the lists inside the record, no index.
    platform::LifeSave old;
    old.day = p.firstDay;
    nlohmann::json whole;
    recordWithoutLog(whole, p);
    old.record = whole.dump();
    old.log = &p.actionLog;
    std::string error;
    ASSERT_TRUE(store.saveLife(std::move(old), error)) << error;
    ASSERT_FALSE(store.has("stored"));

    player back;
    savedLife::Read r = savedLife::read(store, back, true);
    ASSERT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
    EXPECT_EQ(back.classmatesList, p.classmatesList);

    size_t logStored = back.actionLog.size();
    ASSERT_TRUE(save(store, back, logStored));
    EXPECT_EQ(store.written,
              (Keys{"buddyList", "buddyList@0", "classmatesList", "classmatesList@0", "exList",
                    "exList@0", "stored", "storedVersions", "teachersList", "teachersList@0"}));
    EXPECT_EQ(newestRecord(store).find(p.classmatesList.front().classmateName), std::string::npos);
    player again;
    r = savedLife::read(store, again, true);
    ASSERT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
    EXPECT_EQ(again.classmatesList, p.classmatesList);
    EXPECT_EQ(again.exList, p.exList);
}

TEST(SavedLists, ABrokenListRefusesTheLoadAndNamesIt) {
    struct Case {
        const char* key;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {"exList", "{not json", "exList"},
        {"classmatesList", "[{\"classmateName\": 5}]", "classmateName"},
        {"stored", "[1, 2]", "index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RecordingStore store;
        player p = aLife();
        size_t logStored = 0;
        ASSERT_TRUE(save(store, p, logStored));
        store.plantRaw(c.key, c.text);
        player back = aLife();
        back.name = "untouched";
        savedLife::Read r = savedLife::read(store, back, true);
        EXPECT_EQ(r.status, platform::LoadResult::Status::Unreadable);
        EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
        EXPECT_EQ(back.name, "untouched");
    }
}

}  // namespace
