// Owning handles for everything SDL hands out (windows, renderers, textures, surfaces, fonts,
// cursors) and guards for the libraries themselves, so every SDL resource of the window front
// end is released by a destructor, in the right order, whatever path leaves the code.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace platform::sdl {

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(SDL_Cursor* p) const { SDL_FreeCursor(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// One SDL subsystem held for the guard's lifetime (SDL counts nested inits itself).
class SubsystemGuard {
public:
    explicit SubsystemGuard(Uint32 flags) : flags_(flags) { ok_ = SDL_InitSubSystem(flags) == 0; }
    ~SubsystemGuard() {
        if (ok_) SDL_QuitSubSystem(flags_);
    }
    SubsystemGuard(const SubsystemGuard&) = delete;
    SubsystemGuard& operator=(const SubsystemGuard&) = delete;
    bool ok() const { return ok_; }

private:
    Uint32 flags_;
    bool ok_ = false;
};

// SDL_ttf, shared by whoever holds it: fonts keep it alive, so it is shut down only after
// the last font is closed, whatever order static objects die in at exit.
class TtfLibrary {
public:
    // The running library, started on first use; null with SDL's message on failure.
    static std::shared_ptr<TtfLibrary> acquire(std::string& error);
    ~TtfLibrary() { TTF_Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

private:
    TtfLibrary() = default;
};

inline std::string sdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown SDL error";
}

}  // namespace platform::sdl
