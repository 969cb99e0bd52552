#pragma once
// The save slot a run plays and the hero class stored in it, read once when the run scene is built and
// handed to every controller through the wiring. The run controller, the hero and the builders all read and
// write the same slot's keys, so an odd "SlotPos" can never have one of them load a slot that another then
// writes a fresh kit over.
#include <string>

namespace corvane {

struct SaveSlot {
    int posSlot = 0;               // 0..2
    std::string prefix = "Slot0_"; // saveTempString: every per-slot key is prefix + name
    int selectCharacter = 1;       // 1 knight, 2 sorcerer
};

} // namespace corvane
