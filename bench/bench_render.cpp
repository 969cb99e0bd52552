// A heavy fight through the software renderer at 1280 x 720: the backdrop in two full-screen pictures (the
// still sky, the far scenery scrolling over it, clear where the sky shows), two ground strips, twenty
// sprites, fifty coins, twenty labels and a heavy snowfall, everything moving a little each frame. The
// art is pixel art drawn at twice its size, as the game draws it. Target: at most 4 ms a frame, with the
// pause menu's framed panels over it too.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/core/Log.h"
#include "platform/res/Texture.h"

namespace {

using namespace cv;

struct Art {
    std::string dir;
    Texture sky, backdrop, ground, coin, frame, snowflake;
    std::vector<Texture> monsters;

    Art() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        uint64_t id = 1;
        // The backdrop's two pictures are drawn at their own size; the rest is pixel art at half size.
        sky = Make("sky", 1280, 720, id++, [](int x, int y) {
            return SDL_Color{static_cast<Uint8>(20 + y / 8), 30, static_cast<Uint8>(80 + (x / 64) % 20), 255};
        });
        backdrop = Make("backdrop", 1280, 720, id++, [](int x, int y) {
            const int ridge = 300 + static_cast<int>(std::sin(x * 0.01) * 60);
            if (y < ridge)
                return SDL_Color{0, 0, 0, 0}; // the sky shows through
            return SDL_Color{static_cast<Uint8>(40 + y / 6), static_cast<Uint8>(60 + (x / 40) % 40), 120,
                             255};
        });
        snowflake = Make("snowflake", 14, 14, id++, [](int x, int y) {
            int dx = x - 7, dy = y - 7;
            return SDL_Color{255, 255, 255, static_cast<Uint8>(dx * dx + dy * dy < 30 ? 230 : 0)};
        });
        ground = Make("ground", 128, 48, id++, [](int x, int y) {
            if (y < 4)
                return SDL_Color{0, 0, 0, 0}; // a ragged grass edge
            return SDL_Color{static_cast<Uint8>(90 + (x * 7 + y * 3) % 30), 70, 30, 255};
        });
        coin = Make("coin", 16, 16, id++, [](int x, int y) {
            int dx = x - 8, dy = y - 8;
            return dx * dx + dy * dy < 56 ? SDL_Color{250, 200, 40, 255} : SDL_Color{0, 0, 0, 0};
        });
        // An interface frame as the skin draws them: 192 x 192, a 24-pixel border, rounded corners.
        frame = Make("frame", 192, 192, id++, [](int x, int y) {
            int dx = std::min(x, 191 - x), dy = std::min(y, 191 - y);
            if (dx + dy < 8)
                return SDL_Color{0, 0, 0, 0};
            if (dx < 24 || dy < 24)
                return SDL_Color{200, 152, 64, 255};
            return (x / 4 + y / 4) % 4 == 0 ? SDL_Color{36, 38, 74, 255} : SDL_Color{42, 44, 82, 255};
        });
        for (int i = 0; i < 5; ++i)
            monsters.push_back(Make("monster" + std::to_string(i), 64, 64, id++, [i](int x, int y) {
                int dx = x - 32, dy = y - 34;
                bool body = dx * dx + dy * dy < 26 * 26;
                return body ? SDL_Color{static_cast<Uint8>(60 + i * 40), static_cast<Uint8>(200 - i * 30),
                                        static_cast<Uint8>(80 + x), 255}
                            : SDL_Color{0, 0, 0, 0};
            }));
    }
    ~Art() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    Texture Make(const std::string& name, int w, int h, uint64_t id,
                 const std::function<SDL_Color(int, int)>& px) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SDL_Color c = px(x, y);
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        Texture t;
        t.path = "texture/" + name;
        t.file = dir + "/" + name + ".png";
        t.width = w;
        t.height = h;
        t.id = id;
        IMG_SavePNG(s, t.file.c_str());
        SDL_FreeSurface(s);
        return t;
    }
};

void BuildFightFrame(const Art& art, int frame, DrawList& list) {
    list.Clear();
    const float t = static_cast<float>(frame);
    DrawQuad sky;
    sky.texture = &art.sky;
    sky.size = {1280, 720};
    list.AddQuad({0, 0, 110, RenderLayer::BACKDROP}, sky);
    // The far scenery: two copies edge to edge, drifting left, as the backdrop's controller places them.
    const float drift = std::fmod(t * 2.5f, 1280.0f);
    for (int copy = 0; copy < 2; ++copy) {
        DrawQuad backdrop;
        backdrop.texture = &art.backdrop;
        backdrop.center = {-drift + 1280.0f * copy, 0};
        backdrop.size = {1280, 720};
        list.AddQuad({0, 0, 100, RenderLayer::BACKDROP}, backdrop);
    }
    // Heavy snow: the weather's particles at their most.
    for (int i = 0; i < 300; ++i) {
        DrawQuad flake;
        flake.texture = &art.snowflake;
        flake.center = {std::fmod(i * 97.0f + t * 0.7f, 1300.0f) - 650,
                        360 - std::fmod(i * 53.0f + t * 1.8f, 740.0f)};
        flake.size = {18, 18};
        flake.tint = Color(1, 1, 1, 0.9f);
        list.AddQuad({5, 0, -20, RenderLayer::WEATHER}, flake);
    }
    for (int row = 0; row < 2; ++row) {
        DrawQuad ground;
        ground.texture = &art.ground;
        ground.center = {0, -312.0f + row * 40};
        ground.size = {1280, 96};
        ground.uvScale = {5, 1};
        ground.uvOffset = {std::fmod(t * 0.01f * (row + 1), 1.0f), 0};
        list.AddQuad({0, 0, 50.0f - row}, ground);
    }
    for (int i = 0; i < 20; ++i) {
        DrawQuad m;
        m.texture = &art.monsters[i % art.monsters.size()];
        m.center = {-500.0f + i * 55 + std::sin((t + i) * 0.1f) * 20, -170.0f + (i % 3) * 30};
        m.size = {128, 128};
        m.flipX = i % 2 == 0;
        list.AddQuad({0, 0, static_cast<float>(i % 5)}, m);
    }
    for (int i = 0; i < 50; ++i) {
        DrawQuad c;
        c.texture = &art.coin;
        c.center = {-600.0f + i * 24 + std::fmod(t * 2, 24.0f), 100.0f + std::sin((t + i * 7) * 0.05f) * 150};
        c.size = {32, 32};
        list.AddQuad({1, 0, 0}, c);
    }
    const char* labels[] = {"1,234,567 G",  "Lv.27", "HP 820/1000",      "MP 40/120",
                            "Score 99,120", "12HIT", "[ffcc00]+25[-] G", "STAGE 3",
                            "x3",           "Knight"};
    for (int i = 0; i < 20; ++i) {
        DrawText text;
        text.text = labels[i % 10];
        text.font = "enFont";
        text.size = 24 + (i % 3) * 6;
        text.color = Color(1, 1, 1, i < 10 ? 1.0f : 0.8f);
        text.position = {-560.0f + (i % 5) * 280, 320.0f - (i / 5) * 40};
        text.align = TextAlign::LEFT;
        list.AddText({2, i, 0}, text);
    }
    list.Sort();
}

// Times frames of the fight, with `over` drawn on top of each when given.
void TimeFightFrames(benchmark::State& state, const std::function<void(const Art&, DrawList&)>& over) {
    Log::SetEcho(false);
    static Art art;
    auto backend = sdl::SdlRenderBackend::CreateOffscreen(1280, 720);
    DrawList list;
    int frame = 0;
    auto build = [&] {
        BuildFightFrame(art, frame++, list);
        if (over) {
            over(art, list);
            list.Sort();
        }
    };
    for (int warm = 0; warm < 3; ++warm) { // first frames load and scale the art, and rasterise labels
        build();
        backend->Draw(list);
    }
    for (auto _ : state) {
        build();
        backend->Draw(list);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = backend->Stats().quads;
    state.counters["slowCopies"] = backend->Stats().slowCopies;
}

void BM_HeavyFightFrameSoftware(benchmark::State& state) { TimeFightFrames(state, {}); }
BENCHMARK(BM_HeavyFightFrameSoftware)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The pause menu over the fight: a framed dialog, four framed buttons and the boss banner, drawn
// nine-slice in the interface layer, with their captions.
void AddPauseMenu(const Art& art, DrawList& list) {
    auto framed = [&](Vec2 centre, Vec2 size, SliceFill center, int depth) {
        DrawQuad q;
        q.texture = &art.frame;
        q.center = centre;
        q.size = size;
        q.slice = {{24, 24, 24, 24}, SliceFill::TILE, center};
        list.AddQuad({4, depth, 0, RenderLayer::INTERFACE}, q);
    };
    framed({0, 20}, {560, 440}, SliceFill::TILE, 1);
    for (int i = 0; i < 4; ++i)
        framed({0, 150.0f - i * 80}, {360, 64}, SliceFill::STRETCH, 2);
    framed({0, 300}, {480, 80}, SliceFill::STRETCH, 1);
    const char* words[] = {"Paused", "Resume", "Artifacts", "Options", "Quit"};
    for (int i = 0; i < 5; ++i) {
        DrawText text;
        text.text = words[i];
        text.size = i == 0 ? 44 : 30;
        text.position = {0, i == 0 ? 210.0f : 150.0f - (i - 1) * 80};
        list.AddText({4, 3, 0, RenderLayer::INTERFACE}, text);
    }
}

void BM_HeavyFightFrameWithFramedPanels(benchmark::State& state) { TimeFightFrames(state, AddPauseMenu); }
BENCHMARK(BM_HeavyFightFrameWithFramedPanels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame where five labels change every frame (damage numbers, a counting gold label).
void BM_HeavyFightFrameChangingLabels(benchmark::State& state) {
    Log::SetEcho(false);
    static Art art;
    auto backend = sdl::SdlRenderBackend::CreateOffscreen(1280, 720);
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        BuildFightFrame(art, frame, list);
        for (int i = 0; i < 5; ++i) {
            DrawText text;
            text.text = std::to_string(frame * 5 + i);
            text.size = 36;
            text.position = {-200.0f + i * 100, 0};
            list.AddText({3, 0, 0}, text);
        }
        ++frame;
        backend->Draw(list);
    }
}
BENCHMARK(BM_HeavyFightFrameChangingLabels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// First frame of a scene: every texture loaded and scaled, every label rasterised.
void BM_ColdFirstFrame(benchmark::State& state) {
    Log::SetEcho(false);
    static Art art;
    auto backend = sdl::SdlRenderBackend::CreateOffscreen(1280, 720);
    DrawList list;
    BuildFightFrame(art, 0, list);
    for (auto _ : state) {
        backend->ClearCaches();
        backend->Draw(list);
    }
}
BENCHMARK(BM_ColdFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
