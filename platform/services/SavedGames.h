#pragma once
// Saved games of the games service: named binary records with a description, a played time and a cover
// picture. Open by name (the service settles conflicting copies), then read, or commit an update.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Crypto.h"
#include "platform/services/LocalService.h"
#include "platform/services/ServiceTypes.h"

namespace cv {

enum class SavedGameDataSource : int32_t { READ_CACHE_OR_NETWORK, READ_NETWORK_ONLY };
// Which copy wins when the device's and the server's copies differ.
enum class SavedGameConflict : int32_t { LONGEST_PLAYTIME, MOST_RECENTLY_SAVED };

struct SavedGameMetadata {
    std::string name; // empty for "a new saved game" chosen in the picker
    std::string description;
    int64_t playedTimeMs = 0;
    int64_t lastModifiedMs = 0; // milliseconds since 1970, 0 for a record never committed
    bool isOpen = false;
};

struct SavedGameUpdate {
    std::string description;
    int64_t playedTimeMs = 0;
    Bytes coverPng; // empty: no cover picture
};

using SavedGameCallback = std::function<void(ServiceStatus, const SavedGameMetadata&)>;
using SavedGameDataCallback = std::function<void(ServiceStatus, const Bytes&)>;

class SavedGames {
public:
    virtual ~SavedGames() = default;

    // 1 to 100 characters from A-Z a-z 0-9 - . _ ~, and not "." or "..": a name is outside input and also
    // names a file, so nothing else is accepted. Other names are answered with BAD_INPUT.
    static bool IsValidName(std::string_view name);

    virtual void ShowSelectUI(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                              SavedGameCallback done) = 0;
    virtual void Open(const std::string& name, SavedGameDataSource source, SavedGameConflict conflict,
                      SavedGameCallback done) = 0;
    virtual void Read(const SavedGameMetadata& game, SavedGameDataCallback done) = 0;
    // Replaces data and metadata of an open game and closes it.
    virtual void Commit(const SavedGameMetadata& game, const SavedGameUpdate& update, Bytes data,
                        SavedGameCallback done) = 0;
};

// Keeps records in memory and, given a folder, as files <folder>/<name>.bin (the data as is), .meta and .png.
class LocalSavedGames : public SavedGames, public LocalService {
public:
    struct Record {
        SavedGameMetadata meta;
        Bytes data;
        Bytes cover;
    };

    explicit LocalSavedGames(std::string folder = {});
    void SetFolder(std::string folder);
    const std::string& Folder() const { return folder; }
    // Saved games need a signed-in player; this asks whether there is one (default: always).
    void SetSignedInCheck(std::function<bool()> check) { signedInCheck = std::move(check); }

    void ShowSelectUI(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                      SavedGameCallback done) override;
    void Open(const std::string& name, SavedGameDataSource source, SavedGameConflict conflict,
              SavedGameCallback done) override;
    void Read(const SavedGameMetadata& game, SavedGameDataCallback done) override;
    void Commit(const SavedGameMetadata& game, const SavedGameUpdate& update, Bytes data,
                SavedGameCallback done) override;

    // The record as committed, from memory or the folder; nullptr when there is none.
    const Record* Find(const std::string& name);
    // A second copy of a record, as another device would leave it; the next Open settles the two.
    void PutConflictingCopy(const std::string& name, Record copy);

private:
    bool SignedIn() const { return !signedInCheck || signedInCheck(); }
    bool Refuse(const std::string& name, std::string_view call,
                const std::function<void(ServiceStatus)>& answer);
    const Record* Load(const std::string& name);
    bool Store(const Record& record);

    std::string folder;
    std::function<bool()> signedInCheck;
    std::map<std::string, Record> records;
    std::map<std::string, Record> conflicts;
    std::set<std::string> openNames;
};

} // namespace cv
