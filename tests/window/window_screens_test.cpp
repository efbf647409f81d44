// The window front end drawn offscreen (the software renderer, no display): labels fit and
// show, the pop-up covers the screen, clicks and keys land where the frame shows things, the
// life log scrolls, and drawing a long life touches only the lines in view.
#if CAMPUS_HAVE_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mainscreen/infoPopUP.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/WindowInput.h"
#include "platform/text/UiQuery.h"
#include "support/Harness.h"
#include "support/TextsFit.h"
#include "ui/Ui.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::sdl::Interaction;
using platform::sdl::Offscreen;
using platform::sdl::Viewport;
using platform::sdl::WindowInput;

int channel(Color c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}
int distance(Color a, Color b) {
    return std::abs(channel(a, 24) - channel(b, 24)) + std::abs(channel(a, 16) - channel(b, 16)) +
           std::abs(channel(a, 8) - channel(b, 8));
}
Color blend(Color under, Color over) {
    float a = channel(over, 0) / 255.0f;
    auto m = [&](int s) {
        return static_cast<Color>(channel(under, s) * (1 - a) + channel(over, s) * a + 0.5f);
    };
    return m(24) << 24 | m(16) << 16 | m(8) << 8 | 0xFF;
}

GameObject& object(Harness& h, const std::string& name) {
    GameObject* o = platform::findAnywhere(h.game->engine, name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
}

// One frame target and one life per test; the window's fonts are put back to the estimate
// afterwards so other tests in the same process lay out as they expect.
class WindowScreens : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        frame_ = Offscreen::create(540, 960, error);
        ASSERT_TRUE(frame_) << error;
    }
    void TearDown() override {
        frame_.reset();
        platform::setActiveFontMetrics(nullptr);
    }

    // A frame target of another size (letterboxed, or a high-density screen).
    void resize(int w, int h) {
        std::string error;
        frame_ = Offscreen::create(w, h, error);
        ASSERT_TRUE(frame_) << error;
    }
    void draw(Harness& h, const Interaction& ui = {}) { frame_->render(h.game->engine, ui); }
    // An event as the window hands it on, then a frame of the life.
    static void send(WindowInput& input, Harness& h, const SDL_Event& e, const Viewport& vp) {
        input.handle(e, vp);
        h.play("wait 0.02");
        input.afterFrame();
    }
    Color pixel(int x, int y) const { return frame_->pixel(x, y); }
    const Viewport& vp() const { return frame_->viewport(); }

    SDL_Rect pixelsOf(const GameObject& o) const {
        SDL_FRect f = vp().toPixels(o.rect.world);
        return {static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                static_cast<int>(f.h)};
    }
    int count(const SDL_Rect& r, const std::function<bool(Color)>& keep) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (keep(pixel(x, y))) ++n;
        return n;
    }
    // The bounding box of the pixels close to a colour.
    SDL_Rect boxOf(Color c, int tolerance = 12) const {
        int x0 = vp().width, y0 = vp().height, x1 = -1, y1 = -1;
        for (int y = 0; y < vp().height; ++y)
            for (int x = 0; x < vp().width; ++x)
                if (distance(pixel(x, y), c) <= tolerance) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    std::unique_ptr<Offscreen> frame_;
};

SDL_Event mouse(Uint32 type, int x, int y, Uint32 ms = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.timestamp = ms;
        e.motion.state = 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.timestamp = ms;
    }
    return e;
}
SDL_Event key(SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// The screens a player meets, each reached from a fresh life.
struct Screen {
    const char* name;
    std::function<void(Harness&)> reach;
};
const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"title", [](Harness& h) { h.play("wait 0.6"); }},
        {"form",
         [](Harness& h) {
             h.play("wait 0.6\npress newGameButtonClick\nwait 0.6\ntype nameInputField Ana");
         }},
        {"main after three days",
         [](Harness& h) {
             h.newGame();
             for (int i = 0; i < 3; ++i) h.nextDay();
         }},
        {"pop-up",
         [](Harness& h) {
             h.newGame();
             h.play("press onTravelButtonClicked");
         }},
        {"college",
         [](Harness& h) {
             h.newGame();
             h.play("press collegeButton");
         }},
        {"classmates",
         [](Harness& h) {
             h.newGame();
             h.play("press collegeButton\npress getClassmates\nwait 2");
         }},
        {"profile",
         [](Harness& h) {
             h.newGame();
             h.play("press onProfileButtonClick");
         }},
        {"at a glance",
         [](Harness& h) {
             h.newGame();
             h.play("press onProfilePopUp");
         }},
        {"relationships",
         [](Harness& h) {
             h.newGame();
             h.play("press relationshipButton");
         }},
        {"quit question",
         [](Harness& h) {
             h.newGame();
             h.play("press quitButton");
         }},
        {"good bye",
         [](Harness& h) {
             h.newGame();
             h.play("press quitButton\npress onQuitYesButtonClicked");
         }},
        {"forty days",
         [](Harness& h) {
             h.newGame();
             object(h, "wendlorPopUp").SetActive(true);
         }},
    };
    return all;
}

// Measured with the real fonts, every text on every screen fits the box it is given: a
// caption that spills out of its button or a body that runs past its card shows here.
TEST_F(WindowScreens, EveryTextFitsItsBoxWithTheRealFonts) {
    for (const Screen& s : screens()) {
        SCOPED_TRACE(s.name);
        Harness h;
        s.reach(h);
        draw(h);
        EXPECT_GT(everyShownTextFits(*h.game->engine.root()), 1);
    }
}

// Drawn at many window sizes, no line of text puts a letter past its frame: text is drawn at
// the size it was measured at (a long log line keeps its last letters at 529 wide).
TEST_F(WindowScreens, NoWindowWidthCutsALetter) {
    const std::vector<std::pair<int, int>> sizes = {
        {300, 533},  {333, 592},  {360, 640},  {401, 713},   {451, 802},
        {480, 853},  {529, 942},  {540, 960},  {577, 1026},  {640, 1138},
        {719, 1278}, {811, 1442}, {900, 1600}, {1080, 1920}, {1280, 1024}};
    for (const char* name : {"main after three days", "college", "classmates", "profile",
                             "at a glance", "pop-up", "form"}) {
        SCOPED_TRACE(name);
        Harness h;
        for (const Screen& s : screens())
            if (std::string(s.name) == name) s.reach(h);
        for (auto [w, ht] : sizes) {
            resize(w, ht);
            draw(h);
            const auto& drawn = frame_->renderer().drawnLines();
            ASSERT_FALSE(drawn.empty());
            int past = 0;
            for (const auto& l : drawn) {
                const int right = l.frame.x + l.frame.w, drawnRight = l.drawn.x + l.drawn.w;
                if (drawnRight > right + 1 || l.drawn.x < l.frame.x - 1) {
                    if (++past <= 3)
                        ADD_FAILURE() << w << "x" << ht << ": " << l.owner->name << " drawn to "
                                      << drawnRight << ", its frame ends at " << right;
                }
            }
            EXPECT_EQ(past, 0) << w << "x" << ht;
        }
    }
}

// Every line of one text is drawn at that text's one size, whatever the window's width: a
// line that fills its frame (the milestones still to come, a long log entry) is as tall as
// its neighbours, and as tall as a short line of the same text in the same style.
TEST_F(WindowScreens, EveryLineOfATextIsDrawnAtItsOneSize) {
    struct Case {
        const char* screen;
        const char* text;
        std::function<void(Harness&)> reach;
    };
    const std::vector<Case> cases = {
        {"milestones", "milestonesText",
         [](Harness& h) {
             h.newGame();
             h.play("press onProfileButtonClick\npress showMilestones");
         }},
        {"the log after three days", "descriptionText",
         [](Harness& h) {
             h.newGame();
             for (int i = 0; i < 3; ++i) h.nextDay();
         }},
    };
    const std::vector<std::pair<int, int>> sizes = {
        {360, 640}, {401, 713}, {480, 853}, {540, 960}, {577, 1026}, {719, 1278}, {1080, 1920}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Harness h;
        c.reach(h);
        GameObject& owner = object(h, c.text);
        auto* t = owner.GetComponent<platform::Text>();
        ASSERT_NE(t, nullptr);
        for (auto [w, ht] : sizes) {
            resize(w, ht);
            draw(h);
            // Lines in one style (all plain, or all bold) at one size are drawn alike: their
            // letters take the same pixels for each unit of the laid-out width. (The images'
            // heights may differ by a pixel where a letter reaches past the face's own height.)
            const platform::TextBlock& block = t->layout(owner.rect.local.w);
            struct Seen {
                int drawn;
                float laidOut;
                std::string words;
            };
            std::map<std::pair<float, bool>, std::vector<Seen>> byStyle;
            for (const auto& l : frame_->renderer().drawnLines()) {
                if (l.owner != &owner || l.line == l.kNoLine) continue;
                ASSERT_GE(l.line, block.firstLine);
                ASSERT_LT(l.line - block.firstLine, block.lines.size());
                const platform::TextLine& line = block.lines[l.line - block.firstLine];
                const auto& style = line.runs.front().style;
                bool one = true;
                std::string words;
                for (const auto& run : line.runs) {
                    one = one && run.style.size == style.size && run.style.bold == style.bold;
                    words += run.text;
                }
                // Short lines say little: a pixel of rounding is a large share of them.
                if (!one || l.drawn.w < 120 || line.width <= 0) continue;
                byStyle[{style.size, style.bold}].push_back(Seen{l.drawn.w, line.width, words});
            }
            int grouped = 0;
            for (const auto& [style, seen] : byStyle) {
                // The widest line of the style is the measure of the others.
                const Seen& widest = *std::max_element(
                    seen.begin(), seen.end(),
                    [](const Seen& a, const Seen& b) { return a.laidOut < b.laidOut; });
                const float perUnit = widest.drawn / widest.laidOut;
                for (const Seen& s : seen) {
                    // A pixel size smaller draws a line of 120 px at least 8 px narrower; the
                    // trimmed blank columns and rounding take at most 3.
                    EXPECT_NEAR(s.drawn, s.laidOut * perUnit, 3.0)
                        << w << "x" << ht << ": \"" << s.words << "\" is drawn " << s.drawn
                        << " px wide where \"" << widest.words << "\" gives "
                        << s.laidOut * perUnit;
                    ++grouped;
                }
            }
            EXPECT_GE(grouped, 5) << w << "x" << ht;
        }
    }
}

// One window made twice as big: every image of text on it, the bars' numbers and the name's
// mark included, is drawn again at the new scale, and back again after.
TEST_F(WindowScreens, AResizeRedrawsEveryImageAtTheNewScale) {
    Harness h;
    h.newGame();
    h.nextDay();
    draw(h);
    platform::sdl::Renderer& r = frame_->renderer();
    auto heights = [&](int w, int ht) {
        r.prepare(h.game->engine, Viewport::fit(w, ht), {});
        std::map<const GameObject*, std::vector<int>> out;
        for (const auto& l : r.drawnLines()) out[l.owner].push_back(l.drawn.h);
        return out;
    };
    const auto small = heights(540, 960);
    const auto big = heights(1080, 1920);
    const auto again = heights(540, 960);
    int bars = 0, marks = 0;
    for (const auto& [owner, hs] : small) {
        auto it = big.find(owner);
        ASSERT_NE(it, big.end()) << owner->name;
        ASSERT_EQ(it->second.size(), hs.size()) << owner->name;
        for (size_t i = 0; i < hs.size(); ++i)
            EXPECT_NEAR(it->second[i], 2 * hs[i], 3) << owner->name << " line " << i;
        EXPECT_EQ(again.at(owner), hs) << owner->name;
        if (owner->GetComponent<platform::ProgressBar>()) ++bars;
        if (auto* t = owner->GetComponent<platform::Text>(); t && !t->trailingMark.empty()) ++marks;
    }
    EXPECT_GE(bars, 6);
    EXPECT_GE(marks, 1);
}

// A label is drawn when its box holds pixels that stand out from the box's own background.
TEST_F(WindowScreens, LabelsAndCaptionsAreDrawnInTheirBoxes) {
    struct Case {
        const char* screen;
        std::vector<const char*> names;
    };
    const std::vector<Case> cases = {
        {"title", {"versionText", "tagline", "newGameButtonClick", "continueGameButton"}},
        {"form",
         {"formTitle", "nameInputField", "lastNameInputField", "startButton", "femaleButton",
          "maleButton"}},
        {"main after three days",
         {"playerNameGamePanel", "dayText", "ageText", "hoursLeftText", "playerMoneyText",
          "healthBarLabel", "daybutton", "quitButton"}},
        {"pop-up", {"headerText", "popUpText", "closePopUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Harness h;
        for (const Screen& s : screens())
            if (std::string(s.name) == c.screen) s.reach(h);
        draw(h);
        for (const char* name : c.names) {
            SDL_Rect r = pixelsOf(object(h, name));
            ASSERT_GT(r.w, 8) << name;
            // The background: just inside the left edge, halfway down, where no text reaches.
            Color bg = pixel(r.x + 4, r.y + r.h / 2);
            int drawn = count(r, [&](Color p) { return distance(p, bg) > 150; });
            EXPECT_GT(drawn, 20) << name << " shows nothing over its background";
        }
    }
}

// A stat bar fills its share of the track, and a value past either end stays inside it.
TEST_F(WindowScreens, StatBarsFillTheirShareOfTheTrack) {
    Harness h;
    h.newGame();
    auto& bar = *object(h, "healthBar").GetComponent<platform::ProgressBar>();
    for (float value : {-20.0f, 0.0f, 37.0f, 100.0f, 150.0f}) {
        SCOPED_TRACE(value);
        bar.currentPercent = value;
        draw(h);
        SDL_Rect r = pixelsOf(bar.gameObject());
        const int y = r.y + r.h / 2;
        int filled = 0;
        for (int x = r.x - 4; x < r.x + r.w + 4; ++x)
            if (distance(pixel(x, y), bar.fillColor) < 40) ++filled;
        EXPECT_NEAR(filled, std::clamp(value, 0.0f, 100.0f) / 100 * r.w, 3);
    }
}

// The modal pop-up dims everything around its card and catches every click outside it.
TEST_F(WindowScreens, PopUpDimsAndBlocksTheWholeScreen) {
    Harness h;
    h.newGame();
    h.nextDay();
    draw(h);
    const SDL_Rect day = pixelsOf(object(h, "daybutton"));
    const std::vector<std::pair<int, int>> outside = {
        {2, 2},          {537, 2}, {2, 957}, {537, 957}, {day.x + day.w / 2, day.y + day.h / 2},
        {day.x + 8, 300}};
    std::vector<Color> before;
    for (auto [x, y] : outside) before.push_back(pixel(x, y));

    h.play("press onTravelButtonClicked");
    draw(h);
    const Color dim = object(h, "infoPopUp").GetComponent<platform::Panel>()->color;
    for (size_t i = 0; i < outside.size(); ++i) {
        auto [x, y] = outside[i];
        EXPECT_LE(distance(pixel(x, y), blend(before[i], dim)), 9) << "at " << x << "," << y;
    }
    const SDL_Rect card = pixelsOf(object(h, "popUpCard"));
    EXPECT_EQ(distance(pixel(card.x + card.w / 2, card.y + card.h / 2),
                       object(h, "popUpCard").GetComponent<platform::Panel>()->color),
              0);

    // A finger on the dimmed day button does not start a day.
    WindowInput input(h.game->engine);
    int firstDay = h.record().firstDay;
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, day.x + day.w / 2, day.y + day.h / 2), vp());
    input.handle(mouse(SDL_MOUSEBUTTONUP, day.x + day.w / 2, day.y + day.h / 2), vp());
    h.play("wait 0.8");
    EXPECT_EQ(h.record().firstDay, firstDay);
    EXPECT_TRUE(h.game->popUp()->isShown());
}

// Where the frame shows the New game button, a click presses it: at the reference size,
// on a high-density screen (two pixels a point) and letterboxed either way.
TEST_F(WindowScreens, AClickLandsOnWhatTheFrameShowsThere) {
    struct Target {
        int w, h;
        float pixelsPerPoint;
    };
    for (Target t :
         {Target{540, 960, 1}, Target{1080, 1920, 2}, Target{900, 800, 1}, Target{600, 1400, 1}}) {
        SCOPED_TRACE(std::to_string(t.w) + "x" + std::to_string(t.h));
        resize(t.w, t.h);
        Harness h;
        h.play("wait 0.6");
        draw(h);
        // The title's only button in the accent colour.
        const Color accent = object(h, "newGameButtonClick").GetComponent<platform::Panel>()->color;
        SDL_Rect b = boxOf(accent);
        ASSERT_GT(b.w, 0);
        int x = static_cast<int>((b.x + b.w / 2) / t.pixelsPerPoint);
        int y = static_cast<int>((b.y + b.h / 2) / t.pixelsPerPoint);
        WindowInput input(h.game->engine);
        input.handle(mouse(SDL_MOUSEMOTION, x, y), vp(), t.pixelsPerPoint);
        input.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), vp(), t.pixelsPerPoint);
        input.handle(mouse(SDL_MOUSEBUTTONUP, x, y), vp(), t.pixelsPerPoint);
        h.play("wait 0.6");
        EXPECT_TRUE(object(h, "inputNamePanel").activeInHierarchy());
        EXPECT_FALSE(object(h, "firstStartPanel").activeInHierarchy());
    }
}

// Pressing a button darkens it, and the pressed look goes when the pointer lets go.
TEST_F(WindowScreens, AHeldButtonLooksPressed) {
    Harness h;
    h.newGame();
    GameObject& college = object(h, "collegeButton");
    draw(h);
    SDL_Rect r = pixelsOf(college);
    const int cx = r.x + 6, cy = r.y + r.h / 2;
    const Color normal = pixel(cx, cy);
    Interaction held;
    held.pressed = &college;
    draw(h, held);
    EXPECT_GT(distance(normal, pixel(cx, cy)), 20);
    draw(h);
    EXPECT_EQ(pixel(cx, cy), normal);
}

// The keyboard reaches what a finger can: Tab and Enter, typing, Escape, Space.
TEST_F(WindowScreens, KeysFocusTypeGoBackAndMoveTheDayOn) {
    Harness h;
    h.play("wait 0.6");
    WindowInput input(h.game->engine);
    auto send = [&](const SDL_Event& e) {
        input.handle(e, vp());
        h.play("wait 0.02");
        input.afterFrame();
    };
    draw(h);

    // Continue is not interactable without a saved life, so the ring starts on New game.
    send(key(SDLK_TAB));
    ASSERT_NE(input.focused(), nullptr);
    EXPECT_EQ(input.focused()->name, "newGameButtonClick");
    send(key(SDLK_RETURN));
    h.play("wait 0.6");
    ASSERT_TRUE(object(h, "inputNamePanel").activeInHierarchy());

    send(key(SDLK_TAB));
    ASSERT_NE(input.focused(), nullptr);
    EXPECT_EQ(input.focused()->name, "nameInputField");
    EXPECT_TRUE(input.wantsText());
    auto& first = *object(h, "nameInputField").GetComponent<platform::InputField>();
    send(text("Zo\xC3\xAB"));  // "Zoë"
    EXPECT_EQ(first.text(), "Zo\xC3\xAB");
    send(key(SDLK_BACKSPACE));
    EXPECT_EQ(first.text(), "Zo");  // the whole two-byte letter went
    // A letter of several code points goes whole: a base with its mark, an emoji sequence.
    for (const char* letter : {"e\xCC\x81", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8E\x93",
                               "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"}) {
        send(text(letter));
        EXPECT_EQ(first.text(), std::string("Zo") + letter);
        send(key(SDLK_BACKSPACE));
        EXPECT_EQ(first.text(), "Zo") << letter;
    }
    send(key(SDLK_n));  // a letter in a field, not the day shortcut
    send(text(std::string(40, 'a').c_str()));
    EXPECT_EQ(static_cast<int>(first.text().size()), first.characterLimit);
    send(key(SDLK_TAB, KMOD_LSHIFT));
    EXPECT_NE(input.focused(), &object(h, "nameInputField"));

    // Escape is the form's Cancel: back to the title.
    send(key(SDLK_ESCAPE));
    h.play("wait 0.7");
    EXPECT_TRUE(object(h, "firstStartPanel").activeInHierarchy());

    Harness life;
    life.newGame();
    WindowInput keys(life.game->engine);
    int before = life.record().firstDay;
    keys.handle(key(SDLK_SPACE), vp());
    keys.handle(key(SDLK_n), vp());  // the day button waits for the day to finish: no second day
    life.play("wait 0.8");
    EXPECT_EQ(life.record().firstDay, before + 1);
    keys.handle(key(SDLK_n), vp());
    life.play("wait 0.8");
    EXPECT_EQ(life.record().firstDay, before + 2);

    // Escape closes the topmost thing first: the pop-up over the profile, then the profile.
    life.play("press onProfileButtonClick");
    life.game->popUp()->popUp("A letter from home");
    life.play("wait 0.02");
    keys.handle(key(SDLK_ESCAPE), vp());
    EXPECT_FALSE(life.game->popUp()->isShown());
    EXPECT_TRUE(object(life, "profilePanel").activeInHierarchy());
    keys.handle(key(SDLK_ESCAPE), vp());
    EXPECT_FALSE(object(life, "profilePanel").activeInHierarchy());
}

// A long log read half-way up, the phone turned in the window: what was read stays at the
// frame's top while the rest of the log is measured at its new width a piece a frame, and
// lines that only grew taller bring no "New entries" marker.
TEST_F(WindowScreens, TurningThePhoneWithALongLogKeepsWhatIsReadAndSaysNothingNew) {
    Harness h;
    h.newGame();
    while (h.record().dayCount < 400) {
        h.nextDay();
        if (h.game->popUp()->isShown()) h.play("press closePopUp");
        if (object(h, "wendlorPopUp").activeSelf()) h.play("press wendlorPopUp Back");
    }
    auto* log = object(h, "descriptionText").GetComponent<platform::Text>();
    ASSERT_GE(log->text().size(), platform::Text::kByParagraphFrom) << "measured by paragraphs";
    GameObject& frame = object(h, "textScrollRect");
    GameObject& content = object(h, "textToMove");
    auto topLine = [&] {
        const float above = content.rect.local.top() - frame.rect.local.top();
        const platform::TextBlock& b = log->layout(content.rect.local.w);
        for (const auto& line : b.lines)
            if (line.top >= above - 1) {
                std::string words;
                for (const auto& run : line.runs) words += run.text;
                return words;
            }
        return std::string();
    };
    resize(390, 844);
    draw(h);
    frame.GetComponent<platform::ScrollView>()->scrollBy(-20000);
    h.play("wait 0.1");
    draw(h);
    const std::string read = topLine();
    ASSERT_FALSE(read.empty());
    resize(640, 360);  // a narrower log: its lines grow taller
    draw(h);
    EXPECT_FALSE(log->measuredExactly()) << "a turn measures only what is shown at once";
    for (int i = 0; i < 400 && !log->measuredExactly(); ++i) {
        h.play("wait 0.02");
        draw(h);
    }
    EXPECT_TRUE(log->measuredExactly());
    EXPECT_EQ(topLine(), read);
    EXPECT_FALSE(object(h, "textScrollRectNewEntries").activeSelf()) << "nothing new was logged";
}

// Turning the phone, the focus stays where it was, on the main screen and on an open pop-up,
// and the keys go on from there on the new layout.
TEST_F(WindowScreens, TurningThePhoneKeepsTheFocus) {
    Harness h;
    h.newGame();
    WindowInput input(h.game->engine);
    auto press = [&](SDL_Keycode k) { send(input, h, key(k), vp()); };
    auto focused = [&] { return input.focused() ? input.focused()->name : std::string("nothing"); };
    resize(390, 844);
    draw(h);
    input.afterFrame();
    for (int i = 0; i < 40 && focused() != "workButton"; ++i) press(SDLK_TAB);
    ASSERT_EQ(focused(), "workButton");
    resize(844, 390);
    draw(h);
    press(SDLK_TAB);
    EXPECT_EQ(focused(), "selfButton") << "Tab goes on from where the focus stood";
    press(SDLK_RETURN);
    ASSERT_TRUE(object(h, "selfPanel").activeInHierarchy()) << "Enter pressed the focused button";
    press(SDLK_ESCAPE);
    EXPECT_EQ(focused(), "selfButton");

    h.play("press onTravelButtonClicked\nwait 0.5");
    input.afterFrame();
    ASSERT_EQ(focused(), "closePopUp");
    resize(390, 844);
    draw(h);
    EXPECT_EQ(focused(), "closePopUp");
    press(SDLK_RETURN);
    EXPECT_FALSE(h.game->popUp()->isShown()) << "Enter answered the pop-up";
}

// A pop-up takes the focus on its button as it opens, so Enter answers it; closed, the focus
// is back on what opened it, for pop-ups over the main screen and over an activity screen.
TEST_F(WindowScreens, FocusGoesToAPopUpAndBackWhenItCloses) {
    Harness h;
    h.newGame();
    WindowInput input(h.game->engine);
    auto send = [&](const SDL_Event& e) {
        input.handle(e, vp());
        h.play("wait 0.02");
        input.afterFrame();
    };
    draw(h);
    input.afterFrame();
    auto focusOn = [&](const std::string& name) {
        for (int i = 0; i < 40 && !(input.focused() && input.focused()->name == name); ++i)
            send(key(SDLK_TAB));
        ASSERT_NE(input.focused(), nullptr);
        ASSERT_EQ(input.focused()->name, name);
    };
    focusOn("onTravelButtonClicked");
    send(key(SDLK_RETURN));
    ASSERT_TRUE(h.game->popUp()->isShown());
    ASSERT_NE(input.focused(), nullptr) << "the pop-up's button has the focus";
    EXPECT_EQ(input.focused()->name, "closePopUp");
    send(key(SDLK_RETURN));
    EXPECT_FALSE(h.game->popUp()->isShown()) << "Enter answered the pop-up";
    ASSERT_NE(input.focused(), nullptr);
    EXPECT_EQ(input.focused()->name, "onTravelButtonClicked");

    // An activity screen, a pop-up over it, and back twice.
    focusOn("collegeButton");
    send(key(SDLK_RETURN));
    ASSERT_NE(input.focused(), nullptr) << "the college screen's first button";
    focusOn("studyHarder");
    send(key(SDLK_RETURN));
    ASSERT_TRUE(h.game->popUp()->isShown());
    EXPECT_EQ(input.focused()->name, "closePopUp");
    send(key(SDLK_RETURN));
    ASSERT_NE(input.focused(), nullptr);
    EXPECT_EQ(input.focused()->name, "studyHarder");
    send(key(SDLK_ESCAPE));
    ASSERT_NE(input.focused(), nullptr);
    EXPECT_EQ(input.focused()->name, "collegeButton");
}

// A pop-up that comes with a continued life (the report card of the term the saved life
// ended) takes the focus as any pop-up does, however the screen under it was reached: Enter
// answers it at once.
TEST_F(WindowScreens, APopUpShownOnContinueTakesTheFocus) {
    TempDir dir;
    {
        Harness first = onDisk(dir);
        first.newGame();
        while (first.record().dayCount < 105) {
            first.nextDay();
            if (first.record().firstDay == 40) first.play("press wendlorPopUp Back");
            if (first.game->popUp()->isShown()) first.play("press closePopUp");
        }
        first.play("press quitButton\npress onQuitYesButtonClicked\nwait 0.5");
    }
    Harness h = onDisk(dir);
    WindowInput input(h.game->engine);
    auto send = [&](const SDL_Event& e) {
        input.handle(e, vp());
        h.play("wait 0.02");
        input.afterFrame();
    };
    h.play("wait 0.6");
    draw(h);
    input.afterFrame();
    // Pressed by a finger, as a player does.
    const SDL_Rect r = pixelsOf(object(h, "continueGameButton"));
    send(mouse(SDL_MOUSEBUTTONDOWN, r.x + r.w / 2, r.y + r.h / 2));
    send(mouse(SDL_MOUSEBUTTONUP, r.x + r.w / 2, r.y + r.h / 2));
    for (int i = 0; i < 90; ++i) {
        h.play("wait 0.02");
        input.afterFrame();
    }
    ASSERT_TRUE(h.game->popUp()->isShown());
    ASSERT_NE(h.output("popup").find("Report card"), std::string::npos) << h.output("popup");
    ASSERT_NE(input.focused(), nullptr) << "the report card's button has the focus";
    EXPECT_EQ(input.focused()->name, "closePopUp");
    send(key(SDLK_RETURN));
    EXPECT_FALSE(h.game->popUp()->isShown()) << "Enter answered it";
}

// A screen opens on what it is for: the profile on its own first button (not the link to our
// page), the diary on its field, where letters are typed at once and Enter searches; on the
// chart the arrow keys step the days as its two buttons do.
TEST_F(WindowScreens, AScreenOpensOnItsFirstThingAndItsKeysDoWhatItOffers) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 3; ++i) h.nextDay();
    WindowInput input(h.game->engine);
    auto settle = [&] {
        for (int i = 0; i < 30; ++i) {
            h.play("wait 0.02");
            input.afterFrame();
        }
    };
    auto send = [&](const SDL_Event& e) {
        input.handle(e, vp());
        settle();
    };
    auto focused = [&] { return input.focused() ? input.focused()->name : std::string("nothing"); };
    draw(h);
    input.afterFrame();
    h.play("press onProfileButtonClick");
    settle();
    EXPECT_EQ(focused(), "showMilestones");
    h.play("press showDiary");
    settle();
    EXPECT_EQ(focused(), "diarySearchField");
    send(text("slept"));
    send(key(SDLK_RETURN));
    EXPECT_EQ(h.show("diarySearchField"), "slept");
    EXPECT_EQ(h.show("diaryResultText"), "3 days hold \"slept\", the newest first.");
    EXPECT_EQ(focused(), "diarySearchField") << "the field keeps the focus for another word";

    h.play("press diaryPanel Back\npress showChart");
    settle();
    const std::string last = h.show("pickedDayText");
    ASSERT_EQ(last.rfind("<b>Day 3</b>", 0), 0u) << last;
    send(key(SDLK_LEFT));
    EXPECT_EQ(h.show("pickedDayText").rfind("<b>Day 2</b>", 0), 0u) << h.show("pickedDayText");
    send(key(SDLK_RIGHT));
    EXPECT_EQ(h.show("pickedDayText"), last);
}

// On a phone either way up, every button of the main screen is a finger's size (44 x 44 CSS
// px or more) with 8 px or more between any two, measured on the laid-out screen as the
// window fits it, and all of it on the screen; New life and Quit stand apart from the
// activities, beside the day button.
TEST_F(WindowScreens, TheMainScreensButtonsAreFingerSizedAndApartOnAPhone) {
    Harness h;
    h.newGame();
    // The log's "New entries" marker too, as it shows when lines arrive while scrolled up.
    object(h, "textScrollRectNewEntries").SetActive(true);
    h.game->engine.layout();
    std::vector<GameObject*> buttons;
    for (GameObject* o : platform::activeClickables(h.game->engine))
        if (o->GetComponent<platform::Button>() && o->name != "onProfilePopUp" &&
            o->name != "pickAtClick")
            buttons.push_back(o);
    // The day button, ten activities, New life, Quit and the marker.
    ASSERT_GE(buttons.size(), 14u);
    for (auto [w, hgt] :
         {std::pair{360, 640}, std::pair{390, 844}, std::pair{640, 360}, std::pair{844, 390}}) {
        const Viewport fit = Viewport::fit(w, hgt);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        h.game->engine.setCanvasSize(fit.canvas);  // laid out on the phone's own shape
        const Rect screen = h.game->engine.canvasRect();
        for (GameObject* o : buttons) {
            const Rect& r = o->rect.world;
            EXPECT_GE(r.w * fit.scale, 44.0f) << o->name;
            EXPECT_GE(r.h * fit.scale, 44.0f) << o->name;
            EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.right() <= screen.right() &&
                        r.top() <= screen.top())
                << o->name << " lies off the screen";
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Rect& a = buttons[i]->rect.world;
                const Rect& b = buttons[j]->rect.world;
                const float apartX = std::max(b.x - a.right(), a.x - b.right());
                const float apartY = std::max(b.y - a.top(), a.y - b.top());
                EXPECT_GE(std::max(apartX, apartY) * fit.scale, 8.0f)
                    << buttons[i]->name << " and " << buttons[j]->name;
            }
        // Quit and New life share the day button's row, not the activities' rows.
        const Rect& day = object(h, "daybutton").rect.world;
        const Rect& activities = object(h, "activityButtons").rect.world;
        for (const char* name : {"quitButton", "newGameLoad"}) {
            EXPECT_EQ(object(h, name).rect.world.y, day.y) << name;
            EXPECT_GE(object(h, name).rect.world.x, day.right()) << name;
            EXPECT_LT(object(h, name).rect.world.top(), activities.y) << name;
        }
    }
}

// On a phone held upright, 360 x 640 or 390 x 844, everything a finger can press on every
// screen is 44 x 44 CSS px or more, and 8 px or more from every other such thing.
TEST_F(WindowScreens, EveryPressableThingIsFingerSizedAndApartOnAPhone) {
    std::vector<Screen> all = screens();
    for (const char* reach :
         {"press showChart", "press showDiary\ntype diarySearchField slept\npress onDiarySearch",
          "press showHall", "press showSettings", "press showMilestones"})
        all.push_back({reach, [reach](Harness& h) {
                           h.newGame();
                           for (int i = 0; i < 3; ++i) h.nextDay();
                           h.play(std::string("press onProfileButtonClick\n") + reach);
                       }});
    for (const char* reach :
         {"press workButton", "press workButton\npress onPartTimeJobsButtonClick\nwait 1",
          "press selfButton", "press clubButton", "press lotteryButton", "press licenseButton",
          "press assetsButton", "press assetsButton\npress onVehiclesButtonClicked",
          "press relationshipButton\npress datingAppButton",
          "press collegeButton\npress getClassmates\nwait 2\npress classmateNameButton0",
          "press collegeButton\npress getTeacher\nwait 2",
          "press assetsButton\npress onVehiclesButtonClicked\npress buyVehicles\nwait 3",
          "press assetsButton\npress onVehiclesButtonClicked\npress buyVehicles\nwait 3\n"
          "press assetOffer1",
          "press relationshipButton\npress getRelationships\npress relationshipButtonActivate",
          "press selfButton\npress onGymButtonClicked"})
        all.push_back({reach, [reach](Harness& h) {
                           h.newGame();
                           h.play(reach);
                       }});
    for (const Screen& screen : all) {
        SCOPED_TRACE(screen.name);
        Harness h;
        screen.reach(h);
        draw(h);
        std::vector<GameObject*> pressable;
        for (GameObject* o : platform::activeClickables(h.game->engine))
            if (platform::reachable(h.game->engine, *o)) pressable.push_back(o);
        for (auto [w, hgt] : {std::pair{360, 640}, std::pair{390, 844}}) {
            const Viewport fit = Viewport::fit(w, hgt);
            const float scale = fit.scale;
            h.game->engine.setCanvasSize(fit.canvas);  // laid out on the phone's own shape
            for (GameObject* o : pressable) {
                EXPECT_GE(o->rect.world.w * scale, 44.0f) << o->name << " at " << w;
                EXPECT_GE(o->rect.world.h * scale, 44.0f) << o->name << " at " << w;
            }
            for (size_t i = 0; i < pressable.size(); ++i)
                for (size_t j = i + 1; j < pressable.size(); ++j) {
                    // What shows of each: a row half scrolled out is cut by its list.
                    const Rect a = pressable[i]->rect.world.intersect(pressable[i]->rect.clip);
                    const Rect b = pressable[j]->rect.world.intersect(pressable[j]->rect.clip);
                    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) continue;  // out of sight
                    const float apart = std::max(std::max(b.x - a.right(), a.x - b.right()),
                                                 std::max(b.y - a.top(), a.y - b.top()));
                    EXPECT_GE(apart * scale, 8.0f)
                        << pressable[i]->name << " and " << pressable[j]->name << " at " << w;
                }
        }
    }
}

// A phone held upright is filled to its edges, however tall: the canvas covers the whole
// frame, the status stands at its top, the day button at its bottom, and the life log takes
// all the height between the status and the buttons (no unused band anywhere).
TEST_F(WindowScreens, AnUprightPhoneIsFilledToItsEdges) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 2; ++i) h.nextDay();
    struct Size {
        int w, h;
    };
    float logAt360 = 0;
    for (Size size : {Size{360, 640}, Size{390, 844}, Size{360, 800}, Size{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        resize(size.w, size.h);
        draw(h);
        const SDL_Rect canvas = vp().canvasPixels();
        EXPECT_EQ(canvas.x, 0);
        EXPECT_EQ(canvas.y, 0);
        EXPECT_EQ(canvas.w, size.w);
        EXPECT_GE(canvas.h, size.h - 1);
        EXPECT_LE(canvas.h, size.h + 1);
        // The corners show the game's own colours, not a band around it.
        EXPECT_LE(distance(pixel(1, 1), ui::palette::header), 12);
        EXPECT_LE(distance(pixel(1, size.h - 2), ui::palette::paper), 12);

        const float px = vp().scale;  // pixels per canvas unit
        const Rect& status = object(h, "statusArea").rect.world;
        const Rect& log = object(h, "textScrollRect").rect.world;
        const Rect& menu = object(h, "activityButtons").rect.world;
        const Rect& day = object(h, "daybutton").rect.world;
        EXPECT_LE(std::abs(pixelsOf(object(h, "statusArea")).y), 1);
        EXPECT_LE(day.y * px, 16 * px + 1) << "the day button stands at the bottom";
        // In canvas units: the margins of the reference screen, however tall.
        EXPECT_LE(status.y - log.top(), 8.0f) << "the log hangs under the status";
        EXPECT_LE(log.y - menu.top(), 12.0f) << "the log reaches down to the buttons";
        EXPECT_GT(log.h, 0.0f);
        if (size.w == 360 && size.h == 640) logAt360 = log.h;
        // A taller phone gives all its extra height to the log.
        const float extra = vp().canvas.y - platform::kCanvasHeight;
        EXPECT_NEAR(log.h, logAt360 + extra, 1.0f);
    }
}

// Held sideways (a canvas 540 high), the title, the form and the main screen still show all
// they hold: with the real fonts every text fits its box, every card and every pressable
// thing lies on the screen, and each pressable thing is a finger's size, 8 px from the others.
TEST_F(WindowScreens, TheTitleTheFormAndTheMainScreenFitAPhoneHeldSideways) {
    std::vector<std::pair<std::string, std::function<std::unique_ptr<Harness>()>>> all;
    for (const Screen& screen : screens())
        for (const char* name : {"title", "form", "main after three days"})
            if (std::string(screen.name) == name)
                all.push_back({name, [&screen] {
                                   auto h = std::make_unique<Harness>();
                                   screen.reach(*h);
                                   return h;
                               }});
    // The title with a problem said and its own button: the life is played in another game.
    TempDir dir;
    std::unique_ptr<Harness> playing;
    auto onTheDisk = [&dir] {
        HarnessOptions o;
        o.dataDir = dir.path;
        return std::make_unique<Harness>(std::move(o));
    };
    all.push_back({"title, the life played elsewhere", [&] {
                       playing = onTheDisk();
                       auto h = onTheDisk();
                       h->play("wait 0.6");
                       EXPECT_TRUE(object(*h, "Quit").activeInHierarchy()) << "its own button";
                       return h;
                   }});
    for (auto& [name, reach] : all) {
        SCOPED_TRACE(name);
        const std::unique_ptr<Harness> life = reach();
        Harness& h = *life;
        for (auto [w, ht] : {std::pair{844, 390}, std::pair{640, 360}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
            resize(w, ht);
            draw(h);
            const Rect page = h.game->engine.canvasRect();
            auto onScreen = [&](const Rect& r) {
                return r.x >= page.x - 0.5f && r.y >= page.y - 0.5f &&
                       r.right() <= page.right() + 0.5f && r.top() <= page.top() + 0.5f;
            };
            EXPECT_GT(everyShownTextFits(*h.game->engine.root()), 3);
            for (const char* card : {"firstStartPanel", "inputNamePanel"}) {
                const GameObject* o = platform::findAnywhere(h.game->engine, card);
                EXPECT_TRUE(!o || !o->activeInHierarchy() || onScreen(o->rect.world))
                    << card << " runs off the screen";
            }
            std::vector<Rect> pressable;
            for (GameObject* o : platform::activeClickables(h.game->engine)) {
                if (!platform::reachable(h.game->engine, *o)) continue;
                const Rect& r = o->rect.world;
                EXPECT_TRUE(onScreen(r)) << o->name << " lies off the screen";
                EXPECT_GE(std::min(r.w, r.h) * vp().scale, 44.0f) << o->name;
                for (const Rect& other : pressable)
                    EXPECT_GE(std::max(std::max(other.x - r.right(), r.x - other.right()),
                                       std::max(other.y - r.top(), r.y - other.top())) *
                                  vp().scale,
                              8.0f)
                        << o->name << " stands too close to another";
                pressable.push_back(r);
            }
            EXPECT_GE(pressable.size(), 4u);
        }
    }
}

// A phone held sideways, a desktop window and a tablet are filled to their edges too: the
// canvas covers the whole frame and its corners show the game's own colours. Held sideways,
// the log runs down one side at the frame's full height, beside the status and the buttons;
// a tablet held upright gives its width to the status, the log and the buttons.
TEST_F(WindowScreens, ASidewaysPhoneADesktopAndATabletAreFilledToTheirEdges) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 2; ++i) h.nextDay();
    struct Size {
        int w, h;
    };
    for (Size size :
         {Size{844, 390}, Size{640, 360}, Size{1600, 900}, Size{1024, 768}, Size{768, 1024}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        resize(size.w, size.h);
        draw(h);
        const SDL_Rect canvas = vp().canvasPixels();
        EXPECT_LE(std::abs(canvas.x), 1);
        EXPECT_LE(std::abs(canvas.y), 1);
        EXPECT_GE(canvas.w, size.w - 1);
        EXPECT_GE(canvas.h, size.h - 1);
        for (auto [x, y] : {std::pair{1, 1}, std::pair{size.w - 2, 1}, std::pair{1, size.h - 2},
                            std::pair{size.w - 2, size.h - 2}})
            EXPECT_GT(distance(pixel(x, y), platform::sdl::Renderer::kLetterbox), 12)
                << "a band at " << x << "," << y;

        const Rect page = h.game->engine.canvasRect();
        const Rect& status = object(h, "statusArea").rect.world;
        const Rect& log = object(h, "textScrollRect").rect.world;
        const Rect& menu = object(h, "activityButtons").rect.world;
        const Rect& day = object(h, "daybutton").rect.world;
        EXPECT_NEAR(status.top(), page.top(), 0.5f) << "the status stands at the top";
        EXPECT_NEAR(day.y, 16, 0.5f) << "the day button stands at the bottom";
        if (size.w > size.h) {
            // The log beside the status, each in its own column, the log the whole height.
            EXPECT_LE(log.right(), status.x) << "the log lies left of the status";
            EXPECT_LE(log.right(), menu.x);
            EXPECT_NEAR(status.right(), page.right(), 0.5f);
            EXPECT_NEAR(log.x, 16, 0.5f);
            EXPECT_GE(log.h, page.h - 32.5f) << "the log takes the screen's height";
            EXPECT_GE(status.x - log.right(), 8.0f);
            EXPECT_LE(menu.top(), status.y) << "the buttons stand under the status";
        } else {
            EXPECT_NEAR(status.w, page.w, 0.5f) << "the status is as wide as the tablet";
            EXPECT_NEAR(menu.w, page.w - 32, 0.5f);
            EXPECT_GE(log.w, page.w - 40.5f);
            EXPECT_LE(status.y - log.top(), 8.0f) << "the log hangs under the status";
        }
    }
}

double contrast(Color a, Color b);  // below, with the focus ring

// Every text stands at 4.5:1 or better from what it is drawn on: the labels on the screen,
// the cards and the status area, and every kind of button's caption, usable or not, as the
// window draws them (a see-through button on the screen behind it).
TEST(Palette, EveryTextStandsAtLeastFourAndAHalfToOneFromItsBackground) {
    namespace pal = ui::palette;
    using platform::sdl::Renderer;
    struct Pair {
        std::string what;
        Color text, background;
    };
    std::vector<Pair> pairs = {
        {"body on the screen", pal::ink, pal::paper},
        {"body on a card", pal::ink, pal::card},
        {"secondary text on the screen", pal::muted, pal::paper},
        {"secondary text on a card", pal::muted, pal::card},
        {"the status", pal::onHeader, pal::header},
        {"a placeholder in a field", Renderer::kPlaceholder, pal::card},
        {"a bar's number", pal::onHeader, pal::header},
    };
    GameObject root("root");
    using platform::ButtonRole;
    const std::vector<std::pair<const char*, ButtonRole>> roles = {
        {"primary", ButtonRole::Primary},
        {"secondary", ButtonRole::Secondary},
        {"danger", ButtonRole::Danger},
        {"ghost", ButtonRole::Ghost}};
    for (auto [name, role] : roles) {
        platform::Button& b = ui::button(root, name, "Start my life", role, nullptr);
        const Color fill = b.gameObject().GetComponent<platform::Panel>()->color;
        const Color caption = b.caption()->color;
        for (Color under : {pal::paper, pal::card}) {
            const Color shown = blend(under, fill);
            pairs.push_back({std::string(name) + " button", caption, shown});
            pairs.push_back({std::string(name) + " button, not yet usable",
                             Renderer::disabledCaption(channel(fill, 0) > 0),
                             blend(under, Renderer::disabledFill(fill))});
        }
    }
    for (const Pair& p : pairs)
        EXPECT_GE(contrast(p.text, p.background), 4.5)
            << p.what << ": " << std::hex << p.text << " on " << p.background;
}

// Scrolled up, the log does not jump away from what is being read when lines arrive: a
// "New entries" marker says more lies below, and pressing it goes down to them.
TEST_F(WindowScreens, NewEntriesBelowAScrolledUpLogShowAMarker) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 6; ++i) h.nextDay();
    GameObject& frame = object(h, "textScrollRect");
    GameObject& marker = object(h, "textScrollRectNewEntries");
    auto* log = object(h, "descriptionText").GetComponent<platform::Text>();
    auto* sv = frame.GetComponent<platform::ScrollView>();
    auto atNewest = [&] { return sv->content->rect.world.y >= frame.rect.world.y - 1; };
    h.play("wait 0.1");
    ASSERT_TRUE(atNewest());
    log->appendText("A line while the newest are in view\n");
    h.play("wait 0.1");
    EXPECT_FALSE(marker.activeSelf()) << "following the log, nothing is said";

    sv->scrollBy(-400);
    h.play("wait 0.1");
    ASSERT_FALSE(atNewest());
    EXPECT_FALSE(marker.activeSelf()) << "scrolling up alone shows nothing";
    log->appendText("A line below the part in view\n");
    h.play("wait 0.1");
    ASSERT_TRUE(marker.activeInHierarchy());
    draw(h);
    EXPECT_TRUE(platform::reachable(h.game->engine, marker));
    h.play("press New entries\nwait 0.1");
    EXPECT_TRUE(atNewest());
    EXPECT_FALSE(marker.activeSelf());
}

// A new life's screen shows no part of the last life: its log stays hidden until the new
// life's values are in, as the status does.
TEST_F(WindowScreens, ANewLifeShowsNoneOfTheLastLifesLog) {
    TempDir dir;  // the last life saved, as a player's is
    Harness h = onDisk(dir);
    h.newGame();
    h.nextDay();
    h.play("press newGameLoad\npress confirmNewLife\nwait 0.6\npress newGameButtonClick\nwait 0.1");
    h.run("press confirmNewLife");  // asked again while the last life is kept
    h.play("wait 0.6\ntype nameInputField Bea\ntype lastNameInputField Lund\npress startButton");
    auto logDrawn = [&] {
        draw(h);
        int n = 0;
        for (const auto& l : frame_->renderer().drawnLines())
            if (l.owner->name == "descriptionText") ++n;
        return n;
    };
    // The last life reached day 2; the new one's first screen is day 1.
    for (int i = 0; i < 24; ++i) {
        h.play("wait 0.05");
        GameObject* log = platform::findAnywhere(h.game->engine, "descriptionText");
        if (log && logDrawn() > 0) {
            EXPECT_EQ(log->GetComponent<platform::Text>()->text().find("Day: 2"), std::string::npos)
                << "the last life's log shows under the new life, " << i * 50 << " ms in";
        }
    }
    ASSERT_GT(h.record().dayCount, 0);
    EXPECT_GT(logDrawn(), 0);
    EXPECT_NE(object(h, "descriptionText").GetComponent<platform::Text>()->text().find("Day: 1"),
              std::string::npos);
}

// While an activity screen is open the hours and the bank stay in sight under it.
TEST_F(WindowScreens, TheHoursAndTheBankStayInSightOnAnActivityScreen) {
    Harness h;
    h.newGame();
    h.play("press collegeButton\npress skipClass\npress closePopUp\nwait 0.1");
    draw(h);
    GameObject& status = object(h, "collegeLifePanel Status");
    const std::string hours = h.show("hoursLeftText");
    auto* line = status.GetComponent<platform::Text>();
    EXPECT_EQ(
        line->text().rfind(object(h, "hoursLeftText").GetComponent<platform::Text>()->text(), 0),
        0u)
        << line->text();
    EXPECT_NE(line->text().find(
                  ", Bank $" +
                  std::string(object(h, "playerMoneyText").GetComponent<platform::Text>()->text())),
              std::string::npos)
        << line->text();
    bool drawn = false;
    for (const auto& l : frame_->renderer().drawnLines())
        if (l.owner == &status) drawn = l.drawn.y + l.drawn.h <= vp().height;
    EXPECT_TRUE(drawn);
    EXPECT_GT(count(pixelsOf(status), [](Color c) { return distance(c, 0xF8FAFCFF) < 60; }), 20)
        << "the line stands out in light letters";
}

// The life log shows its newest lines; the wheel and a drag scroll it, a flick glides and
// stops at the end.
TEST_F(WindowScreens, LifeLogShowsTheNewestLinesAndScrolls) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 30; ++i) h.nextDay();
    draw(h);
    GameObject& view = object(h, "textScrollRect");
    GameObject& content = object(h, "textToMove");
    SDL_Rect v = pixelsOf(view);
    // The last day's heading (its colour tag) is in the lower half of the viewport.
    const Color heading = 0xFF3800FF;
    SDL_Rect lower{v.x, v.y + v.h / 2, v.w, v.h / 2};
    EXPECT_GT(count(lower, [&](Color p) { return distance(p, heading) < 60; }), 10);

    auto hidden = [&] {
        return content.rect.world.top() - view.rect.world.top();
    };  // above the top
    const float atEnd = hidden();
    ASSERT_GT(atEnd, 200);

    WindowInput input(h.game->engine);
    auto frame = [&](float dt) {
        input.beforeFrame(dt);
        h.game->engine.frame(dt);
        input.afterFrame();
    };
    const int cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    input.handle(mouse(SDL_MOUSEMOTION, cx, cy), vp());
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 3;  // away from the player: earlier lines
    input.handle(wheel, vp());
    frame(0.016f);
    const float afterWheel = hidden();
    EXPECT_LT(afterWheel, atEnd);

    // Dragging the text up by 100 pixels shows later lines by as much; the finger rested
    // before letting go, so nothing glides on.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, cx, cy, 1000), vp());
    input.handle(mouse(SDL_MOUSEMOTION, cx, cy - 100, 1400), vp());
    input.handle(mouse(SDL_MOUSEBUTTONUP, cx, cy - 100, 1500), vp());
    frame(0.016f);
    EXPECT_NEAR(hidden(), std::min(atEnd, afterWheel + 100 / vp().scale), 1.0f);

    // A quick flick towards the start glides on after the finger leaves, then stops.
    const float beforeFlick = hidden();
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, cx, cy - 60, 2000), vp());
    for (int i = 1; i <= 4; ++i)
        input.handle(mouse(SDL_MOUSEMOTION, cx, cy - 60 + i * 30, 2000 + i * 10), vp());
    input.handle(mouse(SDL_MOUSEBUTTONUP, cx, cy + 60, 2045), vp());
    EXPECT_TRUE(input.animating());
    int frames = 0;
    for (; input.animating() && frames < 600; ++frames) frame(0.016f);
    EXPECT_LT(frames, 600) << "the glide never stopped";
    EXPECT_LT(hidden(), beforeFlick - 120 / vp().scale - 10);  // further than the finger moved

    // A new day brings the newest lines back into view.
    h.nextDay();
    EXPECT_NEAR(hidden(), content.rect.world.h - view.rect.world.h, 1.0f);
}

// A long life costs no more to draw than a short one: only the lines in view are rasterised,
// and an unchanged screen is not drawn again.
TEST_F(WindowScreens, ALongLogRasterisesOnlyTheLinesInView) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 200; ++i) {
        h.nextDay();
        if (auto* promo = platform::findAnywhere(h.game->engine, "wendlorPopUp");
            promo && promo->activeSelf())
            promo->SetActive(false);
        if (h.game->popUp()->isShown()) h.game->popUp()->closePopUp();  // a report card
    }
    draw(h);
    auto* log = object(h, "descriptionText").GetComponent<platform::Text>();
    const float w = object(h, "descriptionText").rect.local.w;
    // Many screens of log, of which only the lines about the shown part are kept laid out.
    ASSERT_GT(log->height(w), 10 * 960);
    const platform::TextBlock& kept = log->layout(w);
    EXPECT_LT(kept.lines.size(), 250u);
    EXPECT_GT(kept.firstLine, 300u);  // the end of the log is what shows
    EXPECT_NEAR(kept.lines.back().top + kept.lines.back().height, log->height(w), 0.5f);
    EXPECT_LT(frame_->renderer().cachedLines(), 120u);

    platform::sdl::Renderer& r = frame_->renderer();
    EXPECT_FALSE(r.prepare(h.game->engine, vp(), {})) << "an unchanged screen counted as changed";
    h.nextDay();
    EXPECT_TRUE(r.prepare(h.game->engine, vp(), {}));
}

// After Enter on a gender button the ring stays where it was, so the next Tab goes on.
TEST_F(WindowScreens, TheFocusStaysOnTheFormAfterAGenderIsChosen) {
    Harness h;
    h.play("wait 0.6\npress newGameButtonClick\nwait 0.6");
    WindowInput input(h.game->engine);
    auto send = [&](const SDL_Event& e) {
        input.handle(e, vp());
        h.play("wait 0.02");
        input.afterFrame();
    };
    GameObject& female = object(h, "femaleButton");
    for (int i = 0; i < 8 && input.focused() != &female; ++i) send(key(SDLK_TAB));
    ASSERT_EQ(input.focused(), &female);
    send(key(SDLK_RETURN));
    EXPECT_EQ(h.game->player.gender, "");  // chosen on the form, stored at Start
    EXPECT_EQ(input.focused(), &female);
    EXPECT_TRUE(input.focusRingShown());
    send(key(SDLK_TAB));
    ASSERT_NE(input.focused(), nullptr);
    EXPECT_EQ(input.focused()->name, "PickRandomly");
    send(key(SDLK_TAB, KMOD_LSHIFT));
    ASSERT_NE(input.focused(), nullptr);
    EXPECT_EQ(input.focused()->name, "maleButton") << "the chosen button is passed over";
}

// Page Up / Page Down and the arrow keys scroll the life log, the pointer anywhere.
TEST_F(WindowScreens, PageKeysAndArrowsScrollTheLog) {
    Harness h;
    h.newGame();
    for (int i = 0; i < 30; ++i) h.nextDay();
    GameObject& view = object(h, "textScrollRect");
    GameObject& content = object(h, "textToMove");
    auto hidden = [&] { return content.rect.world.top() - view.rect.world.top(); };
    WindowInput input(h.game->engine);
    auto send = [&](SDL_Keycode k) {
        input.handle(key(k), vp());
        h.play("wait 0.02");
        input.afterFrame();
    };
    const float atEnd = hidden();
    send(SDLK_PAGEUP);
    const float page = atEnd - hidden();
    EXPECT_GT(page, view.rect.world.h * 0.5f);
    send(SDLK_UP);
    EXPECT_LT(hidden(), atEnd - page);
    send(SDLK_DOWN);
    EXPECT_NEAR(hidden(), atEnd - page, 1.0f);
    send(SDLK_PAGEDOWN);
    EXPECT_NEAR(hidden(), atEnd, 1.0f);
}

// WCAG contrast of two opaque colours.
double contrast(Color a, Color b) {
    auto lum = [](Color c) {
        auto lin = [](int v) {
            double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(channel(c, 24)) + 0.7152 * lin(channel(c, 16)) +
               0.0722 * lin(channel(c, 8));
    };
    double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A chosen choice (a text size, a theme, the column the hall ranks by) stands 3:1 or more
// from the choices beside it as the window draws them, in the light theme and the dark, and
// its caption 4.5:1 from it.
TEST_F(WindowScreens, AChosenChoiceStandsOutFromTheOthersInBothThemes) {
    struct Case {
        const char* theme;
        const char* reach;
        const char* chosen;
        const char* other;
    };
    const Case cases[] = {
        {"themeLight", "press showSettings", "textSizeStandard", "textSizeLarge"},
        {"themeDark", "press showSettings", "themeDark", "themeLight"},
        {"themeDark", "press showSettings", "textSizeStandard", "textSizeLargest"},
        {"themeLight", "press showHall", "rankBy_days", "rankBy_gpa"},
        {"themeDark", "press showHall", "rankBy_days", "rankBy_title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " " + c.chosen);
        Harness h;
        const bool dark = std::string(c.theme) == "themeDark";
        h.play(std::string("wait 0.6\npress showSettings\n") + (dark ? "press themeDark\n" : "") +
               "press settingsPanel Back\n" + c.reach);
        draw(h);
        // Inside the edge, away from the caption.
        auto fillOf = [&](const char* name) {
            SDL_Rect r = pixelsOf(object(h, name));
            return pixel(r.x + 4, r.y + r.h / 2);
        };
        const Color chosen = fillOf(c.chosen);
        EXPECT_GE(contrast(chosen, fillOf(c.other)), 3.0)
            << std::hex << chosen << " beside " << fillOf(c.other);
        // The caption's ink: the pixel of the box farthest from its fill.
        SDL_Rect r = pixelsOf(object(h, c.chosen));
        Color ink = chosen;
        for (int y = r.y + 2; y < r.y + r.h - 2; ++y)
            for (int x = r.x + 8; x < r.x + r.w - 8; ++x)
                if (distance(pixel(x, y), chosen) > distance(ink, chosen)) ink = pixel(x, y);
        EXPECT_GE(contrast(ink, chosen), 4.5) << std::hex << ink << " on " << chosen;
    }
}

// The ring stands out 3:1 against every button as drawn, on every screen.
TEST_F(WindowScreens, TheFocusRingStandsOutFromEveryButton) {
    using platform::sdl::Renderer;
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.name);
        Harness h;
        screen.reach(h);
        draw(h);
        for (GameObject* o : platform::activeClickables(h.game->engine)) {
            if (!platform::reachable(h.game->engine, *o)) continue;
            SDL_Rect r = pixelsOf(*o);
            // The button's own colour, inside its edge away from the caption; a see-through
            // button shows what lies under it.
            Color fill = pixel(r.x + 3, r.y + r.h / 2);
            double best = std::max(contrast(Renderer::kFocusInner, fill),
                                   contrast(Renderer::kFocusOuter, fill));
            EXPECT_GE(best, 3.0) << o->name;
        }
        // Drawn: the dark line right outside the focused button.
        platform::GameObject* first = nullptr;
        for (GameObject* o : platform::activeClickables(h.game->engine))
            if (platform::reachable(h.game->engine, *o) && !first) first = o;
        if (!first) continue;
        Interaction ui;
        ui.focused = first;
        ui.focusRing = true;
        draw(h, ui);
        SDL_Rect r = pixelsOf(*first);
        int dark = 0;
        for (int d = 1; d <= 6; ++d)
            if (distance(pixel(r.x + r.w / 2, r.y - d), Renderer::kFocusInner) < 40) ++dark;
        EXPECT_GT(dark, 0) << first->name;
    }
}

// Each statistic bar shows its number just past its end, in the status area's text colour.
TEST_F(WindowScreens, StatBarsShowTheirNumbers) {
    Harness h;
    h.newGame();
    auto& bar = *object(h, "healthBar").GetComponent<platform::ProgressBar>();
    auto numberPixels = [&](float value) {
        bar.currentPercent = value;
        draw(h);
        SDL_Rect r = pixelsOf(bar.gameObject());
        const int room = static_cast<int>(platform::ProgressBar::kValueRoom * vp().scale);
        SDL_Rect after{r.x + r.w, r.y - r.h / 2, room, r.h * 2};
        std::vector<bool> ink;
        for (int y = after.y; y < after.y + after.h; ++y)
            for (int x = after.x; x < after.x + after.w; ++x)
                ink.push_back(distance(pixel(x, y), ui::palette::onHeader) < 60);
        return ink;
    };
    auto lit = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    const auto five = numberPixels(5), fiftyNine = numberPixels(59), again = numberPixels(59);
    EXPECT_GT(lit(five), 10);
    EXPECT_GT(lit(fiftyNine), lit(five)) << "two digits take more ink than one";
    EXPECT_NE(five, fiftyNine);
    EXPECT_EQ(fiftyNine, again);
}

// The player's text size, chosen in the settings, back on the main screen.
void pickTextSize(Harness& h, const std::string& size) {
    h.run("press onProfileButtonClick\npress showSettings\npress " + size +
          "\npress settingsPanel Back\npress profilePanel Back\nwait 0.1");
}

// At every text size the activities' captions stand at one size, each on one line: none
// grows while another shrinks, and none breaks a word to grow ("Colleg" over "e").
TEST_F(WindowScreens, AGridsCaptionsShareOneSizeAtEveryTextSize) {
    Harness h;
    h.newGame();
    for (const char* size : {"textSizeStandard", "textSizeLarge", "textSizeLargest"}) {
        SCOPED_TRACE(size);
        pickTextSize(h, size);
        draw(h);
        std::vector<platform::Text*> captions;
        for (const auto& c : object(h, "activityButtons").children())
            if (auto* b = c->GetComponent<platform::Button>()) captions.push_back(b->caption());
        ASSERT_EQ(captions.size(), 12u);
        for (platform::Text* t : captions) {
            EXPECT_EQ(t->fontSize, captions[0]->fontSize) << t->text();
            EXPECT_EQ(t->layout(t->gameObject().rect.local.w).lines.size(), 1u) << t->text();
        }
    }
}

// At every text size, the phone turned sideways and back, every text of the main screen fits
// its box in the first frame drawn on the new shape (a screenshot's): the bars' names grow
// no further than their new boxes.
TEST_F(WindowScreens, AtEveryTextSizeTheTurnedMainScreensTextsFit) {
    Harness h;
    h.newGame();
    for (const char* size : {"textSizeStandard", "textSizeLarge", "textSizeLargest"}) {
        SCOPED_TRACE(size);
        pickTextSize(h, size);
        for (auto [w, ht] :
             {std::pair{390, 844}, std::pair{640, 360}, std::pair{844, 390}, std::pair{360, 640}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(ht));
            resize(w, ht);
            draw(h);
            EXPECT_GT(everyShownTextFits(*h.game->engine.root()), 10);
        }
    }
}

// On a 360 x 640 phone no text of any screen is drawn under 12 px: every shown text's size,
// as laid out (shrunk to fit or not), times the window's fit.
TEST_F(WindowScreens, NoTextIsUnderTwelvePixelsOnASmallPhone) {
    const Viewport fit = Viewport::fit(360, 640);
    std::vector<Screen> all = screens();
    all.push_back({"chart", [](Harness& h) {
                       h.newGame();
                       for (int i = 0; i < 3; ++i) h.nextDay();
                       h.play("press onProfileButtonClick\npress showChart");
                   }});
    all.push_back({"diary", [](Harness& h) {
                       h.newGame();
                       for (int i = 0; i < 3; ++i) h.nextDay();
                       h.play(
                           "press onProfileButtonClick\npress showDiary\n"
                           "type diarySearchField slept\npress onDiarySearch");
                   }});
    all.push_back({"hall", [](Harness& h) {
                       h.newGame();
                       h.play("press onProfileButtonClick\npress showHall");
                   }});
    for (const Screen& screen : all) {
        SCOPED_TRACE(screen.name);
        Harness h;
        screen.reach(h);
        draw(h);
        std::vector<GameObject*> stack{h.game->engine.root()};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf() || o->rect.culled) continue;
            for (const auto& c : o->children()) stack.push_back(c.get());
            auto* t = o->GetComponent<platform::Text>();
            if (!t || t->text().empty() || o->rect.world.w <= 0) continue;
            EXPECT_GE(t->fontSize * o->rect.worldScale.y * fit.scale, 12.0f - 0.01f)
                << o->name << " \"" << t->text().substr(0, 40) << "\"";
        }
    }
}

// The bars' numbers read at 12 px or more on a 360 x 640 screen, and grow with the player's
// text size as every other text does.
TEST_F(WindowScreens, TheBarsNumbersAreReadableAndGrowWithTheTextSize) {
    resize(360, 640);
    Harness h;
    h.newGame();
    auto& bar = *object(h, "healthBar").GetComponent<platform::ProgressBar>();
    bar.currentPercent = 88;
    auto inkHeight = [&] {
        draw(h);
        SDL_Rect r = pixelsOf(bar.gameObject());
        const int room = static_cast<int>(platform::ProgressBar::kValueRoom * vp().scale);
        int top = 1 << 20, bottom = -1;
        // Within the bar's own row (the next bar's number is 34 units away).
        const int middle = r.y + r.h / 2, half = static_cast<int>(15 * vp().scale);
        for (int y = middle - half; y <= middle + half; ++y)
            for (int x = r.x + r.w; x < r.x + r.w + room; ++x)
                if (distance(pixel(x, y), ui::palette::onHeader) < 60) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    const int standard = inkHeight();
    // A digit's ink is about 0.73 of the size: 12 px type shows digits 8 px tall or more.
    EXPECT_GE(standard, 8);
    EXPECT_LE(standard, 12) << "one number's ink, not its neighbours'";
    h.play(
        "press onProfileButtonClick\npress showSettings\npress textSizeLargest\n"
        "press settingsPanel Back\npress profilePanel Back\nwait 0.1");
    EXPECT_GT(inkHeight(), standard);
}

// The longest name the form takes, in wide letters: one line in the header and the pop-up,
// cut with "…" where it must be; the whole of it in the profile. Nothing runs into the row
// below.
TEST_F(WindowScreens, ALongNameStaysOnItsLine) {
    Harness h;
    const std::string first(20, 'W'), last = "Wolkenstein-Rodenegg";
    h.newGame(first, last);
    h.play("press onProfilePopUp");
    draw(h);
    auto laid = [&](const std::string& name) {
        GameObject& o = object(h, name);
        auto* t = o.GetComponent<platform::Text>();
        const auto& block = t->layout(o.rect.local.w);
        std::string shown;
        for (const auto& line : block.lines)
            for (const auto& run : line.runs) shown += run.text;
        return std::make_pair(block, shown);
    };
    for (const char* name : {"playerNameGamePanel", "playerNameTextPopUP"}) {
        SCOPED_TRACE(name);
        auto [block, shown] = laid(name);
        GameObject& o = object(h, name);
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_LE(block.width, o.rect.local.w + 0.5f);
        EXPECT_LE(block.height, o.rect.local.h + 0.5f);
        EXPECT_NE(shown.find("\u2026"), std::string::npos) << shown;
    }
    h.play("press Back\npress onProfileButtonClick");
    draw(h);
    auto [block, shown] = laid("playerNameProfileText");
    GameObject& o = object(h, "playerNameProfileText");
    EXPECT_EQ(shown, first + " " + last);
    EXPECT_LE(block.height, o.rect.local.h + 0.5f);
    // The terminal and scripts read the name whole.
    EXPECT_EQ(h.show("playerNameGamePanel"), first + " " + last);
}

// The name opens "At a glance", and a chevron right after it, on the tappable area, says so.
TEST_F(WindowScreens, TheNameLooksPressable) {
    for (const std::string first : {"Al", "Maximilianadelheidea"}) {
        SCOPED_TRACE(first);
        Harness h;
        h.newGame(first, "Wolkenstein-Rodenegg");
        draw(h);
        GameObject& name = object(h, "playerNameGamePanel");
        GameObject& tap = object(h, "onProfilePopUp");
        auto* text = name.GetComponent<platform::Text>();
        const auto& line = text->layout(name.rect.local.w).lines.front();
        const float end = name.rect.world.x + line.width;
        const float markEnd = end + platform::Text::kMarkGap +
                              platform::activeFontMetrics().advance(text->trailingMark, true,
                                                                    line.runs.front().style.size);
        EXPECT_LE(markEnd, tap.rect.world.right());
        EXPECT_LE(markEnd, name.rect.world.right() + 0.5f);
        // Ink of the mark between the name's end and the mark's; none of the name there.
        SDL_Rect px = pixelsOf(name);
        int from = static_cast<int>(vp().toPixels(Rect{end + 2, 0, 0, 0}).x);
        int to = static_cast<int>(vp().toPixels(Rect{markEnd + 1, 0, 0, 0}).x);
        SDL_Rect mark{from, px.y, to - from, px.h};
        EXPECT_GT(count(mark, [](Color c) { return distance(c, ui::palette::onHeader) < 80; }), 5);
        EXPECT_EQ(h.show("playerNameGamePanel"), first + " Wolkenstein-Rodenegg");
    }
}

// Letters the DejaVu faces lack come from the fallback faces: two names of the same length
// in Chinese (or emoji) draw differently, where empty boxes would draw the same.
TEST_F(WindowScreens, NamesInAnyScriptShowRealGlyphs) {
    std::string error;
    auto fonts = platform::sdl::FontSet::shared(error);
    ASSERT_TRUE(fonts) << error;
    if (fonts->fallbackFiles().empty())
        GTEST_SKIP() << "no fallback font installed (scripts/deps.sh installs fonts-droid-fallback "
                        "and fonts-symbola)";
    struct Pair {
        const char* script;
        std::string a, b;
    };
    const Pair pairs[] = {{"Chinese", "\u674E\u5C0F\u9F99", "\u9F99\u674E\u5C0F"},
                          {"Japanese", "\u3055\u304F\u3089", "\u3089\u304F\u3055"},
                          {"Korean", "\uAE40\uBBFC\uC900", "\uC900\uBBFC\uAE40"},
                          {"emoji", "\U0001F600\U0001F389", "\U0001F389\U0001F600"},
                          {"Arabic", "\u0633\u0644\u0627\u0645", "\u0645\u0627\u0644\u0633"},
                          {"Hebrew", "\u05D3\u05E0\u05D4", "\u05D4\u05E0\u05D3"},
                          {"Devanagari", "\u0915\u093F\u0930\u0923", "\u0930\u0923\u0915\u093F"}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.script);
        // DejaVu has some emoji of its own; none of these letters.
        if (std::string(p.script) == "Arabic") {
            // DejaVu has the letters; they are shaped (joined) right to left.
            auto spans = fonts->spans(p.a, true);
            ASSERT_EQ(spans.size(), 1u);
            ASSERT_NE(spans.front().script, nullptr);
            EXPECT_STREQ(spans.front().script, "Arab");
            float apart = 0;
            for (const char* letter : {"\u0633", "\u0644", "\u0627", "\u0645"})
                apart += fonts->advance(letter, false, 40);
            EXPECT_GT(std::fabs(fonts->advance(p.a, false, 40) - apart), 1.0f);
        } else if (std::string(p.script) == "Hebrew") {
            auto spans = fonts->spans(p.a, false);
            ASSERT_EQ(spans.size(), 1u);
            EXPECT_TRUE(spans.front().rightToLeft);
            // After an Arabic word the two read as one run, right to left: the Arabic word
            // is drawn rightmost, with the blank between them.
            const std::string both = "Ana \u0645\u0631\u064A\u0645 " + p.a;
            std::vector<std::string> order;
            for (const auto& span : fonts->spans(both, false)) order.emplace_back(span.text);
            EXPECT_EQ(order,
                      (std::vector<std::string>{"Ana ", " " + p.a, "\u0645\u0631\u064A\u0645"}));
        } else if (std::string(p.script) != "emoji") {
            EXPECT_GT(fonts->spans(p.a, true).front().face, 0);
        }
        if (std::string(p.script) == "Devanagari") {
            // Shaped in its own script, left to right.
            auto spans = fonts->spans(p.a, false);
            ASSERT_EQ(spans.size(), 1u);
            ASSERT_NE(spans.front().script, nullptr);
            EXPECT_STREQ(spans.front().script, "Deva");
            EXPECT_FALSE(spans.front().rightToLeft);
        }
        auto drawn = [&](const std::string& first) {
            Harness h;
            h.newGame(first, "Li");
            draw(h);
            SDL_Rect r = pixelsOf(object(h, "playerNameGamePanel"));
            std::vector<Color> px;
            int ink = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    px.push_back(pixel(x, y));
                    if (distance(px.back(), ui::palette::onHeader) < 100) ++ink;
                }
            EXPECT_GT(ink, 50);
            return px;
        };
        EXPECT_NE(drawn(p.a), drawn(p.b));
    }
}

// Each fallback face serves its scripts' letters, and only those: an emoji never opens the face
// for Chinese (in the browser it would be fetched for nothing).
TEST(FontScripts, EachLetterGoesToTheFaceForItsScript) {
    using platform::sdl::FontSet;
    using S = FontSet::Script;
    struct Case {
        uint32_t codepoint;
        S script;
        const char* tag;
        bool rightToLeft;
    } cases[] = {
        {'A', S::Any, nullptr, false},       {0x00E9, S::Any, nullptr, false},
        {0x05D3, S::Hebrew, "Hebr", true},   {0x0633, S::Arabic, "Arab", true},
        {0xFEFB, S::Arabic, "Arab", true},   {0x0915, S::Devanagari, "Deva", false},
        {0x0995, S::Bengali, "Beng", false}, {0x0B95, S::Tamil, "Taml", false},
        {0x0E01, S::Thai, "Thai", false},    {0x5C71, S::Cjk, nullptr, false},
        {0x3042, S::Cjk, nullptr, false},    {0xAC00, S::Cjk, nullptr, false},
        {0xFF21, S::Cjk, nullptr, false},    {0x20B9F, S::Cjk, nullptr, false},
        {0x1F393, S::Any, nullptr, false},   {0x2605, S::Any, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codepoint);
        EXPECT_EQ(FontSet::scriptOf(c.codepoint), c.script);
        const char* tag = FontSet::scriptTag(c.script);
        EXPECT_EQ(tag == nullptr, c.tag == nullptr);
        if (tag && c.tag) {
            EXPECT_STREQ(tag, c.tag);
        }
        EXPECT_EQ(FontSet::rightToLeft(tag), c.rightToLeft);
    }
}

}  // namespace

#endif  // CAMPUS_HAVE_WINDOW
