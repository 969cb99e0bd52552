#pragma once
// Two pictures that take turns: every `speed` seconds of game time the next one shows. The hero standing
// still and every monster swap their two frames this way.
namespace corvane {

class FrameSwap {
public:
    // One frame of dt seconds: the key (0 or 1) to show now, or -1 while the current one stays.
    int Step(float dt) {
        if (delay_ > 0) {
            delay_ -= dt;
            return -1;
        }
        const int shown = key_;
        key_ = key_ == 0 ? 1 : 0;
        delay_ = speed_;
        return shown;
    }
    // The next swap shows key 0 at once.
    void Restart() { key_ = 0; }

    // The design's fields (aniSpeed, delayTime, aniKey), for the registry.
    float& SpeedField() { return speed_; }
    float& DelayField() { return delay_; }
    int& KeyField() { return key_; }

private:
    float speed_ = 0.3f;
    float delay_ = 0;
    int key_ = 0;
};

} // namespace corvane
