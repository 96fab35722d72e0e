/*
 * Refits the cells on each late update, starting from the size captured in Awake rather than the
 * current one, so shrinking never compounds and the cells grow back when the width does.
 */
#include "game/UI/GridCellsFitWidth.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"

namespace Quillfen::UI {

Engine::Vector2 GridCellsFitWidth::FittedCell(Engine::Vector2 authored, float spacing, int columns, float width) {
    columns = std::max(1, columns);
    const float needed = authored.x * static_cast<float>(columns) + spacing * static_cast<float>(columns - 1);
    if (!(authored.x > 0.f) || !(width > 0.f) || needed <= width) return authored;
    // Spacing is not scaled, so it is taken off first. Four 200 x 100 cells with spacing 10 need
    // 830; a width of 630 gives 600 / 800 = 0.75, so 150 x 75. Below a scale of 0.25 the cells
    // stop shrinking and may overflow.
    const float scale = std::clamp((width - spacing * static_cast<float>(columns - 1)) / (authored.x * static_cast<float>(columns)),
                                   0.25f, 1.f);
    return {std::floor(authored.x * scale), std::floor(authored.y * scale)};
}

void GridCellsFitWidth::Awake() {
    if (auto* grid = GetComponent<Engine::GridLayoutGroup>()) {
        authored_ = grid->cellSize;
        captured_ = true;
    }
}

void GridCellsFitWidth::LateUpdate() {
    auto* grid = GetComponent<Engine::GridLayoutGroup>();
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
    if (!captured_ || !grid || !rect || grid->constraint != Engine::GridLayoutGroup::Constraint::FixedColumnCount) return;
    const float width = rect->rect().width - static_cast<float>(grid->padding.horizontal());
    const Engine::Vector2 cell = FittedCell(authored_, grid->spacing.x, grid->constraintCount, width);
    if (cell.x != grid->cellSize.x || cell.y != grid->cellSize.y) grid->cellSize = cell;
}

}  // namespace Quillfen::UI
