#pragma once
// What the run scene's builder hands the run controller in one record: the camera, the two pool holders,
// the templates of the pooled objects, and the panels, buttons and labels of the run's interface. A
// reference the builder leaves empty is a part of the scene that is not there; the controller checks.
#include <array>

#include "run/PoolSet.h"

namespace cv {
class Object;
struct ObjectTemplate;
class UILabel;
class UISprite;
class UITexture;
} // namespace cv

namespace corvane {

struct RunRefs {
    // Everything drawn is under it; a shake offsets its world and weather, the object stays.
    cv::Object* mainCameraTransform = nullptr;
    cv::Object* stagePool = nullptr;  // "StagePool": its children scroll with the world
    cv::Object* objectPool = nullptr; // the general holder
    std::array<const cv::ObjectTemplate*, kPoolKinds> templates{}; // indexed by PoolKind

    cv::Object* objMainUI = nullptr;
    cv::Object* objShop = nullptr;
    cv::Object* objShare = nullptr; // the share panel of the boss-kill snapshot
    cv::Object* objGameover = nullptr;
    cv::Object* objBreaktime = nullptr;
    cv::Object* objPause = nullptr;
    cv::Object* objGotoMenu = nullptr;
    cv::Object* objBuyPotion = nullptr; // the dialog buying a health potion for gems mid-run
    cv::Object* objRebirth = nullptr;
    cv::Object* objOptionWindow = nullptr;
    cv::Object* objArtifactInven = nullptr;
    cv::Object* objClearPanel = nullptr;
    cv::Object* objEnding = nullptr;
    cv::Object* objRealEnding = nullptr;
    cv::Object* objBadEnding = nullptr;
    cv::Object* objCredit = nullptr;
    cv::Object* objResult = nullptr;
    cv::Object* objWarning = nullptr;
    cv::Object* objBossButton = nullptr;
    cv::Object* objDistance = nullptr;
    cv::Object* objGoButton = nullptr;
    cv::Object* objSpeedCheck = nullptr;
    cv::Object* objChargeBar = nullptr;
    cv::Object* objAngel = nullptr;
    cv::Object* objPrincess = nullptr;
    // The tips the back key closes, in its order.
    cv::Object* objTutorial = nullptr;
    cv::Object* objTipDeco = nullptr;
    cv::Object* objTipAngel = nullptr;
    cv::Object* objTipAir = nullptr;
    cv::Object* objTipChest = nullptr;
    cv::Object* objTipShop = nullptr;
    cv::Object* objTipTooltip = nullptr;
    // The other tips and the five prompts.
    cv::Object* objCharacterUp = nullptr;
    cv::Object* objItemUp = nullptr;
    cv::Object* objTipAbility = nullptr;
    cv::Object* objTipPotion = nullptr;
    cv::Object* objTipCharge = nullptr;
    cv::Object* objTipSpecial = nullptr;
    cv::Object* objViral1 = nullptr;
    cv::Object* objViral2 = nullptr;
    cv::Object* objViral3 = nullptr;
    cv::Object* objViral4 = nullptr;
    cv::Object* objViral5 = nullptr;
    cv::Object* objTableError = nullptr;

    cv::UILabel* labelStage = nullptr;
    cv::UILabel* labelProgress = nullptr;
    cv::UILabel* labelShop = nullptr;
    cv::UILabel* labelScore = nullptr;
    cv::UILabel* labelKill = nullptr;
    cv::UILabel* coinLabel = nullptr;
    cv::UILabel* hitLabel = nullptr;
    cv::UILabel* labelTableError = nullptr;
    cv::UISprite* sprChargeBar = nullptr;
    cv::UITexture* textureSpecailItem = nullptr; // the held item's picture on the special button
};

} // namespace corvane
