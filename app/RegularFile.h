#pragma once
// Writing a file the player or a script named: the bytes go to a fresh file beside the target, which is then
// renamed over it, and only over a regular file or nothing. A device node (/dev/full), a folder or a link
// under that name is refused, never replaced.
#include <string>
#include <string_view>

namespace corvane {

// False with a reason when the target is not a regular file or the bytes could not be written; a failure
// leaves the target as it was and no temporary file behind.
bool WriteRegularFile(const std::string& path, std::string_view bytes, std::string& error);

} // namespace corvane
