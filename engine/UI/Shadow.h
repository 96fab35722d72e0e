#pragma once
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Graphic.h"

namespace Engine {

// Draws a tinted copy of the graphic's mesh offset by effectDistance, under it.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return color_; }
    void SetEffectColor(const Color& c);
    Vector2 effectDistance() const { return distance_; }
    void SetEffectDistance(Vector2 d);
    // The copy's alpha is multiplied by each vertex's own alpha.
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override;
    void AppendMeshKey(std::vector<uint64_t>& key) const override { key.push_back(useGraphicAlpha ? 1u : 0u); }

protected:
    // Prepends a copy of vertices [0, count) of the original, offset by (dx, dy).
    void AddCopy(VertexHelper& vh, const VertexHelper& original, float dx, float dy) const;

private:
    Color color_{0.f, 0.f, 0.f, 0.5f};
    Vector2 distance_{1.f, -1.f};
};

// Four shadow copies, one per diagonal, around the graphic.
class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace Engine
