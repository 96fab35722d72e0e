#pragma once
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

struct UIVertex {
    Vector3 position;  // local to the graphic's rectangle
    Color color;
    Vector2 uv;  // 0..1 over the texture, v up
};

// The triangles a graphic draws with one texture.
class VertexHelper {
public:
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    int currentVertCount() const { return int(vertices.size()); }
    int currentIndexCount() const { return int(indices.size()); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddVert(const UIVertex& v) { vertices.push_back(v); }
    void AddVert(Vector3 position, Color color, Vector2 uv) { vertices.push_back({position, color, uv}); }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex (&corners)[4]);
    // An axis-aligned quad from min to max with the matching uv rectangle.
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
};

}  // namespace Engine
