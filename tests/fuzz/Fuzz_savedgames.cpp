// Saved games from outside: a name, the .meta and .bin files another device or a hand edit left, and a
// conflicting copy with any times; then the open, read and commit the cloud save does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/SavedGames.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "corvane-fuzz-saved-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()) ? pattern : "");
    }();
    return folder;
}

// The input in pieces: name, .meta, .bin, separated by a 0xFF byte; what is left gives the copy's times.
std::string_view Take(std::string_view& rest) {
    const std::size_t cut = rest.find('\xff');
    std::string_view piece = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    return piece;
}

int64_t TakeInt64(std::string_view& rest) {
    int64_t value = 0;
    const std::size_t n = std::min(rest.size(), sizeof value);
    if (n > 0)
        std::memcpy(&value, rest.data(), n);
    rest.remove_prefix(n);
    return value;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace cv;
    Log::SetEcho(false);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string name(Take(rest));
    const std::string_view meta = Take(rest);
    const std::string_view bin = Take(rest);
    const bool valid = SavedGames::IsValidName(name);
    if (valid && (name.find('/') != std::string::npos || name == "." || name == ".."))
        __builtin_trap();

    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    Write(fs::path(Folder()) / "CorvaneSav.meta", meta);
    Write(fs::path(Folder()) / "CorvaneSav.bin", bin);

    {
        LocalSavedGames saved(Folder());
        (void)saved.Find("CorvaneSav");
        LocalSavedGames::Record copy;
        copy.meta.playedTimeMs = TakeInt64(rest);
        copy.meta.lastModifiedMs = TakeInt64(rest);
        copy.data.assign(rest.begin(), rest.end());
        saved.PutConflictingCopy("CorvaneSav", copy);
        const bool recent = !rest.empty() && (rest[0] & 1);
        for (const std::string& game : {std::string("CorvaneSav"), name}) {
            SavedGameMetadata opened;
            saved.Open(game, SavedGameDataSource::READ_CACHE_OR_NETWORK,
                       recent ? SavedGameConflict::MOST_RECENTLY_SAVED : SavedGameConflict::LONGEST_PLAYTIME,
                       [&](ServiceStatus, const SavedGameMetadata& m) { opened = m; });
            MainThreadQueue::Drain();
            saved.Read(opened, [](ServiceStatus, const Bytes&) {});
            MainThreadQueue::Drain();
            SavedGameUpdate update;
            update.playedTimeMs = copy.meta.playedTimeMs;
            update.description = std::string(meta.substr(0, 64));
            saved.Commit(opened, update, copy.data, [](ServiceStatus, const SavedGameMetadata&) {});
            MainThreadQueue::Drain();
        }
        saved.ShowSelectUI("Select saved game to load", 1, true, true,
                           [](ServiceStatus, const SavedGameMetadata&) {});
        MainThreadQueue::Drain();
    }
    MainThreadQueue::Clear();
    LocalService::ClearAllCalls();
    Log::Clear();
    return 0;
}
