#pragma once
// A slow of game time for a number of real seconds. A shorter request during a longer slow is ignored; the
// slow ends on the first frame after its length has passed.
namespace corvane {

class SlowMotion {
public:
    static constexpr float kScale = 0.2f;

    // True when the slow (re)starts at real time now.
    bool Request(float length, double now) {
        if (length < term_)
            return false;
        active_ = true;
        term_ = length;
        start_ = static_cast<float>(now);
        return true;
    }
    // True once, on the frame the running slow has outlasted its length.
    bool Ends(double now) {
        if (!active_ || now - start_ <= term_)
            return false;
        term_ = 0;
        active_ = false;
        return true;
    }
    bool IsActive() const { return active_; }

private:
    friend class GameManager; // publishes the design's field names

    bool active_ = false; // isTimeSlow
    float start_ = 0;     // timeCheck: real time the slow began
    float term_ = 0;      // timeTerm: its length in real seconds
};

} // namespace corvane
