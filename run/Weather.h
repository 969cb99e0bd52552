#pragma once
// Rain and snow: the particle effects "Rainfall" and "Snowfall" under the scene object "WeatherPanel".
// weatherState 0 is clear sky, 1 rain, 2 snow.
namespace corvane {

inline constexpr int WEATHER_NONE = 0;
inline constexpr int WEATHER_RAIN = 1;
inline constexpr int WEATHER_SNOW = 2;

// The child name of a weather state ("Rainfall", "Snowfall"); null for clear sky and unknown states.
const char* WeatherEffectName(int weatherState);

// Shows or hides the effect of the state; a shown effect starts falling at once, a hidden one takes its
// flakes along.
void ShowWeather(int weatherState, bool on);

} // namespace corvane
