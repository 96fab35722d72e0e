#pragma once
#include <vector>

#include "engine/Animation/UIParticleEmitter.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace Quillfen::UI {

// One instance of the particle-template impact (the template path makes none in this game).
struct HitImpactParticleState {
    Engine::Ref<Engine::GameObject> SceneObject;
    std::vector<Engine::Ref<Engine::UIParticleEmitter>> Emitters;
    float Age = 0;
    float Lifetime = 0;
};

}  // namespace Quillfen::UI
