#pragma once
// A texture asset: its resource path ("texture/monster/Bat_1"), the file behind it and its pixel size.
// The backend loads the pixels itself (and caches them by id); the engine only needs the size.
#include <cstdint>
#include <string>

namespace cv {

class Texture {
public:
    std::string path; // resource path without extension
    std::string file; // the file on disk
    int width = 0;
    int height = 0;
    uint64_t id = 0; // unique for the process; backends key their caches on it
    const std::string& name() const { return path; }
};

} // namespace cv
