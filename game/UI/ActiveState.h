#pragma once
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace Quillfen::UI {

// Shows or hides an object, touching it only when its own flag differs (so enable and disable
// hooks run only on a real change). Missing objects are skipped.
inline void SetShown(Engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
inline void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) { SetShown(go.get(), shown); }

}  // namespace Quillfen::UI
