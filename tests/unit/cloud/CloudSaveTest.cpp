// The cloud save from the real menu, through the saved-games stand-in: a save and a load end to end, what
// a refused record leaves behind, and every way the service can answer.
#include <string>
#include <vector>

#include "persistence/SaveKeys.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"
#include "services/CloudManager.h"
#include "services/SocialManager.h"
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Adds a signed-in menu and sample progress to the menu scene. Menu() starts the scene, signs in
// and then empties the journal and the log, so a test calls it before the steps whose traces it
// wants to check. The store can be filled with TwoHeroes() before that.
class CloudSaveTest : public MenuSceneTest {
protected:
    // The menu, signed in.
    MainMenuManager& Menu() {
        MainMenuManager& menu = StartMenu();
        // The games service lives through the whole launch; a fresh stand-in needs a sign-in of its own.
        if (!SocialManager::Instance()->Authenticated() && !SocialManager::Instance()->IsAuthenticating())
            SocialManager::Instance()->Authenticate();
        // The sign-in is answered while frames run, so the check below would come too early
        // without them.
        Frames(2);
        EXPECT_TRUE(SocialManager::Existing() && SocialManager::Existing()->Authenticated());
        // Emptied after the sign-in, so that entry 0 of the journal is the first service call the
        // test itself causes.
        cv::Services::ClearJournal();
        cv::Log::Clear();
        return menu;
    }
    static cv::LocalService& Saved() { return *cv::Services::FindLocal("savedGames"); }
    static CloudManager& Cloud() { return CloudManager::Instance(); }
    // Every entry of the store, value and type, as one text.
    static std::string Dump() {
        // Each key is read as text, whole number and float beside its type number, so a value that
        // merely changed type shows up as well. Two dumps are equal only if the keys also come in
        // the same order.
        const cv::PrefStore& store = cv::PrefStore::Current();
        std::string out;
        for (const std::string& key : store.Keys())
            out += key + "=" + std::to_string(static_cast<int>(store.TypeOf(key))) + ":" +
                   store.GetString(key) + "/" + std::to_string(store.GetInt(key)) + "/" +
                   std::to_string(store.GetFloat(key)) + "\n";
        return out;
    }
    // Fills slots 0 and 2 and leaves slot 1 untouched. The gold, 7,000,000,000, is above the
    // 32-bit limit of 2,147,483,647, so a record that narrowed it would be noticed. The play times
    // 100.5 and 50.25 are exact in binary, which lets the tests compare them and their sum without
    // a tolerance.
    static void TwoHeroes() {
        Prefs::SetInt("Slot0_SelectCharacter", 1);
        Prefs::SetString("Slot0_GameState", "continue");
        Prefs::SetLong("Slot0_gold", 7'000'000'000LL);
        Prefs::SetInt("Slot0_str", 12);
        Prefs::SetFloat("Slot0_playTime", 100.5f);
        Prefs::SetInt("Slot0_3retryCount", 4);
        Prefs::SetInt("Slot0_gloves", 2599);
        Prefs::SetInt("Slot2_SelectCharacter", 2);
        Prefs::SetString("Slot2_GameState", "continue");
        Prefs::SetString("Slot2_StateStage", "111000000000");
        Prefs::SetString("Slot2_artifact", "10100000000000000000");
        Prefs::SetInt("Slot2_SkullRingLevel", 10);
        Prefs::SetInt("Slot2_12highscore", 4321);
        Prefs::SetFloat("Slot2_playTime", 50.25f);
        Prefs::SetInt("tutorialTipShop", 1);
    }
    void Pass(int frames = 3) { Frames(frames); }
};

TEST_F(CloudSaveTest, TwoHeroesSavedFromOneStoreLoadIntoAnEmptyOneAndTheUncarriedKeysStayTheirs) {
    TwoHeroes();
    // The id is kept rather than the menu itself, because the load further down replaces the menu
    // and a reference to it would no longer be good.
    const uint64_t menuBefore = Menu().InstanceId();
    Cloud().SaveToCloud();
    Pass();
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("SaveCompleted"));
    EXPECT_FALSE(Shown("ProgressPanel"));
    const std::vector<std::string> journal = cv::Services::Journal();
    // An ASSERT, since the three lines after it index the journal and must not run on a shorter
    // one.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "SavedGames.ShowSelectUI Save game progress max=1 create=1 delete=1");
    EXPECT_EQ(journal[1], "SavedGames.Open CorvaneSav cache longestPlaytime");
    EXPECT_TRUE(journal[2].starts_with("SavedGames.Commit CorvaneSav data=")) << journal[2];
    auto* local = dynamic_cast<cv::LocalSavedGames*>(&cv::Services::GetSavedGames());
    ASSERT_NE(local, nullptr);
    const cv::LocalSavedGames::Record* saved = local->Find(CloudManager::kSavedGameName);
    ASSERT_NE(saved, nullptr);
    // The slots hold 100.5 s and 50.25 s, together 150.75 s, which is 150,750 ms.
    EXPECT_EQ(saved->meta.playedTimeMs, 150'750) << "the slots' play times added up";
    EXPECT_TRUE(saved->meta.description.starts_with("Saved Game at "));
    // Copied out as text now, to be compared at the end with the record built from the loaded
    // store.
    const std::string sentRecord(saved->data.begin(), saved->data.end());

    // Another machine: an empty store that keeps its own gloves and options.
    cv::PrefStore::SetCurrent(nullptr);
    // The keys are set up again for the new store before the first value is written to it.
    EncryptedPlayerPrefs::InitKeys();
    // Differs from the 2599 of the saving store, so a glove value that travelled with the record
    // would show.
    Prefs::SetInt("Slot0_gloves", 2591);
    Prefs::SetString("GameMode", "Endless");
    Cloud().LoadFromCloud();
    Pass();
    ASSERT_NE(MainMenuManager::Instance(), nullptr);
    EXPECT_NE(MainMenuManager::Instance()->InstanceId(), menuBefore) << "the menu is made again";
    EXPECT_EQ(Prefs::TryGetLong("Slot0_gold"), 7'000'000'000LL);
    EXPECT_EQ(Prefs::TryGetString("Slot0_GameState"), "continue");
    EXPECT_EQ(Prefs::TryGetInt("Slot0_str"), 12);
    EXPECT_EQ(Prefs::TryGetFloat("Slot0_playTime"), 100.5f);
    EXPECT_EQ(Prefs::TryGetInt("Slot0_3retryCount"), 4);
    EXPECT_EQ(Prefs::TryGetInt("Slot2_SelectCharacter"), 2);
    EXPECT_EQ(Prefs::TryGetString("Slot2_StateStage"), "111000000000");
    EXPECT_EQ(Prefs::TryGetString("Slot2_artifact"), "10100000000000000000");
    EXPECT_EQ(Prefs::TryGetInt("Slot2_SkullRingLevel"), 10);
    EXPECT_EQ(Prefs::TryGetInt("Slot2_12highscore"), 4321);
    EXPECT_EQ(Prefs::TryGetInt("tutorialTipShop"), 1);
    // TwoHeroes() wrote nothing for slot 1, yet after the load the store holds a state for it: an
    // empty slot comes out as "new".
    EXPECT_EQ(Prefs::TryGetString("Slot1_GameState"), "new");
    EXPECT_EQ(Prefs::TryGetInt("Slot0_gloves"), 2591) << "the gloves are not carried";
    EXPECT_EQ(Prefs::TryGetString("GameMode"), "Endless");
    // The round trip closes here: a record made from the loaded store must match the sent one byte
    // for byte. The differing gloves and the game mode do not disturb this, as they are not part
    // of the record.
    const cv::Bytes again = CloudManager::ToBytes();
    EXPECT_EQ(std::string(again.begin(), again.end()), sentRecord);
}

TEST_F(CloudSaveTest, ARefusedRecordLeavesTheStoreAsItWasAndSaysTheLoadFailed) {
    TwoHeroes();
    MainMenuManager& menu = Menu();
    const cv::Bytes good = CloudManager::ToBytes();
    const std::string text(good.begin(), good.end());
    // Returns the good record with one colon-separated field exchanged, counting from 0 for the
    // header. In "GPv2:a:b:c", field 1 starts at 5, just after the first colon, and ends before
    // the next one. The chosen field needs a colon after it, because the tail is cut from that
    // position.
    auto replaceField = [&](std::size_t field, const std::string& value) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < field; ++i)
            start = text.find(':', start) + 1;
        const std::size_t end = text.find(':', start);
        return text.substr(0, start) + value + text.substr(end);
    };
    // Spoils one thing at a time: the header, the length, then single fields with a stray letter,
    // a wrong size, a negative number or a comma in a number. The record with control bytes has to
    // stay last, because the log is cleared for each record and the two checks after the loop read
    // what the last one left.
    const std::vector<std::string> refused = {
        "GPv1" + text.substr(4), text.substr(0, text.rfind(':')),
        replaceField(50, "12a"), replaceField(3, "1"),
        replaceField(55, "-3"),  replaceField(9, "11"),
        replaceField(82, "1,5"), std::string("GPv2:\x01\x02:") + std::string(3000, 'x'),
    };
    const std::string before = Dump();
    for (const std::string& record : refused) {
        SCOPED_TRACE(record.substr(0, 60));
        cv::Log::Clear();
        // Puts the menu into its loading state first, so that the check of the progress panel
        // below is about the refusal ending it.
        menu.OnLoadingProgress();
        EXPECT_FALSE(Cloud().LoadFromBytes(cv::Bytes(record.begin(), record.end())));
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(TextOf("Message"), cv::Localization::Get("LoadFailed"));
        EXPECT_FALSE(Shown("ProgressPanel"));
        EXPECT_TRUE(cv::Log::Contains("Failed to parse game progress from: "));
    }
    EXPECT_TRUE(cv::Log::Contains("\\x01\\x02")) << "control bytes of the record are escaped in the log";
    EXPECT_FALSE(cv::Log::Contains(std::string(2000, 'x'))) << "the logged record is cut short";
}

TEST_F(CloudSaveTest, SignedOutSaveAndLoadFailAtOnce) {
    // Set before the menu starts, because the sign-in happens during the start. Menu() is not used
    // here, as it expects the sign-in to succeed.
    cv::Services::FindLocal("gamesService")->SetOutcome("Authenticate", "failure");
    StartMenu();
    Frames(2);
    cv::Services::ClearJournal();
    Cloud().SaveToCloud();
    // No frame runs between the call and this check, so the refusal must come within the call
    // itself. The empty journal at the end shows that neither request reached a service.
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("SaveFailed"));
    Cloud().LoadFromCloud();
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("LoadFailed"));
    EXPECT_EQ(cv::Services::Journal().size(), 0u);
}

TEST_F(CloudSaveTest, EveryAnswerOfTheServiceEndsTheChainAsThePlayerShouldSee) {
    struct Case {
        const char* what;
        bool save;
        const char* call;
        const char* outcome;
        const char* log;     // a line the log must hold
        const char* message; // the menu's message afterwards; "" for none
    };
    const Case cases[] = {
        {"picker closed", true, "ShowSelectUI", "cancel", "Error selecting save game: canceled", ""},
        {"picker failed", false, "ShowSelectUI", "failure", "Error selecting save game: failure", ""},
        {"open failed", true, "Open", "failure", "Error opening game: failure", "SaveFailed"},
        {"open failed on a load", false, "Open", "failure", "Error opening game: failure", "LoadFailed"},
        {"commit failed", true, "Commit", "failure", "Error saving game: failure", "SaveFailed"},
        {"read failed", false, "Read", "failure", "Error reading game: failure", "LoadFailed"},
        {"a slow service", true, "Commit", "delay:2", "written", "SaveCompleted"},
        {"the screen cannot be read", true, "", "success", "No image avail", "SaveCompleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cv::Services::Reset();
        Menu();
        if (!c.save) { // a game to pick
            Cloud().SaveToCloud();
            Pass();
        }
        // Set only after the preparing save above. In "open failed on a load" that save opens the
        // game too, and would fail before there was anything to load.
        if (*c.call)
            Saved().SetOutcome(c.call, c.outcome);
        // A marker that also overwrites the message of the preparing save. A closed or failed
        // picker must leave it standing.
        MainMenuManager::Instance()->DisplayMessage("before");
        if (c.save)
            Cloud().SaveToCloud();
        else
            Cloud().LoadFromCloud();
        Pass();
        // With "delay:2" the three frames of Pass() are far too short for an answer, so the panel
        // is still up. The further 2.1 s carry the clock past the two seconds.
        if (std::string(c.outcome).starts_with("delay")) {
            EXPECT_EQ(TextOf("Message"), "before") << "nothing until the service answers";
            EXPECT_TRUE(Shown("ProgressPanel"));
            Seconds(2.1);
        }
        EXPECT_TRUE(cv::Log::Contains(c.log));
        EXPECT_EQ(TextOf("Message"), *c.message ? cv::Localization::Get(c.message) : "before");
        EXPECT_FALSE(Shown("ProgressPanel"));
        // Picks the last case by its log text. A missing picture does not stop the save: the
        // commit still goes out, with an empty cover, and the player sees the save complete.
        if (std::string(c.log) == "No image avail") { // the headless screen cannot be read back
            const std::string& commit = cv::Services::Journal().back();
            EXPECT_TRUE(commit.starts_with("SavedGames.Commit") && commit.ends_with("cover=0")) << commit;
        }
    }
}

TEST_F(CloudSaveTest, AReadThatFindsNoDataIsAFailedLoad) {
    MainMenuManager& menu = Menu();
    menu.DisplayMessage("before");
    // Called directly with a successful status and no bytes, so the outcome depends on the empty
    // data alone and not on a failing service.
    Cloud().SavedGameLoaded(cv::ServiceStatus::SUCCESS, {});
    EXPECT_TRUE(cv::Log::Contains("No data saved to the cloud yet..."));
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("LoadFailed"));
    EXPECT_FALSE(Shown("ProgressPanel"));
}

} // namespace
} // namespace corvane::test
