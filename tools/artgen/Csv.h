#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// Comma-separated rows without a header; a field in double quotes may hold commas and line breaks,
// and "" inside it stands for one quote. Empty lines are skipped. A missing file gives no rows.
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file);
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

} // namespace artgen
