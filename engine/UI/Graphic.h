#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Render/Material.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/VertexHelper.h"

namespace Engine {

class Canvas;
class RectTransform;

// One texture's worth of a graphic's mesh. A null texture draws untextured (white).
struct MeshBatch {
    Texture2D* texture = nullptr;
    std::shared_ptr<Texture2D> keepAlive;  // textures the graphic made for itself (text runs)
    VertexHelper mesh;
};

// Something drawn on a canvas. Subclasses fill the mesh of their rectangle; effects on the same
// object (Shadow, Outline) may rewrite it.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    bool raycastTarget = true;
    bool maskable = true;

    // The material drawn with; the default UI material when none is set.
    const std::shared_ptr<Material>& material() const;
    void SetMaterial(std::shared_ptr<Material> m);

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The mesh as it will be drawn, rebuilt when something it is made from changed.
    const std::vector<MeshBatch>& GetMesh();
    void SetVerticesDirty() { dirty_ = true; }
    void SetAllDirty() { dirty_ = true; }
    // Asks memory for what GetMesh reads first, ahead of a loop reaching this graphic.
    void PrefetchMesh() const;
    // Times the mesh was rebuilt (tests and benchmarks watch it).
    uint64_t meshBuilds() const { return meshBuilds_; }

    static const std::shared_ptr<Material>& defaultMaterial();

    // A tint over the colour that fades in unscaled time (button transitions, toggle marks).
    void CrossFadeColor(const Color& target, float duration, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration);
    Color currentTint() const;

protected:
    // The default: one untextured quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    virtual Texture2D* mainTexture() const { return nullptr; }
    // A graphic that can list everything its mesh is made from keeps the mesh until one of those
    // changes (or it is marked dirty); others are rebuilt on every call.
    virtual bool cachesMesh() const { return false; }
    // Appends the values the mesh is made from beyond the rectangle, colour and material.
    virtual void AppendMeshKey(std::vector<uint64_t>& /*key*/) {}
    // Graphics made of several textures (text) override this instead of OnPopulateMesh. The
    // vector holds the previous batches, so their storage can be reused.
    virtual void PopulateBatches(std::vector<MeshBatch>& batches);
    static void AppendKey(std::vector<uint64_t>& key, float v);
    static void AppendKey(std::vector<uint64_t>& key, const Color& c);
    static void AppendKey(std::vector<uint64_t>& key, const void* p) { key.push_back(uint64_t(uintptr_t(p))); }

private:
    Color color_ = Color::white;
    Color tintFrom_ = Color::white, tintTo_ = Color::white;
    double tintStart_ = 0.0;
    float tintDuration_ = 0.f;
    std::shared_ptr<Material> material_;
    std::vector<MeshBatch> batches_;
    std::vector<uint64_t> meshKey_;
    mutable RectTransform* rect_ = nullptr;  // an object keeps its transform for life
    mutable bool rectResolved_ = false;
    // Whether a mesh effect sits on the object, as of the component list numbered so.
    bool HasMeshEffects();
    bool effectsKnown_ = false;
    bool hasEffects_ = false;
    uint32_t effectsRevision_ = 0;
    bool dirty_ = true;
    uint64_t meshBuilds_ = 0;
};

// Rewrites a graphic's mesh after it was built (shadow, outline).
class BaseMeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    // Appends the effect's own settings, so a change of one rebuilds the mesh.
    virtual void AppendMeshKey(std::vector<uint64_t>& /*key*/) const {}
    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }

protected:
    void MarkGraphicDirty();
};

}  // namespace Engine
