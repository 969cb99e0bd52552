#pragma once
// The layers a frame is drawn in, back to front. A layer is the first thing the draw order compares, so
// whatever a layer holds draws over everything in the layers before it, whatever the panel depths, sorting
// orders and z inside them say. Inside a layer the old order rules: panel depth, widget depth, z.
//
// Why these four, in this order: the backdrop (sky, celestial bodies, far scenery) stands behind the whole
// world and may scroll at its own pace; the world (ground, scenery, chests, monsters, hero, projectiles,
// effects, floating texts) is ordered by depth inside it; the weather falls in front of all of the world
// but never over the interface; the interface (bars, buttons, panels, dialogs) is read on top of all of
// it. The camera moves the first three only, so a shake never moves a button away from the finger.
//
// Before layers, panel depth came first and a world visual without a panel counted as depth 0: every panel
// of depth 1 or more drew over the whole world, while the backdrop, the ground, the weather and whatever
// stood in the world without a panel (monster health bars, chests) interleaved by sorting order and z
// alone, which is how the weather (sorting order 5) came to cover the bars and the chests.
//
// A visual takes the layer of the nearest LayerGroup on its object or above it; without one it draws in
// WORLD, so a scene that sets no layer draws exactly as before.
#include <cstdint>
#include <span>

namespace cv {

enum class RenderLayer : uint8_t { BACKDROP, WORLD, WEATHER, INTERFACE };

struct RenderLayerInfo {
    RenderLayer layer;
    const char* name;
    bool movesWithCamera; // false: Display::SetLayerOffset leaves it where it is
};

// In draw order, indexed by the layer's value.
inline constexpr RenderLayerInfo kRenderLayers[] = {
    {RenderLayer::BACKDROP, "BACKDROP", true},
    {RenderLayer::WORLD, "WORLD", true},
    {RenderLayer::WEATHER, "WEATHER", true},
    {RenderLayer::INTERFACE, "INTERFACE", false},
};
inline constexpr int kRenderLayerCount = static_cast<int>(sizeof kRenderLayers / sizeof kRenderLayers[0]);

constexpr const RenderLayerInfo& LayerInfo(RenderLayer layer) {
    return kRenderLayers[static_cast<int>(layer)];
}

// The layers by name, for fields and scenarios ("WEATHER").
std::span<const char* const> EnumValueNames(RenderLayer);

} // namespace cv
