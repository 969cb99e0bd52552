#include "app/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Whatever is under the name now, links not followed: only a regular file or nothing may be replaced.
bool MayReplace(const fs::path& path, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status))
        return true;
    error = path.string() + " exists and is not a regular file";
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool WriteRegularFile(const std::string& path, std::string_view bytes, std::string& error) {
    const fs::path target(path);
    if (!MayReplace(target, error))
        return false;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A new name that nothing else holds: O_EXCL never opens what is already there, a link included.
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                              std::to_string(attempt));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        fs::remove(temporary, ec);
        return false;
    }
    // Looked at again: the name may have changed hands while the bytes were written.
    if (!MayReplace(target, error)) {
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace corvane
