/*
 * Drives the main menu from the title through slot, hero, mode and stage choice to the loading of
 * the run scene. Which screen is open is not stored but read back from the panels: CurrentScreen
 * gathers it, MenuFlow decides from it, and BackKey, ConfirmKey and Move carry the decision out.
 * Slot states are cached in stateSlot_, so ReadSlotStates has to follow a change to them in the
 * store. StartGame writes the keys the run is started with and sets isLoading_, which many of the
 * operations check before they act.
 */
#include "frontend/MainMenuManager.h"
#include "ports/InputAction.h"

#include <algorithm>
#include <iterator>

#include "frontend/Edition.h"
#include "frontend/SlotReset.h"
#include "frontend/SlotSummary.h"
#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;
namespace Keys = SaveKeys;

constexpr const char* kSelectSound = "sfx_se_ui_main_menu_select_01";
constexpr const char* kCloseSound = "sfx_se_ui_menu_01";
constexpr const char* kCursorSound = "sfx_se_ui_menu_02";
constexpr const char* kStageCursorSound = "sfx_se_ui_shop_tab_touch_01";

// A missing object counts as hidden, so CurrentScreen can ask about each panel without testing the
// pointer first.
bool Shown(const cv::Object* obj) { return obj && obj->activeSelf(); }

// Null is accepted on purpose by both forms of Show: callers pass the result of FindChild straight
// in, and a scene without that child just shows no change.
void Show(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

void Show(cv::UILabel* label, bool on) {
    if (label)
        label->gameObject->SetActive(on);
}

// A missing root, child or label leaves everything as it was, so a slot or stage node may lack
// some of the labels.
void SetText(cv::Object* root, const std::string& path, const std::string& text) {
    cv::Object* obj = root ? root->FindChild(path) : nullptr;
    if (auto* label = obj ? obj->GetComponent<cv::UILabel>() : nullptr)
        label->text = text;
}

// The tint is more than decoration: IsYesHighlighted reads it back to learn which answer of a
// dialog is chosen.
void Tint(cv::Object* obj, cv::Color color) {
    if (auto* sprite = obj ? obj->GetComponent<cv::UISprite>() : nullptr)
        sprite->color = color;
}

cv::Color ColorOf(const Rgba8& c) { return cv::Color::FromBytes(c.r, c.g, c.b, c.a); }

// The picture of the first row with this id, or none when no row has it.
const cv::Texture* ItemPicture(const std::vector<ITEM>& items, int id) {
    auto it = std::find_if(items.begin(), items.end(), [id](const ITEM& row) { return row.id == id; });
    return it == items.end() ? nullptr : it->itemTexture;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Creation and start.

void MainMenuManager::Awake() {
    // BootManager::Start makes the same call; this one covers a menu scene entered without the
    // boot scene.
    Prefs::InitKeys();
    // The erasure comes before Start reads the slot states, the mode and the highscore, so the
    // menu then comes up with the defaults.
    if (bInit_) {
        cv::Log::Write("every stored preference is erased (bInit)");
        cv::PrefStore::Current().DeleteAll();
    }
    // Has to be known before Start, whose ShowBanner call already depends on it; AcceptExit and
    // ClickShare use it later.
    adsEnabled_ = Edition::AdsWanted();
    SetUIforJoyPad();
}

void MainMenuManager::Start() {
    title_.Pick();
    if (refs_.labelTitle)
        refs_.labelTitle->color = ColorOf(title_.targetColor);
    PickBackground();
    ReadSlotStates();
    // The current value of gameMode_ is the default for a missing key. If the outcome is empty,
    // story mode is taken, so a later StartGame or DeleteCharacter does not store an empty mode.
    gameMode_ = SaveDomains::GetString(Keys::GameMode, gameMode_);
    if (gameMode_.empty())
        gameMode_ = Keys::GameModeStory;
    ShowMode();
    SetLanguage();
    // A first value for the selected slot; LoadStageFlags later raises it when a single stage's
    // best is higher.
    highscore_ = SaveDomains::GetInt(Keys::SlotKey(posSlot_, Keys::highscore), 0);
    ports_.options->LoadOption();
    SoundManager::Instance()->PlayBGM("sfx_bgm_title", 0.35f);
    ShowBanner(false);
}

// The backdrop is one of the twelve stages drained of colour, drawn at random: 001 .. 012.
void MainMenuManager::PickBackground() {
    const int n = cv::Random::Range(1, 12);
    // The number is padded to three digits: 7 gives "bg16_background_007" and 10 gives
    // "bg16_background_010".
    const std::string path =
        std::string("texture/map_nocolor/bg16_background_") + (n < 10 ? "00" : "0") + std::to_string(n);
    // Both map objects get the same picture, and either may be missing.
    for (cv::SpriteRenderer* map : {refs_.objMap1, refs_.objMap2})
        if (map)
            map->SetTexture(path);
}

void MainMenuManager::FixedUpdate() {
    // The colour moves on even without a label, because Step is called before the label is tested.
    const Rgba8 c = title_.Step();
    if (refs_.labelTitle)
        refs_.labelTitle->color = ColorOf(c);
}

void MainMenuManager::OnApplicationPause(bool paused) {
    cv::Log::Write(paused ? "go to Background" : "go to Foreground");
}

bool MainMenuManager::CheckJoyPad() const { return cv::Input::PadCount() > 0; }

// Brings the marks on screen in line with the stored positions. ChangeChoice and ChangeTitle are
// called with the positions as they stand, only to draw the cursor frames; nothing is moved.
void MainMenuManager::SetUIforJoyPad() {
    for (cv::Object* slot : refs_.objSlots)
        Show(slot ? slot->FindChild("StartLabel") : nullptr, true);
    ShowPadMarks(CheckJoyPad());
    ChangeChoice();
    ChangeTitle(posTitle_);
}

// ---------------------------------------------------------------------------------------------------------
// Keys: the back key and the confirm key each frame, and the arrows as the pad's directions.

void MainMenuManager::Update() {
    // A pad plugged in or pulled out on the menu: its marks follow, as the run's do.
    if (CheckJoyPad() != padShown_)
        ShowPadMarks(CheckJoyPad());
    DispatchMenuAction(*this);
}

// The slot menu's close button shows the pad's back button on it only while a pad is connected.
void MainMenuManager::ShowPadMarks(bool pad) {
    padShown_ = pad;
    if (cv::Object* menu = refs_.objSlotMenuPanel) {
        Show(menu->FindChild("CloseButton"), pad);
        Show(menu->FindChild("CloseButtonNoPad"), !pad);
    }
}

// Builds a fresh snapshot of the menu for MenuFlow on each call. Since it reads the panels
// themselves, an operation that shows or hides a panel has no separate state to update. A new
// panel needs its own line here, or the key handling will not know that it is open.
MenuFlow::Screen MainMenuManager::CurrentScreen() const {
    MenuFlow::Screen s;
    s.loading = isLoading_;
    s.prologue = Shown(refs_.objPrologue);
    s.map = Shown(refs_.objMapPanel);
    s.deleteConfirm = Shown(refs_.objDialogNew);
    s.hero = Shown(refs_.objCharacterPanel);
    s.slotMenu = Shown(refs_.objSlotMenuPanel);
    s.slotPanel = Shown(refs_.objSlotPanel);
    s.exitConfirm = Shown(refs_.objDialogExit);
    s.credit = Shown(refs_.objCredit);
    s.option = Shown(refs_.objOptionPanel);
    s.mode = Shown(refs_.objModePanel);
    s.gamesService = Shown(refs_.objGamesServicePanel);
    s.cloud = Shown(refs_.objCloudPanel);
    s.saveCloudConfirm = Shown(refs_.objDialogSaveCloud);
    s.selectFont = Shown(refs_.objDialogSelectFont);
    // The chosen answer of a dialog has no variable of its own; it is read from the tint of the
    // "Yes" button.
    s.exitYes = IsYesHighlighted(refs_.objDialogExit);
    s.deleteYes = IsYesHighlighted(refs_.objDialogNew);
    // The slot menu's cursor is the visible one of two markers. With objPlayMenu hidden, the
    // cursor is on the delete entry.
    s.playHighlighted = Shown(refs_.objPlayMenu);
    s.posCharacter = posCharacter_;
    // Judged by the cached state of the slot under the cursor, not by a new look into the store.
    s.slotOccupied = !SlotIsEmpty();
    s.heroOnMode = heroOnMode_;
    s.posChoice = posChoice_;
    s.posTitle = posTitle_;
    return s;
}

// The operations in the order of MenuFlow's choices; the first, None, does nothing.
void MainMenuManager::BackKey() {
    using M = MainMenuManager;
    // MenuFlow's answer is used directly as an index, so the entries must stand in exactly the
    // order of MenuFlow::BackKey. During the prologue this means that NewGame can be reached from
    // the back key as well as from the confirm key.
    static constexpr void (M::*kSteps[])() = {nullptr,
                                              &M::NewGame,
                                              &M::CloseMode,
                                              &M::CancelSelectMap,
                                              &M::CancelNewGame,
                                              &M::CloseSelectCharacter,
                                              &M::CancelSlotCharacterMenu,
                                              &M::CancelSlot,
                                              &M::CancelExit,
                                              &M::CloseCredit,
                                              &M::CloseOption,
                                              &M::CloseGamesService,
                                              &M::CloseCloud,
                                              &M::DeactiveSaveCloudDialog,
                                              &M::CloseSelectFont,
                                              &M::ClickExit};
    // Checks the length of the table only. Two entries swapped by mistake still compile, so a
    // value inserted into the enum needs its operation at the same place here.
    static_assert(std::size(kSteps) == static_cast<std::size_t>(MenuFlow::BackKey::ClickExit) + 1);
    if (auto step = kSteps[static_cast<std::size_t>(MenuFlow::ChooseBackKey(CurrentScreen()))])
        (this->*step)();
}

void MainMenuManager::ConfirmKey() {
    using M = MainMenuManager;
    // Built like the table in BackKey and bound to the order of MenuFlow::ConfirmKey. The dialogs
    // take two entries each, one for either answer, for instance AcceptExit and CancelExit.
    static constexpr void (M::*kSteps[])() = {nullptr,
                                              &M::NewGame,
                                              &M::PlayStage,
                                              &M::AcceptExit,
                                              &M::CancelExit,
                                              &M::DeleteCharacter,
                                              &M::CancelNewGame,
                                              &M::SelectKnight,
                                              &M::SelectSorcerer,
                                              &M::ActiveSlotCharacterMenu,
                                              &M::ActiveSelectCharacter,
                                              &M::ActiveSelectMap,
                                              &M::ActiveDeleteConfirm,
                                              &M::StoryNewGame,
                                              &M::EndlessNewGame,
                                              &M::ActiveSelectMode,
                                              &M::ClickRanking,
                                              &M::ClickAchivement,
                                              &M::ActiveSaveCloudDialog,
                                              &M::LoadFromCloud,
                                              &M::CloseCredit,
                                              &M::ClickTitleEntry,
                                              &M::ClickStart};
    static_assert(std::size(kSteps) == static_cast<std::size_t>(MenuFlow::ConfirmKey::ClickStart) + 1);
    if (auto step = kSteps[static_cast<std::size_t>(MenuFlow::ChooseConfirmKey(CurrentScreen()))])
        (this->*step)();
}

// Carries out one step of the cursor. MenuFlow sees the screen and the direction and names the
// kind of move and its step; the cases below only change the position that belongs to it, redraw
// the marks and play the sound.
void MainMenuManager::Move(MenuFlow::Direction d) {
    using M = MenuFlow::Move;
    // Indexed by the direction's number, so the order has to match MenuFlow::Direction.
    static constexpr Dpad kPad[] = {Dpad::Up, Dpad::Down, Dpad::Left, Dpad::Right};
    control_ = kPad[static_cast<int>(d)];
    const MenuFlow::MoveChoice choice = MenuFlow::ChooseMove(CurrentScreen(), d);
    switch (choice.move) {
    case M::Stage: {
        // The old position is kept because ChangeStage must take the highlight off one stage and
        // put it on another.
        const int prev = posStage_;
        posStage_ = MenuFlow::StepWithin(posStage_, choice.step, StageFlags::kStageCount);
        ChangeStage(prev, posStage_);
        PlaySound(kStageCursorSound);
        break;
    }
    case M::PlayEntry:
    case M::DeleteEntry:
        // One marker is shown and the other hidden in the same move. CurrentScreen takes the
        // cursor's place from objPlayMenu, so the two must not be switched separately.
        Show(refs_.objPlayMenu, choice.move == M::PlayEntry);
        Show(refs_.objDeleteMenu, choice.move == M::DeleteEntry);
        PlaySound(kCursorSound);
        break;
    case M::DialogYes:
    case M::DialogNo:
        // The same move serves two dialogs: the exit dialog when it is shown, otherwise the delete
        // dialog.
        HighlightYesNo(Shown(refs_.objDialogExit) ? refs_.objDialogExit : refs_.objDialogNew,
                       choice.move == M::DialogYes);
        PlaySound(kStageCursorSound);
        break;
    case M::Character:
        posCharacter_ = MenuFlow::StepWithin(posCharacter_, choice.step, 2);
        // A step between the heroes also takes the cursor off the mode button.
        ChangeHeroMode(false);
        ShowHeroTooltip();
        PlaySound(kStageCursorSound);
        break;
    case M::Slot:
        posSlot_ = MenuFlow::StepWithin(posSlot_, choice.step, kSlotCount);
        ChangeSlot(posSlot_);
        PlaySound(kStageCursorSound);
        break;
    case M::OptionLeft:
    case M::OptionRight: // the options panel plays its own sound
        // The options port takes 0 for left and 1 for right.
        ports_.options->ChangeOption(choice.move == M::OptionLeft ? 0 : 1);
        break;
    case M::OptionUp:
        ports_.options->UpMenu();
        PlaySound(kCursorSound);
        break;
    case M::OptionDown:
        ports_.options->DownMenu();
        PlaySound(kCursorSound);
        break;
    case M::Choice:
        posChoice_ = MenuFlow::StepWithin(posChoice_, choice.step, 2);
        ChangeChoice();
        PlaySound(kCursorSound);
        break;
    case M::Title:
        // A step of 0 changes nothing and makes no sound.
        if (choice.step != 0) {
            ChangeTitle(posTitle_ + choice.step);
            PlaySound(kStageCursorSound);
        }
        break;
    case M::HeroCards:
    case M::HeroMode:
        ChangeHeroMode(choice.move == M::HeroMode);
        PlaySound(kCursorSound);
        break;
    case M::None:
        break;
    }
}

// Draws the cursor in all three two-choice panels at once, since they share posChoice_. The
// position therefore carries over from one panel to the next one opened.
void MainMenuManager::ChangeChoice() {
    for (cv::Object* panel : {refs_.objModePanel, refs_.objGamesServicePanel, refs_.objCloudPanel}) {
        if (!panel)
            continue;
        int entry = 0; // the panel's two choices, in their order, are its framed children
        // Only children that have a "Cursor" advance the count. With a heading and two choices as
        // children, the heading is passed over, the choices become 0 and 1, and posChoice_ = 1
        // lights the second.
        for (cv::Object* child : panel->children())
            if (cv::Object* cursor = child->FindChild("Cursor"))
                cursor->SetActive(entry++ == posChoice_);
    }
}

// The title's entries in the cursor's order; the frame marks the one it is on.
namespace {
constexpr const char* kTitleEntryNames[MenuFlow::kTitleEntries] = {
    "StartButton", "CreditButton", "OptionButton",    "CloudButton",    "GamesServiceButton",
    "ShareButton", "ExitButton",   "MoreGamesButton", "CommunityButton"};
} // namespace

// The position is clamped rather than wrapped: one step back from 0 stays at 0. All frames are set
// again on each call, so the previous position need not be known.
void MainMenuManager::ChangeTitle(int pos) {
    posTitle_ = std::clamp(pos, 0, MenuFlow::kTitleEntries - 1);
    for (int i = 0; i < MenuFlow::kTitleEntries; ++i) {
        cv::Object* entry = refs_.objMenu ? refs_.objMenu->FindChild(kTitleEntryNames[i]) : nullptr;
        Show(entry ? entry->FindChild("Cursor") : nullptr, i == posTitle_);
    }
}

// What a tap on the icon does: the press, the release and the click.
void MainMenuManager::ClickTitleEntry() {
    cv::Object* entry = refs_.objMenu ? refs_.objMenu->FindChild(kTitleEntryNames[posTitle_]) : nullptr;
    // A missing button, or one that cannot react at the moment, leaves the confirm key without
    // effect.
    if (auto* b = entry ? entry->GetComponent<cv::UIButton>() : nullptr; b && b->CanReact()) {
        b->Press();
        b->Release();
        b->Click();
    }
}

// The frame is a child of the button, beside the label, so it is looked up from the label's
// parent.
void MainMenuManager::ChangeHeroMode(bool onMode) {
    heroOnMode_ = onMode;
    cv::Object* button = refs_.labelMode ? refs_.labelMode->gameObject->parent() : nullptr;
    Show(button ? button->FindChild("Cursor") : nullptr, onMode);
}

// Positions count from 0 but the map's nodes are named from 1: position 0 is the node "1". The old
// stage is dimmed before the new one is lit; in the other order, a call with prev equal to cur
// would leave that stage dimmed.
void MainMenuManager::ChangeStage(int prev, int cur) {
    if (!refs_.objMapPanel)
        return;
    Tint(refs_.objMapPanel->FindChild(std::to_string(prev + 1) + "/Empty"), kDisableColor);
    Tint(refs_.objMapPanel->FindChild(std::to_string(cur + 1) + "/Empty"), kActiveColor);
}

// Tints all the slots each time, so unlike ChangeStage it needs no previous position.
void MainMenuManager::ChangeSlot(int pos) {
    for (int i = 0; i < kSlotCount; ++i)
        Tint(refs_.objSlots[static_cast<std::size_t>(i)], i == pos ? kActiveColor : kDisableColor);
}

// ---------------------------------------------------------------------------------------------------------
// Title.

bool MainMenuManager::CanUseMenu() const { return MenuFlow::CanUseMenu(CurrentScreen()); }

void MainMenuManager::ClickStart() {
    if (!CanUseMenu())
        return;
    PlaySound(kSelectSound);
    Show(refs_.objMenu, false);
    Show(refs_.objSlotPanel, true);
    // The cursor starts on the first slot at each opening, whichever slot was used before.
    posSlot_ = 0;
    ChangeSlot(posSlot_);
    // Which slots count as occupied comes from stateSlot_; the figures of an occupied slot are
    // read from the store again.
    RefreshSlots();
    ShowBanner(true);
}

void MainMenuManager::ClickCredit() {
    if (!CanUseMenu())
        return;
    PlaySound(kSelectSound);
    Show(refs_.objCredit, true);
    Show(refs_.objMenu, false);
}

void MainMenuManager::CloseCredit() {
    Show(refs_.objCredit, false);
    Show(refs_.objMenu, true);
    PlaySound(kCloseSound);
}

// Closes the credits like CloseCredit, but without the sound. The test keeps a click from bringing
// the title menu up while another screen is open.
void MainMenuManager::OnClick() {
    if (!Shown(refs_.objCredit))
        return;
    Show(refs_.objCredit, false);
    Show(refs_.objMenu, true);
}

void MainMenuManager::ClickExit() {
    if (isLoading_)
        return;
    // The dialog opens on "No", so CurrentScreen reports exitYes as false until the cursor is
    // moved.
    HighlightYesNo(refs_.objDialogExit, false);
    Show(refs_.objDialogExit, true);
}

// The ad-free edition leaves at once; any other leaves through the exit advert, which also leaves when it
// fails or does not answer.
void MainMenuManager::AcceptExit() {
    if (isLoading_)
        return;
    Show(refs_.objDialogExit, false);
    if (adsEnabled_)
        ports_.exitAdvert->ShowExitAdvert();
    else
        cv::Engine::RequestQuit();
}

void MainMenuManager::CancelExit() { Show(refs_.objDialogExit, false); }

void MainMenuManager::OpenOption() {
    if (!CanUseMenu())
        return;
    Show(refs_.objMenu, false);
    Show(refs_.objOptionPanel, true);
    // The options port is called while its panel is active: after the panel is shown here, and
    // before it is hidden in CloseOption.
    ports_.options->OpenOption();
    PlaySound(kSelectSound);
    ShowBanner(true);
}

void MainMenuManager::CloseOption() {
    ports_.options->CloseOption();
    Show(refs_.objOptionPanel, false);
    Show(refs_.objMenu, true);
    PlaySound(kCloseSound);
    ShowBanner(false);
}

void MainMenuManager::OpenGamesService() {
    if (CanUseMenu())
        Show(refs_.objGamesServicePanel, true);
}

void MainMenuManager::CloseGamesService() { Show(refs_.objGamesServicePanel, false); }

// The score is posted first, so that the ranking opened right after it has been given the latest
// value.
void MainMenuManager::ClickRanking() {
    ports_.gamesService->PostToLeaderboardHighscore(GetHighscore());
    ports_.gamesService->ShowRanking();
}

void MainMenuManager::ClickAchivement() { ports_.gamesService->ShowAchievementsUI(); }

void MainMenuManager::OpenCloud() {
    if (CanUseMenu())
        Show(refs_.objCloudPanel, true);
}

void MainMenuManager::CloseCloud() { Show(refs_.objCloudPanel, false); }
void MainMenuManager::SaveToCloud() { ports_.cloud->SaveToCloud(); }

// The panel closes as soon as the request is made; the outcome is reported through
// OnCloudLoadState.
void MainMenuManager::LoadFromCloud() {
    ports_.cloud->LoadFromCloud();
    Show(refs_.objCloudPanel, false);
}

// The confirmation takes the place of the cloud panel. AcceptSaveCloud goes on to the saving,
// while DeactiveSaveCloudDialog just closes the dialog and does not reopen the panel.
void MainMenuManager::ActiveSaveCloudDialog() {
    Show(refs_.objCloudPanel, false);
    Show(refs_.objDialogSaveCloud, true);
}

void MainMenuManager::AcceptSaveCloud() {
    Show(refs_.objDialogSaveCloud, false);
    SaveToCloud();
}

void MainMenuManager::DeactiveSaveCloudDialog() { Show(refs_.objDialogSaveCloud, false); }

void MainMenuManager::ClickShare() {
    if (!CanUseMenu())
        return;
    // The title text is used for both of the first two arguments; the shared message is the
    // localized sentence, a space and the store link.
    const std::string title = cv::Localization::Get("ShareTitle");
    // Chosen by adsEnabled_, so an identifier of neither edition shares the ad-supported link.
    const std::string link =
        cv::Settings::GetString(adsEnabled_ ? "links.storeAdSupported" : "links.storeAdFree");
    ports_.share->ShareText(title, title, cv::Localization::Get("ShareMent") + " " + link);
}

void MainMenuManager::ClickMoreGames() {
    if (CanUseMenu())
        ports_.links->OpenPage("links.moreGames");
}

void MainMenuManager::ClickCommunity() { ports_.links->OpenPage("links.community"); }

// ---------------------------------------------------------------------------------------------------------
// Slots.

void MainMenuManager::ReadSlotStates() {
    // A slot whose state was never stored reads as new and so counts as empty.
    for (int n = 0; n < kSlotCount; ++n)
        stateSlot_[static_cast<std::size_t>(n)] =
            SaveDomains::GetString(Keys::SlotKey(n, Keys::GameState), Keys::GameStateNew);
}

// Anything but the "continue" state is empty, an unknown text included. This test decides whether
// a slot may receive a new hero, so it guards the class of an existing one.
bool MainMenuManager::SlotIsEmpty() const {
    return stateSlot_[static_cast<std::size_t>(posSlot_)] != Keys::GameStateContinue;
}

void MainMenuManager::RefreshSlots() {
    for (int n = 0; n < kSlotCount; ++n) {
        cv::Object* slot = refs_.objSlots[static_cast<std::size_t>(n)];
        if (!slot)
            continue;
        const bool occupied = stateSlot_[static_cast<std::size_t>(n)] == Keys::GameStateContinue;
        // The hero's picture and the "empty" label exclude each other. An empty slot is not
        // filled, as its "Character" child is hidden anyway.
        Show(slot->FindChild("Character"), occupied);
        Show(slot->FindChild("EmptyLabel"), !occupied);
        if (occupied)
            FillSlot(n);
    }
}

// Gathers the slot's stored values into a SlotRecord, lets SlotSummary turn them into texts and
// picture ids, and puts those on the slot's labels and textures. Called only for an occupied slot
// whose object exists; RefreshSlots has tested both.
void MainMenuManager::FillSlot(int n) {
    SlotRecord r;
    r.gameState = stateSlot_[static_cast<std::size_t>(n)];
    // The second argument of each read is what the slot shows when the key was never written. Gold
    // is read as a long, the other numbers as int.
    r.selectCharacter = SaveDomains::GetInt(Keys::SlotKey(n, Keys::SelectCharacter), 1);
    r.weapon = SaveDomains::GetInt(Keys::SlotKey(n, Keys::weapon), 2000);
    r.shield = SaveDomains::GetInt(Keys::SlotKey(n, Keys::shield), 2558);
    r.gold = SaveDomains::GetLong(Keys::SlotKey(n, Keys::gold), 0);
    r.gem = SaveDomains::GetInt(Keys::SlotKey(n, Keys::gem), 0);
    r.key = SaveDomains::GetInt(Keys::SlotKey(n, Keys::key), 0);
    r.rebirthCount = SaveDomains::GetInt(Keys::SlotKey(n, Keys::RebirthCount), 0);
    r.artifact = SaveDomains::GetString(Keys::SlotKey(n, Keys::artifact), Keys::ArtifactInitial);
    const SlotView v = SlotSummary::Make(r);

    cv::Object* character = refs_.objSlots[static_cast<std::size_t>(n)]->FindChild("Character");
    if (!character)
        return;
    // Without the hero's picture the worn items are passed over too, since they are its children;
    // the labels below are still filled.
    if (auto* picture = character->FindChild("Texture")) {
        if (auto* t = picture->GetComponent<cv::UITexture>())
            t->SetTexture(std::string_view(v.characterTexture));
        const std::pair<const char*, int> worn[] = {{"weapon/Texture", v.weaponId},
                                                    {"shield/Texture", v.shieldId}};
        for (const auto& [path, id] : worn) {
            cv::Object* obj = picture->FindChild(path);
            auto* t = obj ? obj->GetComponent<cv::UITexture>() : nullptr;
            if (!t)
                continue;
            // An id with no picture clears the texture, or the item drawn there before would stay
            // visible.
            if (const cv::Texture* item = ItemPicture(itemArray_, id))
                t->SetTexture(item);
            else
                t->ClearTexture();
        }
    }
    SetText(character, "ClassLabel", cv::Localization::Get(v.classKey));
    SetText(character, "Info/Gold/Data", v.gold);
    SetText(character, "Info/Gem/Data", v.gem);
    SetText(character, "Info/Key/Data", v.key);
    SetText(character, "Info/Rebirth/Data", v.rebirth);
    SetText(character, "Info/Artifact/Data", v.artifact);
}

void MainMenuManager::ClearSlotLabels(int n) {
    cv::Object* character = refs_.objSlots[static_cast<std::size_t>(n)]->FindChild("Character");
    for (const char* path : {"Info/Gold/Data", "Info/Gem/Data", "Info/Key/Data", "Info/Artifact/Data",
                             "Info/Rebirth/Data", "ClassLabel"})
        SetText(character, path, "");
}

void MainMenuManager::SelectedSlot(int slot) {
    if (isLoading_)
        return;
    // The cursor moves first because SlotIsEmpty and both screens opened below work on posSlot_.
    posSlot_ = slot;
    ChangeSlot(posSlot_);
    if (SlotIsEmpty())
        ActiveSelectCharacter();
    else
        ActiveSlotCharacterMenu();
}

void MainMenuManager::CancelSlot() {
    Show(refs_.objSlotPanel, false);
    Show(refs_.objMenu, true);
    PlaySound(kCloseSound);
    ShowBanner(false);
}

void MainMenuManager::ActiveSlotCharacterMenu() {
    if (isLoading_ || SlotIsEmpty())
        return;
    PlaySound(kSelectSound);
    // The menu opens with the cursor on the play entry, so deleting takes a deliberate move.
    Show(refs_.objPlayMenu, true);
    Show(refs_.objDeleteMenu, false);
    Show(refs_.objSlotMenuPanel, true);
}

void MainMenuManager::CancelSlotCharacterMenu() {
    Show(refs_.objSlotMenuPanel, false);
    PlaySound(kCloseSound);
}

void MainMenuManager::ActiveDeleteConfirm() {
    if (isLoading_ || SlotIsEmpty())
        return;
    // Opens on "No", as the exit dialog does.
    HighlightYesNo(refs_.objDialogNew, false);
    Show(refs_.objDialogNew, true);
}

void MainMenuManager::CancelNewGame() { Show(refs_.objDialogNew, false); }

// Empties the slot under the cursor. The state is stored as new and read back first, then the
// slot's remaining values are overwritten with those SlotReset lists, and last the slot is
// redrawn.
void MainMenuManager::DeleteCharacter() {
    if (isLoading_)
        return;
    PlaySound(kSelectSound);
    Show(refs_.objDialogNew, false);
    Show(refs_.objSlotMenuPanel, false);

    gameState_ = Keys::GameStateNew;
    Prefs::SetString(Keys::SlotKey(posSlot_, Keys::GameState), gameState_);
    // The mode has one key for the whole game, not one for each slot.
    Prefs::SetString(Keys::GameMode, gameMode_);
    // Without this the cached state would still say "continue", and RefreshSlots below would draw
    // the deleted hero again.
    ReadSlotStates();

    for (const SlotWrite& w : SlotReset::Writes(posSlot_)) {
        // Each value goes through the setter of its own type, the counterpart of the typed reads
        // in FillSlot. An INT is narrowed to 32 bits, a LONG is passed whole.
        switch (w.type) {
        case SlotWrite::Type::INT:
            Prefs::SetInt(w.key, static_cast<int32_t>(w.number));
            break;
        case SlotWrite::Type::LONG:
            Prefs::SetLong(w.key, w.number);
            break;
        case SlotWrite::Type::STRING:
            Prefs::SetString(w.key, w.text);
            break;
        }
    }
    ClearSlotLabels(posSlot_);
    RefreshSlots();
}

// ---------------------------------------------------------------------------------------------------------
// Hero and mode: only for an empty slot, so that a live hero's class is never rewritten.

void MainMenuManager::ActiveSelectCharacter() {
    if (isLoading_ || Shown(refs_.objPrologue) || !SlotIsEmpty())
        return;
    // The choice starts on the knight with the cursor on the hero cards. The mode label is set
    // again as well, because ChooseMode comes here right after changing gameMode_.
    posCharacter_ = 0;
    ChangeHeroMode(false);
    ShowHeroTooltip();
    ShowMode();
    Show(refs_.objCharacterPanel, true);
}

void MainMenuManager::SelectCharacter(int kind) {
    if (isLoading_ || !SlotIsEmpty())
        return;
    // The class is stored at once, but the slot's state is not touched. Backing out of the map
    // therefore leaves the slot empty, and the next choice overwrites this value.
    Prefs::SetInt(Keys::SlotKey(posSlot_, Keys::SelectCharacter), kind);
    Show(refs_.objCharacterPanel, false);
    ActiveSelectMap();
}

void MainMenuManager::CloseSelectCharacter() {
    Show(refs_.objCharacterPanel, false);
    PlaySound(kCloseSound);
}

// Position 0 is the knight and 1 the sorceress.
void MainMenuManager::ShowHeroTooltip() {
    if (refs_.labelTooltip)
        refs_.labelTooltip->SetLocalizationKey(posCharacter_ == 1 ? "SorceressTooltip" : "KnightTooltip");
    Tint(refs_.objKnight, posCharacter_ == 0 ? kActiveColor : kDisableColor);
    Tint(refs_.objSorceress, posCharacter_ == 1 ? kActiveColor : kDisableColor);
}

void MainMenuManager::ActiveSelectMode() {
    if (isLoading_ || !SlotIsEmpty())
        return;
    Show(refs_.objDialogNew, false);
    Show(refs_.objModePanel, true);
}

void MainMenuManager::CloseMode() { Show(refs_.objModePanel, false); }

// The mode panel closes behind the choice: the hero choice it opens is already under it.
void MainMenuManager::ChooseMode(const std::string& mode) {
    if (isLoading_ || !SlotIsEmpty())
        return;
    // The mode changes in memory only; StartGame or DeleteCharacter writes it to the store.
    prevGameMode_ = gameMode_;
    gameState_ = Keys::GameStateNew;
    gameMode_ = mode;
    CloseMode();
    ActiveSelectCharacter();
}

void MainMenuManager::ShowMode() {
    // Any mode other than endless is shown as story mode.
    if (refs_.labelMode)
        refs_.labelMode->SetLocalizationKey(gameMode_ == Keys::GameModeEndless ? "EndlessMode" : "StoryMode");
}

// The hiding method is passed to Invoke as text, so renaming it means changing the string too.
void MainMenuManager::DisplayErrorLock() { ShowTimed(refs_.labelErrorLock, "DisableErrorLock"); }
void MainMenuManager::DisableErrorLock() { Show(refs_.labelErrorLock, false); }
void MainMenuManager::DisplayErrorEndless() { ShowTimed(refs_.labelErrorEndless, "DisableErrorEndless"); }
void MainMenuManager::DisableErrorEndless() { Show(refs_.labelErrorEndless, false); }

void MainMenuManager::ShowTimed(cv::UILabel* label, const std::string& hideCall) {
    Show(label, true);
    // A hide still pending from an earlier showing is cancelled first. Otherwise a message shown
    // one second after another would vanish one second early, at the time set for the first.
    CancelInvoke(hideCall);
    Invoke(hideCall, kMessageSeconds);
}

// ---------------------------------------------------------------------------------------------------------
// The stage map.

void MainMenuManager::ActiveSelectMap() {
    if (isLoading_)
        return;
    PlaySound(kSelectSound);
    Show(refs_.objMapPanel, true);
    LoadStageFlags();
}

void MainMenuManager::LoadStageFlags() {
    const std::string key = Keys::SlotKey(posSlot_, Keys::StateStage);
    // A slot without stored flags starts with the first stage alone open. The object kept in
    // stateStage_ is what PlayStage and StartGame test afterwards, so the map has to be loaded for
    // the selected slot before either runs.
    stateStage_ = StageFlags(SaveDomains::GetString(key, StageFlags::kFirstStageOnly));
    cv::Log::Write(key + " : " + stateStage_.Text());
    const std::string prefix = Keys::SlotPrefix(posSlot_);
    for (int k = 1; k <= StageFlags::kStageCount; ++k) {
        cv::Object* node = refs_.objMapPanel ? refs_.objMapPanel->FindChild(std::to_string(k)) : nullptr;
        if (!node)
            continue;
        // The loop counts stages from 1, matching the node names and IsUnlockedStage, while IsOpen
        // is given positions from 0.
        Show(node->FindChild("Locked"), !stateStage_.IsUnlockedStage(k));
        const int best = SaveDomains::GetInt(Keys::StageHighscoreKey(prefix, k), 0);
        SetText(node, "Data", std::to_string(best));
        highscore_ = std::max(highscore_, best);
    }
    // Nothing moves here; the call only lights the stage the cursor is already on.
    ChangeStage(posStage_, posStage_);
}

void MainMenuManager::CancelSelectMap() {
    Show(refs_.objMapPanel, false);
    PlaySound(kCloseSound);
    ShowBanner(false);
}

// A tap on a stage moves the cursor there and plays it in one go. An index outside the map is
// ignored. A locked stage still takes the cursor, and PlayStage then answers with the message.
void MainMenuManager::SelectStage(int index) {
    if (isLoading_ || index < 0 || index >= StageFlags::kStageCount)
        return;
    const int prev = posStage_;
    posStage_ = index;
    ChangeStage(prev, posStage_);
    PlayStage();
}

void MainMenuManager::PlayStage() {
    if (isLoading_)
        return;
    if (!stateStage_.IsOpen(posStage_)) {
        DisplayMessage(cv::Localization::Get("LockedStage"));
        return;
    }
    // A slot with a hero goes straight into the run. An empty one shows the prologue first, and
    // the key pressed there calls NewGame.
    if (!SlotIsEmpty())
        ContinueGame();
    else
        Show(refs_.objPrologue, true);
}

// ---------------------------------------------------------------------------------------------------------
// Starting the run: the hand-over keys, then the loading panel until the run scene takes over.

void MainMenuManager::NewGame() { StartGame(Keys::GameStateNew); }
void MainMenuManager::ContinueGame() { StartGame(Keys::GameStateContinue); }

// One press starts one run, once, and only on an open stage.
void MainMenuManager::StartGame(const char* state) {
    if (isLoading_)
        return;
    // Tested again although PlayStage has done so, because NewGame and ContinueGame lead here
    // directly.
    if (!stateStage_.IsOpen(posStage_)) {
        DisplayMessage(cv::Localization::Get("LockedStage"));
        return;
    }
    gameState_ = state;
    // The state goes into the slot's own key; the mode, the slot number, the stage flags and the
    // stage position go into common keys. The flags are thereby copied from the slot's key to the
    // shared one.
    Prefs::SetString(Keys::SlotKey(posSlot_, Keys::GameState), gameState_);
    Prefs::SetString(Keys::GameMode, gameMode_);
    Prefs::SetInt(Keys::SlotPos, posSlot_);
    Prefs::SetString(Keys::StateStage, stateStage_.Text());
    Prefs::SetInt(Keys::StagePos, posStage_);
    // Set before the coroutine starts, so that a second press is already refused. Nothing here
    // sets it back; the change of scene ends this menu.
    isLoading_ = true;
    StartCoroutine(StartLoad());
}

// The panel stays up until the run scene replaces this one: hidden a frame early, the menu would flash.
cv::Routine MainMenuManager::StartLoad() {
    OnLoadingProgress();
    std::shared_ptr<cv::AsyncOperation> load = cv::SceneManager::LoadSceneAsync("MainScene");
    // The new scene is held back until the bar has been drawn full; the last line of the routine
    // releases it.
    load->allowSceneActivation = false;
    while (!load->isDone && load->progress < 0.9f) {
        // Loading counts as ready at 0.9 while activation is held back, so the progress is
        // stretched to the full bar: 0.45 / 0.9 fills half of it.
        if (refs_.sprProgressBar)
            refs_.sprProgressBar->SetFillAmount(load->progress / 0.9f);
        co_await cv::NextFrame();
    }
    if (refs_.sprProgressBar)
        refs_.sprProgressBar->SetFillAmount(1);
    cv::Log::Write("Loading complete");
    load->allowSceneActivation = true;
}

// ---------------------------------------------------------------------------------------------------------
// The cloud save's answers and the messages.

void MainMenuManager::OnLoadingProgress() { Show(refs_.objProgressPanel, true); }
void MainMenuManager::OffLoadingProgress() { Show(refs_.objProgressPanel, false); }

void MainMenuManager::OnCloudLoadState(bool success) {
    DisplayMessage(cv::Localization::Get(success ? "LoadCompleted" : "LoadFailed"));
    // The menu scene is loaded again so that its start reads the slots, mode and highscore from
    // the store anew; the values cached here date from before the download.
    if (success)
        cv::SceneManager::LoadScene("MenuScene");
    OffLoadingProgress();
}

void MainMenuManager::OnCloudSaveState(bool success) {
    DisplayMessage(cv::Localization::Get(success ? "SaveCompleted" : "SaveFailed"));
    OffLoadingProgress();
}

// A second message replaces the first and gets its full time.
void MainMenuManager::DisplayMessage(const std::string& text) {
    if (!refs_.labelMessage)
        return;
    refs_.labelMessage->text = text;
    // The font is set with each message, so it follows the language in use at that moment.
    refs_.labelMessage->font = fonts_.pickupFont;
    ShowTimed(refs_.labelMessage, "HideMessage");
}

void MainMenuManager::HideMessage() { Show(refs_.labelMessage, false); }

// ---------------------------------------------------------------------------------------------------------

void MainMenuManager::HighlightYesNo(cv::Object* dialog, bool yes) {
    if (!dialog)
        return;
    // The two buttons get opposite tints, which keeps exactly one answer marked when both exist.
    Tint(dialog->FindChild("Yes"), yes ? kActiveColor : kDisableColor);
    Tint(dialog->FindChild("No"), yes ? kDisableColor : kActiveColor);
}

// Only the exact active colour counts as chosen. A missing dialog, button or sprite reads as "No",
// and so does a "Yes" button in any other colour; a changed highlight colour must be used by both
// this test and HighlightYesNo.
bool MainMenuManager::IsYesHighlighted(const cv::Object* dialog) const {
    cv::Object* yes = dialog ? dialog->FindChild("Yes") : nullptr;
    auto* sprite = yes ? yes->GetComponent<cv::UISprite>() : nullptr;
    return sprite && sprite->color == kActiveColor;
}

void MainMenuManager::PlaySound(const std::string& name) {
    SoundManager::Instance()->Play_Effect_Sound(name);
}

// In the ad-free edition both showing and hiding are dropped here, so callers need not ask about
// the edition.
void MainMenuManager::ShowBanner(bool on) {
    if (!adsEnabled_)
        return;
    if (on)
        ports_.adverts->ShowBanner();
    else
        ports_.adverts->HideBanner();
}

} // namespace corvane
