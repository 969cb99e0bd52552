#include <algorithm>
#include <array>

#include "platform/backend/null/NullRenderBackend.h"
#include "platform/render/Backend.h"

namespace cv {
namespace {

struct DisplayState {
    std::unique_ptr<RenderBackend> backend;
    DrawList frame;
    std::array<Vec2, kRenderLayerCount> offsets{};
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// Visuals unregister in their destructors, which may run while the process exits after this file's
// statics are gone: the registry is never destroyed.
std::vector<Visual*>& Visuals() {
    static auto* visuals = new std::vector<Visual*>();
    return *visuals;
}

} // namespace

RenderBackend* Display::Backend() {
    DisplayState& s = State();
    // Without a display the engine still measures text and records frames.
    if (!s.backend)
        s.backend = std::make_unique<NullRenderBackend>();
    return s.backend.get();
}

void Display::SetBackend(std::unique_ptr<RenderBackend> backend) { State().backend = std::move(backend); }

std::unique_ptr<RenderBackend> Display::ExchangeBackend(std::unique_ptr<RenderBackend> backend) {
    std::swap(State().backend, backend);
    return backend;
}

DrawList& Display::FrameList() { return State().frame; }

void Display::RenderFrame() {
    DisplayState& s = State();
    RenderBackend* backend = Backend();
    if (!backend->WantsDrawList()) {
        // Index loop: the registry may change (it should not) while skipping.
        for (std::size_t i = 0; i < Visuals().size(); ++i)
            Visuals()[i]->SkipDraw();
        backend->FrameWithoutList();
        return;
    }
    s.frame.Clear();
    // A visual may unregister another while collecting (it should not, but a copy costs little).
    std::vector<Visual*> visuals = Visuals();
    for (Visual* v : visuals)
        if (std::find(Visuals().begin(), Visuals().end(), v) != Visuals().end())
            v->CollectDraw(s.frame);
    s.frame.Sort();
    if (std::any_of(s.offsets.begin(), s.offsets.end(), [](Vec2 o) { return o.x != 0 || o.y != 0; }))
        s.frame.MoveLayers(s.offsets);
    backend->Draw(s.frame);
}

void Display::SetLayerOffset(RenderLayer layer, Vec2 offset) {
    if (LayerInfo(layer).movesWithCamera)
        State().offsets[static_cast<int>(layer)] = offset;
}

Vec2 Display::LayerOffset(RenderLayer layer) { return State().offsets[static_cast<int>(layer)]; }

void Display::SetCameraOffset(Vec2 offset) {
    for (const RenderLayerInfo& info : kRenderLayers)
        SetLayerOffset(info.layer, offset);
}

void Visual::Register(Visual* v) {
    auto& all = Visuals();
    if (v && std::find(all.begin(), all.end(), v) == all.end())
        all.push_back(v);
}

void Visual::Unregister(Visual* v) { std::erase(Visuals(), v); }

const std::vector<Visual*>& Visual::All() { return Visuals(); }

} // namespace cv
