#pragma once
#include "game/UI/ScreenDragHandler.h"

namespace Quillfen::UI {

// Sits on the card of an inventory gun and hands its drag events, with its index, to the screen.
class GunInventoryCardDragHandler : public ScreenDragHandler {
public:
    int inventoryIndex = -1;

    void Initialize(UIManager* newOwner, int index);

protected:
    void Begin(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) override;
    void Move(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) override;
    void Drop(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) override;
    void Cancel(UIManager& screen) override;
};

}  // namespace Quillfen::UI
