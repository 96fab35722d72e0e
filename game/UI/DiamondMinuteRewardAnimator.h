#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Quillfen::Managers {
class ShopManager;
}

namespace Quillfen::UI {

// A short rising pop-up each time the ad-removal products' diamond-per-minute bonus pays: one pop,
// or two 0.12 s apart for two or more diamonds. Invisible and inert between payouts.
class DiamondMinuteRewardAnimator : public Engine::Component {
public:
    float riseDistance = 250.f;
    float popDuration = 0.25f;
    float holdDuration = 1.05f;
    float fadeDuration = 0.7f;

    void Play(double reward);
    bool playing() const { return IsRoutineRunning(animationRoutine_); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void TrySubscribe();
    void Unsubscribe();
    void ResetPose();
    Engine::Routine Sequence(int pops);
    Engine::Routine Pop();

    Engine::Ref<Engine::RectTransform> rectTransform_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Vector2 restingPosition_{};
    Engine::Ref<Managers::ShopManager> subscribedManager_;
    Engine::Connection grantedConnection_;
    Engine::RoutineHandle animationRoutine_;
};

}  // namespace Quillfen::UI
