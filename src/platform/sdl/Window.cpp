#include "platform/sdl/Window.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/DebugLog.h"
#include "platform/Opener.h"
#include "platform/StorageSync.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Page.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WindowInput.h"

namespace platform::sdl {

namespace {

constexpr double kFrameInterval = 1.0 / 60;
constexpr int kMaxTimedSleepMs = 100;  // sleeping for a timed step never outruns a frame step

double seconds() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

RuntimePlatform platformNamed(const char* name) {
    if (std::strcmp(name, "Android") == 0) return RuntimePlatform::Android;
    if (std::strcmp(name, "iOS") == 0) return RuntimePlatform::IPhone;
    return RuntimePlatform::Other;
}

// The phone's shape at the largest size that fits the desktop (some screens are shorter
// than 960 pixels once the task bar is counted).
void initialSize(const WindowOptions& options, int& w, int& h) {
    w = options.width;
    h = options.height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    float fit = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.92f / h});
    w = std::max(270, static_cast<int>(w * fit));
    h = std::max(480, static_cast<int>(h * fit));
}

class Cursors {
public:
    Cursors()
        : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
          hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
          beam_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM)) {}
    void show(WindowInput::Hover h) {
        SDL_Cursor* c = h == WindowInput::Hover::Button  ? hand_.get()
                        : h == WindowInput::Hover::Field ? beam_.get()
                                                         : arrow_.get();
        if (c && c != current_) {
            SDL_SetCursor(c);
            current_ = c;
        }
    }

private:
    CursorPtr arrow_, hand_, beam_;
    SDL_Cursor* current_ = nullptr;
};

// What the window itself shows, read back from the renderer: for tests and bug reports of
// the real window (CAMPUS_WINDOW_SNAPSHOT names the file, rewritten each time the game settles).
void snapshot(SDL_Renderer* target, const char* file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target, &w, &h);
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s ||
        SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0)
        return;
    if (IMG_SavePNG(s.get(), file) == 0) DebugLog::Log(std::string("window: snapshot ") + file);
}

// A renderer other than the software one on phones, or when asked for by SDL's own hint
// (SDL_RENDER_DRIVER=opengl, for instance): the game's frames are cheap to draw in software
// (see frame_bench), and the software renderer needs no graphics libraries to start.
bool wantsOtherRenderer() {
    // A phone's screen is large in pixels and its GPU always there: draw with it.
    if (platformNamed(SDL_GetPlatform()) != RuntimePlatform::Other) return true;
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return hint && *hint && std::strcmp(hint, "software") != 0;
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    if (wantsOtherRenderer()) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return r;
    }
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            if (SDL_Renderer* r = SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE)) return r;
    }
    return SDL_CreateRenderer(window, -1, 0);
}

}  // namespace

bool canOpenWindow(std::string& why) {
    std::filesystem::path regular, bold;
    if (!FontSet::findFontFiles(regular, bold, why)) return false;
    SubsystemGuard video(SDL_INIT_VIDEO);
    if (!video.ok()) {
        why = "no display can be reached (" + sdlError() + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        why = std::string("the video driver \"") + driver + "\" shows nothing";
        return false;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        why = "no display is connected";
        return false;
    }
    // The window usually follows at once: keep the display connection open for it rather
    // than closing it and connecting again (the extra hold ends with the process).
    static bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)held;
    return true;
}

int runWindow(Engine& engine, const WindowOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    SubsystemGuard video(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!video.ok()) {
        std::fprintf(stderr, "campus-days: no window: %s\n", sdlError().c_str());
        return 1;
    }
    std::string error;
    auto fonts = FontSet::shared(error);
    if (!fonts) {
        std::fprintf(stderr, "campus-days: no window: %s\n", error.c_str());
        return 1;
    }
    // Tweened (scaled) text and corners are smoothed rather than blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer draws; its frame goes to the window as plain memory, without
    // SDL loading the OpenGL libraries to show it (a third of a cold start otherwise).
    if (!wantsOtherRenderer()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = 0, h = 0;
    initialSize(options, w, h);
    WindowPtr window(SDL_CreateWindow("Campus Days", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::fprintf(stderr, "campus-days: the window did not open: %s\n", sdlError().c_str());
        return 1;
    }
    // Half a phone's size either way up: the window may be turned sideways.
    SDL_SetWindowMinimumSize(window.get(), 270, 270);
    RendererPtr target(createRenderer(window.get()));
    if (!target) {
        std::fprintf(stderr, "campus-days: nothing can draw in the window: %s\n",
                     sdlError().c_str());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target.get(), &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    DebugLog::Log(std::string("window: ") + SDL_GetCurrentVideoDriver() + " video, " + info.name +
                  " renderer" + (vsync ? " with vsync" : ""));

    // A shell never sees the address: SDL hands it to the system's own opener.
    // SDL reports success even where nothing can open a page: ask first.
    engine.openURL = [](const std::string& url) {
        return platform::desktopOpenerPresent() && SDL_OpenURL(url.c_str()) == 0;
    };
    engine.platform = platformNamed(SDL_GetPlatform());
    // Text input is on only while a field has the focus (on a phone, that is the keyboard).
    SDL_StopTextInput();
    bool textOn = false;

    Renderer renderer(target.get(), fonts);
    Page page(engine, window.get(), target.get());  // in a browser, the page's keyboard
    WindowInput input(engine);
    Cursors cursors;
    engine.layout();

    auto viewport = [&] {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(target.get(), &pw, &ph);
        Viewport v = Viewport::fit(pw, ph);
        engine.setCanvasSize(v.canvas);  // the screens take the window's shape
        return v;
    };
    auto pixelsPerPoint = [&] {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(target.get(), &pw, &ph);
        return ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
    };
    auto quit = [&] {
        if (engine.onApplicationQuit) engine.onApplicationQuit();
        return 0;
    };

    FrameLoop loop(engine, input);
    std::vector<SDL_Event> events;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool mustDraw = true;       // the window's content was lost or resized
    bool screenChanged = true;  // the last frame differed from the one before
    bool firstFrame = true;
    bool wasBusy = true;
    bool settled = false;
    const char* snapshotFile = std::getenv("CAMPUS_WINDOW_SNAPSHOT");
    std::string scene;
    for (;;) {
        // Idle: nothing moves and no step is due soon, so sleep until something happens.
        int timeoutMs = -1;
        const double now = seconds();
        if (!mustDraw && !input.animating() && !screenChanged) {
            double wake = -1;
            if (!engine.busy() && engine.nextWakeTime() < 0) {
                wake = 1e9;
            } else if (engine.nextWakeTime() >= 0) {
                wake = std::clamp((engine.nextWakeTime() - engine.clock().now()) * 1000.0, 1.0,
                                  static_cast<double>(kMaxTimedSleepMs));
            }
            if (wake >= 0) {
                double blink = input.untilCaretBlink(now);
                if (blink >= 0) wake = std::min(wake, blink * 1000.0 + 1);
                timeoutMs = wake >= 1e9 ? 0x7FFFFFFF : static_cast<int>(std::ceil(wake));
            }
        }
        Viewport vp = viewport();
        float ppp = pixelsPerPoint();
        SDL_Event e;
        bool have =
            timeoutMs >= 0 ? SDL_WaitEventTimeout(&e, timeoutMs) != 0 : SDL_PollEvent(&e) != 0;
        events.clear();
        while (have) {
            switch (e.type) {
                case SDL_QUIT:
                case SDL_APP_TERMINATING:
                    return quit();
                case SDL_APP_WILLENTERBACKGROUND:
                    // A phone may end a backgrounded game without a word: keep the life now.
                    if (engine.onApplicationQuit) engine.onApplicationQuit();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        mustDraw = true;
                        vp = viewport();
                        ppp = pixelsPerPoint();
                    }
                    break;
                default:
                    break;
            }
            events.push_back(e);
            have = SDL_PollEvent(&e) != 0;
        }

        platform::takeChosenFile();  // a file the page's picker brought, read in the loop
        Uint64 counter = SDL_GetPerformanceCounter();
        loop.turn(static_cast<double>(counter - start) / frequency, events, vp, ppp);
        if (engine.quitRequested()) return quit();
        if (engine.sceneName() != scene) {
            scene = engine.sceneName();
            DebugLog::Log("window: scene \"" + scene + "\"");
        }
        // Each time the game settles (every timed step done, nothing tweening) the window
        // goes to sleep; the line tells a watcher that what it started has finished.
        if (wasBusy != engine.busy()) {
            wasBusy = engine.busy();
            if (!wasBusy) {
                DebugLog::Log("window: idle");
                settled = true;
            }
        }

        if (input.wantsText() != textOn) {
            textOn = input.wantsText();
            if (textOn) {
                SDL_FRect r = vp.toPixels(input.focused()->rect.world);
                SDL_Rect area{static_cast<int>(r.x / ppp), static_cast<int>(r.y / ppp),
                              static_cast<int>(r.w / ppp), static_cast<int>(r.h / ppp)};
                SDL_SetTextInputRect(&area);
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        }
        page.follow(input, vp, ppp);
        cursors.show(input.hoverKind());

        vp = viewport();
        screenChanged = renderer.prepare(engine, vp, input.interaction(seconds()));
        const bool takeSnapshot = settled && snapshotFile && *snapshotFile;
        settled = false;
        if (screenChanged || mustDraw || takeSnapshot) {
            renderer.draw();
            // Read back before presenting: after it the back buffer's content is undefined.
            if (takeSnapshot) snapshot(target.get(), snapshotFile);
            SDL_RenderPresent(target.get());
            if (firstFrame) {
                firstFrame = false;
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - started);
                DebugLog::Log("window: first frame after " + std::to_string(ms.count()) + " ms");
            }
        }
        mustDraw = false;
        // Without vsync to pace it, a moving screen is drawn at most 60 times a second; in a
        // browser, once for each frame the display shows.
        bool paced = false;
        if (!vsync && (screenChanged || input.animating() || engine.busy())) {
            paced = Page::awaitDisplayFrame();
            double spent = (SDL_GetPerformanceCounter() - counter) / frequency;
            if (!paced && spent < kFrameInterval)
                SDL_Delay(static_cast<Uint32>((kFrameInterval - spent) * 1000));
        }
        if (!paced) Page::yieldToBrowser();  // else the browser has had its turn
    }
}

bool renderToPng(Engine& engine, const std::filesystem::path& file, int width, int height,
                 std::string& error) {
    auto frame = Offscreen::create(width, height, error);
    if (!frame) return false;
    // Drawn on the picture's shape; what the game lays out afterwards is as it was.
    const Vec2 canvas = engine.canvasSize();
    frame->render(engine);
    engine.setCanvasSize(canvas);
    return frame->savePng(file, error);
}

}  // namespace platform::sdl
