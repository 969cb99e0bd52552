#include "run/GameManager.h"

#include <functional>
#include <string_view>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/res/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "run/LandManager.h"
#include "run/MapManager.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

// The ad-free edition's application identifier.
constexpr const char* AD_FREE_APP_ID = "com.quellfen.zor";
constexpr float SLOW_TIME_SCALE = 0.2f;

bool Shown(const cv::Object* obj) { return obj && obj->activeSelf(); }

void Show(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

bool IsClipPlaying(const cv::Object* obj) {
    if (!obj || !obj->activeInHierarchy())
        return false;
    auto* anim = obj->GetComponent<cv::Animation>();
    return anim && anim->IsPlaying();
}

cv::Object* FindDescendant(cv::Object* root, const std::string& name) {
    if (!root)
        return nullptr;
    for (cv::Object* child : root->children()) {
        if (child->name == name)
            return child;
        if (cv::Object* found = FindDescendant(child, name))
            return found;
    }
    return nullptr;
}

// A point drawn uniformly inside the unit sphere.
cv::Vec3 InsideUnitSphere() {
    for (;;) {
        cv::Vec3 p{cv::Random::RangeFloat(-1, 1), cv::Random::RangeFloat(-1, 1),
                   cv::Random::RangeFloat(-1, 1)};
        if (p.Length() <= 1)
            return p;
    }
}

// Puts an object's clip back at its first pose, so that a button hidden by its closing clip comes back whole.
void RewindClip(cv::Object* obj, const std::string& clip) {
    auto* anim = obj ? obj->GetComponent<cv::Animation>() : nullptr;
    if (!anim || !anim->GetState(clip))
        return;
    anim->Play(clip); // applies the first pose at once
    anim->Stop();
}

void PlayClip(cv::Object* obj, const std::string& clip) {
    if (auto* anim = obj ? obj->GetComponent<cv::Animation>() : nullptr)
        anim->Play(clip);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Creation: before any other component of the run asks for the instance.

void GameManager::Awake() {
    posSlot = Prefs::GetInt(SaveKeys::SlotPos, 0);
    saveTempString = SaveKeys::SlotPrefix(posSlot);
    noRebirth = Prefs::GetInt(saveTempString + SaveKeys::RebirthCount, 0);

    if (!Prefs::HasKeys())
        Prefs::InitKeys();

    BuildPools();
    artifactTexture.clear();
    for (int n = 1; n <= 20; ++n)
        artifactTexture.push_back(cv::Resources::LoadTexture("texture/artifact/" + std::to_string(n)));

    // The frame rate and screen sleep belong to the program's frame loop (vsync, no screen saver).

    // The stage indexes the tables (its boss is row posStage × 10 + 9): a stage outside the twelve is not
    // played.
    posStage = Prefs::GetInt(SaveKeys::StagePos, 0);
    if (posStage < 0 || posStage >= SaveKeys::STAGE_COUNT) {
        cv::Log::Warning("StagePos out of range: " + std::to_string(posStage) + ", stage 1 is played");
        posStage = 0;
    }
    MonsterLevel = posStage * 10 + 1;
    coinAmount = 0;
    curScore = 0;
    highScore = 0;

    adsEnabled = cv::Settings::GetString("app.id") != AD_FREE_APP_ID;
    selectedChar = Prefs::GetInt(saveTempString + SaveKeys::SelectCharacter, 1);

    // Every entry into a stage counts one try, stored at once.
    const std::string retryKey = SaveKeys::RetryCountKey(saveTempString, posStage);
    retryCount = Prefs::GetInt(retryKey, 0) + 1;
    Prefs::SetInt(retryKey, retryCount);

    ports_.adverts->SubscribeRewardVideo();
}

// ---------------------------------------------------------------------------------------------------------
// Start of the run: after every component's creation step.

void GameManager::Start() {
    SetUpAdverts();
    LoadModeAndOptions();
    if (!LoadTables())
        return;
    LoadRunState();
    RefreshShop();
    SetUpControls();
    StartMusic();
    SetUpStage();
    RememberStartPlaces();
    ApplyLoadedState();
    if (adsEnabled)
        ports_.adverts->HideBanner(); // the run starts without the banner
    startGold = coinAmount;
    ShowBossButton();
    ApplyStoredToggles();
}

void GameManager::SetUpAdverts() { ports_.adverts->RequestRewardVideo(); }

void GameManager::LoadModeAndOptions() {
    ports_.options->SetUIforJoyPad();
    LoadMode();
    SetDataMode();
    ports_.options->LoadOption();
}

bool GameManager::LoadTables() {
    if (auto grid = ReadTable(monDB))
        LoadMonsterData(*grid);
    if (!tableErrorText.empty())
        return false;
    if (auto grid = ReadTable(itemDB))
        LoadItemData(*grid);
    if (!tableErrorText.empty())
        return false;
    if (auto grid = ReadTable(characterDB))
        LoadCharacterData(*grid);
    return tableErrorText.empty();
}

void GameManager::LoadRunState() {
    ports_.effects->LoadFx();
    ports_.artifacts->LoadArtifacts();
    ports_.tutorials->LoadTutorial();
    LoadData();
}

void GameManager::RefreshShop() { ports_.shop->RefreshAll(); }

void GameManager::SetUpControls() {
    updateUnit = LandManager::Speed();
    const char* buttons[] = {"HPPotionButton", "ManaPotionButton", "WSkillButton", "SkillButton"};
    cv::Vec3* places[] = {&temp1, &temp2, &temp3, &temp4};
    for (int i = 0; i < 4; ++i)
        if (cv::Object* b = FindMainUI(buttons[i]))
            *places[i] = b->localPosition;
    ports_.options->ApplyButtonLayout();
}

void GameManager::StartMusic() {
    PlayWorldMusic(isEndlessMode ? "sfx_bgm_endless_01" : "sfx_bgm_stage" + std::to_string(posStage + 1),
                   0.35f);
    if (isEndlessMode && objGameover)
        Show(objGameover->FindChild("ShopButton"), false);
}

void GameManager::SetUpStage() {
    PickupMap();
    if (labelStage)
        labelStage->text = "STAGE " + std::to_string(posStage + 1);
    // Endless mode keeps its cap of 63: with a low stage's cap its draws (floored at 30) would have a
    // lower end above the upper one.
    SetStageMonsterMaxLevel();
    PickupMonster();
    AddGold(0); // draws the gold label
}

void GameManager::RememberStartPlaces() {
    decoDropTime = cv::Time::GameTime();
    if (mainCameraTransform)
        originPosition = mainCameraTransform->localPosition;
}

void GameManager::ApplyLoadedState() {
    ports_.artifacts->LoadArtifactState();
    ports_.options->ApplyLanguage();
    // The fast run is offered by the ad-free edition, and by the other on a stage already cleared.
    Show(objSpeedCheck, !adsEnabled || IsClearedStage());
    SaveGold();
    SaveAcquiredGold();
    UpdateProgress(false);
}

void GameManager::ShowBossButton() {
    bCallBoss = Prefs::GetInt(SaveKeys::CallBossKey(saveTempString, posStage), 0);
    if (bCallBoss == 1)
        Show(objBossButton, true);
    const std::size_t bossRow = static_cast<std::size_t>(posStage) * 10 + 9;
    if (objBossButton && bossRow < monsterArray.size())
        if (cv::Object* tex = objBossButton->FindChild("Texture"))
            if (auto* widget = tex->GetComponent<cv::UITexture>())
                widget->SetTexture(monsterArray[bossRow].texture1);
}

void GameManager::ApplyStoredToggles() {
    // Both toggles start off, so a stored 1 turns them on.
    if (Prefs::GetInt(SaveKeys::AutoAttack, 0) == 1)
        AutoCheck();
    if (Prefs::GetInt(SaveKeys::SpeedCheck, 0) == 1)
        SpeedCheck();
}

void GameManager::LoadMode() {
    isEndlessMode = isEliteMode = Prefs::GetString(SaveKeys::GameMode, "") == SaveKeys::GameModeEndless;
}

void GameManager::SetDataMode() {
    if (!isEndlessMode)
        return;
    MonsterLevel = 31;
    MonsterMaxLevel = 63;
    Show(objDistance, true);
    varDistance = Prefs::GetFloat(SaveKeys::distance, 0.0f);
    DistanceProceed(0);
}

// ---------------------------------------------------------------------------------------------------------
// Each frame and each fixed step.

void GameManager::Update() {
    if (gameState != GameState::PAUSE)
        resultData.playTime += cv::Time::DeltaTime();

    if (gameState == GameState::GAMEOVER)
        ports_.tutorials->CheckTutorialViral();
    UpdateChargeBar();

    if (isTimeSlow && cv::Time::RealTime() - timeCheck > timeTerm) {
        timeTerm = 0;
        isTimeSlow = false;
        cv::Time::SetTimeScale(PausedTimeScale());
    }

    if (mainCameraTransform) {
        if (shake_intensity > 0) {
            mainCameraTransform->localPosition =
                originPosition + InsideUnitSphere() * (shake_intensity * cv::kLocalUnitsPerWorldUnit);
            shake_intensity -= shake_decay;
        } else {
            mainCameraTransform->localPosition = originPosition;
        }
    }

    if (Shown(objTipTooltip))
        for (const cv::Touch& touch : cv::Input::Touches())
            if (touch.phase == cv::TouchPhase::BEGAN) {
                DeactiveTutorialTipTooltip();
                break;
            }

    if (cv::Input::GetKeyDown(cv::Key::ESCAPE))
        BackKey();

    // In PLAY, key V is the hero's skill attack and key S uses the held special item.
    if (gameState == GameState::PLAY && cv::Input::GetKeyDown(cv::Key::V))
        ports_.hero->SkillAttack(0);
    if (gameState == GameState::PLAY && cv::Input::GetKeyDown(cv::Key::S))
        UseSpecialItem();
}

void GameManager::FixedUpdate() {
    if (!bScroll)
        return;
    PickupDeco();
    PickupMonster();
    PickupBonfire();
    DistanceProceed(updateUnit);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (!Shown(objGameover))
            ActivePause();
    } else {
        ports_.options->ApplyButtonLayout();
    }
}

void GameManager::BackKey() {
    if (IsOptionWindowOpen()) {
        CloseOption();
    } else if (IsArtifactInvenOpen()) {
        CloseArtifactInven();
    } else if (DeactivePopup()) {
        return; // a tip was closed: nothing more
    } else if (Shown(objPause)) {
        DisablePause();
    } else if (gameState == GameState::PLAY) {
        ActivePause();
    } else if (gameState == GameState::SHOP) {
        CloseShop();
    } else if (Shown(objGotoMenu)) {
        CancelMainMenu();
    } else if (Shown(objRebirth)) {
        CancelRebirth();
    } else if (Shown(objGameover)) {
        GotoMainMenu();
    }
}

// A slow that ends under the pause panel, a tip or a dialog leaves the game stopped: those keep the run in
// PAUSE at time scale 0.
float GameManager::PausedTimeScale() const { return gameState == GameState::PAUSE ? 0.0f : 1.0f; }

// ---------------------------------------------------------------------------------------------------------
// Panels and transitions.

void GameManager::OpenShop() {
    if (gameState == GameState::GETARTIFACT)
        return;
    if (IsGameoverAnimationPlaying() || Shown(objTipShop) || Shown(objRebirth))
        return;
    Show(objShop, true);
    ports_.shop->CharacterUpdate();
    gameState = GameState::SHOP;
}

bool GameManager::IsShopOpen() const { return Shown(objShop); }

void GameManager::CloseShop() {
    Show(objShop, false);
    isChangedGrade = false;
    if (Shown(objPause))
        Show(objPause, false);
    gameState = isEndlessMode ? GameState::BREAKTIME : GameState::GAMEOVER;
    PlayMenuSound();
}

void GameManager::ActivePause() {
    if (gameState != GameState::PLAY && gameState != GameState::PAUSE)
        return;
    if (isGetArtifact || IsStageTitlePlaying())
        return;
    Show(objPause, true);
    cv::Time::SetTimeScale(0);
    gameState = GameState::PAUSE;
    ports_.adverts->ShowBanner();
}

void GameManager::DisablePause() {
    Show(objPause, false);
    gameState = GameState::PLAY;
    cv::Time::SetTimeScale(1);
    PlayMenuSound();
    ports_.adverts->HideBanner();
}

void GameManager::OpenOption() {
    if (gameState != GameState::PLAY && gameState != GameState::PAUSE &&
        gameState != GameState::GETARTIFACT && gameState != GameState::CLEAR)
        return;
    Show(objMainUI, false);
    ports_.options->OpenOption();
    Show(objOptionWindow, true);
}

void GameManager::CloseOption() {
    ports_.options->CloseOption();
    Show(objOptionWindow, false);
    Show(objMainUI, true);
    PlayMenuSound();
}

void GameManager::OpenArtifactInven() {
    ports_.artifacts->FillInventory();
    Show(objArtifactInven, true);
    ports_.adverts->HideBanner();
}

void GameManager::CloseArtifactInven() {
    Show(objArtifactInven, false);
    ports_.artifacts->LoadCharArtifact(1);
    PlayMenuSound();
    ports_.adverts->ShowBanner();
}

bool GameManager::IsOptionWindowOpen() const { return Shown(objOptionWindow); }
bool GameManager::IsArtifactInvenOpen() const { return Shown(objArtifactInven); }
bool GameManager::IsGameoverAnimationPlaying() const { return IsClipPlaying(objGameover); }
bool GameManager::IsStageTitlePlaying() const { return labelStage && IsClipPlaying(labelStage->gameObject); }

bool GameManager::DeactivePopup() {
    if (Shown(objTutorial)) {
        DeactiveTutorialStart();
    } else if (Shown(objTipDeco)) {
        DeactiveTutorialDeco();
    } else if (Shown(objTipAngel)) {
        DeactiveTutorialTipAngel();
    } else if (Shown(objTipAir)) {
        DeactiveTutorialTipAir();
    } else if (Shown(objTipChest)) {
        DeactiveTutorialTipChest();
        return false;
    } else if (Shown(objTipShop)) {
        DeactiveTutorialShop();
    } else if (Shown(objTipTooltip)) {
        DeactiveTutorialTipTooltip();
    } else {
        return false;
    }
    return true;
}

void GameManager::ResumeFromTip(cv::Object* tip) {
    Show(tip, false);
    gameState = GameState::PLAY;
    cv::Time::SetTimeScale(1);
}

void GameManager::DeactiveTutorialStart() {
    ResumeFromTip(objTutorial);
    ports_.tutorials->ActiveTutorialTipCharge();
}

void GameManager::DeactiveTutorialDeco() { ResumeFromTip(objTipDeco); }

void GameManager::DeactiveTutorialTipAngel() {
    ResumeFromTip(objTipAngel);
    ports_.angel->SetAngelSpeed(0.5f);
}

void GameManager::DeactiveTutorialTipAir() { ResumeFromTip(objTipAir); }
void GameManager::DeactiveTutorialTipChest() { ResumeFromTip(objTipChest); }

void GameManager::DeactiveTutorialShop() {
    Show(objTipShop, false);
    gameState = GameState::GAMEOVER;
    cv::Time::SetTimeScale(1);
    OpenShop();
}

void GameManager::DeactiveTutorialTipTooltip() { Show(objTipTooltip, false); }

void GameManager::OpenGotoMenu() { Show(objGotoMenu, true); }

void GameManager::CancelMainMenu() {
    Show(objGotoMenu, false);
    gameState = GameState::PLAY;
}

void GameManager::CancelRebirth() { Show(objRebirth, false); }

void GameManager::GotoMainMenu() {
    if (gameState == GameState::SHOP || IsGameoverAnimationPlaying() || Shown(objTipShop) ||
        Shown(objRebirth))
        return;
    Autosave();
    DisablePause();
    // The ambient sound stops with the scene: the sound player's scene guard sees to it.
    ports_.adverts->LeaveRun();
    cv::SceneManager::LoadScene("MenuScene");
}

void GameManager::Quit() { cv::Engine::RequestQuit(); }

// ---------------------------------------------------------------------------------------------------------
// Camera shake, time slow, charge bar, toggles, vibration.

void GameManager::Shake(float t, float d) {
    shake_intensity = t;
    shake_decay = d;
}

void GameManager::TimeSlow(float time) {
    if (time < timeTerm)
        return;
    isTimeSlow = true;
    cv::Time::SetTimeScale(SLOW_TIME_SCALE);
    timeTerm = time;
    timeCheck = static_cast<float>(cv::Time::RealTime());
}

// The hero's own charge time (shorter under the speed effect).
float GameManager::ChargeAttackSpeed() const { return ports_.hero->GetChargeAttackSpeed(); }

void GameManager::UpdateChargeBar() {
    if (!sprChargeBar)
        return;
    const double elapsed = cv::Time::GameTime() - timeButtonA;
    sprChargeBar->SetFillAmount(static_cast<float>(elapsed * 100.0 * (0.01 / ChargeAttackSpeed())));
    if (!bCharge && Shown(objChargeBar) && sprChargeBar->fillAmount() == 1.0f) {
        bCharge = true;
        ports_.hero->OnChargeEffect(); // ignores a second call when the hero started it itself
    }
}

void GameManager::ShowChargeBar(bool on) { Show(objChargeBar, on); }

cv::Object* GameManager::FindMainUI(const std::string& name) const { return FindDescendant(objMainUI, name); }

void GameManager::SetCheckMark(const std::string& button, bool on) {
    if (cv::Object* b = FindMainUI(button))
        Show(b->FindChild("Check"), on);
}

bool GameManager::IsSwordDistance() const { return MonsterOrDecoLeftOf(0); }

bool GameManager::IsFireballDistance() const { return MonsterOrDecoLeftOf(560); }

bool GameManager::MonsterOrDecoLeftOf(float edge) const {
    std::function<bool(cv::Object*)> visit = [&](cv::Object* root) {
        for (cv::Object* obj : root->children()) {
            if (!obj->activeInHierarchy())
                continue; // idle in its pool
            if (obj->localPosition.x < edge &&
                (obj->name == "Deco(Clone)" || ports_.monsters->IsLiveMonster(obj)))
                return true;
            if (visit(obj))
                return true;
        }
        return false;
    };
    return stagePool && visit(stagePool);
}

void GameManager::AutoCheck() {
    bAutoAttack = !bAutoAttack;
    if (bAutoAttack)
        OnAutoAttack();
    else
        OffAutoAttack();
    SetCheckMark("AutoButton", bAutoAttack);
    Prefs::SetInt(SaveKeys::AutoAttack, bAutoAttack ? 1 : 0);
}

void GameManager::OnAutoAttack() { ports_.hero->OnAutoAttack(); }

void GameManager::OffAutoAttack() { ports_.hero->OffAutoAttack(); }

void GameManager::SpeedCheck() {
    bSpeedCheck = !bSpeedCheck;
    if (bSpeedCheck)
        OnSpeedCheck();
    else
        OffSpeedCheck();
    SetCheckMark("SpeedButton", bSpeedCheck);
    Prefs::SetInt(SaveKeys::SpeedCheck, bSpeedCheck ? 1 : 0);
}

void GameManager::OnSpeedCheck() { ports_.hero->SetSpeed(30, 4.285714f); }

void GameManager::OffSpeedCheck() { ports_.hero->SetSpeed(15, 2.142857f); }

void GameManager::SetSpeedCheck() {
    cv::Object* button = FindMainUI("SpeedButton");
    if (Shown(button ? button->FindChild("Check") : nullptr))
        OnSpeedCheck();
    else
        OffSpeedCheck();
}

void GameManager::Vibrate(float power, float time, bool bStroke) {
    (void)power; // the device is never vibrated: only the request is gated and timed
    if (gameState == GameState::PAUSE || !bStroke)
        return;
    if (Prefs::GetInt(SaveKeys::optionVibrate, 1) != 1)
        return;
    Invoke("CancelVibration", time);
}

void GameManager::CancelVibration() {}

bool GameManager::IsChance(int rate) { return cv::Random::IsChance(rate); }

// ---------------------------------------------------------------------------------------------------------
// The Go and Shop buttons; the stage holder.

void GameManager::EnablePlauButton() {
    Show(objGoButton, true);
    RewindClip(objGoButton, "GoButton_Close");
}

void GameManager::DisablePlayButton() { Show(objGoButton, false); }

void GameManager::EnableShopButton() {
    cv::Object* button = labelShop ? labelShop->gameObject->parent() : nullptr;
    Show(button, true);
    RewindClip(button, "ShopButton_Close");
}

void GameManager::DisableShopButton() {
    if (labelShop)
        Show(labelShop->gameObject->parent(), false);
}

void GameManager::CloseGoAndShop() {
    PlayClip(objGoButton, "GoButton_Close");
    if (labelShop)
        PlayClip(labelShop->gameObject->parent(), "ShopButton_Close");
    Invoke("DisablePlayButton", 0.5f);
    Invoke("DisableShopButton", 0.5f);
}

namespace {

void ForEachDescendant(cv::Object* root, const std::function<void(cv::Object*)>& fn) {
    if (!root)
        return;
    for (cv::Object* child : root->children()) {
        fn(child);
        ForEachDescendant(child, fn);
    }
}

// Every component of obj that publishes the operation.
void CallAll(cv::Object* obj, std::string_view method) {
    for (const auto& c : obj->components())
        if (c->GetType().FindMethod(method))
            c->CallMethod(method);
}

} // namespace

void GameManager::UpdateSpeed() {
    ForEachDescendant(stagePool, [](cv::Object* o) {
        if (o->name == "Monster(Clone)" || o->name == "Deco(Clone)" || o->name == "Treasure(Clone)" ||
            o->name == "Food(Clone)")
            CallAll(o, "UpdateSpeed");
    });
    updateUnit = LandManager::Speed();
}

float GameManager::GetLandSpeed() const { return LandManager::Speed(); }

void GameManager::SetWorldSpeed(float landSpeed, float mapSpeed) {
    if (cv::Object* obj = cv::Object::Find("LandManager"))
        if (auto* land = obj->GetComponent<LandManager>())
            land->scrollSpeed = landSpeed;
    if (cv::Object* obj = cv::Object::Find("MapManager"))
        if (auto* map = obj->GetComponent<MapManager>())
            map->scrollSpeed = mapSpeed;
    UpdateSpeed();
}

// The panels' click ("sfx_se_ui_menu_01") is still silent: the panels came before the sound player, and
// giving them their click changes what a run sounds like.
void GameManager::PlayMenuSound() {}

float GameManager::GetRateRebirthAbility() const { return 1.0f + 0.2f * static_cast<float>(noRebirth); }

void GameManager::DeactiveAll() {
    ForEachDescendant(stagePool, [this](cv::Object* o) {
        if (o->name == "Monster(Clone)")
            monsterPool.ReturnHandedOut(o);
        else if (o->name == "Deco(Clone)")
            decoPool.ReturnHandedOut(o);
    });
}

} // namespace corvane
