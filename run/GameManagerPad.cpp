// The run by keyboard or pad: each frame's actions, the cursors of the start, pause and game-over menus
// with their highlight, and confirm on the highlighted entry.
#include <algorithm>
#include <array>

#include "frontend/SoundManager.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "ports/InputAction.h"
#include "run/GameManager.h"
#include "run/RunLook.h"

namespace corvane {
namespace {

constexpr std::array<const char*, 3> kOverMenu = {"ShopButton", "RetryButton", "MainMenuButton"};
// The game-over panel's other buttons, on the cursor's second row when they show.
constexpr std::array<const char*, 3> kOverOthers = {"RebirthButton", "WatchButton", "WatchButton2"};
constexpr std::array<const char*, 4> kPauseMenu = {"ResumeButton", "ArtifactButton", "OptionButton",
                                                   "QuitButton"};
constexpr std::array<const char*, 2> kStartMenu = {"GoButton", "ShopButton"};
constexpr std::array<const char*, 2> kRebirthMenu = {"Yes", "No"};
constexpr std::array<const char*, 2> kGotoMenu = {"Yes", "No"};
constexpr std::array<const char*, 2> kBuyPotionMenu = {"YesButton", "NoButton"};
constexpr std::array<const char*, 2> kTipMenu = {"Accept", "Cancel"};
// The share panel's buttons in the cursor's order: the four, then the recording row (Record and
// Recording take turns in one place).
constexpr std::array<const char*, 7> kShareMenu = {"ShareButton",
                                                   "FacebookButton",
                                                   "TwitterButton",
                                                   "CancelButton",
                                                   "RecordPanel/RecordStart",
                                                   "RecordPanel/Recording",
                                                   "RecordPanel/RecordReplay"};
constexpr std::array<const char*, 5> kPadMarked = {"HPPotionButton", "ManaPotionButton", "WSkillButton",
                                                   "SkillButton", "SpecialButton"};
constexpr const char* kMenuSound = "sfx_se_ui_menu_02";
constexpr const char* kShopSound = "sfx_se_ui_shop_tab_touch_01";

bool Shown(const cv::Object* obj) { return obj && obj->activeInHierarchy(); }

// The share panel's buttons a player sees now, in the cursor's order; how many.
int ShownShareEntries(const cv::Object* panel, std::array<cv::Object*, kShareMenu.size()>& shown) {
    int count = 0;
    for (const char* name : kShareMenu)
        if (cv::Object* button = panel ? panel->FindChild(name) : nullptr; button && button->activeSelf())
            shown[static_cast<std::size_t>(count++)] = button;
    return count;
}

// Frames the pos-th button shown, and no other.
void FrameShare(const cv::Object* panel, int pos) {
    std::array<cv::Object*, kShareMenu.size()> shown{};
    const int count = ShownShareEntries(panel, shown);
    for (const char* name : kShareMenu)
        if (cv::Object* button = panel ? panel->FindChild(name) : nullptr)
            if (cv::Object* cursor = button->FindChild("Cursor"))
                cursor->SetActive(false);
    if (pos < count)
        if (cv::Object* cursor = shown[static_cast<std::size_t>(pos)]->FindChild("Cursor"))
            cursor->SetActive(true);
}

// One bit a shown button: a cheap look each frame at whether the game-over panel's offers changed.
unsigned ShownMask(const std::array<cv::Object*, 3>& buttons) {
    unsigned mask = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        mask |= Shown(buttons[i]) ? 1u << i : 0u;
    return mask;
}

cv::UIButton* ButtonOf(cv::Object* obj) { return obj ? obj->GetComponent<cv::UIButton>() : nullptr; }

// What a tap does: the press, the release and the click.
void Tap(cv::Object* obj) {
    if (cv::UIButton* b = ButtonOf(obj); b && b->CanReact()) {
        b->Press();
        b->Release();
        b->Click();
    }
}

// The entry under the cursor wears the cursor's frame; with tint the entries also take the blue and grey.
template <std::size_t N>
void Highlight(cv::Object* panel, const std::array<const char*, N>& names, int pos, bool tint = true) {
    for (std::size_t i = 0; i < N; ++i) {
        cv::Object* button = panel ? panel->FindChild(names[i]) : nullptr;
        const bool here = static_cast<int>(i) == pos;
        if (auto* sprite = button && tint ? button->GetComponent<cv::UISprite>() : nullptr)
            sprite->color = here ? RunLook::activeColor : RunLook::disableColor;
        if (cv::Object* cursor = button ? button->FindChild("Cursor") : nullptr)
            cursor->SetActive(here);
    }
}

template <std::size_t N>
cv::Object* Entry(cv::Object* panel, const std::array<const char*, N>& names, int pos) {
    const auto i = static_cast<std::size_t>(pos);
    return panel && i < N ? panel->FindChild(names[i]) : nullptr;
}

} // namespace

void GameManager::ReadActions() {
    using A = InputAction;
    // Each tip that opens puts the cursor on its answer.
    if (const int tip = FirstShownTip(); tip != shownTip_) {
        shownTip_ = tip;
        posTipMenu_.Set(0);
        Highlight(TipPanel(tip), kTipMenu, posTipMenu_.Pos(), false);
    }
    // The share panel, however opened, starts its cursor on Share.
    if (const bool share = Shown(refs_.objShare); share != shareShown_) {
        shareShown_ = share;
        posShare_.Set(0);
        FrameShare(refs_.objShare, posShare_.Pos());
    }
    // A pad plugged in or pulled out mid-run: the buttons' marks follow it.
    if (CheckJoyPad() != padHints_)
        ShowPadHints(CheckJoyPad());
    // One action per press: the pause button only when no menu key took the frame.
    if (!DispatchMenuAction(*this) && ActionDown(A::Pause) && run_.State() == GameState::PLAY)
        ActivePause();

    // A video offer that shows or goes while the game-over panel is up: the cursor's row follows it.
    if (run_.State() == GameState::GAMEOVER) {
        if (ShownMask(overOthers_) != overOthersShown_)
            ChangeOverMenu(posOverMenu_.Pos());
    }

    if (run_.State() == GameState::SHOP && Shown(refs_.objShop)) {
        if (ActionDown(A::TabLeft))
            ports_.shop->ChangeLeftTab();
        if (ActionDown(A::TabRight))
            ports_.shop->ChangeRightTab();
    }

    if (run_.State() != GameState::PLAY)
        return;
    // The attack button's own press and release, so holding the key charges as holding the button does.
    // Looked up only on a press or release: a search by name every frame would cost every run.
    const bool attackDown = ActionDown(A::Attack), attackUp = ActionUp(A::Attack);
    if (attackDown || attackUp)
        if (cv::UIButton* attack = ButtonOf(FindMainUI("WSkillButton"))) {
            if (attackDown)
                attack->Press();
            if (attackUp && attack->pressed()) {
                attack->Release();
                attack->Click();
            }
        }
    if (ActionDown(A::Skill))
        ports_.hero->SkillAttack(0);
    if (ActionDown(A::Special))
        PressedRT();
    if (ActionDown(A::HpPotion))
        Tap(FindMainUI("HPPotionButton"));
    if (ActionDown(A::ManaPotion))
        Tap(FindMainUI("ManaPotionButton"));
    if (ActionDown(A::AutoToggle))
        AutoCheck();
}

void GameManager::MoveCursor(int step, bool vertical) {
    if (IsGameoverAnimationPlaying())
        return;
    // The options window over the pause panel takes every direction first.
    if (IsOptionWindowOpen()) {
        if (!vertical)
            ports_.options->ChangeOption(step < 0 ? 0 : 1);
        else {
            step < 0 ? ports_.options->UpMenu() : ports_.options->DownMenu();
            SoundManager::Instance()->Play_Effect_Sound(kMenuSound, false, 0.65f);
        }
        return;
    }
    // The artifact screen over the pause panel takes the rest.
    if (IsArtifactInvenOpen()) {
        ports_.artifacts->MoveInventoryCursor(step, vertical);
        SoundManager::Instance()->Play_Effect_Sound(kMenuSound, false, 0.65f);
        return;
    }
    // A tip that stops the run: left and right go between its two answers, nothing moves under it.
    if (const int tip = FirstShownTip(); tip < RunFlow::kTipCount && TipPanel(tip) != refs_.objTipTooltip) {
        cv::Object* panel = TipPanel(tip);
        if (!vertical && panel && panel->FindChild("Cancel") && posTipMenu_.Move(step)) {
            Highlight(panel, kTipMenu, posTipMenu_.Pos(), false);
            SoundManager::Instance()->Play_Effect_Sound(kShopSound, false, 0.65f);
        }
        return;
    }
    // The share panel over everything it was opened on: any direction walks its four buttons.
    if (Shown(refs_.objShare)) {
        std::array<cv::Object*, kShareMenu.size()> shown{};
        const int next = posShare_.Pos() + step;
        if (next >= 0 && next < ShownShareEntries(refs_.objShare, shown)) {
            posShare_.Set(next);
            FrameShare(refs_.objShare, posShare_.Pos());
            SoundManager::Instance()->Play_Effect_Sound(kMenuSound, false, 0.65f);
        }
        return;
    }
    // A question over the pause or game-over panel takes left and right first, and holds up and down.
    if (const PadAnswer answer = ShownAnswer(); answer.panel) {
        if (!vertical && answer.cursor->Move(step)) {
            Highlight(answer.panel, *answer.names, answer.cursor->Pos(), answer.tint);
            SoundManager::Instance()->Play_Effect_Sound(kShopSound, false, 0.65f);
        }
        return;
    }
    switch (run_.State()) {
    case GameState::PLAY:
        // Before the run starts the hero stands: the cursor goes between Go and Shop. Once it walks, every
        // direction strikes what flies.
        if (!Shown(refs_.objGoButton))
            ports_.hero->AttackMonsterAir();
        else if (vertical && posStartMenu_.Move(step)) {
            ChangeStartMenu(posStartMenu_.Pos());
            SoundManager::Instance()->Play_Effect_Sound(kMenuSound, false, 0.65f);
        }
        break;
    case GameState::SHOP:
        MoveInShop(step, vertical);
        break;
    case GameState::GAMEOVER: {
        FitOverMenu();
        std::array<cv::Object*, 3> shown{};
        const int count = ShownOverOthers(shown);
        std::array<float, 3> xs{};
        for (int i = 0; i < count; ++i)
            xs[static_cast<std::size_t>(i)] = shown[static_cast<std::size_t>(i)]->localPosition.x;
        const cv::Object* left = Entry(refs_.objGameover, kOverMenu, posOverMenu_.Pos());
        const int under = GameOverCursor::Nearest(xs, count, left ? left->localPosition.x : 0.0f);
        if (posOverMenu_.Move(step, vertical, count, under))
            ChangeOverMenu(posOverMenu_.Pos());
        SoundManager::Instance()->Play_Effect_Sound(kMenuSound, false, 0.65f);
        break;
    }
    case GameState::CLEAR:
        // The boss-kill snapshot's share button stands above the clear panel's Next: up and down go
        // between them while it shows.
        if (vertical)
            FrameClearEntry(step < 0 && Shown(ShareOpener()));
        break;
    case GameState::PAUSE:
        if (!vertical)
            break;
        if (posPauseMenu_.Move(step))
            ChangePauseMenu(posPauseMenu_.Pos());
        SoundManager::Instance()->Play_Effect_Sound(kMenuSound, false, 0.65f);
        break;
    default:
        break;
    }
}

// The shop's tab takes the move; only the item tab has columns.
void GameManager::MoveInShop(int step, bool vertical) {
    ShopPort& shop = *ports_.shop;
    switch (shop.GetTabType()) {
    case 0:
        if (!vertical)
            return;
        step < 0 ? shop.UpInCharacterTab() : shop.DownInCharacterTab();
        break;
    case 1:
        if (vertical)
            step < 0 ? shop.UpInItemTab() : shop.DownInItemTab();
        else
            step < 0 ? shop.LeftInItemTab() : shop.RightInItemTab();
        break;
    default:
        if (!vertical)
            return;
        step < 0 ? shop.UpInPotionTab() : shop.DownInPotionTab();
        break;
    }
    SoundManager::Instance()->Play_Effect_Sound(kShopSound, false, 0.65f);
}

// The menu row's entries that show: the endless run has no shop.
void GameManager::FitOverMenu() {
    auto shown = [this](int i) {
        const cv::Object* entry = Entry(refs_.objGameover, kOverMenu, i);
        return entry && entry->activeSelf();
    };
    posOverMenu_.FitMenu(shown(0), shown(1), shown(2));
}

// The other buttons that show, left to right on the screen; how many.
int GameManager::ShownOverOthers(std::array<cv::Object*, 3>& shown) const {
    int n = 0;
    for (cv::Object* button : overOthers_)
        if (Shown(button))
            shown[static_cast<std::size_t>(n++)] = button;
    return n;
}

// The menu row's entry at pos, or the other row's framed button when the cursor is there.
void GameManager::ChangeOverMenu(int pos) {
    std::array<cv::Object*, 3> shown{};
    const int count = ShownOverOthers(shown);
    overOthersShown_ = ShownMask(overOthers_);
    posOverMenu_.Fit(count);
    FitOverMenu();
    pos = posOverMenu_.Pos();
    const bool other = posOverMenu_.OnExtraRow();
    Highlight(refs_.objGameover, kOverMenu, other ? -1 : pos);
    cv::Object* framed = other ? shown[static_cast<std::size_t>(posOverMenu_.ExtraPos())] : nullptr;
    for (cv::Object* button : overOthers_) {
        if (!button)
            continue;
        if (auto* sprite = button->GetComponent<cv::UISprite>())
            sprite->color = button == framed ? RunLook::activeColor : RunLook::disableColor;
        if (cv::Object* cursor = button->FindChild("Cursor"))
            cursor->SetActive(button == framed);
    }
}

void GameManager::ChangePauseMenu(int pos) { Highlight(refs_.objPause, kPauseMenu, pos); }

// Go is green and Shop gold: the cursor's frame alone marks them, a tint would only wash them out.
void GameManager::ChangeStartMenu(int pos) {
    cv::Object* ui = refs_.objGoButton ? refs_.objGoButton->parent() : nullptr;
    Highlight(ui, kStartMenu, pos, false);
}

GameManager::PadAnswer GameManager::ShownAnswer() {
    if (Shown(refs_.objGotoMenu))
        return {refs_.objGotoMenu, &kGotoMenu, &posGotoMenu_, false};
    if (Shown(refs_.objRebirth))
        return {refs_.objRebirth, &kRebirthMenu, &posRebirthMenu_, true};
    if (Shown(refs_.objBuyPotion))
        return {refs_.objBuyPotion, &kBuyPotionMenu, &posBuyPotion_, false};
    return {};
}

// Confirm buys what the open tab's cursor is on.
void GameManager::ConfirmInShop() {
    ShopPort& shop = *ports_.shop;
    switch (shop.GetTabType()) {
    case 0:
        shop.UpCharacterStat();
        break;
    case 1:
        shop.BuyItem();
        break;
    default:
        shop.BuyPotion();
        break;
    }
}

void GameManager::PressedRT() {
    if (run_.State() == GameState::PLAY)
        UseSpecialItem();
}

// Confirm presses the highlighted entry of the topmost open menu, and only that one.
void GameManager::ConfirmKey() {
    // A tip over everything: its own button, else what the back key does to it. It comes before the wait
    // for the game-over panel's animation: a tip that opens during it stops game time, so the animation
    // would never end and the key would never answer.
    if (const int tip = FirstShownTip(); tip < RunFlow::kTipCount) {
        cv::Object* answer = Entry(TipPanel(tip), kTipMenu, posTipMenu_.Pos());
        if (ButtonOf(answer))
            Tap(answer);
        else
            DeactivePopup();
    } else if (IsGameoverAnimationPlaying())
        return;
    else if (const PadAnswer answer = ShownAnswer(); answer.panel)
        Tap(Entry(answer.panel, *answer.names, answer.cursor->Pos()));
    else if (run_.State() == GameState::GAMEOVER && Shown(refs_.objGameover)) {
        std::array<cv::Object*, 3> shown{};
        const int count = ShownOverOthers(shown);
        posOverMenu_.Fit(count);
        FitOverMenu();
        Tap(posOverMenu_.OnExtraRow() ? shown[static_cast<std::size_t>(posOverMenu_.ExtraPos())]
                                      : Entry(refs_.objGameover, kOverMenu, posOverMenu_.Pos()));
    } else if (IsArtifactInvenOpen() && !IsOptionWindowOpen())
        ports_.artifacts->ClickArtifact();
    else if (run_.State() == GameState::PAUSE && Shown(refs_.objPause) && !IsOptionWindowOpen())
        Tap(Entry(refs_.objPause, kPauseMenu, posPauseMenu_.Pos()));
    else if (run_.State() == GameState::SHOP && Shown(refs_.objShop))
        ConfirmInShop();
    else if (Shown(refs_.objEnding) || Shown(refs_.objResult) || Shown(refs_.objCredit))
        OnClick();
    else if (Shown(refs_.objShare)) {
        std::array<cv::Object*, kShareMenu.size()> shown{};
        const int count = ShownShareEntries(refs_.objShare, shown);
        if (count > 0) {
            posShare_.Set(std::min(posShare_.Pos(), count - 1));
            Tap(shown[static_cast<std::size_t>(posShare_.Pos())]);
            FrameShare(refs_.objShare, posShare_.Pos()); // recording swaps Record for Recording in place
        }
    } else if (Shown(refs_.objClearPanel) && clearOnShare_ && Shown(ShareOpener())) {
        Tap(ShareOpener());
        FrameClearEntry(false); // the panel goes back to Next when the share panel closes
    } else if (Shown(refs_.objClearPanel))
        Tap(refs_.objClearPanel->FindChild("NextButton"));
    else if (Shown(refs_.objBreaktime))
        Tap(refs_.objBreaktime->FindChild("KeeponButton"));
    else if (run_.State() == GameState::PLAY && Shown(refs_.objGoButton))
        Tap(Entry(refs_.objGoButton->parent(), kStartMenu, posStartMenu_.Pos()));
}

cv::Object* GameManager::ShareOpener() const {
    cv::Object* layer = refs_.objShare ? refs_.objShare->parent() : nullptr;
    cv::Object* opener = layer ? layer->FindChild("ShareOpener") : nullptr;
    return opener ? opener->FindChild("OpenShareButton") : nullptr;
}

void GameManager::FrameClearEntry(bool onShare) {
    clearOnShare_ = onShare;
    if (cv::Object* next = refs_.objClearPanel ? refs_.objClearPanel->FindChild("NextButton") : nullptr)
        if (cv::Object* cursor = next->FindChild("Cursor"))
            cursor->SetActive(!onShare);
    if (cv::Object* share = ShareOpener())
        if (cv::Object* cursor = share->FindChild("Cursor"))
            cursor->SetActive(onShare);
}

bool GameManager::CheckJoyPad() const { return cv::Input::PadCount() > 0; }

// The pad button each action button answers to shows on it only while a pad is connected.
void GameManager::ShowPadHints(bool pad) {
    padHints_ = pad;
    for (const char* name : kPadMarked)
        if (cv::Object* button = FindMainUI(name))
            if (cv::Object* mark = button->FindChild("Button"))
                mark->SetActive(pad);
}

void GameManager::SetUIforJoyPad() {
    // The attack button shows the class's own blow.
    cv::Object* attack = FindMainUI("WSkillButton");
    if (auto* picture = attack ? attack->GetComponentInChildren<cv::UITexture>(true) : nullptr)
        picture->SetTexture(GetSelectedChar() == 1 ? "texture/sk_sword" : "texture/sk_fire");
    ShowPadHints(CheckJoyPad());
    // The game-over panel's other buttons in the order they stand, left to right.
    for (std::size_t i = 0; i < kOverOthers.size(); ++i)
        overOthers_[i] = refs_.objGameover ? refs_.objGameover->FindChild(kOverOthers[i]) : nullptr;
    std::sort(overOthers_.begin(), overOthers_.end(), [](const cv::Object* a, const cv::Object* b) {
        return a && b ? a->localPosition.x < b->localPosition.x : a != nullptr;
    });
    ChangeOverMenu(posOverMenu_.Pos());
    ChangePauseMenu(posPauseMenu_.Pos());
    ChangeStartMenu(posStartMenu_.Pos());
    Highlight(refs_.objRebirth, kRebirthMenu, posRebirthMenu_.Pos());
    // Leaving is the one answer that loses the run: its cursor starts on No.
    posGotoMenu_.Set(1);
    Highlight(refs_.objGotoMenu, kGotoMenu, posGotoMenu_.Pos(), false);
    Highlight(refs_.objBuyPotion, kBuyPotionMenu, posBuyPotion_.Pos(), false);
}

} // namespace corvane
