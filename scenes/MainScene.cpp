#include "scenes/MainScene.h"

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "frontend/OptionManager.h"
#include "input/TouchListener.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/res/Resources.h"
#include "run/GameManager.h"
#include "scenes/ArtifactScreen.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/CollectibleTemplates.h"
#include "scenes/DecoTemplate.h"
#include "scenes/FxTemplates.h"
#include "scenes/MainSceneTemplates.h"
#include "scenes/MainSceneUI.h"
#include "scenes/MainSceneWidgets.h"
#include "scenes/MainSceneWorld.h"
#include "scenes/MonsterTemplate.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/RunFigures.h"
#include "scenes/RunWiring.h"
#include "scenes/SharePanel.h"
#include "scenes/ShopPanel.h"
#include "scenes/TreasureTemplate.h"
#include "services/AchievementsManager.h"

namespace corvane {
namespace {

using namespace mainscene;

// Nothing in the run's rules opens the start tutorial or starts the hero talking: the scene does, once the
// stage title has played. The speech waits half a second more of play; on a fresh device it comes after
// the tutorial and the charge tip, whose pause stops the delays (they run on game time).
constexpr float kStageTitleSeconds = 2.5f;
constexpr float kSpeechAfterTitle = 0.5f;

void BindHeroEntrance(CharacterManager& hero) {
    hero.Invoke("ActiveTutorialStart", kStageTitleSeconds);
    hero.Invoke("ActiveDialogue", kStageTitleSeconds + kSpeechAfterTitle);
}

const cv::ObjectTemplate* PoolTemplate(const char* name) {
    return cv::Resources::FindTemplate(std::string("Pool/") + name);
}

// The engine runs every pass (fixed step, frame) in creation order, so this build is also the run's update
// order, on purpose:
//   1. the run controller: it reads the clocks, input shortcuts and the back key before any actor moves,
//      and its fixed step places this step's spawns before they are walked;
//   2. the touch listener: slides reach scenery and chests before they scroll on;
//   3. the world (ground, backdrop, weather), then the effects pool, the interface, the hero and the panels,
//      then the angel and the princess (the boss effects do nothing by themselves: the boss places them);
//   4. the pooled copies, made by the run controller's creation step in the order of its pools (damage
//      numbers, scenery, monsters, coins and the other pickups, chests, messages, the bonfire, then the
//      projectiles): monsters act after the hero has struck, projectiles after the monsters have moved.
void BuildMainScene(cv::Scene&) {
    // The wiring first: the record and the parts not built yet go with the scene. It has no creation step.
    auto* wiring = Node("RunWiring", nullptr)->AddComponent<RunWiring>();
    // The achievements read the slot's flags as they are made, before any controller starts and reports.
    wiring->SetAchievements(*Node("AchievementsManager", nullptr)->AddComponent<AchievementsManager>());

    // The run controller next, so that its creation step (the pools) runs before any other.
    cv::Object* controller = Node("GameManager", nullptr);
    auto* gm = controller->AddComponent<GameManager>();

    GameManager::Refs refs;

    // The camera holds everything that is drawn, in four layers (platform/render/RenderLayer.h): the
    // backdrop, the world, the weather, and the interface over all of them. Its shake moves the world and
    // the weather.
    cv::Object* camera = Node("Camera", nullptr);
    refs.mainCameraTransform = camera;
    camera->AddComponent<TouchListener>(); // slides over scenery and chests

    cv::Object* world = Node("World", camera);
    SetLayer(world, cv::RenderLayer::WORLD);
    BuildWorld(world, camera);
    refs.stagePool = Node("StagePool", world);
    refs.objectPool = Node("ObjectPool", world);
    FxManager* fx = BuildFxManager(refs.objectPool); // its effects are pooled under the general holder

    BuildMainUI(refs, controller, camera);
    // The hero stands in the world's space, with the monsters and the floating numbers.
    CharacterManager* hero = BuildCharacter(world, refs.objMainUI, wiring->Slot());
    BindHeroEntrance(*hero);
    BuildPanels(refs, controller, camera);
    BuildShop(refs.objShop, *wiring, gm->GetFonts().pickupFont);
    BuildBuyPotion(refs, controller, camera);
    BuildRunFigures(refs, world, controller, *wiring);
    wiring->SetArtifacts(*BuildArtifacts(refs.objArtifactInven, refs.objMainUI, camera, wiring->Slot()));
    if (OptionManager* options = OptionManager::Instance()) {
        options->SetRefs({refs.objOptionWindow, gm});
        wiring->SetOptions(*options);
    }

    wiring->Connect(*gm, *hero, *fx);
    BuildSharePanel(refs, controller, camera, wiring->Share());
    // The pooled templates hand the filled record to every copy; the pools are made at the run's creation,
    // after this build.
    RegisterPooledTemplates();
    // These replace the plain pooled entries of the same names with the real collectibles and projectiles.
    RegisterCollectibleTemplates(wiring->Ports());
    RegisterProjectileTemplates(wiring->Ports());
    RegisterFigureTemplates(wiring->Ports());
    RegisterDecoTemplate(wiring->Ports());
    RegisterTreasureTemplate(wiring->Ports());
    RegisterMonsterTemplate(wiring->Ports());

    // Each kind's template is registered under "Pool/" and its name.
    static constexpr const char* kTemplateNames[kPoolKinds] = {
        "Damage",  "Deco",    "Monster", "Coin",    "Gem",      "Key",  "Potion", "ManaPotion", "Treasure",
        "UsedKey", "Special", "Message", "Bonfire", "Fireball", "Bomb", "Meteo",  "Hornshot",   "BossFire"};
    for (std::size_t i = 0; i < kPoolKinds; ++i)
        refs.templates[i] = PoolTemplate(kTemplateNames[i]);
    gm->SetRefs(refs);

    // The tables and fonts keep the controller's defaults: "tables/monster", ... and the font fields.
}

} // namespace

void RegisterMainScene() { cv::SceneManager::Register("MainScene", BuildMainScene); }

} // namespace corvane
