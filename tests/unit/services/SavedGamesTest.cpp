// The saved-games stand-in: names that could leave its folder, records that outlive it, conflicting copies.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/unit/prefs/TempFolder.h"
#include "tests/unit/services/ServiceTestSupport.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

// Takes LocalSavedGames through its cycle: Open yields a metadata handle, Read and Commit take
// that handle, and a successful commit ends its use. Answers come through callbacks, so the
// fixture's helpers make the call, step one frame and return what arrived. Given a folder, a store
// keeps each record as a .bin with the raw data and a .meta with its fields, and a second store on
// that folder finds them. Named builds a handle that no Open has returned, for calls that must be
// refused.
SavedGameMetadata Named(const std::string& name) {
    SavedGameMetadata meta;
    meta.name = name;
    return meta;
}

// The helpers take the store as a parameter because some tests hold two stores at once and one
// builds a new store for each case. Frame and the emptied log, settings and queue come from
// ServiceTest.
class SavedGamesTest : public test::ServiceTest {
protected:
    // Expects success itself, so a test that wants a refused open calls Open directly. The status
    // starts as FAILURE, which makes a callback that does not run within the frame fail the
    // expectation too.
    SavedGameMetadata OpenNow(LocalSavedGames& saved, const std::string& name,
                              SavedGameConflict conflict = SavedGameConflict::LONGEST_PLAYTIME) {
        SavedGameMetadata opened;
        ServiceStatus status = ServiceStatus::FAILURE;
        saved.Open(name, SavedGameDataSource::READ_CACHE_OR_NETWORK, conflict,
                   [&](ServiceStatus s, const SavedGameMetadata& m) {
                       status = s;
                       opened = m;
                   });
        Frame();
        EXPECT_EQ(status, ServiceStatus::SUCCESS) << name;
        return opened;
    }
    // Returns the status instead of checking it, because some callers expect BAD_INPUT or FAILURE.
    // With the default update, only the data is of interest to the test.
    ServiceStatus CommitNow(LocalSavedGames& saved, const SavedGameMetadata& game, const std::string& data,
                            const SavedGameUpdate& update = {}) {
        ServiceStatus status = ServiceStatus::FAILURE;
        saved.Commit(game, update, Bytes(data.begin(), data.end()),
                     [&](ServiceStatus s, const SavedGameMetadata&) { status = s; });
        Frame();
        return status;
    }
    // Folds status and data into one string: the data on success, otherwise the status name, such
    // as "bad input". "(no answer)" is left when the callback did not run within the frame.
    std::string ReadNow(LocalSavedGames& saved, const SavedGameMetadata& game) {
        std::string text = "(no answer)";
        saved.Read(game, [&](ServiceStatus s, const Bytes& data) {
            text = s == ServiceStatus::SUCCESS ? std::string(data.begin(), data.end()) : ServiceStatusName(s);
        });
        Frame();
        return text;
    }
};

TEST_F(SavedGamesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    test::TempFolder root;
    const std::string folder = root.File("savedgames");
    LocalSavedGames saved(folder);
    // The entry with a zero byte needs its explicit length of 3; as a plain literal it would end
    // at the zero and become the valid name "a". The 101 letters are one more than the longest
    // name accepted further down.
    const std::string refused[] = {
        "",
        ".",
        "..",
        "../CorvaneSav",
        "../../etc/passwd",
        "a/b",
        "/abs",
        "a\\b",
        std::string("a\0b", 3),
        "with space",
        "ü",
        "C:x",
        std::string(101, 'a'),
        "name\n",
    };
    for (const std::string& name : refused) {
        EXPECT_FALSE(SavedGames::IsValidName(name)) << PrintableText(name);
        // Open, Read and Commit each add to this list, so three BAD_INPUT entries mean that each
        // call was answered once, with neither a missing nor a doubled callback.
        std::vector<ServiceStatus> got;
        saved.Open(name, SavedGameDataSource::READ_CACHE_OR_NETWORK, SavedGameConflict::LONGEST_PLAYTIME,
                   [&](ServiceStatus s, const SavedGameMetadata&) { got.push_back(s); });
        saved.Read(Named(name), [&](ServiceStatus s, const Bytes&) { got.push_back(s); });
        saved.Commit(Named(name), {}, {'x'},
                     [&](ServiceStatus s, const SavedGameMetadata&) { got.push_back(s); });
        Frame();
        EXPECT_EQ(got, std::vector<ServiceStatus>(3, ServiceStatus::BAD_INPUT)) << PrintableText(name);
        EXPECT_EQ(saved.Find(name), nullptr);
    }
    // Nothing was written anywhere: not beside the folder, not in it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root.path), fs::directory_iterator()), 0);
    // "..." and "x..y" pass, so dots are refused as the whole names "." and ".." and not wherever
    // they occur. The 100 letters mark the upper length limit.
    const std::string accepted[] = {"CorvaneSav", "a.b-c_d~e", "...", "x..y", std::string(100, 'z')};
    for (const std::string& name : accepted)
        EXPECT_TRUE(SavedGames::IsValidName(name)) << name;
}

TEST_F(SavedGamesTest, ACommittedRecordIsReadBackByALaterSessionFromItsFiles) {
    test::TempFolder root;
    const std::string folder = root.File("savedgames");
    const std::string record = "GPv2:0:1:100000000000:continue";
    // Holds a carriage return, line feeds, 0x1a and a zero byte, which a text-mode write or a C
    // string could change or cut short.
    const Bytes cover = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 1, 2};
    {
        // This store is destroyed at the end of the block, so what the later one returns can only
        // have come from the files.
        LocalSavedGames saved(folder);
        const SavedGameMetadata game = OpenNow(saved, "CorvaneSav");
        EXPECT_TRUE(game.isOpen);
        EXPECT_EQ(ReadNow(saved, game), "") << "a new record starts empty";
        // The description contains a line break while the .meta file has one field per line, so
        // the break must not end the field when it is written and read back.
        EXPECT_EQ(CommitNow(saved, game, record, {"Saved Game at 1/2/2025 3:04:05 PM\nline two", 0, cover}),
                  ServiceStatus::SUCCESS);
        EXPECT_EQ(ReadNow(saved, game), "bad input") << "committing closes the game";
    }
    // Reads the file without the store: the .bin must be exactly the record, with no header or
    // encoding around it.
    std::ifstream raw(fs::path(folder) / "CorvaneSav.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(raw), {}), record);

    LocalSavedGames later(folder);
    // Looks before any Open on this store, so the record is there because the folder was read, not
    // because a game was opened.
    const LocalSavedGames::Record* found = later.Find("CorvaneSav");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->meta.description, "Saved Game at 1/2/2025 3:04:05 PM\nline two");
    EXPECT_EQ(found->cover, cover);
    EXPECT_GT(found->meta.lastModifiedMs, 0);
    EXPECT_EQ(ReadNow(later, OpenNow(later, "CorvaneSav")), record);
}

TEST_F(SavedGamesTest, ThePickerOffersTheLatestRecordOrANewOneOrNothing) {
    test::TempFolder root;
    LocalSavedGames saved(root.File("savedgames"));
    std::vector<std::string> picked;
    auto pick = [&](bool allowCreate) {
        saved.ShowSelectUI("Select saved game to load", 1, allowCreate, true,
                           [&](ServiceStatus s, const SavedGameMetadata& m) {
                               picked.push_back(std::string(ServiceStatusName(s)) + " '" + m.name + "'");
                           });
        Frame();
    };
    // With no records, forbidding creation gives "canceled", while allowing it gives success with
    // an empty name. A caller has to read that empty name as a new game, not as a record to open.
    pick(false);
    pick(true);
    CommitNow(saved, OpenNow(saved, "Older"), "1");
    CommitNow(saved, OpenNow(saved, "Newer"), "2");
    // Has to be built after both commits, as it shares only the folder with the first store and
    // not its memory.
    LocalSavedGames fresh(root.File("savedgames")); // finds them in the folder
    // Both pickers are asked before a single Frame, so the expected list also fixes that answers
    // of two stores arrive in the order of the calls.
    saved.ShowSelectUI("Save game progress", 1, true, true, [&](ServiceStatus s, const SavedGameMetadata& m) {
        picked.push_back(std::string(ServiceStatusName(s)) + " '" + m.name + "'");
    });
    fresh.ShowSelectUI("Save game progress", 1, true, true, [&](ServiceStatus s, const SavedGameMetadata& m) {
        picked.push_back(std::string("fresh ") + ServiceStatusName(s) + " '" + m.name + "'");
    });
    Frame();
    EXPECT_EQ(picked, (std::vector<std::string>{"canceled ''", "success ''", "success 'Newer'",
                                                "fresh success 'Newer'"}));
}

TEST_F(SavedGamesTest, OpeningSettlesAConflictingCopyByTheChosenRule) {
    struct Case {
        SavedGameConflict rule;
        int64_t otherPlayedMs;
        int64_t otherModifiedMs;
        const char* expected;
    };
    // The device's copy is committed with a default update, so its play time equals the 0 in these
    // rows and 5000 beats it. Its time stamp lies between the two extremes: 1 makes the other copy
    // older, INT64_MAX makes it newer. Row four therefore keeps "device" in spite of the longer
    // play, as that rule looks at the stamp.
    const Case cases[] = {
        {SavedGameConflict::LONGEST_PLAYTIME, 5000, 1, "other"}, // played longer, though older
        {SavedGameConflict::LONGEST_PLAYTIME, 0, 1, "device"},   // same play time: the newer copy
        {SavedGameConflict::LONGEST_PLAYTIME, 0, INT64_MAX, "other"},
        {SavedGameConflict::MOST_RECENTLY_SAVED, 5000, 1, "device"},
        {SavedGameConflict::MOST_RECENTLY_SAVED, 0, INT64_MAX, "other"},
    };
    for (const Case& c : cases) {
        // A new store without a folder for each row, so a conflict already settled cannot
        // influence the next rule.
        LocalSavedGames saved;
        CommitNow(saved, OpenNow(saved, "CorvaneSav"), "device");
        LocalSavedGames::Record other;
        other.data = {'o', 't', 'h', 'e', 'r'};
        other.meta.playedTimeMs = c.otherPlayedMs;
        other.meta.lastModifiedMs = c.otherModifiedMs;
        // Goes in after the device's commit, so that the next Open has two copies to weigh; that
        // Open is where the rule is applied.
        saved.PutConflictingCopy("CorvaneSav", other);
        EXPECT_EQ(ReadNow(saved, OpenNow(saved, "CorvaneSav", c.rule)), c.expected)
            << static_cast<int>(c.rule) << " " << c.otherPlayedMs << " " << c.otherModifiedMs;
        // Settled once: the next open finds no conflict.
        EXPECT_EQ(ReadNow(saved, OpenNow(saved, "CorvaneSav", c.rule)), c.expected);
    }
}

// A commit stamps a time later than the copy it replaces; the last millisecond there is stays the last.
TEST_F(SavedGamesTest, ACopyStampedWithTheLargestTimeCanStillBeCommittedOver) {
    test::TempFolder root;
    const std::string folder = root.File("savedgames");
    // The files are written by hand before the store exists, and an ofstream does not create
    // missing folders.
    fs::create_directories(folder);
    // Each unnamed stream closes at the end of its statement, so both files are complete before
    // the store is built on the folder.
    std::ofstream(fs::path(folder) / "FromFile.bin") << "old";
    std::ofstream(fs::path(folder) / "FromFile.meta")
        << "playedTimeMs=9223372036854775807\nlastModifiedMs=9223372036854775807\ndescription=x";
    LocalSavedGames saved(folder);
    LocalSavedGames::Record copy;
    copy.data = {'c', 'o', 'p', 'y'};
    copy.meta.playedTimeMs = INT64_MAX;
    copy.meta.lastModifiedMs = INT64_MAX;
    // No record named FromCopy exists on the device, so opening it has to take over the copy,
    // stamp included.
    saved.PutConflictingCopy("FromCopy", copy);

    for (const char* name : {"FromFile", "FromCopy"}) {
        SCOPED_TRACE(name);
        const SavedGameMetadata game = OpenNow(saved, name);
        // 9223372036854775807 is INT64_MAX. Adding one millisecond to it for the next stamp would
        // overflow a signed integer, which is undefined behaviour, so the commit must leave it at
        // the maximum.
        EXPECT_EQ(game.lastModifiedMs, INT64_MAX);
        EXPECT_EQ(CommitNow(saved, game, "new"), ServiceStatus::SUCCESS);
        const LocalSavedGames::Record* found = saved.Find(name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->meta.lastModifiedMs, INT64_MAX);
        // The stamp could not rise, so only the data shows that the commit replaced the old
        // record.
        EXPECT_EQ(ReadNow(saved, OpenNow(saved, name)), "new");
    }
}

TEST_F(SavedGamesTest, OnlyAnOpenGameCanBeReadOrCommittedAndOnlyWhenSignedIn) {
    LocalSavedGames saved;
    EXPECT_EQ(ReadNow(saved, Named("CorvaneSav")), "bad input");
    EXPECT_EQ(CommitNow(saved, Named("CorvaneSav"), "x"), ServiceStatus::BAD_INPUT);
    bool signedIn = false;
    // The check reads signedIn by reference, so changing the flag later affects the same store.
    // Without a check a store counts as signed in, which is why the other tests can open games
    // without setting one.
    saved.SetSignedInCheck([&] { return signedIn; });
    std::vector<ServiceStatus> got;
    saved.Open("CorvaneSav", SavedGameDataSource::READ_NETWORK_ONLY, SavedGameConflict::LONGEST_PLAYTIME,
               [&](ServiceStatus s, const SavedGameMetadata&) { got.push_back(s); });
    saved.ShowSelectUI("t", 1, true, true,
                       [&](ServiceStatus s, const SavedGameMetadata&) { got.push_back(s); });
    Frame();
    // Opening and picking are both refused, and each refusal still reaches its callback, so a
    // caller is not left waiting.
    EXPECT_EQ(got, std::vector<ServiceStatus>(2, ServiceStatus::NOT_SIGNED_IN));
    signedIn = true;
    EXPECT_EQ(ReadNow(saved, OpenNow(saved, "CorvaneSav")), "");
}

TEST_F(SavedGamesTest, AFolderThatCannotBeWrittenFailsTheCommitAndKeepsTheOldRecord) {
    test::TempFolder root;
    // A plain file at the folder's path prevents the folder from being created for whichever user
    // runs the test, which permission bits would not do for an administrator.
    std::ofstream(root.File("blocker")) << "a file where the folder should be";
    LocalSavedGames saved(root.File("blocker"));
    // Opening succeeds even here, since the folder is needed only once there is something to
    // write.
    const SavedGameMetadata game = OpenNow(saved, "CorvaneSav");
    EXPECT_EQ(CommitNow(saved, game, "GPv2"), ServiceStatus::FAILURE);
    EXPECT_TRUE(Log::Contains("saved games: cannot write"));
    // The same handle is used again: unlike a successful commit, a failed one leaves the game
    // open, so the caller can retry without another Open.
    EXPECT_EQ(ReadNow(saved, game), "") << "still open, still the old data";
}

} // namespace
} // namespace cv
