/*
 * Plays controller states as sprite frames on the object's Image. Each layer keeps a current
 * state, an optional incoming state and their clocks in layers_, which SyncLayers matches to the
 * controller's layers before those entries are indexed for a change. Play and the cross-fades only
 * edit that record; Advance moves the clocks, and Evaluate then picks a frame and writes the
 * sprite. Enabled animators register in a shared list that UpdateAll walks.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationLoop.h"
#include "engine/Animation/FrameList.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"

namespace Engine {

namespace {

// Holds raw pointers, so an animator must leave the list before it goes away; OnDisable and
// OnDestroy both see to that.
Detail::FrameList<Animator>& Enabled() {
    static Detail::FrameList<Animator> animators;
    return animators;
}

// Turns negative, NaN and infinite speeds into 0, so a clock can stand still but not run
// backwards.
double Rate(float v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

// Transition lengths come from float clip lengths; frame times are doubles summed frame by frame.
constexpr double kSlack = 1e-6;

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    // Without this check an empty info, whose hashes are 0, could match a text that happens to
    // hash to 0.
    if (stateName.empty() || name.empty()) return false;
    int h = AnimatorHash(stateName);
    return h == shortNameHash || h == fullPathHash;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    // Assigning the same controller again keeps every layer's state and time.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Rebind();
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[static_cast<size_t>(i)].name == layerName) return i;
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

std::vector<std::shared_ptr<AnimationClip>> Animator::animationClips() const {
    return controller_ ? controller_->animationClips() : std::vector<std::shared_ptr<AnimationClip>>{};
}

void Animator::Rebind() {
    layers_.clear();
    SyncLayers();
}

// Brings layers_ to the controller's layer count. Entries that already exist keep their state and
// time, so layers added to a shared controller later do not restart the ones in play.
void Animator::SyncLayers() {
    size_t want = static_cast<size_t>(layerCount());
    if (layers_.size() > want) layers_.resize(want);
    while (layers_.size() < want) {
        const auto& layer = controller_->layers[layers_.size()];
        LayerState l;
        int n = static_cast<int>(layer.states.size());
        // A default index outside the list falls back to the first state: with 3 states, a default
        // of 5 gives 0. A layer without states stays at -1.
        if (n > 0) l.current = layer.defaultState >= 0 && layer.defaultState < n ? layer.defaultState : 0;
        layers_.push_back(l);
    }
}

// The pointer leads into the controller's state list, so use it at once and do not keep it across
// an AddState.
const AnimatorState* Animator::State(int layer, int index) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    return index >= 0 && index < static_cast<int>(states.size()) ? &states[static_cast<size_t>(index)] : nullptr;
}

double Animator::StateLength(int layer, int index) const {
    const AnimatorState* s = State(layer, index);
    return s && s->clip ? s->clip->length() : 0.0;
}

// An explicit layer is the only one searched, with no fallback to others. A negative layer takes
// the lowest one that has the state.
int Animator::ResolveLayer(int stateHash, int layer) const {
    if (!controller_) return -1;
    if (layer >= 0) return controller_->FindState(layer, stateHash) >= 0 ? layer : -1;
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->FindState(i, stateHash) >= 0) return i;
    return -1;
}

// Also cancels a running fade, which makes it the common end of Play, finished fades and follow-on
// states. The layer must already exist in layers_.
void Animator::StartState(int layer, int index, double timeSeconds) {
    LayerState& l = layers_[static_cast<size_t>(layer)];
    l.current = index;
    l.time = std::isfinite(timeSeconds) ? timeSeconds : 0.0;
    l.next = -1;
    l.nextTime = l.fadeElapsed = l.fadeDuration = 0;
}

void Animator::BeginFade(int layer, int index, double durationSeconds, double timeSeconds) {
    LayerState& l = layers_[static_cast<size_t>(layer)];
    // A zero, negative, NaN or infinite duration, or a layer with nothing playing, leaves nothing
    // to blend, so the state starts at once.
    if (!(durationSeconds > 0) || !std::isfinite(durationSeconds) || l.current < 0) {
        StartState(layer, index, timeSeconds);
        return;
    }
    // A fade already under way is replaced: its incoming state is dropped and the new fade again
    // leaves from current.
    l.next = index;
    l.nextTime = std::isfinite(timeSeconds) ? timeSeconds : 0.0;
    l.fadeElapsed = 0;
    l.fadeDuration = durationSeconds;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(AnimatorHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    // Must come first, because ResolveLayer answers with controller layers and the result is used
    // to index layers_.
    SyncLayers();
    int l = ResolveLayer(stateHash, layer);
    if (l < 0) return;
    int index = controller_->FindState(l, stateHash);
    const LayerState& ls = layers_[static_cast<size_t>(l)];
    // kKeepTime is negative infinity, so it is tested before the finite check below. A state that
    // is current but fading out does not count as playing and restarts at 0.
    if (normalizedTime == kKeepTime) {
        if (ls.current == index && ls.next < 0) return;
        StartState(l, index, 0.0);
    } else {
        // Normalized time becomes clip seconds: 0.5 in a 2 second clip starts at 1.0. A state
        // without a clip has length 0 and starts at 0.
        StartState(l, index, std::isfinite(normalizedTime) ? normalizedTime * StateLength(l, index) : 0.0);
    }
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    CrossFade(AnimatorHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    SyncLayers();
    int l = ResolveLayer(stateHash, layer);
    if (l < 0) return;
    // Written as a negation so that NaN takes this path too. The offset goes along unchanged, so
    // kKeepTime keeps its meaning in Play.
    if (!(normalizedTransitionDuration > 0)) {
        Play(stateHash, l, normalizedTimeOffset);
        return;
    }
    int index = controller_->FindState(l, stateHash);
    const LayerState& ls = layers_[static_cast<size_t>(l)];
    // Repeating the request every frame is harmless: a state that is already settled or already
    // fading in is left alone, so its fade is not restarted.
    if ((ls.current == index && ls.next < 0) || ls.next == index) return;
    double offset = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset * StateLength(l, index) : 0.0;
    // The share is taken of the outgoing state: 0.25 with a 2 second clip fades for 0.5 seconds.
    // If that state has no clip the duration is 0 and BeginFade switches at once.
    BeginFade(l, index, normalizedTransitionDuration * StateLength(l, ls.current), offset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float fixedTimeOffset) {
    SyncLayers();
    int hash = AnimatorHash(stateName);
    int l = ResolveLayer(hash, layer);
    if (l < 0) return;
    int index = controller_->FindState(l, hash);
    const LayerState& ls = layers_[static_cast<size_t>(l)];
    // Only a real fade is skipped here. With 0 seconds the state restarts at the offset even when
    // it is already playing.
    if (seconds > 0 && ((ls.current == index && ls.next < 0) || ls.next == index)) return;
    BeginFade(l, index, seconds, std::isfinite(fixedTimeOffset) ? fixedTimeOffset : 0.0);
}

// Both states keep running during a fade, each at its own speed, while the fade itself counts the
// animator's seconds without either state speed.
void Animator::AdvanceLayer(int layer, double seconds) {
    LayerState& l = layers_[static_cast<size_t>(layer)];
    const AnimatorState* s = State(layer, l.current);
    if (!s) return;
    l.time += seconds * Rate(s->speed);
    if (l.next >= 0) {
        const AnimatorState* n = State(layer, l.next);
        l.nextTime += seconds * (n ? Rate(n->speed) : 0.0);
        l.fadeElapsed += seconds;
        // The incoming time is passed by value, so it survives StartState clearing the fade fields
        // and the clip goes on without a jump.
        if (l.fadeElapsed + kSlack >= l.fadeDuration) StartState(layer, l.next, l.nextTime);
        return;
    }
    // Looping clips are excluded because they have no end to move on from. A follow-on name not
    // found in this layer leaves the state where it is.
    if (!s->next.empty() && s->clip && !s->clip->loop) {
        double len = s->clip->length();
        int follow = controller_->FindState(layer, AnimatorHash(s->next));
        // Time past the end carries over: a 1.0 second clip at 1.1 starts the next state at 0.1.
        // One such step is made per call.
        if (follow >= 0 && l.time + kSlack >= len) StartState(layer, follow, std::max(0.0, l.time - len));
    }
}

void Animator::Advance(double seconds) {
    if (!isInitialized()) return;
    SyncLayers();
    // Bad or negative time and a frozen speed all become 0, and the layers are then left
    // untouched.
    double dt = std::isfinite(seconds) && seconds > 0 ? seconds * Rate(speed) : 0.0;
    if (dt <= 0) return;
    for (int i = 0; i < layerCount(); ++i) AdvanceLayer(i, dt);
}

void Animator::Update(float deltaTime) {
    Advance(deltaTime);
    Evaluate();
}

// With a 0.4 second fade the outgoing state supplies the frame until 0.2 seconds, then the
// incoming one. The bound is layers_ rather than the controller, since a const method cannot sync.
const AnimatorState* Animator::Shown(int layer, double& timeSeconds) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    // Sprites cannot blend: the incoming state shows once it weighs more than the outgoing one.
    bool showNext = l.next >= 0 && l.fadeElapsed * 2 + kSlack >= l.fadeDuration;
    timeSeconds = showNext ? l.nextTime : l.time;
    const AnimatorState* s = State(layer, showNext ? l.next : l.current);
    return s && s->clip ? s : nullptr;
}

int Animator::currentFrame(int layer) const {
    double t = 0;
    const AnimatorState* s = Shown(layer, t);
    return s ? s->clip->FrameAt(t) : -1;
}

std::shared_ptr<Sprite> Animator::currentSprite() const {
    // Higher layers cover lower ones. A layer whose shown state has no clip or no frames is passed
    // over and the next one down is tried.
    for (int i = static_cast<int>(layers_.size()) - 1; i >= 0; --i) {
        double t = 0;
        const AnimatorState* s = Shown(i, t);
        int frame = s ? s->clip->FrameAt(t) : -1;
        if (frame >= 0) return s->clip->frames[static_cast<size_t>(frame)];
    }
    return nullptr;
}

// The names are views into the controller's strings, so the result should not outlive them. A
// missing state gives a default info.
AnimatorStateInfo Animator::Info(int layer, int index, double timeSeconds) const {
    AnimatorStateInfo info;
    const AnimatorState* s = State(layer, index);
    if (!s) return info;
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->nameHash;
    info.name = s->name;
    info.fullPath = s->fullPath;
    info.speed = s->speed;
    info.loop = s->clip && s->clip->loop;
    info.length = s->clip ? s->clip->length() : 0.f;
    // Not wrapped: 2.5 seconds into a 1 second clip reads 2.5. A length of 0 would divide by zero,
    // so it reads 0.
    info.normalizedTime = info.length > 0 ? static_cast<float>(timeSeconds / info.length) : 0.f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    return Info(layer, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    return l.next >= 0 ? Info(layer, l.next, l.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].next >= 0;
}

Image* Animator::TargetImage() const {
    // The component search runs only while the cached reference tests empty.
    if (!image_) image_ = GetComponent<Image>();
    return image_.get();
}

bool Animator::Culled() const {
    if (cullingMode != AnimatorCullingMode::CullCompletely) return false;
    Image* image = TargetImage();
    // An animator with no image at all counts as culled, so its time stands still in this mode.
    return !image || !image->isActiveAndEnabled() || image->color().a <= 0.f;
}

void Animator::Evaluate() {
    Image* image = TargetImage();
    if (!image) return;
    std::shared_ptr<Sprite> sprite = currentSprite();
    // Without a sprite the image keeps its last one, and an unchanged sprite is not written again.
    if (sprite && image->sprite != sprite) image->sprite = std::move(sprite);
}

void Animator::OnEnable() {
    // The hook has to be in place, or nothing would walk the list this animator joins.
    AnimationLoop::Ensure();
    Enabled().Add(this);
}

void Animator::OnDisable() { Enabled().Remove(this); }

// Removing an animator that has already left the list changes nothing, so running after OnDisable
// is fine.
void Animator::OnDestroy() { OnDisable(); }

void Animator::UpdateAll(double deltaTime, double unscaledDeltaTime) {
    Enabled().ForEach([&](Animator* a) {
        double dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
        // Culling stops only the clock. Evaluate still runs, so a state set by Play while hidden
        // reaches the image.
        if (!a->Culled()) a->Advance(dt);
        a->Evaluate();
    });
}

}  // namespace Engine
