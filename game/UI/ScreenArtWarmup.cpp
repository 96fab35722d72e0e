#include "game/UI/ScreenArtWarmup.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Render/Renderer.h"

namespace Quillfen::UI {

void ScreenArtWarmup::Watch(Engine::GameObject* screenRoot) {
    if (!screenRoot) return;
    for (const auto& root : roots_)
        if (root.get() == screenRoot) return;
    roots_.emplace_back(screenRoot);
    collect_ = true;
}

bool ScreenArtWarmup::Drawing() { return !Engine::Application::drawsNothing && Engine::Renderer::isOpen(); }

bool ScreenArtWarmup::Warmed(const Engine::Texture2D* texture) const {
    return std::find(warmed_.begin(), warmed_.end(), texture) != warmed_.end();
}

bool ScreenArtWarmup::WarmTexture(Engine::Texture2D& texture) {
    if (Warmed(&texture)) return true;
    if (!texture.readyToDraw()) return false;
    // Warmed to be ready whenever the screen opens, which may be long after: the idle sweep keeps it.
    texture.keepResident = true;
    SDL_Renderer* renderer = Engine::Renderer::sdlRenderer();
    SDL_Texture* native = texture.Native(renderer, Engine::Renderer::generation());
    if (!native) return true;
    // One pixel of it, fully transparent: the driver samples the texture and builds what it draws
    // it with, and the picture stays as it was (blending with alpha 0 keeps every pixel).
    const SDL_Vertex corners[4] = {{{0.f, 0.f}, {255, 255, 255, 0}, {0.f, 0.f}},
                                   {{1.f, 0.f}, {255, 255, 255, 0}, {1.f, 0.f}},
                                   {{1.f, 1.f}, {255, 255, 255, 0}, {1.f, 1.f}},
                                   {{0.f, 1.f}, {255, 255, 255, 0}, {0.f, 1.f}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, native, corners, 4, indices, 6);
    warmed_.push_back(&texture);
    return true;
}

bool ScreenArtWarmup::Warm(Engine::Graphic& graphic) {
    bool all = true;
    // The mesh it will draw when the screen opens: a text makes its glyph textures here.
    for (const Engine::MeshBatch& batch : graphic.GetMesh()) {
        Engine::Texture2D* texture = batch.texture;
        if (!texture || int64_t{texture->width()} * texture->height() > largestWarmedPixels) continue;
        all = WarmTexture(*texture) && all;
    }
    return all;
}

void ScreenArtWarmup::HoldUntilWarm(Engine::Image* image) {
    if (!image || !image->sprite || !image->sprite->texture() || !Drawing()) return;
    const Engine::Texture2D* texture = image->sprite->texture().get();
    if (int64_t{texture->width()} * texture->height() <= largestWarmedPixels || Warmed(texture)) return;
    for (const Held& held : held_)
        if (held.image.get() == image) return;
    image->SetEnabled(false);
    held_.push_back({Engine::Ref<Engine::Image>(image), Engine::Time::frameCount});
}

void ScreenArtWarmup::LateUpdate() {
    if (!Drawing() || done()) return;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameBudgetSeconds));
    bool drew = false;
    // An open screen's held images first, at least one a frame, from the frame after it opened.
    std::erase_if(held_, [&](const Held& held) {
        Engine::Image* image = held.image.get();
        if (!image || image->IsDestroyed() || !image->sprite || !image->sprite->texture()) return true;
        if (held.since == Engine::Time::frameCount || (drew && Clock::now() >= until)) return false;
        drew = true;
        if (!WarmTexture(*image->sprite->texture())) return false;
        image->SetEnabled(true);
        return true;
    });
    if (drew) SDL_RenderFlush(Engine::Renderer::sdlRenderer());
    if (startAt_ < 0) startAt_ = Engine::Time::unscaledTime + startDelaySeconds;
    if (Engine::Time::unscaledTime < startAt_ || (drew && Clock::now() >= until)) return;
    if (collect_) {
        collect_ = false;
        for (const auto& root : roots_)
            if (root)
                for (Engine::Graphic* g : root->GetComponentsInChildren<Engine::Graphic>(true)) pending_.emplace_back(g);
        return;
    }
    size_t kept = 0, i = 0;
    drew = false;
    for (; i < pending_.size(); ++i) {
        if (drew && Clock::now() >= until) break;
        Engine::Graphic* g = pending_[i].get();
        // A screen opened meanwhile draws its own art.
        if (!g || g->IsDestroyed() || g->gameObject()->activeInHierarchy()) continue;
        drew = true;
        if (!Warm(*g)) pending_[kept++] = pending_[i];
    }
    // Those done are dropped; what waits for its art goes round again after the rest.
    std::rotate(pending_.begin() + long(kept), pending_.begin() + long(i), pending_.end());
    pending_.resize(pending_.size() - (i - kept));
    std::rotate(pending_.begin(), pending_.begin() + long(kept), pending_.end());
    // The driver does its part now, within this frame's budget, not in the frame that opens the screen.
    if (drew) SDL_RenderFlush(Engine::Renderer::sdlRenderer());
}

}  // namespace Quillfen::UI
