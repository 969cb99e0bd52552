/*
 * Keeps named saves in a map filled on demand from a folder, and answers requests through
 * callbacks. A request gets its outcome from Begin, is checked for sign-in and, where it carries a
 * name, for a valid one, and does its work in the function given to Deliver. Open enters the name
 * in openNames, Read requires it there, and a successful Commit takes it out, so the order is
 * Open, then Reads, then Commit. Changed records go through Store before they enter the map, so a
 * failed write leaves the records in memory as they were.
 */
#include "platform/services/SavedGames.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ParseNumber.h"
#include "platform/core/Saturating.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

// Wall-clock time, which can be set back; Commit therefore does not rely on it alone for a later
// time.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// An empty file counts as read and gives empty bytes; false means it could not be opened or a read
// broke off.
bool ReadBytes(const fs::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target and renamed over it, so a reader never finds half a file.
bool WriteBytes(const fs::path& path, std::string_view bytes, std::string& error) {
    // "a.bin" is first written as "a.bin.tmp". The same folder keeps the rename within one file
    // system, and the ending keeps a leftover out of the picker's search for .bin files.
    const fs::path temp = path.string() + ".tmp";
    {
        // The inner block closes the file before the rename, which some systems refuse for an open
        // file. The flush brings out errors such as a full disk while the stream can still be
        // tested.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        // This call overwrites ec, so the message had to be built first.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// A view without a copy, valid only while the bytes live unchanged.
std::string_view AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Looks only at the first "name=", which must start the text or a line; a missing or unreadable
// number gives 0. Store writes the description last, so a description containing "playedTimeMs=5"
// comes after the real field and is not found in its place.
int64_t ParseField(std::string_view text, std::string_view name) {
    const std::string prefix = std::string(name) + "=";
    std::size_t pos = text.find(prefix);
    if (pos == std::string_view::npos || (pos > 0 && text[pos - 1] != '\n'))
        return 0;
    return ParseLeading<int64_t>(text.substr(pos + prefix.size())).value_or(0);
}

void Answer(const SavedGameCallback& done, ServiceStatus status, const SavedGameMetadata& meta = {}) {
    if (done)
        done(status, meta);
}

} // namespace

bool SavedGames::IsValidName(std::string_view name) {
    // The allowed set has no slash, so a name cannot add a folder level. "." and ".." consist of
    // allowed characters and need their own test.
    if (name.empty() || name.size() > 100 || name == "." || name == "..")
        return false;
    for (char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '.' || c == '_' || c == '~';
        if (!allowed)
            return false;
    }
    return true;
}

LocalSavedGames::LocalSavedGames(std::string folder)
    : LocalService("savedGames", "SavedGames"), folder(std::move(folder)) {}

void LocalSavedGames::SetFolder(std::string f) {
    folder = std::move(f);
    records.clear(); // the new folder's records are read when asked for
    // Cleared together with records, because Read expects a record for each open name. The
    // conflicting copies stay and meet the next Open of their name.
    openNames.clear();
}

// True means the answer is already on its way, so the caller must return without delivering
// another. The name is tested first: a bad name from a signed-out player gives BAD_INPUT, not
// NOT_SIGNED_IN.
bool LocalSavedGames::Refuse(const std::string& name, std::string_view call,
                             const std::function<void(ServiceStatus)>& answer) {
    ServiceStatus status = ServiceStatus::SUCCESS;
    if (!IsValidName(name)) {
        Log::Warning("saved games: " + std::string(call) + " refused a name that is not allowed");
        status = ServiceStatus::BAD_INPUT;
    } else if (!SignedIn()) {
        status = ServiceStatus::NOT_SIGNED_IN;
    }
    if (status == ServiceStatus::SUCCESS)
        return false;
    DeliverNextFrame([answer, status] { answer(status); });
    return true;
}

// No picker is drawn: the choice is made in code from the stored times. maxShown and allowDelete
// appear only in the text given to Begin.
void LocalSavedGames::ShowSelectUI(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                                   SavedGameCallback done) {
    const ServiceOutcome outcome =
        Begin("ShowSelectUI", PrintableText(title) + " max=" + std::to_string(maxShown) + " create=" +
                                  (allowCreate ? "1" : "0") + " delete=" + (allowDelete ? "1" : "0"));
    if (!SignedIn()) {
        DeliverNextFrame([done] { Answer(done, ServiceStatus::NOT_SIGNED_IN); });
        return;
    }
    // A failure means the picker never came up, so it neither covers the screen here nor gives it
    // back below.
    if (outcome.kind == ServiceOutcome::SUCCESS || outcome.kind == ServiceOutcome::CANCEL)
        DeliverNextFrame([] { NotifyCovered(true); });
    Deliver(outcome, [this, outcome, allowCreate, done] {
        if (outcome.kind != ServiceOutcome::FAILURE)
            NotifyCovered(false);
        if (outcome.kind != ServiceOutcome::SUCCESS)
            return Answer(done, outcome.Status());
        // The player picks the most recent game; with none to pick, a new one if that is offered.
        std::error_code ec;
        // The choice below looks only at the map, so the folder's records are loaded into it
        // first. A record already in memory is kept as it is, and files whose names Open would
        // refuse are skipped.
        if (!folder.empty() && fs::is_directory(folder, ec)) {
            for (const auto& entry : fs::directory_iterator(folder, ec)) {
                const fs::path& path = entry.path();
                if (path.extension() == ".bin" && IsValidName(path.stem().string()))
                    Load(path.stem().string());
            }
        }
        // A time of 0 marks a record never committed, such as one just created by Open, and is
        // passed over. Equal times keep the first in name order: a=0, b=900, c=900 picks b.
        const Record* latest = nullptr;
        for (const auto& [name, record] : records)
            if (record.meta.lastModifiedMs > 0 &&
                (!latest || record.meta.lastModifiedMs > latest->meta.lastModifiedMs))
                latest = &record;
        if (latest)
            return Answer(done, ServiceStatus::SUCCESS, latest->meta);
        if (allowCreate)
            return Answer(done, ServiceStatus::SUCCESS, SavedGameMetadata{});
        Answer(done, ServiceStatus::CANCELED);
    });
}

// Creates an empty record for an unknown name, in memory only; its files appear with the first
// Commit. The source is only noted in the text given to Begin.
void LocalSavedGames::Open(const std::string& name, SavedGameDataSource source, SavedGameConflict conflict,
                           SavedGameCallback done) {
    const ServiceOutcome outcome = Begin(
        "Open", PrintableText(name) +
                    (source == SavedGameDataSource::READ_NETWORK_ONLY ? " network" : " cache") +
                    (conflict == SavedGameConflict::LONGEST_PLAYTIME ? " longestPlaytime" : " mostRecent"));
    if (Refuse(name, "Open", [done](ServiceStatus s) { Answer(done, s); }))
        return;
    Deliver(outcome, [this, outcome, name, conflict, done] {
        if (outcome.kind != ServiceOutcome::SUCCESS)
            return Answer(done, outcome.Status());
        const Record* existing = Load(name);
        // Treating this as a new game would let the next Commit replace data that could not be
        // read.
        if (!existing && !folder.empty() && fs::exists(fs::path(folder) / (name + ".bin")))
            return Answer(done, ServiceStatus::FAILURE); // there but unreadable
        // A copy, so that a failed Store below leaves the map untouched.
        Record record = existing ? *existing : Record{};
        record.meta.name = name;
        auto other = conflicts.find(name);
        if (other != conflicts.end()) {
            const SavedGameMetadata& a = record.meta;
            const SavedGameMetadata& b = other->second.meta;
            // With LONGEST_PLAYTIME, a stored 5000 ms beats another copy's 3000 ms even if that
            // one is newer; at 5000 ms each, the later save wins. A complete tie keeps the stored
            // copy.
            const bool otherWins =
                conflict == SavedGameConflict::LONGEST_PLAYTIME
                    ? (b.playedTimeMs != a.playedTimeMs ? b.playedTimeMs > a.playedTimeMs
                                                        : b.lastModifiedMs > a.lastModifiedMs)
                    : b.lastModifiedMs > a.lastModifiedMs;
            if (otherWins) {
                record = other->second;
                record.meta.name = name;
                // Returning before the erase keeps both copies, so a later Open can settle them
                // again.
                if (!Store(record))
                    return Answer(done, ServiceStatus::FAILURE);
            }
            // The conflict is settled whichever copy won, and the loser is dropped.
            conflicts.erase(other);
        }
        // Stored records keep isOpen false; openNames holds the real state, and only the metadata
        // handed to the caller says true.
        record.meta.isOpen = false;
        records[name] = record;
        openNames.insert(name);
        SavedGameMetadata meta = record.meta;
        meta.isOpen = true;
        Answer(done, ServiceStatus::SUCCESS, meta);
    });
}

void LocalSavedGames::Read(const SavedGameMetadata& game, SavedGameDataCallback done) {
    const std::string name = game.name;
    const ServiceOutcome outcome = Begin("Read", PrintableText(name));
    auto answer = [done](ServiceStatus s, const Bytes& data) {
        if (done)
            done(s, data);
    };
    if (Refuse(name, "Read", [answer](ServiceStatus s) { answer(s, {}); }))
        return;
    Deliver(outcome, [this, outcome, name, answer] {
        if (outcome.kind != ServiceOutcome::SUCCESS)
            return answer(outcome.Status(), {});
        // Tested at delivery and not at the call, so a Read requested right after Open works once
        // Open's answer has gone first.
        if (!openNames.count(name))
            return answer(ServiceStatus::BAD_INPUT, {});
        answer(ServiceStatus::SUCCESS, records[name].data);
    });
}

void LocalSavedGames::Commit(const SavedGameMetadata& game, const SavedGameUpdate& update, Bytes data,
                             SavedGameCallback done) {
    const std::string name = game.name;
    const ServiceOutcome outcome =
        Begin("Commit", PrintableText(name) + " data=" + std::to_string(data.size()) +
                            " cover=" + std::to_string(update.coverPng.size()));
    if (Refuse(name, "Commit", [done](ServiceStatus s) { Answer(done, s); }))
        return;
    Deliver(outcome, [this, outcome, game, update, data, done] {
        // Each failing path hands back the caller's own metadata and leaves the name open, so the
        // Commit can be tried again.
        if (outcome.kind != ServiceOutcome::SUCCESS)
            return Answer(done, outcome.Status(), game);
        if (!openNames.count(game.name))
            return Answer(done, ServiceStatus::BAD_INPUT, game);
        // Starts from the stored record because its old time sets the lower limit for the new one:
        // a stored 1000 with the clock at 900 gives 1001.
        Record record = records[game.name];
        record.data = data;
        // The update replaces everything, so an empty cover removes the earlier picture.
        record.cover = update.coverPng;
        record.meta.description = update.description;
        record.meta.playedTimeMs = update.playedTimeMs;
        // Later than the copy it replaces, even when a metadata file claims the last millisecond there is.
        record.meta.lastModifiedMs =
            std::max(NowMs(), cv::SaturatingAdd(record.meta.lastModifiedMs, int64_t{1}));
        record.meta.isOpen = false;
        if (!Store(record))
            return Answer(done, ServiceStatus::FAILURE, game);
        records[game.name] = record;
        openNames.erase(game.name);
        Answer(done, ServiceStatus::SUCCESS, record.meta);
    });
}

// Checks the name itself, since Load builds a path from it unasked. The pointer leads into the
// map: loading other records does not move it, but SetFolder destroys what it points to.
const LocalSavedGames::Record* LocalSavedGames::Find(const std::string& name) {
    return IsValidName(name) ? Load(name) : nullptr;
}

// Held in memory only; a second copy under the same name replaces the first.
void LocalSavedGames::PutConflictingCopy(const std::string& name, Record copy) {
    copy.meta.name = name;
    conflicts[name] = std::move(copy);
}

// Memory comes first, then the folder. The .bin decides whether a record exists; without .meta the
// times stay 0 and the description empty, and without .png there is no cover. A miss is not
// remembered, so the files are tried again next time.
const LocalSavedGames::Record* LocalSavedGames::Load(const std::string& name) {
    auto it = records.find(name);
    if (it != records.end())
        return &it->second;
    if (folder.empty())
        return nullptr;
    const fs::path base = fs::path(folder) / name;
    Record record;
    if (!ReadBytes(base.string() + ".bin", record.data))
        return nullptr;
    Bytes meta;
    if (ReadBytes(base.string() + ".meta", meta)) {
        const std::string_view text = AsText(meta);
        record.meta.playedTimeMs = ParseField(text, "playedTimeMs");
        record.meta.lastModifiedMs = ParseField(text, "lastModifiedMs");
        // The description runs to the end of the file, so its own line breaks survive:
        // "description=a", a new line and "b" come back as both lines.
        const std::string_view marker = "\ndescription=";
        if (std::size_t pos = text.find(marker); pos != std::string_view::npos)
            record.meta.description = std::string(text.substr(pos + marker.size()));
    }
    ReadBytes(base.string() + ".png", record.cover);
    record.meta.name = name;
    return &(records[name] = std::move(record));
}

// Without a folder there is nothing to write, and the record counts as stored.
bool LocalSavedGames::Store(const Record& record) {
    if (folder.empty())
        return true;
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, the writes below fail and
    // report it.
    fs::create_directories(folder, ec);
    const fs::path base = fs::path(folder) / record.meta.name;
    const std::string meta = "playedTimeMs=" + std::to_string(record.meta.playedTimeMs) +
                             "\nlastModifiedMs=" + std::to_string(record.meta.lastModifiedMs) +
                             "\ndescription=" + record.meta.description;
    std::string error;
    // The first failed write stops the later ones, so error names that file and the .bin is not
    // replaced.
    bool ok = true;
    // An old picture must go when there is no cover, or the next Load would attach it again.
    if (record.cover.empty())
        fs::remove(base.string() + ".png", ec);
    else
        ok = WriteBytes(base.string() + ".png", AsText(record.cover), error);
    // The data goes last: a record exists once its .bin does.
    ok = ok && WriteBytes(base.string() + ".meta", meta, error) &&
         WriteBytes(base.string() + ".bin", AsText(record.data), error);
    if (!ok)
        Log::Warning("saved games: " + error);
    return ok;
}

} // namespace cv
