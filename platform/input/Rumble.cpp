/*
 * Passes rumble requests to one installed device and records those it took, with device and
 * journal held in a single shared state. A request goes through only when a device is set and
 * reports at least one pad; otherwise the device is not called and the journal stays as it was.
 */
#include "platform/input/Rumble.h"

#include <algorithm>
#include <sstream>

namespace cv {
namespace {

struct RumbleState {
    std::unique_ptr<RumbleDevice> device;
    std::vector<std::string> journal;
};

RumbleState& State() {
    static RumbleState state;
    return state;
}

// A long run must not pay for its past: the journal keeps its latest lines.
constexpr std::size_t kJournalKept = 1000;

void Write(std::string line) {
    auto& journal = State().journal;
    // Trims in bulk: at 2000 lines the oldest 1000 go at once, so the shift of the remaining lines
    // is paid once per 1000 writes.
    if (journal.size() >= 2 * kJournalKept)
        journal.erase(journal.begin(), journal.end() - kJournalKept);
    journal.push_back(std::move(line));
}

std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

void Rumble::SetDevice(std::unique_ptr<RumbleDevice> device) { State().device = std::move(device); }
RumbleDevice* Rumble::Device() { return State().device.get(); }

bool Rumble::Start(float strength, float seconds) {
    RumbleDevice* device = Device();
    if (!device || device->PadCount() <= 0)
        return false;
    // NaN is unequal to itself and becomes 0 here, since the comparisons inside clamp would not
    // catch it.
    strength = std::clamp(strength == strength ? strength : 0.0f, 0.0f, 1.0f);
    seconds = std::max(seconds == seconds ? seconds : 0.0f, 0.0f);
    device->Start(strength, seconds);
    Write("rumble " + Number(strength) + " " + Number(seconds));
    return true;
}

void Rumble::Stop() {
    RumbleDevice* device = Device();
    if (!device || device->PadCount() <= 0)
        return;
    device->Stop();
    Write("stop");
}

const std::vector<std::string>& Rumble::Journal() { return State().journal; }
void Rumble::ClearJournal() { State().journal.clear(); }

} // namespace cv
