#include "engine/UI/Graphic.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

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

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

const std::vector<MeshBatch>& Graphic::GetMesh() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (dirty_ || !cachesMesh() || !(r == builtRect_)) {
        batches_.clear();
        PopulateBatches(batches_);
        for (auto* effect : gameObject()->GetComponents<BaseMeshEffect>())
            if (effect->enabled())
                for (auto& b : batches_) effect->ModifyMesh(b.mesh);
        builtRect_ = r;
        dirty_ = false;
    }
    return batches_;
}

void Graphic::PopulateBatches(std::vector<MeshBatch>& batches) {
    MeshBatch b;
    b.texture = mainTexture();
    OnPopulateMesh(b.mesh);
    batches.push_back(std::move(b));
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    vh.AddRect(r.min(), r.max(), {0.f, 0.f}, {1.f, 1.f}, color_);
}

Color Graphic::currentTint() const {
    if (tintDuration_ <= 0.f) return tintTo_;
    float t = float((Time::unscaledTime - tintStart_) / double(tintDuration_));
    return Color::Lerp(tintFrom_, tintTo_, t);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool useAlpha) {
    Color now = currentTint();
    tintFrom_ = now;
    tintTo_ = useAlpha ? target : target.WithAlpha(now.a);
    tintStart_ = Time::unscaledTime;
    tintDuration_ = std::isfinite(duration) && duration > 0 ? duration : 0.f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    CrossFadeColor(currentTint().WithAlpha(std::isfinite(alpha) ? alpha : 1.f), duration, true);
}

void BaseMeshEffect::MarkGraphicDirty() {
    if (auto* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

}  // namespace Engine
