/*
 * Builds the state tables that animators read and finds states in them by hash. AddState computes
 * the hashes of a state's short name and full path once, and FindState then compares integers
 * only, so both sides must use AnimatorHash.
 */
#include "engine/Animation/AnimatorController.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

int AnimatorHash(std::string_view text) {
    // FNV-1a: stable across runs and platforms, so hashes can be kept in tables.
    uint32_t h = 2166136261u;
    for (char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Large values become negative ints, so a negative hash is valid and must not be treated as
    // missing.
    return static_cast<int>(h);
}

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string name) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    return controller;
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, int layer) {
    // Layers outside 0..31 are pulled into range. On an empty controller, layer 2 creates "Base
    // Layer", "Layer 1" and "Layer 2".
    layer = std::clamp(layer, 0, 31);
    while (static_cast<int>(layers.size()) <= layer) {
        AnimatorControllerLayer l;
        l.name = layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size());
        layers.push_back(std::move(l));
    }
    AnimatorControllerLayer& l = layers[static_cast<size_t>(layer)];
    AnimatorState s;
    // Built before stateName is moved from. It uses the layer's name as it is now; renaming the
    // layer later does not update the path or its hash.
    s.fullPath = l.name + "." + stateName;
    s.name = std::move(stateName);
    s.nameHash = AnimatorHash(s.name);
    s.fullPathHash = AnimatorHash(s.fullPath);
    s.clip = std::move(clip);
    l.states.push_back(std::move(s));
    // The reference holds only until another state is added to this layer, which may move the
    // list.
    return l.states.back();
}

int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    // With duplicate names the state added first wins.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& l : layers)
        for (const auto& s : l.states)
            if (s.clip && std::find(clips.begin(), clips.end(), s.clip) == clips.end()) clips.push_back(s.clip);
    return clips;
}

}  // namespace Engine
