#pragma once
// The wiring record of a run: one pointer to each port. A record starts out pointing at shared stand-ins
// that do nothing and read zeros, so a controller that was never wired cannot crash; the scene builder fills
// it with the run's controllers and the parts not built yet and hands it to every controller and pooled
// template that reaches across folders.
#include "ports/AchievementPort.h"
#include "ports/AdvertPort.h"
#include "ports/AngelPort.h"
#include "ports/ArtifactPort.h"
#include "ports/BossPatternPort.h"
#include "ports/DropPort.h"
#include "ports/EffectPort.h"
#include "ports/FloatingTextPort.h"
#include "ports/GameOverPort.h"
#include "ports/HeroPort.h"
#include "ports/LeaderboardPort.h"
#include "ports/MonsterPort.h"
#include "ports/OptionPort.h"
#include "ports/PoolPort.h"
#include "ports/PrincessPort.h"
#include "ports/RunPort.h"
#include "ports/SaveSlot.h"
#include "ports/ScorePort.h"
#include "ports/SharePort.h"
#include "ports/ShopPort.h"
#include "ports/StorePagePort.h"
#include "ports/TablePort.h"
#include "ports/TutorialPort.h"
#include "ports/WalletPort.h"

namespace corvane {

struct RunPorts {
    RunPorts();

    // The slot the run plays, as the builder read it.
    const SaveSlot* slot;
    // The run controller.
    RunPort* run;
    WalletPort* wallet;
    ScorePort* score;
    DropPort* drops;
    FloatingTextPort* texts;
    TablePort* tables;
    PoolPort* pools;
    // The hero, the monsters and the effects.
    HeroPort* hero;
    MonsterPort* monsters;
    EffectPort* effects;
    // The parts not built yet.
    ShopPort* shop;
    ArtifactPort* artifacts;
    AchievementPort* achievements;
    TutorialPort* tutorials;
    AdvertPort* adverts;
    LeaderboardPort* leaderboard;
    GameOverPort* gameOver;
    SharePort* share;
    OptionPort* options;
    AngelPort* angel;
    PrincessPort* princess;
    BossPatternPort* bossPatterns;
    StorePagePort* storePage;
};

} // namespace corvane
