/*
 * Works out how long a sound file plays without decoding it. The first four bytes, not the file
 * extension, choose the WAV or the Ogg reader. Each divides a size or position by a rate found in
 * the headers, and gives 0 when a part it needs is absent.
 */
#include "platform/audio/ClipLength.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace cv {
namespace {

uint32_t Le32(const unsigned char* p) {
    // Built byte by byte, so the host's byte order and alignment don't matter: 44 AC 00 00 in hex
    // gives 44100.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t Le64(const unsigned char* p) { return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32); }

double WavSeconds(std::ifstream& in) {
    unsigned char head[12];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return 0;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16))
                return 0;
            byteRate = Le32(fmt + 8);
            // Skips what is left of the chunk plus the pad byte that follows an odd size: 18 skips
            // 2, and 17 skips 1 + 1.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // 176400 bytes at 88200 bytes a second give 2 seconds. A data chunk met before any
            // format chunk gives 0.
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

double OggSeconds(std::ifstream& in) {
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // First page: a 27-byte header, the segment table, then the identification packet "\x01vorbis".
    if (bytes.size() < 58 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return 0;
    std::size_t packet = 27 + bytes[26];
    if (packet + 16 > bytes.size() || bytes[packet] != 1 || std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0)
        return 0;
    uint32_t rate = Le32(&bytes[packet + 12]);
    if (rate == 0)
        return 0;
    // Searches backwards from the last place a whole page header fits. The size check above keeps
    // this subtraction from wrapping.
    for (std::size_t i = bytes.size() - 27 + 1; i-- > 0;) {
        if (std::memcmp(&bytes[i], "OggS", 4) != 0)
            continue;
        uint64_t granule = Le64(&bytes[i + 6]);
        // All ones means no packet ends on this page, so an earlier page has to supply the
        // position.
        if (granule == ~uint64_t(0))
            continue;
        return static_cast<double>(granule) / rate;
    }
    return 0;
}

} // namespace

double ReadClipSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return 0;
    // Zeroed so that a file shorter than four bytes matches neither format.
    char magic[4] = {};
    in.read(magic, 4);
    if (std::memcmp(magic, "RIFF", 4) == 0)
        return WavSeconds(in);
    if (std::memcmp(magic, "OggS", 4) == 0) {
        in.seekg(0);
        return OggSeconds(in);
    }
    return 0;
}

} // namespace cv
