#include "scenes/MainScene.h"

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "input/TouchListener.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/res/Resources.h"
#include "run/GameManager.h"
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
#include "scenes/RunWiring.h"
#include "scenes/TreasureTemplate.h"

namespace corvane {
namespace {

using namespace mainscene;

const cv::ObjectTemplate* PoolTemplate(const char* name) {
    return cv::Resources::FindTemplate(std::string("Pool/") + name);
}

void BuildMainScene(cv::Scene&) {
    // The wiring first: the record and the parts not built yet go with the scene. It has no creation step.
    auto* wiring = Node("RunWiring", nullptr)->AddComponent<RunWiring>();

    // The run controller next, so that its creation step (the pools) runs before any other.
    cv::Object* controller = Node("GameManager", nullptr);
    auto* gm = controller->AddComponent<GameManager>();

    // The camera holds everything that is drawn, so that its shake moves the whole picture.
    cv::Object* camera = Node("Camera", nullptr);
    gm->mainCameraTransform = camera;
    camera->AddComponent<TouchListener>(); // slides over scenery and chests

    cv::Object* world = Node("World", camera);
    BuildWorld(world, camera);
    gm->stagePool = Node("StagePool", world);
    gm->objectPool = Node("ObjectPool", world);
    FxManager* fx = BuildFxManager(gm->objectPool); // its effects are pooled under the general holder

    BuildMainUI(*gm, camera);
    // The hero stands in the world's space, with the monsters and the floating numbers.
    CharacterManager* hero = BuildCharacter(world, gm->objMainUI);
    BuildPanels(*gm, camera);

    wiring->Connect(*gm, *hero, *fx);
    // The pooled templates hand the filled record to every copy; the pools are made at the run's creation,
    // after this build.
    RegisterPooledTemplates();
    // These replace the plain pooled entries of the same names with the real collectibles and projectiles.
    RegisterCollectibleTemplates(wiring->Ports());
    RegisterProjectileTemplates(wiring->Ports());
    RegisterDecoTemplate(wiring->Ports());
    RegisterTreasureTemplate(wiring->Ports());
    RegisterMonsterTemplate(wiring->Ports());

    gm->objDamage = PoolTemplate("Damage");
    gm->objDeco = PoolTemplate("Deco");
    gm->objMonster = PoolTemplate("Monster");
    gm->objCoin = PoolTemplate("Coin");
    gm->objGem = PoolTemplate("Gem");
    gm->objKey = PoolTemplate("Key");
    gm->objPotion = PoolTemplate("Potion");
    gm->objManaPotion = PoolTemplate("ManaPotion");
    gm->objTreasure = PoolTemplate("Treasure");
    gm->objUsedKey = PoolTemplate("UsedKey");
    gm->objSpecial = PoolTemplate("Special");
    gm->objMessage = PoolTemplate("Message");
    gm->objBonfire = PoolTemplate("Bonfire");
    gm->objFireball = PoolTemplate("Fireball");
    gm->objBomb = PoolTemplate("Bomb");
    gm->objMeteo = PoolTemplate("Meteo");
    gm->objHornshot = PoolTemplate("Hornshot");
    gm->objBossFire = PoolTemplate("BossFire");

    // The tables and fonts keep the controller's defaults: "tables/monster", ... and the font fields.
}

} // namespace

void RegisterMainScene() { cv::SceneManager::Register("MainScene", BuildMainScene); }

} // namespace corvane
