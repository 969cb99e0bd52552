#pragma once
// What the engine needs of a display: measure text, draw a frame's list, capture the frame. The SDL
// backend draws for real; the null backend records what would be drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace cv {

struct TextSize {
    float width = 0;
    float height = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height * 3, rows top to bottom
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Printed size of a label's text (markup removed, "\n" breaks lines) in canvas units.
    virtual TextSize MeasureText(const std::string& text, const std::string& font, int size,
                                 float maxWidth) = 0;
    virtual void Draw(const DrawList& list) = 0;
    // False when nothing will read this frame's list (a headless run that records no frames): the frame is
    // then not collected, and FrameWithoutList is called instead of Draw.
    virtual bool WantsDrawList() const { return true; }
    virtual void FrameWithoutList() {}
    // The last drawn frame at canvas resolution (1280 x 720); false when this backend cannot capture.
    virtual bool Capture(Image& out) = 0;
};

// The backend in use: the scene's visuals draw into its list each frame.
class Display {
public:
    static RenderBackend* Backend();
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    // Puts `backend` in use and hands back the one that was, whole: a headless screenshot draws one frame
    // through the software renderer, whose fonts then also fit the labels, and puts the null one back.
    static std::unique_ptr<RenderBackend> ExchangeBackend(std::unique_ptr<RenderBackend> backend);
    static DrawList& FrameList();
    // Collects every visible visual into the frame list, sorts it, moves each item by its layer's offset
    // and hands it to the backend. When the backend wants no list, only what a visual keeps from frame to
    // frame advances (see Visual::SkipDraw).
    static void RenderFrame();

    // How far a layer is drawn from where its visuals stand, in stage-local units: the camera's shake or
    // a parallax drift. A layer that does not move with the camera (the interface) stays at (0, 0).
    // Buttons in a moved layer are hit where they are drawn. The offsets last until set back.
    static void SetLayerOffset(RenderLayer layer, Vec2 offset);
    static Vec2 LayerOffset(RenderLayer layer);
    // Every layer that moves with the camera gets the same offset.
    static void SetCameraOffset(Vec2 offset);
};

// Visual components register here while enabled, so that rendering walks only what can be drawn.
class Visual {
public:
    virtual ~Visual() = default;
    virtual void CollectDraw(DrawList& list) = 0;
    // A frame drawn without a list: what CollectDraw would have changed in the visual (a trail's points, a
    // texture looked up) changes all the same, so that a run plays alike whether it is drawn or not.
    virtual void SkipDraw() {}
    static void Register(Visual* v);
    static void Unregister(Visual* v);
    static const std::vector<Visual*>& All();
};

bool EncodePng(const Image& image, std::vector<uint8_t>& out);
bool WritePng(const Image& image, const std::string& path);

} // namespace cv
