#pragma once
// What the options panel changes in the run it is opened from: the action buttons' layout and the weather.
// The menu has no run: there the choices are only stored, and the next run applies them.
namespace corvane {

class RunOptionsPort {
public:
    virtual ~RunOptionsPort() = default;

    virtual void TypeOne() = 0; // every action button at its own place
    virtual void TypeTwo() = 0; // the potion buttons and the skill buttons trade places
    virtual void OnWeather() = 0;
    virtual void OffWeather() = 0;
};

} // namespace corvane
