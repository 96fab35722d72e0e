#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Color32.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace Engine {

struct CanvasDrawEntry;

enum class RenderBackend { None = 0, Offscreen = 1, Window = 2 };

// Draws the canvases with SDL: into a window, into an offscreen surface (software renderer), or
// not at all. Open() sets the screen size; the frame loop draws at its render phase.
class Renderer {
public:
    // False (with an error line) when the backend can't be created; the renderer then stays closed.
    static bool Open(RenderBackend backend, int width, int height, const std::string& title = "Quillfen");
    static void Close();
    static RenderBackend backend() { return backend_; }
    // A drawing backend is open (the window or the offscreen surface).
    static bool isOpen() { return renderer_ != nullptr; }
    static SDL_Renderer* sdlRenderer() { return renderer_; }
    static SDL_Window* window() { return window_; }
    // Changes every time a renderer is created, so textures know their uploads went with the old one.
    static uint64_t generation() { return generation_; }

    static inline Color clearColor{0.f, 0.f, 0.f, 1.f};

    // Clears, draws every canvas and shows the result (in a window). Nothing without a backend.
    static void RenderFrame();
    // Draws the given entries without clearing or presenting.
    static void DrawEntries(const std::vector<CanvasDrawEntry>& entries);
    // Writes the last drawn frame as PNG. Without a drawing backend it draws one offscreen first.
    static bool SaveScreenshot(const std::string& path);
    // Draws the current frame into an offscreen surface of the given size and writes it as PNG,
    // whatever backend is open (a window keeps running afterwards). For --screenshot.
    static bool SaveOffscreenScreenshot(const std::string& path, int width, int height);
    // A pixel of the last drawn frame, y up from the bottom; empty outside it or without a backend.
    static std::optional<Color32> ReadScreenPixel(int x, int y);
    // Frames drawn since Open.
    static int64_t framesDrawn() { return framesDrawn_; }

    // The window was resized: the output size becomes the screen size.
    static void OnWindowResized();
    // Screen pixels per window coordinate (above 1 on high-density displays); 1 without a window.
    static float pixelsPerWindowPoint();

private:
    static inline RenderBackend backend_ = RenderBackend::None;
    static inline SDL_Renderer* renderer_ = nullptr;
    static inline SDL_Window* window_ = nullptr;
    static inline SDL_Surface* surface_ = nullptr;
    static inline uint64_t generation_ = 0;
    static inline int64_t framesDrawn_ = 0;
};

}  // namespace Engine
