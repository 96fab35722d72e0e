#pragma once
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <vector>

namespace Engine {

// Collects triangles into runs that share a texture, a blend mode and a clip rectangle, and draws
// each run with one SDL_RenderGeometry call, in the order the triangles came. A frame can be
// recorded first and compared with the last one drawn before anything reaches the driver, so an
// unchanged picture costs no drawing. The buffers keep their capacity between frames, so a steady
// frame allocates nothing.
class GeometryBatch {
public:
    void Begin(SDL_Renderer* renderer);
    // Triangles added after this use the given state; a change ends the current run. The stamp
    // names the texture's pixels (it differs whenever they differ), for comparing frames.
    void SetState(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect* clip, uint64_t textureStamp = 0);
    // Room for count more vertices of the current run, to be written by the caller.
    SDL_Vertex* AppendVertices(int count);
    // Drops the vertices appended since there were `count` of them (a mesh that turned out unusable).
    void TruncateVertices(int count) { current_.vertices.resize(size_t(count)); }
    int vertexCount() const { return int(current_.vertices.size()); }
    // Indices relative to the vertex numbered `base`, which must belong to the current run.
    void AppendIndices(const int* indices, int count, int base);
    // Ends the recording: the frame is complete, nothing drawn yet.
    void Finish();
    // The recorded frame is exactly the one kept by the last KeepAsPrevious: the same runs in the
    // same states, the same vertices and indices, the same texture pixels.
    bool SameAsPrevious() const;
    // Draws the recorded frame and lifts the clip rectangle.
    void Submit();
    // The recorded frame becomes the one later frames are compared with.
    void KeepAsPrevious();
    // Nothing is kept to compare with (the target was drawn over or replaced).
    void ForgetPrevious() { previousValid_ = false; }
    // Finish and Submit: draws what is pending.
    void End();
    // SDL_RenderGeometry calls of the last Submit.
    int drawCalls() const { return drawCalls_; }

private:
    struct Run {
        SDL_Texture* texture = nullptr;
        uint64_t stamp = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool clipped = false;
        SDL_Rect clip{};
        int vertexBegin = 0, vertexCount = 0;
        int indexBegin = 0, indexCount = 0;
        bool operator==(const Run& o) const;
    };
    struct Frame {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;  // relative to their run's first vertex
        std::vector<Run> runs;
    };
    void CloseRun();
    // SDL's software renderer draws a textured axis-aligned quad as a copy, and reads outside the
    // texture (a crash for a large one) when the two triangles share the top-right/bottom-left
    // diagonal; for it every such quad is re-cut along the other diagonal.
    const int* SoftwareSafeIndices(const Run& run);
    bool software_ = false;
    std::vector<int> softwareIndices_;
    SDL_Renderer* renderer_ = nullptr;
    Frame current_, previous_;
    bool previousValid_ = false;
    Run open_;  // the run being recorded
    int drawCalls_ = 0;
};

}  // namespace Engine
