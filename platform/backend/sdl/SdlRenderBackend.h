#pragma once
// Draws the frame's list with SDL_Renderer: the canvas letterboxed into the output, textures from PNG,
// labels with SDL2_ttf at the output resolution. On the software renderer each texture is cached at the
// size it is drawn (nearest neighbour), so pixel art drawn larger costs an unscaled copy per frame.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/render/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace cv::sdl {

struct RenderStats {
    int quads = 0; // drawn this frame
    int texts = 0;
    int textRenders = 0;  // labels laid out and rasterised this frame (0 when nothing changed)
    int scaledBuilds = 0; // textures scaled into the cache this frame
    int slowCopies = 0;   // rotated or scaled by the renderer itself this frame
};

class SdlRenderBackend : public RenderBackend {
public:
    // A renderer for a window: accelerated when available (unless software is asked), vsync when asked.
    // Null, with a log line, when no renderer can be made.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, bool software, bool vsync);
    // Mesa's rasterisers on the processor (llvmpipe, softpipe, swrast) by the OpenGL renderer's name: they
    // cost many threads and much memory for what SDL's own software renderer draws on one.
    static bool IsSoftwareRasteriser(std::string openGlRenderer);
    // A software renderer drawing into an offscreen surface; needs no window and no video driver.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width = 1280, int height = 720);
    ~SdlRenderBackend() override;

    TextSize MeasureText(const std::string& text, const std::string& font, int size, float maxWidth) override;
    // Clears and draws; the window backend shows the frame at Present (capture reads it before that).
    void Draw(const DrawList& list) override;
    bool Capture(Image& out) override;
    void Present();

    const Letterbox& Box() const;
    bool IsSoftware() const;
    bool HasVsync() const;
    const RenderStats& Stats() const;
    SDL_Renderer* Renderer() const;
    // Drops every cached texture and label (the next frame loads them again).
    void ClearCaches();
    // Bytes of pixels the texture cache holds (textures and their scaled copies, not labels).
    std::size_t CachedPictureBytes() const;

    struct Impl;

private:
    explicit SdlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The headless screenshot renderer: software, 1280 x 720, offscreen; needs no window and no video driver.
std::unique_ptr<RenderBackend> CreateSoftwareRenderBackend();

} // namespace cv::sdl

namespace cv {
// The same, under the engine's namespace.
std::unique_ptr<RenderBackend> CreateSoftwareRenderBackend();
} // namespace cv
