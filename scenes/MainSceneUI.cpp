// The run scene's main interface and its panels and dialogs.
#include "scenes/MainSceneUI.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "run/RunLook.h"
#include "run/RunRefs.h"
#include "scenes/MainSceneWidgets.h"
#include "scenes/OptionsPanel.h"
#include "scenes/TutorialPanels.h"

namespace corvane::mainscene {
namespace {

const cv::Color GOLD = cv::Color::FromBytes(255, 214, 90);
const cv::Color ERROR_RED = cv::Color::FromBytes(255, 96, 96);

// A clip that shrinks its object to nothing (the Go and Shop buttons leaving the screen).
cv::AnimationClip CloseClip(const std::string& name) {
    cv::AnimationClip clip(name, 0.5f);
    clip.AddTrack("", cv::AnimatedProperty::SCALE_X).Key(0, 1).Key(0.15f, 1.1f).Key(0.5f, 0);
    clip.AddTrack("", cv::AnimatedProperty::SCALE_Y).Key(0, 1).Key(0.15f, 1.1f).Key(0.5f, 0);
    return clip;
}

// The stage title pops in, stays a moment and fades out; pausing waits for it.
cv::AnimationClip StageTitleClip() {
    cv::AnimationClip clip("StageTitle", 2.5f);
    for (auto axis : {cv::AnimatedProperty::SCALE_X, cv::AnimatedProperty::SCALE_Y})
        clip.AddTrack("", axis).Key(0, 0.3f).Key(0.25f, 1.15f).Key(0.4f, 1);
    clip.AddTrack("", cv::AnimatedProperty::ALPHA).Key(0, 1).Key(2.0f, 1).Key(2.5f, 0);
    return clip;
}

// The boss warning pops in, holds while the boss's horns sound and fades; the clip's end hides the banner.
cv::AnimationClip BossWarningClip() {
    constexpr float kLength = 3.5f;
    cv::AnimationClip clip("BossWarning", kLength);
    for (auto axis : {cv::AnimatedProperty::SCALE_X, cv::AnimatedProperty::SCALE_Y})
        clip.AddTrack("", axis).Key(0, 0.6f).Key(0.2f, 1.08f).Key(0.35f, 1);
    for (const char* part : {"", "Label"})
        clip.AddTrack(part, cv::AnimatedProperty::ALPHA)
            .Key(0, 0)
            .Key(0.2f, 1)
            .Key(kLength - 0.5f, 1)
            .Key(kLength, 0);
    clip.AddTrack("", cv::AnimatedProperty::VISIBLE).Key(0, 1).Key(kLength, 0);
    return clip;
}

// The game-over panel unfolds from its middle line.
cv::AnimationClip GameoverOpenClip() {
    cv::AnimationClip clip("GameOver_Open", 0.6f);
    clip.AddTrack("", cv::AnimatedProperty::SCALE_Y).Key(0, 0).Key(0.45f, 1.05f).Key(0.6f, 1);
    return clip;
}

// A panel pops in from small, overshooting a little.
cv::AnimationClip PopInClip(const std::string& name) {
    cv::AnimationClip clip(name, 0.4f);
    for (auto axis : {cv::AnimatedProperty::SCALE_X, cv::AnimatedProperty::SCALE_Y})
        clip.AddTrack("", axis).Key(0, 0.4f).Key(0.28f, 1.06f).Key(0.4f, 1);
    return clip;
}

// A screen of the endings fades in.
cv::AnimationClip FadeInClip(const std::string& name) {
    cv::AnimationClip clip(name, 1.0f);
    clip.AddTrack("", cv::AnimatedProperty::ALPHA).Key(0, 0).Key(1.0f, 1);
    return clip;
}

cv::Animation* AddClip(cv::Object* obj, cv::AnimationClip clip, bool playOnShow = false) {
    auto* anim = obj->AddComponent<cv::Animation>();
    anim->AddClip(std::move(clip));
    anim->playAutomatically = playOnShow;
    return anim;
}

// A round action button with its picture ("Texture") and the pad button it answers to ("Button").
cv::UIButton* ActionButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                           const std::string& icon, const std::string& padMark, float size = 72) {
    cv::UIButton* b = MakeButton(name, parent, position, "button_round", {size, size}, nullptr, "");
    AddTexture(Node("Texture", b->gameObject, {0, 0, -1}), icon, {size * 0.62f, size * 0.62f});
    cv::Object* mark = Node("Button", b->gameObject, {size * 0.36f, -size * 0.36f, -2});
    AddSprite(mark, "button_round", {26, 26}, DEPTH_ICON)->color = {0.1f, 0.1f, 0.1f, 1};
    AddLabel(mark, "", 16, padMark);
    return b;
}

// A toggle: a round button with its icon, a check mark "Check" (hidden until on) and a caption.
cv::UIButton* ToggleButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                           const std::string& icon, const std::string& key, cv::Object* target,
                           const std::string& method) {
    cv::UIButton* b = MakeButton(name, parent, position, "button_round", {60, 60}, target, method);
    AddSprite(Node("Icon", b->gameObject, {0, 0, -1}), icon, {40, 40}, DEPTH_ICON);
    cv::Object* check = Node("Check", b->gameObject, {20, -20, -2});
    AddSprite(check, "icon_check", {30, 30}, DEPTH_TEXT);
    check->SetActive(false);
    FitInBox(AddLabel(Node("Label", b->gameObject, {0, -44, -1}), key, 18), {76, 24}, cv::TextFit::SHRINK);
    return b;
}

// The room between a title and the frame's border, and a line's height for its font size.
constexpr float kTitleGap = 8;
constexpr float kLineHeight = 1.5f; // the CJK fonts' lines are the tallest

// The panel's frame, drawn nine-slice at its size.
cv::UISprite* Plate(cv::Object* panel, const std::string& sprite, cv::Vec2 size, cv::Vec3 at = {}) {
    return AddFrame(Node("Background", panel, at), sprite, size, DEPTH_PLATE);
}

// A point of the stage in the panel's own place.
cv::Vec3 InPanel(const cv::Object* panel, cv::Vec2 stage) {
    const cv::Vec3 p = panel->GetPosition();
    return {stage.x - p.x, stage.y - p.y, -1};
}

// The panel's title at the top of the room inside its frame, never across the frame's edge. A long
// title shrinks to the frame's width; with WRAP it takes a second line first.
cv::UILabel* Title(cv::Object* panel, const cv::UISprite* plate, const std::string& key, int size = 40,
                   cv::TextFit fit = cv::TextFit::SHRINK) {
    const cv::WidgetRect inside = plate->ContentRect();
    const float lines = fit == cv::TextFit::WRAP ? 2 : 1;
    const cv::Vec2 box{inside.size.x - 2 * kTitleGap, lines * kLineHeight * static_cast<float>(size)};
    const cv::Vec2 at{inside.center.x, inside.Top() - kTitleGap - box.y / 2};
    cv::UILabel* l = AddLabel(Node("Title", panel, InPanel(panel, at)), key, size);
    FitInBox(l, box, fit);
    l->color = GOLD;
    return l;
}

// A title on a screen without a frame (the endings, the credits).
cv::UILabel* Title(cv::Object* panel, const std::string& key, cv::Vec3 at, int size, cv::Vec2 box,
                   cv::TextFit fit) {
    cv::UILabel* l = AddLabel(Node("Title", panel, at), key, size);
    FitInBox(l, box, fit);
    l->color = GOLD;
    return l;
}

// A text of the panel in its own box.
cv::UILabel* BoxedLabel(cv::Object* parent, const std::string& name, const std::string& key, int size,
                        cv::Vec3 at, cv::Vec2 box, cv::TextFit fit) {
    return FitInBox(AddLabel(Node(name, parent, at), key, size), box, fit);
}

} // namespace

void BuildMainUI(RunRefs& refs, cv::Object* gmObj, cv::Object* parent) {
    cv::Object* ui = Node("MainUI", parent);
    SetLayer(ui, cv::RenderLayer::INTERFACE);
    ui->AddComponent<cv::UIPanel>()->depth = PANEL_MAIN_UI;
    refs.objMainUI = ui;

    // Top left: gold and the stage's progress; top middle: the score.
    AddSprite(Node("GoldIcon", ui, {-612, 328}), "icon_gold", {32, 32}, DEPTH_ICON);
    refs.coinLabel = AddLabel(Node("GoldLabel", ui, {-588, 328}), "", 28);
    refs.coinLabel->alignment = cv::TextAlign::LEFT;
    refs.coinLabel->color = GOLD;
    refs.labelProgress = AddLabel(Node("ProgressLabel", ui, {-624, 290}), "", 22);
    refs.labelProgress->alignment = cv::TextAlign::LEFT;
    refs.labelScore = AddLabel(Node("ScoreLabel", ui, {0, 328}), "", 32);

    cv::Object* distance = Node("Distance", ui, {0, 288});
    AddLabel(Node("Label", distance), "", 26);
    distance->SetActive(false);
    refs.objDistance = distance;

    // Top right: pause, the toggles and the boss call.
    cv::UIButton* pause =
        MakeButton("PauseButton", ui, {604, 324}, "button_round", {60, 60}, gmObj, "ActivePause");
    AddSprite(Node("Icon", pause->gameObject, {0, 0, -1}), "icon_pause", {36, 36}, DEPTH_ICON);
    ToggleButton("AutoButton", ui, {524, 324}, "icon_auto", "Auto", gmObj, "AutoCheck");
    cv::Object* speedPanel = Node("SpeedPanel", ui, {444, 324});
    ToggleButton("SpeedButton", speedPanel, {}, "icon_fast", "Speed", gmObj, "SpeedCheck");
    speedPanel->SetActive(false); // shown in the ad-free edition or on a cleared stage
    refs.objSpeedCheck = speedPanel;

    cv::UIButton* boss = MakeButton("BossButton", ui, {604, 230}, "button_round", {72, 72}, nullptr, "");
    AddTexture(Node("Texture", boss->gameObject, {0, 0, -1}), "", {56, 56});
    FitInBox(AddLabel(Node("Label", boss->gameObject, {0, -50, -1}), "CallBoss", 18), {96, 24},
             cv::TextFit::SHRINK);
    boss->gameObject->SetActive(false);
    refs.objBossButton = boss->gameObject;

    // The stage title and the boss warning.
    cv::Object* stage = Node("StageLabel", ui, {0, 120});
    refs.labelStage = AddLabel(stage, "", 64);
    refs.labelStage->color = GOLD;
    AddClip(stage, StageTitleClip())->Play("StageTitle"); // once, as the run begins

    cv::Object* warning = Node("Warning", ui, {0, 216});
    const cv::WidgetRect banner = AddFrame(warning, "banner_warning", {560, 84}, DEPTH_PLATE)->ContentRect();
    // Inside the banner's sides; in a long language the words shrink rather than run past them.
    BoxedLabel(warning, "Label", "BossWarning", 34, {0, 0, -1}, {banner.size.x - 8, 60}, cv::TextFit::SHRINK)
        ->color = cv::Color::FromBytes(255, 230, 230);
    AddClip(warning, BossWarningClip(), true); // plays whenever the banner is shown
    warning->SetActive(false);
    refs.objWarning = warning;

    // Go and Shop in the middle while the hero stands.
    // Its press sets the hero walking (the hero's own handler); its click puts both buttons away.
    cv::UIButton* go = MakeTextButton("GoButton", ui, {0, -10}, "button_green", {220, 72}, gmObj,
                                      "CloseGoAndShop", "Go", 40);
    AddClip(go->gameObject, CloseClip("GoButton_Close"));
    refs.objGoButton = go->gameObject;
    cv::UIButton* shop =
        MakeTextButton("ShopButton", ui, {0, -96}, "button_gold", {200, 60}, gmObj, "OpenShop", "Shop", 30);
    AddPadCursor(go->gameObject, true);
    AddPadCursor(shop->gameObject, false);
    AddClip(shop->gameObject, CloseClip("ShopButton_Close"));
    refs.labelShop = shop->gameObject->FindChild("Label")->GetComponent<cv::UILabel>();

    // The charge bar over the hero.
    cv::Object* charge = Node("ChargeBar", ui, {-420, 40});
    AddSprite(charge, "bar_frame", {192, 24}, DEPTH_PLATE);
    cv::Object* fill = Node("Fill", charge, {0, 0, -1});
    refs.sprChargeBar = AddSprite(fill, "bar_charge", {184, 16}, DEPTH_ICON);
    charge->SetActive(false);
    refs.objChargeBar = charge;

    cv::Object* hit = Node("HitLabel", ui, {0, 60});
    refs.hitLabel = AddLabel(hit, "", 44);
    refs.hitLabel->color = RunLook::orangeColor;
    KeepReadable(hit); // it follows the monster struck, 300 to its right
    hit->SetActive(false);

    cv::Object* kill = Node("KillLabel", ui, {0, 230});
    refs.labelKill = AddLabel(kill, "", 48);
    refs.labelKill->color = RunLook::redColor;
    kill->SetActive(false);

    // Action buttons: potions and the special item at the bottom left, the skills at the bottom right.
    ActionButton("HPPotionButton", ui, {-596, -304}, "texture/ui/icon_hp_potion", "LB");
    ActionButton("ManaPotionButton", ui, {-510, -304}, "texture/ui/icon_mana_potion", "RB");
    cv::UIButton* special = ActionButton("SpecialButton", ui, {-424, -304}, "texture/ui/icon_special", "RT");
    special->onClick = {gmObj, "UseSpecialItem", {}};
    // The held item's picture covers the button's icon while an item is held.
    cv::Object* held = Node("Item", special->gameObject, {0, 0, -1.5f});
    refs.textureSpecailItem = AddTexture(held, "", {44, 44});
    held->SetActive(false);
    ActionButton("WSkillButton", ui, {470, -300}, "texture/sk_sword", "Y", 84);
    ActionButton("SkillButton", ui, {580, -276}, "texture/ui/icon_lightning", "X", 104);
}

void BuildPanels(RunRefs& refs, cv::Object* gmObj, cv::Object* parent) {
    const cv::Vec2 wide{260, 56};
    constexpr auto kShrink = cv::TextFit::SHRINK;
    constexpr auto kWrap = cv::TextFit::WRAP;

    // The shop: its tabs and cards are the shop's own.
    cv::Object* shop = MakePanel("ShopPanel", parent, PANEL_SHOP, true);
    Title(shop, Plate(shop, "panel", {1120, 640}), "Shop");
    cv::UIButton* close =
        MakeButton("CloseButton", shop, {530, 290}, "button_round", {60, 60}, gmObj, "CloseShop");
    AddSprite(Node("Texture", close->gameObject, {0, 0, -1}), "icon_close", {34, 34}, DEPTH_ICON);
    cv::UIButton* closeNoPad =
        MakeButton("CloseButtonNoPad", shop, {530, 290}, "button_round", {60, 60}, gmObj, "CloseShop");
    AddSprite(Node("Texture", closeNoPad->gameObject, {0, 0, -1}), "icon_close", {34, 34}, DEPTH_ICON);
    closeNoPad->gameObject->SetActive(false);
    refs.objShop = shop;

    cv::Object* pause = MakePanel("PausePanel", parent, PANEL_PAUSE, true);
    Title(pause, Plate(pause, "dialog", {440, 440}), "Pause");
    MakeTextButton("ResumeButton", pause, {0, 84}, "button", wide, gmObj, "DisablePause", "Resume");
    MakeTextButton("ArtifactButton", pause, {0, 14}, "button", wide, gmObj, "OpenArtifactInven",
                   "ArtifactButton");
    MakeTextButton("OptionButton", pause, {0, -56}, "button", wide, gmObj, "OpenOption", "Option");
    MakeTextButton("QuitButton", pause, {0, -126}, "button_red", wide, gmObj, "OpenGotoMenu", "Quit");
    refs.objPause = pause;

    // The options window and the artifact inventory: their contents are their own controllers'.
    cv::Object* option = MakePanel("OptionWindow", parent, PANEL_WINDOW, true);
    Title(option, Plate(option, "dialog", {640, 440}), "OptionTitle");
    cv::UIButton* optionClose =
        MakeButton("CloseButton", option, {296, 196}, "button_round", {60, 60}, gmObj, "CloseOption");
    AddSprite(Node("Texture", optionClose->gameObject, {0, 0, -1}), "icon_close", {34, 34}, DEPTH_ICON);
    refs.objOptionWindow = option;
    optionspanel::BuildOptionRows(option, Node("OptionManager", parent), {0, -24, 0});

    cv::Object* inven = MakePanel("ArtifactInven", parent, PANEL_WINDOW, true);
    Title(inven, Plate(inven, "panel", {960, 600}), "ArtifactTitle");
    cv::UIButton* invenClose =
        MakeButton("CloseButton", inven, {456, 276}, "button_round", {60, 60}, gmObj, "CloseArtifactInven");
    AddSprite(Node("Texture", invenClose->gameObject, {0, 0, -1}), "icon_close", {34, 34}, DEPTH_ICON);
    refs.objArtifactInven = inven;

    cv::Object* gotoMenu = MakePanel("GotoMenu", parent, PANEL_DIALOG, true);
    Plate(gotoMenu, "dialog", {560, 280});
    BoxedLabel(gotoMenu, "Label", "GoToMenuConfirm", 30, {0, 40}, {500, 120}, kWrap);
    MakeTextButton("Yes", gotoMenu, {-120, -76}, "button_red", {200, 56}, gmObj, "GotoMainMenu", "Yes");
    MakeTextButton("No", gotoMenu, {120, -76}, "button", {200, 56}, gmObj, "CancelMainMenu", "No");
    refs.objGotoMenu = gotoMenu;

    // The end of a run: game over, rest, clear, rebirth.
    cv::Object* gameover = MakePanel("GameOver", parent, PANEL_SCREEN, true);
    AddClip(gameover, GameoverOpenClip(), true);
    Title(gameover, Plate(gameover, "panel_dark", {900, 460}), "GameOver", 56);
    // The run's figures, filled as the panel opens.
    cv::Object* figures = Node("Figures", gameover, {0, 50, -1});
    const char* figureNames[] = {"Score", "Kill", "Gold", "Try"};
    for (int i = 0; i < 4; ++i)
        BoxedLabel(figures, figureNames[i], "", 26, {i % 2 == 0 ? -200.0f : 200.0f, i < 2 ? 30.0f : -16.0f},
                   {380, 40}, kShrink);
    const cv::Vec2 endButton{190, 60};
    MakeTextButton("ShopButton", gameover, {-315, -66}, "button_gold", endButton, gmObj, "OpenShop",
                   "ShopButton");
    MakeTextButton("RetryButton", gameover, {-105, -66}, "button_green", endButton, gmObj, "ClickRetry",
                   "RetryButton");
    cv::UIButton* rebirthButton = MakeTextButton("RebirthButton", gameover, {105, -66}, "button", endButton,
                                                 gmObj, "ClickRebirth", "RebirthButton");
    AddSprite(Node("PriceIcon", rebirthButton->gameObject, {-26, 46, -1}), "icon_gem", {26, 26}, DEPTH_ICON);
    cv::UILabel* price = AddLabel(Node("Price", rebirthButton->gameObject, {-8, 46, -1}), "", 22);
    price->alignment = cv::TextAlign::LEFT;
    MakeTextButton("MainMenuButton", gameover, {315, -66}, "button", endButton, gmObj, "GotoMainMenu",
                   "MainMenuButton");
    MakeTextButton("WatchButton", gameover, {-190, -150}, "button_wide", {360, 56}, gmObj, "ClickVideoForGem",
                   "WatchForGems");
    MakeTextButton("WatchButton2", gameover, {190, -150}, "button_wide", {360, 56}, gmObj,
                   "ClickVideoForGold", "")
        ->gameObject->SetActive(false);
    refs.objGameover = gameover;

    cv::Object* breaktime = MakePanel("BreakTime", parent, PANEL_SCREEN, true);
    AddClip(breaktime, PopInClip("BreakTime_Open"), true);
    Title(breaktime, Plate(breaktime, "dialog", {520, 300}), "BreakTime", 36, kWrap);
    MakeTextButton("KeeponButton", breaktime, {0, -80}, "button_green", wide, gmObj, "Keepon",
                   "KeeponButton");
    refs.objBreaktime = breaktime;

    cv::Object* clear = MakePanel("ClearPanel", parent, PANEL_SCREEN, true);
    AddClip(clear, PopInClip("Clear_Open"), true);
    Title(clear, Plate(clear, "dialog", {560, 320}), "StageClear", 52);
    MakeTextButton("NextButton", clear, {0, -80}, "button_green", wide, gmObj, "NextStage", "NextStage");
    refs.objClearPanel = clear;

    // The pad cursor's frame on every entry of the menus it walks; the one-button panels show theirs.
    for (cv::Object* menu : {pause, gotoMenu, gameover, breaktime, clear})
        for (cv::Object* entry : menu->children())
            if (entry->GetComponent<cv::UIButton>() && entry->name != "Dim")
                AddPadCursor(entry, menu == breaktime || menu == clear);

    cv::Object* rebirth = MakePanel("Rebirth", parent, PANEL_DIALOG, true);
    AddClip(rebirth, PopInClip("Rebirth_Open"), true);
    Title(rebirth, Plate(rebirth, "dialog", {640, 380}), "RebirthTitle");
    BoxedLabel(rebirth, "Ment", "RebirthMent", 24, {0, 58}, {580, 110}, kWrap);
    cv::Object* gem = Node("Gem", rebirth, {0, -30});
    AddSprite(Node("Icon", gem, {-40, 0}), "icon_gem", {36, 36}, DEPTH_ICON);
    AddLabel(Node("Label", gem, {10, 0}), "", 30);
    MakeTextButton("Yes", rebirth, {-120, -110}, "button_green", {200, 56}, gmObj, "Rebirth", "Yes");
    MakeTextButton("No", rebirth, {120, -110}, "button", {200, 56}, gmObj, "CancelRebirth", "No");
    refs.objRebirth = rebirth;
    AddPadCursor(rebirth->FindChild("Yes"), false);
    AddPadCursor(rebirth->FindChild("No"), false);

    // The endings, the result screen and the credits; a tap anywhere on them leads on (OnClick), and so
    // does their one button, framed by the pad cursor.
    auto tapLeadsOn = [gmObj](cv::Object* panel) {
        if (cv::Object* dim = panel->FindChild("Dim"))
            dim->GetComponent<cv::UIButton>()->onClick = {gmObj, "OnClick", {}};
    };
    auto nextButton = [gmObj](cv::Object* panel, float y) {
        cv::UIButton* next = MakeTextButton("NextButton", panel, {0, y, -2}, "button_green", {240, 60}, gmObj,
                                            "OnClick", "KeeponButton");
        AddPadCursor(next->gameObject, true);
    };
    // The real ending holds the princess; her celebration ends by opening the ending panel over it.
    cv::Object* realEnding = MakePanel("RealEnding", parent, PANEL_ENDING, true);
    AddClip(realEnding, FadeInClip("RealEnding_Open"), true);
    Title(realEnding, "RealEnding", {0, 110}, 36, {1120, 300}, kWrap);
    tapLeadsOn(realEnding);
    refs.objRealEnding = realEnding;
    cv::Object* badEnding = MakePanel("BadEnding", parent, PANEL_ENDING, true);
    Title(badEnding, "BadEnding", {0, 60}, 36, {1120, 260}, kWrap);
    BoxedLabel(badEnding, "Label", "", 26, {0, -90}, {900, 80}, kWrap); // the hint, drawn at the end
    tapLeadsOn(badEnding);
    refs.objBadEnding = badEnding;
    cv::Object* ending = MakePanel("Ending", parent, PANEL_ENDING + 1, false);
    AddClip(ending, FadeInClip("Ending_Open"));
    Title(ending, "TheEnd", {0, 280}, 56, {1100, 90}, kShrink);
    nextButton(ending, -290);
    refs.objEnding = ending;
    cv::Object* result = MakePanel("Result", parent, PANEL_ENDING + 2, true);
    AddClip(result, PopInClip("Result_Open"), true);
    Title(result, Plate(result, "panel", {720, 560}), "ResultTitle");
    const char* lines[] = {"Acquired Gold", "Clear Time",   "Save Kingdom",
                           "Death",         "Kill Monster", "Max Kill"};
    for (int i = 0; i < 6; ++i)
        AddLabel(Node(lines[i], result, {0, 140.0f - 56.0f * i}), "", 30);
    tapLeadsOn(result);
    nextButton(result, -200);
    refs.objResult = result;
    cv::Object* credit = MakePanel("Credit", parent, PANEL_ENDING + 3, true);
    AddClip(credit, FadeInClip("Credit_Open"), true);
    Title(credit, "CreditTitle", {0, 150}, 40, {1000, 60}, kShrink);
    AddLabel(Node("Game", credit, {0, 60, -1}), "", 72, "Corvane")->color = GOLD;
    BoxedLabel(credit, "Label", "ThanksForPlaying", 30, {0, -20}, {1000, 50}, kShrink);
    BoxedLabel(credit, "MadeBy", "CreditMadeBy", 24, {0, -80}, {1000, 40}, kShrink);
    tapLeadsOn(credit);
    nextButton(credit, -200);
    refs.objCredit = credit;

    // The tips the back key closes, each with its accept button.
    struct Tip {
        const char* name;
        const char* key;
        const char* dismiss;
        cv::Object* RunRefs::*field;
        float y = 0; // the start tutorial stands above the Go button it names
    };
    const Tip tips[] = {{"Tutorial", "TutorialMove", "DeactiveTutorialStart", &RunRefs::objTutorial, 165},
                        {"TipDeco", "TipDeco", "DeactiveTutorialDeco", &RunRefs::objTipDeco},
                        {"TipAngel", "TipAngel", "DeactiveTutorialTipAngel", &RunRefs::objTipAngel},
                        {"TipAir", "TipAir", "DeactiveTutorialTipAir", &RunRefs::objTipAir},
                        {"TipChest", "TipChest", "DeactiveTutorialTipChest", &RunRefs::objTipChest},
                        {"TipShop", "TipShop", "DeactiveTutorialShop", &RunRefs::objTipShop}};
    for (const Tip& tip : tips) {
        cv::Object* panel = MakePanel(tip.name, parent, PANEL_WINDOW, true);
        const float plateHeight = tip.y > 0 ? 220 : 260;
        Plate(panel, "dialog", {600, plateHeight}, {0, tip.y});
        BoxedLabel(panel, "Label", tip.key, 28, {0, tip.y + 36}, {540, plateHeight - 136}, kWrap);
        cv::UIButton* accept = MakeTextButton("Accept", panel, {0, tip.y - 80 + (260 - plateHeight) / 2},
                                              "button_green", {200, 56}, gmObj, tip.dismiss, "Accept");
        AddPadCursor(accept->gameObject, true); // confirm presses it
        refs.*tip.field = panel;
    }
    // The tooltip tip does not stop the run and goes at the next touch. It opens with the shop, over the
    // shop's own line of the same words, lit so that it is read once.
    constexpr cv::Vec3 kTooltipAt = {-220, -240};
    cv::Object* tooltip = MakePanel("TipTooltip", parent, PANEL_WINDOW, false);
    cv::UISprite* tooltipPlate = Plate(tooltip, "tooltip", {660, 76}, kTooltipAt);
    tooltipPlate->color = {0.04f, 0.03f, 0.08f, 0.97f}; // dark, as the notices
    const cv::WidgetRect plate = tooltipPlate->ContentRect();
    BoxedLabel(tooltip, "Label", "TipTooltip", 24, kTooltipAt, plate.size - cv::Vec2{8, 4}, kWrap)->color =
        GOLD;
    refs.objTipTooltip = tooltip;
    tutorialpanels::BuildTutorialPanels(refs, gmObj, parent);

    // Shown instead of the run when a table does not load.
    cv::Object* tableError = MakePanel("TableErrorPanel", parent, PANEL_ERROR, true);
    tableError->FindChild("Dim")->GetComponent<cv::UISprite>()->color = {0.05f, 0.02f, 0.02f, 0.92f};
    refs.labelTableError = AddLabel(Node("Label", tableError), "", 28);
    refs.labelTableError->color = ERROR_RED;
    refs.labelTableError->maxWidth = 1100;
    refs.objTableError = tableError;
}

} // namespace corvane::mainscene
