#pragma once
#include <memory>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"

namespace Quillfen::UI {

// Bubbles that pop in step with the tutorial hand's tapping loop.
class TutorialTapBubblesAnimator : public Engine::Component {
public:
    // Serialized
    Engine::Ref<Engine::Image> effectImage;
    Engine::Ref<Engine::Animator> handAnimator;
    std::shared_ptr<Engine::AnimationClip> handLoopClip;  // unset: the hand animator's first clip
    Engine::Ref<Engine::Canvas> tutorialFocusCanvas;
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    float tapContactSeconds = 0.49f;
    float frameSeconds = 0.05f;

    // -1 when no frame shows at that point of the cycle.
    static int GetFrameIndex(float cycleSeconds, float contactSeconds, float secondsPerFrame, int frameCount);
    void Hide();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Prepare();
    Engine::Ref<Engine::Image> handImage_;
};

}  // namespace Quillfen::UI
