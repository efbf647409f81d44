#include "platform/sdl/Page.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/Breaks.h"
#include "platform/StorageSync.h"
#include "platform/Utf8.h"
#include "platform/Widgets.h"
#include "platform/text/UiQuery.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::sdl {

namespace {

struct Current {
    Engine* engine = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* target = nullptr;
};
Current current;

void pushKey(SDL_EventType type, SDL_Keycode sym, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = current.window ? SDL_GetWindowID(current.window) : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

#ifdef __EMSCRIPTEN__
// Window points -> the page's CSS pixels over the canvas: the same thing in a browser.
nlohmann::json area(const SDL_FRect& px, float pixelsPerPoint) {
    return {{"x", px.x / pixelsPerPoint},
            {"y", px.y / pixelsPerPoint},
            {"w", px.w / pixelsPerPoint},
            {"h", px.h / pixelsPerPoint}};
}

bool viewport(Viewport& vp, float& pixelsPerPoint) {
    if (!current.window || !current.target) return false;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(current.window, &ww, &wh);
    SDL_GetRendererOutputSize(current.target, &pw, &ph);
    vp = Viewport::fit(pw, ph);
    pixelsPerPoint = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
    return true;
}

std::string answer;  // the last reply, kept until the page has read it
#endif

}  // namespace

std::function<std::string()>& Page::stateJson() {
    static std::function<std::string()> f;
    return f;
}

TextFrontEnd*& Page::reader() {
    static TextFrontEnd* r = nullptr;
    return r;
}

std::function<std::vector<std::string>()>& Page::news() {
    static std::function<std::vector<std::string>()> f;
    return f;
}

namespace {
// The object behind a choice the terminal reads "[3] Skip class"; null for a hidden one.
GameObject* numberedIn(const TextFrontEnd& reader, const std::string& text) {
    if (text.size() < 2 || text[0] != '[') return nullptr;
    return reader.numberedChoice(std::strtoul(text.c_str() + 1, nullptr, 10));
}

// A choice as the page shows it: "[3] Skip class" reads "Skip class", a field its label and
// text without the terminal's "(type 3 and the text)".
std::string asShown(std::string text, bool field) {
    if (text.size() > 1 && text[0] == '[') {
        const size_t close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    if (field) {
        const size_t hint = text.rfind("   (type ");
        if (hint != std::string::npos) text.erase(hint);
    }
    return text;
}
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
// What the page's screen reader asked for; done by the window's loop, between frames, where
// the game may wait (for a font) as it does when it is tapped.
struct Mirror {
    bool wanted = false;
    std::string chosenKey;  // the choice to press (or the field to fill), by its key
    std::string typed;
    bool choose = false;
};
Mirror mirrorAsked;

// A choice is pressed as a finger presses it: a tap at its centre (brought into view first),
// through the window's own input.
void tapOn(GameObject& o) {
    Viewport vp;
    float ppp = 1;
    if (!current.engine || !viewport(vp, ppp)) return;
    scrollIntoView(*current.engine, o);
    current.engine->layout();
    const Vec2 c = o.rect.world.center();
    const SDL_FRect px = vp.toPixels(Rect{c.x, c.y, 0, 0});
    for (SDL_EventType type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = current.window ? SDL_GetWindowID(current.window) : 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(std::lround(px.x / ppp));
        e.button.y = static_cast<int>(std::lround(px.y / ppp));
        e.button.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
}

}  // namespace
#endif

std::string Page::readingJson(TextFrontEnd& reader, const std::vector<std::string>& news) {
    nlohmann::json j;
    auto& status = j["status"] = nlohmann::json::array();
    auto& said = j["said"] = nlohmann::json::array();
    auto& choices = j["choices"] = nlohmann::json::array();
    for (const TextFrontEnd::Line& line : reader.screen()) {
        if (line.choice) {
            GameObject* o = numberedIn(reader, line.text);
            const auto* f = o ? o->GetComponent<InputField>() : nullptr;
            nlohmann::json c = {{"key", line.key}, {"text", asShown(line.text, f != nullptr)}};
            if (f) {
                c["field"] = true;
                c["value"] = f->text();
            }
            choices.push_back(std::move(c));
        } else if (line.part == TextFrontEnd::Part::Figure) {
            status.push_back(line.text);
        } else if (line.part != TextFrontEnd::Part::OlderLog &&
                   !line.key.ends_with("#hidden")) {  // the terminal's pointer to `log`
            said.push_back({{"key", line.key}, {"text", line.text}});
        }
    }
    // News is said once: each piece has a key of its own.
    static unsigned newsTold = 0;
    for (const std::string& piece : news)
        said.push_back({{"key", "news#" + std::to_string(++newsTold)}, {"text", piece}});
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Page::mirror() {
#ifdef __EMSCRIPTEN__
    TextFrontEnd* r = reader();
    if (!r || !current.engine || current.engine->busy()) return;
    if (mirrorAsked.choose) {
        mirrorAsked.choose = false;
        for (const TextFrontEnd::Line& line : r->screen()) {
            if (!line.choice || line.key != mirrorAsked.chosenKey) continue;
            GameObject* o = numberedIn(*r, line.text);
            if (!o) break;
            if (auto* f = o->GetComponent<InputField>()) {
                if (f->interactable) f->setTextAsTyped(mirrorAsked.typed);
            } else {
                tapOn(*o);
            }
            break;
        }
        mirrorAsked.wanted = true;
        return;  // read once what the press began has settled
    }
    if (!mirrorAsked.wanted) return;
    mirrorAsked.wanted = false;
    std::vector<std::string> told;
    if (news()) told = news()();
    const std::string text = readingJson(*r, told);
    EM_ASM(
        {
            if (Module.campusReading) Module.campusReading(JSON.parse(UTF8ToString($0)));
        },
        text.c_str());
#endif
}

Page::Page(Engine& engine, SDL_Window* window, SDL_Renderer* target) {
    current = {&engine, window, target};
}

Page::~Page() {
    current = {};
}

void Page::yieldToBrowser() {
#ifdef __EMSCRIPTEN__
    emscripten_sleep(0);
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
// clang-format off
EM_ASYNC_JS(void, campus_next_display_frame, (int most), {
    await new Promise(function(wake) {
        var timer = setTimeout(wake, most);
        requestAnimationFrame(function() { clearTimeout(timer); wake(); });
    });
});
// clang-format on
}  // namespace
#endif

bool Page::awaitDisplayFrame() {
#ifdef __EMSCRIPTEN__
    campus_next_display_frame(100);
    return true;
#else
    return false;
#endif
}

void Page::follow(const WindowInput& input, const Viewport& viewport, float pixelsPerPoint) {
    mirror();
    const GameObject* field = input.wantsText() ? input.focused() : nullptr;
    if (field == field_) return;
    field_ = field;
#ifdef __EMSCRIPTEN__
    nlohmann::json j = nullptr;
    if (field) {
        j = area(viewport.toPixels(field->rect.world), pixelsPerPoint);
        const auto* f = field->GetComponent<InputField>();
        j["text"] = f ? f->text() : "";
    }
    const std::string text = j.dump();
    EM_ASM(
        {
            if (Module.campusKeyboard) Module.campusKeyboard(JSON.parse(UTF8ToString($0)));
        },
        text.c_str());
#else
    (void)viewport;
    (void)pixelsPerPoint;
#endif
}

void pushTyping(int backspaces, const char* text) {
    for (int i = 0; i < backspaces && i < 1000; ++i) {
        pushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
        pushKey(SDL_KEYUP, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    }
    // One event holds at most 31 bytes: cut between characters, never inside one.
    std::string_view rest = text ? text : "";
    constexpr size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
    while (!rest.empty()) {
        size_t cut = 0;
        while (cut < rest.size()) {
            size_t len = utf8::sequenceAt(rest, cut);
            if (len == 0) len = 1;  // a broken byte goes on alone; the field refuses it
            if (cut + len > kRoom) break;
            cut += len;
        }
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = current.window ? SDL_GetWindowID(current.window) : 0;
        rest.substr(0, cut).copy(e.text.text, cut);
        SDL_PushEvent(&e);
        rest.remove_prefix(cut);
    }
}

void wakeTheLoop() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

}  // namespace platform::sdl

#ifdef __EMSCRIPTEN__
// What web/page.js calls.
extern "C" {

// The screen reader's page asks for the screen as the terminal reads it (Module.campusReading
// gets it once the game is settled), or to press a choice or fill a field, by its key.
// A reading is served by the next frame (a window asleep has nothing new to read); a press
// wakes the window.
EMSCRIPTEN_KEEPALIVE void campus_page_read() {
    platform::sdl::mirrorAsked.wanted = true;
}
EMSCRIPTEN_KEEPALIVE void campus_page_choose(const char* key, const char* text) {
    platform::sdl::mirrorAsked.choose = true;
    platform::sdl::mirrorAsked.chosenKey = key ? key : "";
    platform::sdl::mirrorAsked.typed = text ? text : "";
    platform::sdl::wakeTheLoop();
}

EMSCRIPTEN_KEEPALIVE void campus_page_type(int backspaces, const char* text) {
    platform::sdl::pushTyping(backspaces, text);
}

// The page's word on its copy of the files (empty: kept) and on its storage. The game is told
// at once, and the window's loop is woken, so what it shows of it is drawn.
EMSCRIPTEN_KEEPALIVE void campus_page_kept(const char* error) {
    platform::keptResult(error ? error : "");
    platform::sdl::wakeTheLoop();
}

// The file the player picked, copied among the game's files.
EMSCRIPTEN_KEEPALIVE void campus_page_chosen(const char* path) {
    platform::fileChosen(path ? path : "");
    platform::sdl::wakeTheLoop();
}

EMSCRIPTEN_KEEPALIVE void campus_page_storage(int lasting, int persisted) {
    platform::setBrowserStorage(
        {.known = true, .lasting = lasting != 0, .persisted = persisted != 0});
    platform::sdl::wakeTheLoop();
}

// The screen as a player reads it: the scene, the labels top to bottom, the fields' texts,
// the game's record.
EMSCRIPTEN_KEEPALIVE const char* campus_page_screen() {
    using namespace platform;
    using namespace platform::sdl;
    nlohmann::json j;
    if (current.engine) {
        j["scene"] = current.engine->sceneName();
        j["busy"] = current.engine->busy();
        auto& labels = j["labels"] = nlohmann::json::array();
        for (const Text* t : visibleLabels(*current.engine)) labels.push_back(plainText(t->text()));
        auto& fields = j["fields"] = nlohmann::json::object();
        for (GameObject* o : activeClickables(*current.engine))
            if (const auto* f = o->GetComponent<InputField>()) fields[o->name] = f->text();
        if (Page::stateJson()) j["state"] = nlohmann::json::parse(Page::stateJson()());
        j["breakRules"] = breaks::haveRules();
    }
    answer = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

// Where a finger finds the button or field with this name or caption, in CSS pixels over the
// canvas; null when it is not on the screen.
EMSCRIPTEN_KEEPALIVE const char* campus_page_locate(const char* name) {
    using namespace platform;
    using namespace platform::sdl;
    nlohmann::json j = nullptr;
    Viewport vp;
    float ppp = 1;
    if (current.engine && viewport(vp, ppp)) {
        if (GameObject* o = findClickable(*current.engine, name ? name : "")) {
            j = area(vp.toPixels(o->rect.world), ppp);
            j["reachable"] = reachable(*current.engine, *o);
        }
    }
    answer = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

// Whether a field lies under a point (CSS pixels over the canvas): the page raises the
// keyboard within the touch itself, where every phone allows it.
EMSCRIPTEN_KEEPALIVE int campus_page_field_at(float x, float y) {
    using namespace platform;
    using namespace platform::sdl;
    Viewport vp;
    float ppp = 1;
    if (!current.engine || !viewport(vp, ppp)) return 0;
    for (GameObject* o = current.engine->raycast(vp.toCanvas(x * ppp, y * ppp)); o; o = o->parent())
        if (o->GetComponent<InputField>()) return 1;
    return 0;
}

// How far the list under a point (CSS pixels over the canvas) is scrolled: where its content
// stands, in canvas units; null when no list is there.
EMSCRIPTEN_KEEPALIVE const char* campus_page_scrolled(float x, float y) {
    using namespace platform;
    using namespace platform::sdl;
    nlohmann::json j = nullptr;
    Viewport vp;
    float ppp = 1;
    if (current.engine && viewport(vp, ppp)) {
        for (GameObject* o = current.engine->raycast(vp.toCanvas(x * ppp, y * ppp)); o;
             o = o->parent()) {
            if (auto* sv = o->GetComponent<ScrollView>(); sv && sv->content) {
                j = sv->content->rect.world.y;
                break;
            }
        }
    }
    answer = j.dump();
    return answer.c_str();
}
}
#endif
