#pragma once
#include <vector>

#include "platform/core/Color.h"

class SceneManager;
class Image;

// What the window draws of the interface, in drawing order: every enabled Image of every enabled
// Canvas (of all loaded scenes), canvases by sortingOrder (ties in scene order), images in hierarchy
// order. Until widgets have rectangles, each image covers the whole screen.
class UiDrawList {
public:
    struct Quad {
        const Image* image = nullptr;
        // The image colour with its alpha times the CanvasGroup alpha of its object and every parent.
        Color color;
        int sortingOrder = 0;
    };

    static std::vector<Quad> Collect(const SceneManager& scenes);
    // The product of the enabled CanvasGroup alphas on the image's object and its parents.
    static float GroupAlpha(const Image& image);
};
