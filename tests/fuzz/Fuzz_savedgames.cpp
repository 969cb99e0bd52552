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
#include "tests/fuzz/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
    // Made once per process; mkdtemp fills in the X's in place, so fuzzers running side by side
    // get separate folders.
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "corvane-fuzz-saved-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()) ? pattern : "");
    }();
    return folder;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace cv;
    Log::SetEcho(false);
    // The input in pieces: name, .meta, .bin, separated by a 0xFF byte; what is left gives the copy's times.
    FuzzInput in(data, size);
    // An input without a separator becomes the name as a whole, leaving both files empty.
    const std::string name(in.UpTo('\xff'));
    const std::string_view meta = in.UpTo('\xff');
    const std::string_view bin = in.UpTo('\xff');
    const bool valid = SavedGames::IsValidName(name);
    // An accepted name must not be able to lead out of the folder when used as a file name.
    if (valid && (name.find('/') != std::string::npos || name == "." || name == ".."))
        __builtin_trap();

    std::error_code ec;
    // Wiped for each input so a crash can be repeated from that input alone; errors land in ec
    // instead of throwing.
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    Write(fs::path(Folder()) / "CorvaneSav.meta", meta);
    Write(fs::path(Folder()) / "CorvaneSav.bin", bin);

    {
        LocalSavedGames saved(Folder());
        (void)saved.Find("CorvaneSav");
        LocalSavedGames::Record copy;
        // Takes 8 bytes for each time, with zeros where the input runs short; whatever follows
        // becomes the copy's data.
        copy.meta.playedTimeMs = in.Int64();
        copy.meta.lastModifiedMs = in.Int64();
        copy.data.assign(in.Rest().begin(), in.Rest().end());
        saved.PutConflictingCopy("CorvaneSav", copy);
        // Only peeks: the byte that picks the conflict rule is also the first byte of the copy's
        // data.
        const bool recent = !in.Done() && (in.Rest()[0] & 1);
        // The second pass uses the fuzzed name whether or not it is valid, and goes on to read and
        // commit even if the open failed.
        for (const std::string& game : {std::string("CorvaneSav"), name}) {
            SavedGameMetadata opened;
            saved.Open(game, SavedGameDataSource::READ_CACHE_OR_NETWORK,
                       recent ? SavedGameConflict::MOST_RECENTLY_SAVED : SavedGameConflict::LONGEST_PLAYTIME,
                       [&](ServiceStatus, const SavedGameMetadata& m) { opened = m; });
            // Delivers queued callbacks while the variable they capture by reference is still in
            // scope, and fills it before the read needs it.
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
    // Done after the block has destroyed the store, so nothing pending reaches the next run.
    MainThreadQueue::Clear();
    LocalService::ClearAllCalls();
    Log::Clear();
    return 0;
}
