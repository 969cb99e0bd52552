#include "platform/prefs/WriteAheadLog.h"

#include <cstring>
#include <map>

namespace cv {
namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagic = 0x377f0682;

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The log's checksum: pairs of 32-bit words, in the byte order the magic number names.
struct Checksum {
    uint32_t s0 = 0, s1 = 0;
    void Add(const unsigned char* p, std::size_t bytes, bool bigEndian) {
        for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
            uint32_t x0, x1;
            if (bigEndian) {
                x0 = BigEndian32(p + i);
                x1 = BigEndian32(p + i + 4);
            } else {
                std::memcpy(&x0, p + i, 4);
                std::memcpy(&x1, p + i + 4, 4);
            }
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }
    bool Matches(const unsigned char* p) const { return s0 == BigEndian32(p) && s1 == BigEndian32(p + 4); }
};

} // namespace

std::optional<std::vector<uint8_t>> WriteAheadLog::RebuildDatabase(std::string_view log) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(log.data());
    if (log.size() < kHeaderBytes)
        return std::nullopt;
    const uint32_t magic = BigEndian32(bytes);
    if ((magic & ~1u) != kMagic)
        return std::nullopt;
    // The checksum is native-endian on the machine that wrote it: the magic's last bit says which.
    const bool bigEndian = (magic & 1) != 0;
    const uint32_t pageSize = BigEndian32(bytes + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return std::nullopt;
    Checksum sum;
    sum.Add(bytes, 24, bigEndian);
    if (!sum.Matches(bytes + 24))
        return std::nullopt;

    // The latest copy of each page within a commit, and the pages as of the last whole commit.
    std::map<uint32_t, std::size_t> pending, committed;
    uint32_t databasePages = 0;
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    for (std::size_t at = kHeaderBytes; at + frameBytes <= log.size(); at += frameBytes) {
        const unsigned char* frame = bytes + at;
        if (std::memcmp(frame + 8, bytes + 16, 8) != 0) // salts of an older log generation
            break;
        sum.Add(frame, 8, bigEndian);
        sum.Add(frame + kFrameHeaderBytes, pageSize, bigEndian);
        if (!sum.Matches(frame + 16))
            break;
        const uint32_t page = BigEndian32(frame);
        if (page == 0)
            break;
        pending[page] = at + kFrameHeaderBytes;
        if (const uint32_t size = BigEndian32(frame + 4); size != 0) {
            for (const auto& [number, offset] : pending)
                committed[number] = offset;
            pending.clear();
            databasePages = size;
        }
    }
    // Every page must come from the log, so a size beyond the pages it holds cannot be rebuilt.
    if (databasePages == 0 || databasePages > committed.size())
        return std::nullopt;
    std::vector<uint8_t> database(static_cast<std::size_t>(databasePages) * pageSize);
    for (uint32_t page = 1; page <= databasePages; ++page) {
        auto it = committed.find(page);
        if (it == committed.end())
            return std::nullopt; // this page lived only in the lost main file
        std::memcpy(database.data() + static_cast<std::size_t>(page - 1) * pageSize, bytes + it->second,
                    pageSize);
    }
    return database;
}

} // namespace cv
