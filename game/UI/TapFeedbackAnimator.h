#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Quillfen::UI {

// A short glow, ring, dot and sparkle burst under every new touch inside its parent's rectangle.
// It sits on the burst's authored root (a group of images under a canvas) and runs on unscaled time.
class TapFeedbackAnimator : public Engine::Component {
public:
    enum class PartKind { Glow = 0, Ring = 1, Dot = 2, Sparkle = 3, Glint = 4, Other = 5 };
    struct Part {
        Engine::Ref<Engine::Image> Image;
        Engine::Ref<Engine::RectTransform> Rect;
        Engine::Vector3 Position;
        Engine::Vector3 Scale;
        Engine::Quaternion Rotation;
        Engine::Color Color;
        PartKind Kind = PartKind::Other;
    };

    // Serialized
    float duration = 0.3f;
    bool listenForPointerPresses = true;

    bool Initialize();
    void Play();
    void PlayAtScreenPosition(Engine::Vector2 screenPoint);
    void BeginAnimation();
    void StopAndHide();

    bool playing() const { return playing_; }
    float elapsed() const { return elapsed_; }
    const std::vector<Part>& parts() const { return parts_; }
    // The part's look at progress u (0 <= u < 1).
    void ApplyFrame(float u);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void RestoreAuthored();

    Engine::Ref<Engine::RectTransform> rootRect_, parentRect_;
    Engine::Ref<Engine::Canvas> canvas_;
    Engine::Vector3 authoredRootPosition_;
    std::vector<Part> parts_;
    bool initialized_ = false;
    bool playing_ = false;
    float elapsed_ = 0.f;
};

}  // namespace Quillfen::UI
