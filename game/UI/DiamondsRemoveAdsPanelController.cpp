/*
 * Wires an open and a close button to one panel object, each part being optional.
 */
#include "game/UI/DiamondsRemoveAdsPanelController.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

namespace Quillfen::UI {

void DiamondsRemoveAdsPanelController::Awake() {
    if (openButton) {
        // Drops listeners added earlier, so other code must add its own after this Awake.
        openButton->onClick.RemoveAllListeners();
        openButton->onClick.AddListener([this] { OpenPanel(); });
    }
    if (closeButton) {
        closeButton->onClick.RemoveAllListeners();
        closeButton->onClick.AddListener([this] { ClosePanel(); });
    }
}

void DiamondsRemoveAdsPanelController::OpenPanel() {
    if (!panelRoot) return;
    panelRoot->SetActive(true);
    // Puts the panel in front of its siblings.
    panelRoot->transform()->SetAsLastSibling();
}

void DiamondsRemoveAdsPanelController::ClosePanel() {
    if (panelRoot) panelRoot->SetActive(false);
}

}  // namespace Quillfen::UI
