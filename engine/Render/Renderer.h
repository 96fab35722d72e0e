#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Color32.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

struct CanvasDrawEntry;

enum class RenderBackend { None = 0, Offscreen = 1, Window = 2 };

// Draws the canvases with SDL: into a window, into an offscreen frame, or not at all. Both drawing
// backends use SDL's accelerated (OpenGL) renderer where it can be created and SDL's software
// renderer otherwise. Open() sets the screen size; the frame loop draws at its render phase.
class Renderer {
public:
    // False (with an error line) when the backend can't be created; the renderer then stays closed.
    static bool Open(RenderBackend backend, int width, int height, const std::string& title = "Quillfen");
    static void Close();
    static RenderBackend backend() { return backend_; }
    // A drawing backend is open (the window or the offscreen frame).
    static bool isOpen() { return renderer_ != nullptr; }
    // The open backend draws through the accelerated renderer.
    static bool isAccelerated() { return renderer_ != nullptr && accelerated_; }
    // SDL's name of the renderer drawing now ("opengl", "software", ...); empty when closed.
    static std::string rendererName();
    static SDL_Renderer* sdlRenderer() { return renderer_; }
    static SDL_Window* window() { return window_; }
    // Identifies the SDL renderer drawing now (0 when closed), so textures know which one holds
    // their upload. The offscreen accelerated renderer lives for the whole process and keeps its number.
    static uint64_t generation() { return generation_; }
    // The renderer numbered so still exists (its textures may be destroyed through it).
    static bool IsLive(uint64_t generation);

    // Off: backends opened afterwards use the software renderer only.
    static inline bool allowAccelerated = true;
    static inline Color clearColor{0.f, 0.f, 0.f, 1.f};
    // Drawn over the canvases in every frame and screenshot: the developer GUI.
    static inline std::function<void(SDL_Renderer*)> overlay;
    // Whether the overlay would draw anything now; unset means it always does. While it draws,
    // every frame is drawn afresh.
    static inline std::function<bool()> overlayHasContent;

    // Clears, draws every canvas and shows the result (in a window). Nothing without a backend.
    // A frame whose picture would be the one already on the target (the same triangles, states
    // and texture pixels) is not drawn again.
    static void RenderFrame();
    // The next RenderFrame draws whatever it finds (the window's contents were lost).
    static void RedrawNextFrame();
    // Draws the given entries without clearing or presenting.
    static void DrawEntries(const std::vector<CanvasDrawEntry>& entries);
    // SDL_RenderGeometry calls made by the last DrawEntries.
    static int lastDrawCalls() { return lastDrawCalls_; }
    // Wall time drawn frames have spent handing their commands to the driver and waiting for it
    // (present, or flush and finish offscreen), in all: the rest of a frame is the main thread's own.
    static double driverWaitSeconds() { return driverWait_; }
    // Writes the last drawn frame as PNG. Without a drawing backend it draws one offscreen first.
    static bool SaveScreenshot(const std::string& path);
    // Draws the current frame into an offscreen frame of the given size and writes it as PNG,
    // whatever backend is open (a window keeps running afterwards). For --screenshot.
    static bool SaveOffscreenScreenshot(const std::string& path, int width, int height);
    // A pixel of the last drawn frame, y up from the bottom; empty outside it or without a backend.
    // A window draws the frame again, unshown, for the first read after it was presented.
    static std::optional<Color32> ReadScreenPixel(int x, int y);
    // Frames drawn since Open.
    static int64_t framesDrawn() { return framesDrawn_; }
    // Frames since Open that were not drawn because they would have repeated the last picture.
    static int64_t framesSkipped() { return framesSkipped_; }

    // The window was resized: the output size becomes the screen size.
    static void OnWindowResized();
    // Screen pixels per window coordinate (above 1 on high-density displays); 1 without a window.
    static float pixelsPerWindowPoint();

private:
    static SDL_Renderer* AcquireOffscreenGpu();
    static bool OpenOffscreen(int width, int height);
    static bool OpenWindow(int width, int height, const std::string& title);
    // Reads the whole frame into the CPU copy once per drawn frame; false when it can't.
    static bool EnsureReadback();
    static void DrawFrameContents();
    // Lays the entries out as triangles without drawing them.
    static void RecordEntries(const std::vector<CanvasDrawEntry>& entries);

    static inline RenderBackend backend_ = RenderBackend::None;
    static inline SDL_Renderer* renderer_ = nullptr;
    static inline SDL_Window* window_ = nullptr;
    static inline SDL_Surface* surface_ = nullptr;  // the software offscreen frame
    static inline SDL_Texture* target_ = nullptr;   // the accelerated offscreen frame
    static inline bool accelerated_ = false;
    static inline uint64_t generation_ = 0;
    static inline int64_t framesDrawn_ = 0;
    static inline int64_t framesSkipped_ = 0;
    static inline Color32 lastClear_{};
    static inline int lastDrawCalls_ = 0;
    static inline double driverWait_ = 0;
    static inline std::vector<uint8_t> readback_;
    static inline int readbackWidth_ = 0, readbackHeight_ = 0;
    static inline bool readbackValid_ = false;
    // A frame that is read back waits for art still being drawn; a shown one leaves it out.
    static inline bool waitForPendingTextures_ = false;
};

}  // namespace Engine
