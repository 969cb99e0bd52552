/*
 * Maps a weather state to a particle object's name, then shows or hides that object.
 */
#include "run/Weather.h"

#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace corvane {

const char* WeatherEffectName(int weatherState) {
    switch (weatherState) {
    case WEATHER_RAIN:
        return "Rainfall";
    case WEATHER_SNOW:
        return "Snowfall";
    default:
        return nullptr;
    }
}

void ShowWeather(int weatherState, bool on) {
    const char* name = WeatherEffectName(weatherState);
    cv::Object* panel = cv::Object::Find("WeatherPanel");
    cv::Object* effect = name && panel ? panel->FindChild(name) : nullptr;
    // Clear sky, an unknown state, a missing panel or a missing child ends here with nothing
    // changed.
    if (!effect)
        return;
    effect->SetActive(on);
    if (!on)
        return;
    if (auto* particles = effect->GetComponent<cv::ParticleSystem>()) {
        // The sky is already full when the run starts: no empty first seconds.
        particles->Clear();
        particles->Play();
        constexpr float kStep = 0.05f;
        // The steps cover at least one whole lifetime: 2 s takes about 40 steps of 0.05 s.
        for (float t = 0; t < particles->startLifetime; t += kStep)
            particles->Simulate(kStep);
    }
}

} // namespace corvane
