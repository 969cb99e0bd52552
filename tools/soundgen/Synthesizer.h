#pragma once

#include "Recipe.h"

#include <cstdint>
#include <vector>

namespace soundgen {

// Finished 16-bit audio, interleaved when stereo.
struct Clip {
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// Effects are mono; looping effects and music are rendered on a circle, so whatever rings past the end
// (release tails, echoes, reverb) lands at the start and the last sample runs smoothly into the first.
Clip RenderEffect(const EffectRecipe& recipe);
// trackLevels, when given, receives each track's RMS relative to the whole mix in dB, to balance a piece.
Clip RenderMusic(const MusicRecipe& recipe, std::vector<double>* trackLevels = nullptr);

} // namespace soundgen
