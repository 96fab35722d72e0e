#include "engine/Render/GeometryBatch.h"

namespace Engine {

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

void GeometryBatch::Begin(SDL_Renderer* renderer) {
    renderer_ = renderer;
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    blend_ = SDL_BLENDMODE_BLEND;
    clipped_ = false;
    clipApplied_ = false;
    drawCalls_ = 0;
}

void GeometryBatch::SetState(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect* clip) {
    const bool clipped = clip != nullptr;
    const bool same = texture == texture_ && blend == blend_ && clipped == clipped_ && (!clipped || SameRect(*clip, clip_));
    if (same) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
    clipped_ = clipped;
    if (clipped) clip_ = *clip;
}

SDL_Vertex* GeometryBatch::AppendVertices(int count) {
    const size_t start = vertices_.size();
    vertices_.resize(start + size_t(count));
    return vertices_.data() + start;
}

void GeometryBatch::AppendIndices(const int* indices, int count, int base) {
    for (int i = 0; i < count; ++i) indices_.push_back(indices[i] + base);
}

void GeometryBatch::Flush() {
    if (!renderer_ || vertices_.empty() || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    if (clipped_ != clipApplied_ || (clipped_ && !SameRect(clip_, appliedClip_))) {
        SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
        clipApplied_ = clipped_;
        appliedClip_ = clip_;
    }
    // SDL reads the blend mode when the call is queued, so one texture can serve runs of both modes.
    if (texture_) SDL_SetTextureBlendMode(texture_, blend_);
    else SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void GeometryBatch::End() {
    Flush();
    if (renderer_ && clipApplied_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipApplied_ = false;
    renderer_ = nullptr;
}

}  // namespace Engine
