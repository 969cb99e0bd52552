// The run's tables and the slot's saved run.
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/res/Resources.h"
#include "platform/ui/UILabel.h"
#include "run/GameData.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Handed to the monster, item and food loaders as their way from a path to a texture; the
// character loader takes none.
const cv::Texture* LookUpTexture(const std::string& path) { return cv::Resources::LoadTexture(path); }

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Tables. A table that does not load stops the run with a message naming the asset, row and column.

std::optional<CsvGrid> GameManager::ReadTable(const std::string& asset) {
    // On nullopt the error screen is already up and the controller disabled, so a caller has only
    // to stop; a second report would replace this message.
    std::optional<std::string> text = cv::Resources::LoadText(asset);
    if (!text) {
        ShowTableError("table " + asset + " is missing");
        return std::nullopt;
    }
    return CSVReader::SplitCsvGrid(*text);
}

// ReadTable and the four loaders below end here when they fail. The text goes into tables_ first,
// so it can be read by name even where the scene has no error label.
void GameManager::ShowTableError(const std::string& text) {
    tables_.SetError(text);
    cv::Log::Error("The run cannot start: " + text);
    if (refs_.labelTableError)
        refs_.labelTableError->text = "The run cannot start:\n" + text;
    if (refs_.objTableError)
        refs_.objTableError->SetActive(true);
    if (refs_.objMainUI)
        refs_.objMainUI->SetActive(false);
    // Nothing of the run goes on: no frame step of its own, no game time for anyone else.
    SetEnabled(false);
    // The time scale is global and does not depend on this object being enabled, so the game stays
    // frozen until something sets it again.
    cv::Time::SetTimeScale(0);
}

void GameManager::LoadMonsterData(const CsvGrid& grid) {
    // The corvane:: is needed: inside the class the bare name means this member function, which
    // hides the free loader. The table takes the records only when the load is ok; on an error it
    // keeps what it had. The three loaders below work the same way.
    auto load = corvane::LoadMonsterData(grid, tables_.MonsterAsset(), LookUpTexture, MONSTER_ROWS_NEEDED);
    if (load.ok())
        tables_.SetMonsters(std::move(load.records));
    else
        ShowTableError(load.error->Text());
}

void GameManager::LoadItemData(const CsvGrid& grid) {
    auto load = corvane::LoadItemData(grid, tables_.ItemAsset(), LookUpTexture);
    if (load.ok())
        tables_.SetItems(std::move(load.records));
    else
        ShowTableError(load.error->Text());
}

void GameManager::LoadCharacterData(const CsvGrid& grid) {
    // Characters, like monsters, are loaded with a needed number of rows; items and foods are
    // loaded without one.
    auto load = corvane::LoadCharacterData(grid, tables_.CharacterAsset(), CHARACTER_ROWS_NEEDED);
    if (load.ok())
        tables_.SetCharacters(std::move(load.records));
    else
        ShowTableError(load.error->Text());
}

void GameManager::LoadFoodData(const CsvGrid& grid) {
    auto load = corvane::LoadFoodData(grid, tables_.FoodAsset(), LookUpTexture);
    if (load.ok())
        tables_.SetFoods(std::move(load.records));
    else
        ShowTableError(load.error->Text());
}

ITEM GameManager::FindItem(int id) const { return tables_.FindItem(id); }

const CharacterProperty& GameManager::GetCharacterRow(int level) const { return tables_.CharacterRow(level); }

const cv::Texture* GameManager::GetMonsterTexture() const {
    return tables_.MonsterTexture(schedule_.Level());
}

const cv::Texture* GameManager::GetTreasureTexure(int t) const {
    return PoolSet::At(pools_.TreasureTextures(), t);
}

// ---------------------------------------------------------------------------------------------------------
// The slot's saved run. Every per-slot key goes through slot_.Prefix().

void GameManager::LoadData() {
    // A slot with no stored state reads as GameStateNew, so its first load takes the new-run
    // branch below.
    slot_.SetStoredState(SaveDomains::GetString(Key(SaveKeys::GameState), SaveKeys::GameStateNew));
    LoadResultData();
    ports_.artifacts->LoadCharArtifact(0);

    if (slot_.StoredState() == SaveKeys::GameStateNew) {
        schedule_.SetDistance(0);
        DistanceProceed(0);
        // LoadResultData above may have brought in an earlier run's totals. They are reset in
        // memory before they are stored; the other way round, the old totals would be written
        // back.
        InitResultData();
        SaveResultData();
        SaveMonsterLv();
        HeroPort& hero = *ports_.hero;
        if (run_.IsEndless())
            hero.InitEndlessMode();
        else
            hero.ItemInit();
        hero.SaveItemAll();
        const int potions = run_.IsEndless() ? 3 : 1;
        hero.SetHPPotion(potions);
        hero.SetManaPotion(potions);
        // Items and potions are set before this save, so that it covers them: 3 of each potion in
        // endless mode, 1 otherwise.
        hero.SaveCharacterAll();
        // Its load turns the slot's "GameState" into "continue".
        hero.LoadData();
    } else {
        if (run_.IsEndless()) {
            ports_.shop->SetEndlessPanel();
            // Drawn anew each time an endless run is continued, between 2000 and 7000, and not
            // read from the save.
            schedule_.SetBonfireInterval(cv::Random::RangeFloat(2000, 7000));
        }
        LoadGradeCount();
        GameContinueGetData();
    }
    LoadHighscore();
}

void GameManager::GameContinueGetData() {
    // Without a stored amount the wallet keeps the gold it already has.
    wallet_.SetGold(SaveDomains::GetLong(Key(SaveKeys::gold), wallet_.Gold()));
    ports_.hero->LoadData();
}

void GameManager::SaveData() {
    SaveGold();
    SaveMonsterLv();
    ports_.hero->SaveCharacterAll();
}

void GameManager::Autosave() {
    const GameState state = run_.State();
    const bool resting = state == GameState::GAMEOVER || state == GameState::BREAKTIME;
    // The marker spares needless writes. With 150 gold and a marker of 100 both gold keys are
    // written and the marker becomes 150, so the next call skips them. While resting the marker
    // stays behind, and the first call afterwards catches up.
    if (wallet_.Gold() != wallet_.AutosavedGold() && !resting) {
        SaveGold();
        SaveAcquiredGold();
        wallet_.SetAutosavedGold(wallet_.Gold());
    }
    if (score_.Score() != score_.AutosavedScore() && state != GameState::SHOP && !resting)
        score_.SetAutosavedScore(score_.Score());
    // Play time and high score are written on each call, whatever the state. The play time is
    // counted as a double but stored as a float.
    Prefs::SetFloat(Key(SaveKeys::playTime), static_cast<float>(score_.Result().playTime));
    Prefs::SetInt(Key(SaveKeys::highscore), score_.High());
}

void GameManager::SaveGold() { Prefs::SetLong(Key(SaveKeys::gold), wallet_.Gold()); }

void GameManager::SaveAcquiredGold() {
    Prefs::SetLong(Key(SaveKeys::goldAmount), score_.Result().goldAmount);
}

void GameManager::InitResultData() { score_.ResetRun(); }

void GameManager::SaveResultData() {
    const ResultData& r = score_.Result();
    Prefs::SetInt(Key(SaveKeys::deathCount), r.deathCount);
    Prefs::SetLong(Key(SaveKeys::goldAmount), r.goldAmount);
    Prefs::SetInt(Key(SaveKeys::maxKill), r.maxKill);
    Prefs::SetInt(Key(SaveKeys::killTotal), r.killTotal);
    Prefs::SetFloat(Key(SaveKeys::playTime), static_cast<float>(r.playTime));
    Prefs::SetInt(Key(SaveKeys::saveKingdom), r.saveKingdom);
}

void GameManager::LoadResultData() {
    // Works on a copy whose present values serve as defaults, so a missing key leaves its total
    // unchanged, and score_ gets all six in one step.
    ResultData r = score_.Result();
    r.deathCount = SaveDomains::GetInt(Key(SaveKeys::deathCount), r.deathCount);
    r.goldAmount = SaveDomains::GetLong(Key(SaveKeys::goldAmount), r.goldAmount);
    r.maxKill = SaveDomains::GetInt(Key(SaveKeys::maxKill), r.maxKill);
    r.killTotal = SaveDomains::GetInt(Key(SaveKeys::killTotal), r.killTotal);
    r.playTime = SaveDomains::GetFloat(Key(SaveKeys::playTime), static_cast<float>(r.playTime));
    r.saveKingdom = SaveDomains::GetInt(Key(SaveKeys::saveKingdom), r.saveKingdom);
    score_.SetResult(r);
}

void GameManager::SaveHighscore() {
    // PosStage counts from 0 and the key from 1: position 0 is stored as stage 1. LoadHighscore
    // has to build the same key.
    Prefs::SetInt(SaveKeys::StageHighscoreKey(slot_.Prefix(), slot_.PosStage() + 1), score_.High());
}

void GameManager::LoadHighscore() {
    score_.SetHigh(SaveDomains::GetInt(SaveKeys::StageHighscoreKey(slot_.Prefix(), slot_.PosStage() + 1),
                                       score_.High()));
}

void GameManager::SaveMonsterLv() { Prefs::SetInt(Key(SaveKeys::monLv), schedule_.Level()); }

int GameManager::GetMonsterKillCount() { return killStreak_.Count(cv::Time::GameTime()); }

void GameManager::AddKillMonster() {
    // The new total goes to the achievements and to the save at once, without waiting for
    // SaveResultData.
    const int total = score_.AddKill();
    ports_.achievements->ReportKillTotal(total);
    Prefs::SetInt(Key(SaveKeys::killTotal), total);
}

void GameManager::SetMaxKill(int count) {
    score_.SetMaxKill(count);
    // Stored as given, with no comparison here, so a caller that wants to keep the larger streak
    // has to compare first.
    Prefs::SetInt(Key(SaveKeys::maxKill), count);
}

void GameManager::LoadGradeCount() {
    // This key has no slot prefix: the grade count is shared by all slots.
    score_.SetGradeCount(SaveDomains::GetInt(SaveKeys::gradeCount, score_.GradeCount()));
}

} // namespace corvane
