// The window when it is a page in a browser: what the page (web/page.js) and the window say
// to each other. The phone's keyboard comes up for a hidden text input the page focuses while
// a field has the focus, and what is typed into it comes back as SDL's own typing events; the
// page can also read the screen and find a button, for its test (tests/web). Outside a browser
// every call here does nothing.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WindowInput.h"
#include "platform/text/TextFrontEnd.h"

namespace platform::sdl {

class Page {
public:
    // While it lives, the page's calls reach this engine and window.
    Page(Engine& engine, SDL_Window* window, SDL_Renderer* target);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Once a frame: tells the page when a field takes the focus (where it is, what it holds)
    // or loses it, so that the phone's keyboard comes up and goes with it.
    void follow(const WindowInput& input, const Viewport& viewport, float pixelsPerPoint);

    // The end of each turn of the window's loop. A browser shows nothing and delivers no
    // input until the loop gives it its turn: here it does, every time (the loop's own sleeps
    // give it only while it waits).
    static void yieldToBrowser();
    // While the screen moves: waits for the browser's next display frame
    // (requestAnimationFrame; a hidden page, which shows none, wakes after 100 ms), so a frame
    // is drawn for each one the display shows, at its own rate, and the browser has its turn.
    // False outside a browser, where the window paces itself.
    static bool awaitDisplayFrame();

    // The game's record as the script driver's `state` prints it, for the page's readout.
    static std::function<std::string()>& stateJson();

    // The terminal's reading of the screens, which the page's screen reader mirrors beside
    // the canvas (web/reader.js): set by the program's builder; none, no mirror.
    static TextFrontEnd*& reader();
    // What the game tells that no screen shows (a milestone's toast), each piece once, for the
    // screen reader's live log as the terminal says it.
    static std::function<std::vector<std::string>()>& news();
    // What the page is handed: the status lines; what is said (the log's and a pop-up's lines
    // with their keys, then `news`); the choices with their keys as the page shows them, a
    // field with its text (JSON).
    static std::string readingJson(TextFrontEnd& reader, const std::vector<std::string>& news);

private:
    void mirror();
    const GameObject* field_ = nullptr;  // the field the keyboard was raised for
};

// Typing that arrived in the page: `backspaces` characters taken back, then `text` (UTF-8),
// as SDL's own key and text events, split where SDL's events need it.
void pushTyping(int backspaces, const char* text);

// Wakes the window's loop where it sleeps for the next event: something changed outside it.
void wakeTheLoop();

}  // namespace platform::sdl
