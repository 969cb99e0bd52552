#pragma once

#include "Synthesizer.h"

#include <cstdint>
#include <vector>

namespace soundgen {

// The bytes of a canonical 44-byte-header PCM WAV file (16-bit, little endian) holding the clip.
std::vector<std::uint8_t> EncodeWav(const Clip& clip);

} // namespace soundgen
