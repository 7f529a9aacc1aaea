#pragma once
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class SceneManager;

// The interface's layout pass. Run() places every object of every enabled canvas of the loaded
// scenes (content-size fitters first, then the object's rectangle, then its layout group for the
// children), and lists the graphics to draw: canvases by sortingOrder (ties in scene order), a
// canvas's graphics in hierarchy order (a parent under its children). The canvases come from the
// engine's list of them (its scenes are the ones laid out): the pass costs what it lays out. The
// event system reads the same list from the top down. Once a frame: by the drawing, whose list the
// next frame's presses are routed over, or by the event system where nothing draws.
class UiLayout {
public:
    struct Drawn {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;       // the nearest canvas
        Rect screenRect;                // pixels, y down
        float pixelsPerUnit = 1;        // screen pixels per interface unit here (scale included)
        bool clipped = false;           // inside a scroll view: drawn and hit only within clip
        Rect clip;                      // pixels, y down
        float alpha = 1;                // product of the enabled canvas groups' alphas above
        bool blocksRaycasts = true;     // no canvas group above lets presses through
        bool interactable = true;       // no canvas group above turns controls off
    };

    // On the screen UiScreen describes.
    static std::vector<Drawn> Run(const SceneManager& scenes);
    static std::vector<Drawn> Run(const SceneManager& scenes, float screenWidth, float screenHeight, Rect safeArea);

    // What a layout group or fitter takes as the object's preferred size: its layout group's,
    // else its label's (wrapped to `width` when above 0), else its size as it stands.
    static Vector2 PreferredSize(RectTransform& rt, float width = 0);
    // True when no enabled canvas group on the object or above it turns interaction off.
    static bool GroupsAllowInteraction(const GameObject& go);
};
