#include "engine/Render/GeometryBatch.h"

#include <algorithm>

namespace Engine {

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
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
    software_ = IsSoftware(renderer);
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
    const int* indices = software_ && texture_ ? SoftwareSafeIndices() : indices_.data();
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices, int(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

const int* GeometryBatch::SoftwareSafeIndices() {
    softwareIndices_.assign(indices_.begin(), indices_.end());
    const int count = int(vertices_.size());
    for (size_t i = 0; i + 6 <= softwareIndices_.size(); i += 6) {
        int* q = softwareIndices_.data() + i;
        // Two triangles over four distinct corners, sharing an edge.
        int corners[4];
        int distinct = 0;
        bool valid = true;
        for (int k = 0; k < 6 && valid; ++k) {
            if (q[k] < 0 || q[k] >= count) valid = false;
            bool seen = false;
            for (int j = 0; j < distinct; ++j) seen = seen || corners[j] == q[k];
            if (!seen && valid) {
                if (distinct == 4) valid = false;
                else corners[distinct++] = q[k];
            }
        }
        if (!valid || distinct != 4) continue;
        float minX = vertices_[size_t(corners[0])].position.x, maxX = minX;
        float minY = vertices_[size_t(corners[0])].position.y, maxY = minY;
        for (int k : corners) {
            const SDL_FPoint p = vertices_[size_t(k)].position;
            minX = SDL_min(minX, p.x), maxX = SDL_max(maxX, p.x);
            minY = SDL_min(minY, p.y), maxY = SDL_max(maxY, p.y);
        }
        int tl = -1, tr = -1, br = -1, bl = -1;
        for (int k : corners) {
            const SDL_FPoint p = vertices_[size_t(k)].position;
            const bool left = p.x == minX, right = p.x == maxX, top = p.y == minY, bottom = p.y == maxY;
            if (left && top) tl = k;
            else if (right && top) tr = k;
            else if (right && bottom) br = k;
            else if (left && bottom) bl = k;
        }
        if (tl < 0 || tr < 0 || br < 0 || bl < 0) continue;  // not an axis-aligned rectangle
        // The shared edge must be a diagonal, or the triangles overlap instead of covering the quad.
        auto inFirst = [q](int k) { return q[0] == k || q[1] == k || q[2] == k; };
        auto inSecond = [q](int k) { return q[3] == k || q[4] == k || q[5] == k; };
        auto shared = [&](int k) { return inFirst(k) && inSecond(k); };
        if (!((shared(tl) && shared(br)) || (shared(tr) && shared(bl)))) continue;
        const int recut[6] = {tl, tr, br, tl, br, bl};
        std::copy(recut, recut + 6, q);
    }
    return softwareIndices_.data();
}

void GeometryBatch::End() {
    Flush();
    if (renderer_ && clipApplied_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipApplied_ = false;
    renderer_ = nullptr;
}

}  // namespace Engine
