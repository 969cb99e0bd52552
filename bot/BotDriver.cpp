#include "bot/BotDriver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bot/RebirthRule.h"
#include "bot/SceneReader.h"
#include "bot/ShopRule.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UILabel.h"

namespace corvane {

namespace {

using R = SceneReader;

double GmNumber(const char* field) { return R::Number(R::Field("GameManager", field)); }
double HeroNumber(const char* field) { return R::Number(R::Field("CharacterManager", field)); }
std::string HeroState() { return R::Text(R::Field("CharacterManager", "charState")); }

bool AnyShown(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (R::Shown(p))
            return true;
    return false;
}

constexpr const char* kTips[] = {"Tutorial",    "TipDeco",    "TipAngel",  "TipAir",    "TipChest",
                                 "TipShop",     "TipAbility", "TipPotion", "TipCharge", "TipSpecial",
                                 "CharacterUp", "ItemUp",     "Viral1",    "Viral2",    "Viral3",
                                 "Viral4",      "Viral5"};
// Tips whose Accept leads away (to the shop or a store page): the bot says no to them.
constexpr const char* kTipsDeclined[] = {"CharacterUp", "ItemUp", "Viral3"};

bool TipShown() {
    for (const char* tip : kTips)
        if (R::Shown(tip))
            return true;
    return false;
}

// The attack button: down swings, held it charges, up lets the charged blow go.
constexpr const char* kAttackButton = "WSkillButton";

bool EndingShown() { return AnyShown({"Ending", "RealEnding", "BadEnding", "Result"}); }
bool HeroDead() { return HeroState() == "DEAD"; }
// The boss fell and the hero stopped walking: the stage is won.
bool BossFell() {
    return HeroState() == "READY" && R::Flag(R::ObjectField("GameManager", "objTempMonster", "bBossDeath"));
}

// Canvas units of a point of the stage: what a finger on it touches.
cv::Vec2 Canvas(cv::Vec3 stage) { return {stage.x + 640, stage.y + 360}; }

// Shown and inside the screen: between its flights the angel waits out of sight.
bool OnScreen(const std::string& path) {
    const cv::Object* o = R::Find(path);
    if (!o || !o->activeInHierarchy())
        return false;
    const cv::Vec2 at = Canvas(o->GetPosition());
    return at.x >= 0 && at.x <= 1280 && at.y >= 0 && at.y <= 720;
}

// Scenery, or a chest the hero has a key for, on the ground between the hero and the slide's start.
bool GroundThingInReach() {
    const bool key = HeroNumber("keyCount") > 0;
    for (const char* tag : {"Deco", "Treasure"}) {
        if (std::string(tag) == "Treasure" && !key)
            continue;
        for (cv::Object* o : cv::Object::FindAllWithTag(tag)) {
            if (!o->activeInHierarchy())
                continue;
            const float x = o->GetPosition().x;
            if (x > -250 && x < 560)
                return true;
        }
    }
    return false;
}

// A price as the shop's label shows it ("1,234 G", "12"); none for "MAX", an empty label or a price of 0.
std::optional<int64_t> LabelPrice(const std::string& path) {
    const cv::Object* o = R::Find(path);
    const cv::UILabel* label = o ? o->GetComponent<cv::UILabel>() : nullptr;
    if (!label)
        return std::nullopt;
    int64_t price = 0;
    bool digits = false;
    for (char c : label->text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            price = price * 10 + (c - '0');
        } else if (c != ',' && c != ' ' && c != 'G') {
            return std::nullopt;
        }
    }
    if (!digits || price <= 0)
        return std::nullopt;
    return price;
}

struct ShopTab {
    ShopOffer::Kind kind;
    const char* tab;   // its button
    const char* panel; // what the button shows
};
constexpr ShopTab kShopTabs[] = {
    {ShopOffer::Kind::Statistic, "ShopPanel/CharTab", "ShopPanel/Tabs/CharPanel"},
    {ShopOffer::Kind::Equipment, "ShopPanel/ItemTab", "ShopPanel/Tabs/ItemPanel"},
    {ShopOffer::Kind::Potion, "ShopPanel/PotionTab", "ShopPanel/Tabs/PotionPanel"},
};

// The offers the shop's three tabs show: each statistic row's gem price, the selected item's upgrade, the
// two potions.
std::vector<ShopOffer> ShopOffers() {
    std::vector<ShopOffer> offers;
    auto add = [&](ShopOffer::Kind kind, const std::string& row, const char* button, bool gems) {
        if (std::optional<int64_t> price = LabelPrice(row + "/Money/Label"))
            offers.push_back({kind, row + button, *price, gems});
    };
    const cv::Object* endless = R::Find("ShopPanel/Tabs/Char2Panel");
    const std::string stats =
        endless && endless->activeSelf() ? "ShopPanel/Tabs/Char2Panel" : kShopTabs[0].panel;
    for (const char* row : {"strLabel", "dexLabel", "intLabel", "hpLabel"})
        add(ShopOffer::Kind::Statistic, stats + "/" + row, "/Button", true);
    add(ShopOffer::Kind::Equipment, kShopTabs[1].panel, "/UpgradeButton", false);
    for (const char* row : {"hpLabel", "manaLabel"})
        add(ShopOffer::Kind::Potion, std::string(kShopTabs[2].panel) + "/" + row, "/Button", false);
    return offers;
}

} // namespace

// One row per screen: the scene it belongs to, what shows it (an object shown, or a test of what the
// screen holds), and what the bot does there. Top-most screens come first. A row without a handler is a
// screen the bot cannot play yet: the session ends when it shows.
struct BotDriver::Row {
    Screen screen;
    const char* name;
    const char* scene;
    const char* shown; // an object path, or nullptr
    bool (*when)();    // or a test, or neither: the scene alone
    void (BotDriver::*handle)();
    bool paced; // a menu press: one every kMenuPause
};

const std::vector<BotDriver::Row>& BotDriver::Table() {
    using B = BotDriver;
    static const std::vector<Row> rows = {
        {Screen::Boot, "boot", "BootScene", nullptr, nullptr, &B::OnWait, false},
        {Screen::Prologue, "prologue", "MenuScene", "Prologue", nullptr, &B::OnPrologue, true},
        {Screen::Loading, "loading", "MenuScene", "ProgressPanel", nullptr, &B::OnWait, false},
        {Screen::ModeChoice, "mode choice", "MenuScene", "ModePanel", nullptr, &B::OnModeChoice, true},
        {Screen::HeroChoice, "hero choice", "MenuScene", "CharacterPanel", nullptr, &B::OnHeroChoice, true},
        {Screen::Map, "stage map", "MenuScene", "MapPanel", nullptr, &B::OnMap, true},
        {Screen::SlotMenu, "slot menu", "MenuScene", "SlotMenuPanel", nullptr, &B::OnSlotMenu, true},
        {Screen::Slots, "slots", "MenuScene", "SlotPanel", nullptr, &B::OnSlots, true},
        {Screen::Title, "title", "MenuScene", "Menu", nullptr, &B::OnTitle, true},
        {Screen::Credit, "credits", "MainScene", "Credit", nullptr, &B::OnCredit, true},
        {Screen::Ending, "ending", "MainScene", nullptr, &EndingShown, &B::OnEnding, true},
        {Screen::Tip, "tip", "MainScene", nullptr, &TipShown, &B::OnTip, true},
        {Screen::Rebirth, "rebirth", "MainScene", "Rebirth", nullptr, &B::OnRebirth, true},
        {Screen::Clear, "clear panel", "MainScene", "ClearPanel", nullptr, &B::OnClear, true},
        {Screen::Shop, "shop", "MainScene", "ShopPanel", nullptr, &B::OnShop, true},
        {Screen::GameOver, "game over", "MainScene", "GameOver", nullptr, &B::OnGameOver, true},
        {Screen::BreakTime, "break time", "MainScene", "BreakTime", nullptr, &B::OnBreakTime, true},
        {Screen::GotoMenu, "leave dialog", "MainScene", "GotoMenu", nullptr, &B::OnGotoMenu, true},
        {Screen::Pause, "pause", "MainScene", "PausePanel", nullptr, &B::OnPause, true},
        {Screen::HeroDown, "hero down", "MainScene", nullptr, &HeroDead, &B::OnHeroDown, false},
        {Screen::StageEnd, "stage won", "MainScene", nullptr, &BossFell, &B::OnStageEnd, false},
        {Screen::RunStart, "run start", "MainScene", "GoButton", nullptr, &B::OnRunStart, true},
        {Screen::Play, "run", "MainScene", nullptr, nullptr, &B::OnPlay, false},
    };
    return rows;
}

bool BotDriver::Handles(Screen screen) {
    for (const Row& r : Table())
        if (r.screen == screen)
            return r.handle != nullptr;
    return false;
}

BotDriver::BotDriver(BotOptions options, Hooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {
    stage_ = options_.firstStage;
}

BotDriver::Screen BotDriver::See() const {
    const std::string scene = R::Scene();
    for (const Row& r : Table()) {
        if (scene != r.scene)
            continue;
        if (r.shown && !R::Shown(r.shown))
            continue;
        if (r.when && !r.when())
            continue;
        return r.screen;
    }
    return Screen::Between;
}

void BotDriver::Run() {
    while (!stopped_) {
        if (frameLimit_ > 0 && frames_ >= frameLimit_) {
            Stop("the frame limit");
            break;
        }
        Frame();
        if (cv::Engine::QuitRequested()) {
            Stop("the game quit");
            break;
        }
        const Screen screen = See();
        if (creditsTapped_ && R::Scene() == "MenuScene") {
            Stop("the " + ending_ + " played through to the credits");
            break;
        }
        if (screen != lastScreen_) {
            lastScreen_ = screen;
            screenSince_ = realSeconds_;
        }
        const auto row =
            std::find_if(Table().begin(), Table().end(), [&](const Row& r) { return r.screen == screen; });
        if (row == Table().end()) {
            if (realSeconds_ - screenSince_ > kMaxStillSeconds)
                Stop("stuck between screens");
            continue;
        }
        if (!row->handle) {
            // Nothing to press here yet: the try (if one runs) ends at this screen.
            if (tryActive_)
                EndTry(row->name);
            Stop(std::string("no handler for the ") + row->name + " screen yet");
            break;
        }
        if (screen != Screen::Play && screen != Screen::HeroDown && screen != Screen::StageEnd &&
            realSeconds_ - screenSince_ > kMaxStillSeconds) {
            Stop(std::string("stuck on the ") + row->name + " screen");
            break;
        }
        if (row->paced) {
            if (realSeconds_ < nextMenuPress_)
                continue;
            nextMenuPress_ = realSeconds_ + kMenuPause;
        }
        (this->*row->handle)();
    }
}

void BotDriver::Frame() {
    cv::Input::BeginFrame();
    if (!input_.empty()) {
        std::vector<std::function<void()>> feeds = std::move(input_.front());
        input_.pop_front();
        for (auto& feed : feeds)
            feed();
    }
    if (hooks_.beforeFrame)
        hooks_.beforeFrame(kFrameSeconds);
    cv::Engine::Frame(kFrameSeconds);
    gameSeconds_ += cv::Time::DeltaTime();
    realSeconds_ += kFrameSeconds;
    ++frames_;
}

void BotDriver::Stop(const std::string& reason) {
    if (stopped_)
        return;
    stopped_ = true;
    stopReason_ = reason;
}

// ---------------------------------------------------------------------------------------------------------
// The player's inputs.

namespace {
// The step on the first component of obj that publishes it; whether one did.
bool CallStep(cv::Object* obj, const char* step) {
    for (std::size_t i = 0; i < obj->components().size(); ++i) {
        cv::Component* c = obj->components()[i].get();
        if (c->GetType().FindMethod(step)) {
            c->CallMethod(step);
            return true;
        }
    }
    return false;
}
} // namespace

// A finger on a button: press, release and the click of a finger lifting over it.
bool BotDriver::Press(const std::string& path) {
    cv::Object* obj = R::Find(path);
    if (!obj || !obj->activeInHierarchy())
        return false;
    bool found = false;
    for (const char* step : {"Press", "Release", "Click"})
        found = CallStep(obj, step) || found;
    return found;
}

bool BotDriver::Hold(const std::string& path) {
    cv::Object* obj = R::Find(path);
    return obj && obj->activeInHierarchy() && CallStep(obj, "Press");
}

void BotDriver::LetGo(const std::string& path) {
    cv::Object* obj = R::Find(path);
    if (!obj)
        return;
    CallStep(obj, "Release");
    if (obj->activeInHierarchy())
        CallStep(obj, "Click");
}

void BotDriver::QueueAt(std::size_t frame, std::function<void()> feed) {
    while (input_.size() <= frame)
        input_.emplace_back();
    input_[frame].push_back(std::move(feed));
}

// One finger along the ground from the right edge to the middle, a frame a step.
void BotDriver::Slide() {
    constexpr int kFinger = 0;
    constexpr float kY = 200, kFrom = 1240, kTo = 640, kStep = 60;
    std::size_t f = 0;
    QueueAt(f++, [] { cv::Input::FeedTouch(kFinger, cv::TouchPhase::BEGAN, {kFrom, kY}); });
    for (float x = kFrom - kStep; x >= kTo; x -= kStep)
        QueueAt(f++, [x] { cv::Input::FeedTouch(kFinger, cv::TouchPhase::MOVED, {x, kY}); });
    QueueAt(f, [] { cv::Input::FeedTouch(kFinger, cv::TouchPhase::ENDED, {kTo, kY}); });
}

// A tap where the object is drawn: down this frame, up the next.
void BotDriver::Tap(const std::string& path, int finger) {
    cv::Object* obj = R::Find(path);
    if (!obj || !obj->activeInHierarchy())
        return;
    const cv::Vec2 at = Canvas(obj->GetPosition());
    QueueAt(0, [=] { cv::Input::FeedTouch(finger, cv::TouchPhase::BEGAN, at); });
    QueueAt(1, [=] { cv::Input::FeedTouch(finger, cv::TouchPhase::ENDED, at); });
}

// ---------------------------------------------------------------------------------------------------------
// The menu.

void BotDriver::OnWait() {}
void BotDriver::OnTitle() { Press("StartButton"); }
void BotDriver::OnSlots() { Press("Slot" + std::to_string(options_.slot + 1)); }
void BotDriver::OnSlotMenu() { Press("SlotMenuPanel/PlayButton"); }

void BotDriver::OnHeroChoice() {
    if (!modeChosen_)
        Press("CharacterPanel/ModeButton");
    else
        Press(std::string("CharacterPanel/") + HeroName(options_.hero));
}

void BotDriver::OnModeChoice() {
    modeChosen_ = Press(options_.mode == "Endless" ? "ModePanel/EndlessMode" : "ModePanel/StoryMode");
}

void BotDriver::OnMap() {
    leaving_ = false;
    const std::string node = "MapPanel/" + std::to_string(stage_);
    if (R::Shown(node + "/Locked")) {
        Stop("stage " + std::to_string(stage_) + " is not open on the map");
        return;
    }
    Press(node);
}

void BotDriver::OnPrologue() { Press("Prologue/Shade"); }

// ---------------------------------------------------------------------------------------------------------
// The run's panels.

void BotDriver::OnTip() {
    for (const char* tip : kTips)
        if (R::Shown(tip)) {
            const bool decline = std::any_of(std::begin(kTipsDeclined), std::end(kTipsDeclined),
                                             [&](const char* d) { return std::string(d) == tip; });
            Press(std::string(tip) + (decline ? "/Cancel" : "/Accept"));
            return;
        }
}

void BotDriver::OnPause() { Press(leaving_ ? "PausePanel/QuitButton" : "PausePanel/ResumeButton"); }
void BotDriver::OnGotoMenu() { Press(leaving_ ? "GotoMenu/Yes" : "GotoMenu/No"); }

void BotDriver::OnClear() {
    if (tryActive_)
        EndTry("clear");
    const bool last = stage_ > options_.lastStage;
    if (last || BudgetSpent()) {
        // The last coins still glide home under the panel: the row is read again before the session ends.
        if (gameSeconds_ - outcomeAt_ < kPanelWait)
            return;
        if (!tries_.empty())
            ReadFigures(tries_.back());
        if (last)
            return Stop("every stage asked for is cleared");
        StopWhenBudgetSpent();
        return;
    }
    Press("ClearPanel/NextButton");
}

// The game-over panel: the try is lost; the shop first, then Retry starts the next try on the same stage.
void BotDriver::OnGameOver() {
    rebirthPending_ = false; // the panel back: the rebirth was refused
    if (tryActive_)
        EndTry("death");
    if (!tries_.empty())
        ReadFigures(tries_.back());
    if (StopWhenBudgetSpent())
        return;
    if (!shopVisited_ && RebirthRule::Now(lostInARow_, options_.rebirthAfter, rebirthRefused_,
                                          static_cast<int64_t>(HeroNumber("gemCount")),
                                          LabelPrice("GameOver/RebirthButton/Price"))) {
        // The dialog comes with its own row; a press that opens none is the game's refusal.
        if (rebirthAsks_ < kRebirthAsks && Press("GameOver/RebirthButton")) {
            ++rebirthAsks_;
            return;
        }
        rebirthRefused_ = true;
    }
    // The panel refuses the shop while its clip plays: ask again at the next step, a few times at most.
    if (!shopVisited_ && shopAsks_ < kShopAsks && Press("GameOver/ShopButton")) {
        ++shopAsks_;
        return;
    }
    Press("GameOver/RetryButton");
}

// The rebirth's dialog: yes. The reborn hero starts over on the stage the reloaded run shows.
void BotDriver::OnRebirth() { rebirthPending_ = Press("Rebirth/Yes"); }

// The bonfire's rest (endless): the hero is healed by it; the bot keeps on.
void BotDriver::OnBreakTime() { Press("BreakTime/KeeponButton"); }

// The ending, the result screen over it: a tap anywhere leads on, once the ending takes touches.
void BotDriver::OnEnding() {
    if (tryActive_) {
        bossBeaten_[stage_] = true;
        EndTry("clear");
    }
    if (ending_.empty())
        ending_ = R::Shown("BadEnding") ? "bad ending" : "real ending";
    for (const char* dim : {"Result/Dim", "BadEnding/Dim", "RealEnding/Dim"})
        if (Press(dim))
            return;
}

// The credits: a tap goes back to the menu, where the session ends.
void BotDriver::OnCredit() {
    if (ending_.empty())
        ending_ = "ending";
    creditsTapped_ = Press("Credit/Dim") || creditsTapped_;
}

void BotDriver::EnterShop() {
    shopVisited_ = true;
    shopFirstLook_ = true;
    shopBuys_ = 0;
    shopStalls_ = 0;
    shopWealth_ = -1;
}

// One press a step: the item tab once (it picks the upgrade to show), then the offer the rule picks — its tab
// first when another shows — and the close button once nothing more is bought.
void BotDriver::OnShop() {
    if (!shopVisited_)
        EnterShop();
    if (shopFirstLook_) {
        shopFirstLook_ = false;
        Press(kShopTabs[1].tab);
        return;
    }
    const int64_t gold = static_cast<int64_t>(GmNumber("coinAmount"));
    const int64_t gems = static_cast<int64_t>(HeroNumber("gemCount"));
    // A press that bought nothing (a stale price) is a stall; a few end the visit.
    if (gold + gems == shopWealth_)
        ++shopStalls_;
    shopWealth_ = gold + gems;
    std::vector<ShopOffer> offers = ShopOffers();
    if (RebirthRule::Saving(lostInARow_, options_.rebirthAfter, rebirthRefused_))
        std::erase_if(offers, [](const ShopOffer& o) { return o.gems; });
    const std::optional<std::size_t> pick = ShopRule::Pick(offers, gold, gems);
    if (pick && shopBuys_ < kShopBuysPerVisit && shopStalls_ < kShopStalls) {
        const ShopOffer& offer = offers[*pick];
        for (const ShopTab& t : kShopTabs)
            if (t.kind == offer.kind && !R::Shown(t.panel)) {
                Press(t.tab);
                shopWealth_ = -1; // a tab press buys nothing by design
                return;
            }
        if (Press(offer.button))
            ++shopBuys_;
        return;
    }
    if (!Press("ShopPanel/CloseButton"))
        Press("ShopPanel/CloseButtonNoPad");
}

void BotDriver::LeaveRun() {
    leaving_ = true;
    Press("PauseButton");
}

void BotDriver::OnHeroDown() {
    if (tryActive_)
        EndTry("death");
    if (rebirthPending_)
        return; // the revive plays, then the reborn run loads
    // The game-over panel comes with its own row; without it the way back is the pause menu.
    AfterOutcome();
}

void BotDriver::OnStageEnd() {
    if (tryActive_) {
        bossBeaten_[stage_] = true;
        EndTry("clear");
    }
    // The clear panel follows once the stage's end has played out (the find, the boss's fall).
    if (gameSeconds_ - outcomeAt_ > kClearWait)
        Stop("stuck after the boss fell: no clear panel");
}

void BotDriver::OnRunStart() {
    if (tryActive_)
        return OnPlay(); // Go is on its way out
    NoticeRebirth();
    if (!R::Shown("AutoButton/Check")) {
        Press("AutoButton");
        return;
    }
    // Between tries, the shop beside Go.
    if (!shopVisited_ && !tries_.empty() && Handles(Screen::Shop)) {
        if (shopAsks_ < kShopAsks && Press("ShopButton")) {
            ++shopAsks_;
            return;
        }
    }
    if (Press("GoButton"))
        BeginTry();
}

void BotDriver::OnPlay() {
    if (!tryActive_)
        return;
    if (gameSeconds_ - tryStart_ > kMaxTrySeconds) {
        EndTry("stuck");
        Stop("a try ran past " + std::to_string(static_cast<int>(kMaxTrySeconds)) + " game seconds");
        return;
    }
    const double hpMax = HeroNumber("hpMax");
    if (GmNumber("isBossMode") != 0 && bossAt_ == 0)
        bossAt_ = gameSeconds_ - tryStart_;
    RunView v;
    v.time = gameSeconds_;
    v.autoAttackOn = R::Shown("AutoButton/Check");
    v.hpFraction = hpMax > 0 ? static_cast<float>(HeroNumber("curHp") / hpMax) : 1;
    v.hpPotions = static_cast<int>(HeroNumber("hpPotionCount"));
    v.specialHeld = R::Shown("MainUI/SpecialButton/Item");
    v.angelShown = OnScreen("Angel");
    v.angelRewardButton = R::Shown("Angel/LBButton") ? 1 : R::Shown("Angel/RBButton") ? 2 : 0;
    v.groundThingInReach = input_.empty() && GroundThingInReach();
    v.bossButtonShown = R::Shown("BossButton");
    v.bossBeatenBefore = bossBeaten_[stage_];
    v.lastCallLost = lastCallLost_[stage_];
    v.bossWallShown = R::ObjectShown(R::ObjectField("GameManager", "objTempMonster", "objWShild"));
    v.bossBreathShown = R::ObjectShown(R::ObjectField("GameManager", "objTempMonster", "objBreathCharge")) ||
                        R::ObjectShown(R::ObjectField("GameManager", "objTempMonster", "objBreathShot"));
    v.bossGuardShown = R::ObjectShown(R::ObjectField("GameManager", "objTempMonster", "objDefShild"));
    v.chargeFull = R::ObjectShown(R::Field("CharacterManager", "objChargeEffect"));
    v.bossStunShown = R::ObjectShown(R::ObjectField("GameManager", "objTempMonster", "objBossStun"));
    v.bossHealingShown = R::ObjectShown(R::ObjectField("GameManager", "objTempMonster", "objHpRecover"));

    const RunActions a = policy_.Decide(v);
    if (a.toggleAutoAttack)
        Press("AutoButton");
    if (a.drinkPotion && Press("HPPotionButton"))
        ++acts_.potions;
    if (a.useSpecial && Press("MainUI/SpecialButton"))
        ++acts_.specials;
    if (a.callBoss)
        calledThisTry_ = Press("BossButton");
    if (a.pressAngelReward)
        Press(v.angelRewardButton == 1 ? "Angel/LBButton" : "Angel/RBButton");
    if (a.tapAngel) {
        Tap("Angel", 1);
        ++acts_.angelTaps;
    }
    if (a.slide) {
        Slide();
        ++acts_.slides;
    }
    if (a.castLightning && Press("SkillButton"))
        ++acts_.lightnings;
    if (a.holdAttack)
        Hold(kAttackButton);
    if (a.releaseAttack) {
        if (v.chargeFull)
            ++acts_.charges;
        LetGo(kAttackButton);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tries.

void BotDriver::BeginTry() {
    tryActive_ = true;
    tryStart_ = gameSeconds_;
    bossAt_ = 0;
    goldAtStart_ = static_cast<int64_t>(GmNumber("coinAmount"));
    gemsAtStart_ = static_cast<int64_t>(HeroNumber("gemCount"));
    killsAtStart_ = static_cast<int64_t>(GmNumber("resultData.killTotal"));
    calledThisTry_ = false;
    shopVisited_ = false;
    shopAsks_ = 0;
    acts_ = {};
    ++stageTries_[stage_];
    policy_.Reset();
}

// The slot's rebirth count grew: the hero starts over from the stage the run shows, and what the bot knew of
// the bosses and of the stage's resistance starts over with it.
void BotDriver::NoticeRebirth() {
    const int rebirths = SaveDomains::GetInt(SaveKeys::SlotKey(options_.slot, SaveKeys::RebirthCount), 0);
    if (rebirths_ >= 0 && rebirths > rebirths_) {
        stage_ = static_cast<int>(GmNumber("posStage")) + 1;
        lostInARow_ = 0;
        bossBeaten_.clear();
        lastCallLost_.clear();
    }
    rebirths_ = rebirths;
    rebirthPending_ = false;
}

void BotDriver::EndTry(const std::string& outcome) {
    tryActive_ = false;
    rebirthAsks_ = 0;
    lostInARow_ = outcome == "clear" ? 0 : lostInARow_ + 1;
    if (policy_.AttackHeld())
        LetGo(kAttackButton);
    outcomeAt_ = gameSeconds_;
    TryRecord r;
    r.hero = GmNumber("selectedChar") == 2 ? "Sorceress" : "Knight";
    r.mode = GmNumber("isEndlessMode") != 0 ? "Endless" : "Story";
    r.stage = stage_;
    r.tryNumber = stageTries_[stage_];
    r.outcome = outcome;
    r.potions = acts_.potions;
    r.slides = acts_.slides;
    r.angelTaps = acts_.angelTaps;
    r.specials = acts_.specials;
    r.charges = acts_.charges;
    r.lightnings = acts_.lightnings;
    r.bossCalled = calledThisTry_;
    if (calledThisTry_)
        lastCallLost_[stage_] = outcome != "clear";
    r.gameSeconds = gameSeconds_ - tryStart_;
    r.totalGameSeconds = gameSeconds_;
    r.bossSeconds = bossAt_;
    // Read at the outcome: the game over lowers the monster level it stores for the next try.
    r.distance = static_cast<int64_t>(GmNumber("varDistance") / kUnitsPerMetre);
    r.level = static_cast<int>(GmNumber("MonsterLevel"));
    tries_.push_back(r);
    ReadFigures(tries_.back());
    if (hooks_.progress)
        hooks_.progress(BudgetFraction(), r.stage, r.tryNumber);
    if (outcome == "clear")
        ++stage_;
}

// What the purse and the hero hold. Read again while the run stays after the outcome: the last coins
// still glide home, and the record then holds what the run saves.
void BotDriver::ReadFigures(TryRecord& r) const {
    r.kills = static_cast<int64_t>(GmNumber("resultData.killTotal")) - killsAtStart_;
    r.goldHeld = static_cast<int64_t>(GmNumber("coinAmount"));
    r.goldGained = r.goldHeld - goldAtStart_;
    r.gemsHeld = static_cast<int64_t>(HeroNumber("gemCount"));
    r.gemsGained = r.gemsHeld - gemsAtStart_;
    r.str = static_cast<int>(HeroNumber("str"));
    r.dex = static_cast<int>(HeroNumber("dex"));
    r.intel = static_cast<int>(HeroNumber("intel"));
    r.end = static_cast<int>(HeroNumber("end"));
    r.attack = static_cast<int64_t>(HeroNumber("normalAtk"));
    r.health = static_cast<int64_t>(HeroNumber("hpMax"));
    r.rebirths = SaveDomains::GetInt(SaveKeys::SlotKey(options_.slot, SaveKeys::RebirthCount), 0);
}

// After the outcome and the wait for its panel: the session ends here, or the bot goes back for the next try.
void BotDriver::AfterOutcome() {
    if (!tries_.empty())
        ReadFigures(tries_.back());
    if (gameSeconds_ - outcomeAt_ > kPanelWait + kMaxStillSeconds)
        return Stop("stuck after the try's end: the pause menu does not open");
    if (gameSeconds_ - outcomeAt_ < kPanelWait || realSeconds_ < nextMenuPress_)
        return;
    if (stage_ > options_.lastStage)
        return Stop("every stage asked for is cleared");
    if (StopWhenBudgetSpent())
        return;
    nextMenuPress_ = realSeconds_ + kMenuPause;
    LeaveRun();
}

bool BotDriver::StopWhenBudgetSpent() {
    if (!BudgetSpent())
        return false;
    Stop(options_.maxTries > 0 && static_cast<int>(tries_.size()) >= options_.maxTries
             ? "the budget of " + std::to_string(options_.maxTries) + " tries is spent"
             : "the budget of game hours is spent");
    return true;
}

bool BotDriver::BudgetSpent() const {
    if (options_.maxTries > 0 && static_cast<int>(tries_.size()) >= options_.maxTries)
        return true;
    return options_.maxGameHours > 0 && gameSeconds_ >= options_.maxGameHours * 3600;
}

double BotDriver::BudgetFraction() const {
    double f = 0;
    if (options_.maxTries > 0)
        f = std::max(f, static_cast<double>(tries_.size()) / options_.maxTries);
    if (options_.maxGameHours > 0)
        f = std::max(f, gameSeconds_ / (options_.maxGameHours * 3600));
    return std::min(f, 1.0);
}

} // namespace corvane
