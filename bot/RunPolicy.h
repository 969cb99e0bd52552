#pragma once
// How the bot plays a try, from what a player sees on the screen: automatic attack kept on, a slide over
// the ground when scenery or a chest is in reach, a potion when health runs low, a special item as soon
// as one is held, the angel tapped while it flies (and its reward button), and a known boss called when
// that pays: it has fallen to the hero before, the last call did not end with the hero down, and the hero
// stands at nearly full health. The call skips the walk to the same win; the walk's gold is given up.
// While a boss hides behind its wall, the attack button is held for a full charge and let go: only a
// charged blow breaks a wall, a swing, the lightning or waiting never does. The Red Dragon's magic shield
// shows as a wall too (three charged blows drop it), and a dragon that gathers or breathes its fire is
// charged at as well: a charged blow cuts the breath short, which costs the hero 2000 health a breath
// (3500 the Red Dragon's). Behind the Skeleton Warrior's guard the charge is held until the guard drops:
// a blow in the second it stays down stuns it, and it backs away from swings then. While a boss stands
// stunned or heals, the lightning is cast: the Horned Demon, stunned by a meteor, takes only the lightning,
// and the lightning stops the healing of the trolls and the Green Dragon.
#include <limits>

namespace corvane {

struct RunView {
    double time = 0; // game seconds
    bool autoAttackOn = true;
    float hpFraction = 1;
    int hpPotions = 0;
    bool specialHeld = false;
    bool angelShown = false;
    int angelRewardButton = 0; // 0 none, 1 the left one, 2 the right one
    bool groundThingInReach = false;
    bool bossButtonShown = false;
    bool bossBeatenBefore = false; // in an earlier try of the session
    bool lastCallLost = false;     // the last try that called it ended with the hero down
    bool bossWallShown = false;    // the boss's wall stands in front of it
    bool bossBreathShown = false;  // a dragon gathers its breath or breathes
    bool bossGuardShown = false;   // the Skeleton Warrior's guard
    bool chargeFull = false;       // the hero glows: the held attack button has its full charge
    bool bossStunShown = false;    // the stars over a stunned boss
    bool bossHealingShown = false; // the glow of a boss that heals
};

struct RunActions {
    bool toggleAutoAttack = false;
    bool drinkPotion = false;
    bool useSpecial = false;
    bool tapAngel = false;
    bool pressAngelReward = false;
    bool slide = false;
    bool callBoss = false;
    bool holdAttack = false;    // the attack button goes down and stays
    bool releaseAttack = false; // and comes up again
    bool castLightning = false; // the skill button
};

class RunPolicy {
public:
    static constexpr float kPotionBelow = 0.35f; // of maximum health
    static constexpr double kPotionGap = 2.0;    // game seconds between two potions
    static constexpr double kSlideGap = 0.6;     // a slide takes about a sixth of a second
    static constexpr double kAngelTapGap = 0.25;
    static constexpr double kToggleGap = 1.0; // the toggle's look changes the frame after
    static constexpr float kCallBossHealth = 0.9f;
    static constexpr double kMaxHold = 3.0;      // a charge takes 1.5 s; longer means it cannot come
    static constexpr double kHoldGap = 0.5;      // between a release and the next hold
    static constexpr double kMaxGuardHold = 6.0; // the guard stands 5 s
    static constexpr double kLightningGap = 0.5;

    bool AttackHeld() const { return holdSince_ != kNever; }

    RunActions Decide(const RunView& view);
    // A new try: the gaps start over.
    void Reset();

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    double lastPotion_ = kNever;
    double lastSlide_ = kNever;
    double lastAngelTap_ = kNever;
    double lastToggle_ = kNever;
    double holdSince_ = kNever;
    double lastRelease_ = kNever;
    double lastLightning_ = kNever;
    bool bossCalled_ = false;
};

} // namespace corvane
