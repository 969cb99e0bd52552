// The run's tables and the slot's saved run.
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/res/Resources.h"
#include "platform/ui/UILabel.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

const cv::Texture* LookUpTexture(const std::string& path) { return cv::Resources::LoadTexture(path); }

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Tables. A table that does not load stops the run with a message naming the asset, row and column.

std::optional<CsvGrid> GameManager::ReadTable(const std::string& asset) {
    std::optional<std::string> text = cv::Resources::LoadText(asset);
    if (!text) {
        ShowTableError("table " + asset + " is missing");
        return std::nullopt;
    }
    return CSVReader::SplitCsvGrid(*text);
}

void GameManager::ShowTableError(const std::string& text) {
    tableErrorText = text;
    cv::Log::Error("The run cannot start: " + text);
    if (labelTableError)
        labelTableError->text = "The run cannot start:\n" + text;
    if (objTableError)
        objTableError->SetActive(true);
    if (objMainUI)
        objMainUI->SetActive(false);
    // Nothing of the run goes on: no frame step of its own, no game time for anyone else.
    SetEnabled(false);
    cv::Time::SetTimeScale(0);
}

void GameManager::LoadMonsterData(const CsvGrid& grid) {
    auto load = corvane::LoadMonsterData(grid, monDB, LookUpTexture, MONSTER_ROWS_NEEDED);
    if (load.ok())
        monsterArray = std::move(load.records);
    else
        ShowTableError(load.error->Text());
}

void GameManager::LoadItemData(const CsvGrid& grid) {
    auto load = corvane::LoadItemData(grid, itemDB, LookUpTexture);
    if (load.ok())
        itemArray = std::move(load.records);
    else
        ShowTableError(load.error->Text());
}

void GameManager::LoadCharacterData(const CsvGrid& grid) {
    auto load = corvane::LoadCharacterData(grid, characterDB, CHARACTER_ROWS_NEEDED);
    if (load.ok())
        charArray = std::move(load.records);
    else
        ShowTableError(load.error->Text());
}

void GameManager::LoadFoodData(const CsvGrid& grid) {
    auto load = corvane::LoadFoodData(grid, foodDB, LookUpTexture);
    if (load.ok())
        foodArray = std::move(load.records);
    else
        ShowTableError(load.error->Text());
}

ITEM GameManager::FindItem(int id) const { return corvane::FindItem(itemArray, id); }

const CharacterProperty& GameManager::GetCharacterRow(int level) const {
    static const CharacterProperty none{};
    if (level < 0 || level >= static_cast<int>(charArray.size()))
        return none;
    return charArray[static_cast<std::size_t>(level)];
}

const cv::Texture* GameManager::GetMonsterTexture() const {
    const int row = MonsterLevel - 1;
    if (row < 0 || row >= static_cast<int>(monsterArray.size()))
        return nullptr;
    return monsterArray[static_cast<std::size_t>(row)].texture1;
}

const cv::Texture* GameManager::GetTreasureTexure(int t) const {
    if (t < 0 || t >= static_cast<int>(treasureTexture.size()))
        return nullptr;
    return treasureTexture[static_cast<std::size_t>(t)];
}

// ---------------------------------------------------------------------------------------------------------
// The slot's saved run. Every per-slot key goes through saveTempString.

void GameManager::LoadData() {
    gameStateText = Prefs::GetString(saveTempString + SaveKeys::GameState, SaveKeys::GameStateNew);
    LoadResultData();
    ports_.artifacts->LoadCharArtifact(0);

    if (gameStateText == SaveKeys::GameStateNew) {
        varDistance = 0;
        DistanceProceed(0);
        InitResultData();
        SaveResultData();
        SaveMonsterLv();
        HeroPort& hero = *ports_.hero;
        if (isEndlessMode)
            hero.InitEndlessMode();
        else
            hero.ItemInit();
        hero.SaveItemAll();
        const int potions = isEndlessMode ? 3 : 1;
        hero.SetHPPotion(potions);
        hero.SetManaPotion(potions);
        hero.SaveCharacterAll();
        // Its load turns the slot's "GameState" into "continue".
        hero.LoadData();
    } else {
        if (isEndlessMode) {
            ports_.shop->SetEndlessPanel();
            bonfireUpdateCount = bonfireMaxCount = cv::Random::RangeFloat(2000, 7000);
        }
        LoadGradeCount();
        GameContinueGetData();
    }
    LoadHighscore();
}

void GameManager::GameContinueGetData() {
    coinAmount = Prefs::GetLong(saveTempString + SaveKeys::gold, coinAmount);
    ports_.hero->LoadData();
}

void GameManager::SaveData() {
    SaveGold();
    SaveMonsterLv();
    ports_.hero->SaveCharacterAll();
}

void GameManager::Autosave() {
    if (coinAmount != autosaveGold && gameState != GameState::GAMEOVER && gameState != GameState::BREAKTIME) {
        SaveGold();
        SaveAcquiredGold();
        autosaveGold = coinAmount;
    }
    if (curScore != autosaveScore && gameState != GameState::SHOP && gameState != GameState::GAMEOVER &&
        gameState != GameState::BREAKTIME)
        autosaveScore = curScore;
    Prefs::SetFloat(saveTempString + SaveKeys::playTime, static_cast<float>(resultData.playTime));
    Prefs::SetInt(saveTempString + SaveKeys::highscore, highScore);
}

void GameManager::SaveGold() { Prefs::SetLong(saveTempString + SaveKeys::gold, coinAmount); }

void GameManager::SaveAcquiredGold() {
    Prefs::SetLong(saveTempString + SaveKeys::goldAmount, resultData.goldAmount);
}

void GameManager::InitResultData() {
    resultData.deathCount = 0;
    resultData.playTime = 0;
    resultData.maxKill = 0;
    resultData.killTotal = 0;
    resultData.goldAmount = 0;
}

void GameManager::SaveResultData() {
    Prefs::SetInt(saveTempString + SaveKeys::deathCount, resultData.deathCount);
    Prefs::SetLong(saveTempString + SaveKeys::goldAmount, resultData.goldAmount);
    Prefs::SetInt(saveTempString + SaveKeys::maxKill, resultData.maxKill);
    Prefs::SetInt(saveTempString + SaveKeys::killTotal, resultData.killTotal);
    Prefs::SetFloat(saveTempString + SaveKeys::playTime, static_cast<float>(resultData.playTime));
    Prefs::SetInt(saveTempString + SaveKeys::saveKingdom, resultData.saveKingdom);
}

void GameManager::LoadResultData() {
    ResultData& r = resultData;
    r.deathCount = Prefs::GetInt(saveTempString + SaveKeys::deathCount, r.deathCount);
    r.goldAmount = Prefs::GetLong(saveTempString + SaveKeys::goldAmount, r.goldAmount);
    r.maxKill = Prefs::GetInt(saveTempString + SaveKeys::maxKill, r.maxKill);
    r.killTotal = Prefs::GetInt(saveTempString + SaveKeys::killTotal, r.killTotal);
    r.playTime = Prefs::GetFloat(saveTempString + SaveKeys::playTime, static_cast<float>(r.playTime));
    r.saveKingdom = Prefs::GetInt(saveTempString + SaveKeys::saveKingdom, r.saveKingdom);
}

void GameManager::SaveHighscore() {
    Prefs::SetInt(SaveKeys::StageHighscoreKey(saveTempString, posStage + 1), highScore);
}

void GameManager::LoadHighscore() {
    highScore = Prefs::GetInt(SaveKeys::StageHighscoreKey(saveTempString, posStage + 1), highScore);
}

void GameManager::SaveMonsterLv() { Prefs::SetInt(saveTempString + SaveKeys::monLv, MonsterLevel); }

int GameManager::GetMonsterKillCount() {
    const double now = cv::Time::GameTime();
    killCount = now - timeKill < 1.0 ? killCount + 1 : 1;
    timeKill = now;
    return killCount;
}

void GameManager::AddKillMonster() {
    ++resultData.killTotal;
    ports_.achievements->ReportKillTotal(resultData.killTotal);
    Prefs::SetInt(saveTempString + SaveKeys::killTotal, resultData.killTotal);
}

void GameManager::SetMaxKill(int count) {
    resultData.maxKill = count;
    Prefs::SetInt(saveTempString + SaveKeys::maxKill, count);
}

void GameManager::LoadGradeCount() { GradeCount = Prefs::GetInt(SaveKeys::gradeCount, GradeCount); }

} // namespace corvane
