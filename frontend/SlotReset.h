#pragma once
// What deleting a hero writes, in order: the slot's items, money, counters, stage flags and stage high
// scores, its artifacts, and the tries and boss calls of every stage. Nothing is deleted, every key is
// overwritten with its reset value; the hero class, the tutorial flags and every key not listed stay.
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

struct SlotWrite {
    enum class Type : int32_t { INT, LONG, STRING };
    std::string key;
    Type type = Type::INT;
    int64_t number = 0;
    std::string text;
};

class SlotReset {
public:
    static std::vector<SlotWrite> Writes(int slot);
};

} // namespace corvane
