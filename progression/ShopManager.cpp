/*
 * Draws the shop's character, item and potion tabs and the monster cards, and passes purchases on
 * to the hero, the run or the item tab. Widgets are found by path below the panels, and a missing
 * one is skipped, so a path here has to match the object names in the scene. Opening a tab goes
 * through ShowTab, which tints the tabs, switches the panels and then runs that tab's own init.
 * The item tab holds the selected kind and calls back into this class to draw it, while cursors_
 * holds the open tab and the rows chosen in the other two.
 */
#include "progression/ShopManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frontend/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/res/Texture.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITooltip.h"
#include "progression/ItemTabManager.h"
#include "progression/ItemTabRules.h"
#include "progression/ItemText.h"
#include "progression/MonsterCards.h"
#include "progression/PotionPrice.h"

namespace corvane {
namespace {

using K = EquipKind;

// The pips of a level not bought yet.
constexpr cv::Color kPipColor = cv::Color::FromBytes(70, 70, 70, 255);

// The character rows, by the cursor's order: strength, dexterity, intelligence, endurance.
constexpr std::array<const char*, 4> kStatRows = {"strLabel", "dexLabel", "intLabel", "hpLabel"};

// Gives null when the root, the object or its label is missing, which lets SetText and its callers
// go without checks of their own.
cv::UILabel* LabelAt(const cv::Object* root, std::string_view path) {
    cv::Object* obj = root ? root->FindChild(path) : nullptr;
    return obj ? obj->GetComponent<cv::UILabel>() : nullptr;
}

void SetText(const cv::Object* root, std::string_view path, const std::string& text) {
    if (cv::UILabel* label = LabelAt(root, path))
        label->text = text;
}

void ShowAt(const cv::Object* root, std::string_view path, bool on) {
    if (cv::Object* obj = root ? root->FindChild(path) : nullptr)
        obj->SetActive(on);
}

void Show(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

void Tint(cv::Object* tab, cv::Color color) {
    if (auto* sprite = tab ? tab->GetComponent<cv::UISprite>() : nullptr)
        sprite->color = color;
}

// The entry objects are named after the kind, so "weapon" gives "weaponLabel".
std::string EntryOf(EquipKind kind) { return std::string(InfoOf(kind).name) + "Label"; }

} // namespace

CV_DESCRIBE(ShopManager) {
    using S = ShopManager;
    t.Field("tabType", [](S& s) -> int& { return s.cursors_.TabField(); });
    t.Field("posCharacter", [](S& s) -> int& { return s.cursors_.PosCharacterField(); });
    t.Field("posPotion", [](S& s) -> int& { return s.cursors_.PosPotionField(); });
    t.Field("objShopUI", [](S& s) { return s.refs_.objShopUI; });
    // Asks CharPanel() at each read, so the name follows the character panel in use instead of a
    // fixed one.
    t.Field("objCharPanel", [](S& s) { return s.CharPanel(); });
    t.Field("objChar2Panel", [](S& s) { return s.refs_.objChar2Panel; });
    t.Field("objItemPanel", [](S& s) { return s.refs_.objItemPanel; });
    t.Field("objPotionPanel", [](S& s) { return s.refs_.objPotionPanel; });
    t.Field("gridMonster", [](S& s) { return s.refs_.gridMonster; });
    t.Method("ClickCharTab", &S::ClickCharTab);
    t.Method("ClickItemTab", &S::ClickItemTab);
    t.Method("ClickPotionTab", &S::ClickPotionTab);
    t.Method("ChangeTab", &S::ChangeTab);
    t.Method("ChangeLeftTab", &S::ChangeLeftTab);
    t.Method("ChangeRightTab", &S::ChangeRightTab);
    t.Method("GetTabType", &S::GetTabType);
    t.Method("InitCharacterTab", &S::InitCharacterTab);
    t.Method("CharacterUpdate", &S::CharacterUpdate);
    t.Method("UpCharacterStat", &S::UpCharacterStat);
    t.Method("UpInCharacterTab", &S::UpInCharacterTab);
    t.Method("DownInCharacterTab", &S::DownInCharacterTab);
    t.Method("ChangePanelForEndless", &S::ChangePanelForEndless);
    t.Method("InitPotionTab", &S::InitPotionTab);
    t.Method("UpInPotionTab", &S::UpInPotionTab);
    t.Method("DownInPotionTab", &S::DownInPotionTab);
    t.Method("PotionUpdate", &S::PotionUpdate);
    t.Method("GetRequiredValueHPPotion", &S::GetRequiredValueHPPotion);
    t.Method("GetRequiredValueManaPotion", &S::GetRequiredValueManaPotion);
    t.Method("BuyPotion", &S::BuyPotion);
    t.Method("BuyPotionAt", &S::BuyPotionAt);
    t.Method("UpStatAt", &S::UpStatAt);
    t.Method("InitMonster", &S::InitMonster);
    t.Method("MonsterInit", &S::MonsterInit);
    t.Method("ClickUpMonster", &S::ClickUpMonster);
    t.Method("MonsterPageLeft", &S::MonsterPageLeft);
    t.Method("MonsterPageRight", &S::MonsterPageRight);
    t.Method("ShowMonsterPage", &S::ShowMonsterPage);
    t.Method("ItemUpdate", &S::ItemUpdate);
    t.Method("InitItemPanel", &S::InitItemPanel);
    t.Method("InitItemTab", &S::InitItemTab);
    t.Method("BuyItem", &S::BuyItem);
    t.Method("LeftInItemTab", &S::LeftInItemTab);
    t.Method("RightInItemTab", &S::RightInItemTab);
    t.Method("UpInItemTab", &S::UpInItemTab);
    t.Method("DownInItemTab", &S::DownInItemTab);
    t.Method("AutoItemSelect", &S::AutoItemSelect);
    t.Method("SetItemInfo", &S::SetItemInfo);
    t.Method("FindRequireMoney", &S::FindRequireMoney);
    t.Method("IsSameType", &S::IsSameType);
    t.Method("CharacterTooltip", &S::CharacterTooltip);
    t.Method("MonsterTooltip", &S::MonsterTooltip);
    t.Method("ItemTooltip", &S::ItemTooltip);
    t.Method("HideTooltip", &S::HideTooltip);
    t.Method("RefreshAll", &S::RefreshAll);
    t.Method("LocalizeProceed", &S::LocalizeProceed);
}

void ShopManager::Start() {
    // ShowTab and not ChangeTab, so the shop is set up without the tab sound.
    ShowTab(cursors_.TabType());
    HighlightRows();
    ItemUpdate();
    SelectedItemUpdate(K::Weapon);
    InitItemPanel();
    InitMonster();
    // The label keeps its own font in English; other languages get the pickup font.
    if (cv::Localization::Language() != "English")
        LocalizeProceed();
}

void ShopManager::LocalizeProceed() {
    if (cv::UILabel* label = LabelAt(refs_.objItemPanel, "ItemInfo/Label"))
        label->font = refs_.pickupFont;
}

// Draws the item panel with the weapon selected, then the stat rows and the potion prices. The
// open tab and the item tab's selected kind are not changed.
void ShopManager::RefreshAll() {
    ItemUpdate();
    SelectedItemUpdate(K::Weapon);
    InitItemPanel();
    CharacterUpdate();
    PotionUpdate();
}

void ShopManager::PlaySound(const std::string& name) {
    SoundManager::Instance()->Play_Effect_Sound(name, false, 0.65f);
}

// ---------------------------------------------------------------------------------------------------------
// Tabs.

void ShopManager::ChangeTab(int tab) {
    ShowTab(tab);
    PlaySound("sfx_se_ui_menu_03");
}

void ShopManager::ShowTab(int tab) {
    cursors_.SetTab(tab);
    // Read back after SetTab has clamped it, so a tab of 5 opens the potion tab and not an index
    // past the array.
    const int open = cursors_.TabType();
    const std::array<cv::Object*, 3> tabs = {refs_.objCharTab, refs_.objItemTab, refs_.objPotionTab};
    for (int i = 0; i < 3; ++i)
        Tint(tabs[static_cast<std::size_t>(i)], i == open ? kActiveColor : kDisableColor);
    Show(CharPanel(), open == ShopCursors::CHARACTER);
    Show(refs_.objItemPanel, open == ShopCursors::ITEM);
    Show(refs_.objPotionPanel, open == ShopCursors::POTION);
    // The init runs after the panels are switched, so it fills the panel that has just been shown.
    if (open == ShopCursors::CHARACTER)
        InitCharacterTab();
    else if (open == ShopCursors::ITEM)
        InitItemTab();
    else
        InitPotionTab();
}

void ShopManager::MoveTab(int by) {
    // At either end of the row nothing happens, not even the sound. Otherwise the cursor has
    // already moved and ChangeTab draws the tab it stands on.
    if (cursors_.MoveTab(by))
        ChangeTab(cursors_.TabType());
}

// ---------------------------------------------------------------------------------------------------------
// Character tab.

void ShopManager::CharacterUpdate() {
    HeroPort& hero = *ports_.hero;
    // Levels, the prices below, kStatRows and the cases of UpCharacterStat share one order; a
    // change to one has to be made in the others. Endurance is the last and uses "hpLabel" and
    // hpMoney.
    const std::array<int, 4> levels = {hero.GetStr(), hero.GetDex(), hero.GetInt(), hero.GetEnd()};
    for (std::size_t s = 0; s < kStatRows.size(); ++s) {
        cv::Object* row = CharPanel() ? CharPanel()->FindChild(kStatRows[s]) : nullptr;
        if (!row)
            continue;
        const int level = levels[s];
        cv::UILabel* button = LabelAt(row, "Button/Label");
        // Tested before the price is read, because the price of a step stands in the row of the
        // level it leads to and the last level has no such step.
        if (level + 1 > kMaxStatLevel) {
            SetText(row, "Money/Label", "0");
            if (button) {
                // The empty key also marks the button as full: when the level is below the cap
                // again, the branch below finds it empty and puts "Up" back.
                button->SetLocalizationKey("");
                button->text = "MAX";
            }
        } else {
            const CharacterProperty& next = ports_.tables->GetCharacterRow(level + 1);
            const std::array<int, 4> prices = {next.strMoney, next.dexMoney, next.intMoney, next.hpMoney};
            SetText(row, "Money/Label", std::to_string(prices[s]));
            if (button && button->localizationKey().empty())
                button->SetLocalizationKey("Up");
        }
        // The pips are children named "1" up to the cap; at level 3 the pips 1, 2 and 3 are lit
        // and the rest are grey.
        for (int pip = 1; pip <= kMaxStatLevel; ++pip)
            if (cv::Object* p = row->FindChild(std::to_string(pip)))
                if (auto* sprite = p->GetComponent<cv::UISprite>())
                    sprite->color = pip <= level ? kLvUpColor : kPipColor;
    }
}

// Neither price nor cap is checked here; the request goes to the hero's port for the stat under
// the cursor.
void ShopManager::UpCharacterStat() {
    HeroPort& hero = *ports_.hero;
    switch (cursors_.PosCharacter()) {
    case 0:
        hero.UpStr();
        break;
    case 1:
        hero.UpDex();
        break;
    case 2:
        hero.UpInt();
        break;
    // The cursor is held to 0..3, so this is position 3, endurance.
    default:
        hero.UpEnd();
        break;
    }
}

void ShopManager::UpStatAt(int pos) {
    // The cursor moves by steps, so the wanted row is turned into a difference: from row 1 to row
    // 3 is a step of 2.
    MoveCharacterCursor(pos - cursors_.PosCharacter());
    UpCharacterStat();
}

void ShopManager::ChangePanelForEndless() {
    Show(refs_.objCharPanel, false);
    // Set only when there is a second panel, and before CharPanel() is asked again, so that the
    // highlight and the figures below go to the panel now in use.
    endlessPanel_ = refs_.objChar2Panel != nullptr;
    // With another tab open the panel stays hidden until ShowTab opens it.
    if (cursors_.TabType() == ShopCursors::CHARACTER)
        Show(CharPanel(), true);
    HighlightRows();
    CharacterUpdate();
}

// ---------------------------------------------------------------------------------------------------------
// Potion tab.

int64_t ShopManager::PotionBase() const { return PotionPrice::Base(ports_.run->GetClearStageCount()); }

// Worked out anew at each call, so a price rises as soon as the held count or the cleared stages
// do. With a base of 23 and 2 potions held it is 23 × 3 = 69.
int64_t ShopManager::GetRequiredValueHPPotion() const {
    return PotionPrice::HpPrice(PotionBase(), ports_.hero->GetHPPotion());
}

int64_t ShopManager::GetRequiredValueManaPotion() const {
    return PotionPrice::ManaPrice(PotionBase(), ports_.hero->GetManaPotion());
}

// Writes counts and prices as they are now. BuyPotion does not redraw them itself, so a change in
// the held count needs a call to this.
void ShopManager::PotionUpdate() {
    const cv::Object* panel = refs_.objPotionPanel;
    SetText(panel, "hpLabel/HPPotion/Label", std::to_string(ports_.hero->GetHPPotion()));
    SetText(panel, "hpLabel/Money/Label", std::to_string(GetRequiredValueHPPotion()));
    SetText(panel, "manaLabel/ManaPotion/Label", std::to_string(ports_.hero->GetManaPotion()));
    SetText(panel, "manaLabel/Money/Label", std::to_string(GetRequiredValueManaPotion()));
}

void ShopManager::BuyPotion() {
    // Position 0 is the health potion and 1, the only other one, the mana potion.
    if (cursors_.PosPotion() == 0)
        ports_.hero->BuyHPPotion();
    else
        ports_.hero->BuyManaPotion();
}

void ShopManager::BuyPotionAt(int pos) {
    // Moves the cursor to the clicked row first, because BuyPotion buys whatever the cursor stands
    // on.
    MovePotionCursor(pos - cursors_.PosPotion());
    BuyPotion();
}

// ---------------------------------------------------------------------------------------------------------
// Monster cards.

cv::Object* ShopManager::Card(const std::string& id) const {
    // InitMonster gives the cards this same name; the two have to stay alike or no card is found.
    return refs_.gridMonster ? refs_.gridMonster->FindChild(id + "(Clone)") : nullptr;
}

// Switches two parts of a card against each other, so that one of them is shown and the other
// hidden.
void ShopManager::CardLook(const std::string& id, const char* shown, const char* hidden, bool on) {
    cv::Object* card = Card(id);
    ShowAt(card, shown, on);
    ShowAt(card, hidden, !on);
}

void ShopManager::ShowCardPart(const std::string& id, const char* part, bool on) {
    ShowAt(Card(id), part, on);
}

// Rebuilds the cards in two passes: the first creates them in their locked look, the second
// changes those that the monster level has opened. The second finds cards by name, so the names
// have to be set by then.
void ShopManager::InitMonster() {
    if (!refs_.gridMonster || !refs_.cardTemplate.build)
        return;
    // Walks a copy of the child list, so that changes to the list while cards are destroyed or
    // added cannot disturb the loop.
    for (cv::Object* old : std::vector<cv::Object*>(refs_.gridMonster->children())) {
        old->name.clear(); // gone at the frame's end: no card may be found by it meanwhile
        cv::Object::Destroy(old);
    }
    const int rows = ports_.tables->GetMonsterCount();
    for (int j = 0; j < rows; ++j) {
        const MonsterProperty& row = ports_.tables->GetMonsterRow(j);
        cv::Object* card = cv::Object::Instantiate(refs_.cardTemplate, refs_.gridMonster);
        card->name = std::to_string(MonsterCards::kFirstId + j) + "(Clone)";
        if (cv::Object* picture = card->FindChild("MonsterTexture")) {
            if (auto* texture = picture->GetComponent<cv::UITexture>())
                texture->SetTexture(row.texture1);
            // The picture stays hidden and the button shows its texture in place of its label,
            // which is how a locked card looks.
            picture->SetActive(false);
        }
        SetText(card, "Money/Label", std::to_string(row.up_money) + " G");
        // The same id goes to the button's click and to the press on the card, so both handlers
        // learn which card was meant.
        const cv::Value id = static_cast<int64_t>(MonsterCards::kFirstId + j);
        if (auto* button =
                card->FindChild("Button") ? card->FindChild("Button")->GetComponent<cv::UIButton>() : nullptr)
            button->onClick.args = {id};
        if (auto* spot = card->GetComponent<cv::UIButton>())
            spot->onPress.args = {id};
        ShowAt(card, "Button/Label", false);
        ShowAt(card, "Button/Texture", true);
        // A page's cards lie in lines of the grid's column count, left to right, top to bottom.
        const int columns = std::max(1, refs_.cardColumns);
        const int inPage = j % (columns * std::max(1, refs_.cardRows));
        const int column = inPage % columns;
        const int line = inPage / columns;
        // Lines grow downwards, hence the negative y.
        card->localPosition = {static_cast<float>(column) * refs_.cardCell.x,
                               -static_cast<float>(line) * refs_.cardCell.y, 0};
    }
    const int level = ports_.run->GetMonsterLevel();
    for (int j = 0; j < rows; ++j) {
        const std::string id = std::to_string(MonsterCards::kFirstId + j);
        switch (MonsterCards::LookOf(j, level, rows)) {
        case MonsterCards::Look::Owned:
            DisableUpButton(id);
            EnableMonster(id);
            break;
        case MonsterCards::Look::Buyable:
            // The string overload opens this one card only; the int overload would also mark it as
            // owned and open the next.
            UnlockMonster(id);
            break;
        // Nothing to do, because the cards are built locked.
        case MonsterCards::Look::Locked:
            break;
        }
    }
    // Opens the page with the card that can be bought next: at level 9 with 8 cards a page that is
    // page 1, shown as "2". A level past the last card is clamped by ShowMonsterPage.
    ShowMonsterPage(level / std::max(1, refs_.cardColumns * refs_.cardRows));
}

void ShopManager::ShowMonsterPage(int page) {
    const int perPage = std::max(1, refs_.cardColumns * refs_.cardRows);
    const int rows = ports_.tables->GetMonsterCount();
    // Rounds up, so 17 cards at 8 a page need 24 / 8 = 3 pages. An empty table still counts as one
    // page, which keeps the clamp below valid.
    const int pages = std::max(1, (rows + perPage - 1) / perPage);
    monsterPage_ = std::clamp(page, 0, pages - 1);
    // Each card is switched on or off, so the page shown before needs no remembering.
    for (int j = 0; j < rows; ++j)
        Show(Card(std::to_string(MonsterCards::kFirstId + j)), j / perPage == monsterPage_);
    if (refs_.labelMonsterPage)
        refs_.labelMonsterPage->text = std::to_string(monsterPage_ + 1) + " / " + std::to_string(pages);
}

// Puts the existing cards back to the look of monster level 1 without building them again: the
// first owned, the second open for buying, the others locked. The run's own level is not read.
void ShopManager::MonsterInit() {
    const int rows = ports_.tables->GetMonsterCount();
    for (int j = 0; j < rows; ++j) {
        const std::string id = std::to_string(MonsterCards::kFirstId + j);
        LockMonster(id);
        DisableMonster(id);
        EnableUpButton(id);
    }
    const std::string first = std::to_string(MonsterCards::kFirstId);
    DisableUpButton(first);
    EnableMonster(first);
    // A table with a single row has no second card to open.
    if (rows > 1)
        UnlockMonster(std::to_string(MonsterCards::kFirstId + 1));
}

// Moves the cards on by one level: card id becomes owned and the one after it can be bought.
void ShopManager::UnlockMonster(int id) {
    DisableUpButton(std::to_string(id));
    EnableMonster(std::to_string(id));
    // With 6 rows, id 1004 opens 1005 since 5 < 6, while id 1005 is the last and opens nothing.
    if (id + 1 - MonsterCards::kFirstId < ports_.tables->GetMonsterCount())
        UnlockMonster(std::to_string(id + 1));
}

void ShopManager::ClickUpMonster(int id) {
    const int level = ports_.run->GetMonsterLevel();
    // The run's port does the buying and is given the card's id. A click on an owned card is
    // answered with "Locked" too, as only the card at the current level counts as a purchase.
    if (MonsterCards::ClickUp(id, level, ports_.run->GetMonsterMaxLevel()) == MonsterCards::Click::Buy)
        ports_.run->UpMonster(id);
    else
        ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("Locked"), 0, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Item tab.

const cv::Texture* ShopManager::FindItemTexture(int id) const {
    const ITEM row = ports_.tables->FindItem(id);
    // A row with id 0 means that the table has no such item.
    if (row.id == 0) {
        cv::Log::Write("Item Texture is Nullid : " + std::to_string(id));
        return nullptr;
    }
    return row.itemTexture;
}

void ShopManager::ShowPicture(cv::Object* holder, int id) {
    // A missing holder, or one without a picture, is passed over, so callers may hand in the
    // result of FindChild directly.
    auto* picture = holder ? holder->GetComponent<cv::UITexture>() : nullptr;
    if (!picture)
        return;
    const ITEM row = ports_.tables->FindItem(id);
    if (row.id == 0) {
        // Called for its log entry alone; the null it returns is not needed.
        FindItemTexture(id);
        // Cleared so that the picture of the item shown before does not remain.
        picture->ClearTexture();
        return;
    }
    // The picture keeps the item's name, by which its tooltip finds the row.
    picture->SetTexture(std::string_view("texture/item/" + row.name));
}

bool ShopManager::IsSameType(int id1, int id2) const {
    // The same rule that ClickUp in the item tab applies before a purchase, so the upgrade drawn
    // and the upgrade sold agree.
    return ItemTabRules::IsSameType(ports_.tables->FindItem(id1), ports_.tables->FindItem(id2), IsEndless());
}

// Refreshes the pictures of the worn items only; the selected item, its upgrade and the price
// belong to SelectedItemUpdate.
void ShopManager::ItemUpdate() {
    const cv::Object* panel = refs_.objItemPanel;
    if (!panel)
        return;
    for (int k = 0; k < kEquipKinds; ++k) {
        const auto kind = static_cast<K>(k);
        ShowPicture(panel->FindChild(EntryOf(kind) + "/Texture"), ports_.hero->GetEquip(kind).id);
    }
}

void ShopManager::SelectedItemUpdate(EquipKind kind) {
    const cv::Object* panel = refs_.objItemPanel;
    if (!panel)
        return;
    const int id = ports_.hero->GetEquip(kind).id;
    ShowPicture(panel->FindChild("SelectedItem/Texture"), id);
    cv::Object* upgrade = panel->FindChild("UpgradeItem/Texture");
    // The upgrade is the row right after the worn id, provided it counts as the same type in the
    // current mode.
    if (IsSameType(id, id + 1)) {
        ShowPicture(upgrade, id + 1);
        SetText(panel, "Money/Label", ItemText::Gold(FindRequireMoney(id + 1)));
    } else {
        // With no upgrade the old picture and price have to go, or they would still offer the item
        // shown for the kind selected before.
        if (auto* picture = upgrade ? upgrade->GetComponent<cv::UITexture>() : nullptr)
            picture->ClearTexture();
        SetText(panel, "Money/Label", "0 G");
    }
}

void ShopManager::SelectedOptionMoney(EquipKind kind) {
    // The item tab knows the gem price; without one the label reads "0".
    SetText(refs_.objItemPanel, "OptionMoney/Label",
            refs_.itemTab ? std::to_string(refs_.itemTab->OptionPrice(kind)) : "0");
}

void ShopManager::SetItemInfo(const std::string& text) {
    SetText(refs_.objItemPanel, "ItemInfo/Label", text);
}

// Sets the panel to its first look with the weapon marked. Only the boxes change, so the kind held
// by the item tab stays as it is.
void ShopManager::InitItemPanel() {
    const cv::Object* panel = refs_.objItemPanel;
    for (int k = 0; k < kEquipKinds; ++k)
        ShowAt(panel, EntryOf(static_cast<K>(k)) + "/SelectedBox", false);
    // Pants and gloves take turns by mode, so one of the two entries is hidden.
    ShowAt(panel, "pantsLabel", !IsEndless());
    ShowAt(panel, "glovesLabel", IsEndless());
    ShowAt(panel, "weaponLabel/SelectedBox", true);
}

// Goes through the whole row of kinds, which turns off the old box without knowing which it was.
void ShopManager::ShowSelection(EquipKind kind) {
    for (int k = 0; k < kEquipKinds; ++k)
        ShowAt(refs_.objItemPanel, EntryOf(static_cast<K>(k)) + "/SelectedBox", static_cast<K>(k) == kind);
}

void ShopManager::InitItemTab() {
    if (refs_.itemTab)
        refs_.itemTab->SelectWeapon();
}

void ShopManager::BuyItem() {
    if (refs_.itemTab)
        refs_.itemTab->ClickUp();
}

void ShopManager::AutoItemSelect() {
    if (refs_.itemTab)
        refs_.itemTab->AutoItemSelect();
}

// Asks whether a kind was found, not which one, so the weapon counts like the others.
bool ShopManager::CanAffordAnItem() const { return refs_.itemTab && refs_.itemTab->AffordableKind(); }

void ShopManager::MoveInItemTab(ItemTabRules::PadKey key) {
    if (!refs_.itemTab)
        return;
    // In endless mode the pants' place is the gloves'.
    const EquipKind from = refs_.itemTab->SelectedKind();
    // PadMove knows only pants in that place, so gloves go in as pants and a result of pants is
    // turned back into the mode's leg kind. In endless mode, down from gloves gives shoes and up
    // from shoes gives gloves.
    const EquipKind to = ItemTabRules::PadMove(from == K::Gloves ? K::Pants : from, key);
    refs_.itemTab->Select(to == K::Pants ? LegKind(IsEndless()) : to);
}

// ---------------------------------------------------------------------------------------------------------
// Tooltips.

namespace {

// The tooltip above the spot pressed; at the pointer when the spot is not found.
void ShowAbove(const cv::Object* spot, const std::string& text) {
    if (!spot) {
        cv::UITooltip::Show(text);
        return;
    }
    const cv::Vec3 at = spot->GetPosition();
    cv::UITooltip::Show(text, {at.x, at.y});
}

} // namespace

void ShopManager::CharacterTooltip(const std::string& key) {
    const cv::Object* spot = nullptr;
    // The rows are searched in order and the first one with a child named key gives the place. The
    // text is shown even when none has it.
    for (const char* row : kStatRows)
        if (!spot && CharPanel())
            spot = CharPanel()->FindChild(std::string(row) + "/" + key);
    ShowAbove(spot, cv::Localization::Get(key));
}

// The id has to belong to a table row, because the row's index is taken from it: 1004 reads row 4.
void ShopManager::MonsterTooltip(int id) {
    ShowAbove(Card(std::to_string(id)),
              MonsterCards::TooltipText(ports_.tables->GetMonsterRow(id - MonsterCards::kFirstId)));
}

void ShopManager::ItemTooltip(const std::string& picturePath) {
    cv::Object* obj = refs_.objItemPanel ? refs_.objItemPanel->FindChild(picturePath) : nullptr;
    auto* picture = obj ? obj->GetComponent<cv::UITexture>() : nullptr;
    if (!picture || !refs_.itemTab)
        return;
    // rfind from position 0 tests whether the path starts with "UpgradeItem". The upgrade gets the
    // first line only, since the options that Describe would add are those of the worn item.
    const bool preview = picturePath.rfind("UpgradeItem", 0) == 0;
    const cv::Vec3 at = obj->GetPosition();
    // The row is looked up by the picture's texture name, which ShowPicture set from the item's
    // name.
    cv::UITooltip::Show(refs_.itemTab->Describe(FindItem(std::string(picture->textureName())), preview),
                        {at.x, at.y});
}

void ShopManager::HideTooltip() { cv::UITooltip::Hide(); }

} // namespace corvane
