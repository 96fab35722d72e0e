#include "engine/Render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Render/GeometryBatch.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UISystem.h"

namespace Engine {

namespace {
uint8_t ToByte(float v) { return uint8_t(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f + 0.5f); }

// The SDL renderers that exist now, by number. A texture destroys its upload only through a live one.
struct LiveRenderer {
    uint64_t id = 0;
    SDL_Renderer* renderer = nullptr;
};
std::array<LiveRenderer, 4> liveRenderers;
uint64_t lastRendererId = 0;

uint64_t RegisterRenderer(SDL_Renderer* r) {
    const uint64_t id = ++lastRendererId;
    for (auto& slot : liveRenderers)
        if (slot.id == 0) {
            slot = {id, r};
            break;
        }
    return id;
}

void RetireRenderer(uint64_t id) {
    for (auto& slot : liveRenderers)
        if (slot.id == id) slot = {};
}

// The accelerated renderer for offscreen frames: a hidden window's GL context, drawing into
// target textures. Made once and kept for the process, since creating a GL context costs far
// more than a frame, and unloading the driver would leave its allocations unaccounted for.
struct OffscreenGpu {
    SDL_Window* window = nullptr;
    Uint32 windowId = 0;
    SDL_Renderer* renderer = nullptr;
    uint64_t id = 0;
    bool failed = false;  // tried once and said so; the software renderer serves from then on
    // A GL driver that never sees a frame end (nothing is swapped) keeps the copies of every
    // texture changed while a frame still used it, so memory grows without bound. A flush only
    // queues the frame: the software driver then lets frames pile up behind its rasteriser
    // while the CPU is busy (hundreds of MB). Waiting for each frame, as a swap would, bounds it.
    void (*glFinish)() = nullptr;
};
OffscreenGpu gpu;

// Quitting the video system elsewhere takes the hidden window, and its renderer, with it.
bool GpuStillThere() {
    if (!gpu.renderer) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetWindowFromID(gpu.windowId) == gpu.window &&
        SDL_GetRenderer(gpu.window) == gpu.renderer)
        return true;
    RetireRenderer(gpu.id);
    gpu = {};
    return false;
}

GeometryBatch geometry;
}  // namespace

bool Renderer::IsLive(uint64_t generation) {
    if (generation == 0) return false;
    if (generation == gpu.id) return GpuStillThere();
    return std::any_of(liveRenderers.begin(), liveRenderers.end(), [&](const LiveRenderer& r) { return r.id == generation; });
}

std::string Renderer::rendererName() {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

SDL_Renderer* Renderer::AcquireOffscreenGpu() {
    if (GpuStillThere()) return gpu.renderer;
    if (gpu.failed) return nullptr;
    std::string why;
    // Without a display, SDL's offscreen video driver gives a GL context through EGL. The hint only
    // fills in for an unset driver, and is lifted again once the video system is up.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool pickDriver = !SDL_WasInit(SDL_INIT_VIDEO) && (!driver || !*driver);
    if (pickDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Our own hold on the video system, kept with the renderer.
    const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (pickDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoUp) {
        why = std::string("no video driver (") + SDL_GetError() + ")";
    } else {
        gpu.window = SDL_CreateWindow("Quillfen offscreen", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (gpu.window)
            gpu.renderer = SDL_CreateRenderer(gpu.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!gpu.renderer) {
            why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
            if (gpu.window) SDL_DestroyWindow(gpu.window);
            gpu.window = nullptr;
        }
    }
    if (!gpu.renderer) {
        gpu.failed = true;
        Debug::Log("Renderer: " + why + " for offscreen frames; drawing them with the software renderer");
        return nullptr;
    }
    gpu.windowId = SDL_GetWindowID(gpu.window);
    gpu.id = RegisterRenderer(gpu.renderer);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(gpu.renderer, &info) == 0 && info.name && std::string_view(info.name).starts_with("opengl"))
        gpu.glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return gpu.renderer;
}

bool Renderer::OpenOffscreen(int width, int height) {
    if (allowAccelerated)
        if (SDL_Renderer* r = AcquireOffscreenGpu()) {
            target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
            if (target_ && SDL_SetRenderTarget(r, target_) == 0) {
                renderer_ = r;
                accelerated_ = true;
                generation_ = gpu.id;
                return true;
            }
            Debug::Log("Renderer: no " + std::to_string(width) + "x" + std::to_string(height) +
                       " frame on the accelerated renderer (" + SDL_GetError() + "); drawing it with the software renderer");
            if (target_) SDL_DestroyTexture(target_);
            target_ = nullptr;
        }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) generation_ = RegisterRenderer(renderer_);
    return renderer_ != nullptr;
}

bool Renderer::OpenWindow(int width, int height, const std::string& title) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Can't start the video system: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    if (allowAccelerated) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_) accelerated_ = true;
        else
            Debug::Log(std::string("Renderer: no accelerated renderer for the window (") + SDL_GetError() +
                       "); drawing with the software renderer");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) generation_ = RegisterRenderer(renderer_);
    return renderer_ != nullptr;
}

bool Renderer::Open(RenderBackend backend, int width, int height, const std::string& title) {
    Close();
    width = std::max(1, width);
    height = std::max(1, height);
    backend_ = backend;
    if (backend == RenderBackend::None) {
        Screen::SetResolution(width, height);
        return true;
    }
    const bool ok = backend == RenderBackend::Window ? OpenWindow(width, height, title) : OpenOffscreen(width, height);
    if (!ok) {
        Debug::LogError(std::string("Can't create the renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    framesDrawn_ = 0;
    framesSkipped_ = 0;
    geometry.ForgetPrevious();
    int w = width, h = height;
    if (!target_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetResolution(w, h);
    UISystem::EnsureFrameHooks();
    return true;
}

void Renderer::Close() {
    readbackValid_ = false;
    geometry.ForgetPrevious();
    lastDrawCalls_ = 0;
    // Only the shared accelerated renderer draws into a target; it stays, the target goes.
    const bool shared = target_ != nullptr;
    if (shared && IsLive(generation_)) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(target_);
    }
    if (renderer_ && !shared) {
        RetireRenderer(generation_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    target_ = nullptr;
    accelerated_ = false;
    backend_ = RenderBackend::None;
    generation_ = 0;
}

void Renderer::OnWindowResized() {
    if (!renderer_ || !window_) return;
    geometry.ForgetPrevious();
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetResolution(w, h);
}

float Renderer::pixelsPerWindowPoint() {
    if (!renderer_ || !window_) return 1.f;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return ww > 0 && pw > 0 ? float(pw) / float(ww) : 1.f;
}

void Renderer::RecordEntries(const std::vector<CanvasDrawEntry>& entries) {
    const float screenH = float(Screen::height());
    geometry.Begin(renderer_);
    for (size_t k = 0; k < entries.size(); ++k) {
        const CanvasDrawEntry& e = entries[k];
        // Laying out is bound by fetching graphics from memory: ask for one a few entries ahead,
        // and for what its mesh is read from once the graphic itself has arrived.
        if (k + 6 < entries.size())
            if (const Graphic* ahead = entries[k + 6].graphic.get()) {
                const char* bytes = reinterpret_cast<const char*>(ahead);
                for (size_t line = 0; line < sizeof(Graphic); line += 64) __builtin_prefetch(bytes + line);
            }
        if (k + 3 < entries.size())
            if (const Graphic* ahead = entries[k + 3].graphic.get()) ahead->PrefetchMesh();
        if (e.alpha <= 0.f) continue;
        Graphic* g = e.graphic.get();
        if (!g || !g->isActiveAndEnabled()) continue;
        SDL_Rect clip{};
        if (e.clipped) {
            // SDL clips in whole pixels, y down.
            int x0 = int(std::floor(e.clip.xMin())), x1 = int(std::ceil(e.clip.xMax()));
            int y0 = int(std::floor(screenH - e.clip.yMax())), y1 = int(std::ceil(screenH - e.clip.yMin()));
            if (x1 <= x0 || y1 <= y0) continue;
            clip = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        }
        const auto& material = g->material();
        const Color tint = material->color() * g->currentTint();
        const SDL_BlendMode blend = material->blendMode() == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        const Matrix4x4& m = e.localToScreen;
        for (const MeshBatch& batch : g->GetMesh()) {
            const std::vector<UIVertex>& vertices = batch.mesh.vertices;
            const std::vector<int>& indices = batch.mesh.indices;
            if (vertices.empty() || indices.empty()) continue;
            const int count = int(vertices.size());
            // One bad mesh must not spoil the run it would share.
            if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) continue;
            // Art a worker is still drawing shows a frame or two late instead of stalling this one.
            if (batch.texture && !waitForPendingTextures_ && !batch.texture->readyToDraw()) continue;
            SDL_Texture* tex = batch.texture ? batch.texture->Native(renderer_, generation_) : nullptr;
            geometry.SetState(tex, blend, e.clipped ? &clip : nullptr, tex ? batch.texture->version() : 0);
            const int base = geometry.vertexCount();
            SDL_Vertex* out = geometry.AppendVertices(count);
            bool finite = true;
            for (int i = 0; i < count; ++i) {
                const UIVertex& v = vertices[size_t(i)];
                const Vector3 p = m.MultiplyPoint3x4(v.position);
                finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
                const Color c = v.color * tint;
                out[i] = SDL_Vertex{SDL_FPoint{p.x, screenH - p.y},
                                    SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * e.alpha)},
                                    SDL_FPoint{v.uv.x, 1.f - v.uv.y}};
            }
            if (!finite) {
                geometry.TruncateVertices(base);
                continue;
            }
            geometry.AppendIndices(indices.data(), int(indices.size()), base);
        }
    }
    geometry.Finish();
}

void Renderer::DrawEntries(const std::vector<CanvasDrawEntry>& entries) {
    if (!renderer_) return;
    readbackValid_ = false;
    RecordEntries(entries);
    geometry.Submit();
    lastDrawCalls_ = geometry.drawCalls();
    // Drawn over whatever the target held: the next frame can't be taken for a repeat.
    geometry.ForgetPrevious();
}

void Renderer::DrawFrameContents() {
    DrawEntries(CanvasRenderList::Build());
    if (overlay) overlay(renderer_);
}

void Renderer::RedrawNextFrame() { geometry.ForgetPrevious(); }

void Renderer::RenderFrame() {
    if (!renderer_) return;
    // The frame is laid out first and drawn only when its picture differs from the one on the
    // target: an unchanged screen costs the driver nothing.
    RecordEntries(CanvasRenderList::Build());
    const bool overlayShown = overlay && (!overlayHasContent || overlayHasContent());
    const Color32 clear{ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), ToByte(clearColor.a)};
    const bool sameClear = clear.r == lastClear_.r && clear.g == lastClear_.g && clear.b == lastClear_.b && clear.a == lastClear_.a;
    if (!overlayShown && sameClear && geometry.SameAsPrevious()) {
        ++framesSkipped_;
        return;
    }
    readbackValid_ = false;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    geometry.Submit();
    lastDrawCalls_ = geometry.drawCalls();
    if (overlay) overlay(renderer_);
    // A window shows the frame; an offscreen frame hands its queued commands to the driver and
    // waits for them, so they neither pile up nor wait for the next read.
    const auto handedOver = std::chrono::steady_clock::now();
    if (window_) SDL_RenderPresent(renderer_);
    else if (target_) {
        SDL_RenderFlush(renderer_);
        if (renderer_ == gpu.renderer && gpu.glFinish) gpu.glFinish();
    }
    driverWait_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - handedOver).count();
    // A frame with the overlay on top is no picture to repeat: the next one is drawn afresh.
    if (overlayShown) geometry.ForgetPrevious();
    else geometry.KeepAsPrevious();
    lastClear_ = clear;
    ++framesDrawn_;
}

bool Renderer::SaveOffscreenScreenshot(const std::string& path, int width, int height) {
    if (path.empty()) return false;
    // Park the current backend; it comes back untouched, its textures re-uploaded on next use.
    const RenderBackend oldBackend = backend_;
    SDL_Renderer* oldRenderer = renderer_;
    SDL_Window* oldWindow = window_;
    SDL_Surface* oldSurface = surface_;
    SDL_Texture* oldTarget = target_;
    const bool oldAccelerated = accelerated_;
    const uint64_t oldGeneration = generation_;
    const int oldW = Screen::width(), oldH = Screen::height();
    const int64_t oldFrames = framesDrawn_;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    target_ = nullptr;
    generation_ = 0;
    bool ok = Open(RenderBackend::Offscreen, width, height);
    if (ok) {
        Canvas::ForceUpdateCanvases();
        waitForPendingTextures_ = true;
        RenderFrame();
        waitForPendingTextures_ = false;
        ok = SaveScreenshot(path);
        Close();
    }
    backend_ = oldBackend;
    renderer_ = oldRenderer;
    window_ = oldWindow;
    surface_ = oldSurface;
    target_ = oldTarget;
    accelerated_ = oldAccelerated;
    generation_ = oldGeneration;
    framesDrawn_ = oldFrames;
    readbackValid_ = false;
    geometry.ForgetPrevious();
    // The accelerated offscreen renderer is shared: give the parked frame its target back.
    if (target_ && IsLive(generation_)) SDL_SetRenderTarget(renderer_, target_);
    Screen::SetResolution(oldW, oldH);
    Canvas::ForceUpdateCanvases();
    return ok;
}

bool Renderer::EnsureReadback() {
    if (readbackValid_) return true;
    if (!renderer_) return false;
    int w = 1, h = 1;
    if (target_) SDL_QueryTexture(target_, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (window_) {
        // A presented window's back buffer holds nothing defined: draw the frame again, unshown.
        SDL_SetRenderDrawColor(renderer_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b),
                               ToByte(clearColor.a));
        SDL_RenderClear(renderer_);
        waitForPendingTextures_ = true;
        DrawFrameContents();
        waitForPendingTextures_ = false;
    }
    readback_.resize(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, readback_.data(), w * 4) != 0) return false;
    readbackWidth_ = w;
    readbackHeight_ = h;
    readbackValid_ = true;
    return true;
}

std::optional<Color32> Renderer::ReadScreenPixel(int x, int y) {
    if (!renderer_ || x < 0 || y < 0 || x >= Screen::width() || y >= Screen::height()) return std::nullopt;
    const int sdlY = Screen::height() - 1 - y;
    const uint8_t* p = nullptr;
    if (surface_) {
        if (x >= surface_->w || sdlY >= surface_->h) return std::nullopt;
        p = static_cast<const uint8_t*>(surface_->pixels) + size_t(sdlY) * size_t(surface_->pitch) + size_t(x) * 4;
    } else {
        // One read of the whole frame serves every probe until the next draw.
        if (!EnsureReadback() || x >= readbackWidth_ || sdlY >= readbackHeight_) return std::nullopt;
        p = readback_.data() + (size_t(sdlY) * size_t(readbackWidth_) + size_t(x)) * 4;
    }
    return Color32{p[0], p[1], p[2], p[3]};
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (path.empty()) return false;
    if (!renderer_) return SaveOffscreenScreenshot(path, Screen::width(), Screen::height());
    SDL_Surface* shot = surface_;
    SDL_Surface* owned = nullptr;
    if (!shot) {
        if (EnsureReadback())
            owned = SDL_CreateRGBSurfaceWithFormatFrom(readback_.data(), readbackWidth_, readbackHeight_, 32,
                                                       readbackWidth_ * 4, SDL_PIXELFORMAT_RGBA32);
        if (!owned) {
            Debug::LogError(std::string("Can't read the frame: ") + SDL_GetError());
            return false;
        }
        shot = owned;
    }
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Debug::LogError("Can't write the screenshot '" + path + "': " + SDL_GetError());
    if (owned) SDL_FreeSurface(owned);
    return ok;
}

}  // namespace Engine
