#pragma once
#include "platform/ui/LayoutGroup.h"

// Children in cells of cellSize, row by row from the top-left, `spacing` apart. The number of
// columns is as many as fit the inner width (Flexible), or fixed, or follows from a fixed number of
// rows. The block of cells sits in the group by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override {}
    void SetLayoutHorizontal() override { Place(0); }
    void CalculateLayoutInputVertical() override {}
    void SetLayoutVertical() override { Place(1); }
    Vector2 PreferredSize() override;
    // Columns for this many children in the group as it stands.
    int Columns(int children) const;

private:
    void Place(int axis);
};
