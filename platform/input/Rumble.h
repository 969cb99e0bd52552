#pragma once
// A game pad's rumble. The backend that owns the pads installs the device (SDL's pads, or the headless
// stand-in, which has none unless a test plugs one in). A request without a pad does nothing; every
// request a pad took is written to a journal ("rumble 0.5 0.1", "stop") that tests and scenarios read.
#include <memory>
#include <string>
#include <vector>

namespace cv {

class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    virtual int PadCount() const = 0;
    virtual void Start(float strength, float seconds) = 0; // every connected pad
    virtual void Stop() = 0;
};

class Rumble {
public:
    static void SetDevice(std::unique_ptr<RumbleDevice> device); // null: no pads
    static RumbleDevice* Device();
    // Strength 0..1 (clamped), for that many seconds; false when no pad is connected.
    static bool Start(float strength, float seconds);
    static void Stop();
    static const std::vector<std::string>& Journal();
    static void ClearJournal();
};

// The headless device: `pads` connected pads that rumble nowhere.
class NullRumbleDevice : public RumbleDevice {
public:
    int pads = 0;
    int PadCount() const override { return pads; }
    void Start(float, float) override {}
    void Stop() override {}
};

} // namespace cv
