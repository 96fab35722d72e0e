/*
 * Rebuilds a graphic's mesh with tinted, shifted copies placed ahead of the untouched original.
 * Each ModifyMesh saves the incoming mesh, clears it, appends the copies through AddCopy and
 * appends the original last, so its triangles come after theirs.
 */
#include "engine/UI/Shadow.h"

namespace Engine {

void Shadow::SetEffectColor(const Color& c) {
    color_ = c;
    MarkGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
    distance_ = d;
    MarkGraphicDirty();
}

void Shadow::AddCopy(VertexHelper& vh, const VertexHelper& original, float dx, float dy) const {
    // Taken before the vertices are pushed, since the copied indices count from here: the second
    // copy of a 4-vertex mesh turns index 2 into 6.
    int base = vh.currentVertCount();
    for (UIVertex v : original.vertices) {
        v.position.x += dx;
        v.position.y += dy;
        float a = useGraphicAlpha ? color_.a * v.color.a : color_.a;
        v.color = color_.WithAlpha(a);
        vh.vertices.push_back(v);
    }
    for (int i : original.indices) vh.indices.push_back(base + i);
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    VertexHelper original = vh;
    vh.Clear();
    AddCopy(vh, original, distance_.x, distance_.y);
    int base = vh.currentVertCount();
    vh.vertices.insert(vh.vertices.end(), original.vertices.begin(), original.vertices.end());
    for (int i : original.indices) vh.indices.push_back(base + i);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    VertexHelper original = vh;
    vh.Clear();
    Vector2 d = effectDistance();
    for (auto [sx, sy] : {std::pair{1.f, 1.f}, {1.f, -1.f}, {-1.f, 1.f}, {-1.f, -1.f}}) AddCopy(vh, original, d.x * sx, d.y * sy);
    // After four copies of a 4-vertex mesh the original starts at vertex 16.
    int base = vh.currentVertCount();
    vh.vertices.insert(vh.vertices.end(), original.vertices.begin(), original.vertices.end());
    for (int i : original.indices) vh.indices.push_back(base + i);
}

}  // namespace Engine
