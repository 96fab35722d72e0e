#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {

class Image;
class Sprite;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
enum class AnimatorCullingMode {
    AlwaysAnimate,
    CullUpdateTransforms,  // same as AlwaysAnimate here: there are no transform curves
    CullCompletely,        // no time passes while the object's image is hidden or fully transparent
};

// What a layer plays. name points into the controller and is empty when nothing plays.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    std::string_view name;
    std::string_view fullPath;
    float normalizedTime = 0.f;  // 0..1 over one pass; the integer part counts completed loops
    float length = 0.f;          // seconds of one pass
    float speed = 1.f;
    bool loop = false;
    // The short name or the "Layer.Name" path.
    bool IsName(std::string_view stateName) const;
};

// Plays a controller's states on the object's Image: the image's sprite follows the current frame.
// State changes take effect at once; the sprite is written on the next evaluation, which is the
// frame loop (after LateUpdate) or an explicit Update(0).
class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1.f;  // 0 freezes; negative or non-finite counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // A different controller rebinds: every layer goes back to its default state.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    bool isInitialized() const { return controller_ && !controller_->layers.empty(); }
    int layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    bool HasState(int layer, int stateHash) const;
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

    // layer -1: the first layer with the state. normalizedTime kKeepTime: a state already playing
    // keeps its time, any other starts from 0. Unknown states are ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends into the state over a share of the current state's length; 0 switches at once.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float fixedTimeOffset = 0.f);

    // Back to the default states at time 0.
    void Rebind();
    // Advances by deltaTime (times speed) and evaluates; Update(0) only evaluates.
    void Update(float deltaTime);
    void Update() override {}

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended into; empty when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // The frame index the layer shows (-1 without frames) and the sprite of the top layer that has one.
    int currentFrame(int layer = 0) const;
    std::shared_ptr<Sprite> currentSprite() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }
    // Every enabled animator in an active object, by the frame's game and real seconds.
    static void UpdateAll(double deltaTime, double unscaledDeltaTime);

private:
    struct LayerState {
        int current = -1;
        double time = 0;  // seconds into the current state's clip
        int next = -1;
        double nextTime = 0;
        double fadeElapsed = 0;
        double fadeDuration = 0;
    };
    void SyncLayers();
    const AnimatorState* State(int layer, int index) const;
    // The state whose frame the layer shows now, with its time; null without a clip.
    const AnimatorState* Shown(int layer, double& timeSeconds) const;
    int ResolveLayer(int stateHash, int layer) const;
    void StartState(int layer, int index, double timeSeconds);
    void BeginFade(int layer, int index, double durationSeconds, double timeSeconds);
    void Advance(double seconds);
    void AdvanceLayer(int layer, double seconds);
    Image* TargetImage() const;
    bool Culled() const;
    void Evaluate();
    AnimatorStateInfo Info(int layer, int index, double timeSeconds) const;
    double StateLength(int layer, int index) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerState> layers_;
    mutable Ref<Image> image_;  // the image on this object, found on first use
};

}  // namespace Engine
