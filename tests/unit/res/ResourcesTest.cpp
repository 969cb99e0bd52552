// Assets by path under a root built in a temporary folder: missing ones are none, folders list in the
// game's sorted order, paths never leave the root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Backend.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"

namespace {

namespace fs = std::filesystem;
using namespace cv;

// Looks up textures, texts, sounds and templates through Resources and checks what is found, in
// which order, and what is refused. SetUp makes a fresh temporary folder and points the shared
// root at a subfolder of it; a test fills that with WriteFile or WriteTexture and then loads by
// path, mostly without an ending. TearDown clears the root and deletes the folder, so no test sees
// another's files.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::SetEcho(false);
        Log::Clear();
        // mkdtemp overwrites the six X's in place with a unique ending, so it needs a writable
        // string, and tests running side by side get separate folders.
        std::string pattern = (fs::temp_directory_path() / "corvane-res-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top = pattern;
        // The root lies one level below the temporary folder, which leaves room for files that
        // exist but are outside the root.
        root = top / "root";
        fs::create_directories(root);
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        Resources::SetRoot("");
        std::error_code ec;
        // With an error code, remove_all does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(top, ec);
    }

    void WriteFile(const fs::path& rel, const std::string& bytes) {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        // Binary mode writes the bytes unchanged. The unnamed stream closes at the end of the
        // statement, so the file is complete before it is looked up.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void WriteTexture(const fs::path& rel, int w, int h) {
        Image img;
        img.width = w;
        img.height = h;
        // Three bytes per pixel. The cast comes first so that the product is computed as size_t
        // rather than int.
        img.rgb.assign(static_cast<std::size_t>(w) * h * 3, 200);
        fs::create_directories((root / rel).parent_path());
        // A failed ASSERT leaves this helper only; the calling test carries on and fails at its
        // own checks.
        ASSERT_TRUE(WritePng(img, (root / rel).string()));
    }

    fs::path top, root;
};

// Turns the pointers into paths, so that a failed comparison prints the names in their order.
std::vector<std::string> Paths(const std::vector<const Texture*>& list) {
    std::vector<std::string> out;
    for (auto* t : list)
        out.push_back(t->path);
    return out;
}

TEST_F(ResourcesTest, MissingAssetsAreNoneWithoutACrash) {
    // None takes the form of the return type: a null pointer, an empty optional or an empty list.
    // An empty path also gives null.
    EXPECT_EQ(Resources::LoadTexture("texture/monster/Nothing_1"), nullptr);
    EXPECT_FALSE(Resources::LoadText("tables/nothing").has_value());
    EXPECT_EQ(Resources::LoadAudioClip("Sounds/nothing"), nullptr);
    EXPECT_TRUE(Resources::LoadAllTextures("texture/none").empty());
    EXPECT_TRUE(Resources::LoadAllAudioClips("Sounds").empty());
    EXPECT_EQ(Resources::FindTemplate("Effect/PS/none"), nullptr);
    EXPECT_EQ(Resources::LoadTexture(""), nullptr);
}

TEST_F(ResourcesTest, TextureSizeComesFromTheFileAndThePathGivesTheSamePointer) {
    WriteTexture("texture/monster/Bat_1.png", 48, 30);
    const Texture* a = Resources::LoadTexture("texture/monster/Bat_1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 48);
    EXPECT_EQ(a->height, 30);
    EXPECT_EQ(a->path, "texture/monster/Bat_1");
    // A texture's name is its whole path, unlike a clip's, which is only the file's stem.
    EXPECT_EQ(a->name(), "texture/monster/Bat_1");
    // The second load returns the first object, so callers may compare textures by pointer.
    EXPECT_EQ(Resources::LoadTexture("texture/monster/Bat_1"), a);
    // The folder listing hands out the cached texture too.
    auto all = Resources::LoadAllTextures("texture/monster");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], a);
    EXPECT_NE(a->id, 0u);
}

TEST_F(ResourcesTest, AFileThatIsNotAPngIsNoTexture) {
    // The ending alone does not make a texture: the content must be readable as a picture, and a
    // failure is logged.
    WriteFile("texture/deco/broken.png", "not a picture at all, just text");
    EXPECT_EQ(Resources::LoadTexture("texture/deco/broken"), nullptr);
    EXPECT_TRUE(Log::Contains("not a texture"));
}

TEST_F(ResourcesTest, FolderListsSortByteWiseOnTheStemOnlyDirectChildren) {
    // Sorting whole file names would put "a-b.png" before "a.png" ('-' < '.'): the stem decides.
    for (const char* stem : {"a_b", "a", "B", "a-b", "a+b"})
        WriteTexture(std::string("texture/deco/") + stem + ".png", 2, 2);
    WriteTexture("texture/deco/sub/inner.png", 2, 2);
    WriteFile("texture/deco/readme.txt", "not a texture");
    // By byte value 'B' (66) comes before 'a' (97), and a name comes before longer ones that begin
    // with it. Then '+' (43), '-' (45) and '_' (95) decide. The text file and the picture in the
    // subfolder are left out.
    EXPECT_EQ(Paths(Resources::LoadAllTextures("texture/deco")),
              (std::vector<std::string>{"texture/deco/B", "texture/deco/a", "texture/deco/a+b",
                                        "texture/deco/a-b", "texture/deco/a_b"}));
    // A slash at the end names the same folder.
    EXPECT_EQ(Resources::LoadAllTextures("texture/deco/").size(), 5u);
}

TEST_F(ResourcesTest, TextTriesThePathThenCsvThenTxt) {
    WriteFile("tables/monster.csv", "1,Bat\n");
    WriteFile("notes.txt", "hello");
    WriteFile("exact.json", "{}");
    WriteFile("both.csv", "csv");
    WriteFile("both.txt", "txt");
    EXPECT_EQ(Resources::LoadText("tables/monster").value_or("?"), "1,Bat\n");
    EXPECT_EQ(Resources::LoadText("notes").value_or("?"), "hello");
    // The path as given matches a file here, so no ending is added.
    EXPECT_EQ(Resources::LoadText("exact.json").value_or("?"), "{}");
    // Both files exist, and csv is tried before txt.
    EXPECT_EQ(Resources::LoadText("both").value_or("?"), "csv");
    // A folder is not a text asset.
    EXPECT_FALSE(Resources::LoadText("tables").has_value());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    // The file really exists, and "../secret" would reach it once .txt is added. A refusal
    // therefore cannot be confused with a missing file.
    std::ofstream(top / "secret.txt") << "outside";
    Image img;
    img.width = img.height = 1;
    img.rgb = {1, 2, 3};
    ASSERT_TRUE(WritePng(img, (top / "outside.png").string()));
    const std::string absolute = (top / "secret").string();
    // The second path goes down one folder and up two, so it ends outside although it starts
    // inside. The absolute one matters because joining it to a folder with fs::path would replace
    // that folder.
    for (std::string path :
         {std::string("../secret"), std::string("tables/../../secret"), absolute, std::string("..")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::IsSafePath(path));
    }
    EXPECT_EQ(Resources::LoadTexture("../outside"), nullptr);
    EXPECT_TRUE(Resources::LoadAllTextures("..").empty());
    // A name that merely contains dots is fine.
    WriteFile("a..b.txt", "dots");
    EXPECT_EQ(Resources::LoadText("a..b").value_or("?"), "dots");
}

TEST_F(ResourcesTest, SoundClipsByPathAndByFolder) {
    // These files hold four bytes and no sound, so finding a clip must not depend on decoding it.
    WriteFile("Sounds/sfx_b.wav", "RIFF");
    WriteFile("Sounds/sfx_a.ogg", "OggS");
    WriteFile("Sounds/sfx_c.wav", "RIFF");
    WriteFile("Sounds/sfx_c.ogg", "OggS");
    WriteFile("Sounds/notes.txt", "x");
    const AudioClip* b = Resources::LoadAudioClip("Sounds/sfx_b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "sfx_b");
    EXPECT_EQ(Resources::LoadAudioClip("Sounds/sfx_b"), b);
    const AudioClip* c = Resources::LoadAudioClip("Sounds/sfx_c");
    ASSERT_NE(c, nullptr);
    // When a stem has both files, the .wav is chosen over the .ogg.
    EXPECT_EQ(fs::path(c->file).extension(), ".wav");
    std::vector<std::string> names;
    for (auto* clip : Resources::LoadAllAudioClips("Sounds"))
        names.push_back(clip->name);
    // sfx_c appears once despite its two files, and the order follows the names rather than the
    // order of writing.
    EXPECT_EQ(names, (std::vector<std::string>{"sfx_a", "sfx_b", "sfx_c"}));
}

TEST_F(ResourcesTest, TemplatesByPathAndByFolder) {
    // Templates are registered in memory, not read from the temporary folder, so they are cleared
    // here and again at the end to keep them out of other tests.
    Resources::ClearTemplates();
    Resources::RegisterTemplate("Effect/PS/FX_b", {"FX_b", true, {}});
    Resources::RegisterTemplate("Effect/PS/FX_a", {"FX_a", true, {}});
    Resources::RegisterTemplate("Effect/PS/sub/FX_c", {"FX_c", true, {}});
    // "Effect/PSX" begins with the letters of "Effect/PS" but is another folder; a plain prefix
    // match would wrongly list FX_d.
    Resources::RegisterTemplate("Effect/PSX/FX_d", {"FX_d", true, {}});
    Resources::RegisterTemplate("../escape", {"bad", true, {}});
    const ObjectTemplate* a = Resources::FindTemplate("Effect/PS/FX_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "FX_a");
    std::vector<std::string> names;
    for (auto* t : Resources::FindAllTemplates("Effect/PS/"))
        names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"FX_a", "FX_b"}));
    // Registering under a path that climbs out of the root does not make the template available.
    EXPECT_EQ(Resources::FindTemplate("../escape"), nullptr);
    Resources::ClearTemplates();
}

TEST_F(ResourcesTest, PointersStayValidAcrossARootChange) {
    WriteTexture("texture/ui/bar.png", 4, 4);
    const Texture* before = Resources::LoadTexture("texture/ui/bar");
    ASSERT_NE(before, nullptr);
    Resources::SetRoot((top / "elsewhere").string());
    // The new root has no such file, and the texture cached under the old root must not stand in
    // for it.
    EXPECT_EQ(Resources::LoadTexture("texture/ui/bar"), nullptr);
    EXPECT_EQ(before->width, 4); // still a live object
    Resources::SetRoot(root.string());
    // The texture must load again, but whether it is the same pointer as before is left open.
    EXPECT_NE(Resources::LoadTexture("texture/ui/bar"), nullptr);
}

} // namespace
