#include "engine/UI/UIState.h"

#include "engine/Core/World.h"

namespace Engine {

UIState& UIState::Get() { return World::Get().State<UIState>(); }

}  // namespace Engine
