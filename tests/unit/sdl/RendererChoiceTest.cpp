// Where OpenGL is drawn by the processor the desktop takes SDL's software renderer: told by the name the
// driver gives its renderer.
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlRenderBackend.h"

namespace {

TEST(RendererChoice, MesaRasterisersOnTheProcessorAreToldFromGpus) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
        {"", false}, // not OpenGL, or not known: the accelerated renderer stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cv::sdl::SdlRenderBackend::IsSoftwareRasteriser(c.name), c.software);
    }
}

} // namespace
