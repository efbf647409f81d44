// The entry pool: an entry handed back is kept hidden and handed out again; an object the
// pool did not make is destroyed with a warning instead of being taken in.
#include "college/classmatesObjectPool.h"

#include <gtest/gtest.h>

#include "platform/DebugLog.h"
#include "platform/Engine.h"

namespace {

using platform::GameObject;

// The fixture builds a scene with two siblings under the root: a list that serves as the parent of
// entries in use, and the object that carries the pool. A test can tell from an entry's parent
// which of the two states it is in.
class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("Test", [this](GameObject& root) {
            list = &root.CreateChild("list");
            pool = &root.CreateChild("pool").AddComponent<classmatesObjectPool>();
            // Each build raises `made` and takes its value into the name, so the first entry is
            // entry1. A reuse leaves the count alone, which is how the tests tell a reused entry
            // from a new one.
            pool->prefab = [this] {
                return std::make_unique<GameObject>("entry" + std::to_string(++made));
            };
        });
        engine.LoadScene("Test");
        engine.frame(0);
    }
    platform::Engine engine;
    GameObject* list = nullptr;
    classmatesObjectPool* pool = nullptr;
    int made = 0;
};

TEST_F(Pool, AReturnedEntryIsKeptHiddenAndHandedOutAgain) {
    GameObject& a = pool->GetObject(*list);
    GameObject& b = pool->GetObject(*list);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(a.parent(), list);
    EXPECT_TRUE(b.activeSelf());

    pool->ReturnObject(a);
    pool->ReturnObject(a);  // twice is still once
    EXPECT_EQ(a.parent(), &pool->gameObject());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(pool->inactiveInstances.size(), 1u);

    GameObject& again = pool->GetObject(*list);
    // Comparing addresses shows that the very same object came back, not an equal copy.
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(again.parent(), list);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(pool->inactiveInstances.empty());
    // The only spare entry was just taken, so this request has to build one: `made` goes from 2 to
    // 3.
    GameObject& fresh = pool->GetObject(*list);
    EXPECT_EQ(&fresh, list->children().back().get());
    EXPECT_EQ(made, 3);
}

TEST_F(Pool, AnObjectFromElsewhereIsDestroyedWithAWarning) {
    platform::DebugLog::clear();
    GameObject& stranger = list->CreateChild("stranger");
    pool->ReturnObject(stranger);
    EXPECT_TRUE(stranger.destroyed());
    EXPECT_TRUE(pool->inactiveInstances.empty());
    EXPECT_TRUE(platform::DebugLog::contains(
        "stranger was returned to a pool it wasn't spawned from! Destroying."));

    // An entry of another pool is a stranger too.
    auto& other = engine.root()->CreateChild("other").AddComponent<classmatesObjectPool>();
    other.prefab = [] { return std::make_unique<GameObject>("theirs"); };
    GameObject& theirs = other.GetObject(*list);
    pool->ReturnObject(theirs);
    EXPECT_TRUE(theirs.destroyed());
    // The destroyed mark is visible at once, while absence from the tree is checked only after a
    // frame has run.
    engine.frame(0);
    EXPECT_EQ(engine.root()->Find("theirs"), nullptr);
}

}  // namespace
