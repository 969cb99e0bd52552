#pragma once
// Helpers for the SDL backend's tests: a temporary folder, small PNG and WAV files made on the spot, and
// reading pixels of a captured frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Backend.h"
#include "platform/res/Texture.h"

namespace cv::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-sdl-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }
    std::string path;
};

struct Rgba {
    uint8_t r, g, b, a;
};

// A PNG of width x height whose pixels the function gives; the texture describing it.
inline Texture MakePng(const std::string& file, int width, int height,
                       const std::function<Rgba(int, int)>& pixel, uint64_t id) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba p = pixel(x, y);
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            row[0] = p.r, row[1] = p.g, row[2] = p.b, row[3] = p.a;
        }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    Texture t;
    t.path = "texture/" + std::filesystem::path(file).stem().string();
    t.file = file;
    t.width = width;
    t.height = height;
    t.id = id;
    return t;
}

// 16-bit mono PCM: a sine of the given frequency.
inline void MakeWav(const std::string& file, double seconds, double frequency, int rate = 22050) {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(std::lround(12000.0 * std::sin(2 * M_PI * frequency * i / rate)));
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = frames * 2;
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// A flat colour rectangle at a stage point.
inline DrawQuad Flat(Vec2 centre, Vec2 size, Color c) {
    DrawQuad q;
    q.center = centre;
    q.size = size;
    q.tint = c;
    return q;
}

struct Rgb {
    int r, g, b;
};
// y in canvas rows from the top.
inline Rgb PixelAt(const Image& img, int x, int y) {
    const uint8_t* p = img.rgb.data() + (static_cast<std::size_t>(y) * img.width + x) * 3;
    return {p[0], p[1], p[2]};
}
inline bool Near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

} // namespace cv::test
