// A key given with a revision (the owned assets) is built only when its revision is new: a day
// with the revision the store was last given names the key as that day did, without building
// it. Wherever the store may not hold what that day wrote (the save failed, another store, an
// index that no longer names the key) the key is built again, and the day reads it back.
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

// The owned assets of a day, built by the key's owner, which counts each build.
struct Owner {
    json value = {{"owned", json::array()}};
    uint64_t revision = savedLife::newRevision();
    int builds = 0;
    void change(const std::string& bought) {
        value["owned"].push_back(bought);
        revision = savedLife::newRevision();
    }
    savedLife::DayKeys keys() {
        return {{"assets",
                 [this] {
                     ++builds;
                     return value;
                 },
                 revision}};
    }
};

bool save(RecordingStore& store, player& p, size_t& logStored, Owner& owner) {
    std::string error;
    ++p.firstDay;
    p.dayCount = p.firstDay;
    p.actionLog.push_back("Day " + std::to_string(p.firstDay) + "\n");
    return savedLife::write(store, p, logStored, owner.keys(), false, error);
}

json readBack(RecordingStore& store) {
    player read;
    savedLife::Read r = savedLife::read(store, read, false);
    EXPECT_EQ(r.status, platform::LoadResult::Status::Ok) << r.error;
    return savedLife::dayKey(r, store, "assets").value;
}

TEST(SavedRevision, AKeyIsBuiltOnlyOnTheDaysItsRevisionIsNew) {
    RecordingStore store;
    player p = aFirstDay();
    size_t logStored = 0;
    Owner owner;
    ASSERT_TRUE(save(store, p, logStored, owner));
    EXPECT_EQ(owner.builds, 1);
    EXPECT_TRUE(std::count(store.written.begin(), store.written.end(), "assets"));

    // Unchanged: not built, nothing written, and the day names what the key holds.
    ASSERT_TRUE(save(store, p, logStored, owner));
    ASSERT_TRUE(save(store, p, logStored, owner));
    EXPECT_EQ(owner.builds, 1);
    EXPECT_EQ(store.written, Keys{});
    EXPECT_EQ(readBack(store), owner.value);

    owner.change("Moped");
    const json moped = owner.value;
    ASSERT_TRUE(save(store, p, logStored, owner));
    EXPECT_EQ(owner.builds, 2);
    EXPECT_EQ(readBack(store), moped);
    ASSERT_TRUE(save(store, p, logStored, owner));
    EXPECT_EQ(owner.builds, 2);
    owner.change("Van");
    ASSERT_TRUE(save(store, p, logStored, owner));
    EXPECT_EQ(owner.builds, 3);
    EXPECT_EQ(readBack(store), owner.value);
    // The day before, which did not build it, still reads its own.
    store.damaged = 1;
    EXPECT_EQ(readBack(store), moped);
}

TEST(SavedRevision, AKeyIsBuiltAgainWhereTheStoreMayNotHoldIt) {
    struct Case {
        const char* what;
        // What happens between the day that changed the key and the next day, which has the
        // same revision; returns the store the next day saves to.
        RecordingStore* (*between)(RecordingStore& first, RecordingStore& other, player& p,
                                   size_t& logStored, Owner& owner);
    };
    const Case cases[] = {
        {"the save that changed it failed",
         [](RecordingStore& first, RecordingStore&, player& p, size_t& logStored, Owner& owner) {
             first.failing = true;
             EXPECT_FALSE(save(first, p, logStored, owner));
             first.failing = false;
             return &first;
         }},
        {"another store",
         [](RecordingStore& first, RecordingStore& other, player& p, size_t& logStored,
            Owner& owner) {
             EXPECT_TRUE(save(first, p, logStored, owner));
             logStored = 0;
             return &other;
         }},
        {"the index no longer names it (the file was written anew)",
         [](RecordingStore& first, RecordingStore&, player& p, size_t& logStored, Owner& owner) {
             EXPECT_TRUE(save(first, p, logStored, owner));
             first.plantRaw("stored", "{}");
             return &first;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingStore first, other;
        player p = aFirstDay();
        size_t logStored = 0;
        Owner owner;
        ASSERT_TRUE(save(first, p, logStored, owner));
        owner.change("Moped");
        RecordingStore* next = c.between(first, other, p, logStored, owner);
        const int builds = owner.builds;
        ASSERT_TRUE(save(*next, p, logStored, owner));
        EXPECT_EQ(owner.builds, builds + 1);
        EXPECT_EQ(readBack(*next), owner.value);
    }
}

TEST(SavedRevision, IsNewWheneverTheDataDiffersFromWhatItWasLastAsked) {
    savedLife::Revision<std::vector<int>, std::string> revision;
    std::vector<int> owned = {1, 2};
    std::string name = "Moped";
    const uint64_t first = revision.of(owned, name);
    EXPECT_EQ(revision.of(owned, name), first);
    owned[1] = 3;
    const uint64_t second = revision.of(owned, name);
    EXPECT_NE(second, first);
    // Back as it was first: still a new revision (the store may hold the second).
    owned[1] = 2;
    EXPECT_NE(revision.of(owned, name), first);
    EXPECT_NE(revision.of(owned, name), second);
    name = "Van";
    const uint64_t third = revision.of(owned, name);
    // Another owner of the same data never shares a revision.
    savedLife::Revision<std::vector<int>, std::string> another;
    EXPECT_NE(another.of(owned, name), third);
}

}  // namespace
