// Screenshots and other files a script names: only a regular file or nothing is ever replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/RegularFile.h"
#include "tests/unit/prefs/TempFolder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using cv::test::ReadFile;

TEST(RegularFileTest, ReplacesOnlyARegularFileOrNothing) {
    cv::test::TempFolder dir;
    // Each of these streams is a temporary that closes at the end of its statement, so the text is
    // on disk before the first case runs.
    std::ofstream(dir.File("old.png")) << "old picture";
    std::ofstream(dir.File("kept")) << "kept";
    fs::create_directory(dir.File("folder"));
    // A pipe with no reader blocks whoever opens it for writing, so code that opened the target
    // before looking at its type would hang here instead of failing.
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    // The link leads to a regular file, so a check that followed links would accept it. The
    // content of "kept" is read again at the end to show that nothing was written through the
    // link.
    fs::create_symlink(dir.File("kept"), dir.File("link"));

    struct Case {
        const char* name;
        bool written;
    } cases[] = {{"new.png", true}, {"old.png", true}, {"folder", false}, {"pipe", false}, {"link", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(WriteRegularFile(dir.File(c.name), "picture", error), c.written) << error;
        if (c.written) {
            EXPECT_EQ(ReadFile(dir.File(c.name)), "picture");
        } else {
            EXPECT_EQ(error, dir.File(c.name) + " exists and is not a regular file");
        }
    }
    EXPECT_TRUE(fs::is_directory(dir.File("folder")));
    EXPECT_TRUE(fs::is_fifo(dir.File("pipe")));
    EXPECT_TRUE(fs::is_symlink(dir.File("link")));
    EXPECT_EQ(ReadFile(dir.File("kept")), "kept");
    // Nothing is left beside them: the temporary files were renamed or removed.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path))
        ++entries;
    // Five entries come from the setup and "new.png" is the sixth; replacing "old.png" adds none.
    EXPECT_EQ(entries, 6u);
}

TEST(RegularFileTest, AFolderThatCannotTakeTheFileFailsWithAReason) {
    cv::test::TempFolder dir;
    std::string error;
    EXPECT_FALSE(WriteRegularFile(dir.File("no-such-folder/shot.png"), "picture", error));
    EXPECT_NE(error.find("cannot create a file in"), std::string::npos) << error;
}

} // namespace
} // namespace corvane
