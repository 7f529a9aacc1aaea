/*
 * Computes a grid of equal cells from the child count and places the children one axis at a time.
 * Place and PreferredSize both take the column count from Columns, so the measured grid matches
 * the placed one as long as the inner width stays the same.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

int GridLayoutGroup::Columns(int children) const {
    int n = std::max(1, children);
    int fixed = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount: return fixed;
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return (n + fixed - 1) / fixed;
    case Constraint::Flexible: break;
    }
    float inner = InnerSize().x;
    // Each column but the last carries a gap, so one gap is added to the width first: (320 + 10) /
    // (100 + 10) = 3. The small addition stops float rounding from losing a column that fits
    // exactly.
    int fit = static_cast<int>(std::floor((inner + spacing.x) / std::max(1e-3f, cellSize.x + spacing.x) + 1e-4f));
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::Place(int axis) {
    std::vector<RectTransform*> kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cols = Columns(n);
    int rows = (n + cols - 1) / cols;
    Vector2 inner = InnerSize();
    float blockW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // Leftover space is shared by the alignment's fraction; it turns negative when the block is
    // larger than the group, which then overflows by the same fraction.
    float x0 = padding.left + (inner.x - blockW) * AnchorAcross(childAlignment);
    float y0 = padding.top + (inner.y - blockH) * AnchorDown(childAlignment);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        if (axis == 0) PlaceOnAxis(*kids[static_cast<size_t>(i)], 0, x0 + static_cast<float>(col) * (cellSize.x + spacing.x), cellSize.x);
        else PlaceOnAxis(*kids[static_cast<size_t>(i)], 1, y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

Vector2 GridLayoutGroup::PreferredSize() {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = Columns(n);
    int rows = (std::max(1, n) + cols - 1) / cols;
    // An empty group has no cells, so only its padding counts.
    if (n == 0) cols = rows = 0;
    auto span = [](int k, float cell, float gap) { return k > 0 ? static_cast<float>(k) * cell + static_cast<float>(k - 1) * gap : 0.0f; };
    return {padding.left + padding.right + span(cols, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}
