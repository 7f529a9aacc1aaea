#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

// Where an interface object sits in its parent's rectangle. Anchors are fractions of the parent's
// rectangle (0,0 its bottom-left corner, 1,1 its top-right); the pivot is a fraction of this
// rectangle; anchoredPosition is the pivot's offset from the anchor point and sizeDelta what the
// size adds to the anchors' span, both in the parent's interface units, y up. The object's local
// scale (Transform::localScale x and y) scales the rectangle about its pivot, children included.
// An interface object without one fills its parent's rectangle.
//
// The canvas's layout pass (UiLayout) computes the rectangles each frame before events and drawing.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The size in the object's own units, as the last layout pass found it (before that, with a
    // parent size of zero: the sizeDelta).
    Vector2 size() const { return size_; }
    // Sets sizeDelta so that the size becomes `size` with the anchors as they are, and takes it
    // as the size at once.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The rectangle in canvas units (y up, from the canvas's bottom-left corner), scaled.
    const Rect& canvasRect() const { return canvasRect_; }
    // The rectangle on the screen in pixels (y down, from the top-left corner).
    const Rect& screenRect() const { return screenRect_; }
    // The product of the local scales from the canvas down to this object.
    Vector2 lossyScale() const { return scale_; }

    // The rectangle of a child placed by these values in `parent` (canvas units) whose units are
    // `parentScale` canvas units; `localScale` is the child's own. Returns the rectangle and
    // writes the child's unscaled size and its units.
    static Rect Place(const Rect& parent, Vector2 parentScale, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 localScale, Vector2* size,
                      Vector2* scale);

private:
    friend struct UiLayoutPass;
    Vector2 size_{100, 100};
    Vector2 scale_{1, 1};
    Rect canvasRect_;
    Rect screenRect_;
    Vector2 parentSpan_;  // the anchors' span in own units at the last pass
};
