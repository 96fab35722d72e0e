#pragma once
#include <memory>
#include <set>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/Render/Material.h"
#include "engine/UI/RectTransform.h"

namespace Quillfen::Animations {

// A scrolling background image. By itself it slides its texture sideways; while a battle view
// exists the view drives every instance instead, by the world scroll it actually applied.
class MovingBg : public Engine::Component {
public:
    static inline bool externallyDriven = false;
    static const std::set<MovingBg*>& ActiveInstances() { return activeInstances_; }
    static void SetExternallyDriven(bool driven) { externallyDriven = driven; }
    // Moves every active instance by a world scroll change: along the path by the texture, across it
    // by the rectangle.
    static void ApplyWorldScrollDelta(float forwardPixelDelta, Engine::Vector2 sidewaysScreenDelta);
    static void ResetScroll();

    float scrollSpeed = 0.5f;
    // Offset of the image's texture, in texture units; scale 1 unless a scene sets it.
    Engine::Vector2 textureOffset{0, 0};
    Engine::Vector2 textureScale{1, 1};

    const std::shared_ptr<Engine::Material>& material() const { return material_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CaptureRect();

    static inline std::set<MovingBg*> activeInstances_;
    std::shared_ptr<Engine::Material> material_;
    Engine::Ref<Engine::RectTransform> backgroundRect_;
    Engine::Vector2 originalAnchoredPosition_;
    bool hasOriginalAnchoredPosition_ = false;
};

}  // namespace Quillfen::Animations
