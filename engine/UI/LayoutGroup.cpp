/*
 * Computes sizes for horizontal, vertical and grid layouts and places children from them.
 * CalculateLayoutInput collects the children's sizes on an axis into stored totals, which a parent
 * group or a fitter reads through LayoutUtility and a row or column reads back in SetLayout to
 * share out space. It must therefore run before SetLayout on the same axis, and after the groups
 * among its children have run theirs. Width has to be settled before height, because a flexible
 * grid counts its rows from its width.
 */
#include "engine/UI/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void LayoutGroup::OnEnable() { LayoutRebuilder::Register(this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }
void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

namespace {
// The float's bit pattern, zero-extended so that two fit in one key word.
uint64_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
}  // namespace

void LayoutGroup::AppendLayoutKey(std::vector<uint64_t>& key) const {
    // Casting to uint16_t first keeps a negative padding from sign-extending over its neighbours'
    // bits.
    key.push_back(uint64_t(uint16_t(padding.left)) | uint64_t(uint16_t(padding.right)) << 16 |
                  uint64_t(uint16_t(padding.top)) << 32 | uint64_t(uint16_t(padding.bottom)) << 48);
    key.push_back(uint64_t(childAlignment));
}

void HorizontalOrVerticalLayoutGroup::AppendLayoutKey(std::vector<uint64_t>& key) const {
    LayoutGroup::AppendLayoutKey(key);
    key.push_back(Bits(spacing));
    key.push_back(uint64_t(childForceExpandWidth) | uint64_t(childForceExpandHeight) << 1 |
                  uint64_t(childControlWidth) << 2 | uint64_t(childControlHeight) << 3 |
                  uint64_t(reverseArrangement) << 4);
}

void GridLayoutGroup::AppendLayoutKey(std::vector<uint64_t>& key) const {
    LayoutGroup::AppendLayoutKey(key);
    key.push_back(Bits(cellSize.x) | Bits(cellSize.y) << 32);
    key.push_back(Bits(spacing.x) | Bits(spacing.y) << 32);
    key.push_back(uint64_t(constraint) | uint64_t(uint32_t(constraintCount)) << 8);
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        // A child being destroyed leaves the layout now, not at the end of the frame.
        if (!go->activeSelf() || go->IsDestroyed() || go->IsDestroyPending()) continue;
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = int(childAlignment);
    // The enum runs row by row in threes, so the remainder gives the column and the quotient the
    // row: MiddleRight is 5, giving 1 across and 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float required = requiredSpaceWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rt ? rt->rect().size()[axis] : 0.f;
    // Measured from the left or top edge. With 200 available, padding of 10 on both sides and 100
    // of content, centring gives 10 + (200 - 120) * 0.5 = 50. Oversized content makes the
    // difference negative, so a right-aligned row spills out on the left.
    return float(axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows while their own size stays.
    if (expand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    float totalMin = pad, totalPref = pad, totalFlex = 0.f;
    // True on the cross axis, where the children lie side by side and the largest one counts; on
    // the main axis their sizes add up.
    bool alongOther = isVertical() != (axis == 1);
    auto children = rectChildren();
    for (RectTransform* child : children) {
        float min, pref, flex;
        ChildSizes(child, axis, min, pref, flex);
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop added a spacing after each child, one too many. Two children of 50 with spacing 10
    // and total padding 20 give 20 + 60 + 60 - 10 = 130.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPref), totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = rt->rect().size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool alongOther = isVertical() != (axis == 1);
    float alignment = AlignmentOnAxis(axis);
    auto children = rectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (alongOther) {
        float inner = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, pref, flex;
            ChildSizes(child, axis, min, pref, flex);
            // A child that doesn't flex stops at its preferred size, while a flexible one fills
            // the inner space: with 100 inside, a preferred 60 gives 60 or 100. Both upper bounds
            // are raised to min because std::clamp needs ordered limits.
            float required = std::clamp(inner, min, flex > 0 ? std::max(min, size) : std::max(min, pref));
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }
    float pos = float(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0.f;
    float surplus = size - preferredSize(axis);
    if (surplus > 0) {
        // With no flexible weight the whole block is aligned; padding comes off first because
        // StartOffset adds it again. Otherwise the surplus is divided by weight: 60 left over for
        // weights 1 and 2 makes 20 and 40.
        if (flexibleSize(axis) == 0)
            pos = StartOffset(axis, preferredSize(axis) - float(axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexMultiplier = surplus / flexibleSize(axis);
    }
    float lerp = 0.f;
    // Below the preferred total, children shrink by the same share of their own range: totals of
    // 100 and 200 in a size of 150 put each halfway between min and preferred. Equal totals would
    // divide by zero, so lerp stays 0.
    if (minSize(axis) != preferredSize(axis))
        lerp = std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.f, 1.f);
    for (RectTransform* child : children) {
        float min, pref, flex;
        ChildSizes(child, axis, min, pref, flex);
        float childSize = min + (pref - min) * lerp + flex * flexMultiplier;
        if (control)
            SetChildAlongAxis(child, axis, pos, childSize);
        else
            SetChildAlongAxis(child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        // Moves on by the slot, which can be larger than an uncontrolled child when force expand
        // widened it.
        pos += childSize + spacing;
    }
}

int GridLayoutGroup::ColumnsFor(float width, int count) const {
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) return fixed;
    if (constraint == Constraint::FixedRowCount) return std::max(1, int(std::ceil(count / float(fixed))));
    float step = cellSize.x + spacing.x;
    if (step <= 0) return std::max(1, count);
    // A row of n columns has only n - 1 gaps, so one spacing is added before dividing: width 320
    // with cells of 100 and gaps of 10 holds (320 + 10) / 110 = 3. The 0.001 keeps rounding from
    // losing a column that fits exactly.
    return std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int count = int(rectChildren().size());
    int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minCols = prefCols = std::max(1, int(std::ceil(count / float(fixed))));
        } else {
            // A flexible grid can go down to one column and prefers a near square: 10 children ask
            // for 4 columns.
            prefCols = std::max(1, int(std::ceil(std::sqrt(float(count)))));
        }
        float pad = float(padding.horizontal());
        SetTotals(0, pad + (cellSize.x + spacing.x) * minCols - spacing.x,
                  pad + (cellSize.x + spacing.x) * prefCols - spacing.x, 0.f);
    } else {
        RectTransform* rt = rectTransform();
        int rows = constraint == Constraint::FixedRowCount
                       ? fixed
                       : std::max(1, int(std::ceil(count / float(ColumnsFor(rt ? rt->rect().width : 0.f, count)))));
        float h = float(padding.vertical()) + (cellSize.y + spacing.y) * rows - spacing.y;
        SetTotals(1, h, h, 0.f);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    // Cells need both axes; they are placed in the vertical pass, after widths are known.
    if (axis != 1) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = rectChildren();
    int count = int(children.size());
    if (count == 0) return;
    // Capped at the child count so that unused columns don't widen the aligned block; three
    // children in room for five are centred as three. The empty case has returned above, since
    // std::clamp needs count to be at least 1.
    int cols = std::clamp(ColumnsFor(rt->rect().width, count), 1, count);
    int rows = int(std::ceil(count / float(cols)));
    Vector2 required{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = i % cols, y = i / cols;
        SetChildAlongAxis(children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

void ContentSizeFitter::SetLayout(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    // A LayoutElement on the same object overrides the group's totals here. MinSize on an object
    // with neither gives 0.
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace Engine
