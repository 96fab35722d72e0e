#pragma once
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine {
class Camera;
}

namespace Quillfen::UI {

class UIManager;

// What the screens' card and slot drags share (guns, drones, cores): hit tests over slot buttons and
// registered cards, the inventory's drop area, the floating preview that follows the pointer, and
// the fade of the object being dragged.
namespace DragDrop {

using SlotButtons = std::vector<Engine::Ref<Engine::Button>>;
using CardRects = std::vector<std::pair<int, Engine::Ref<Engine::RectTransform>>>;  // inventory index, card

Engine::RectTransform* RectOf(Engine::Component* component);

// Whether the screen point lies in the rect (false for none).
bool Holds(Engine::RectTransform* area, Engine::Vector2 position, Engine::Camera* camera);
// The index of the first slot button under the point, or -1.
int FindSlotAt(const SlotButtons& slots, Engine::Vector2 position, Engine::Camera* camera);
// The inventory index of the first card under the point other than `ignoredIndex`, or -1.
int FindCardAt(const CardRects& cards, Engine::Vector2 position, Engine::Camera* camera, int ignoredIndex);
// Where an inventory grid takes drops: its scroll view's viewport (or the scroll view itself), else the grid.
Engine::RectTransform* DropAreaOf(Engine::RectTransform* grid);

// Makes a fresh rect the drag preview: centred on its anchor, drawn over its siblings, see-through to
// the pointer so the drop below it is hit.
void SetUpPreview(Engine::RectTransform* preview, Engine::Vector2 size, float alpha);
// Puts the preview under the screen point, still on top; nothing when the point misses its parent's plane.
void MovePreview(Engine::RectTransform* preview, Engine::Vector2 screenPosition, Engine::Camera* camera);
void DestroyPreview(Engine::Ref<Engine::RectTransform>& preview);

// Fades the dragged source (restoring the one faded before); `faded` remembers it for Unfade.
void Fade(Engine::Ref<Engine::CanvasGroup>& faded, Engine::GameObject* source, float alpha);
void Unfade(Engine::Ref<Engine::CanvasGroup>& faded);

// The drag handler of type H on the object (added when missing), bound to the screen and an index.
template <typename H>
H* AttachHandler(Engine::GameObject* go, UIManager* owner, int index) {
    auto* handler = go->GetComponent<H>();
    if (!handler) handler = go->AddComponent<H>();
    handler->Initialize(owner, index);
    return handler;
}

}  // namespace DragDrop
}  // namespace Quillfen::UI
