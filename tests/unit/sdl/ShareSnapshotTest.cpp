// The boss-kill snapshot through the real run scene on the software renderer: one capture of the whole
// frame after it is drawn, the share panel restoring what it found, and the share writing a readable PNG
// among the player's pictures and the game's text to the clipboard. CORVANE_SHOT_DIR, when set, keeps the
// shared picture.
#include <cstdlib>
#include <filesystem>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/services/Services.h"
#include "platform/services/ShareClipboard.h"
#include "platform/services/SharePictures.h"
#include "services/ShareManager.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

// Runs the real run scene on a software render backend and lets the engine's begin-frame hook tick
// the services, so one Frame() both moves the services on and draws a picture that can be
// captured. TakeSnapshot only asks for the capture; the next frame fills it, and the panel and the
// sharing then work on that picture. The pictures folder is a temporary one that XDG_PICTURES_DIR
// points to, so a shared picture ends up where the tests can find it.
class ShareSnapshotTest : public RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        cv::Services::Reset();
        cv::ShareClipboard::Clear();
        // The real delta is passed on, not the scaled one: the share panel sets the time scale to
        // 0, and the services must still move on while it is open.
        cv::Engine::AddBeginFrameHook([](double realDelta) { cv::Services::Tick(realDelta); });
        cv::Display::SetBackend(cv::CreateSoftwareRenderBackend());
        cv::Engine::SetRenderer(&cv::Display::RenderFrame);
        // The 1 replaces a value already in the environment, so the tests do not write into the
        // real pictures folder of whoever runs them.
        setenv("XDG_PICTURES_DIR", pictures.path.c_str(), 1);
    }
    // The scene goes down while its render backend is still set; the backend and the services go
    // after it.
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        RunSceneTest::TearDown();
        cv::Display::SetBackend(nullptr);
        cv::Services::Reset();
    }
    // Dereferences the instance unchecked, so a ShareManager must exist by the time a test calls
    // this.
    static ShareManager& Share() { return *ShareManager::Instance(); }

    cv::test::TempDir pictures;
};

TEST_F(ShareSnapshotTest, TheSnapshotIsOneWholeFrameReadAfterItIsDrawn) {
    StartPlaying();
    Share().TakeSnapshot(); // as the stage's top monster falls
    // The request alone must not capture: a picture read at this point would hold the frame before
    // the kill was drawn.
    EXPECT_FALSE(Share().HasSnapshot());
    Frame();
    ASSERT_TRUE(Share().HasSnapshot());
    const cv::Image& shot = *Share().Snapshot();
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    // Three bytes a pixel with no padding between rows: 1280 * 720 * 3 = 2,764,800 bytes.
    EXPECT_EQ(shot.rgb.size(), std::size_t{1280} * 720 * 3);
    EXPECT_EQ(Share().CapturesTaken(), 1);
    EXPECT_FALSE(Active("Mark")); // the game's mark is in the picture only
    EXPECT_TRUE(Active("OpenShareButton"));
    // A request is good for one capture, so three more frames must leave the count at 1.
    Frames(3);
    EXPECT_EQ(Share().CapturesTaken(), 1);
}

TEST_F(ShareSnapshotTest, ThePanelPutsBackTheStateAndTimeScaleItFound) {
    // What the game was in before the panel opened. The PAUSE row starts with a time scale of 0,
    // so a panel that closes by simply setting PLAY and 1 would fail here.
    const struct {
        GameState state;
        float timeScale;
    } cases[] = {{GameState::CLEAR, 1}, {GameState::PLAY, 1}, {GameState::PAUSE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Each case gets a fresh scene by calling SetUp and TearDown by hand, on top of the pair
        // the test framework runs around the body. With three cases each runs four times, and two
        // set-ups come before the first tear-down, so both must bear being repeated.
        SetUp();
        GameManager& gm = StartPlaying();
        Share().TakeSnapshot();
        Frame();
        // The field is written directly, so a case can stand in CLEAR or PAUSE without playing up
        // to it.
        SetField(gm, "gameState", c.state);
        cv::Time::SetTimeScale(c.timeScale);
        gm.ActiveShare();
        EXPECT_TRUE(Active("SharePanel"));
        EXPECT_EQ(GetField<GameState>(gm, "gameState"), GameState::PAUSE);
        EXPECT_EQ(cv::Time::TimeScale(), 0);
        gm.DeactiveShare();
        EXPECT_FALSE(Active("SharePanel"));
        EXPECT_EQ(GetField<GameState>(gm, "gameState"), c.state);
        EXPECT_EQ(cv::Time::TimeScale(), c.timeScale);
        EXPECT_FALSE(Share().HasSnapshot()); // freed at once
        TearDown();
    }
}

TEST_F(ShareSnapshotTest, SharingSavesAReadablePictureAndCopiesTheText) {
    GameManager& gm = StartPlaying();
    Share().TakeSnapshot();
    Frame();
    gm.ActiveShare();
    gm.ShareSnapshot();
    // The share is finished over the next frames, although the open panel has stopped the scaled
    // time.
    Frames(2);
    const std::string path = Share().LastPicture();
    ASSERT_FALSE(path.empty());
    // The picture goes into a folder of the game's own below the player's pictures folder, not
    // straight among the other files.
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(pictures.path) / "Corvane");
    // Decoding the file shows more than its existence would: a cut-off or wrongly encoded PNG
    // gives null here. The surface belongs to the caller and has to be freed.
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    SDL_FreeSurface(png);
    if (const char* keep = std::getenv("CORVANE_SHOT_DIR")) // to look at the shared picture
        std::filesystem::copy_file(path, std::filesystem::path(keep) / "shared-snapshot.png",
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(cv::ShareClipboard::Last(),
              cv::Localization::Get("ShareMent") + " " + cv::Settings::GetString("links.storeAdSupported"));
    // The message on screen has to name the full path, which tells the player where the picture
    // went.
    cv::Object* message = gm.GetLastHandOut(PoolKind::Message);
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->FindChild("Label")->GetComponent<cv::UILabel>()->text.find(path), std::string::npos);
}

// The home folder is an argument and not read from the environment, so the expected paths are
// fixed: $HOME/Bilder with /home/p gives /home/p/Bilder. The second row has another folder's line
// first, leading blanks and no final newline. An empty result means that no usable folder was
// named.
TEST(SharePicturesTest, TheUserDirsLineNamesThePicturesFolder) {
    const struct {
        const char* text;
        const char* folder;
    } cases[] = {
        {"# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/pics\"", "/data/pics"},
        {"XDG_PICTURES_DIR=\"relative/pics\"", ""}, // not a folder of its own: refused
        {"XDG_PICTURES_DIR=\"$HOME/unclosed", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cv::SharePictures::ReadUserDirs(c.text, "/home/p"), c.folder);
    }
}

} // namespace
} // namespace corvane::test
