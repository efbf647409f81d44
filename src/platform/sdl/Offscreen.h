// A frame drawn with no display: the software renderer into a memory surface. Screenshots
// (`screenshot FILE`, --screenshot) and the window's tests use it; it draws exactly what the
// window draws, at any target size.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/Renderer.h"

namespace platform::sdl {

class Offscreen {
public:
    // Null with a one-line reason when SDL, SDL_ttf or the fonts are missing.
    static std::unique_ptr<Offscreen> create(int width, int height, std::string& error);

    // Lays the scene out with the window's fonts and draws it.
    void render(Engine& engine, const Interaction& ui = {});
    // A pixel of the last frame, 0xRRGGBBAA.
    Color pixel(int x, int y) const;
    bool savePng(const std::filesystem::path& file, std::string& error) const;

    const Viewport& viewport() const { return viewport_; }
    Renderer& renderer() { return *renderer_; }

private:
    Offscreen() = default;
    SurfacePtr surface_;
    RendererPtr target_;
    std::unique_ptr<Renderer> renderer_;
    Viewport viewport_;
};

}  // namespace platform::sdl
