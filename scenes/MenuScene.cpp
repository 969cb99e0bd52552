// The menu scene "MenuScene": the drifting backdrop, the title with its buttons, the three save slots, the
// slot menu, the hero and mode choices, the stage map, the prologue, the dialogs, the panels of the parts
// reached through the menu's ports, the loading panel and the version label.
#include "scenes/MenuScene.h"
#include "scenes/GamesServiceScreenBuilder.h"

#include <string>

#include "frontend/MainMenuManager.h"
#include "frontend/OptionManager.h"
#include "frontend/VersionInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/render/LayerGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "run/GameData.h"
#include "run/UVScroll.h"
#include "scenes/ContrastOutline.h"
#include "scenes/MenuSceneWidgets.h"
#include "scenes/MenuWiring.h"
#include "scenes/OptionsPanel.h"

namespace corvane {
namespace {

using namespace menuscene;
using Refs = MainMenuManager::Refs;

// The backdrop drifts by a hundredth of its width a second.
constexpr float kBackdropDrift = 0.01f;

// The label sits on a child object of its own, so a caller can hide or find it by name without
// touching its neighbours. The fit shrinks the text by default; longer passages pass WRAP.
cv::UILabel* Text(cv::Object* parent, const std::string& name, const std::string& key, cv::Vec3 at,
                  int fontSize, cv::Vec2 box, cv::TextFit fit = cv::TextFit::SHRINK) {
    return AddFittedLabel(Node(name, parent, at), key, fontSize, box, fit);
}

// A refusal in red, hidden until shown for a moment; named after its key.
cv::UILabel* ErrorLabel(cv::Object* panel, const std::string& key, cv::Vec3 at, float width) {
    // The key serves twice, as the object's name and as the dictionary entry, so renaming the
    // entry also changes the name the object is found by.
    cv::UILabel* label = Text(panel, key, key, at, 24, {width, 40});
    label->color = cv::Color::FromBytes(255, 110, 100);
    label->gameObject->SetActive(false);
    return label;
}

// A close button at a panel's top left: a round button with the arrow back.
void BackButton(const std::string& name, cv::Object* panel, cv::Vec3 at, cv::Object* target,
                const std::string& method) {
    // Callers place this by its centre. ChoiceDialog puts it 50 units in from the left and top
    // edges, so the 72-unit button keeps a margin of 14.
    cv::UIButton* b = mainscene::MakeButton(name, panel, at, "button_round", {72, 72}, target, method);
    // A smaller z stands nearer the viewer, so -1 lifts the arrow over the face of its own button.
    AddSprite(Node("Icon", b->gameObject, {0, 0, -1}), "icon_arrow_left", {40, 40}, DEPTH_ICON);
}

// One button of a ChoiceDialog: the object's name, the frame's sprite, the controller method to
// call and the caption's dictionary key. The method travels as a string, so the compiler does not
// notice when the controller's method is renamed.
struct Choice {
    const char* name;
    const char* sprite;
    const char* method;
    const char* key;
};

// A hidden dialog with a title, two choices one above the other, and the close button at its top left.
cv::Object* ChoiceDialog(const std::string& name, cv::Object* ui, int depth, cv::Vec2 size,
                         const std::string& titleKey, cv::Object* mm, const Choice& first,
                         const Choice& second, const std::string& closeMethod) {
    cv::Object* dialog = MakeDialog(name, ui, depth, size);
    // The rows hang from the top edge, not the centre. With a height of 400, top is 200, the title
    // lands at 134 and the buttons at 40 and -60. A taller dialog gains its free space at the
    // bottom.
    const float top = size.y / 2;
    AddTitle(dialog, titleKey, {0, top - 66, -1}, size.x - 120, 38);
    float y = top - 160;
    // The loop walks pointers to the two arguments, not copies, because the cursor line below
    // tells the first choice by its address.
    for (const Choice* c : {&first, &second}) {
        cv::UIButton* b =
            MakeFramedButton(c->name, dialog, {0, y, -1}, c->sprite, {360, 74}, mm, c->method, c->key, 32);
        // Both buttons get a pad mark, but just the first one's is shown at the start, matching
        // the entry a pad user begins on.
        mainscene::AddPadCursor(b->gameObject, c == &first);
        y -= 100;
    }
    BackButton("CloseButton", dialog, {-size.x / 2 + 50, top - 50, -1}, mm, closeMethod);
    return dialog;
}

// Reads the item table that the slots use for weapon and shield pictures. A missing or malformed
// table is logged and gives an empty list, so the menu is still built.
std::vector<ITEM> ReadItemTable() {
    const std::string asset = "tables/item";
    std::optional<std::string> text = cv::Resources::LoadText(asset);
    if (!text) {
        cv::Log::Error("table " + asset + " is missing: the slots show no weapon or shield");
        return {};
    }
    // The loader receives the texture loading as a callback, so pictures are fetched while the
    // rows are parsed.
    auto load = LoadItemData(CSVReader::SplitCsvGrid(*text), asset,
                             [](const std::string& path) { return cv::Resources::LoadTexture(path); });
    if (!load.ok()) {
        cv::Log::Error(load.error->Text());
        return {};
    }
    // records is a member of load, not a local variable, so a plain return would copy the list;
    // the move hands it over.
    return std::move(load.records);
}

// The backdrop hangs from the camera at z 100, behind the interface, and has a layer group of its
// own. No picture is set here; the renderer goes into refs for the controller.
void BuildBackdrop(Refs& refs, cv::Object* camera) {
    cv::Object* back = Node("Backdrop", camera, {0, 0, 100});
    back->AddComponent<cv::LayerGroup>()->layer = cv::RenderLayer::BACKDROP;
    cv::Object* map1 = Node("Map1", back);
    refs.objMap1 = map1->AddComponent<cv::SpriteRenderer>();
    // The rate is in texture widths per second: at 0.01 the picture comes round to where it began
    // after 100 seconds.
    map1->AddComponent<UVScroll>()->uvAnimationRate = {kBackdropDrift, 0};
}

void BuildTitle(Refs& refs, cv::Object* ui, cv::Object* mm) {
    cv::Object* menu = Node("Menu", ui);
    menu->AddComponent<cv::UIPanel>()->depth = PANEL_TITLE;
    refs.objMenu = menu;

    // z 2 puts the plate behind the title text, which stands at z 0.
    cv::Object* banner = Node("TitleBanner", menu, {0, 196, 2});
    AddFrame(banner, "panel_dark", {760, 170})->color = {1, 1, 1, 0.82f};
    refs.labelTitle = AddFittedLabel(Node("Title", menu, {0, 206}), "", 104, {700, 130});
    // The name of the game is written straight into the label, not looked up by key, so it does
    // not go through the dictionary.
    refs.labelTitle->text = "Corvane";
    refs.labelTitle->font = "DejaVu Serif";
    refs.labelTitle->gameObject->AddComponent<ContrastOutline>()->Attach(*refs.labelTitle, 3);

    cv::UIButton* start = MakeFramedButton("StartButton", menu, {0, 24}, "button_gold", {340, 84}, mm,
                                           "ClickStart", "Start", 40);
    // Start is the title's initial pad entry: its mark is shown at once, while those of the other
    // title buttons are created hidden.
    mainscene::AddPadCursor(start->gameObject, true);

    struct Icon {
        const char* name;
        const char* icon;
        const char* key;
        const char* method;
    };
    static const Icon icons[] = {
        {"CreditButton", "icon_star", "Credit", "ClickCredit"},
        {"OptionButton", "icon_options", "Option", "OpenOption"},
        {"CloudButton", "icon_cloud", "Cloud", "OpenCloud"},
        {"GamesServiceButton", "icon_trophy", "GamesService", "OpenGamesService"},
        {"ShareButton", "icon_share", "Share", "ClickShare"},
        {"ExitButton", "icon_exit", "Exit", "ClickExit"},
    };
    // Six icons 150 apart run from -375 to 375, which centres the row. Another icon needs a new
    // start value as well: seven would begin at -450.
    float x = -375;
    for (const Icon& i : icons) {
        mainscene::AddPadCursor(
            MakeIconButton(i.name, menu, {x, -130}, i.icon, i.key, mm, i.method)->gameObject, false);
        x += 150;
    }
    cv::UIButton* moreGames = MakeFramedButton("MoreGamesButton", menu, {-470, -300}, "button_wide",
                                               {220, 52}, mm, "ClickMoreGames", "MoreGames", 22);
    cv::UIButton* community = MakeFramedButton("CommunityButton", menu, {-230, -300}, "button_wide",
                                               {220, 52}, mm, "ClickCommunity", "Community", 22);
    mainscene::AddPadCursor(moreGames->gameObject, false);
    mainscene::AddPadCursor(community->gameObject, false);
}

// One slot card: the hero with the weapon and shield worn, the class, and what the slot holds.
cv::Object* BuildSlot(int n, cv::Object* panel, cv::Object* mm) {
    // Indexed by the slot number, so there must be at least as many names as
    // MainMenuManager::kSlotCount.
    static const char* const methods[] = {"SelectedSlot1", "SelectedSlot2", "SelectedSlot3"};
    // n counts from 0 while names and badges count from 1: n = 2 gives "Slot3" at x = 400. Cards
    // are 360 wide and 400 apart, which leaves gaps of 40.
    cv::Object* slot = Node("Slot" + std::to_string(n + 1), panel, {-400.0f + 400.0f * n, -10});
    AddFrame(slot, "panel", {360, 500}, DEPTH_PLATE);
    // The button sits on the card itself, so the whole card is the control and the pieces inside
    // need none of their own.
    slot->AddComponent<cv::UIButton>()->onClick = {mm, methods[n], {}};
    cv::Object* badge = Node("Number", slot, {-150, 220, -1});
    AddSprite(badge, "button_round", {52, 52}, DEPTH_ICON);
    AddLabel(Node("Label", badge, {0, 0, -1}), "", 26, std::to_string(n + 1));

    cv::UILabel* empty = Text(slot, "EmptyLabel", "EmptySlot", {0, 40, -1}, 40, {300, 60});
    empty->color = kMuted;
    cv::UILabel* start = Text(slot, "StartLabel", "Start", {0, -214, -1}, 26, {300, 36});
    start->color = kGold;
    // The card is built in its empty state: EmptyLabel stays visible, while this label and, at the
    // end, the Character group are hidden. Showing an occupied slot means switching all three.
    start->gameObject->SetActive(false);

    cv::Object* character = Node("Character", slot, {0, 0, -1});
    cv::Object* picture = Node("Texture", character, {0, 128});
    AddTexture(picture, "", {160, 160}, DEPTH_ICON);
    // Shield and weapon are children of the hero's picture, so they move with it. Both their z and
    // their depth step forward, so the weapon covers the shield and the shield covers the hero.
    // Each picture is a "Texture" child under a named holder, and lookups by path depend on that
    // nesting.
    AddTexture(Node("Texture", Node("shield", picture, {19, 7, -1})), "", {60, 60}, DEPTH_ICON + 1);
    AddTexture(Node("Texture", Node("weapon", picture, {51, -27, -2})), "", {60, 60}, DEPTH_ICON + 2);
    cv::UILabel* cls = Text(character, "ClassLabel", "", {0, 30}, 32, {300, 44});
    cls->color = kGold;

    cv::Object* info = Node("Info", character, {0, -20});
    struct Row {
        const char* name;
        const char* icon;
        const char* key;
    };
    // The first field names the row's object and the last is the caption's key. They differ for
    // Artifact and Rebirth, so one cannot stand in for the other.
    static const Row rows[] = {{"Gold", "icon_gold", "Gold"},
                               {"Gem", "icon_gem", "Gem"},
                               {"Key", "icon_key", "Key"},
                               {"Artifact", "icon_artifact", "ArtifactInfo"},
                               {"Rebirth", "icon_retry", "RebirthInfo"}};
    // Five rows, 34 apart, run from -18 to -154. With Info at -20 the last one is centred at -174
    // on the card, just clear of the Start label at -214.
    float y = -18;
    for (const Row& r : rows) {
        cv::Object* row = Node(r.name, info, {0, y});
        AddSprite(Node("Icon", row, {-140, 0}), r.icon, {30, 30}, DEPTH_ICON);
        // A left-aligned text starts at its place, a right-aligned one ends there.
        cv::UILabel* caption = Text(row, "Caption", r.key, {-112, 0}, 22, {150, 30});
        caption->alignment = cv::TextAlign::LEFT;
        caption->color = kPale;
        // The caption's box runs from -112 to 38 and this one, ending at 150, begins at 40, so the
        // two fitted texts cannot meet.
        cv::UILabel* data = Text(row, "Data", "", {150, 0}, 24, {110, 30});
        data->alignment = cv::TextAlign::RIGHT;
        y -= 34;
    }
    character->SetActive(false);
    return slot;
}

void BuildSlots(Refs& refs, cv::Object* ui, cv::Object* mm) {
    cv::Object* panel = mainscene::MakePanel("SlotPanel", ui, PANEL_SCREEN, true);
    refs.objSlotPanel = panel;
    AddTitle(panel, "SelectSlot", {0, 300}, 800, 44);
    for (int n = 0; n < MainMenuManager::kSlotCount; ++n)
        refs.objSlots[static_cast<std::size_t>(n)] = BuildSlot(n, panel, mm);
    BackButton("CloseButton", panel, {-580, 300}, mm, "CancelSlot");

    // The slot menu of an occupied slot: play or delete, the entry under the cursor framed.
    cv::Object* menu = MakeDialog("SlotMenuPanel", ui, PANEL_WINDOW, {460, 330});
    refs.objSlotMenuPanel = menu;
    cv::UIButton* play = MakeFramedButton("PlayButton", menu, {0, 60, -1}, "button_green", {320, 80}, mm,
                                          "ActiveSelectMap", "Play", 36);
    // MakeFramedButton names its caption "Label"; renaming it gives the two captions of this menu
    // distinct names. The lookup result is used unchecked, so that child must exist under exactly
    // this name.
    play->gameObject->FindChild("Label")->name = "PlayLabel";
    cv::UIButton* del = MakeFramedButton("DeleteButton", menu, {0, -50, -1}, "button_red", {320, 80}, mm,
                                         "ActiveDeleteConfirm", "Delete", 36);
    del->gameObject->FindChild("Label")->name = "DeleteLabel";
    // The cursor frames are objects of their own beside the buttons, so moving the selection means
    // showing one and hiding the other. Each is 356 x 110 around a 320 x 80 button, a rim of 18 at
    // the sides and 15 above and below. Play's frame is left on, so Play is selected first.
    refs.objPlayMenu = Node("PlayMenu", menu, {0, 60, -2});
    AddCursor(refs.objPlayMenu, {356, 110}, DEPTH_ICON);
    refs.objDeleteMenu = Node("DeleteMenu", menu, {0, -50, -2});
    AddCursor(refs.objDeleteMenu, {356, 110}, DEPTH_ICON);
    refs.objDeleteMenu->SetActive(false);
    // With a pad the close button shows its pad mark; without one, the plain arrow.
    BackButton("CloseButton", menu, {-180, 112, -1}, mm, "CancelSlotCharacterMenu");
    // It has the same place and method as the button before it, so whichever of the two is shown,
    // a press does the same thing.
    BackButton("CloseButtonNoPad", menu, {-180, 112, -1}, mm, "CancelSlotCharacterMenu");
    // The mark is a child of CloseButton, so it appears and disappears together with that button
    // and needs no switching of its own.
    cv::Object* padMark = Node("Button", menu->FindChild("CloseButton"), {26, -26, -2});
    AddSprite(padMark, "button_round", {26, 26}, DEPTH_ICON)->color = {0.1f, 0.1f, 0.1f, 1};
    AddLabel(padMark, "", 16, "B");

    // Despite its name this dialog asks about deleting a character: Yes calls DeleteCharacter, and
    // No calls CancelNewGame.
    cv::Object* confirm = MakeDialog("DialogNew", ui, PANEL_DIALOG, {620, 300});
    refs.objDialogNew = confirm;
    Text(confirm, "Label", "DeleteConfirm", {0, 50, -1}, 30, {560, 120}, cv::TextFit::WRAP);
    // Each answer is given as object name, controller method and caption key, in that order. The
    // name and key happen to be equal here, so a swap of the two would go unnoticed until an
    // answer uses different ones.
    AddAnswerButtons(confirm, mm, "Yes", "DeleteCharacter", "Yes", "No", "CancelNewGame", "No", -80);
}

// Builds one hero's card, with the whole card as its button. The returned card is kept in refs, so
// the controller can reach both heroes.
cv::Object* HeroCard(const std::string& name, cv::Object* panel, float x, const std::string& picture,
                     const std::string& key, cv::Object* mm, const std::string& method) {
    cv::Object* card = Node(name, panel, {x, 40, -1});
    AddFrame(card, "panel_light", {340, 360}, DEPTH_PLATE);
    card->AddComponent<cv::UIButton>()->onClick = {mm, method, {}};
    AddTexture(Node("Texture", card, {0, 40, -1}), picture, {160, 160}, DEPTH_ICON);
    cv::UILabel* label = Text(card, key, key, {0, -130, -1}, 36, {300, 48});
    // Dark text, because this card uses the light panel; the pale and gold colours used elsewhere
    // are meant for dark plates.
    label->color = cv::Color::FromBytes(60, 44, 30);
    return card;
}

void BuildHeroChoice(Refs& refs, cv::Object* ui, cv::Object* mm) {
    cv::Object* panel = MakeDialog("CharacterPanel", ui, PANEL_WINDOW, {900, 640}, "panel");
    refs.objCharacterPanel = panel;
    AddTitle(panel, "SelectHero", {0, 272, -1}, 700, 42, "SelectLabel");
    // The cards are 340 wide and centred at -190 and 190, leaving 40 between them.
    refs.objKnight =
        HeroCard("Knight", panel, -190, "texture/character/Knight M_1", "Knight", mm, "SelectKnight");
    refs.objSorceress =
        HeroCard("Sorceress", panel, 190, "texture/character/Sorcerer_1", "Sorceress", mm, "SelectSorcerer");
    // The tooltip starts with the knight's text. It is kept in refs so that it can follow the
    // chosen hero.
    refs.labelTooltip =
        Text(panel, "Tooltip", "KnightTooltip", {0, -180, -1}, 26, {780, 56}, cv::TextFit::WRAP);
    refs.labelTooltip->color = kPale;
    cv::UIButton* mode = MakeFramedButton("ModeButton", panel, {0, -258, -1}, "button_wide", {300, 60}, mm,
                                          "ActiveSelectMode", "StoryMode", 28);
    // The button's caption doubles as the display of the current mode, so the label itself is
    // kept. It starts as StoryMode and must be changed along with the mode.
    refs.labelMode = mode->gameObject->FindChild("Label")->GetComponent<cv::UILabel>();
    mainscene::AddPadCursor(mode->gameObject, false);
    BackButton("CloseButton", panel, {-400, 270, -1}, mm, "CloseSelectCharacter");

    // The mode dialog is a sibling of the hero panel, not its child, and its greater depth lets it
    // open on top while the hero panel stays visible.
    cv::Object* modes =
        ChoiceDialog("ModePanel", ui, PANEL_OVER_WINDOW, {560, 400}, "SelectMode", mm,
                     {"StoryMode", "button_green", "StoryNewGame", "StoryMode"},
                     {"EndlessMode", "button_gold", "EndlessNewGame", "EndlessMode"}, "CloseMode");
    refs.objModePanel = modes;
    // The refusal belongs to the dialog and so closes with it. At y -140 it fits between the lower
    // button, which ends at -97, and the dialog's edge at -200.
    refs.labelErrorEndless = ErrorLabel(modes, "ErrorEndless", {0, -140, -1}, 480);
}

// Twelve stages in three rows of four: stage index = row x 4 + column.
void BuildMap(Refs& refs, cv::Object* ui, cv::Object* mm) {
    cv::Object* panel = mainscene::MakePanel("MapPanel", ui, PANEL_MAP, true);
    refs.objMapPanel = panel;
    AddFrame(Node("Frame", panel, {0, 0, 3}), "panel", {1120, 680}, DEPTH_PLATE);
    cv::Object* land = Node("Map2", panel, {0, -20, 2});
    // Scales a picture of 1280 x 720 down to 1040 x 520, inside the 1120 x 680 frame. The two
    // factors differ (about 0.81 and 0.72), so the picture is slightly flattened.
    land->localScale = {1040.0f / 1280.0f, 520.0f / 720.0f, 1};
    refs.objMap2 = land->AddComponent<cv::SpriteRenderer>();
    refs.objMap2->sortingOrder = DEPTH_PLATE; // over the frame's face (it stands nearer), under the stages
    AddTitle(panel, "SelectStage", {0, 300, -1}, 700, 40, "Label");
    // k is the stage's number as the player sees it, one more than its index. For k = 7, row is 1
    // and column is 2, so the node stands at (120, -6) and calls SelectStage7. The object's name
    // is the bare number, and the controller needs a method for each of the twelve.
    for (int k = 1; k <= 12; ++k) {
        const int row = (k - 1) / 4, column = (k - 1) % 4;
        cv::Object* node =
            Node(std::to_string(k), panel, {-360.0f + 240.0f * column, 160.0f - 166.0f * row, -1});
        AddFrame(node, "stage_node", {200, 140}, DEPTH_BUTTON);
        node->AddComponent<cv::UIButton>()->onClick = {mm, "SelectStage" + std::to_string(k), {}};
        // The object called "Empty" holds the stage's cursor. At z -3 it stays in front of the
        // lock cover at -2, so the selection is visible on a locked stage too.
        cv::Object* cursor = Node("Empty", node, {0, 0, -3});
        // White brackets, so the stage under the cursor shows the highlight's own blue and the rest grey.
        AddCursor(cursor, {220, 160}, DEPTH_TEXT, "cursor_pad")->color = MainMenuManager::kDisableColor;
        cv::UILabel* number = AddLabel(Node("Number", node, {0, 26, -1}), "", 48, std::to_string(k));
        number->color = kGold;
        cv::UILabel* best = Text(node, "Caption", "BestScore", {-40, -34, -1}, 20, {90, 28});
        best->color = kPale;
        Text(node, "Data", "", {44, -34, -1}, 22, {90, 28});
        // The cover stands in front of the number and the score and nearly hides them. It is not
        // switched off here, so a stage looks locked until its cover is hidden. It has no button
        // of its own: the click still belongs to the stage's node.
        cv::Object* locked = Node("Locked", node, {0, 0, -2});
        AddFrame(locked, "stage_node_locked", {200, 140}, DEPTH_ICON)->color = {1, 1, 1, 0.92f};
        AddSprite(Node("Icon", locked, {68, 36, -1}), "icon_lock", {48, 48}, DEPTH_TEXT);
    }
    // One refusal label serves all twelve stages, so it belongs to the panel and not to a node.
    refs.labelErrorLock = ErrorLabel(panel, "ErrorLock", {0, -300, -1}, 700);
    BackButton("CloseButton", panel, {-500, 290, -1}, mm, "CancelSelectMap");
}

void BuildPrologue(Refs& refs, cv::Object* ui, cv::Object* mm) {
    // Built without the panel's own dim, because the shade below provides both the darkness and
    // the control that takes the tap.
    cv::Object* prologue = mainscene::MakePanel("Prologue", ui, PANEL_PROLOGUE, false);
    refs.objPrologue = prologue;
    // z 2 keeps the shade behind the two texts, which stand at -1.
    cv::Object* shade = Node("Shade", prologue, {0, 0, 2});
    AddSprite(shade, "", {1280, 720}, DEPTH_DIM)->color = {0.02f, 0.02f, 0.06f, 0.94f};
    // The whole screen is its control: a tap starts the game.
    shade->AddComponent<cv::UIButton>()->onClick = {mm, "NewGame", {}};
    refs.labelPrologue = Text(prologue, "Label", "Prologue", {0, 40, -1}, 32, {1100, 420}, cv::TextFit::WRAP);
    refs.labelPrologue->color = kPale;
    refs.labelTouch = Text(prologue, "Touch", "TouchToStart", {0, -280, -1}, 28, {700, 40});
    refs.labelTouch->color = kGold;
}

void BuildDialogs(Refs& refs, cv::Object* ui, cv::Object* mm) {
    cv::Object* exit = MakeDialog("DialogExit", ui, PANEL_DIALOG, {560, 280});
    refs.objDialogExit = exit;
    Text(exit, "Label", "ExitConfirm", {0, 50, -1}, 34, {480, 100}, cv::TextFit::WRAP);
    AddAnswerButtons(exit, mm, "Yes", "AcceptExit", "Yes", "No", "CancelExit", "No", -70);

    // Asked once when the device says Chinese without a script; drawn in the Chinese font from the start.
    cv::Object* script = MakeDialog("DialogSelectFont", ui, PANEL_DIALOG, {620, 300});
    refs.objDialogSelectFont = script;
    Text(script, "Label", "SelectChineseScript", {0, 60, -1}, 34, {540, 90}, cv::TextFit::WRAP);
    // Here the three strings of an answer differ: "Simplified" names the object, SelectSimplified
    // is called, and SimplifiedChinese is the caption's key. The loop below finds the captions by
    // the object names.
    AddAnswerButtons(script, mm, "Simplified", "SelectSimplified", "SimplifiedChinese", "Traditional",
                     "SelectTraditional", "TraditionalChinese", -70);
    // Covers the question and the captions inside both answer buttons. The paths repeat the names
    // given above; after a rename the lookup finds nothing, and that text silently keeps its
    // former font.
    for (const char* path : {"Label", "Simplified/Label", "Traditional/Label"})
        if (cv::Object* label = script->FindChild(path))
            label->GetComponent<cv::UILabel>()->font = "chFont";

    cv::Object* credit = mainscene::MakePanel("Credit", ui, PANEL_WINDOW, true);
    refs.objCredit = credit;
    cv::Object* plate = Node("Frame", credit, {0, 0, 1});
    AddFrame(plate, "panel_dark", {820, 520}, DEPTH_PLATE);
    plate->AddComponent<cv::UIButton>()->onClick = {mm, "OnClick", {}}; // a tap anywhere closes them
    AddTitle(credit, "CreditTitle", {0, 190, -1}, 700, 46);
    cv::UILabel* game = Text(credit, "Game", "", {0, 90, -1}, 64, {700, 80});
    game->text = "Corvane";
    game->font = "DejaVu Serif";
    game->color = kPale;
    Text(credit, "MadeBy", "CreditMadeBy", {0, 10, -1}, 30, {700, 44})->color = kPale;
    Text(credit, "Thanks", "ThanksForPlaying", {0, -90, -1}, 34, {700, 48})->color = kGold;
    BackButton("CloseButton", credit, {-360, 210, -1}, mm, "CloseCredit");
    // BackButton returns nothing, so the button is looked up again by its name.
    mainscene::AddPadCursor(credit->FindChild("CloseButton"), true); // the one entry: confirm presses it
}

// The panels of the parts reached through the menu's ports: what they show beyond their buttons is theirs.
void BuildPortPanels(Refs& refs, cv::Object* ui, cv::Object* mm) {
    cv::Object* option = mainscene::MakePanel("OptionPanel", ui, PANEL_WINDOW, true);
    refs.objOptionPanel = option;
    // The window is separate from the panel that carries the dim, and both go into refs, so the
    // window can be handled apart from the darkened screen.
    cv::Object* window = Node("OptionWindow", option);
    AddFrame(Node("Frame", window, {0, 0, 1}), "panel", {760, 520}, DEPTH_PLATE);
    AddTitle(window, "OptionTitle", {0, 200, -1}, 600, 42, "Label");
    BackButton("CloseButton", window, {-330, 205, -1}, mm, "CloseOption");
    refs.objOptionWindow = window;
    // The OptionManager object hangs from ui, not from the option panel, so hiding the panel does
    // not switch it off.
    optionspanel::BuildOptionRows(window, Node("OptionManager", ui), {0, -20, 0});

    // Method names are matched as text, so the spelling "ClickAchivement" is part of the contract
    // with the controller; change it in both places or in neither.
    refs.objGamesServicePanel =
        ChoiceDialog("GamesServicePanel", ui, PANEL_WINDOW, {600, 380}, "GamesService", mm,
                     {"Ranking", "button_wide", "ClickRanking", "Ranking"},
                     {"Achievement", "button_wide", "ClickAchivement", "Achievement"}, "CloseGamesService");
    // The two choices are not alike: Save first opens the confirmation built below, while Load
    // calls LoadFromCloud directly.
    refs.objCloudPanel = ChoiceDialog("CloudPanel", ui, PANEL_WINDOW, {600, 380}, "CloudTitle", mm,
                                      {"Save", "button_green", "ActiveSaveCloudDialog", "Save"},
                                      {"Load", "button", "LoadFromCloud", "Load"}, "CloseCloud");

    // Stands at dialog depth over the cloud panel, so refusing returns the player to the panel
    // still open behind it.
    cv::Object* overwrite = MakeDialog("DialogSaveCloud", ui, PANEL_DIALOG, {620, 300});
    refs.objDialogSaveCloud = overwrite;
    Text(overwrite, "Label", "CloudSaveConfirm", {0, 50, -1}, 30, {540, 120}, cv::TextFit::WRAP);
    AddAnswerButtons(overwrite, mm, "Accept", "AcceptSaveCloud", "Accept", "Cancel",
                     "DeactiveSaveCloudDialog", "Cancel", -80);
}

void BuildLoading(Refs& refs, cv::Object* ui) {
    cv::Object* loading = MakeDialog("ProgressPanel", ui, PANEL_LOADING, {620, 220});
    refs.objProgressPanel = loading;
    Text(loading, "Label", "Loading", {0, 36, -1}, 44, {540, 60})->color = kPale;
    cv::Object* bar = Node("Bar", loading, {0, -40, -1});
    AddSprite(bar, "bar_frame", {480, 40}, DEPTH_PLATE);
    // The fill is 460 x 28 inside a 480 x 40 frame, which leaves a border of 10 at the sides and 6
    // above and below.
    cv::UISprite* fill = AddSprite(Node("Fill", bar, {0, 0, -1}), "bar_exp", {460, 28}, DEPTH_ICON);
    // Starts empty, so the bar does not flash full before the first progress is reported.
    fill->SetFillAmount(0);
    refs.sprProgressBar = fill;
}

void BuildMessage(Refs& refs, cv::Object* ui) {
    // The layer stays active and only carries the depth; the Message object inside it is what gets
    // shown and hidden.
    cv::Object* layer = Node("MessageLayer", ui);
    layer->AddComponent<cv::UIPanel>()->depth = PANEL_MESSAGE;
    // Below the map's last row, where a refusal of a stage is read without hiding a stage.
    cv::Object* message = Node("Message", layer, {0, -296});
    AddFrame(message, "dialog", {760, 76}, DEPTH_PLATE);
    // The label is put on the same object as its plate, so a single SetActive on that object
    // governs both.
    refs.labelMessage = AddFittedLabel(message, "", 28, {720, 56});
    message->SetActive(false);
}

void BuildVersion(cv::Object* ui) {
    cv::Object* layer = Node("VersionLayer", ui);
    // Shares the title's depth, so panels with a greater depth cover the version text.
    layer->AddComponent<cv::UIPanel>()->depth = PANEL_TITLE;
    cv::Object* obj = Node("VersionLabel", layer, {520, -336});
    cv::UILabel* label = AddFittedLabel(obj, "", 20, {220, 28});
    label->alignment = cv::TextAlign::RIGHT;
    label->color = kMuted;
    auto* version = obj->AddComponent<VersionInfo>();
    version->versionLabel = label;
    // Without an app.versionCode setting the code falls back to 1.
    version->androidVersionCode = cv::Settings::GetInt("app.versionCode", 1);
}

// The menu controller comes first, so that its keys are read before any button of the frame moves; the
// wiring is made before it, as it has no step of its own.
void BuildMenuScene(cv::Scene&) {
    auto* wiring = Node("MenuWiring", nullptr)->AddComponent<MenuWiring>();
    cv::Object* controller = Node("MainMenuManager", nullptr);
    auto* mm = controller->AddComponent<MainMenuManager>();
    mm->SetItemTable(ReadItemTable());

    // The builders below fill this in piece by piece; it is their one channel to the controller,
    // which knows the scene's objects through it.
    Refs refs;
    cv::Object* camera = Node("Camera", nullptr);
    BuildBackdrop(refs, camera);
    cv::Object* ui = Node("UI", camera);
    // The layer group applies to everything under ui, so the builders need not set a layer. The
    // backdrop hangs from the camera beside it and keeps its own.
    ui->AddComponent<cv::LayerGroup>()->layer = cv::RenderLayer::INTERFACE;
    BuildTitle(refs, ui, controller);
    BuildSlots(refs, ui, controller);
    BuildHeroChoice(refs, ui, controller);
    BuildMap(refs, ui, controller);
    BuildPrologue(refs, ui, controller);
    BuildDialogs(refs, ui, controller);
    BuildPortPanels(refs, ui, controller);
    BuildLoading(refs, ui);
    BuildMessage(refs, ui);
    BuildVersion(ui);
    BuildGamesServiceScreen(ui);
    // Must follow every builder that takes refs: a field not yet filled would reach the controller
    // as null.
    mm->SetRefs(refs);
    // This has to come after BuildPortPanels, which creates the OptionManager object and fills
    // objOptionPanel. Without an instance the options stay unconnected and the rest of the menu is
    // still wired.
    if (OptionManager* options = OptionManager::Instance()) {
        options->SetRefs({refs.objOptionPanel, nullptr});
        wiring->SetOptions(*options);
    }
    // Connecting comes last, when the controller already has its item table and its references.
    // The handler's object is created in place, at the root of the scene.
    wiring->Connect(*mm, *Node("OfferwallHandler", nullptr));
}

} // namespace

// Stores the builder under the scene's name without running it, so this must be called before the
// scene is loaded by that name.
void RegisterMenuScene() { cv::SceneManager::Register("MenuScene", BuildMenuScene); }

} // namespace corvane
