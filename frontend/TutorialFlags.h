#pragma once
// The run's eighteen one-time panels (tutorials, tips and the five prompts) as one table: each one's stored
// flag, whether the run's state may refuse it, whether it pauses the run, and whether only the ad-supported
// edition offers it; which flags are shown, the state a pausing panel found (it goes back to it when the
// panel goes), and which prompt the game-over screen is due. No store inside: the run reads and writes.
#include <array>
#include <functional>
#include <optional>

#include "ports/GameState.h"

namespace corvane {

enum class Tutorial : int {
    Start,
    Character,
    Item,
    TipAbility,
    TipPotion,
    TipAngel,
    TipAir,
    TipChest,
    TipTooltip,
    TipShop,
    TipDeco,
    TipCharge,
    TipSpecial,
    Viral1,
    Viral2,
    Viral3,
    Viral4,
    Viral5,
};
inline constexpr int kTutorials = 18;

struct TutorialInfo {
    const char* key; // the stored flag, device-wide
    bool guarded;    // refused in GAMEOVER, BREAKTIME and PAUSE
    bool pauses;     // the run stops under it
    bool adsOnly;    // offered by the ad-supported edition only
    bool readBack;   // read from the store at the run's start
};

class TutorialFlags {
public:
    static const TutorialInfo& Info(Tutorial t);

    // The stored flags, each read through `read` (key -> 0 or 1); a flag not read back starts at 0.
    void Load(const std::function<int(const char* key)>& read);
    bool IsShown(Tutorial t) const { return shown_[Index(t)]; }
    void SetShown(Tutorial t) { shown_[Index(t)] = true; }

    // Not shown yet, not refused by the state guard, offered by this edition.
    bool MayShow(Tutorial t, GameState state, bool adsEnabled) const;
    // The hero hit and left between 0 and 100 health.
    static bool PotionTipDue(int hp) { return hp > 0 && hp < 100; }
    // On the game-over screen: viral 1 above monster level 4, else viral 2 above 11; one at a time.
    std::optional<Tutorial> ViralDue(GameState state, int monsterLevel) const;

    void Remember(Tutorial t, GameState found) { found_[Index(t)] = found; }
    GameState Found(Tutorial t) const { return found_[Index(t)]; }

private:
    static std::size_t Index(Tutorial t) { return static_cast<std::size_t>(t); }
    std::array<bool, kTutorials> shown_{};
    std::array<GameState, kTutorials> found_{};
};

} // namespace corvane
