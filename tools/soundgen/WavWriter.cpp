/*
 * Builds a complete WAV file in memory in one pass, since the sizes in the header follow from the
 * sample count before any sample is appended.
 */
#include "WavWriter.h"

#include <cstring>

namespace soundgen {
namespace {

void PutText(std::vector<std::uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

// Lowest byte first whatever the host's byte order: 0x1234 with 2 bytes appends 0x34, then 0x12.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace

std::vector<std::uint8_t> EncodeWav(const Clip& clip) {
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    // Counts what follows this field, the remaining 36 header bytes plus the data: 100 mono
    // samples give 236.
    PutLittle(out, 36 + dataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // integer PCM
    PutLittle(out, channels, 2);
    PutLittle(out, kSampleRate, 4);
    PutLittle(out, kSampleRate * channels * 2, 4);
    PutLittle(out, channels * 2, 2);
    PutLittle(out, 16, 2);
    PutText(out, "data");
    PutLittle(out, dataBytes, 4);
    for (std::int16_t s : clip.samples) {
        PutLittle(out, static_cast<std::uint16_t>(s), 2);
    }
    return out;
}

} // namespace soundgen
