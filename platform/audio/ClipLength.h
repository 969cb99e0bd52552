#pragma once
// The playing time of a sound file, read from its headers: WAV (RIFF "fmt " and "data" chunks) and Ogg
// Vorbis (the sample rate of the first page, the granule position of the last). 0 when unknown.
#include <string>

namespace cv {

double ReadClipSeconds(const std::string& file);

} // namespace cv
