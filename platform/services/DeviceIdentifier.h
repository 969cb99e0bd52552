#pragma once
// The device's unique identifier as the game may see it: 32 lowercase hexadecimal digits, the same at every
// launch on this machine. It is derived from the machine's id (/etc/machine-id, else the D-Bus copy) rather
// than being that id, which the system asks programs not to hand out; a machine without one gets a random id
// kept in the data folder, made at the first launch.
#include <initializer_list>
#include <string>

namespace cv {

class DeviceIdentifier {
public:
    static std::string Get();
    // Where the random id of a machine without an id of its own is kept (the game's --data-dir).
    static void UseDataFolder(const std::string& dir);
    // The machine-id files read, in order; for tests.
    static void SetMachineIdFiles(std::initializer_list<const char*> files);
};

} // namespace cv
