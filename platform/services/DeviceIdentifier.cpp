/*
 * Get() tries the listed machine-id files in order and digests the first valid id; when none holds
 * one, it falls back to a random id. The folder and the file list sit in one shared state, so
 * UseDataFolder() has to run before the first Get() if the random id is to come from disk.
 */
#include "platform/services/DeviceIdentifier.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Crypto.h"

namespace cv {
namespace {

struct DeviceIdState {
    std::string folder;
    std::vector<std::string> machineIdFiles{"/etc/machine-id", "/var/lib/dbus/machine-id"};
};

DeviceIdState& State() {
    static DeviceIdState state;
    return state;
}

bool IsHexId(const std::string& text) {
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A file that cannot be opened gives an empty string, which IsHexId() rejects, so callers need no
// separate check. Trailing whitespace is cut because it would break the exact length test.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

// Not the game's random source: drawing from it would change every seeded run.
std::string RandomHexId() {
    static const char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += digits[device() % 16];
    return id;
}

// A random id kept in the data folder; without a folder it lasts as long as the program.
std::string KeptRandomId() {
    static std::string unkept;
    const std::string& folder = State().folder;
    if (folder.empty()) {
        if (unkept.empty())
            unkept = RandomHexId();
        return unkept;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / "device-id";
    std::string id = FirstLine(file.string());
    if (IsHexId(id))
        return id;
    // Reached when the file is absent or its first line is not 32 hex digits; the new id replaces
    // what was there.
    id = RandomHexId();
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (!out)
        Log::Warning("the device id could not be kept in the data folder");
    return id;
}

} // namespace

std::string DeviceIdentifier::Get() {
    for (const std::string& path : State().machineIdFiles) {
        const std::string machineId = FirstLine(path);
        // The prefix is part of the digested text: changing it changes the identifier of every
        // machine that has an id.
        if (IsHexId(machineId))
            return Md5Hex("corvane device " + machineId);
    }
    return KeptRandomId();
}

void DeviceIdentifier::UseDataFolder(const std::string& dir) { State().folder = dir; }

void DeviceIdentifier::SetMachineIdFiles(std::initializer_list<const char*> files) {
    State().machineIdFiles.assign(files.begin(), files.end());
}

} // namespace cv
