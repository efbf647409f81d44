// Timed steps and tweens on the virtual clock: when a step resumes, that it dies with its
// behaviour, and that tweens land exactly where they were sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60;

class Host : public Behaviour {
public:
    explicit Host(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Host() override {
        if (destroyed_) *destroyed_ = true;
    }

    struct Event {
        std::string what;
        double at;
    };
    std::vector<Event> events;
    void note(std::string what) { events.push_back({std::move(what), engine().clock().now()}); }

    Routine waitThenCount(float seconds, int& count) {
        ++count;
        co_await WaitForSeconds{seconds};
        ++count;
    }
    Routine outer() {
        note("outer begins");
        co_await WaitForSeconds{0.1f};
        StartCoroutine(inner());
        note("outer goes on");
        co_await WaitForSeconds{0.3f};
        note("outer ends");
    }
    Routine inner() {
        note("inner begins");
        co_await WaitForSeconds{0.2f};
        note("inner ends");
    }

private:
    bool* destroyed_;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("Test", [this](GameObject& r) {
            GameObject& panel = r.CreateChild("Panel");
            host = &panel.CreateChild("Host").AddComponent<Host>(&hostDestroyed);
        });
        engine.LoadScene("Test");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    Engine engine;
    Host* host = nullptr;
    bool hostDestroyed = false;
};

TEST_F(RoutineTest, AStartedRoutineRunsAtOnceUpToItsFirstWait) {
    int count = 0;
    host->StartCoroutine(host->waitThenCount(0.5f, count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(host->hasPendingRoutines());
    // A wait of nothing still waits for the next frame.
    int zero = 0;
    host->StartCoroutine(host->waitThenCount(0, zero));
    EXPECT_EQ(zero, 1);
    engine.frame(0);
    EXPECT_EQ(zero, 2);
}

// Frames of 1/60 s: a wait resumes in the first frame whose clock reaches its wake time, never
// a frame early (the day's 0.7 s pause is 42 frames, not 41).
TEST_F(RoutineTest, ResumesInTheFirstFrameAtOrAfterItsWakeTime) {
    struct Case {
        float seconds;
        int framesBefore;  // frames already played when the step starts
        int framesToWake;
    };
    const Case cases[] = {
        {0.7f, 0, 42}, {0.7f, 17, 42}, {0.5f, 0, 30}, {0.2f, 5, 12}, {1.0f, 0, 60}, {0.01f, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s after " << c.framesBefore);
        Engine e;
        Host* h = nullptr;
        e.registerScene("S", [&](GameObject& r) { h = &r.CreateChild("H").AddComponent<Host>(); });
        e.LoadScene("S");
        for (int i = 0; i < c.framesBefore; ++i) e.frame(kFrame);
        int count = 0;
        h->StartCoroutine(h->waitThenCount(c.seconds, count));
        for (int i = 0; i < c.framesToWake - 1; ++i) e.frame(kFrame);
        EXPECT_EQ(count, 1) << "resumed a frame early";
        e.frame(kFrame);
        EXPECT_EQ(count, 2);
    }
}

// Many short waits in a row take their game time at any frame rate: a step due several times
// within one frame runs each time, and each wait counts from the moment the step was due.
TEST_F(RoutineTest, ShortWaitsInARowKeepGameTime) {
    struct Case {
        float wait;
        int steps;
        float frame;
    };
    const Case cases[] = {{0.01f, 100, kFrame},
                          {0.03f, 30, kFrame},
                          {0.01f, 100, 0.1f},
                          {0.05f, 20, 1.0f / 30},
                          {0.2f, 5, kFrame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.steps << " x " << c.wait << " s, frames of " << c.frame);
        Engine e;
        Host* h = nullptr;
        e.registerScene("S", [&](GameObject& r) { h = &r.CreateChild("H").AddComponent<Host>(); });
        e.LoadScene("S");
        std::vector<double> seen;
        auto steps = [](Host& host, float wait, int n, std::vector<double>& out) -> Routine {
            for (int i = 0; i < n; ++i) {
                co_await WaitForSeconds{wait};
                out.push_back(host.engine().clock().now());
            }
        };
        h->StartCoroutine(steps(*h, c.wait, c.steps, seen));
        const double rule = static_cast<double>(c.wait) * c.steps;
        int frames = 0;
        while (h->hasPendingRoutines() && frames < 10000) {
            e.frame(c.frame);
            ++frames;
        }
        ASSERT_EQ(seen.size(), static_cast<size_t>(c.steps));
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.wait * static_cast<double>(i + 1), 1e-4) << "step " << i;
        // Done in the first frame that reaches the rule's time.
        EXPECT_GE(e.clock().now(), rule - 1e-6);
        EXPECT_LT(e.clock().now(), rule + c.frame + 1e-6);
    }
}

TEST_F(RoutineTest, RoutinesMayStartRoutines) {
    host->StartCoroutine(host->outer());
    frames(60);
    struct Want {
        const char* what;
        double at;
    };
    const Want want[] = {{"outer begins", 0},
                         {"inner begins", 0.1},
                         {"outer goes on", 0.1},
                         {"inner ends", 0.3},
                         {"outer ends", 0.4}};
    ASSERT_EQ(host->events.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(want[i].what);
        EXPECT_EQ(host->events[i].what, want[i].what);
        EXPECT_GE(host->events[i].at, want[i].at - 1e-6);
        EXPECT_LT(host->events[i].at, want[i].at + 2 * kFrame);
    }
    EXPECT_FALSE(host->hasPendingRoutines());
}

// Whether the object itself or a panel above it goes, and however close the wake time is,
// the step never runs again.
TEST_F(RoutineTest, ARoutineDiesWithItsBehaviour) {
    for (bool destroyParent : {false, true}) {
        for (float destroyAt : {0.1f, 0.49f}) {
            SCOPED_TRACE(::testing::Message() << "parent " << destroyParent << " at " << destroyAt);
            Engine e;
            Host* h = nullptr;
            bool gone = false;
            e.registerScene("S", [&](GameObject& r) {
                h = &r.CreateChild("Panel").CreateChild("Host").AddComponent<Host>(&gone);
            });
            e.LoadScene("S");
            int count = 0;
            h->StartCoroutine(h->waitThenCount(0.5f, count));
            e.frame(destroyAt);
            // As a click handler would, between frames.
            (destroyParent ? *h->gameObject().parent() : h->gameObject()).Destroy();
            e.frame(0.02f);  // the wake time falls in this frame when destroyed at 0.49 s
            EXPECT_TRUE(gone);
            for (int i = 0; i < 60; ++i) e.frame(kFrame);
            EXPECT_EQ(count, 1);
            EXPECT_LT(e.nextWakeTime(), 0);
            EXPECT_FALSE(e.busy());
        }
    }
}

TEST_F(RoutineTest, NextWakeTimeAndBusyFollowTheWaitingSteps) {
    EXPECT_LT(engine.nextWakeTime(), 0);
    EXPECT_FALSE(engine.busy());
    frames(6);  // 0.1 s
    const double now = engine.clock().now();
    int a = 0, b = 0;
    host->StartCoroutine(host->waitThenCount(0.5f, a));
    host->StartCoroutine(host->waitThenCount(0.25f, b));
    EXPECT_NEAR(engine.nextWakeTime(), now + 0.25, 1e-6);
    EXPECT_TRUE(engine.busy());
    frames(16);
    EXPECT_EQ(b, 2);
    EXPECT_NEAR(engine.nextWakeTime(), now + 0.5, 1e-6);
    frames(15);
    EXPECT_EQ(a, 2);
    EXPECT_LT(engine.nextWakeTime(), 0);
    EXPECT_FALSE(engine.busy());
}

TEST(EaseTest, StartsAtZeroEndsAtOneAndNeverGoesBack) {
    EXPECT_EQ(Engine::ease(0), 0);
    EXPECT_EQ(Engine::ease(1), 1);
    EXPECT_EQ(Engine::ease(-0.5f), 0);
    EXPECT_EQ(Engine::ease(2), 1);
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
        float v = Engine::ease(i / 100.0f);
        EXPECT_GE(v, last);
        last = v;
    }
}

// The values the game's animations use: pop-ups scale between nothing and full size.
TEST_F(RoutineTest, AScaleTweenReachesItsTargetExactlyAtTheEnd) {
    struct Case {
        Vec2 from, to;
        float seconds;
    };
    const Case cases[] = {
        {{1, 1}, {0.1f, 0.1f}, 0.35f},       {{0.1f, 0.1f}, {1, 1}, 0.25f}, {{1, 1}, {0, 0}, 0.15f},
        {{0.3f, 0.7f}, {1.3f, 0.9f}, 0.45f}, {{1, 1}, {0.05f, 1}, 0.7f},
    };
    GameObject& target = *engine.Find("Panel");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.to.x << "," << c.to.y << " in " << c.seconds);
        target.rect.localScale = c.from;
        engine.tweenScale(target, c.to, c.seconds);
        EXPECT_TRUE(engine.busy());
        frames(2);
        EXPECT_NE(target.rect.localScale, c.to);
        frames(static_cast<int>(c.seconds * 60) + 1);
        EXPECT_EQ(target.rect.localScale, c.to);
        EXPECT_FALSE(engine.busy());
        frames(3);
        EXPECT_EQ(target.rect.localScale, c.to);
    }
}

TEST_F(RoutineTest, ANewTweenOfTheSameKindReplacesTheOld) {
    GameObject& target = *engine.Find("Panel");
    target.rect.localScale = {1, 1};
    engine.tweenScale(target, {0, 0}, 1.0f);
    engine.tweenAnchoredPosition(target, {0, 300}, 0.5f);
    frames(15);
    const float midway = target.rect.localScale.x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    engine.tweenScale(target, {2, 2}, 0.25f);  // starts from where the old one had got to
    engine.frame(kFrame);
    EXPECT_GT(target.rect.localScale.x, midway);
    frames(20);
    EXPECT_EQ(target.rect.localScale, (Vec2{2, 2}));
    // The position tween was of another kind and ran on to its end.
    EXPECT_EQ(target.rect.anchoredPosition, (Vec2{0, 300}));
    frames(60);
    EXPECT_EQ(target.rect.localScale, (Vec2{2, 2}));
}

TEST_F(RoutineTest, ATweenOfADestroyedObjectIsDropped) {
    GameObject& panel = *engine.Find("Panel");
    engine.tweenScale(panel, {0, 0}, 1.0f);
    engine.tweenAnchoredPosition(host->gameObject(), {0, 100}, 1.0f);
    frames(3);
    panel.Destroy();  // the host goes with it
    engine.frame(kFrame);
    EXPECT_TRUE(hostDestroyed);
    EXPECT_FALSE(engine.busy());
    frames(90);  // nothing left to write to freed objects
    EXPECT_TRUE(engine.root()->children().empty());
}

}  // namespace
}  // namespace platform
