#pragma once
// Where the 1280 x 720 canvas sits inside an output of any size: the largest 16:9 rectangle that fits,
// centred, with black bars on the two long sides. Pure arithmetic, shared by drawing and input.
#include <algorithm>

#include "platform/core/Math.h"

namespace cv::sdl {

struct Letterbox {
    int outputWidth = 1280;
    int outputHeight = 720;
    float scale = 1;   // output pixels per canvas unit
    float offsetX = 0; // output pixels of the left bar
    float offsetY = 0; // output pixels of the top bar

    static Letterbox Fit(int outputWidth, int outputHeight) {
        Letterbox box;
        box.outputWidth = std::max(outputWidth, 1);
        box.outputHeight = std::max(outputHeight, 1);
        box.scale = std::min(box.outputWidth / kCanvasWidth, box.outputHeight / kCanvasHeight);
        box.offsetX = (box.outputWidth - kCanvasWidth * box.scale) * 0.5f;
        box.offsetY = (box.outputHeight - kCanvasHeight * box.scale) * 0.5f;
        return box;
    }

    // Stage-local units (origin at the canvas centre, y up) to output pixels (origin top left, y down).
    float PixelX(float stageX) const { return offsetX + (stageX + kCanvasWidth * 0.5f) * scale; }
    float PixelY(float stageY) const { return offsetY + (kCanvasHeight * 0.5f - stageY) * scale; }

    // Output pixels to canvas units (origin bottom left, y up). Outside the canvas the result lies
    // outside 0..1280 x 0..720; Contains tells.
    Vec2 CanvasFromPixel(float px, float py) const {
        return {(px - offsetX) / scale, kCanvasHeight - (py - offsetY) / scale};
    }
    static bool Contains(Vec2 canvas) {
        return canvas.x >= 0 && canvas.x <= kCanvasWidth && canvas.y >= 0 && canvas.y <= kCanvasHeight;
    }
    static Vec2 Clamp(Vec2 canvas) {
        return {std::clamp(canvas.x, 0.0f, kCanvasWidth), std::clamp(canvas.y, 0.0f, kCanvasHeight)};
    }
};

} // namespace cv::sdl
