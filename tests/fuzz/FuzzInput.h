#pragma once
// A fuzzer's bytes taken a piece at a time; past the end every piece is empty or zero, so a target never
// has to count what is left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : rest(reinterpret_cast<const char*>(data), size) {}
    bool Done() const { return rest.empty(); }
    uint8_t Byte() {
        if (rest.empty())
            return 0;
        const auto b = static_cast<uint8_t>(rest[0]);
        rest.remove_prefix(1);
        return b;
    }
    int64_t Int64() {
        int64_t value = 0;
        const std::size_t n = std::min(rest.size(), sizeof value);
        if (n > 0)
            std::memcpy(&value, rest.data(), n);
        rest.remove_prefix(n);
        return value;
    }
    std::string_view Bytes(std::size_t n) {
        n = std::min(n, rest.size());
        const std::string_view piece = rest.substr(0, n);
        rest.remove_prefix(n);
        return piece;
    }
    // Up to the next separator byte, which is taken too.
    std::string_view UpTo(char separator) {
        const std::size_t cut = rest.find(separator);
        const std::string_view piece = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        return piece;
    }
    std::string_view Rest() const { return rest; }

private:
    std::string_view rest;
};
