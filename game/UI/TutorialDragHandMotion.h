#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"

namespace Quillfen::UI {

// Shows the tutorial's drag: the hand (its tip at its pivot) presses on the first inventory slot,
// carries the press over to the target slot, lets go there and fades, then starts again. Unscaled
// time, so it plays while the guns screen holds the battle. A canvas group on the hand carries the fade.
class TutorialDragHandMotion : public Engine::Component {
public:
    // Serialized
    Engine::Ref<Engine::RectTransform> fromFirstChildOf;  // the drag starts on its first active child
    Engine::Ref<Engine::RectTransform> to;
    float cycleSeconds = 1.8f;

    struct Pose {
        float travel = 0.f;  // 0 at the start, 1 at the target
        float alpha = 1.f;
        float scale = 1.f;  // below 1 while pressed
    };
    // The pose at a share of the cycle (0..1): fade in and press, carry, release, fade out.
    static Pose At(float cycleShare);

    void OnEnable() override;
    void LateUpdate() override;

private:
    float elapsed_ = 0.f;
};

}  // namespace Quillfen::UI
