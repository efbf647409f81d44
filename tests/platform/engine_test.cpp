// The scene graph and the frame: what is found and what is not, when a destroyed object really
// goes, re-parenting, scene changes, and when a behaviour's Awake, Start and Update run.
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// What happened to one behaviour; it lives in the test, so it outlives the behaviour.
struct Counts {
    int awake = 0;
    int start = 0;
    int update = 0;
    int updatesBeforeStart = 0;
    bool destroyed = false;
};

class Probe : public Behaviour {
public:
    explicit Probe(Counts& counts) : counts_(counts) {}
    ~Probe() override { counts_.destroyed = true; }
    void Awake() override { ++counts_.awake; }
    void Start() override {
        counts_.updatesBeforeStart = counts_.update;
        ++counts_.start;
    }
    void Update() override {
        ++counts_.update;
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    Counts& counts_;
};

// An engine with one scene built by the test.
class EngineTest : public ::testing::Test {
protected:
    GameObject& build(std::function<void(GameObject&)> builder, const std::string& name = "Test") {
        engine.registerScene(name, std::move(builder));
        engine.LoadScene(name);
        return *engine.root();
    }
    // Counts for the probes. The engine destroys its last scene, and so runs the probes'
    // destructors, when the fixture ends: the counts they write to must outlive it, so they
    // live here, declared before the engine, and not in the test body.
    Counts& probeCounts() { return counts_.emplace_back(); }

private:
    std::deque<Counts> counts_;

protected:
    Engine engine;
};

TEST_F(EngineTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject& root = build([](GameObject&) {});
    GameObject& panel = root.CreateChild("Panel");
    GameObject& row = panel.CreateChild("Row");
    GameObject& label = row.CreateChild("Label");

    EXPECT_TRUE(label.activeInHierarchy());
    panel.SetActive(false);
    EXPECT_TRUE(label.activeSelf());
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_FALSE(row.activeInHierarchy());
    panel.SetActive(true);
    label.SetActive(false);
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_TRUE(row.activeInHierarchy());
}

TEST_F(EngineTest, FindSeesActiveObjectsOnlyAndFindIncludingInactiveSeesAll) {
    GameObject& root = build([](GameObject& r) {
        GameObject& menu = r.CreateChild("Menu");
        menu.CreateChild("Play");
        GameObject& hidden = r.CreateChild("Hidden Panel");
        hidden.SetActive(false);
        hidden.CreateChild("Inner");
        GameObject& off = r.CreateChild("Off");
        off.SetActive(false);
    });

    struct Case {
        const char* name;
        bool byFind;
        bool byFindIncludingInactive;
    };
    // clang-format off
    const Case cases[] = {
        {"Play", true, true},           // active all the way up
        {"Hidden Panel", false, true},  // inactive itself
        {"Inner", false, true},         // active itself, under an inactive parent
        {"Off", false, true},
        {"Nobody", false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* found = engine.Find(c.name);
        EXPECT_EQ(found != nullptr, c.byFind);
        GameObject* any = root.FindIncludingInactive(c.name);
        EXPECT_EQ(any != nullptr, c.byFindIncludingInactive);
        if (any) {
            EXPECT_EQ(any->name, c.name);
        }
    }
    // Searching from an inactive object finds nothing, not even itself.
    EXPECT_EQ(root.FindIncludingInactive("Hidden Panel")->Find("Inner"), nullptr);
}

TEST_F(EngineTest, FindWithTagSkipsInactiveObjects) {
    GameObject& root = build([](GameObject& r) {
        GameObject& first = r.CreateChild("First Back");
        first.tag = "Back";
        first.SetActive(false);
        GameObject& holder = r.CreateChild("Holder");
        holder.SetActive(false);
        holder.CreateChild("Second Back").tag = "Back";
        r.CreateChild("Third Back").tag = "Back";
    });

    GameObject* back = engine.FindWithTag("Back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, "Third Back");

    root.FindIncludingInactive("Third Back")->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Back"), nullptr);
    root.FindIncludingInactive("Holder")->SetActive(true);
    ASSERT_NE(engine.FindWithTag("Back"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Back")->name, "Second Back");
}

TEST_F(EngineTest, DestroyHidesAtOnceAndFreesAtTheEndOfTheFrame) {
    Counts& counts = probeCounts();
    int clicks = 0;
    GameObject& root = build([&](GameObject& r) {
        GameObject& panel = r.CreateChild("Panel");
        panel.stretch();
        panel.AddComponent<Probe>(counts);
        GameObject& button = panel.CreateChild("Button");
        button.place({0.5f, 0.5f}, {0, 0}, {200, 80});
        button.AddComponent<Button>().AddListener([&] { ++clicks; });
        button.tag = "Go";
    });
    GameObject* panel = engine.Find("Panel");
    GameObject* button = engine.Find("Button");
    const Vec2 centre = button->rect.world.center();

    panel->Destroy();
    EXPECT_EQ(engine.Find("Panel"), nullptr);
    EXPECT_EQ(engine.Find("Button"), nullptr);
    EXPECT_EQ(root.FindIncludingInactive("Button"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Go"), nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_EQ(engine.raycast(centre), nullptr);
    EXPECT_EQ(engine.clickAt(centre), Engine::ClickResult::Missed);
    EXPECT_EQ(clicks, 0);
    // Still there to be touched by whoever holds it until the frame ends.
    EXPECT_FALSE(counts.destroyed);
    EXPECT_EQ(root.children().size(), 1u);

    engine.frame(1.0f / 60);
    EXPECT_TRUE(counts.destroyed);
    EXPECT_TRUE(root.children().empty());
    EXPECT_EQ(counts.update, 0);  // a destroyed object gets no more frames
}

TEST_F(EngineTest, AButtonHandlerMayDestroyItsOwnPanel) {
    Counts& counts = probeCounts();
    int afterDestroy = 0;
    build([&](GameObject& r) {
        GameObject& panel = r.CreateChild("Popup");
        panel.stretch();
        panel.AddComponent<Probe>(counts);
        GameObject& ok = panel.CreateChild("OK");
        ok.place({0.5f, 0.5f}, {0, 0}, {200, 80});
        Button& b = ok.AddComponent<Button>();
        // The handler goes on using its button and panel after asking for their end.
        b.AddListener([&panel, &b, &afterDestroy] {
            panel.Destroy();
            if (b.interactable && b.gameObject().name == "OK") ++afterDestroy;
        });
        b.AddListener([&b, &afterDestroy] {
            b.RemoveAllListeners();
            ++afterDestroy;
        });
    });
    GameObject* ok = engine.Find("OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(engine.clickAt(ok->rect.world.center(), ok), Engine::ClickResult::Clicked);
    EXPECT_EQ(afterDestroy, 2);
    EXPECT_FALSE(counts.destroyed);
    engine.frame(1.0f / 60);
    EXPECT_TRUE(counts.destroyed);
    EXPECT_EQ(engine.Find("Popup"), nullptr);
}

TEST_F(EngineTest, SetParentKeepsLocalValuesAndRefusesCycles) {
    GameObject& root = build([](GameObject& r) {
        GameObject& left = r.CreateChild("Left");
        left.place({0, 0}, {0, 0}, {200, 200});
        GameObject& right = r.CreateChild("Right");
        right.place({0, 0}, {300, 500}, {200, 200});
        GameObject& entry = left.CreateChild("Entry");
        entry.place({0, 0}, {10, 20}, {50, 40});
        entry.CreateChild("Entry Label");
    });
    GameObject& left = *engine.Find("Left");
    GameObject& right = *engine.Find("Right");
    GameObject& entry = *engine.Find("Entry");
    EXPECT_EQ(entry.rect.world.x, 10);

    entry.SetParent(right);
    engine.layout();
    EXPECT_EQ(entry.parent(), &right);
    EXPECT_TRUE(left.children().empty());
    ASSERT_EQ(right.children().size(), 1u);
    EXPECT_EQ(entry.rect.anchoredPosition, (Vec2{10, 20}));
    EXPECT_EQ(entry.rect.world.x, 310);  // the world position moved with the new parent
    EXPECT_EQ(entry.rect.world.y, 520);

    // Under its own child, or under itself: nothing happens.
    GameObject& label = *engine.Find("Entry Label");
    entry.SetParent(label);
    entry.SetParent(entry);
    EXPECT_EQ(entry.parent(), &right);
    EXPECT_EQ(label.parent(), &entry);
    // Nor may the right panel go under the entry that now lives in it.
    right.SetParent(entry);
    EXPECT_EQ(right.parent(), &root);
}

class Ticker : public Behaviour {
public:
    Ticker(int& ticks, Counts& counts) : ticks_(ticks), probe_(counts) {}
    ~Ticker() override { probe_.destroyed = true; }
    void Start() override { StartCoroutine(tick()); }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    Routine tick() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            ++ticks_;
            if (onTick) onTick();
        }
    }
    std::function<void()> onUpdate;
    std::function<void()> onTick;

private:
    int& ticks_;
    Counts& probe_;
};

// However the change is asked for, it happens between frames, and the old scene is gone with
// its behaviours and timed steps; the game's records, which live outside, are untouched.
TEST_F(EngineTest, SceneChangeDestroysTheOldSceneAndCancelsItsRoutines) {
    enum class From { Handler, Update, Routine };
    for (From from : {From::Handler, From::Update, From::Routine}) {
        SCOPED_TRACE(static_cast<int>(from));
        int ticks = 0;  // stands for a record the old scene's behaviour writes to
        Counts oldCounts, newCounts;
        Engine e;  // after what its behaviours write to, so it is destroyed first
        Ticker* ticker = nullptr;
        e.registerScene("Old", [&](GameObject& r) {
            ticker = &r.CreateChild("Old Thing").AddComponent<Ticker>(ticks, oldCounts);
        });
        e.registerScene("New", [&](GameObject& r) {
            r.CreateChild("New Thing").AddComponent<Probe>(newCounts);
        });
        e.LoadScene("Old");
        for (int i = 0; i < 24; ++i) e.frame(1.0f / 60);  // 0.4 s
        ASSERT_EQ(ticks, 3);

        bool askedInFrame = false;
        auto ask = [&] {
            e.LoadScene("New");
            askedInFrame = true;
        };
        switch (from) {
            case From::Handler:
                ask();
                EXPECT_TRUE(e.hasPendingScene());
                EXPECT_EQ(e.sceneName(), "Old");
                EXPECT_NE(e.Find("Old Thing"), nullptr);
                break;
            case From::Update:
                ticker->onUpdate = [&] {
                    if (!askedInFrame) ask();
                };
                break;
            case From::Routine:
                ticker->onTick = [&] {
                    if (!askedInFrame) ask();
                };
                break;
        }
        // Asked during a frame, the change comes at that frame's end; asked between frames, at
        // the end of the next one.
        if (from == From::Handler) e.frame(1.0f / 60);
        for (int i = 0; i < 10 && !askedInFrame; ++i) e.frame(1.0f / 60);
        ASSERT_TRUE(askedInFrame);
        EXPECT_EQ(e.sceneName(), "New");
        EXPECT_FALSE(e.hasPendingScene());
        EXPECT_TRUE(oldCounts.destroyed);
        EXPECT_EQ(e.Find("Old Thing"), nullptr);
        EXPECT_NE(e.Find("New Thing"), nullptr);
        EXPECT_LT(e.nextWakeTime(), 0);
        EXPECT_FALSE(e.busy());

        const int ticksAtChange = ticks;
        for (int i = 0; i < 60; ++i) e.frame(1.0f / 60);
        EXPECT_EQ(ticks, ticksAtChange);  // the record keeps its value; nothing writes to it
        EXPECT_EQ(newCounts.awake, 1);
        EXPECT_EQ(newCounts.start, 1);
    }
}

TEST_F(EngineTest, AwakeOnceStartBeforeTheFirstFrameUpdateWhileActive) {
    Counts& shown = probeCounts();
    Counts& hidden = probeCounts();
    GameObject& root = build([&](GameObject& r) {
        r.CreateChild("Shown").AddComponent<Probe>(shown);
        GameObject& h = r.CreateChild("Hidden");
        h.SetActive(false);
        h.AddComponent<Probe>(hidden);
    });
    // The scene is built and wired: Awake has run, nothing else yet.
    EXPECT_EQ(shown.awake, 1);
    EXPECT_EQ(hidden.awake, 1);
    EXPECT_EQ(shown.start, 0);
    EXPECT_EQ(shown.update, 0);

    engine.frame(1.0f / 60);
    EXPECT_EQ(shown.start, 1);
    EXPECT_EQ(shown.updatesBeforeStart, 0);
    EXPECT_EQ(shown.update, 1);
    EXPECT_EQ(hidden.start, 0);
    EXPECT_EQ(hidden.update, 0);

    engine.frame(1.0f / 60);
    EXPECT_EQ(shown.update, 2);
    GameObject* shownObject = engine.Find("Shown");
    shownObject->SetActive(false);
    root.FindIncludingInactive("Hidden")->SetActive(true);
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_EQ(shown.update, 2);
    EXPECT_EQ(hidden.start, 1);
    EXPECT_EQ(hidden.updatesBeforeStart, 0);
    EXPECT_EQ(hidden.update, 2);

    shownObject->SetActive(true);
    engine.frame(1.0f / 60);
    EXPECT_EQ(shown.update, 3);
    EXPECT_EQ(shown.start, 1);
    EXPECT_EQ(shown.awake, 1);
    EXPECT_EQ(hidden.awake, 1);
}

TEST_F(EngineTest, ABehaviourBuiltDuringPlayIsAwokenOnceAndStartedNextFrame) {
    Counts& made = probeCounts();
    Counts& builder = probeCounts();
    Probe* maker = nullptr;
    build([&](GameObject& r) { maker = &r.CreateChild("Maker").AddComponent<Probe>(builder); });
    maker->onUpdate = [&] {
        if (builder.update != 1) return;
        // As a list entry made from a template would be.
        auto entry = std::make_unique<GameObject>("Entry");
        entry->AddComponent<Probe>(made);
        maker->gameObject().Adopt(std::move(entry));
    };
    engine.frame(1.0f / 60);
    EXPECT_EQ(made.start, 0);
    engine.frame(1.0f / 60);
    EXPECT_EQ(made.awake, 1);
    EXPECT_EQ(made.start, 1);
    EXPECT_EQ(made.update, 1);
    engine.frame(1.0f / 60);
    EXPECT_EQ(made.awake, 1);
    EXPECT_EQ(made.update, 2);
}

}  // namespace
}  // namespace platform
