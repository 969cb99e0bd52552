#pragma once
// What one stored key may hold: its type, its range or the shape of its text, its default, and what a value
// outside it reads as. A value passes the integrity check whatever key it was copied from, so the domain is
// what bounds it: a slot number of 5 or a strength of 2^31 never reaches the game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct SaveDomain {
    enum class Type : int32_t { INT, LONG, FLOAT, STRING };
    // GLOBAL: the key itself; SLOT: after "Slot" n "_"; STAGE_INDEX and STAGE_NUMBER: after the slot prefix
    // and a stage index 0..11 or a stage number 1..12.
    enum class Scope : int32_t { GLOBAL, SLOT, STAGE_INDEX, STAGE_NUMBER };
    // DEFAULT: the reader's default; CLAMP: the nearest end of the range (counts, levels, money, where more
    // than the most still means the most), for flags the text cut or padded with "0" to its length and any
    // character but "1" read as "0"; FALLBACK: fallbackText (a slot state that is neither text keeps
    // the slot's hero, as the run reads any other text).
    enum class Outside : int32_t { DEFAULT, CLAMP, FALLBACK };

    std::string name;
    Scope scope = Scope::GLOBAL;
    Type type = Type::INT;
    int64_t min = 0; // INT and LONG, inclusive
    int64_t max = 0;
    float floatMax = 0;             // FLOAT: a finite number from 0 to floatMax
    std::size_t flagCount = 0;      // STRING: exactly this many "0"/"1" characters, when not 0
    std::vector<std::string> texts; // STRING without flags: one of these
    Outside outside = Outside::DEFAULT;
    int64_t defaultNumber = 0; // the catalogue's default, for a reader that passes none
    float defaultFloat = 0;
    std::string defaultText;
    std::string fallbackText;

    bool Holds(int64_t value) const { return value >= min && value <= max; }
    bool Holds(float value) const;
    bool Holds(std::string_view text) const;
    // The domain in words, for the warning: "0..999", "0 to 1e+09, finite", "12 flags of 0 and 1".
    std::string Describe() const;
};

} // namespace corvane
