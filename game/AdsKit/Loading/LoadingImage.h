#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class GameObject;
}

// Loading dots shown one after another every 0.5 s, all hidden together after the last.
class LoadingImage : public Engine::Component {
public:
    static constexpr double StepSeconds = 0.5;
    std::vector<Engine::Ref<Engine::GameObject>> Dots;

    void Start() override;

private:
    Engine::Routine Cycle();
    void HideAll();
};
