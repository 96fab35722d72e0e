#pragma once
#include <SDL_rect.h>
#include <SDL_render.h>

#include <vector>

namespace Engine {

// Collects triangles into runs that share a texture, a blend mode and a clip rectangle, and draws
// each run with one SDL_RenderGeometry call, in the order the triangles came. The buffers keep
// their capacity between frames, so a steady frame allocates nothing.
class GeometryBatch {
public:
    void Begin(SDL_Renderer* renderer);
    // Triangles added after this use the given state; a change ends the current run.
    void SetState(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect* clip);
    // Room for count more vertices of the current run, to be written by the caller.
    SDL_Vertex* AppendVertices(int count);
    // Drops the vertices appended since the run had `count` of them (a mesh that turned out unusable).
    void TruncateVertices(int count) { vertices_.resize(size_t(count)); }
    int vertexCount() const { return int(vertices_.size()); }
    // Indices relative to the vertex numbered `base` in the current run.
    void AppendIndices(const int* indices, int count, int base);
    // Draws what is pending and lifts the clip rectangle.
    void End();
    // SDL_RenderGeometry calls since Begin.
    int drawCalls() const { return drawCalls_; }

private:
    void Flush();
    // SDL's software renderer draws a textured axis-aligned quad as a copy, and reads outside the
    // texture (a crash for a large one) when the two triangles share the top-right/bottom-left
    // diagonal; for it every such quad is re-cut along the other diagonal.
    const int* SoftwareSafeIndices();
    bool software_ = false;
    std::vector<int> softwareIndices_;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    bool clipped_ = false;
    SDL_Rect clip_{};
    bool clipApplied_ = false;  // what the renderer has now
    SDL_Rect appliedClip_{};
    int drawCalls_ = 0;
};

}  // namespace Engine
