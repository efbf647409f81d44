// The window front end (SDL2): a canvas of the window's own shape scaled to fill it, drawn
// from the scene graph; input turned into clicks, keys and typing. Every SDL call of the
// game lives under this folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Engine.h"

namespace platform::sdl {

struct WindowOptions {
    int width = 540;
    int height = 960;
};

// Whether a window can be opened here; the reason when not (nothing is shown either way).
bool canOpenWindow(std::string& why);

// Plays in a window until the game quits or the window is closed (which calls the
// engine's onApplicationQuit first). Returns the exit code.
int runWindow(Engine& engine, const WindowOptions& options);

// Draws the current frame offscreen (no display needed) and writes it as a PNG.
bool renderToPng(Engine& engine, const std::filesystem::path& file, int width, int height,
                 std::string& error);

}  // namespace platform::sdl
