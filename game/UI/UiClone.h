#pragma once
#include "engine/Core/GameObject.h"

namespace Quillfen::UI {

// Copies a UI object and its children under parent: names, active flags, rectangles, images,
// texts and layout elements (what list rows are made of). Other components are not copied.
Engine::GameObject* CloneUiObject(const Engine::GameObject* source, Engine::Transform* parent);

}  // namespace Quillfen::UI
