#pragma once
// The charge bar the attack button fills: the game time the button went down, how full that makes the bar,
// and whether the charge has been reached for this press.
namespace corvane {

class ChargeBar {
public:
    float PressedAt() const { return pressedAt_; }
    void SetPressedAt(float time) { pressedAt_ = time; }
    bool IsCharged() const { return charged_; }
    void SetCharged(bool charged) { charged_ = charged; }

    // The bar's fill at game time now for a hero who charges in chargeSeconds (1 is full; the bar clamps).
    float Fill(double now, float chargeSeconds) const {
        const double elapsed = now - pressedAt_;
        return static_cast<float>(elapsed * 100.0 * (0.01 / chargeSeconds));
    }
    // True once a press: the first time the shown bar stands full.
    bool Reach(bool shown, float shownFill) {
        if (charged_ || !shown || shownFill != 1.0f)
            return false;
        charged_ = true;
        return true;
    }

private:
    friend class GameManager; // publishes the design's field names

    float pressedAt_ = 0;  // timeButtonA
    bool charged_ = false; // bCharge
};

} // namespace corvane
