#pragma once
// The mix's balance and its headroom, in one place (docs/sound.md says how they were chosen).
//
// Every voice is mixed this far below its level, so that many voices summed in the mixer's 16-bit stream
// stay far from its top; the end of the mix brings the sum back up by as much, through a limiter whose
// ceiling nothing passes. A lone voice comes out at its own level; a fight that would have added up past
// full scale is held under the ceiling instead of being clipped.
namespace cv {

// Effects under the music's level: each effect is normalized louder than the music and they pile up.
inline constexpr float kEffectsGain = 0.5f; // -6 dB
inline constexpr float kMusicGain = 1.26f;  // +2 dB, so the music stays heard under a fight
// Headroom of every voice in the mixer: a sum of four full-scale voices before anything is clamped.
inline constexpr float kMixHeadroom = 0.25f; // -12 dB
// The limiter at the end of the mix.
inline constexpr float kLimiterCeiling = 0.891f;          // -1 dBFS
inline constexpr float kLimiterLookaheadSeconds = 0.002f; // the gain is down before the peak arrives
inline constexpr float kLimiterReleaseSeconds = 0.12f;    // and comes back up over about this long

} // namespace cv
