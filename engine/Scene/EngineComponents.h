#pragma once

namespace Engine {

// Registers the engine's own component types with ComponentRegistry (called once, on first use).
void RegisterEngineComponents();

}  // namespace Engine
