#pragma once
// The headless display: keeps the sorted list of the last frame and counts frames; text is measured by a
// fixed rule (0.55 x size per code point, size per line) so that layouts are the same on every machine.
// Wrapping follows the SDL backend's rules (at spaces, between characters of scripts written without
// them, a word wider than the line between characters), so a fit found headless holds on screen in kind.
#include <cstdint>
#include <string>

#include "platform/render/Backend.h"

namespace cv {

class NullRenderBackend : public RenderBackend {
public:
    static constexpr float kAdvancePerSize = 0.55f;

    TextSize MeasureText(const std::string& text, const std::string& font, int size, float maxWidth) override;
    void Draw(const DrawList& list) override;
    bool Capture(Image& out) override;
    // A headless run that nothing inspects records no frames: each frame is counted, its list not built.
    void SetRecordFrames(bool record) { recordFrames_ = record; }
    bool WantsDrawList() const override { return recordFrames_; }
    void FrameWithoutList() override { ++frames_; }

    const DrawList& LastFrame() const { return last_; }
    uint64_t FrameCount() const { return frames_; }
    // Texts of the last frame in draw order, markup included (for tests and scenarios).
    std::vector<std::string> DrawnTexts() const;

private:
    DrawList last_;
    uint64_t frames_ = 0;
    bool recordFrames_ = true;
};

} // namespace cv
