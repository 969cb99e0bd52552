// What scenarios, buttons, delayed calls and animation events reach on the run controller by name.
#include "platform/core/Reflection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

using Builder = cv::TypeBuilder<GameManager>;

// A vector as NAME.x, NAME.y, NAME.z.
template <class Get> void VectorField(Builder& t, const std::string& name, Get get) {
    t.Field(name + ".x", [get](GameManager& g) { return get(g).x; });
    t.Field(name + ".y", [get](GameManager& g) { return get(g).y; });
    t.Field(name + ".z", [get](GameManager& g) { return get(g).z; });
}

// A colour as NAME.r .. NAME.a, in 0..255.
template <class Get> void ColorField(Builder& t, const std::string& name, Get get) {
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    t.Field(name + ".r", [get, byte](GameManager& g) { return byte(get(g).r); });
    t.Field(name + ".g", [get, byte](GameManager& g) { return byte(get(g).g); });
    t.Field(name + ".b", [get, byte](GameManager& g) { return byte(get(g).b); });
    t.Field(name + ".a", [get, byte](GameManager& g) { return byte(get(g).a); });
}

} // namespace

CV_DESCRIBE(GameManager) {
    using G = GameManager;
    // State and flow.
    t.Field("gameState", &G::gameState);
    t.Field("bScroll", &G::bScroll);
    t.Field("bPlayerDeath", &G::bPlayerDeath);
    t.Field("isGetArtifact", &G::isGetArtifact);
    t.Field("posSlot", &G::posSlot);
    t.Field("saveTempString", &G::saveTempString);
    t.Field("posStage", &G::posStage);
    t.Field("selectedChar", &G::selectedChar);
    t.Field("noRebirth", &G::noRebirth);
    t.Field("retryCount", &G::retryCount);
    t.Field("adsEnabled", &G::adsEnabled);
    t.Field("isEndlessMode", &G::isEndlessMode);
    t.Field("isEliteMode", &G::isEliteMode);
    t.Field("isLevelupMode", &G::isLevelupMode);
    t.Field("isBossReady", &G::isBossReady);
    t.Field("isBossStage", &G::isBossStage);
    t.Field("isBossMode", &G::isBossMode);
    t.Field("iBossType", &G::iBossType);
    t.Field("bCallBoss", &G::bCallBoss);
    t.Field("cntBoss", &G::cntBoss);

    t.Field("updateUnit", &G::updateUnit);
    t.Field("decoUpdateCount", &G::decoUpdateCount);
    t.Field("monsterUpdateCount", &G::monsterUpdateCount);
    t.Field("monsterEliteCount", &G::monsterEliteCount);
    t.Field("monsterLevelupCount", &G::monsterLevelupCount);
    t.Field("angelUpdateCount", &G::angelUpdateCount);
    t.Field("bonfireUpdateCount", &G::bonfireUpdateCount);
    t.Field("bonfireMaxCount", &G::bonfireMaxCount);
    t.Field("MonsterLevel", &G::MonsterLevel);
    t.Field("MonsterMaxLevel", &G::MonsterMaxLevel);
    t.Field("varDistance", &G::varDistance);
    t.Field("decoDropTime", &G::decoDropTime);

    t.Field("coinAmount", &G::coinAmount);
    t.Field("startGold", &G::startGold);
    t.Field("curScore", &G::curScore);
    t.Field("highScore", &G::highScore);
    t.Field("GradeCount", &G::GradeCount);
    t.Field("isChangedGrade", &G::isChangedGrade);
    t.Field("resultData.deathCount", [](G& g) -> int& { return g.resultData.deathCount; });
    t.Field("resultData.goldAmount", [](G& g) -> int64_t& { return g.resultData.goldAmount; });
    t.Field("resultData.maxKill", [](G& g) -> int& { return g.resultData.maxKill; });
    t.Field("resultData.killTotal", [](G& g) -> int& { return g.resultData.killTotal; });
    t.Field("resultData.playTime", [](G& g) -> double& { return g.resultData.playTime; });
    t.Field("resultData.saveKingdom", [](G& g) -> int& { return g.resultData.saveKingdom; });
    t.Field("tempLastGold", &G::tempLastGold);
    t.Field("isMillion", &G::isMillion);
    t.Field("isRich", &G::isRich);
    t.Field("clearTime", &G::clearTime);
    t.Field("isCanEndingTouch", &G::isCanEndingTouch);
    t.Field("gameStateText", &G::gameStateText);
    t.Field("autosaveGold", &G::autosaveGold);
    t.Field("autosaveScore", &G::autosaveScore);

    t.Field("mainCameraTransform", &G::mainCameraTransform);
    VectorField(t, "originPosition", [](G& g) { return g.originPosition; });
    t.Field("shake_intensity", &G::shake_intensity);
    t.Field("shake_decay", &G::shake_decay);
    t.Field("isTimeSlow", &G::isTimeSlow);
    t.Field("timeCheck", &G::timeCheck);
    t.Field("timeTerm", &G::timeTerm);
    t.Field("timeButtonA", &G::timeButtonA);
    t.Field("objChargeBar", &G::objChargeBar);
    t.Field("sprChargeBar", &G::sprChargeBar);
    t.Field("bCharge", &G::bCharge);
    t.Field("bAutoAttack", &G::bAutoAttack);
    t.Field("bSpeedCheck", &G::bSpeedCheck);
    VectorField(t, "temp1", [](G& g) { return g.temp1; });
    VectorField(t, "temp2", [](G& g) { return g.temp2; });
    VectorField(t, "temp3", [](G& g) { return g.temp3; });
    VectorField(t, "temp4", [](G& g) { return g.temp4; });

    // Scene references.
    t.Field("objMainUI", &G::objMainUI);
    t.Field("objShop", &G::objShop);
    t.Field("objGameover", &G::objGameover);
    t.Field("objBreaktime", &G::objBreaktime);
    t.Field("objPause", &G::objPause);
    t.Field("objGotoMenu", &G::objGotoMenu);
    t.Field("objRebirth", &G::objRebirth);
    t.Field("objOptionWindow", &G::objOptionWindow);
    t.Field("objArtifactInven", &G::objArtifactInven);
    t.Field("objClearPanel", &G::objClearPanel);
    t.Field("objEnding", &G::objEnding);
    t.Field("objRealEnding", &G::objRealEnding);
    t.Field("objBadEnding", &G::objBadEnding);
    t.Field("objCredit", &G::objCredit);
    t.Field("objResult", &G::objResult);
    t.Field("objWarning", &G::objWarning);
    t.Field("objBossButton", &G::objBossButton);
    t.Field("objDistance", &G::objDistance);
    t.Field("objGoButton", &G::objGoButton);
    t.Field("objSpeedCheck", &G::objSpeedCheck);
    t.Field("objTutorial", &G::objTutorial);
    t.Field("objTipDeco", &G::objTipDeco);
    t.Field("objTipAngel", &G::objTipAngel);
    t.Field("objTipAir", &G::objTipAir);
    t.Field("objTipChest", &G::objTipChest);
    t.Field("objTipShop", &G::objTipShop);
    t.Field("objTipTooltip", &G::objTipTooltip);
    t.Field("objTableError", &G::objTableError);
    t.Field("labelStage", &G::labelStage);
    t.Field("labelProgress", &G::labelProgress);
    t.Field("labelShop", &G::labelShop);
    t.Field("labelScore", &G::labelScore);
    t.Field("coinLabel", &G::coinLabel);
    t.Field("hitLabel", &G::hitLabel);
    t.Field("labelTableError", &G::labelTableError);
    t.Field("tableErrorText", &G::tableErrorText);

    VectorField(t, "ObjectSize", [](G& g) { return g.ObjectSize; });
    VectorField(t, "OneHalfSize", [](G& g) { return g.OneHalfSize; });
    VectorField(t, "DoubleSize", [](G& g) { return g.DoubleSize; });
    VectorField(t, "Size40", [](G& g) { return g.Size40; });
    VectorField(t, "Size64", [](G& g) { return g.Size64; });
    VectorField(t, "Size1", [](G& g) { return g.Size1; });
    ColorField(t, "cirticalColor", [](G& g) { return g.cirticalColor; });
    ColorField(t, "returnColor", [](G& g) { return g.returnColor; });
    ColorField(t, "whiteColor", [](G& g) { return g.whiteColor; });
    ColorField(t, "orangeColor", [](G& g) { return g.orangeColor; });
    ColorField(t, "redColor", [](G& g) { return g.redColor; });
    ColorField(t, "greenColor", [](G& g) { return g.greenColor; });
    ColorField(t, "activeColor", [](G& g) { return g.activeColor; });
    ColorField(t, "disableColor", [](G& g) { return g.disableColor; });
    t.Field("pickupFont", &G::pickupFont);
    t.Field("unicodeFont", &G::unicodeFont);
    t.Field("krFont", &G::krFont);
    t.Field("enFont", &G::enFont);
    t.Field("ruFont", &G::ruFont);
    t.Field("jaFont", &G::jaFont);
    t.Field("chFont", &G::chFont);
    t.Field("commonFont", &G::commonFont);

    // Tables.
    t.Field("monDB", &G::monDB);
    t.Field("itemDB", &G::itemDB);
    t.Field("characterDB", &G::characterDB);
    t.Field("foodDB", &G::foodDB);
    t.Field("monsterArray.Length", [](G& g) { return static_cast<int>(g.monsterArray.size()); });
    t.Field("itemArray.Length", [](G& g) { return static_cast<int>(g.itemArray.size()); });
    t.Field("charArray.Length", [](G& g) { return static_cast<int>(g.charArray.size()); });
    t.Field("foodArray.Length", [](G& g) { return static_cast<int>(g.foodArray.size()); });

    // Pools.
    t.Field("stagePool", &G::stagePool);
    t.Field("objectPool", &G::objectPool);
    t.Field("decoTexture.Length", [](G& g) { return static_cast<int>(g.decoTexture.size()); });
    t.Field("treasureTexture.Length", [](G& g) { return static_cast<int>(g.treasureTexture.size()); });
    t.Field("specialTexture.Length", [](G& g) { return static_cast<int>(g.specialTexture.size()); });
    t.Field("artifactTexture.Length", [](G& g) { return static_cast<int>(g.artifactTexture.size()); });
    t.Field("objTempDamage", &G::objTempDamage);
    t.Field("objTempDeco", &G::objTempDeco);
    t.Field("objTempMonster", &G::objTempMonster);
    t.Field("objTempCoin", &G::objTempCoin);
    t.Field("objTempGem", &G::objTempGem);
    t.Field("objTempKey", &G::objTempKey);
    t.Field("objTempPotion", &G::objTempPotion);
    t.Field("objTempTreasure", &G::objTempTreasure);
    t.Field("objTempUsedKey", &G::objTempUsedKey);
    t.Field("objTempSpecial", &G::objTempSpecial);
    t.Field("objTempMessage", &G::objTempMessage);
    t.Field("objTempBonfire", &G::objTempBonfire);
    t.Field("objTempFireball", &G::objTempFireball);
    t.Field("objTempBomb", &G::objTempBomb);
    t.Field("objTempMeteo", &G::objTempMeteo);
    t.Field("objTempHornshot", &G::objTempHornshot);
    t.Field("objTempBossFire", &G::objTempBossFire);
    VectorField(t, "decoPos", [](G& g) { return g.decoPos; });
    VectorField(t, "monPos", [](G& g) { return g.monPos; });
    VectorField(t, "bonfirePos", [](G& g) { return g.bonfirePos; });
    VectorField(t, "fireballPos", [](G& g) { return g.fireballPos; });
    VectorField(t, "bombPos", [](G& g) { return g.bombPos; });
    VectorField(t, "meteoPos", [](G& g) { return g.meteoPos; });
    VectorField(t, "temp", [](G& g) { return g.temp; });
    VectorField(t, "power", [](G& g) { return g.power; });
    t.Field("hitCount", &G::hitCount);
    t.Field("tempHitCount", &G::tempHitCount);
    t.Field("timeHitCount", &G::timeHitCount);
    VectorField(t, "tempPos", [](G& g) { return g.tempPos; });

    // Operations.
    t.Method("GetState", &G::GetState);
    t.Method("SetState", &G::SetState);
    t.Method("IsScroll", &G::IsScroll);
    t.Method("SetScroll", &G::SetScroll);
    t.Method("OpenShop", &G::OpenShop);
    t.Method("CloseShop", &G::CloseShop);
    t.Method("ActivePause", &G::ActivePause);
    t.Method("DisablePause", &G::DisablePause);
    t.Method("OpenOption", &G::OpenOption);
    t.Method("CloseOption", &G::CloseOption);
    t.Method("OpenArtifactInven", &G::OpenArtifactInven);
    t.Method("CloseArtifactInven", &G::CloseArtifactInven);
    t.Method("DeactivePopup", &G::DeactivePopup);
    t.Method("OpenGotoMenu", &G::OpenGotoMenu);
    t.Method("CancelMainMenu", &G::CancelMainMenu);
    t.Method("GotoMainMenu", &G::GotoMainMenu);
    t.Method("CancelRebirth", &G::CancelRebirth);
    t.Method("Quit", &G::Quit);
    t.Method("DeactiveTutorialStart", &G::DeactiveTutorialStart);
    t.Method("DeactiveTutorialDeco", &G::DeactiveTutorialDeco);
    t.Method("DeactiveTutorialTipAngel", &G::DeactiveTutorialTipAngel);
    t.Method("DeactiveTutorialTipAir", &G::DeactiveTutorialTipAir);
    t.Method("DeactiveTutorialTipChest", &G::DeactiveTutorialTipChest);
    t.Method("DeactiveTutorialShop", &G::DeactiveTutorialShop);
    t.Method("DeactiveTutorialTipTooltip", &G::DeactiveTutorialTipTooltip);
    t.Method("Shake", &G::Shake);
    t.Method("TimeSlow", &G::TimeSlow);
    t.Method("UpdateChargeBar", &G::UpdateChargeBar);
    t.Method("AutoCheck", &G::AutoCheck);
    t.Method("UseSpecialItem", &G::UseSpecialItem);
    t.Method("SetSpecialItem", &G::SetSpecialItem);
    t.Field("typeSpecial", &G::typeSpecial);
    t.Method("OnAutoAttack", &G::OnAutoAttack);
    t.Method("OffAutoAttack", &G::OffAutoAttack);
    t.Method("SpeedCheck", &G::SpeedCheck);
    t.Method("OnSpeedCheck", &G::OnSpeedCheck);
    t.Method("OffSpeedCheck", &G::OffSpeedCheck);
    t.Method("SetSpeedCheck", &G::SetSpeedCheck);
    t.Method("Vibrate", &G::Vibrate);
    t.Method("CancelVibration", &G::CancelVibration);
    t.Method("EnablePlauButton", &G::EnablePlauButton);
    t.Method("DisablePlayButton", &G::DisablePlayButton);
    t.Method("EnableShopButton", &G::EnableShopButton);
    t.Method("DisableShopButton", &G::DisableShopButton);
    t.Method("CloseGoAndShop", &G::CloseGoAndShop);
    t.Method("UpdateSpeed", &G::UpdateSpeed);
    t.Method("DeactiveAll", &G::DeactiveAll);
    t.Method("DisableSpeedLock", &G::DisableSpeedLock);
    t.Method("DisableAngel", &G::DisableAngel);
    t.Method("LoadMode", &G::LoadMode);
    t.Method("SetDataMode", &G::SetDataMode);
    t.Method("IsChance", &G::IsChance);
    t.Method("DisplayError", &G::DisplayError);
    t.Method("PickupDamage", &G::PickupDamage);
    t.Method("DisplayHitCombo", &G::DisplayHitCombo);
    t.Method("DisappearHitCount", &G::DisappearHitCount);
    t.Method("GetMonsterHitCount", &G::GetMonsterHitCount);
    t.Method("PickupDialogue", &G::PickupDialogue);
    t.Method("PickupFireball", &G::PickupFireball);
    t.Method("PickupBomb", &G::PickupBomb);
    t.Method("PickupMeteo", &G::PickupMeteo);
    t.Method("ShootMeteo", &G::ShootMeteo);
    t.Method("LoadData", &G::LoadData);
    t.Method("GameContinueGetData", &G::GameContinueGetData);
    t.Method("SaveData", &G::SaveData);
    t.Method("Autosave", &G::Autosave);
    t.Method("SaveGold", &G::SaveGold);
    t.Method("SaveAcquiredGold", &G::SaveAcquiredGold);
    t.Method("InitResultData", &G::InitResultData);
    t.Method("SaveResultData", &G::SaveResultData);
    t.Method("LoadResultData", &G::LoadResultData);
    t.Method("SaveHighscore", &G::SaveHighscore);
    t.Method("LoadHighscore", &G::LoadHighscore);
    t.Method("SaveMonsterLv", &G::SaveMonsterLv);
    t.Method("LoadGradeCount", &G::LoadGradeCount);

    // The scrolling world.
    t.Field("decoDropCount", &G::decoDropCount);
    t.Field("weatherState", &G::weatherState);
    t.Field("countAppearChest", &G::countAppearChest);
    VectorField(t, "monRotation", [](G& g) { return g.monRotation; });
    t.Field("bNewbie", &G::bNewbie);
    t.Field("objAngel", &G::objAngel);
    t.Field("labelKill", &G::labelKill);
    t.Method("ShowKillLabel", &G::ShowKillLabel);
    t.Method("HideKillLabel", &G::HideKillLabel);
    t.Field("killCount", &G::killCount);
    t.Field("timeKill", &G::timeKill);
    t.Method("GetMonsterKillCount", &G::GetMonsterKillCount);
    t.Method("AddKillMonster", &G::AddKillMonster);
    t.Method("GetMaxKill", &G::GetMaxKill);
    t.Method("SetMaxKill", &G::SetMaxKill);
    t.Method("PickupMap", &G::PickupMap);
    t.Method("PickupTile", &G::PickupTile);
    t.Method("OnWeather", &G::OnWeather);
    t.Method("OffWeather", &G::OffWeather);
    t.Method("PickupDeco", &G::PickupDeco);
    t.Method("PickupMonster", &G::PickupMonster);
    t.Method("PickupBonfire", &G::PickupBonfire);
    t.Method("DistanceProceed", &G::DistanceProceed);
    t.Method("ActiveAngel", &G::ActiveAngel);
    t.Method("GetMonsterLevel", &G::GetMonsterLevel);
    t.Method("SetMonsterLevel", &G::SetMonsterLevel);
    t.Method("SetStageMonsterMaxLevel", &G::SetStageMonsterMaxLevel);
    t.Method("CheckReadyBoss", &G::CheckReadyBoss);
    t.Method("UpMonster", &G::UpMonster);
    t.Method("UpdateProgress", &G::UpdateProgress);
    t.Method("GetDecoDropRate", &G::GetDecoDropRate);
    t.Method("ActiveBreakTime", &G::ActiveBreakTime);
    t.Method("GetStage", &G::GetStage);
    t.Method("IsClearedStage", &G::IsClearedStage);
    t.Method("GetClearStageCount", &G::GetClearStageCount);
    t.Method("UnlockStage", &G::UnlockStage);
    t.Method("ClearStage", &G::ClearStage);
    t.Method("NextStage", &G::NextStage);
    // The wallet.
    t.Method("GetHaveGold", &G::GetHaveGold);
    t.Method("SetHaveGold", &G::SetHaveGold);
    t.Method("AddGold", &G::AddGold);
    t.Method("SpendMoney", &G::SpendMoney);
    t.Method("CheckMoney", &G::CheckMoney);
    t.Method("AddAcquiredGold", &G::AddAcquiredGold);
    t.Method("SpendGem", &G::SpendGem);
    t.Method("SpendKey", &G::SpendKey);
    t.Method("GetRewardGold", &G::GetRewardGold);
    // Score, statistics, the result screen and the grade.
    t.Method("GetCurScore", &G::GetCurScore);
    t.Method("SetCurScore", &G::SetCurScore);
    t.Method("GetHighscore", &G::GetHighscore);
    t.Method("SetHighscore", &G::SetHighscore);
    t.Method("UpdateScore", &G::UpdateScore);
    t.Method("SaveScore", &G::SaveScore);
    t.Method("LoadCurScore", &G::LoadCurScore);
    t.Method("AddDeath", &G::AddDeath);
    t.Method("AddSaveKingdom", &G::AddSaveKingdom);
    t.Method("IsItBeginning", &G::IsItBeginning);
    t.Method("UpdateResult", &G::UpdateResult);
    t.Method("OnClick", &G::OnClick);
    t.Method("EnableEndingTouch", &G::EnableEndingTouch);
    t.Method("GetGradeCount", &G::GetGradeCount);
    t.Method("GetGrade", &G::GetGrade);
    t.Method("AddGradeCount", &G::AddGradeCount);
    t.Method("UpdateGrade", &G::UpdateGrade);
    t.Method("DisplayGrade", &G::DisplayGrade);
    t.Method("GradeChangedMessage", &G::GradeChangedMessage);
}

} // namespace corvane
