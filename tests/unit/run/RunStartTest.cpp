// Creation and start of a run: slot and stage, the try counter, the tables (and what happens when one is
// malformed), and the slot's saved run across a restart of the program.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "combat/CharacterManager.h"
#include "persistence/SaveKeys.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/res/Texture.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "tests/support/CopyWithChecks.h"
#include "tests/support/RunSceneFixture.h"
#include "tests/unit/prefs/TempFolder.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;
using Prefs = EncryptedPlayerPrefs;

class RunStartTest : public RunSceneTest {};

TEST_F(RunStartTest, TheTryIsCountedAndStoredAtCreationBeforeTheStart) {
    Prefs::SetInt("SlotPos", 1);
    Prefs::SetInt("StagePos", 3);
    Prefs::SetInt("Slot1_3retryCount", 4);
    GameManager& gm = Build();
    EXPECT_EQ(Prefs::GetInt("Slot1_3retryCount", 0), 5);
    EXPECT_EQ(gm.GetSlot().Prefix(), "Slot1_");
    EXPECT_EQ(gm.GetMonsterLevel(), 31);
    EXPECT_TRUE(gm.GetRefs().labelStage->text.empty());     // the start sequence has not run yet
    EXPECT_EQ(gm.GetPool(PoolKind::Coin).IdleCount(), 200); // the pools come with the creation step

    Frame();
    EXPECT_EQ(gm.GetSlot().RetryCount(), 5);
    EXPECT_EQ(gm.GetMonsterMaxLevel(), 40);
    EXPECT_EQ(gm.GetRefs().labelStage->text, "STAGE 4");
    EXPECT_EQ(Prefs::GetInt("Slot1_3retryCount", 0), 5); // counted once per entry, not per frame
}

TEST_F(RunStartTest, AStoredStageOutsideTheTwelveIsPlayedAsTheFirst) {
    struct Case {
        int stored, posStage;
    };
    const Case cases[] = {{0, 0}, {11, 11}, {12, 0}, {-1, 0}, {1 << 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetUp();
        Prefs::SetInt("StagePos", c.stored);
        GameManager& gm = Start();
        EXPECT_EQ(gm.GetSlot().PosStage(), c.posStage);
        EXPECT_EQ(gm.GetRefs().labelStage->text, "STAGE " + std::to_string(c.posStage + 1));
        EXPECT_EQ(gm.GetMonsterLevel(), c.posStage * 10 + 1);
        EXPECT_EQ(cv::Log::Contains("stored StagePos = "), c.stored != c.posStage);
    }
}

// The store's check covers a value and its type, not its key: a strength of 5 copied with its two check
// entries onto "SlotPos" passes it. The slot is read once, through its domain, for every controller, so
// slot 0's hero is loaded and kept, and no other slot's keys appear.
TEST_F(RunStartTest, AValueCopiedOntoSlotPosLeavesSlotZerosHeroWhole) {
    Prefs::SetString("Slot0_GameState", "continue");
    Prefs::SetInt("Slot0_str", 5);
    Prefs::SetInt("Slot0_gem", 50);
    Prefs::SetInt("Slot0_key", 7);
    Prefs::SetInt("Slot0_weapon", 2003);
    CopyWithChecks("Slot0_str", "SlotPos");
    ASSERT_EQ(Prefs::GetInt("SlotPos", -1), 5);

    GameManager& gm = StartPlaying();
    Seconds(2);
    gm.Autosave();
    gm.SaveData();
    Frame();

    CharacterManager* hero = CharacterManager::Instance();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(gm.GetSlot().Prefix(), "Slot0_");
    EXPECT_EQ(GetField<std::string>(*hero, "saveTempString"), "Slot0_");
    EXPECT_EQ(hero->GetStr(), 5);
    EXPECT_EQ(hero->GetWeaponID(), 2003);
    EXPECT_EQ(Prefs::GetInt("Slot0_str", -1), 5);
    EXPECT_EQ(Prefs::GetInt("Slot0_gem", -1), 50);
    EXPECT_EQ(Prefs::GetInt("Slot0_key", -1), 7);
    EXPECT_EQ(Prefs::GetInt("Slot0_weapon", -1), 2003);
    EXPECT_EQ(Prefs::GetString("Slot0_GameState"), "continue");
    for (const std::string& key : cv::PrefStore::Current().Keys())
        EXPECT_NE(key.rfind("Slot5_", 0), 0u) << key;
    EXPECT_TRUE(cv::Log::Contains("stored SlotPos = 5 is outside its domain (0..2); it reads as 0"));
}

TEST_F(RunStartTest, PooledObjectsWaitInactiveUnderTheirHolderAtTheirScale) {
    GameManager& gm = Start();
    struct Case {
        ObjectPool& pool;
        cv::Object* holder;
        cv::Vec3 scale;
        const char* name;
    };
    const Case cases[] = {
        {gm.GetPool(PoolKind::Monster), gm.GetRefs().stagePool, RunLook::ObjectSize, "Monster(Clone)"},
        {gm.GetPool(PoolKind::Deco), gm.GetRefs().stagePool, RunLook::ObjectSize, "Deco(Clone)"},
        {gm.GetPool(PoolKind::Treasure), gm.GetRefs().stagePool, RunLook::ObjectSize, "Treasure(Clone)"},
        {gm.GetPool(PoolKind::Gem), gm.GetRefs().objectPool, RunLook::Size40, "Gem(Clone)"},
        {gm.GetPool(PoolKind::Fireball), gm.GetRefs().objectPool, RunLook::Size64, "Fireball(Clone)"},
        {gm.GetPool(PoolKind::Hornshot), gm.GetRefs().objectPool, {1, 1, 1}, "Hornshot(Clone)"}};
    for (const Case& c : cases) {
        cv::Object* obj = c.pool.pop();
        EXPECT_EQ(obj->name, c.name);
        EXPECT_EQ(obj->parent(), c.holder) << c.name;
        EXPECT_EQ(obj->localScale, c.scale) << c.name;
        EXPECT_FALSE(obj->activeSelf()) << c.name;
    }
    // Scenery and special items come with a picture of their own kind.
    auto* deco = gm.GetPool(PoolKind::Deco).pop()->GetComponent<cv::UITexture>();
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(deco->texturePath().rfind("texture/deco/", 0), 0u);
    EXPECT_EQ(gm.GetTreasureTexure(0)->path, "texture/chest/chest_closed");
    EXPECT_EQ(gm.GetTreasureTexure(1)->path, "texture/chest/chest_open");
    EXPECT_EQ(gm.GetTreasureTexure(2), nullptr);
    EXPECT_EQ(gm.GetMonsterTexture()->path, "texture/monster/" + gm.GetTables().Monsters()[0].name + "_1");
    EXPECT_EQ(gm.FindItem(2000).name, gm.GetTables().Items()[0].name);
    EXPECT_TRUE(gm.FindItem(-5).name.empty());
}

// A copy of the shipped tables with one of them replaced, as the asset root of a run.
class BrokenTables {
public:
    BrokenTables(const std::string& table, const std::string& text) {
        fs::create_directories(folder.path + "/tables");
        for (const char* name : {"monster", "item", "character", "food"}) {
            const std::string to = folder.path + "/tables/" + name + ".csv";
            if (name == table) {
                if (text != "<missing>")
                    std::ofstream(to, std::ios::binary) << text;
            } else {
                fs::copy_file(std::string(CORVANE_ASSET_DIR) + "/tables/" + name + ".csv", to);
            }
        }
        // The special items' pictures are checked at creation, before any table is read.
        fs::create_directories(folder.path + "/texture");
        fs::copy(std::string(CORVANE_ASSET_DIR) + "/texture/special", folder.path + "/texture/special",
                 fs::copy_options::recursive);
    }
    static std::string Shipped(const std::string& table) {
        std::ifstream in(std::string(CORVANE_ASSET_DIR) + "/tables/" + table + ".csv", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The shipped table with line `line` (0-based) replaced.
    static std::string WithLine(const std::string& table, int line, const std::string& replacement) {
        std::string text = Shipped(table);
        std::size_t at = 0;
        for (int i = 0; i < line; ++i)
            at = text.find('\n', at) + 1;
        std::size_t end = text.find('\n', at);
        return text.replace(at, end == std::string::npos ? std::string::npos : end - at, replacement);
    }
    cv::test::TempFolder folder;
};

TEST_F(RunStartTest, AMalformedTableStopsTheStartWithItsPlaceOnScreenAndInTheLog) {
    struct Case {
        const char* table;
        std::string text;
        std::vector<std::string> says;
    };
    const std::string monsters = BrokenTables::Shipped("monster");
    const Case cases[] = {
        {"monster",
         BrokenTables::WithLine("monster", 5, "1005,Imp,6,1.5,0,0,41,4,100"),
         {"tables/monster", "row 5", "column 3", "\"1.5\""}},
        {"monster",
         "id,name,level,atk,p_def,m_def,hp,drop_money,up_money\n" + monsters,
         {"tables/monster", "row 0", "column 0", "\"id\""}},
        {"monster", monsters + "\n", {"tables/monster", "row 120", "empty"}},
        {"monster",
         BrokenTables::WithLine("monster", 7, "1017,Imp,8,10,0,0,41,4,100"),
         {"tables/monster", "row 7", "column 0", "1007"}},
        {"monster",
         BrokenTables::WithLine("monster", 3, "1003,Imp,4,10,,0,41,4,100"),
         {"tables/monster", "row 3", "column 4", "empty"}},
        {"item", BrokenTables::WithLine("item", 10, ""), {"tables/item", "row 10", "empty"}},
        {"character",
         BrokenTables::WithLine("character", 20, "20,81,20,200,20,400"),
         {"tables/character", "row 20", "column 6", "missing"}},
        {"monster", "<missing>", {"tables/monster", "missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.says.back());
        BrokenTables assets(c.table, c.text);
        SetUp();
        cv::Resources::SetRoot(assets.folder.path);
        GameManager& gm = Start();

        cv::Object* panel = Find("TableErrorPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeSelf());
        const std::string shown = gm.GetRefs().labelTableError->text;
        for (const std::string& part : c.says) {
            EXPECT_NE(shown.find(part), std::string::npos) << shown;
            EXPECT_NE(gm.GetTables().Error().find(part), std::string::npos) << gm.GetTables().Error();
        }
        bool logged = false;
        for (const cv::LogEntry& e : cv::Log::Entries())
            logged |=
                e.level == cv::LogLevel::ERROR && e.text.find(gm.GetTables().Error()) != std::string::npos;
        EXPECT_TRUE(logged);

        // The run does not go on: no later start step, no frame step, no game time, no play button.
        EXPECT_TRUE(gm.GetRefs().labelStage->text.empty());
        EXPECT_FALSE(gm.enabled());
        EXPECT_FALSE(Active("MainUI"));
        EXPECT_EQ(cv::Time::TimeScale(), 0.0f);
        const float played = gm.GetScores().Result().playTime;
        Frames(10);
        EXPECT_EQ(gm.GetScores().Result().playTime, played);
    }
}

// The special items are told apart by the kind digit in their pictures' names: a set that breaks that
// order stops the start with a message naming the folder and the picture.
TEST_F(RunStartTest, ASpecialItemSetOutOfKindOrderStopsTheStart) {
    BrokenTables assets("monster", BrokenTables::Shipped("monster"));
    const std::string special = assets.folder.path + "/texture/special/";
    fs::rename(special + "item2_scroll.png", special + "item7_scroll.png");
    SetUp();
    cv::Resources::SetRoot(assets.folder.path);
    GameManager& gm = Start();
    EXPECT_NE(gm.GetTables().Error().find("texture/special"), std::string::npos) << gm.GetTables().Error();
    // Sorted by name, the second picture is now the shoes, which carry the digit 3.
    EXPECT_NE(gm.GetTables().Error().find("\"item3_shoes\" must carry the kind digit 2"), std::string::npos)
        << gm.GetTables().Error();
    EXPECT_TRUE(Active("TableErrorPanel"));
    EXPECT_FALSE(gm.enabled());
    EXPECT_TRUE(gm.GetRefs().labelStage->text.empty());
}

TEST_F(RunStartTest, TheShippedTablesLoadWhole) {
    GameManager& gm = Start();
    EXPECT_TRUE(gm.GetTables().Error().empty()) << gm.GetTables().Error();
    EXPECT_FALSE(Active("TableErrorPanel"));
    ASSERT_EQ(gm.GetTables().Monsters().size(), 120u);
    EXPECT_EQ(gm.GetTables().Monsters()[119].id, 1119);
    EXPECT_GE(gm.GetTables().Characters().size(), 21u);
    EXPECT_TRUE(gm.GetTables().Foods().empty()); // the run does not load the food table
}

// What one run of a slot saves, the next run of the same slot loads, through the store on disk.
TEST_F(RunStartTest, ASavedSlotComesBackAfterTheProgramRestarts) {
    cv::test::TempFolder data;
    cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(data.path));
    Prefs::SetInt("SlotPos", 2);
    Prefs::SetInt("StagePos", 5);
    Prefs::SetString("Slot2_GameState", "continue");
    {
        GameManager& gm = Start();
        gm.SetHaveGold(123456789012LL);
        SetField(gm, "resultData.deathCount", 3);
        SetField(gm, "resultData.goldAmount", 987654321098LL);
        SetField(gm, "resultData.maxKill", 17);
        SetField(gm, "resultData.killTotal", 250);
        SetField(gm, "resultData.playTime", 3600.25f);
        SetField(gm, "resultData.saveKingdom", 1);
        gm.SetHighscore(4200);
        gm.SetMonsterLevel(57);
        gm.SaveResultData();
        gm.SaveHighscore();
        gm.SaveData();
        SetField(gm, "resultData.playTime", 3700.5f);
        gm.Autosave();
        Frame(); // the frame's writes land together
    }
    cv::Engine::Reset();
    cv::PrefStore::SetCurrent(nullptr); // the program ends
    SetUp();
    cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(data.path));

    GameManager& gm = Start();
    EXPECT_EQ(gm.GetSlot().Prefix(), "Slot2_");
    EXPECT_EQ(gm.GetSlot().StoredState(), "continue");
    EXPECT_EQ(gm.GetHaveGold(), 123456789012LL);
    EXPECT_EQ(gm.GetWallet().StartGold(), 123456789012LL);
    EXPECT_EQ(gm.GetScores().Result().deathCount, 3);
    EXPECT_EQ(gm.GetScores().Result().goldAmount, 987654321098LL);
    EXPECT_EQ(gm.GetScores().Result().maxKill, 17);
    EXPECT_EQ(gm.GetScores().Result().killTotal, 250);
    EXPECT_GE(gm.GetScores().Result().playTime, 3700.5f);
    EXPECT_EQ(gm.GetScores().Result().saveKingdom, 1);
    EXPECT_EQ(gm.GetHighscore(), 4200);
    EXPECT_EQ(gm.GetSlot().RetryCount(), 2);
    EXPECT_EQ(Prefs::GetInt("Slot2_monLv", 0), 57);
    EXPECT_EQ(Prefs::GetInt("Slot2_highscore", 0), 4200); // the slot menu's copy
    // Written back once by the start, with their integrity entries.
    EXPECT_EQ(Prefs::GetLong("Slot2_gold", 0), 123456789012LL);
    EXPECT_EQ(Prefs::GetLong("Slot2_goldAmount", 0), 987654321098LL);
}

// The text of the floating message the run showed last.
std::string LastMessageText(GameManager& gm) {
    cv::Object* shown = GetField<cv::Object*>(gm, "objTempMessage");
    cv::Object* labelObj = shown ? shown->FindChild("Label") : nullptr;
    auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
    return label ? label->text : "";
}

// A save the game can read but not write (a folder or file without write permission): the run shows the
// saved hero and tells the player, on screen in their language and in the log, that its progress will not
// last. The run is played in a child that gives up root, since root may write anything.
TEST_F(RunStartTest, AReadOnlyStoreShowsTheSavedHeroAndSaysProgressWillNotBeSaved) {
    cv::test::TempFolder data;
    cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(data.path));
    Prefs::SetString("Slot0_GameState", "continue");
    Prefs::SetInt("Slot0_str", 5);
    Prefs::SetInt("Slot0_gem", 50);
    Prefs::SetLong("Slot0_gold", 1234);
    cv::PrefStore::SetCurrent(nullptr); // commits and closes the file
    for (const auto& entry : fs::directory_iterator(data.path))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    cv::Settings::Set("app.language", "German"); // the device's language, which the run takes

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(data.path));
        if (!cv::PrefStore::Current().IsReadOnly())
            _exit(11);
        GameManager& gm = Start();
        CharacterManager* hero = CharacterManager::Instance();
        if (!hero || hero->GetStr() != 5 || hero->GetGem() != 50 || gm.GetHaveGold() != 1234)
            _exit(12);
        if (LastMessageText(gm) != "Der Fortschritt wird nicht gespeichert.")
            _exit(13);
        if (!cv::Log::Contains("progress of this run will not be saved"))
            _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: root kept, 11: writable, 12: hero, 13: notice, 14: log";

    // A store that can be written says nothing.
    fs::permissions(data.path, fs::perms::owner_all);
    SetUp();
    cv::Settings::Set("app.language", "German"); // the device's language, which the run takes
    GameManager& gm = Start();
    EXPECT_NE(LastMessageText(gm), "Der Fortschritt wird nicht gespeichert.");
    EXPECT_FALSE(cv::Log::Contains("will not be saved"));
}

TEST_F(RunStartTest, AutosaveStoresGoldOnlyWhenItChangedAndNotAfterTheRun) {
    GameManager& gm = StartPlaying();
    struct Case {
        GameState state;
        bool goldStored;
    };
    const Case cases[] = {{GameState::PLAY, true},      {GameState::SHOP, true},
                          {GameState::PAUSE, true},     {GameState::CLEAR, true},
                          {GameState::GAMEOVER, false}, {GameState::BREAKTIME, false}};
    int64_t gold = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Prefs::SetLong("Slot0_gold", 1);
        gm.SetState(c.state);
        gm.SetHaveGold(++gold);
        SetField(gm, "resultData.playTime", static_cast<float>(gold));
        gm.Autosave();
        EXPECT_EQ(Prefs::GetLong("Slot0_gold", 0), c.goldStored ? gold : 1);
        EXPECT_EQ(Prefs::GetFloat("Slot0_playTime", 0), static_cast<float>(gold)); // always
    }
    // Unchanged gold is not written again.
    gm.SetState(GameState::PLAY);
    gm.Autosave();
    Prefs::SetLong("Slot0_gold", 1);
    gm.Autosave();
    EXPECT_EQ(Prefs::GetLong("Slot0_gold", 0), 1);
}

TEST_F(RunStartTest, ANewSlotStartsItsStatisticsAtZeroAndStoresThem) {
    Prefs::SetString("Slot0_GameState", "new");
    Prefs::SetInt("Slot0_killTotal", 99);
    Prefs::SetInt("Slot0_saveKingdom", 2);
    Prefs::SetLong("Slot0_gold", 500);
    GameManager& gm = Start();
    EXPECT_EQ(gm.GetScores().Result().killTotal, 0);
    EXPECT_EQ(gm.GetScores().Result().saveKingdom, 2); // the endings reached stay
    EXPECT_EQ(Prefs::GetInt("Slot0_killTotal", -1), 0);
    EXPECT_EQ(gm.GetHaveGold(), 0); // a new slot's gold is not read
    EXPECT_EQ(Prefs::GetInt("Slot0_monLv", 0), 1);
}

} // namespace
} // namespace corvane::test
