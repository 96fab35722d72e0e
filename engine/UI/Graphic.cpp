/*
 * Builds and caches the mesh batches of a drawable UI element and computes its fading tint.
 * GetMesh flattens the inputs (rectangle, color, material, effects and whatever AppendMeshKey
 * adds) into a key and rebuilds only when that key differs, the graphic is dirty or caching is
 * off. A rebuild runs PopulateBatches, then the enabled mesh effects in component order. The tint
 * is worked out from unscaled time on request and starts no rebuild here.
 */
#include "engine/UI/Graphic.h"

#include <cmath>
#include <cstring>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIState.h"

namespace Engine {

void Graphic::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>(Shader::Find("UI/Default"));
    return m;
}

const std::shared_ptr<Material>& Graphic::material() const { return material_ ? material_ : defaultMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    dirty_ = true;
}

RectTransform* Graphic::rectTransform() const {
    // The lookup waits until the component has an object and then runs once; a null result is kept
    // too.
    if (!rectResolved_ && gameObject()) {
        rect_ = dynamic_cast<RectTransform*>(transform());
        rectResolved_ = true;
    }
    return rect_;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::AppendKey(std::vector<uint64_t>& key, float v) {
    uint32_t bits;
    // Comparing raw bits lets a NaN match itself, so it does not force a rebuild on every call.
    std::memcpy(&bits, &v, sizeof bits);
    key.push_back(bits);
}

void Graphic::AppendKey(std::vector<uint64_t>& key, const Color& c) {
    AppendKey(key, c.r), AppendKey(key, c.g), AppendKey(key, c.b), AppendKey(key, c.a);
}

const std::vector<MeshBatch>& Graphic::GetMesh() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // What the mesh is made from, laid out flat; a rebuild happens only when it differs.
    std::vector<uint64_t>& key = UIState::Get().stampScratch;
    key.clear();
    AppendKey(key, r.x), AppendKey(key, r.y), AppendKey(key, r.width), AppendKey(key, r.height);
    AppendKey(key, color_);
    AppendKey(key, material_.get());
    const bool effects = HasMeshEffects();
    if (effects)
        for (const auto& c : gameObject()->components())
            if (auto* effect = dynamic_cast<BaseMeshEffect*>(c.get()); effect && !effect->IsDestroyed() && effect->enabled()) {
                // The effect's address is part of the key, so adding, removing or reordering
                // effects causes a rebuild.
                AppendKey(key, effect);
                effect->AppendMeshKey(key);
            }
    AppendMeshKey(key);
    if (!dirty_ && cachesMesh() && key == meshKey_) return batches_;
    meshKey_.assign(key.begin(), key.end());
    PopulateBatches(batches_);
    if (effects)
        for (const auto& c : gameObject()->components())
            if (auto* effect = dynamic_cast<BaseMeshEffect*>(c.get()); effect && !effect->IsDestroyed() && effect->enabled())
                for (auto& b : batches_) effect->ModifyMesh(b.mesh);
    dirty_ = false;
    ++meshBuilds_;
    return batches_;
}

// These are only cache hints: nothing is resolved or changed, and a bad address does not fault.
void Graphic::PrefetchMesh() const {
    __builtin_prefetch(gameObject());
    if (rect_) __builtin_prefetch(rect_);
    __builtin_prefetch(meshKey_.data());
    if (!batches_.empty()) {
        const MeshBatch& b = batches_.front();
        __builtin_prefetch(b.texture);
        __builtin_prefetch(b.mesh.vertices.data());
        __builtin_prefetch(b.mesh.indices.data());
    }
}

bool Graphic::HasMeshEffects() {
    const GameObject* go = gameObject();
    // The effect flag is read again only when the object's component revision has changed.
    if (!effectsKnown_ || effectsRevision_ != go->componentsRevision()) {
        effectsKnown_ = true;
        effectsRevision_ = go->componentsRevision();
        hasEffects_ = UIState::Node(go).hasMeshEffect;
    }
    return hasEffects_;
}

void Graphic::PopulateBatches(std::vector<MeshBatch>& batches) {
    batches.resize(1);
    MeshBatch& b = batches[0];
    b.texture = mainTexture();
    b.keepAlive.reset();
    b.mesh.Clear();
    OnPopulateMesh(b.mesh);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    vh.AddRect(r.min(), r.max(), {0.f, 0.f}, {1.f, 1.f}, color_);
}

Color Graphic::currentTint() const {
    if (tintDuration_ <= 0.f) return tintTo_;
    // For a fade of 0.5 seconds started at 10.0, time 10.25 gives t = 0.5.
    float t = float((Time::unscaledTime - tintStart_) / double(tintDuration_));
    return Color::Lerp(tintFrom_, tintTo_, t);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool useAlpha) {
    // Starting from the tint shown now keeps a fade that interrupts another from jumping.
    Color now = currentTint();
    tintFrom_ = now;
    tintTo_ = useAlpha ? target : target.WithAlpha(now.a);
    tintStart_ = Time::unscaledTime;
    // A zero, negative or non-finite duration is stored as 0, which makes currentTint return the
    // target at once.
    tintDuration_ = std::isfinite(duration) && duration > 0 ? duration : 0.f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    CrossFadeColor(currentTint().WithAlpha(std::isfinite(alpha) ? alpha : 1.f), duration, true);
}

void BaseMeshEffect::MarkGraphicDirty() {
    if (auto* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

}  // namespace Engine
