#pragma once
#include <filesystem>
#include <optional>

#include "Canvas.h"

namespace artgen {

// Writes RGBA with fixed compression settings and no time or text chunks, so the bytes depend only on
// the pixels. Creates missing folders. Throws std::runtime_error on failure.
void WritePng(const std::filesystem::path& file, const Image& img);
std::optional<Image> ReadPng(const std::filesystem::path& file);

} // namespace artgen
