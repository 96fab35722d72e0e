#pragma once
#include "engine/Core/Component.h"
#include "engine/Math/Vector2.h"

namespace Quillfen::UI {

// Keeps a fixed-column grid inside its own width: when the authored cells and spacing don't fit
// (a tall phone's canvas is narrower in reference units), the cells shrink evenly, keeping their
// shape; with room to spare they stay as authored.
class GridCellsFitWidth : public Engine::Component {
public:
    // The cell size that fits `columns` cells of `authored` shape with `spacing` into `width`.
    static Engine::Vector2 FittedCell(Engine::Vector2 authored, float spacing, int columns, float width);

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Vector2 authored_{};
    bool captured_ = false;
};

}  // namespace Quillfen::UI
