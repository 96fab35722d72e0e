#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimationClip.h"

namespace Engine {

// A named state of a layer: the clip it plays and how fast.
struct AnimatorState {
    std::string name;
    std::string fullPath;  // "Layer.Name"
    int nameHash = 0;
    int fullPathHash = 0;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.f;
    // When set, a one-pass state moves on to this state once its clip has played through.
    std::string next;
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
};

// The states an Animator switches between, by name. Shared by every animator that uses it.
class AnimatorController {
public:
    static std::shared_ptr<AnimatorController> Create(std::string name);

    std::string name;
    std::vector<AnimatorControllerLayer> layers;

    // Adds a state to a layer (layers up to it are created: "Base Layer", then "Layer 1", ...).
    // The first state of a layer is its default. Returns the state, for further settings.
    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, int layer = 0);
    // A state by short name, "Layer.Name" path or either hash; -1 when the layer has none.
    int FindState(int layer, int hash) const;
    // Every clip the states use, each once, in the order the states list them.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

// The hash Animator uses for state and layer names.
int AnimatorHash(std::string_view text);

}  // namespace Engine
