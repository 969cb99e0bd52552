/*
 * Builds the shop's widgets in code and hands them to the two controllers that run them. A button
 * stores a target object, a method name as a string and the arguments, so a method renamed in a
 * controller has to be renamed here too. BuildShop makes the controller object first, because the
 * shop's buttons need it as their target, then the tabs, panels and monster cards, and passes what
 * it gathered on in one Refs value at the end. BuildBuyPotion stands apart and works on the run's
 * own refs and controller.
 */
#include "scenes/ShopPanel.h"

#include <array>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "progression/ItemTabManager.h"
#include "progression/ShopManager.h"
#include "run/RunRefs.h"
#include "scenes/MainSceneWidgets.h"
#include "scenes/RunWiring.h"

namespace corvane::mainscene {
namespace {

constexpr auto kShrink = cv::TextFit::SHRINK;
constexpr auto kWrap = cv::TextFit::WRAP;
const cv::Color kGold = cv::Color::FromBytes(255, 214, 90);
const cv::Color kPip = cv::Color::FromBytes(70, 70, 70);

cv::UILabel* Text(cv::Object* parent, const std::string& name, cv::Vec3 at, const std::string& key, int size,
                  cv::Vec2 box, cv::TextFit fit = kShrink) {
    cv::UILabel* l = AddLabel(Node(name, parent, at), key, size);
    FitInBox(l, box, fit);
    return l;
}

// A "Money" holder: the coin or gem icon and the price in "Label".
void Price(cv::Object* parent, const std::string& name, cv::Vec3 at, const std::string& icon, float width) {
    // Both children are placed from the width: at 130 the icon spans -65 to -37 and the label, 94
    // wide around 16, spans -31 to 63, so the gap between them is 6 whatever the width.
    cv::Object* money = Node(name, parent, at);
    AddTexture(Node("Icon", money, {-width / 2 + 14, 0, -1}), "texture/ui/" + icon, {28, 28});
    cv::UILabel* l = Text(money, "Label", {16, 0, -1}, "", 24, {width - 36, 34});
    l->color = kGold;
    l->text = "0";
}

// Pressing shows the tooltip the method gives, releasing hides it.
void TooltipSpot(cv::UIButton* button, cv::Object* shop, const std::string& method, cv::Value arg) {
    // A press hands arg to the method, while a release calls HideTooltip without arguments.
    // onClick is left alone, so an item entry can still select on click.
    button->onPress = {shop, method, {std::move(arg)}};
    button->onRelease = {shop, "HideTooltip", {}};
}

cv::Object* Tab(cv::Object* parent, const std::string& name, float x, cv::Object* shop,
                const std::string& method, const std::string& key) {
    return MakeTextButton(name, parent, {x, 200, -1}, "tab", {186, 52}, shop, method, key, 26)->gameObject;
}

// One statistic row: its name (pressed, its tooltip), twenty level pips, the gem price and the up button.
void StatRow(cv::Object* panel, cv::Object* shop, const char* name, const char* key, const char* tip, int pos,
             float y) {
    cv::Object* row = Node(name, panel, {-220, y, 0});
    AddFrame(Node("Background", row, {0, 0, 0}), "panel_dark", {640, 80}, DEPTH_PLATE);
    // tip does double duty: it names the title's node and is the argument CharacterTooltip
    // receives when the title is pressed.
    cv::UILabel* title = Text(row, tip, {-220, 14, -1}, key, 26, {180, 34});
    title->color = kGold;
    auto* spot = title->gameObject->AddComponent<cv::UIButton>();
    // The button sits on the label's own object, and its hit area repeats the size of the label's
    // box; change the two together.
    spot->hitSize = {180, 34};
    TooltipSpot(spot, shop, "CharacterTooltip", std::string(tip));
    // Pips are named from 1, not 0, up to the highest level. The step of 11 leaves 3 between pips
    // 8 wide; with twenty, the first is at -300 and the last at -91, clear of the price, which
    // begins at 30.
    for (int pip = 1; pip <= ShopManager::kMaxStatLevel; ++pip) {
        cv::UISprite* s = AddSprite(Node(std::to_string(pip), row, {-300.0f + 11.0f * (pip - 1), -20, -1}),
                                    "", {8, 14}, DEPTH_ICON);
        s->color = kPip;
    }
    Price(row, "Money", {95, 0, -1}, "icon_gem", 130);
    cv::UIButton* up =
        MakeTextButton("Button", row, {240, 0, -1}, "button_green", {150, 54}, shop, "UpStatAt", "Up", 24);
    // The four rows share UpStatAt and are told apart by this argument alone, 0 to 3 from top to
    // bottom.
    up->onClick.args = {static_cast<int64_t>(pos)};
}

// BuildShop calls this twice, so both panels hold rows with the same names, and a lookup by name
// has to start from the right panel. Rows are 88 apart and 80 high, which leaves 8 between them.
cv::Object* CharacterPanel(cv::Object* parent, cv::Object* shop, const std::string& name) {
    cv::Object* panel = Node(name, parent);
    StatRow(panel, shop, "strLabel", "Strength", "StrTooltip", 0, 115);
    StatRow(panel, shop, "dexLabel", "Dexterity", "DexTooltip", 1, 27);
    StatRow(panel, shop, "intLabel", "Intelligence", "IntTooltip", 2, -61);
    StatRow(panel, shop, "hpLabel", "Endurance", "EndTooltip", 3, -149);
    Text(panel, "Info", {-220, -240, -1}, "TipTooltip", 20, {620, 50}, kWrap);
    return panel;
}

// One equipment entry: its slot, the worn item's picture, its selection frame; a click selects it, holding
// it shows the item's text.
void ItemEntry(cv::Object* panel, cv::Object* itemTab, cv::Object* shop, EquipKind kind, cv::Vec2 at) {
    // One string serves as the button's node name, the start of the tooltip path and the key of
    // the caption, so it cannot be changed for one of them alone.
    const std::string entry = std::string(InfoOf(kind).name) + "Label";
    // Indexed by the numeric value of EquipKind, so the order has to follow the enumeration. If
    // kEquipKinds grows without a name added here, the last place holds a null pointer.
    static constexpr std::array<const char*, kEquipKinds> kSelect = {
        "SelectWeapon", "SelectArmor", "SelectHelmet", "SelectPants",
        "SelectShield", "SelectShoes", "SelectGloves"};
    cv::UIButton* b = MakeButton(entry, panel, {at.x, at.y, -1}, "slot", {80, 80}, itemTab,
                                 kSelect[static_cast<std::size_t>(kind)]);
    // The click goes to itemTab, press and release to shop. The argument is a path ending in the
    // Texture child made on the next line, so renaming that child breaks the path.
    TooltipSpot(b, shop, "ItemTooltip", entry + "/Texture");
    AddTexture(Node("Texture", b->gameObject, {0, 0, -1}), "", {62, 62});
    // Over the slot, under the picture.
    cv::Object* box = Node("SelectedBox", b->gameObject, {0, 0, -0.5f});
    AddFrame(box, "slot_selected", {88, 88}, DEPTH_BUTTON);
    box->SetActive(false);
    Text(b->gameObject, "Name", {0, -50, -1}, entry, 16, {96, 22});
}

cv::Object* ItemPanel(cv::Object* parent, cv::Object* itemTab, cv::Object* shop) {
    cv::Object* panel = Node("ItemPanel", parent);
    using K = EquipKind;
    // Laid out the way the pad moves: the helmet above the armour, the weapon to its left, the shield to its
    // right, the pants (or gloves) and the shoes below.
    ItemEntry(panel, itemTab, shop, K::Helmet, {-385, 110});
    ItemEntry(panel, itemTab, shop, K::Weapon, {-485, 5});
    ItemEntry(panel, itemTab, shop, K::Armor, {-385, 5});
    ItemEntry(panel, itemTab, shop, K::Shield, {-285, 5});
    ItemEntry(panel, itemTab, shop, K::Pants, {-385, -100});
    // Gloves take exactly the pants' place, so if one entry is moved the other has to follow.
    ItemEntry(panel, itemTab, shop, K::Gloves, {-385, -100});
    ItemEntry(panel, itemTab, shop, K::Shoes, {-385, -205});

    AddFrame(Node("InfoBackground", panel, {-55, -50, 0}), "panel_dark", {320, 400}, DEPTH_PLATE);
    // The two holders differ only in name, place and caption. Their centres, -135 and 25, lie 80
    // to each side of the arrow at -55. The first element fixes the tuple type for the second, so
    // only the first spells it out.
    for (auto [name, x, key] :
         {std::tuple{"SelectedItem", -135.0f, "EquippedItem"}, {"UpgradeItem", 25.0f, "UpgradeItem"}}) {
        cv::Object* holder = Node(name, panel, {x, 70, -1});
        AddFrame(Node("Frame", holder, {0, 0, 0}), "slot", {88, 88}, DEPTH_BUTTON);
        cv::Object* picture = Node("Texture", holder, {0, 0, -1});
        AddTexture(picture, "", {68, 68});
        auto* spot = picture->AddComponent<cv::UIButton>();
        // As large as the frame, 88, and not the picture, 68, so a press on the rim counts too.
        spot->hitSize = {88, 88};
        TooltipSpot(spot, shop, "ItemTooltip", std::string(name) + "/Texture");
        Text(holder, "Caption", {0, 58, -1}, key, 18, {140, 26});
    }
    AddTexture(Node("Arrow", panel, {-55, 70, -1}), "texture/ui/icon_arrow_right", {32, 32});
    cv::Object* info = Node("ItemInfo", panel, {-55, -40, -1});
    Text(info, "Label", {0, 0, 0}, "", 21, {290, 110}, kWrap);
    Price(panel, "Money", {-125, -130, -1}, "icon_gold", 160);
    MakeTextButton("UpgradeButton", panel, {30, -130, -1}, "button_gold", {140, 50}, itemTab, "ClickUp",
                   "Buy", 24);
    Price(panel, "OptionMoney", {-125, -190, -1}, "icon_gem", 160);
    MakeTextButton("OptionButton", panel, {30, -190, -1}, "button_green", {140, 50}, itemTab, "AddOption",
                   "AddOption", 24);
    Text(panel, "EnchantInfo", {-55, -228, -1}, "EnchantInfo", 16, {300, 36}, kWrap);
    return panel;
}

// count is both the caption key of the title and the name of the node with the number held, so in
// the first row that number is at HPPotion/Label.
void PotionRow(cv::Object* panel, cv::Object* shop, const char* name, const char* count, const char* icon,
               int pos, float y) {
    cv::Object* row = Node(name, panel, {-220, y, 0});
    AddFrame(Node("Background", row, {0, 0, 0}), "panel_dark", {640, 120}, DEPTH_PLATE);
    AddTexture(Node("Icon", row, {-260, 0, -1}), std::string("texture/ui/") + icon, {72, 72});
    cv::UILabel* title = Text(row, "Name", {-120, 22, -1}, count, 26, {200, 34});
    title->color = kGold;
    cv::Object* held = Node(count, row, {-120, -20, -1});
    Text(held, "Label", {0, 0, 0}, "", 24, {200, 30})->text = "0";
    Price(row, "Money", {90, 0, -1}, "icon_gold", 190);
    cv::UIButton* buy =
        MakeTextButton("Button", row, {250, 0, -1}, "button_gold", {110, 54}, shop, "BuyPotionAt", "Buy", 24);
    buy->onClick.args = {static_cast<int64_t>(pos)};
}

cv::Object* PotionPanel(cv::Object* parent, cv::Object* shop) {
    cv::Object* panel = Node("PotionPanel", parent);
    PotionRow(panel, shop, "hpLabel", "HPPotion", "icon_hp_potion", 0, 90);
    PotionRow(panel, shop, "manaLabel", "ManaPotion", "icon_mana_potion", 1, -50);
    return panel;
}

// A monster card: its frame (held, the monster's tooltip), the picture once owned or "?" before, the price
// and the up button with its lock.
cv::ObjectTemplate CardTemplate(cv::Object* shop) {
    // The builder is stored and can run after this function has returned, so it captures the
    // controller pointer by value; a reference to the parameter would dangle.
    return {"MonsterCard", true, [shop](cv::Object& card) {
                AddFrame(&card, "slot", {92, 116}, DEPTH_BUTTON);
                auto* spot = card.AddComponent<cv::UIButton>();
                spot->onPress = {shop, "MonsterTooltip", {}};
                spot->onRelease = {shop, "HideTooltip", {}};
                AddTexture(Node("MonsterTexture", &card, {0, 18, -1}), "", {64, 64});
                // Shares the picture's place, just as the coin and the lock share the button's
                // centre below. The template hides none of the four, so whoever fills a card has
                // to choose one of each pair.
                AddLabel(Node("Undefined", &card, {0, 18, -1}), "", 40, "?")->color = kPip;
                cv::UILabel* price = AddLabel(Node("Label", Node("Money", &card, {0, -24, -1})), "", 16, "");
                FitInBox(price, {86, 20}, kShrink);
                price->color = kGold;
                // Open: a coin (bought with gold); locked: the lock.
                cv::UIButton* up = MakeButton("Button", &card, {0, -44, -1}, "button_green", {80, 30}, shop,
                                              "ClickUpMonster");
                AddTexture(Node("Label", up->gameObject, {0, 0, -2}), "texture/ui/icon_gold", {22, 22});
                AddTexture(Node("Texture", up->gameObject, {0, 0, -2}), "texture/ui/icon_lock", {22, 22});
            }};
}

} // namespace

void BuildShop(cv::Object* shopPanel, RunWiring& wiring, const std::string& pickupFont) {
    // Without a parent it is untouched when shopPanel is hidden. Both components sit on this one
    // object, so controller can be the target for shop and item methods alike.
    cv::Object* controller = Node("ShopManager", nullptr);
    auto* shop = controller->AddComponent<ShopManager>();
    auto* itemTab = controller->AddComponent<ItemTabManager>();
    itemTab->SetShop(*shop);

    ShopManager::Refs refs;
    refs.objShopUI = shopPanel;
    refs.itemTab = itemTab;
    refs.pickupFont = pickupFont;
    refs.objCharTab = Tab(shopPanel, "CharTab", -440, controller, "ClickCharTab", "CharacterTab");
    refs.objItemTab = Tab(shopPanel, "ItemTab", -250, controller, "ClickItemTab", "ItemTab");
    refs.objPotionTab = Tab(shopPanel, "PotionTab", -60, controller, "ClickPotionTab", "PotionTab");

    cv::Object* tabs = Node("Tabs", shopPanel, {0, 0, -1});
    refs.objCharPanel = CharacterPanel(tabs, controller, "CharPanel");
    refs.objChar2Panel = CharacterPanel(tabs, controller, "Char2Panel");
    // Of the four panels under Tabs only CharPanel is left active, because they all occupy the
    // same area.
    refs.objChar2Panel->SetActive(false);
    refs.objItemPanel = ItemPanel(tabs, controller, controller);
    refs.objItemPanel->SetActive(false);
    refs.objPotionPanel = PotionPanel(tabs, controller);
    refs.objPotionPanel->SetActive(false);

    // The monster cards on the right, a page at a time.
    cv::Object* monsters = Node("MonsterTab", shopPanel, {335, 0, -1});
    AddFrame(Node("Background", monsters, {0, -30, 0}), "panel_dark", {420, 560}, DEPTH_PLATE);
    Text(monsters, "Title", {0, 200, -1}, "MonsterTab", 28, {360, 36})->color = kGold;
    Text(monsters, "Info", {0, 163, -1}, "MonsterTabInfo", 18, {380, 40}, kWrap);
    // The centre of the first column: four columns 100 apart run from -150 to 150, so cards 92
    // wide span -196 to 196, inside the plate's 420.
    refs.gridMonster = Node("GridMonster", monsters, {-150, 80, -1});
    refs.cardColumns = 4;
    refs.cardRows = 3;
    refs.cardCell = {100, 124};
    refs.cardTemplate = CardTemplate(controller);
    cv::UIButton* prev = MakeButton("MonsterPrev", monsters, {-120, -262, -1}, "button_round", {48, 44},
                                    controller, "MonsterPageLeft");
    AddTexture(Node("Texture", prev->gameObject, {0, 0, -1}), "texture/ui/icon_arrow_left", {26, 26});
    cv::UIButton* next = MakeButton("MonsterNext", monsters, {120, -262, -1}, "button_round", {48, 44},
                                    controller, "MonsterPageRight");
    AddTexture(Node("Texture", next->gameObject, {0, 0, -1}), "texture/ui/icon_arrow_right", {26, 26});
    refs.labelMonsterPage = AddLabel(Node("Page", monsters, {0, -262, -1}), "", 22, "1 / 1");

    // Comes after the last field is filled: refs is a local value, and the shop could miss a field
    // set below this line.
    shop->SetRefs(refs);
    wiring.SetShop(*shop, *itemTab);
}

// refs.objMainUI has to be set before the call, since the opening button becomes its child, while
// the dialog goes under parent and is left in refs.objBuyPotion.
void BuildBuyPotion(RunRefs& refs, cv::Object* controller, cv::Object* parent) {
    cv::Object* dialog = MakePanel("BuyPotionPanel", parent, PANEL_DIALOG, true);
    AddFrame(Node("Background", dialog), "dialog", {520, 280}, DEPTH_PLATE);
    AddTexture(Node("Icon", dialog, {0, 70, -1}), "texture/ui/icon_hp_potion", {64, 64});
    Text(dialog, "Label", {0, 0, -1}, "BuyPotionMent", 26, {440, 70}, kWrap);
    MakeTextButton("YesButton", dialog, {-110, -85, -1}, "button_green", {180, 60}, controller,
                   "AcceptBuyPotion", "Yes");
    MakeTextButton("NoButton", dialog, {110, -85, -1}, "button_red", {180, 60}, controller, "CancelBuyPotion",
                   "No");
    AddPadCursor(dialog->FindChild("YesButton"), true);
    AddPadCursor(dialog->FindChild("NoButton"), false);
    refs.objBuyPotion = dialog;

    cv::UIButton* open = MakeButton("BuyPotionButton", refs.objMainUI, {-553, -252, -1}, "button_round",
                                    {36, 36}, controller, "ActiveBuyPotion");
    AddTexture(Node("Texture", open->gameObject, {0, 0, -1}), "texture/ui/icon_gem", {22, 22});
}

} // namespace corvane::mainscene
