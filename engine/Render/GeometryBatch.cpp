/*
 * Records a frame's triangles into shared vertex and index arrays cut into runs, then compares or
 * draws them. The order is Begin, then SetState and the Append calls, then Finish; SameAsPrevious
 * and Submit come after that, because the run still open is not in the list. KeepAsPrevious comes
 * last, as it swaps the recorded frame away, and Begin must follow before more is recorded.
 */
#include "engine/Render/GeometryBatch.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // memcmp compares bits, so 0.0 and -0.0 count as different. The empty test keeps null data
    // pointers away from it.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

bool GeometryBatch::Run::operator==(const Run& o) const {
    // The ranges are compared too, because the same buffers can be cut into runs differently. The
    // stamp catches a texture whose pixels changed behind the same pointer.
    return texture == o.texture && stamp == o.stamp && blend == o.blend && clipped == o.clipped &&
           (!clipped || SameRect(clip, o.clip)) && vertexBegin == o.vertexBegin && vertexCount == o.vertexCount &&
           indexBegin == o.indexBegin && indexCount == o.indexCount;
}

void GeometryBatch::Begin(SDL_Renderer* renderer) {
    // What was drawn on another renderer says nothing about this one.
    if (renderer != renderer_) previousValid_ = false;
    renderer_ = renderer;
    current_.vertices.clear();
    current_.indices.clear();
    current_.runs.clear();
    open_ = Run{};
    software_ = IsSoftware(renderer);
}

void GeometryBatch::SetState(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect* clip, uint64_t textureStamp) {
    const bool clipped = clip != nullptr;
    const bool same = texture == open_.texture && textureStamp == open_.stamp && blend == open_.blend &&
                      clipped == open_.clipped && (!clipped || SameRect(*clip, open_.clip));
    if (same) return;
    // Must come before open_ changes, so that the finished run is stored with its old state.
    CloseRun();
    open_.texture = texture;
    open_.stamp = textureStamp;
    open_.blend = blend;
    open_.clipped = clipped;
    open_.clip = clipped ? *clip : SDL_Rect{};
}

SDL_Vertex* GeometryBatch::AppendVertices(int count) {
    const size_t start = current_.vertices.size();
    // This may reallocate, so pointers from earlier calls are invalid afterwards.
    current_.vertices.resize(start + size_t(count));
    return current_.vertices.data() + start;
}

void GeometryBatch::AppendIndices(const int* indices, int count, int base) {
    // Rebases from the caller's mesh to the run: with the run starting at vertex 100 and a base of
    // 104, index 2 becomes 6.
    const int shift = base - open_.vertexBegin;
    for (int i = 0; i < count; ++i) current_.indices.push_back(indices[i] + shift);
}

void GeometryBatch::CloseRun() {
    open_.vertexCount = int(current_.vertices.size()) - open_.vertexBegin;
    open_.indexCount = int(current_.indices.size()) - open_.indexBegin;
    if (open_.vertexCount > 0 && open_.indexCount > 0) {
        current_.runs.push_back(open_);
    } else {
        // An empty run leaves nothing behind.
        current_.vertices.resize(size_t(open_.vertexBegin));
        current_.indices.resize(size_t(open_.indexBegin));
    }
    // The next run starts where the data now ends. The state fields stay as they are, so recording
    // can go on under the same state.
    open_.vertexBegin = int(current_.vertices.size());
    open_.indexBegin = int(current_.indices.size());
    open_.vertexCount = open_.indexCount = 0;
}

void GeometryBatch::Finish() { CloseRun(); }

bool GeometryBatch::SameAsPrevious() const {
    return previousValid_ && current_.runs == previous_.runs && SameBytes(current_.indices, previous_.indices) &&
           SameBytes(current_.vertices, previous_.vertices);
}

void GeometryBatch::KeepAsPrevious() {
    // Swapping rather than copying lets both frames keep their buffers; current_ then holds the
    // older frame until Begin clears it.
    std::swap(current_, previous_);
    previousValid_ = true;
}

void GeometryBatch::Submit() {
    drawCalls_ = 0;
    if (!renderer_) return;
    bool clipApplied = false;
    SDL_Rect appliedClip{};
    for (const Run& run : current_.runs) {
        // Touches the clip only when it changes, starting from the assumption that the renderer
        // has none set.
        if (run.clipped != clipApplied || (run.clipped && !SameRect(run.clip, appliedClip))) {
            SDL_RenderSetClipRect(renderer_, run.clipped ? &run.clip : nullptr);
            clipApplied = run.clipped;
            appliedClip = run.clip;
        }
        // SDL reads the blend mode when the call is queued, so one texture can serve runs of both modes.
        if (run.texture) SDL_SetTextureBlendMode(run.texture, run.blend);
        else SDL_SetRenderDrawBlendMode(renderer_, run.blend);
        const int* indices =
            software_ && run.texture ? SoftwareSafeIndices(run) : current_.indices.data() + run.indexBegin;
        SDL_RenderGeometry(renderer_, run.texture, current_.vertices.data() + run.vertexBegin, run.vertexCount, indices,
                           run.indexCount);
        ++drawCalls_;
    }
    if (clipApplied) SDL_RenderSetClipRect(renderer_, nullptr);
}

const int* GeometryBatch::SoftwareSafeIndices(const Run& run) {
    // Works on a copy, so the recorded indices stay comparable with the next frame's.
    softwareIndices_.assign(current_.indices.begin() + run.indexBegin,
                            current_.indices.begin() + run.indexBegin + run.indexCount);
    const SDL_Vertex* vertices = current_.vertices.data() + run.vertexBegin;
    const int count = run.vertexCount;
    // Takes six indices at a time, counted from the start of the run; a group that fails one of
    // the tests below keeps its indices.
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
        float minX = vertices[corners[0]].position.x, maxX = minX;
        float minY = vertices[corners[0]].position.y, maxY = minY;
        for (int k : corners) {
            const SDL_FPoint p = vertices[k].position;
            minX = SDL_min(minX, p.x), maxX = SDL_max(maxX, p.x);
            minY = SDL_min(minY, p.y), maxY = SDL_max(maxY, p.y);
        }
        int tl = -1, tr = -1, br = -1, bl = -1;
        for (int k : corners) {
            const SDL_FPoint p = vertices[k].position;
            // Exact comparison works because the extremes were copied from these same corners. y
            // grows downward, so minY is the top. A quad turned by 45 degrees matches no corner,
            // and one of zero width leaves tr and bl unset, so both are skipped.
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
        // With corners 0 to 3 running clockwise from the top left, {0,1,3, 1,2,3} becomes {0,1,2,
        // 0,2,3}: the same area, now cut from top left to bottom right.
        const int recut[6] = {tl, tr, br, tl, br, bl};
        std::copy(recut, recut + 6, q);
    }
    return softwareIndices_.data();
}

void GeometryBatch::End() {
    Finish();
    Submit();
}

}  // namespace Engine
