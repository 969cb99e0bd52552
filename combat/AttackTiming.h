#pragma once
// When the hero last swung, cast and pressed the attack button, in full precision, with the game-time
// copies the design publishes (swordTime, fireballTime; the press time is the run's timeButtonA). A
// published copy written from outside wins over the exact time. Spacings are "more than": a gap that
// equals one within frame rounding is refused, and a charge held for its time within that rounding is full.
namespace corvane {

class AttackTiming {
public:
    static constexpr double kSpacingEpsilon = 1e-6;

    static bool MoreThan(double elapsed, float spacing) {
        return elapsed > static_cast<double>(spacing) + kSpacingEpsilon;
    }
    static bool Reached(double elapsed, float seconds) {
        return elapsed + kSpacingEpsilon >= static_cast<double>(seconds);
    }
    // Seconds from `exact` to now, or from `published` when the copy no longer matches `exact`.
    static double Since(double now, float published, double exact) {
        const double at = static_cast<float>(exact) == published ? exact : static_cast<double>(published);
        return now - at;
    }

    void Swing(double now) { swordTime_ = Stamp(swordAt_, now); }
    void Cast(double now) { fireballTime_ = Stamp(fireballAt_, now); }
    // Returns the published copy of the press time.
    float Press(double now) {
        buttonDown_ = true;
        return Stamp(buttonDownAt_, now);
    }
    void Release() { buttonDown_ = false; }
    bool IsButtonDown() const { return buttonDown_; }

    double SinceSwing(double now) const { return Since(now, swordTime_, swordAt_); }
    double SinceCast(double now) const { return Since(now, fireballTime_, fireballAt_); }
    // publishedPress: the run's copy of the press time.
    double SincePress(double now, float publishedPress) const {
        return Since(now, publishedPress, buttonDownAt_);
    }

    float SwordTime() const { return swordTime_; }
    float FireballTime() const { return fireballTime_; }
    // The published copies themselves, for the registry: scenarios and tests write them by name.
    float& SwordTimeField() { return swordTime_; }
    float& FireballTimeField() { return fireballTime_; }

private:
    static float Stamp(double& exact, double now) {
        exact = now;
        return static_cast<float>(now);
    }

    double swordAt_ = 0;
    double fireballAt_ = 0;
    double buttonDownAt_ = 0;
    float swordTime_ = 0;
    float fireballTime_ = 0;
    bool buttonDown_ = false;
};

} // namespace corvane
