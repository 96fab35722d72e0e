// World size and scroll. The battle world stands still for now: the world container stays at
// its home and the layout is the visual root's own size.
#include <algorithm>

#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

float BattleVisualsController::GetVisualViewportHeight() const {
    if (auto* root = visualRoot.get()) {
        const float h = root->rect().height;
        if (h > 1) return h;
    }
    return 900;
}

void BattleVisualsController::ConfigureWorldLayout(const Data::StageLevelData*) {
    const Engine::Rect view = visualRoot ? visualRoot->rect() : Engine::Rect{0, 0, 0, 0};
    configuredWorldWidth = std::max(0.f, view.width);
    configuredWorldHeight = std::max(0.f, view.height);
    worldScrollMaxHorizontalDistance = 0;
    worldScrollMaxDistance = 0;
}

void BattleVisualsController::ApplyBiomeVisualProfile(const Data::StageLevelData*) {}

void BattleVisualsController::ResetWorldScroll() {
    CaptureWorldHomePosition();
    worldScrollOffset = {0, 0};
    if (auto* world = worldContainer.get(); world && hasWorldHomePosition) world->SetAnchoredPosition(worldHomePosition);
}

void BattleVisualsController::UpdateWorldScroll() {}

void BattleVisualsController::UpdateWorldScrollTarget(const TreePtr&) {}

}  // namespace Quillfen::UI
