#pragma once

// The size of the drawing area in pixels. The renderer writes it every frame; a run without a screen
// keeps the size its runtime was asked for (1280 x 720 unless told), so camera maths work headless too.
struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);
};
