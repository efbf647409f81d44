// The layout pass on the canvas (the screen's shape, 540 x 960 upright; y up, origin bottom-left)
// and the hit test built on it: where rectangles land, how scale shrinks them, how a scroll view
// holds its content, and which object a finger at a point reaches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Engine.h"

namespace platform {
namespace {

// All four numbers are checked even after one fails, and each failure prints the whole rectangle,
// so a wrong width can be told from a wrong position. Failures are reported from in here, so
// callers that loop over cases set SCOPED_TRACE to say which row was meant.
void ExpectRect(const Rect& got, const Rect& want) {
    const std::string shown = "got {" + std::to_string(got.x) + ", " + std::to_string(got.y) +
                              ", " + std::to_string(got.w) + ", " + std::to_string(got.h) + "}";
    EXPECT_NEAR(got.x, want.x, 1e-3) << shown;
    EXPECT_NEAR(got.y, want.y, 1e-3) << shown;
    EXPECT_NEAR(got.w, want.w, 1e-3) << shown;
    EXPECT_NEAR(got.h, want.h, 1e-3) << shown;
}

class LayoutTest : public ::testing::Test {
protected:
    // The scene is made on the first call and the same root comes back afterwards, so a test may
    // call this as often as it likes. The builder is empty: the tree holds just what the test
    // adds. Tests that register a scene of their own use a local Engine instead.
    GameObject& root() {
        if (!engine.root()) {
            engine.registerScene("Test", [](GameObject&) {});
            engine.LoadScene("Test");
        }
        return *engine.root();
    }
    // gtest makes a new fixture for each test, so no scene, scroll position or listener carries
    // over from one test to the next.
    Engine engine;
};

TEST_F(LayoutTest, AnchorsPivotPositionAndSizeGiveTheWorldRectangle) {
    // The anchors span a part of the parent, sizeDelta is added to that span, and position moves
    // the pivot from its own share of the span. For "stretched with margins" the size is 540 - 40
    // by 960 - 30, or 500 x 930; the pivot lands at (270 - 10, 480 + 5) = (260, 485), and half the
    // size back from there is (10, 20).
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect world;
    };
    // clang-format off
    const Case cases[] = {
        {"centred by default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100},
         {220, 430, 100, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 880, 100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 60}, {330, 10, 200, 60}},
        {"pivot off the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 50},
         {170, 430, 100, 50}},
        {"stretched over all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, 5}, {-40, -30},
         {10, 20, 500, 930}},
        {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 80},
         {10, 10, 520, 80}},
        {"a column down the right half", {0.5f, 0}, {1, 1}, {0, 1}, {10, -100}, {-20, -100},
         {280, 0, 250, 860}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.registerScene("S", [&](GameObject& r) {
            RectTransform& rt = r.CreateChild("Box").rect;
            rt.anchorMin = c.anchorMin;
            rt.anchorMax = c.anchorMax;
            rt.pivot = c.pivot;
            rt.anchoredPosition = c.position;
            rt.sizeDelta = c.size;
        });
        // No layout() follows before the rectangle is read, so this also relies on LoadScene
        // leaving the new scene laid out.
        e.LoadScene("S");
        GameObject& box = *e.Find("Box");
        ExpectRect(box.rect.world, c.world);
        // A child stretched over it lies exactly on it, wherever the parent is.
        GameObject& inner = box.CreateChild("Inner");
        inner.stretch();
        // Inner was added after the scene was loaded, so it has no rectangle of its own until
        // another pass runs.
        e.layout();
        ExpectRect(inner.rect.world, c.world);
    }
}

TEST_F(LayoutTest, StretchAndPlaceHelpers) {
    GameObject& card = root().CreateChild("Card");
    // The insets go left, bottom, right, top: the width is 540 - 10 - 30 = 500 and the height 960
    // - 20 - 40 = 900. Four different values make a swapped pair show up.
    card.stretch(10, 20, 30, 40);
    GameObject& badge = card.CreateChild("Badge");
    // place() uses its first argument as both anchor and pivot. The card's top-right corner is
    // (510, 920), the offset takes the badge's own top-right to (505, 915), and its size puts the
    // bottom-left at (455, 895).
    badge.place({1, 1}, {-5, -5}, {50, 20});
    engine.layout();
    ExpectRect(card.rect.world, {10, 20, 500, 900});
    ExpectRect(badge.rect.world, {455, 895, 50, 20});
}

// The canvas takes the screen's shape either way up: its short side 540, its long side as the
// shape makes it but never under 960 (a tablet or a square keeps 960 along and narrows across
// instead). A new canvas lays the scene out again: what is stretched over it follows, what
// hangs from its top moves with it.
TEST_F(LayoutTest, TheCanvasTakesTheScreensShapeAndTheSceneFollowsIt) {
    struct Case {
        int w, h;
        Vec2 canvas;
    };
    const Case cases[] = {
        {360, 640, {540, 960}},  {390, 844, {540, 1168.6154f}}, {1080, 2400, {540, 1200}},
        {540, 960, {540, 960}},  {768, 1024, {720, 960}},       {960, 960, {960, 960}},
        {640, 360, {960, 540}},  {844, 390, {1168.6154f, 540}}, {1600, 900, {960, 540}},
        {1024, 768, {960, 720}}, {2400, 1080, {1200, 540}},     {1001, 1000, {960, 959.04f}},
        {0, 0, {540, 960}},      {-5, 300, {540, 960}},
    };
    GameObject& card = root().CreateChild("Card");
    card.stretch(10, 20, 30, 40);
    GameObject& badge = root().CreateChild("Badge");
    badge.place({0, 1}, {0, -10}, {50, 20});
    engine.layout();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Vec2 got = canvasFor(c.w, c.h);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-2);
        EXPECT_NEAR(got.y, c.canvas.y, 1e-2);
        if (c.w > 0 && c.h > 0) {  // the screen's own shape: no band either way
            EXPECT_NEAR(got.x / got.y, static_cast<float>(c.w) / c.h, 1e-4);
        }
        engine.setCanvasSize(got);
        ExpectRect(card.rect.world, {10, 20, got.x - 40, got.y - 60});
        ExpectRect(badge.rect.world, {0, got.y - 30, 50, 20});
    }
}

// A scene's step that places its objects for the canvas's shape runs as it is added and
// before the layout of every new canvas (so the layout that follows already has the new
// places), not for the same canvas again, and goes with its scene.
TEST_F(LayoutTest, AStepPlacesTheSceneForEachNewCanvasAndGoesWithIt) {
    int runs = 0;
    engine.registerScene("Placed", [&](GameObject& r) {
        GameObject& badge = r.CreateChild("Badge");
        engine.arrangeForCanvas([&runs, &badge](Vec2 canvas) {
            ++runs;
            // Held sideways it stands at the right edge, upright at the top.
            if (isLandscape(canvas))
                badge.place({1, 0.5f}, {0, 0}, {100, 40});
            else
                badge.place({0.5f, 1}, {0, 0}, {100, 40});
        });
    });
    engine.LoadScene("Placed");
    EXPECT_EQ(runs, 1);
    const GameObject& badge = *engine.Find("Badge");
    ExpectRect(badge.rect.world, {220, 920, 100, 40});
    engine.setCanvasSize({960, 540});
    EXPECT_EQ(runs, 2);
    ExpectRect(badge.rect.world, {860, 250, 100, 40});
    engine.setCanvasSize({960, 540});
    EXPECT_EQ(runs, 2) << "the same canvas places nothing again";
    engine.setCanvasSize({540, 1200});
    ExpectRect(badge.rect.world, {220, 1160, 100, 40});

    engine.registerScene("Other", [](GameObject&) {});
    engine.LoadScene("Other");
    engine.frame(0);
    engine.setCanvasSize({960, 540});
    EXPECT_EQ(runs, 3) << "the step went with its scene";
}

// Scale shrinks a rectangle around its pivot, and everything inside shrinks with it.
TEST_F(LayoutTest, LocalScaleShrinksAroundThePivotAndIsInherited) {
    // Offsets inside a scaled panel shrink too, not just sizes. In "squashed flat" the panel hangs
    // from y 480 and is 50 high; the child's inset of 10 becomes 2.5 vertically but stays 10
    // across, so the child starts at (180, 432.5). Its top is at 477.5, and the grandchild, now 5
    // high, starts at 472.5.
    struct Case {
        const char* what;
        Vec2 pivot;
        Vec2 scale;
        Rect panel, child, grandchild;
    };
    // The panel is 200 x 200 with its pivot at the canvas point (270, 480); the child is
    // stretched 10 in from each side; the grandchild is a 20 x 20 box at the child's top-left.
    // clang-format off
    const Case cases[] = {
        {"no scale", {0.5f, 0.5f}, {1, 1}, {170, 380, 200, 200}, {180, 390, 180, 180},
         {180, 550, 20, 20}},
        {"half, about the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 430, 100, 100},
         {225, 435, 90, 90}, {225, 515, 10, 10}},
        {"half, about the bottom-left", {0, 0}, {0.5f, 0.5f}, {270, 480, 100, 100},
         {275, 485, 90, 90}, {275, 565, 10, 10}},
        {"squashed flat", {0.5f, 1}, {1, 0.25f}, {170, 430, 200, 50}, {180, 432.5f, 180, 45},
         {180, 472.5f, 20, 5}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.registerScene("S", [&](GameObject& r) {
            GameObject& panel = r.CreateChild("Panel");
            panel.place({0.5f, 0.5f}, {0, 0}, {200, 200});
            // This must come after place(), which has set the pivot to the anchor. The anchored
            // position stays zero, so changing the pivot moves the panel around the fixed canvas
            // point instead of moving that point.
            panel.rect.pivot = c.pivot;
            panel.rect.localScale = c.scale;
            GameObject& child = panel.CreateChild("Child");
            child.stretch(10, 10, 10, 10);
            GameObject& grandchild = child.CreateChild("Grandchild");
            grandchild.place({0, 1}, {0, 0}, {20, 20});
        });
        e.LoadScene("S");
        ExpectRect(e.Find("Panel")->rect.world, c.panel);
        ExpectRect(e.Find("Child")->rect.world, c.child);
        ExpectRect(e.Find("Grandchild")->rect.world, c.grandchild);
    }
}

TEST_F(LayoutTest, ScaledToNothingIsNotThereForAFinger) {
    int clicks = 0;
    GameObject& panel = root().CreateChild("Panel");
    panel.stretch();
    GameObject& button = panel.CreateChild("Button");
    button.place({0.5f, 0.5f}, {0, 0}, {200, 100});
    button.AddComponent<Button>().AddListener([&] { ++clicks; });
    engine.layout();
    const Vec2 centre = button.rect.world.center();
    // Proves that the point reaches the button at full size; without it the misses below could
    // pass for an unrelated reason.
    ASSERT_EQ(engine.raycast(centre), &button);

    // The button is shrunk first by its own scale, then through its parent's, which it inherits.
    for (GameObject* shrunk : {&button, &panel}) {
        SCOPED_TRACE(shrunk->name);
        shrunk->rect.localScale = {0, 0};
        engine.layout();
        // The button's pivot is its centre, so at scale zero it collapses onto the very point
        // being pressed. A bounds test that counts the edges would still find it there.
        EXPECT_EQ(engine.raycast(centre), nullptr);
        EXPECT_EQ(engine.clickAt(centre), Engine::ClickResult::Missed);
        EXPECT_EQ(clicks, 0);
        // Restored so that the next round tests the panel's scale alone; that round's layout()
        // picks up the change.
        shrunk->rect.localScale = {1, 1};
    }
}

// setWorldPosition has to undo the parent's scale and pivot as well as the child's anchors. In
// "scaled parent" the child's anchor lies at (60, 100); to reach (100, 200) it must move 40 and
// 100 on the canvas, which is an anchored position of (40 / 0.5, 100 / 0.25) = (80, 400).
TEST_F(LayoutTest, SetWorldPositionAndWorldPivotPositionRoundTrip) {
    struct Case {
        const char* what;
        Vec2 parentPivot;
        Vec2 parentScale;
        Vec2 anchorMin, anchorMax;
    };
    const Case cases[] = {
        {"plain parent, point anchor", {0.5f, 0.5f}, {1, 1}, {0, 1}, {0, 1}},
        {"scaled parent", {0.5f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"scaled about a corner, stretched child", {0, 1}, {0.8f, 0.8f}, {0, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.registerScene("S", [&](GameObject& r) {
            GameObject& parent = r.CreateChild("Parent");
            parent.place({0, 0}, {60, 100}, {300, 400});
            // Set after place(), so (60, 100) is where this pivot lies, not the parent's
            // bottom-left corner.
            parent.rect.pivot = c.parentPivot;
            parent.rect.localScale = c.parentScale;
            GameObject& child = parent.CreateChild("Child");
            child.rect.anchorMin = c.anchorMin;
            child.rect.anchorMax = c.anchorMax;
            // Neither centred nor the same on both axes, so a pivot that is ignored or has its
            // axes swapped gives a wrong position.
            child.rect.pivot = {0.25f, 0.75f};
            child.rect.sizeDelta = {40, 30};
        });
        e.LoadScene("S");
        GameObject& child = *e.Find("Child");
        // The targets need not lie inside the parent, and each move starts from where the last one
        // left the child, so an error that builds up would show.
        for (Vec2 target : {Vec2{100, 200}, Vec2{333.5f, 87.25f}, Vec2{0, 960}}) {
            child.setWorldPosition(target);
            e.layout();
            Vec2 got = child.worldPivotPosition();
            EXPECT_NEAR(got.x, target.x, 1e-3);
            EXPECT_NEAR(got.y, target.y, 1e-3);
            // The drawn rectangle agrees: its pivot point is where it was sent.
            const Rect& w = child.rect.world;
            // 0.25 and 0.75 repeat the child's pivot set above. The world size already includes
            // the parent's scale, so it must not be scaled again here.
            EXPECT_NEAR(w.x + 0.25f * w.w, target.x, 1e-3);
            EXPECT_NEAR(w.y + 0.75f * w.h, target.y, 1e-3);
        }
    }
}

TEST_F(LayoutTest, FitToTextMakesAnObjectAsTallAsItsText) {
    // The metrics are shared by the whole process, so they are reset here; otherwise the heights
    // could depend on a font that another test made active.
    setActiveFontMetrics(nullptr);  // the fixed estimate
    GameObject& box = root().CreateChild("Box");
    box.place({0, 1}, {20, -20}, {300, 10});
    Text& text = box.AddComponent<Text>("", 20.0f);
    box.AddComponent<FitToText>(&text);

    for (const char* s : {"", "one line", "a few words that will need more than one line to fit",
                          "<size=40>big</size>\nand small\n\n"}) {
        SCOPED_TRACE(s);
        text.setText(s);
        engine.layout();
        // The expected height comes from a separate Text with the same string and font size, laid
        // out at 300, the box's width. The two must be kept in step: changing the width in place()
        // means changing it here.
        const float want = Text(s, 20.0f).layout(300).height;
        EXPECT_FLOAT_EQ(box.rect.world.h, want);
        EXPECT_FLOAT_EQ(box.rect.world.top(), 940);  // it grows downward from its top pivot
    }
    // The height may double only if a closing newline opens no line of its own: one line, then
    // two. If it did, the box would go from two lines to three. The second layout also shows that
    // appendText makes the box measure again.
    text.setText("first\n");
    engine.layout();
    const float one = box.rect.world.h;
    text.appendText("second\n");
    engine.layout();
    EXPECT_FLOAT_EQ(box.rect.world.h, 2 * one);
}

// A viewport 500 x 400 with its top at y 860 and content that spans its width.
class ScrollTest : public LayoutTest {
protected:
    // The view covers x 20 to 520 and y 460 to 860. The content is anchored to its top edge and
    // has its pivot there, so extra height grows downward and a positive anchored y is the
    // distance scrolled.
    void SetUp() override {
        GameObject& view = root().CreateChild("View");
        view.place({0, 1}, {20, -100}, {500, 400});
        scroll = &view.AddComponent<ScrollView>();
        content = &view.CreateChild("Content");
        content->rect.anchorMin = {0, 1};
        content->rect.anchorMax = {1, 1};
        content->rect.pivot = {0.5f, 1};
        scroll->content = content;
        viewport = &view;
    }
    void setHeight(float h) {
        // A width of zero adds nothing to the anchors' span, so the content stays as wide as the
        // viewport.
        content->rect.sizeDelta = {0, h};
        engine.layout();
    }
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;
};

TEST_F(ScrollTest, ShortContentHangsAtTheTop) {
    // These offsets are written straight into the content, past scrollBy, so the layout pass
    // itself has to bring them back. At 120 high in a viewport of 400 there is nothing to scroll,
    // and the only valid offset is zero.
    for (float push : {0.0f, -150.0f, 200.0f, 5000.0f}) {
        SCOPED_TRACE(push);
        content->rect.anchoredPosition = {0, push};
        setHeight(120);
        EXPECT_FLOAT_EQ(content->rect.world.top(), 860);
        scroll->scrollBy(90);
        engine.layout();
        EXPECT_FLOAT_EQ(content->rect.world.top(), 860);
    }
}

TEST_F(ScrollTest, TallContentNeverLeavesAGap) {
    setHeight(1000);
    EXPECT_FLOAT_EQ(content->rect.world.top(), 860);  // starts at its first line

    struct Step {
        float by;
        float top;  // where the content's top edge ends up
    };
    // The steps add up on one view. The range is 1000 - 400 = 600, so the top stays between 860
    // and 1460. After the overshoot, -250 gives 1460 - 250 = 1210: the excess of the 10000 must be
    // dropped, or the view would seem stuck at the end.
    const Step steps[] = {
        {100, 960},     // a hundred units further down
        {10000, 1460},  // past the end: the last line sits on the viewport's bottom (460)
        {-250, 1210},
        {-10000, 860},  // back past the start
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.by);
        scroll->scrollBy(s.by);
        engine.layout();
        EXPECT_FLOAT_EQ(content->rect.world.top(), s.top);
        EXPECT_GE(content->rect.world.top(), viewport->rect.world.top());
        EXPECT_LE(content->rect.world.y, viewport->rect.world.y);
    }
}

// A long text in the scroll view whose size changed is measured again a piece a frame; what is
// shown stays where it is meanwhile, with the content hung by its top or by its bottom (as the
// life log is), scrolled to its middle or to its end.
TEST_F(ScrollTest, ALongTextMeasuredAgainAPieceAFrameKeepsWhatIsShownInPlace) {
    setActiveFontMetrics(nullptr);  // the fixed estimate
    std::string log;
    for (int day = 1; day <= 3000; ++day)
        log += "\n<b>Day: " + std::to_string(day) + "</b>\n" +
               (day % 7 ? "I slept for 7 hours and went to class, as every day.\n"
                        : "A week begins, and it begins with a line long enough to wrap twice "
                          "or more in the width of this view.\n");
    ASSERT_GT(log.size(), 40 * Text::kRemeasuredPerCall);
    struct Case {
        float pivot;  // 0: hung by its bottom, 1: by its top
        bool atEnd;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "pivot " << c.pivot << (c.atEnd ? ", at its end" : ""));
        // A view of its own a case, as the fixture's.
        GameObject& view = root().CreateChild("LogView");
        view.place({0, 1}, {20, -100}, {500, 400});
        auto* scroll = &view.AddComponent<ScrollView>();
        GameObject* content = &view.CreateChild("LogContent");
        scroll->content = content;
        GameObject* viewport = &view;
        GameObject& box = content->CreateChild("Log");
        box.stretch();
        Text& text = box.AddComponent<Text>(log, 20.0f);
        content->AddComponent<FitToText>(&text);
        content->rect.pivot = {0.5f, c.pivot};
        content->rect.anchorMin = {0, c.pivot};
        content->rect.anchorMax = {1, c.pivot};
        engine.layout();
        scroll->scrollBy(c.atEnd ? 1e7f : -1e7f);
        engine.layout();
        if (!c.atEnd) {
            scroll->scrollBy(content->rect.world.h / 2);
            engine.layout();
        }
        // A frame as the window draws it: the view's part of the text is shown.
        auto frame = [&] {
            engine.layout();
            const float top = content->rect.world.top() - viewport->rect.world.top();
            text.showPart(top, top + viewport->rect.world.h);
            text.layout(content->rect.local.w);
        };
        frame();
        text.fontSize = 26;
        frame();
        frame();
        ASSERT_FALSE(text.measuredExactly());
        // The first day heading in view, and where it stands on screen.
        auto heading = [&](const std::string& want, float& y) {
            const TextBlock& b = text.layout(content->rect.local.w);
            const float viewTop = content->rect.world.top() - viewport->rect.world.top();
            for (const TextLine& line : b.lines) {
                std::string words;
                for (const PlacedRun& r : line.runs) words += r.text;
                if (line.top < viewTop || words.rfind("Day: ", 0) != 0) continue;
                if (!want.empty() && words != want) continue;
                y = content->rect.world.top() - line.top;
                return words;
            }
            return std::string();
        };
        float at = 0;
        const std::string shown = heading("", at);
        ASSERT_FALSE(shown.empty());
        int frames = 0;
        for (; !text.measuredExactly() && frames < 2000; ++frames) {
            frame();
            float y = 0;
            ASSERT_EQ(heading(shown, y), shown) << "frame " << frames;
            ASSERT_NEAR(y, at, 0.5f)
                << "frame " << frames << " (half a unit is a pixel on a phone)";
        }
        EXPECT_TRUE(text.measuredExactly());
        EXPECT_GT(frames, 1);
        const float bottomGap = content->rect.world.y - viewport->rect.world.y;
        if (c.atEnd && c.pivot == 0) {
            EXPECT_NEAR(bottomGap, 0, 0.01f) << "the end stays on the view's bottom";
        }
        view.SetActive(false);
    }
}

TEST_F(ScrollTest, ContentIsClippedToTheViewportAndClicksOutsideItMissTheContent) {
    setHeight(1000);
    int clicks = 0;
    // A button half inside the viewport, half below it (the viewport's bottom is at 460).
    GameObject& row = content->CreateChild("Row");
    // The row's top is 860 - 350 = 510 and its bottom 410, so the viewport's edge at 460 cuts it
    // in the middle.
    row.place({0.5f, 1}, {0, -350}, {300, 100});
    row.AddComponent<Button>().AddListener([&] { ++clicks; });
    engine.layout();

    ExpectRect(content->rect.clip, viewport->rect.world);
    ExpectRect(row.rect.clip, viewport->rect.world);
    ExpectRect(row.rect.world, {120, 410, 300, 100});

    EXPECT_EQ(engine.clickAt({290, 480}, &row), Engine::ClickResult::Clicked);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine.raycast({290, 430}), nullptr);
    EXPECT_EQ(engine.clickAt({290, 430}), Engine::ClickResult::Missed);
    EXPECT_EQ(clicks, 1);

    // Scrolled up into view, the lower half answers.
    scroll->scrollBy(100);
    engine.layout();
    // The row moved up by 100, so y 530 is the same spot on it that missed at 430.
    EXPECT_EQ(engine.clickAt({290, 530}, &row), Engine::ClickResult::Clicked);
    EXPECT_EQ(clicks, 2);
}

// A frame places what is in sight: a row wholly out of the viewport is placed but its insides
// wait (they are not drawn), a row partly in sight is placed whole, and the forced layout the
// readers use places every row whole.
TEST_F(ScrollTest, AFramePlacesTheInsidesOfRowsInSightOnly) {
    setHeight(1000);
    struct Row {
        float top;  // below the content's top
        bool inSight;
        GameObject* row = nullptr;
        GameObject* label = nullptr;
    };
    // At the start the viewport shows depths 0 to 400 of the content. The row at 350 ends exactly
    // at 400 and counts as in sight; the one at 450 begins below the edge.
    Row rows[] = {{0, true}, {350, true}, {450, false}, {900, false}};
    for (Row& r : rows) {
        GameObject& o = content->CreateChild("Row");
        o.place({0.5f, 1}, {0, -r.top}, {300, 50});
        GameObject& label = o.CreateChild("Label");
        label.stretch(4, 4, 4, 4);
        r.row = &o;
        r.label = &label;
    }
    // This has to be the first pass after the rows are added. A layout() before it would place
    // every label, and the zero width expected for the hidden ones would be gone.
    engine.frame(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.top);
        EXPECT_FLOAT_EQ(r.row->rect.world.top(), 860 - r.top);  // every row is placed
        EXPECT_EQ(r.row->rect.culled, !r.inSight);
        // Insides of a row out of sight keep what they had (nothing yet).
        EXPECT_FLOAT_EQ(r.label->rect.world.w, r.inSight ? 292 : 0);
    }
    engine.layout();
    for (const Row& r : rows) {
        EXPECT_FALSE(r.row->rect.culled);
        // The label is inset by 4 on each side: x is 120 + 4, the size 292 x 42, and its bottom is
        // the row's top - 50 + 4, hence the 46.
        ExpectRect(r.label->rect.world, {124, 860 - r.top - 46, 292, 42});
    }
    // Scrolled to the end, the last row is in sight and the first is not.
    scroll->scrollBy(10000);
    // The end of the scroll is 600, so depths 600 to 1000 are now showing: the row at 900 is
    // inside them and the row at 0 is not.
    engine.frame(0);
    EXPECT_TRUE(rows[0].row->rect.culled);
    EXPECT_FALSE(rows[3].row->rect.culled);
    ExpectRect(rows[3].label->rect.world, {124, 1460 - 900 - 46, 292, 42});  // content top at 1460
}

TEST_F(LayoutTest, AHiddenSubtreeKeepsItsRectanglesUntilItShows) {
    GameObject& panel = root().CreateChild("Panel");
    panel.place({0, 0}, {10, 10}, {100, 100});
    GameObject& inner = panel.CreateChild("Inner");
    inner.place({0, 0}, {5, 5}, {20, 20});
    engine.layout();
    ExpectRect(inner.rect.world, {15, 15, 20, 20});
    panel.SetActive(false);
    // Moved while hidden. Neither a frame nor a forced layout may carry this into the child; it
    // takes effect in the first frame after the panel is shown, at 200 + 5.
    panel.rect.anchoredPosition = {200, 200};
    engine.frame(0);
    engine.layout();
    ExpectRect(inner.rect.world, {15, 15, 20, 20});
    panel.SetActive(true);
    engine.frame(0);
    ExpectRect(inner.rect.world, {205, 205, 20, 20});
}

class HitTest : public LayoutTest {
protected:
    Button& button(GameObject& parent, const std::string& name, Rect at) {
        GameObject& o = parent.CreateChild(name);
        // Anchored at the bottom-left, so under a parent that fills the canvas the given rectangle
        // is also the world rectangle.
        o.place({0, 0}, {at.x, at.y}, {at.w, at.h});
        Button& b = o.AddComponent<Button>();
        // The name is captured by value because the listener outlives this call's reference. Each
        // press appends, so a double press or a wrong button shows up in the string.
        b.AddListener([this, name] { pressed += name + ";"; });
        return b;
    }
    std::string pressed;
};

TEST_F(HitTest, TheTopmostTargetWins) {
    Button& under = button(root(), "Under", {100, 100, 200, 200});
    Button& over = button(root(), "Over", {150, 150, 200, 200});
    // A caption and a decoration inside a button belong to it.
    GameObject& caption = over.gameObject().CreateChild("Caption");
    caption.stretch();
    caption.AddComponent<Text>("Over");
    GameObject& icon = over.gameObject().CreateChild("Icon");
    icon.place({0, 0}, {0, 0}, {40, 40});
    icon.AddComponent<Panel>(0xFF0000FF, true);
    // A panel that only decorates does not catch anything.
    GameObject& glass = root().CreateChild("Glass");
    glass.stretch();
    glass.AddComponent<Panel>(0xFFFFFF40, false);
    // Nor does a button put away, wherever it lies.
    button(root(), "Closed", {100, 100, 60, 60}).gameObject().SetActive(false);
    engine.layout();

    struct Case {
        Vec2 at;
        GameObject* hit;
        const char* pressed;
    };
    const Case cases[] = {
        {{120, 120}, &under.gameObject(), "Under;"},
        {{250, 250}, &over.gameObject(), "Over;"},
        {{160, 160}, &icon, "Over;"},
        {{400, 400}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        pressed.clear();
        EXPECT_EQ(engine.raycast(c.at), c.hit);
        EXPECT_EQ(engine.clickAt(c.at),
                  c.hit ? Engine::ClickResult::Clicked : Engine::ClickResult::Missed);
        EXPECT_EQ(pressed, c.pressed);
    }
}

TEST_F(HitTest, AnInputBlockingPanelBlocksTheButtonUnderIt) {
    Button& b = button(root(), "Day Button", {170, 40, 200, 80});
    GameObject& modal = root().CreateChild("Modal");
    modal.stretch();
    modal.AddComponent<Panel>(0x000000B3, true);
    engine.layout();
    const Vec2 centre = b.gameObject().rect.world.center();

    GameObject* hit = nullptr;
    // Naming the button the click is meant for turns a plain miss into Covered and reports what
    // was in the way. Without a name, as below, the same click is just Missed, since the modal has
    // no button to press.
    EXPECT_EQ(engine.clickAt(centre, &b.gameObject(), &hit), Engine::ClickResult::Covered);
    EXPECT_EQ(hit, &modal);
    EXPECT_EQ(engine.clickAt(centre), Engine::ClickResult::Missed);
    EXPECT_EQ(pressed, "");

    modal.SetActive(false);
    EXPECT_EQ(engine.clickAt(centre, &b.gameObject()), Engine::ClickResult::Clicked);
    EXPECT_EQ(pressed, "Day Button;");
}

TEST_F(HitTest, ANonInteractableButtonDoesNothing) {
    Button& b = button(root(), "Gender", {100, 100, 200, 80});
    b.interactable = false;
    engine.layout();
    const Vec2 centre = b.gameObject().rect.world.center();
    EXPECT_EQ(engine.clickAt(centre, &b.gameObject()), Engine::ClickResult::NotInteractable);
    EXPECT_EQ(engine.clickAt(centre), Engine::ClickResult::NotInteractable);
    // A direct call skips the hit test, so the button itself must also refuse while it is not
    // interactable.
    b.Click();
    EXPECT_EQ(pressed, "");
    b.interactable = true;
    // No layout() is needed after the change: the flag is read at the moment of the click.
    EXPECT_EQ(engine.clickAt(centre), Engine::ClickResult::Clicked);
    EXPECT_EQ(pressed, "Gender;");
}

}  // namespace
}  // namespace platform
