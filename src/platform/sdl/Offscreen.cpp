/*
 * Draws engine frames into memory through one chain: a surface holds the pixels, a software
 * renderer targets it, and a Renderer writes through both. Creation either builds the whole chain
 * or returns null with the reason; pixels and PNG files are then read from the surface the last
 * render left.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL_image.h>

namespace platform::sdl {

std::unique_ptr<Offscreen> Offscreen::create(int width, int height, std::string& error) {
    // Both sides must be 1 to 16384, checked before anything is allocated.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "a frame of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels cannot be drawn";
        return nullptr;
    }
    auto fonts = FontSet::shared(error);
    if (!fonts) return nullptr;
    std::unique_ptr<Offscreen> o(new Offscreen());
    o->surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!o->surface_) {
        error = "no memory for the frame: " + sdlError();
        return nullptr;
    }
    o->target_.reset(SDL_CreateSoftwareRenderer(o->surface_.get()));
    if (!o->target_) {
        error = "the software renderer did not start: " + sdlError();
        return nullptr;
    }
    // Given the surface, the Renderer can write its pixels directly, as the ARGB format and the
    // viewport's size match it.
    o->renderer_ =
        std::make_unique<Renderer>(o->target_.get(), std::move(fonts), o->surface_.get());
    o->viewport_ = Viewport::fit(width, height);
    return o;
}

void Offscreen::render(Engine& engine, const Interaction& ui) {
    // The window's fonts measure differently from the estimate used without one: lay out
    // again so every rectangle that fits a text has its real size, on the frame's shape.
    engine.setCanvasSize(viewport_.canvas);
    engine.layout();
    // The result (whether anything changed) is ignored, so each call draws.
    renderer_->prepare(engine, viewport_, ui);
    renderer_->draw();
    // Commands still queued in SDL must reach the surface before it is read.
    SDL_RenderFlush(target_.get());
}

Color Offscreen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // The pitch counts bytes, so the row is found before the cast to 32-bit pixels.
    auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
    // Red 0x12, green 0x34, blue 0x56, alpha 0xFF give 0x123456FF.
    return static_cast<Color>(r) << 24 | static_cast<Color>(g) << 16 | static_cast<Color>(b) << 8 |
           a;
}

bool Offscreen::savePng(const std::filesystem::path& file, std::string& error) const {
    if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + sdlError();
        return false;
    }
    return true;
}

}  // namespace platform::sdl
