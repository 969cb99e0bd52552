#include "run/GameManager.h"

#include <array>
#include <functional>
#include <string_view>

#include "frontend/Edition.h"
#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Rumble.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Backend.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "run/LandManager.h"
#include "run/MapManager.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

constexpr float kNotSavedNoticeSeconds = 3.0f;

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
    const SaveSlot& saved = *ports_.slot;
    slot_.Open(saved.posSlot, saved.prefix, SaveDomains::GetInt(saved.prefix + SaveKeys::RebirthCount, 0));

    if (!Prefs::HasKeys())
        Prefs::InitKeys();

    BuildPools();
    TextureList& artifacts = pools_.ArtifactTextures();
    artifacts.clear();
    for (int n = 1; n <= 20; ++n)
        artifacts.push_back(cv::Resources::LoadTexture("texture/artifact/" + std::to_string(n)));

    // The frame rate and screen sleep belong to the program's frame loop (vsync, no screen saver).

    slot_.SetStage(SaveDomains::GetInt(SaveKeys::StagePos, 0));
    schedule_.SetLevel(slot_.PosStage() * 10 + 1);
    wallet_.SetGold(0);
    score_.SetScore(0);
    score_.SetHigh(0);

    run_.SetAdsEnabled(Edition::AdsWanted());
    slot_.SetSelectedChar(saved.selectCharacter);

    // Every entry into a stage counts one try, stored at once.
    const std::string retryKey = SaveKeys::RetryCountKey(slot_.Prefix(), slot_.PosStage());
    Prefs::SetInt(retryKey, slot_.CountTry(SaveDomains::GetInt(retryKey, 0)));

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
    if (run_.IsAdsEnabled())
        ports_.adverts->HideBanner(); // the run starts without the banner
    wallet_.MarkStart();
    end_.MarkStartKills(score_.Result().killTotal);
    ShowBossButton();
    ApplyStoredToggles();
    TellIfProgressIsNotSaved();
}

void GameManager::SetUpAdverts() { ports_.adverts->RequestRewardVideo(); }

void GameManager::LoadModeAndOptions() {
    ports_.options->SetUIforJoyPad();
    SetUIforJoyPad();
    LoadMode();
    SetDataMode();
    ports_.options->LoadOption();
}

bool GameManager::LoadTables() {
    if (auto grid = ReadTable(tables_.MonsterAsset()))
        LoadMonsterData(*grid);
    if (!tables_.Error().empty())
        return false;
    if (auto grid = ReadTable(tables_.ItemAsset()))
        LoadItemData(*grid);
    if (!tables_.Error().empty())
        return false;
    if (auto grid = ReadTable(tables_.CharacterAsset()))
        LoadCharacterData(*grid);
    return tables_.Error().empty();
}

void GameManager::LoadRunState() {
    ports_.effects->LoadFx();
    ports_.artifacts->LoadArtifacts();
    ports_.tutorials->LoadTutorial();
    LoadData();
}

void GameManager::RefreshShop() { ports_.shop->RefreshAll(); }

void GameManager::SetUpControls() {
    schedule_.SetUnit(LandManager::Speed());
    // The scene places the buttons as designed: layout one.
    buttonLayout_.Record(ActionButtonPositions(), 1);
    ports_.options->ApplyButtonLayout();
}

namespace {
constexpr const char* kActionButtons[ButtonLayout::kButtons] = {"HPPotionButton", "ManaPotionButton",
                                                                "WSkillButton", "SkillButton"};
}

ButtonLayout::Positions GameManager::ActionButtonPositions() const {
    ButtonLayout::Positions at = buttonLayout_.Places();
    for (int i = 0; i < ButtonLayout::kButtons; ++i)
        if (cv::Object* b = FindMainUI(kActionButtons[i]))
            at[static_cast<std::size_t>(i)] = b->localPosition;
    return at;
}

void GameManager::PlaceActionButtons(const ButtonLayout::Positions& at) {
    for (int i = 0; i < ButtonLayout::kButtons; ++i)
        if (cv::Object* b = FindMainUI(kActionButtons[i]))
            b->localPosition = at[static_cast<std::size_t>(i)];
}

void GameManager::TypeOne() { PlaceActionButtons(buttonLayout_.LayoutOne()); }
void GameManager::TypeTwo() { PlaceActionButtons(buttonLayout_.LayoutTwo()); }

void GameManager::StartMusic() {
    PlayWorldMusic(run_.IsEndless() ? "sfx_bgm_endless_01" : "sfx_bgm_stage" + std::to_string(slot_.Stage()),
                   0.35f);
    if (run_.IsEndless() && refs_.objGameover)
        Show(refs_.objGameover->FindChild("ShopButton"), false);
}

void GameManager::SetUpStage() {
    PickupMap();
    if (refs_.labelStage)
        refs_.labelStage->text = "STAGE " + std::to_string(slot_.Stage());
    // Endless mode keeps its cap of 63: with a low stage's cap its draws (floored at 30) would have a
    // lower end above the upper one.
    SetStageMonsterMaxLevel();
    PickupMonster();
    AddGold(0); // draws the gold label
}

void GameManager::RememberStartPlaces() {
    decoCombo_.SetLast(cv::Time::GameTime());
    if (refs_.mainCameraTransform)
        shake_.SetOrigin(refs_.mainCameraTransform->localPosition);
}

void GameManager::ApplyLoadedState() {
    ports_.artifacts->LoadArtifactState();
    SetLanguage();
    // The fast run is offered by the ad-free edition, and by the other on a stage already cleared.
    Show(refs_.objSpeedCheck, !run_.IsAdsEnabled() || IsClearedStage());
    SaveGold();
    SaveAcquiredGold();
    UpdateProgress(false);
}

void GameManager::ShowBossButton() {
    schedule_.SetCallBoss(SaveDomains::GetInt(SaveKeys::CallBossKey(slot_.Prefix(), slot_.PosStage()), 0));
    // A boss met before is announced as the run starts.
    if (schedule_.CallBoss() == 1)
        ReadyCallBoss();
    const std::size_t bossRow = static_cast<std::size_t>(slot_.PosStage()) * 10 + 9;
    if (refs_.objBossButton && bossRow < tables_.Monsters().size())
        if (cv::Object* tex = refs_.objBossButton->FindChild("Texture"))
            if (auto* widget = tex->GetComponent<cv::UITexture>())
                widget->SetTexture(tables_.Monsters()[bossRow].texture1);
}

void GameManager::ApplyStoredToggles() {
    // Both toggles start off, so a stored 1 turns them on.
    if (SaveDomains::GetInt(SaveKeys::AutoAttack, 0) == 1)
        AutoCheck();
    if (SaveDomains::GetInt(SaveKeys::SpeedCheck, 0) == 1)
        SpeedCheck();
}

// A store read from a file the game cannot write still shows the saved game, but nothing of this run lasts:
// the player is told before they play it.
void GameManager::TellIfProgressIsNotSaved() {
    if (!cv::PrefStore::Current().IsReadOnly())
        return;
    cv::Log::Warning("The save file cannot be written: the progress of this run will not be saved");
    DisplayError(cv::Localization::Get("ProgressNotSaved"), kNotSavedNoticeSeconds, 0);
}

void GameManager::LoadMode() {
    const bool endless = SaveDomains::GetString(SaveKeys::GameMode, "") == SaveKeys::GameModeEndless;
    run_.SetEndless(endless);
    schedule_.SetEliteMode(endless);
}

void GameManager::SetDataMode() {
    if (!run_.IsEndless())
        return;
    schedule_.StartEndless();
    Show(refs_.objDistance, true);
    schedule_.SetDistance(SaveDomains::GetFloat(SaveKeys::distance, 0.0f));
    DistanceProceed(0);
}

// ---------------------------------------------------------------------------------------------------------
// Each frame and each fixed step.

void GameManager::Update() {
    const GameState state = run_.State();
    if (state != GameState::PAUSE)
        score_.AddPlayTime(cv::Time::DeltaTime());

    if (state == GameState::GAMEOVER)
        ports_.tutorials->CheckTutorialViral();
    CheckTutorialTips();
    UpdateChargeBar();

    if (slow_.Ends(cv::Time::RealTime()))
        cv::Time::SetTimeScale(PausedTimeScale());

    // The shake moves what the world and the weather draw, not the camera that also holds the interface:
    // the buttons stay under the finger while the world jolts. The backdrop is far away and holds still,
    // so no edge of the sky ever shows.
    const float intensity = shake_.Step();
    const cv::Vec3 jolt =
        intensity > 0 ? InsideUnitSphere() * (intensity * cv::kLocalUnitsPerWorldUnit) : cv::Vec3{};
    cv::Display::SetLayerOffset(cv::RenderLayer::WORLD, {jolt.x, jolt.y});
    cv::Display::SetLayerOffset(cv::RenderLayer::WEATHER, {jolt.x, jolt.y});

    if (Shown(refs_.objTipTooltip))
        for (const cv::Touch& touch : cv::Input::Touches())
            if (touch.phase == cv::TouchPhase::BEGAN) {
                DeactiveTutorialTipTooltip();
                break;
            }

    // Back, confirm and the cursors; in PLAY V (pad X) is the skill attack and S (pad RT) the special item.
    ReadActions();
}

void GameManager::FixedUpdate() {
    if (!run_.IsScroll())
        return;
    PickupDeco();
    PickupMonster();
    PickupBonfire();
    DistanceProceed(schedule_.Unit());
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (!Shown(refs_.objGameover))
            ActivePause();
    } else {
        // Back in the foreground the buttons may have been put back by their anchors: read them as the
        // chosen layout, then apply it again.
        buttonLayout_.Record(ActionButtonPositions(), ports_.options->GetButtonOption());
        ports_.options->ApplyButtonLayout();
    }
}

void GameManager::OnDestroy() { cv::Display::SetCameraOffset({}); }

void GameManager::BackKey() {
    // The share panel is the topmost window while it shows: back is its Cancel.
    if (Shown(refs_.objShare)) {
        DeactiveShare();
        return;
    }
    RunFlow::BackKey step = RunFlow::ChooseBackKey(BackKeyScreen(true));
    if (step == RunFlow::BackKey::CloseTip) {
        if (DeactivePopup())
            return; // a tip was closed: nothing more
        step = RunFlow::ChooseBackKey(BackKeyScreen(false));
    }
    switch (step) {
    case RunFlow::BackKey::CloseOption:
        CloseOption();
        break;
    case RunFlow::BackKey::CloseArtifactInven:
        CloseArtifactInven();
        break;
    case RunFlow::BackKey::DisablePause:
        DisablePause();
        break;
    case RunFlow::BackKey::ActivePause:
        ActivePause();
        break;
    case RunFlow::BackKey::CloseShop:
        CloseShop();
        break;
    case RunFlow::BackKey::CancelMainMenu:
        CancelMainMenu();
        break;
    case RunFlow::BackKey::CancelRebirth:
        CancelRebirth();
        break;
    case RunFlow::BackKey::CancelBuyPotion:
        CancelBuyPotion();
        break;
    case RunFlow::BackKey::GotoMainMenu:
        GotoMainMenu();
        break;
    case RunFlow::BackKey::CloseTip:
    case RunFlow::BackKey::None:
        break;
    }
}

RunFlow::BackKeyScreen GameManager::BackKeyScreen(bool withTips) const {
    RunFlow::BackKeyScreen s;
    s.optionWindow = IsOptionWindowOpen();
    s.artifactInven = IsArtifactInvenOpen();
    s.tip = withTips && FirstShownTip() < RunFlow::kTipCount;
    s.pause = Shown(refs_.objPause);
    s.state = run_.State();
    s.gotoMenu = Shown(refs_.objGotoMenu);
    s.rebirth = Shown(refs_.objRebirth);
    s.gameover = Shown(refs_.objGameover);
    s.buyPotion = Shown(refs_.objBuyPotion);
    return s;
}

// A slow that ends under the pause panel, a tip or a dialog leaves the game stopped: those keep the run in
// PAUSE at time scale 0.
float GameManager::PausedTimeScale() const { return run_.State() == GameState::PAUSE ? 0.0f : 1.0f; }

// ---------------------------------------------------------------------------------------------------------
// Panels and transitions.

void GameManager::OpenShop() {
    if (run_.State() == GameState::GETARTIFACT)
        return;
    if (IsGameoverAnimationPlaying() || Shown(refs_.objTipShop) || Shown(refs_.objRebirth))
        return;
    Show(refs_.objShop, true);
    ports_.shop->CharacterUpdate();
    ActiveTutorialTipTooltip(); // the shop's rows explain themselves under a held finger
    if (run_.State() != GameState::SHOP)
        shopOpenedIn_ = run_.State();
    run_.SetState(GameState::SHOP);
}

bool GameManager::IsShopOpen() const { return Shown(refs_.objShop); }

void GameManager::CloseShop() {
    Show(refs_.objShop, false);
    score_.ClearGradeChanged();
    if (Shown(refs_.objPause))
        Show(refs_.objPause, false);
    // A live hero's run goes on: in GAMEOVER its pause would be refused and its pickups never stored.
    if (shopOpenedIn_ == GameState::PLAY && !run_.IsPlayerDeath())
        run_.SetState(GameState::PLAY);
    else
        run_.SetState(run_.IsEndless() ? GameState::BREAKTIME : GameState::GAMEOVER);
    PlayMenuSound();
}

void GameManager::ActiveBuyPotion() {
    if (Shown(refs_.objBuyPotion))
        return;
    buyPotionOpenedIn_ = run_.State();
    Show(refs_.objBuyPotion, true);
    run_.SetState(GameState::PAUSE);
    cv::Time::SetTimeScale(0);
}

void GameManager::AcceptBuyPotion() {
    CancelBuyPotion();
    // Straight into the count: a pickup thrown into a cleared stage would be lost after the gems were paid.
    if (SpendGem(2))
        ports_.hero->AddHPPotion(1);
}

void GameManager::CancelBuyPotion() {
    Show(refs_.objBuyPotion, false);
    run_.SetState(buyPotionOpenedIn_);
    cv::Time::SetTimeScale(buyPotionOpenedIn_ == GameState::PAUSE ? 0.0f : 1.0f);
}

void GameManager::ActivePause() {
    if (run_.State() != GameState::PLAY && run_.State() != GameState::PAUSE)
        return;
    if (run_.IsGetArtifact() || IsStageTitlePlaying())
        return;
    Show(refs_.objPause, true);
    cv::Time::SetTimeScale(0);
    run_.SetState(GameState::PAUSE);
    ports_.adverts->ShowBanner();
}

void GameManager::DisablePause() {
    Show(refs_.objPause, false);
    run_.SetState(GameState::PLAY);
    cv::Time::SetTimeScale(1);
    PlayMenuSound();
    ports_.adverts->HideBanner();
}

void GameManager::OpenOption() {
    if (run_.State() != GameState::PLAY && run_.State() != GameState::PAUSE &&
        run_.State() != GameState::GETARTIFACT && run_.State() != GameState::CLEAR)
        return;
    Show(refs_.objMainUI, false);
    ports_.options->OpenOption();
    Show(refs_.objOptionWindow, true);
}

void GameManager::CloseOption() {
    ports_.options->CloseOption();
    Show(refs_.objOptionWindow, false);
    Show(refs_.objMainUI, true);
    PlayMenuSound();
}

void GameManager::OpenArtifactInven() {
    ports_.artifacts->FillInventory();
    Show(refs_.objArtifactInven, true);
    ports_.adverts->HideBanner();
}

void GameManager::CloseArtifactInven() {
    Show(refs_.objArtifactInven, false);
    ports_.artifacts->LoadCharArtifact(1);
    PlayMenuSound();
    ports_.adverts->ShowBanner();
}

bool GameManager::IsOptionWindowOpen() const { return Shown(refs_.objOptionWindow); }
bool GameManager::IsArtifactInvenOpen() const { return Shown(refs_.objArtifactInven); }
bool GameManager::IsGameoverAnimationPlaying() const { return IsClipPlaying(refs_.objGameover); }
bool GameManager::IsStageTitlePlaying() const {
    return refs_.labelStage && IsClipPlaying(refs_.labelStage->gameObject);
}

namespace {

// The tips in the back key's order, each with the operation that closes it.
struct TipEntry {
    cv::Object* RunRefs::*panel;
    void (GameManager::*close)();
};
constexpr std::array<TipEntry, RunFlow::kTipCount> kTips{{
    {&RunRefs::objTutorial, &GameManager::DeactiveTutorialStart},
    {&RunRefs::objTipDeco, &GameManager::DeactiveTutorialDeco},
    {&RunRefs::objTipAngel, &GameManager::DeactiveTutorialTipAngel},
    {&RunRefs::objTipAir, &GameManager::DeactiveTutorialTipAir},
    {&RunRefs::objTipChest, &GameManager::DeactiveTutorialTipChest},
    {&RunRefs::objTipShop, &GameManager::DeactiveTutorialShop},
    {&RunRefs::objTipTooltip, &GameManager::DeactiveTutorialTipTooltip},
    {&RunRefs::objCharacterUp, &GameManager::CancelTutorialCharacter},
    {&RunRefs::objItemUp, &GameManager::CancelTutorialItem},
    {&RunRefs::objTipAbility, &GameManager::DeactiveTutorialTipAbility},
    {&RunRefs::objTipPotion, &GameManager::DeactiveTutorialTipPotion},
    {&RunRefs::objTipCharge, &GameManager::DeactiveTutorialTipCharge},
    {&RunRefs::objTipSpecial, &GameManager::DeactiveTutorialTipSpecial},
    {&RunRefs::objViral1, &GameManager::DeactiveTutorialViral1},
    {&RunRefs::objViral2, &GameManager::DeactiveTutorialViral2},
    {&RunRefs::objViral3, &GameManager::DeactiveTutorialViral3},
    {&RunRefs::objViral4, &GameManager::DeactiveTutorialViral4},
    {&RunRefs::objViral5, &GameManager::DeactiveTutorialViral5},
}};

} // namespace

int GameManager::FirstShownTip() const {
    std::array<bool, RunFlow::kTipCount> shown{};
    for (std::size_t i = 0; i < kTips.size(); ++i)
        shown[i] = Shown(refs_.*kTips[i].panel);
    return RunFlow::FirstShownTip(shown);
}

cv::Object* GameManager::TipPanel(int tip) const {
    return tip >= 0 && tip < RunFlow::kTipCount ? refs_.*kTips[static_cast<std::size_t>(tip)].panel : nullptr;
}

bool GameManager::DeactivePopup() {
    const int tip = FirstShownTip();
    if (tip >= RunFlow::kTipCount)
        return false;
    (this->*kTips[static_cast<std::size_t>(tip)].close)();
    return RunFlow::TipEndsBackKey(static_cast<RunFlow::Tip>(tip));
}

void GameManager::DeactiveTutorialStart() {
    HideTutorial(Tutorial::Start);
    ports_.tutorials->ActiveTutorialTipCharge();
}

void GameManager::DeactiveTutorialDeco() { HideTutorial(Tutorial::TipDeco); }

void GameManager::DeactiveTutorialTipAngel() {
    HideTutorial(Tutorial::TipAngel);
    ports_.angel->SetAngelSpeed(0.5f);
}

void GameManager::DeactiveTutorialTipAir() { HideTutorial(Tutorial::TipAir); }
void GameManager::DeactiveTutorialTipChest() { HideTutorial(Tutorial::TipChest); }

// Shown over the game-over panel, it goes back to it and opens the shop.
void GameManager::DeactiveTutorialShop() {
    HideTutorial(Tutorial::TipShop);
    OpenShop();
}

void GameManager::DeactiveTutorialTipTooltip() { HideTutorial(Tutorial::TipTooltip); }

void GameManager::OpenGotoMenu() { Show(refs_.objGotoMenu, true); }

// Asked from the pause menu, the dialog goes back to it: the run stays stopped under the pause panel.
void GameManager::CancelMainMenu() {
    Show(refs_.objGotoMenu, false);
    if (!Shown(refs_.objPause))
        run_.SetState(GameState::PLAY);
}

void GameManager::CancelRebirth() { Show(refs_.objRebirth, false); }

void GameManager::GotoMainMenu() {
    if (run_.State() == GameState::SHOP || IsGameoverAnimationPlaying() || Shown(refs_.objTipShop) ||
        Shown(refs_.objRebirth))
        return;
    if (!end_.Leave())
        return; // a retry or a rebirth is already on its way
    Autosave();
    DisablePause();
    // The ambient sound stops with the scene: the sound player's scene guard sees to it.
    ports_.adverts->LeaveRun();
    cv::SceneManager::LoadScene("MenuScene");
}

void GameManager::Quit() { cv::Engine::RequestQuit(); }

// ---------------------------------------------------------------------------------------------------------
// Camera shake, time slow, charge bar, toggles, vibration.

void GameManager::Shake(float t, float d) { shake_.Start(t, d); }

void GameManager::TimeSlow(float time) {
    if (slow_.Request(time, cv::Time::RealTime()))
        cv::Time::SetTimeScale(SlowMotion::kScale);
}

// The hero's own charge time (shorter under the speed effect).
float GameManager::ChargeAttackSpeed() const { return ports_.hero->GetChargeAttackSpeed(); }

void GameManager::UpdateChargeBar() {
    if (!refs_.sprChargeBar)
        return;
    cv::UISprite* bar = refs_.sprChargeBar;
    bar->SetFillAmount(charge_.Fill(cv::Time::GameTime(), ChargeAttackSpeed()));
    if (charge_.Reach(Shown(refs_.objChargeBar), bar->fillAmount()))
        ports_.hero->OnChargeEffect(); // ignores a second call when the hero started it itself
}

void GameManager::ShowChargeBar(bool on) { Show(refs_.objChargeBar, on); }

cv::Object* GameManager::FindMainUI(const std::string& name) const {
    return FindDescendant(refs_.objMainUI, name);
}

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
    return refs_.stagePool && visit(refs_.stagePool);
}

void GameManager::AutoCheck() {
    const bool on = run_.FlipAutoAttack();
    if (on)
        OnAutoAttack();
    else
        OffAutoAttack();
    SetCheckMark("AutoButton", on);
    Prefs::SetInt(SaveKeys::AutoAttack, on ? 1 : 0);
}

void GameManager::OnAutoAttack() { ports_.hero->OnAutoAttack(); }

void GameManager::OffAutoAttack() { ports_.hero->OffAutoAttack(); }

void GameManager::SpeedCheck() {
    const bool on = run_.FlipSpeedCheck();
    if (on)
        OnSpeedCheck();
    else
        OffSpeedCheck();
    SetCheckMark("SpeedButton", on);
    Prefs::SetInt(SaveKeys::SpeedCheck, on ? 1 : 0);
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

// A phone has no motor here: a connected pad rumbles instead, for as long as the blow asks.
void GameManager::Vibrate(float power, float time, bool bStroke) {
    if (run_.State() == GameState::PAUSE || !bStroke)
        return;
    if (ports_.options->GetVibrateOption() != 1)
        return;
    cv::Rumble::Start(power, time);
    Invoke("CancelVibration", time);
}

void GameManager::CancelVibration() { cv::Rumble::Stop(); }

bool GameManager::IsChance(int rate) { return cv::Random::IsChance(rate); }

// ---------------------------------------------------------------------------------------------------------
// The Go and Shop buttons; the stage holder.

void GameManager::EnablePlauButton() {
    Show(refs_.objGoButton, true);
    RewindClip(refs_.objGoButton, "GoButton_Close");
}

void GameManager::DisablePlayButton() { Show(refs_.objGoButton, false); }

void GameManager::EnableShopButton() {
    cv::Object* button = refs_.labelShop ? refs_.labelShop->gameObject->parent() : nullptr;
    Show(button, true);
    RewindClip(button, "ShopButton_Close");
}

void GameManager::DisableShopButton() {
    if (refs_.labelShop)
        Show(refs_.labelShop->gameObject->parent(), false);
}

void GameManager::CloseGoAndShop() {
    PlayClip(refs_.objGoButton, "GoButton_Close");
    if (refs_.labelShop)
        PlayClip(refs_.labelShop->gameObject->parent(), "ShopButton_Close");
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
    ForEachDescendant(refs_.stagePool, [](cv::Object* o) {
        if (o->name == "Monster(Clone)" || o->name == "Deco(Clone)" || o->name == "Treasure(Clone)" ||
            o->name == "Food(Clone)" || o->name == "Bonfire(Clone)")
            CallAll(o, "UpdateSpeed");
    });
    schedule_.SetUnit(LandManager::Speed());
}

float GameManager::GetLandSpeed() const { return LandManager::Speed(); }

void GameManager::SetWorldSpeed(float landSpeed, float mapSpeed) {
    if (cv::Object* obj = cv::Object::Find("LandManager"))
        if (auto* land = obj->GetComponent<LandManager>())
            land->SetScrollSpeed(landSpeed);
    if (cv::Object* obj = cv::Object::Find("MapManager"))
        if (auto* map = obj->GetComponent<MapManager>())
            map->SetScrollSpeed(mapSpeed);
    UpdateSpeed();
}

void GameManager::PlayMenuSound() {
    SoundManager::Instance()->Play_Effect_Sound("sfx_se_ui_menu_01", false, 0.65f);
}

void GameManager::DeactiveAll() {
    ForEachDescendant(refs_.stagePool, [this](cv::Object* o) {
        if (o->name == "Monster(Clone)")
            pools_.Get(PoolKind::Monster).ReturnHandedOut(o);
        else if (o->name == "Deco(Clone)")
            pools_.Get(PoolKind::Deco).ReturnHandedOut(o);
    });
}

} // namespace corvane
