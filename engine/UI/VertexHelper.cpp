/*
 * Appends quads as two triangles that share a diagonal, with AddRect building the corners for
 * AddQuad.
 */
#include "engine/UI/VertexHelper.h"

namespace Engine {

void VertexHelper::AddQuad(const UIVertex (&corners)[4]) {
    // Taken before the corners are added: with 4 vertices present, the triangles become 4,5,6 and
    // 6,7,4.
    int start = currentVertCount();
    for (const auto& v : corners) vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color) {
    UIVertex q[4] = {{{min.x, min.y, 0.f}, color, {uvMin.x, uvMin.y}},
                     {{min.x, max.y, 0.f}, color, {uvMin.x, uvMax.y}},
                     {{max.x, max.y, 0.f}, color, {uvMax.x, uvMax.y}},
                     {{max.x, min.y, 0.f}, color, {uvMax.x, uvMin.y}}};
    AddQuad(q);
}

}  // namespace Engine
