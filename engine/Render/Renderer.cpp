#include "engine/Render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UISystem.h"

namespace Engine {

namespace {
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f)); }
}  // namespace

bool Renderer::Open(RenderBackend backend, int width, int height, const std::string& title) {
    Close();
    width = std::max(1, width);
    height = std::max(1, height);
    backend_ = backend;
    if (backend == RenderBackend::None) {
        Screen::SetResolution(width, height);
        return true;
    }
    if (backend == RenderBackend::Window) {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(std::string("Can't start the video system: ") + SDL_GetError());
            backend_ = RenderBackend::None;
            return false;
        }
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    } else {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (!renderer_) {
        Debug::LogError(std::string("Can't create the renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++generation_;
    framesDrawn_ = 0;
    int w = width, h = height;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetResolution(w, h);
    UISystem::EnsureFrameHooks();
    return true;
}

void Renderer::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    backend_ = RenderBackend::None;
    ++generation_;
}

void Renderer::OnWindowResized() {
    if (!renderer_ || !window_) return;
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

void Renderer::DrawEntries(const std::vector<CanvasDrawEntry>& entries) {
    if (!renderer_) return;
    const float screenH = float(Screen::height());
    std::vector<SDL_Vertex> verts;
    bool clipping = false;
    for (const CanvasDrawEntry& e : entries) {
        Graphic* g = e.graphic.get();
        if (!g || !g->isActiveAndEnabled() || e.alpha <= 0.f) continue;
        if (e.clipped) {
            // SDL clips in whole pixels, y down.
            int x0 = int(std::floor(e.clip.xMin())), x1 = int(std::ceil(e.clip.xMax()));
            int y0 = int(std::floor(screenH - e.clip.yMax())), y1 = int(std::ceil(screenH - e.clip.yMin()));
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer_, &r);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        const auto& material = g->material();
        Color tint = material->color() * g->currentTint();
        SDL_BlendMode blend = material->blendMode() == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        for (const MeshBatch& batch : g->GetMesh()) {
            if (batch.mesh.vertices.empty() || batch.mesh.indices.empty()) continue;
            SDL_Texture* tex = batch.texture ? batch.texture->Native(renderer_, generation_) : nullptr;
            if (tex) SDL_SetTextureBlendMode(tex, blend);
            else SDL_SetRenderDrawBlendMode(renderer_, blend);
            verts.clear();
            verts.reserve(batch.mesh.vertices.size());
            bool finite = true;
            for (const UIVertex& v : batch.mesh.vertices) {
                Vector3 p = e.localToScreen.MultiplyPoint3x4(v.position);
                finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
                Color c = v.color * tint;
                verts.push_back(SDL_Vertex{SDL_FPoint{p.x, screenH - p.y},
                                           SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * e.alpha)},
                                           SDL_FPoint{v.uv.x, 1.f - v.uv.y}});
            }
            if (!finite) continue;
            SDL_RenderGeometry(renderer_, tex, verts.data(), int(verts.size()), batch.mesh.indices.data(),
                               int(batch.mesh.indices.size()));
        }
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::RenderFrame() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), ToByte(clearColor.a));
    SDL_RenderClear(renderer_);
    DrawEntries(CanvasRenderList::Build());
    if (window_) SDL_RenderPresent(renderer_);
    ++framesDrawn_;
}

bool Renderer::SaveOffscreenScreenshot(const std::string& path, int width, int height) {
    if (path.empty()) return false;
    // Park the current backend; it comes back untouched, its textures re-uploaded on next use.
    RenderBackend oldBackend = backend_;
    SDL_Renderer* oldRenderer = renderer_;
    SDL_Window* oldWindow = window_;
    SDL_Surface* oldSurface = surface_;
    int oldW = Screen::width(), oldH = Screen::height();
    int64_t oldFrames = framesDrawn_;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    bool ok = Open(RenderBackend::Offscreen, width, height);
    if (ok) {
        Canvas::ForceUpdateCanvases();
        RenderFrame();
        ok = SaveScreenshot(path);
        Close();
    }
    backend_ = oldBackend;
    renderer_ = oldRenderer;
    window_ = oldWindow;
    surface_ = oldSurface;
    framesDrawn_ = oldFrames;
    ++generation_;
    Screen::SetResolution(oldW, oldH);
    Canvas::ForceUpdateCanvases();
    return ok;
}

std::optional<Color32> Renderer::ReadScreenPixel(int x, int y) {
    if (!renderer_ || x < 0 || y < 0 || x >= Screen::width() || y >= Screen::height()) return std::nullopt;
    int sdlY = Screen::height() - 1 - y;
    if (surface_) {
        if (x >= surface_->w || sdlY >= surface_->h) return std::nullopt;
        auto* p = static_cast<const uint8_t*>(surface_->pixels) + size_t(sdlY) * size_t(surface_->pitch) + size_t(x) * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    }
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_Rect r{x, sdlY, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return std::nullopt;
    return Color32{px[0], px[1], px[2], px[3]};
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (path.empty()) return false;
    if (!renderer_) return SaveOffscreenScreenshot(path, Screen::width(), Screen::height());
    SDL_Surface* shot = surface_;
    SDL_Surface* owned = nullptr;
    if (!shot) {
        int w = 1, h = 1;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!owned || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, owned->pixels, owned->pitch) != 0) {
            if (owned) SDL_FreeSurface(owned);
            Debug::LogError(std::string("Can't read the frame: ") + SDL_GetError());
            return false;
        }
        shot = owned;
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Debug::LogError("Can't write the screenshot '" + path + "': " + SDL_GetError());
    if (owned) SDL_FreeSurface(owned);
    return ok;
}

}  // namespace Engine
