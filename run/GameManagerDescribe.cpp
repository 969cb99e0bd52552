// What scenarios, buttons, delayed calls and animation events reach on the run controller by name.
#include "platform/core/Reflection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "run/GameManager.h"
#include "run/PoolSet.h"
#include "run/RunRefs.h"

namespace corvane {
namespace {

using Builder = cv::TypeBuilder<GameManager>;

// A vector as NAME.x, NAME.y, NAME.z.
template <class Get> void VectorField(Builder& t, const std::string& name, Get get) {
    // Each component is a field of its own, so "monPos" becomes monPos.x, monPos.y and monPos.z.
    // The lambdas return a float by value, which makes the components read-only, and they call get
    // again on each read, so a moved vector shows its new place.
    t.Field(name + ".x", [get](GameManager& g) { return get(g).x; });
    t.Field(name + ".y", [get](GameManager& g) { return get(g).y; });
    t.Field(name + ".z", [get](GameManager& g) { return get(g).z; });
}

// A colour as NAME.r .. NAME.a, in 0..255.
template <class Get> void ColorField(Builder& t, const std::string& name, Get get) {
    // Adding 0.5 before the cast rounds to the nearest whole number: 0.5 gives 127.5 + 0.5 = 128,
    // and 1.0 gives 255.5, cut to 255. There is no clamp, so a component above 1 would come out
    // above 255.
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    // Both get and byte are captured by value, because the registered getter runs long after this
    // function's locals are gone.
    t.Field(name + ".r", [get, byte](GameManager& g) { return byte(get(g).r); });
    t.Field(name + ".g", [get, byte](GameManager& g) { return byte(get(g).g); });
    t.Field(name + ".b", [get, byte](GameManager& g) { return byte(get(g).b); });
    t.Field(name + ".a", [get, byte](GameManager& g) { return byte(get(g).a); });
}

// A reference of the builder's record under the design's name; read-only, as the builder sets it.
template <class T> struct RefName {
    const char* name;
    // A pointer to member names a slot in RunRefs without needing an object. The reference is
    // looked up in the controller at each read, so the tables below can be constants built before
    // any controller exists.
    T* RunRefs::*field;
};
template <class T, std::size_t N> void RefFields(Builder& t, const RefName<T> (&refs)[N]) {
    // The member pointer is copied into the lambda, which then does not depend on the loop's r.
    // The getter returns the pointer by value: a script can follow it but not replace it, and it
    // is null where the scene has no such object.
    for (const RefName<T>& r : refs)
        t.Field(r.name, [field = r.field](GameManager& g) { return g.GetRefs().*field; });
}

} // namespace

// The return type of each lambda decides what a name allows. With "-> T&" the name reads and
// writes the member itself; without it the lambda returns a copy and the name can only be read. A
// write by name goes straight into the member, past any setter and whatever that setter does
// besides, and it saves nothing.
CV_DESCRIBE(GameManager) {
    using G = GameManager;
    // The design's fields, each backed by the part that holds it; a reference keeps it writable by name.
    // State and flow.
    t.Field("gameState", [](G& g) -> GameState& { return g.run_.state_; });
    // Writing this sets the member alone. SetScroll, registered further down, is the way through
    // the controller; gameState and SetState stand in the same relation.
    t.Field("bScroll", [](G& g) -> bool& { return g.run_.scroll_; });
    t.Field("bPlayerDeath", [](G& g) -> bool& { return g.run_.playerDeath_; });
    t.Field("isGetArtifact", [](G& g) -> bool& { return g.run_.getArtifact_; });
    // The slot number and the key prefix on the next line are separate members. Writing one leaves
    // the other as it was, so a script that changes the slot by name has to set both, or the save
    // keys do not follow the number.
    t.Field("posSlot", [](G& g) -> int& { return g.slot_.posSlot_; });
    t.Field("saveTempString", [](G& g) -> std::string& { return g.slot_.prefix_; });
    // Counts from 0, while the high score keys count stages from 1.
    t.Field("posStage", [](G& g) -> int& { return g.slot_.posStage_; });
    t.Field("selectedChar", [](G& g) -> int& { return g.slot_.selectedChar_; });
    t.Field("noRebirth", [](G& g) -> int& { return g.slot_.noRebirth_; });
    t.Field("retryCount", [](G& g) -> int& { return g.slot_.retryCount_; });
    t.Field("adsEnabled", [](G& g) -> bool& { return g.run_.adsEnabled_; });
    t.Field("isEndlessMode", [](G& g) -> bool& { return g.run_.endless_; });
    // The mode and boss flags are split between two parts: elite, level-up, boss-ready and
    // boss-stage belong to schedule_, endless and boss mode to run_. Look up the owner here before
    // moving or renaming one.
    t.Field("isEliteMode", [](G& g) -> bool& { return g.schedule_.eliteMode_; });
    t.Field("isLevelupMode", [](G& g) -> bool& { return g.schedule_.levelUpMode_; });
    t.Field("isBossReady", [](G& g) -> bool& { return g.schedule_.bossReady_; });
    // ClickCallBoss returns at once while the schedule reports a boss stage, and sets that flag
    // itself when it brings a boss. A script that wants a second call to work has to clear it
    // first.
    t.Field("isBossStage", [](G& g) -> bool& { return g.schedule_.bossStage_; });
    t.Field("isBossMode", [](G& g) -> bool& { return g.run_.bossMode_; });
    t.Field("iBossType", [](G& g) -> int& { return g.run_.bossType_; });
    // An int in spite of the b in front, so it has to be read and written as a number and not as a
    // bool.
    t.Field("bCallBoss", [](G& g) -> int& { return g.schedule_.callBoss_; });
    t.Field("cntBoss", [](G& g) -> int& { return g.schedule_.cntBoss_; });

    // The counters from here to bonfireMaxCount are the schedule's own running values and not
    // copies: a write shifts what the schedule next works with.
    t.Field("updateUnit", [](G& g) -> float& { return g.schedule_.unit_; });
    t.Field("decoUpdateCount", [](G& g) -> float& { return g.schedule_.deco_; });
    t.Field("monsterUpdateCount", [](G& g) -> float& { return g.schedule_.monster_; });
    t.Field("monsterEliteCount", [](G& g) -> float& { return g.schedule_.elite_; });
    t.Field("monsterLevelupCount", [](G& g) -> float& { return g.schedule_.levelUp_; });
    t.Field("angelUpdateCount", [](G& g) -> float& { return g.schedule_.angel_; });
    t.Field("bonfireUpdateCount", [](G& g) -> float& { return g.schedule_.bonfire_; });
    t.Field("bonfireMaxCount", [](G& g) -> float& { return g.schedule_.bonfireMax_; });
    // A write changes the level in memory, leaves MonsterMaxLevel alone and stores nothing;
    // SaveMonsterLv does the storing.
    t.Field("MonsterLevel", [](G& g) -> int& { return g.schedule_.level_; });
    t.Field("MonsterMaxLevel", [](G& g) -> int& { return g.schedule_.maxLevel_; });
    t.Field("varDistance", [](G& g) -> float& { return g.schedule_.distance_; });
    // A double, unlike the float counters above. The count that goes with it in decoCombo_ is
    // registered much further down, as decoDropCount.
    t.Field("decoDropTime", [](G& g) -> double& { return g.decoCombo_.last_; });

    // Gold is 64 bits wide here and in the save, where it goes through SetLong and GetLong;
    // narrowing it to int on the way would cut large amounts.
    t.Field("coinAmount", [](G& g) -> int64_t& { return g.wallet_.gold_; });
    t.Field("startGold", [](G& g) -> int64_t& { return g.wallet_.startGold_; });
    t.Field("curScore", [](G& g) -> int& { return g.score_.score_; });
    t.Field("highScore", [](G& g) -> int& { return g.score_.highScore_; });
    t.Field("GradeCount", [](G& g) -> int& { return g.score_.gradeCount_; });
    t.Field("isChangedGrade", [](G& g) -> bool& { return g.score_.changedGrade_; });
    // The dot is simply part of the name. No field called resultData is registered, so each total
    // has to be asked for by its full name.
    t.Field("resultData.deathCount", [](G& g) -> int& { return g.score_.result_.deathCount; });
    t.Field("resultData.goldAmount", [](G& g) -> int64_t& { return g.score_.result_.goldAmount; });
    t.Field("resultData.maxKill", [](G& g) -> int& { return g.score_.result_.maxKill; });
    t.Field("resultData.killTotal", [](G& g) -> int& { return g.score_.result_.killTotal; });
    t.Field("resultData.playTime", [](G& g) -> double& { return g.score_.result_.playTime; });
    t.Field("resultData.saveKingdom", [](G& g) -> int& { return g.score_.result_.saveKingdom; });
    t.Field("tempLastGold", [](G& g) -> int64_t& { return g.wallet_.lastGold_; });
    t.Field("isMillion", [](G& g) -> bool& { return g.wallet_.isMillion_; });
    t.Field("isRich", [](G& g) -> bool& { return g.wallet_.isRich_; });
    t.Field("clearTime", [](G& g) -> int& { return g.score_.clearTime_; });
    t.Field("isCanEndingTouch", [](G& g) -> bool& { return g.run_.endingTouch_; });
    t.Field("isBadEnding", [](G& g) -> bool& { return g.end_.badEnding_; });
    t.Field("requireGems", [](G& g) -> int& { return g.end_.requireGems_; });
    t.Field("gameStateText", [](G& g) -> std::string& { return g.slot_.gameStateText_; });
    // Autosave compares the wallet's gold with its marker and writes when they differ. Setting
    // this to another number makes the next Autosave outside GAMEOVER and BREAKTIME store the gold
    // even if none was earned.
    t.Field("autosaveGold", [](G& g) -> int64_t& { return g.wallet_.autosaveGold_; });
    t.Field("autosaveScore", [](G& g) -> int& { return g.score_.autosaveScore_; });

    // Returned by value, like the references in the tables below: the object can be reached and
    // changed through the pointer, but the controller cannot be given another one.
    t.Field("mainCameraTransform", [](G& g) { return g.refs_.mainCameraTransform; });
    // The shake's origin is read-only by name, while its intensity and decay on the next two lines
    // can be written.
    VectorField(t, "originPosition", [](G& g) { return g.shake_.origin_; });
    t.Field("shake_intensity", [](G& g) -> float& { return g.shake_.intensity_; });
    t.Field("shake_decay", [](G& g) -> float& { return g.shake_.decay_; });
    t.Field("isTimeSlow", [](G& g) -> bool& { return g.slow_.active_; });
    t.Field("timeCheck", [](G& g) -> float& { return g.slow_.start_; });
    t.Field("timeTerm", [](G& g) -> float& { return g.slow_.term_; });
    t.Field("timeButtonA", [](G& g) -> float& { return g.charge_.pressedAt_; });
    t.Field("objChargeBar", [](G& g) { return g.refs_.objChargeBar; });
    t.Field("sprChargeBar", [](G& g) { return g.refs_.sprChargeBar; });
    t.Field("bCharge", [](G& g) -> bool& { return g.charge_.charged_; });
    t.Field("bAutoAttack", [](G& g) -> bool& { return g.run_.autoAttack_; });
    t.Field("bSpeedCheck", [](G& g) -> bool& { return g.run_.speedCheck_; });
    // The names count from 1 and the places from 0, so temp1 is Places()[0] and temp4 is
    // Places()[3]. The layout must therefore keep at least four places.
    VectorField(t, "temp1", [](G& g) { return g.buttonLayout_.Places()[0]; });
    VectorField(t, "temp2", [](G& g) { return g.buttonLayout_.Places()[1]; });
    VectorField(t, "temp3", [](G& g) { return g.buttonLayout_.Places()[2]; });
    VectorField(t, "temp4", [](G& g) { return g.buttonLayout_.Places()[3]; });

    // Scene references, as the builder handed them.
    static constexpr RefName<cv::Object> kRefs[] = {
        {"objMainUI", &RunRefs::objMainUI},
        {"objShop", &RunRefs::objShop},
        {"objShare", &RunRefs::objShare},
        {"objGameover", &RunRefs::objGameover},
        {"objBreaktime", &RunRefs::objBreaktime},
        {"objPause", &RunRefs::objPause},
        {"objGotoMenu", &RunRefs::objGotoMenu},
        {"objBuyPotion", &RunRefs::objBuyPotion},
        {"objRebirth", &RunRefs::objRebirth},
        {"objOptionWindow", &RunRefs::objOptionWindow},
        {"objArtifactInven", &RunRefs::objArtifactInven},
        {"objClearPanel", &RunRefs::objClearPanel},
        {"objEnding", &RunRefs::objEnding},
        {"objRealEnding", &RunRefs::objRealEnding},
        {"objBadEnding", &RunRefs::objBadEnding},
        {"objCredit", &RunRefs::objCredit},
        {"objResult", &RunRefs::objResult},
        {"objWarning", &RunRefs::objWarning},
        {"objBossButton", &RunRefs::objBossButton},
        {"objDistance", &RunRefs::objDistance},
        {"objGoButton", &RunRefs::objGoButton},
        {"objSpeedCheck", &RunRefs::objSpeedCheck},
        {"objTutorial", &RunRefs::objTutorial},
        {"objTipDeco", &RunRefs::objTipDeco},
        {"objTipAngel", &RunRefs::objTipAngel},
        {"objTipAir", &RunRefs::objTipAir},
        {"objTipChest", &RunRefs::objTipChest},
        {"objTipShop", &RunRefs::objTipShop},
        {"objTipTooltip", &RunRefs::objTipTooltip},
        {"objTableError", &RunRefs::objTableError},
        {"objAngel", &RunRefs::objAngel},
        {"objPrincess", &RunRefs::objPrincess},
        {"stagePool", &RunRefs::stagePool},
        {"objectPool", &RunRefs::objectPool},
    };
    // The element type and the length are both deduced from the array, so a new row is registered
    // without a count to keep in step.
    RefFields(t, kRefs);
    static constexpr RefName<cv::UILabel> kLabels[] = {
        {"labelStage", &RunRefs::labelStage},
        {"labelProgress", &RunRefs::labelProgress},
        {"labelShop", &RunRefs::labelShop},
        {"labelScore", &RunRefs::labelScore},
        {"coinLabel", &RunRefs::coinLabel},
        {"hitLabel", &RunRefs::hitLabel},
        {"labelTableError", &RunRefs::labelTableError},
        {"labelKill", &RunRefs::labelKill},
    };
    // Labels need a table of their own because RefName<T> holds members of one pointee type.
    RefFields(t, kLabels);
    // Holds what ShowTableError recorded, without the "The run cannot start:" line that it puts in
    // front for the label and the log.
    t.Field("tableErrorText", [](G& g) -> std::string& { return g.tables_.error_; });

    // The sizes and colours from here to disableColor are RunLook's constants. The controller
    // passed in is ignored, so the answer is the same for each one.
    VectorField(t, "ObjectSize", [](G&) { return RunLook::ObjectSize; });
    VectorField(t, "OneHalfSize", [](G&) { return RunLook::OneHalfSize; });
    VectorField(t, "DoubleSize", [](G&) { return RunLook::DoubleSize; });
    VectorField(t, "Size40", [](G&) { return RunLook::Size40; });
    VectorField(t, "Size64", [](G&) { return RunLook::Size64; });
    VectorField(t, "Size1", [](G&) { return RunLook::Size1; });
    // Gives four whole numbers, from cirticalColor.r to cirticalColor.a, and not the 0 to 1 floats
    // the colour is made of.
    ColorField(t, "cirticalColor", [](G&) { return RunLook::cirticalColor; });
    ColorField(t, "returnColor", [](G&) { return RunLook::returnColor; });
    ColorField(t, "whiteColor", [](G&) { return RunLook::whiteColor; });
    ColorField(t, "orangeColor", [](G&) { return RunLook::orangeColor; });
    ColorField(t, "redColor", [](G&) { return RunLook::redColor; });
    ColorField(t, "greenColor", [](G&) { return RunLook::greenColor; });
    ColorField(t, "activeColor", [](G&) { return RunLook::activeColor; });
    ColorField(t, "disableColor", [](G&) { return RunLook::disableColor; });
    // The font names are writable strings. Changing one does not by itself touch labels that are
    // already set up.
    t.Field("pickupFont", [](G& g) -> std::string& { return g.fonts_.pickupFont; });
    t.Field("unicodeFont", [](G& g) -> std::string& { return g.fonts_.unicodeFont; });
    t.Field("krFont", [](G& g) -> std::string& { return g.fonts_.krFont; });
    t.Field("enFont", [](G& g) -> std::string& { return g.fonts_.enFont; });
    t.Field("ruFont", [](G& g) -> std::string& { return g.fonts_.ruFont; });
    t.Field("jaFont", [](G& g) -> std::string& { return g.fonts_.jaFont; });
    t.Field("chFont", [](G& g) -> std::string& { return g.fonts_.chFont; });
    t.Field("commonFont", [](G& g) -> std::string& { return g.fonts_.commonFont; });
    // Sets the number alone; SetLanguage and LanguageChange are the operations, registered below.
    t.Field("numLang", [](G& g) -> int& { return g.numLang_; });

    // Tables.
    t.Field("monDB", [](G& g) -> std::string& { return g.tables_.monDB_; });
    // Writing an asset name changes the string and nothing else: records already loaded stay in
    // the table until a loader runs again.
    t.Field("itemDB", [](G& g) -> std::string& { return g.tables_.itemDB_; });
    t.Field("characterDB", [](G& g) -> std::string& { return g.tables_.characterDB_; });
    t.Field("foodDB", [](G& g) -> std::string& { return g.tables_.foodDB_; });
    // Counted at each read, so it is 0 until a load has filled the table, and cast to int for the
    // scripts. ClickCallBoss takes row stage * 10 - 1, so a boss for stage 3 is row 29 and needs a
    // length of at least 30.
    t.Field("monsterArray.Length", [](G& g) { return static_cast<int>(g.tables_.Monsters().size()); });
    t.Field("itemArray.Length", [](G& g) { return static_cast<int>(g.tables_.Items().size()); });
    t.Field("charArray.Length", [](G& g) { return static_cast<int>(g.tables_.Characters().size()); });
    t.Field("foodArray.Length", [](G& g) { return static_cast<int>(g.tables_.Foods().size()); });

    // Pools: the texture lists and each kind's last hand-out.
    t.Field("decoTexture.Length", [](G& g) { return static_cast<int>(g.pools_.DecoTextures().size()); });
    // The texture lists answer with their size alone; a script cannot reach a single texture
    // through these names.
    t.Field("treasureTexture.Length",
            [](G& g) { return static_cast<int>(g.pools_.TreasureTextures().size()); });
    t.Field("specialTexture.Length",
            [](G& g) { return static_cast<int>(g.pools_.SpecialTextures().size()); });
    t.Field("artifactTexture.Length",
            [](G& g) { return static_cast<int>(g.pools_.ArtifactTextures().size()); });
    // Row i of the name table and last_[i] must mean the same kind, so both have to keep one
    // order. A kind without a name for its last hand-out is skipped. The index is captured by
    // value because the getter runs after the loop has ended, and the reference to the pointer
    // makes these names writable, unlike the scene references.
    for (std::size_t i = 0; i < kPoolKinds; ++i)
        if (const char* last = PoolNameTable()[i].last)
            t.Field(last, [i](G& g) -> cv::Object*& { return g.pools_.last_[i]; });
    // The placed_ vectors are read-only by name: a script can check where something was put but
    // cannot move it from here.
    VectorField(t, "decoPos", [](G& g) { return g.placed_.decoPos; });
    VectorField(t, "monPos", [](G& g) { return g.placed_.monPos; });
    VectorField(t, "bonfirePos", [](G& g) { return g.placed_.bonfirePos; });
    VectorField(t, "fireballPos", [](G& g) { return g.placed_.fireballPos; });
    VectorField(t, "bombPos", [](G& g) { return g.placed_.bombPos; });
    VectorField(t, "meteoPos", [](G& g) { return g.placed_.meteoPos; });
    VectorField(t, "temp", [](G& g) { return g.placed_.temp; });
    VectorField(t, "power", [](G& g) { return g.placed_.power; });
    // hitCount and timeHitCount belong to the air combo, while tempHitCount between them lives in
    // placed_; resetting one part leaves the other's value standing.
    t.Field("hitCount", [](G& g) -> int& { return g.airCombo_.count_; });
    t.Field("tempHitCount", [](G& g) -> int& { return g.placed_.tempHitCount; });
    t.Field("timeHitCount", [](G& g) -> double& { return g.airCombo_.last_; });
    VectorField(t, "tempPos", [](G& g) { return g.placed_.tempPos; });

    // Operations.
    t.Method("GetState", &G::GetState);
    // The parameters are taken from the member pointer, so a method registered this way must not
    // be overloaded: &G::SetState would then be ambiguous and need a cast. The string is a
    // separate matter: renaming the method in C++ does not change the name by which scripts and
    // buttons call it.
    t.Method("SetState", &G::SetState);
    t.Method("IsScroll", &G::IsScroll);
    t.Method("SetScroll", &G::SetScroll);
    t.Method("OpenShop", &G::OpenShop);
    t.Method("CloseShop", &G::CloseShop);
    t.Method("ActiveBuyPotion", &G::ActiveBuyPotion);
    t.Method("AcceptBuyPotion", &G::AcceptBuyPotion);
    t.Method("CancelBuyPotion", &G::CancelBuyPotion);
    t.Method("ActivePause", &G::ActivePause);
    t.Method("ChangeUpMenu", &G::ChangeUpMenu);
    t.Method("ChangeDownMenu", &G::ChangeDownMenu);
    t.Method("ChangeLeftMenu", &G::ChangeLeftMenu);
    t.Method("ChangeRightMenu", &G::ChangeRightMenu);
    t.Method("ChangeOverMenu", &G::ChangeOverMenu);
    t.Method("ChangePauseMenu", &G::ChangePauseMenu);
    t.Method("PressedRT", &G::PressedRT);
    t.Method("SetUIforJoyPad", &G::SetUIforJoyPad);
    t.Method("CheckJoyPad", &G::CheckJoyPad);
    // The three menu positions are read through accessors and come back as copies; the
    // ChangeUpMenu family above holds the operations.
    t.Field("posOverMenu", [](G& g) { return g.PosOverMenu(); });
    t.Field("posPauseMenu", [](G& g) { return g.PosPauseMenu(); });
    t.Field("posStartMenu", [](G& g) { return g.PosStartMenu(); });
    t.Method("DisablePause", &G::DisablePause);
    t.Method("OpenOption", &G::OpenOption);
    t.Method("TypeOne", &G::TypeOne);
    // The tutorials, tips and prompts: their flags by their stored names, their operations by theirs.
    for (int i = 0; i < kTutorials; ++i) {
        // The cast relies on the enumerators of Tutorial running from 0 to kTutorials - 1 without
        // a gap.
        const auto tip = static_cast<Tutorial>(i);
        // The field's name is the flag's key in TutorialFlags, so changing a key there also
        // changes the name scripts have to use. The flag is read-only here, and tip is captured by
        // value because it ends with each pass of the loop.
        t.Field(TutorialFlags::Info(tip).key, [tip](G& g) { return g.GetTutorialFlag(tip); });
    }
    t.Method("LoadTutorialState", &G::LoadTutorialState);
    t.Method("CheckTutorialViral", &G::CheckTutorialViral);
    t.Method("ActiveTutorialStart", &G::ActiveTutorialStart);
    t.Method("ActiveTutorialCharacter", &G::ActiveTutorialCharacter);
    t.Method("ActiveTutorialItem", &G::ActiveTutorialItem);
    t.Method("ActiveTutorialTipAbility", &G::ActiveTutorialTipAbility);
    t.Method("ActiveTutorialTipPotion", &G::ActiveTutorialTipPotion);
    t.Method("ActiveTutorialTipAngel", &G::ActiveTutorialTipAngel);
    t.Method("ActiveTutorialTipAir", &G::ActiveTutorialTipAir);
    t.Method("ActiveTutorialTipChest", &G::ActiveTutorialTipChest);
    t.Method("ActiveTutorialTipTooltip", &G::ActiveTutorialTipTooltip);
    t.Method("ActiveTutorialTipShop", &G::ActiveTutorialTipShop);
    t.Method("ActiveTutorialTipDeco", &G::ActiveTutorialTipDeco);
    t.Method("ActiveTutorialTipCharge", &G::ActiveTutorialTipCharge);
    t.Method("ActiveTutorialTipSpecial", &G::ActiveTutorialTipSpecial);
    t.Method("ActiveTutorialViral1", &G::ActiveTutorialViral1);
    t.Method("ActiveTutorialViral2", &G::ActiveTutorialViral2);
    t.Method("ActiveTutorialViral3", &G::ActiveTutorialViral3);
    t.Method("ActiveTutorialViral4", &G::ActiveTutorialViral4);
    t.Method("ActiveTutorialViral5", &G::ActiveTutorialViral5);
    t.Method("DeactiveTutorialCharacter", &G::DeactiveTutorialCharacter);
    t.Method("DeactiveTutorialItem", &G::DeactiveTutorialItem);
    t.Method("DeactiveTutorialTipAbility", &G::DeactiveTutorialTipAbility);
    t.Method("DeactiveTutorialTipPotion", &G::DeactiveTutorialTipPotion);
    t.Method("DeactiveTutorialTipCharge", &G::DeactiveTutorialTipCharge);
    t.Method("DeactiveTutorialTipSpecial", &G::DeactiveTutorialTipSpecial);
    t.Method("DeactiveTutorialViral1", &G::DeactiveTutorialViral1);
    t.Method("DeactiveTutorialViral2", &G::DeactiveTutorialViral2);
    t.Method("DeactiveTutorialViral3", &G::DeactiveTutorialViral3);
    t.Method("DeactiveTutorialViral4", &G::DeactiveTutorialViral4);
    t.Method("DeactiveTutorialViral5", &G::DeactiveTutorialViral5);
    // The character and item prompts have an Accept and a Cancel name; the potion and viral
    // prompts below have Accept alone, so a Cancel name built by analogy would find nothing.
    t.Method("AcceptTutorialCharacter", &G::AcceptTutorialCharacter);
    t.Method("CancelTutorialCharacter", &G::CancelTutorialCharacter);
    t.Method("AcceptTutorialItem", &G::AcceptTutorialItem);
    t.Method("CancelTutorialItem", &G::CancelTutorialItem);
    t.Method("AcceptTutorialPotion", &G::AcceptTutorialPotion);
    t.Method("AcceptTutorialViral1", &G::AcceptTutorialViral1);
    t.Method("AcceptTutorialViral2", &G::AcceptTutorialViral2);
    t.Method("AcceptTutorialViral3", &G::AcceptTutorialViral3);
    t.Method("AcceptTutorialViral4", &G::AcceptTutorialViral4);
    t.Method("AcceptTutorialViral5", &G::AcceptTutorialViral5);
    t.Method("SetLanguage", &G::SetLanguage);
    t.Method("LocalizeProceed", &G::LocalizeProceed);
    t.Method("LanguageChange", &G::LanguageChange);
    t.Method("TypeTwo", &G::TypeTwo);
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
    // This name and DeactiveTutorialShop lack the "Tip" that ActiveTutorialTipDeco and
    // ActiveTutorialTipShop carry, so a closing name cannot be derived by swapping the front of
    // the opening one.
    t.Method("DeactiveTutorialDeco", &G::DeactiveTutorialDeco);
    t.Method("DeactiveTutorialTipAngel", &G::DeactiveTutorialTipAngel);
    t.Method("DeactiveTutorialTipAir", &G::DeactiveTutorialTipAir);
    t.Method("DeactiveTutorialTipChest", &G::DeactiveTutorialTipChest);
    t.Method("DeactiveTutorialShop", &G::DeactiveTutorialShop);
    t.Method("DeactiveTutorialTipTooltip", &G::DeactiveTutorialTipTooltip);
    // Takes two numbers; ClickCallBoss passes 0.2 and 0.005 for the boss's entrance.
    t.Method("Shake", &G::Shake);
    t.Method("TimeSlow", &G::TimeSlow);
    t.Method("UpdateChargeBar", &G::UpdateChargeBar);
    t.Method("AutoCheck", &G::AutoCheck);
    t.Method("UseSpecialItem", &G::UseSpecialItem);
    t.Method("SetSpecialItem", &G::SetSpecialItem);
    // The field behind SetSpecialItem's subject can also be written directly, which skips that
    // method.
    t.Field("typeSpecial", [](G& g) -> int& { return g.run_.special_; });
    t.Method("OnAutoAttack", &G::OnAutoAttack);
    t.Method("OffAutoAttack", &G::OffAutoAttack);
    t.Method("SpeedCheck", &G::SpeedCheck);
    t.Method("OnSpeedCheck", &G::OnSpeedCheck);
    t.Method("OffSpeedCheck", &G::OffSpeedCheck);
    t.Method("SetSpeedCheck", &G::SetSpeedCheck);
    t.Method("Vibrate", &G::Vibrate);
    t.Method("CancelVibration", &G::CancelVibration);
    // The string repeats the method's own spelling, and a button or scenario has to use the same
    // letters to find it.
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
    // A member pointer carries no default arguments, so a call by name has to supply each
    // parameter. For this one they are a text, the seconds it stands and a number, as in
    // ReadyCallBoss, which passes 3 and 0.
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
    // More than a read: on a slot whose stored state is new it resets the totals and writes the
    // starting items, potions and results to the save before it loads the hero.
    t.Method("LoadData", &G::LoadData);
    // The continuing half of LoadData: gold and hero, without the result totals, the grade count
    // or the high score.
    t.Method("GameContinueGetData", &G::GameContinueGetData);
    // Stores gold, monster level and hero. Result totals and the stage's high score are not part
    // of it and have their own methods below.
    t.Method("SaveData", &G::SaveData);
    t.Method("Autosave", &G::Autosave);
    t.Method("SaveGold", &G::SaveGold);
    t.Method("SaveAcquiredGold", &G::SaveAcquiredGold);
    // Changes memory alone; the stored totals stay as they were until SaveResultData follows.
    t.Method("InitResultData", &G::InitResultData);
    t.Method("SaveResultData", &G::SaveResultData);
    t.Method("LoadResultData", &G::LoadResultData);
    t.Method("SaveHighscore", &G::SaveHighscore);
    t.Method("LoadHighscore", &G::LoadHighscore);
    t.Method("SaveMonsterLv", &G::SaveMonsterLv);
    t.Method("LoadGradeCount", &G::LoadGradeCount);

    // The scrolling world.
    t.Field("decoDropCount", [](G& g) -> int& { return g.decoCombo_.count_; });
    t.Field("weatherState", [](G& g) -> int& { return g.run_.weather_; });
    t.Field("countAppearChest", [](G& g) -> int& { return g.run_.appearChest_; });
    VectorField(t, "monRotation", [](G& g) { return g.placed_.monRotation; });
    t.Field("bNewbie", [](G& g) -> bool& { return g.run_.newbie_; });
    t.Field("bAngelStone", [](G& g) -> bool& { return g.run_.angelStone_; });
    t.Method("ShowKillLabel", &G::ShowKillLabel);
    t.Method("HideKillLabel", &G::HideKillLabel);
    // The raw count of the streak. GetMonsterKillCount asks the streak for its count at the
    // present game time, so the two can differ; a check on the live streak should use the method.
    t.Field("killCount", [](G& g) -> int& { return g.killStreak_.count_; });
    t.Field("timeKill", [](G& g) -> double& { return g.killStreak_.last_; });
    t.Method("GetMonsterKillCount", &G::GetMonsterKillCount);
    t.Method("AddKillMonster", &G::AddKillMonster);
    t.Method("GetMaxKill", &G::GetMaxKill);
    // Unlike a write to resultData.maxKill, this also stores the number at once.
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
    t.Method("IsAngelFlying", &G::IsAngelFlying);
    t.Method("ReadyCallBoss", &G::ReadyCallBoss);
    // ReadyCallBoss schedules this by its string, 3 seconds after the first message. Without this
    // entry the delayed call would have no method to find, and the compiler would not notice.
    t.Method("SecondMessage", &G::SecondMessage);
    // Takes a stage number, where 0 stands for the slot's present stage. Stage 2 uses monster row
    // 2 * 10 - 1 = 19. A row outside the table logs a warning and changes nothing, so the button
    // stays usable.
    t.Method("ClickCallBoss", &G::ClickCallBoss);
    // Walks the stage pool down through its children and stops at the first live monster of level
    // 60 or more. An inactive object is passed over together with everything below it.
    t.Method("IsThereDragon", &G::IsThereDragon);
    // Does nothing while the ending panel is already active, so a repeated call does not count the
    // kingdom twice or schedule a second result screen.
    t.Method("ShowEnding", &G::ShowEnding);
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
    // Game over, retry, keep on, rebirth and the endings.
    t.Method("GameOverSetData", &G::GameOverSetData);
    t.Method("Retry", &G::Retry);
    t.Method("ClickRetry", &G::ClickRetry);
    t.Method("Keepon", &G::Keepon);
    t.Method("EndGame", &G::EndGame);
    t.Method("EndingSetData", &G::EndingSetData);
    t.Method("ClickRebirth", &G::ClickRebirth);
    t.Method("Rebirth", &G::Rebirth);
    t.Method("RebirthSetData", &G::RebirthSetData);
    t.Method("RebirthRetry", &G::RebirthRetry);
    t.Method("InitRetryCount", &G::InitRetryCount);
    t.Method("DisplayRetryCount", &G::DisplayRetryCount);
    t.Method("GetRateRebirthAbility", &G::GetRateRebirthAbility);
    t.Method("ReviveCharacter", &G::ReviveCharacter);
    // ShowEnding schedules this by its string, 6 seconds after the panel opens, so the name here
    // and the one there have to stay the same.
    t.Method("OpenResult", &G::OpenResult);
    // The wallet.
    t.Method("GetHaveGold", &G::GetHaveGold);
    // Goes through the controller, where a write to coinAmount sets the wallet's number directly.
    t.Method("SetHaveGold", &G::SetHaveGold);
    t.Method("AddGold", &G::AddGold);
    t.Method("SpendMoney", &G::SpendMoney);
    t.Method("CheckMoney", &G::CheckMoney);
    // The acquired gold is a total of the run's results with its own save key, kept apart from the
    // gold in the wallet.
    t.Method("AddAcquiredGold", &G::AddAcquiredGold);
    t.Method("SpendGem", &G::SpendGem);
    t.Method("SpendKey", &G::SpendKey);
    t.Method("GetRewardGold", &G::GetRewardGold);
    // The adverts: the watch buttons and the retry interstitial.
    t.Method("ShowVideoAds", &G::ShowVideoAds);
    t.Method("ClickVideoForGem", &G::ClickVideoForGem);
    t.Method("ClickVideoForGold", &G::ClickVideoForGold);
    t.Method("ShowRetryInterstitialAd", &G::ShowRetryInterstitialAd);
    t.Method("ProceedLunarNewYearEvent", &G::ProceedLunarNewYearEvent);
    t.Method("ActiveShare", &G::ActiveShare);
    t.Method("DeactiveShare", &G::DeactiveShare);
    t.Method("ShareFacebook", &G::ShareFacebook);
    t.Method("ShareTwitter", &G::ShareTwitter);
    t.Method("ShareSnapshot", &G::ShareSnapshot);
    t.Method("ScreenshotPause", &G::ScreenshotPause);
    // Score, statistics, the result screen and the grade.
    t.Method("GetCurScore", &G::GetCurScore);
    t.Method("SetCurScore", &G::SetCurScore);
    t.Method("GetHighscore", &G::GetHighscore);
    t.Method("SetHighscore", &G::SetHighscore);
    t.Method("UpdateScore", &G::UpdateScore);
    t.Method("SaveScore", &G::SaveScore);
    t.Method("LoadCurScore", &G::LoadCurScore);
    t.Method("AddDeath", &G::AddDeath);
    // ShowEnding already calls this once, so a scenario that shows the ending need not call it as
    // well.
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
