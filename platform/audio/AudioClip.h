#pragma once
// A sound asset: its resource path ("sound/Coin"), the file behind it (WAV or OGG) and an id for caches.
#include <cstdint>
#include <string>

namespace cv {

class AudioClip {
public:
    std::string path;
    std::string file;
    std::string name; // the last part of the path: the clip's name
    uint64_t id = 0;
};

} // namespace cv
