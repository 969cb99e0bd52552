#pragma once
// The bot's hands and eyes: it runs the real scenes frame by frame and acts only as a player can, with
// taps and slides, keys and the screens' buttons found by their names. What to do is looked up in one
// table keyed by the screen that shows; a screen whose row has no handler yet ends the session there.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bot/BotOptions.h"
#include "bot/RunPolicy.h"
#include "bot/TryRecord.h"

namespace corvane {

class BotDriver {
public:
    enum class Screen {
        Boot,
        Title,
        Slots,
        SlotMenu,
        HeroChoice,
        ModeChoice,
        Map,
        Prologue,
        Loading,
        Tip,
        GotoMenu,
        Pause,
        GameOver,
        Shop,
        BreakTime,
        Rebirth,
        Clear,
        Ending,
        Credit,
        HeroDown,
        StageEnd,
        RunStart,
        Play,
        Between, // nothing the bot knows: a scene on its way
    };

    struct Hooks {
        // Before every frame, after its input is fed (the host's service clocks).
        std::function<void(double realDelta)> beforeFrame;
        // After every try: the fraction of the budget spent, the stage and the try.
        std::function<void(double fraction, int stage, int tryNumber)> progress;
    };

    BotDriver(BotOptions options, Hooks hooks);
    // Runs until the budget is spent, the stages are cleared, or a screen stops it.
    void Run();
    // Also stops after this many frames (0: no limit), so a test can watch a few steps.
    void StopAfterFrames(long long frames) { frameLimit_ = frames; }

    const std::vector<TryRecord>& Tries() const { return tries_; }
    const std::string& StopReason() const { return stopReason_; }
    double GameSeconds() const { return gameSeconds_; }
    long long Frames() const { return frames_; }

    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr double kMenuPause = 0.25;      // real seconds between two presses in the menus
    static constexpr double kPanelWait = 8.0;       // game seconds to wait for a panel after the hero fell
    static constexpr double kClearWait = 60.0;      // game seconds from the boss's fall to the clear panel
    static constexpr double kMaxTrySeconds = 1800;  // a try longer than this is stuck
    static constexpr double kMaxStillSeconds = 120; // the same screen this long outside the run is stuck
    static constexpr double kUnitsPerMetre = 5;     // of the distance, as its label counts

private:
    struct Row;
    static const std::vector<Row>& Table();
    Screen See() const;
    // Whether the screen's row has its handler: the shop is only visited once it has.
    static bool Handles(Screen screen);
    void Frame();
    void Stop(const std::string& reason);

    // The player's inputs.
    bool Press(const std::string& path);
    void Slide();
    // A finger that stays on a button, and lifts off it later (the lift over it clicks).
    bool Hold(const std::string& path);
    void LetGo(const std::string& path);
    void Tap(const std::string& path, int finger);
    void QueueAt(std::size_t frame, std::function<void()> feed);

    // The handlers, one per screen row.
    void OnTitle();
    void OnSlots();
    void OnSlotMenu();
    void OnHeroChoice();
    void OnModeChoice();
    void OnMap();
    void OnPrologue();
    void OnTip();
    void OnGotoMenu();
    void OnPause();
    void OnClear();
    void OnRebirth();
    void OnBreakTime();
    void OnEnding();
    void OnCredit();
    void OnGameOver();
    void OnShop();
    void EnterShop();
    void OnHeroDown();
    void OnStageEnd();
    void OnRunStart();
    void OnPlay();
    void OnWait();

    void BeginTry();
    void EndTry(const std::string& outcome);
    void ReadFigures(TryRecord& r) const;
    void AfterOutcome();
    void NoticeRebirth();
    bool BudgetSpent() const;
    bool StopWhenBudgetSpent(); // stops the session, with the reason, once the budget is spent
    double BudgetFraction() const;
    // Leaves the run for the map through the pause menu, as a player does without a retry button.
    void LeaveRun();

    BotOptions options_;
    Hooks hooks_;
    std::deque<std::vector<std::function<void()>>> input_; // per coming frame
    std::vector<TryRecord> tries_;
    std::string stopReason_;
    bool stopped_ = false;
    double gameSeconds_ = 0;
    double realSeconds_ = 0;
    long long frames_ = 0;
    long long frameLimit_ = 0;
    double nextMenuPress_ = 0; // real seconds

    Screen lastScreen_ = Screen::Boot;
    double screenSince_ = 0; // real seconds

    int stage_ = 1;                    // the stage being played
    std::map<int, int> stageTries_;    // tries per stage
    std::map<int, bool> bossBeaten_;   // per stage, in the session
    std::map<int, bool> lastCallLost_; // per stage
    bool calledThisTry_ = false;
    TryRecord acts_; // what the bot did in the coming or running try
    int64_t killsAtStart_ = 0;
    bool modeChosen_ = false;
    bool tryActive_ = false;
    bool shopVisited_ = false; // before the coming try
    bool shopFirstLook_ = false;
    int shopAsks_ = 0; // presses of a shop button before the coming try
    static constexpr int kShopAsks = 5;
    int shopBuys_ = 0;
    int shopStalls_ = 0;
    int64_t shopWealth_ = -1; // gold and gems at the last shop step
    static constexpr int kShopBuysPerVisit = 40;
    static constexpr int kShopStalls = 3;
    bool leaving_ = false; // on the way back to the map
    double tryStart_ = 0;
    double bossAt_ = 0; // game seconds into the try; 0 before the boss came
    double outcomeAt_ = 0;
    int64_t goldAtStart_ = 0;
    int64_t gemsAtStart_ = 0;
    RunPolicy policy_;
    int lostInARow_ = 0;          // tries lost on the stage since it was reached or the last rebirth
    bool rebirthRefused_ = false; // the game refused a rebirth: the gems are spent again
    std::string ending_;          // the ending the session reached, once one showed
    bool creditsTapped_ = false;  // the credits led on to the menu
    bool rebirthPending_ = false; // Yes pressed: the reborn run is on its way
    int rebirthAsks_ = 0;         // presses of the panel's rebirth at this game over
    static constexpr int kRebirthAsks = 3;
    int rebirths_ = -1; // the slot's rebirths as the bot last saw them
};

} // namespace corvane
