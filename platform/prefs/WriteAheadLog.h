#pragma once
// SQLite's write-ahead log read on its own, for the one case SQLite will not read it: a main file that is
// gone or empty. SQLite then starts a new database and deletes the log, so before it can, the store asks
// here whether the log's last commit holds every page of the database, and if it does, builds the file.
//
// The log: a 32-byte header (magic 0x377f0682 or 0x377f0683, version, page size, checkpoint number, two
// salts, two checksums), then frames of a 24-byte header (page number, database size in pages for the
// frame that ends a commit, the two salts, two running checksums) and one page. A frame counts only while
// its salts match the header's and its checksum continues the one before; the database is what the last
// such commit leaves.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cv {

class WriteAheadLog {
public:
    // The database file as of the log's last valid commit, when the log holds every one of its pages;
    // nullopt for a log that does not (pages that only a lost main file had) or that is no log at all.
    static std::optional<std::vector<uint8_t>> RebuildDatabase(std::string_view log);
};

} // namespace cv
