#pragma once
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Vector2.h"

namespace Engine {

class RectTransform;

enum class TextAnchor { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Places its children; the rebuild runs one axis at a time: sizes bottom-up, then placement top-down.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;
    // Appends this group's own settings; a change of one lays the group out again.
    virtual void AppendLayoutKey(std::vector<uint64_t>& key) const;
    void OnEnable() override;
    void OnDisable() override;

    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

protected:
    RectTransform* rectTransform() const;
    // Active children that take part: not ignoring layout, not being destroyed.
    std::vector<RectTransform*> rectChildren() const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    void SetTotals(int axis, float min, float preferred, float flexible);

private:
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = true, childControlHeight = true;
    bool reverseArrangement = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    void AppendLayoutKey(std::vector<uint64_t>& key) const override;

protected:
    virtual bool isVertical() const = 0;

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return true; }
};

// Equal cells filled row by row from the top-left corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // values below 1 count as 1

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    void AppendLayoutKey(std::vector<uint64_t>& key) const override;

private:
    int ColumnsFor(float width, int count) const;
};

// Sizes its own rectangle to the minimum or preferred size of its content.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout(int axis);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
