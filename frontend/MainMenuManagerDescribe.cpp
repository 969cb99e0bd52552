// What buttons, delayed calls and scenario scripts reach on the menu controller by name.
#include "frontend/MainMenuManager.h"
#include "platform/core/Reflection.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace corvane {
namespace {

using M = MainMenuManager;
using Builder = cv::TypeBuilder<M>;

// The position in this array is the enumerator's value, so the order has to follow Dpad in the
// header: Dpad::Up is 3 and must find "Up" at index 3. A new direction needs its name at the
// matching index, since nothing here ties the two lists together.
constexpr const char* kDpadNames[] = {"None", "Right", "Left", "Up", "Down"};

// An 8-bit colour as NAME.r .. NAME.a.
template <class Get> void ColorField(Builder& t, const std::string& name, Get get) {
    // The cast makes the channel a plain number, as an 8-bit value could otherwise be taken for a
    // character. The getter is captured by copy because the lambda can outlive this call, and the
    // int it returns is a copy too, so the colour can't be changed through this field.
    t.Field(name + ".r", [get](M& m) { return static_cast<int>(get(m).r); });
    t.Field(name + ".g", [get](M& m) { return static_cast<int>(get(m).g); });
    t.Field(name + ".b", [get](M& m) { return static_cast<int>(get(m).b); });
    t.Field(name + ".a", [get](M& m) { return static_cast<int>(get(m).a); });
}

// A name paired with a pointer to one of the Refs members. T fixes the member's type, so a table
// can hold one kind of object only, which is why the scene objects, maps and labels below have
// separate tables.
template <class T> struct RefName {
    const char* name;
    T* M::Refs::*field;
};
// N is deduced from the table, so adding a row needs no count to be updated. The lambda copies the
// member pointer out of the row and applies it to GetRefs() when it runs, so it gives whatever
// SetRefs stored last, and null for a reference not handed over yet.
template <class T, std::size_t N> void RefFields(Builder& t, const RefName<T> (&refs)[N]) {
    for (const RefName<T>& r : refs)
        t.Field(r.name, [field = r.field](M& m) { return m.GetRefs().*field; });
}

} // namespace

// The unnamed parameter serves only to pick the overload for this enum. The span points at an
// array with static storage, so it stays valid after the return.
std::span<const char* const> EnumValueNames(MainMenuManager::Dpad) { return kDpadNames; }

CV_DESCRIBE(MainMenuManager) {
    t.Field("gameState", &M::gameState_);
    t.Field("gameMode", &M::gameMode_);
    t.Field("prevGameMode", &M::prevGameMode_);
    // The names count from zero: stateSlot.0 to stateSlot.2. The written return type matters, as
    // without it the lambda would return a copy of the string instead of the slot's own state. The
    // index is captured by value because n is gone once the loop ends.
    for (int n = 0; n < kSlotCount; ++n)
        t.Field("stateSlot." + std::to_string(n),
                [n](M& m) -> std::string& { return m.stateSlot_[static_cast<std::size_t>(n)]; });
    // Goes out as the text StageFlags builds, so it is a snapshot and not a way into the flags.
    t.Field("stateStage", [](M& m) { return m.stateStage_.Text(); });
    t.Field("posSlot", &M::posSlot_);
    t.Field("posCharacter", &M::posCharacter_);
    t.Field("posStage", &M::posStage_);
    t.Field("highscore", &M::highscore_);
    t.Field("adsEnabled", &M::adsEnabled_);
    t.Field("bInit", &M::bInit_);
    t.Field("control", &M::control_);
    t.Field("flagX", &M::flagX_);
    t.Field("flagY", &M::flagY_);
    // Handed out by value, unlike the fields given as member pointers, so the flag that shuts off
    // start requests and menu input can't be changed through it.
    t.Field("isLoading", [](M& m) { return m.isLoading_; });
    t.Field("itemCount", [](M& m) { return static_cast<int>(m.itemArray_.size()); });
    // The offset lies inside title_, which a pointer to a member of this class can't name
    // directly, so a lambda returns a reference to it.
    t.Field("colorOffset", [](M& m) -> float& { return m.title_.colorOffset; });
    // Becomes four fields, originColor.r to originColor.a, and each read fetches the colour afresh
    // from title_.
    ColorField(t, "originColor", [](M& m) { return m.title_.originColor; });
    ColorField(t, "targetColor", [](M& m) { return m.title_.targetColor; });
    ColorField(t, "lerpedColor", [](M& m) { return m.title_.lerpedColor; });

    static const RefName<cv::Object> objects[] = {
        {"objMenu", &M::Refs::objMenu},
        {"objSlotPanel", &M::Refs::objSlotPanel},
        {"objSlotMenuPanel", &M::Refs::objSlotMenuPanel},
        {"objPlayMenu", &M::Refs::objPlayMenu},
        {"objDeleteMenu", &M::Refs::objDeleteMenu},
        {"objCharacterPanel", &M::Refs::objCharacterPanel},
        {"objKnight", &M::Refs::objKnight},
        {"objSorceress", &M::Refs::objSorceress},
        {"objMapPanel", &M::Refs::objMapPanel},
        {"objPrologue", &M::Refs::objPrologue},
        {"objDialogNew", &M::Refs::objDialogNew},
        {"objDialogExit", &M::Refs::objDialogExit},
        {"objModePanel", &M::Refs::objModePanel},
        {"objGamesServicePanel", &M::Refs::objGamesServicePanel},
        {"objCloudPanel", &M::Refs::objCloudPanel},
        {"objDialogSaveCloud", &M::Refs::objDialogSaveCloud},
        {"objDialogSelectFont", &M::Refs::objDialogSelectFont},
        {"objCredit", &M::Refs::objCredit},
        {"objOptionPanel", &M::Refs::objOptionPanel},
        {"objOptionWindow", &M::Refs::objOptionWindow},
        {"objProgressPanel", &M::Refs::objProgressPanel},
    };
    RefFields(t, objects);
    // These names count from one, unlike stateSlot above: n = 0 gives objSlot1, read from
    // objSlots[0]. The slots need their own loop because they sit in an array, and a RefName row
    // can only point at a whole member.
    for (int n = 0; n < kSlotCount; ++n)
        t.Field("objSlot" + std::to_string(n + 1),
                [n](M& m) { return m.GetRefs().objSlots[static_cast<std::size_t>(n)]; });
    static const RefName<cv::SpriteRenderer> maps[] = {{"objMap1", &M::Refs::objMap1},
                                                       {"objMap2", &M::Refs::objMap2}};
    RefFields(t, maps);
    static const RefName<cv::UILabel> labels[] = {
        {"labelTitle", &M::Refs::labelTitle},         {"labelMessage", &M::Refs::labelMessage},
        {"labelErrorLock", &M::Refs::labelErrorLock}, {"labelErrorEndless", &M::Refs::labelErrorEndless},
        {"labelTooltip", &M::Refs::labelTooltip},     {"labelEquip", &M::Refs::labelEquip},
        {"labelPrologue", &M::Refs::labelPrologue},   {"labelTouch", &M::Refs::labelTouch},
        {"labelMode", &M::Refs::labelMode},
    };
    RefFields(t, labels);

    t.Method("ClickStart", &M::ClickStart);
    t.Method("ClickCredit", &M::ClickCredit);
    t.Method("CloseCredit", &M::CloseCredit);
    t.Method("OnClick", &M::OnClick);
    t.Method("ClickExit", &M::ClickExit);
    t.Method("AcceptExit", &M::AcceptExit);
    t.Method("CancelExit", &M::CancelExit);
    t.Method("OpenOption", &M::OpenOption);
    t.Method("SetLanguage", &M::SetLanguage);
    t.Method("LocalizeProceed", &M::LocalizeProceed);
    t.Method("SelectSimplified", &M::SelectSimplified);
    t.Method("SelectTraditional", &M::SelectTraditional);
    // Looks into the fonts when it is read, so it reflects the set in use at that moment and not
    // the one at registration.
    t.Field("pickupFont", [](M& m) { return m.GetFonts().pickupFont; });
    t.Method("CloseOption", &M::CloseOption);
    t.Method("OpenGamesService", &M::OpenGamesService);
    t.Method("CloseGamesService", &M::CloseGamesService);
    t.Method("ClickRanking", &M::ClickRanking);
    t.Method("ClickAchivement", &M::ClickAchivement);
    t.Method("OpenCloud", &M::OpenCloud);
    t.Method("CloseCloud", &M::CloseCloud);
    t.Method("SaveToCloud", &M::SaveToCloud);
    t.Method("LoadFromCloud", &M::LoadFromCloud);
    t.Method("ActiveSaveCloudDialog", &M::ActiveSaveCloudDialog);
    t.Method("AcceptSaveCloud", &M::AcceptSaveCloud);
    t.Method("DeactiveSaveCloudDialog", &M::DeactiveSaveCloudDialog);
    t.Method("ClickShare", &M::ClickShare);
    t.Method("ClickMoreGames", &M::ClickMoreGames);
    t.Method("ClickCommunity", &M::ClickCommunity);

    // The three slot entries take no argument and pass a fixed zero-based index to the private
    // SelectedSlot, so SelectedSlot2 selects slot 1.
    t.Method("SelectedSlot1", &M::SelectedSlot1);
    t.Method("SelectedSlot2", &M::SelectedSlot2);
    t.Method("SelectedSlot3", &M::SelectedSlot3);
    t.Method("CancelSlot", &M::CancelSlot);
    t.Method("ActiveSlotCharacterMenu", &M::ActiveSlotCharacterMenu);
    t.Method("CancelSlotCharacterMenu", &M::CancelSlotCharacterMenu);
    t.Method("ActiveDeleteConfirm", &M::ActiveDeleteConfirm);
    t.Method("DeleteCharacter", &M::DeleteCharacter);
    t.Method("CancelNewGame", &M::CancelNewGame);

    t.Method("ActiveSelectCharacter", &M::ActiveSelectCharacter);
    // Passes kind 1 to the private SelectCharacter, while SelectSorcerer passes 2; zero is used by
    // neither.
    t.Method("SelectKnight", &M::SelectKnight);
    t.Method("SelectSorcerer", &M::SelectSorcerer);
    t.Method("CloseSelectCharacter", &M::CloseSelectCharacter);

    t.Method("ActiveSelectMode", &M::ActiveSelectMode);
    t.Method("CloseMode", &M::CloseMode);
    t.Method("StoryNewGame", &M::StoryNewGame);
    t.Method("EndlessNewGame", &M::EndlessNewGame);
    t.Method("DisplayErrorLock", &M::DisplayErrorLock);
    t.Method("DisableErrorLock", &M::DisableErrorLock);
    t.Method("DisplayErrorEndless", &M::DisplayErrorEndless);
    t.Method("DisableErrorEndless", &M::DisableErrorEndless);

    t.Method("ActiveSelectMap", &M::ActiveSelectMap);
    // A second name for ActiveSelectMap, which it simply calls, so a change there changes both.
    t.Method("RunNewGame", &M::RunNewGame);
    t.Method("CancelSelectMap", &M::CancelSelectMap);
    // The order is part of the contract: the loop below builds the name from the index alone, so
    // two swapped entries would still compile but register the wrong stage under each name.
    void (M::*const stages[])() = {&M::SelectStage1, &M::SelectStage2,  &M::SelectStage3,  &M::SelectStage4,
                                   &M::SelectStage5, &M::SelectStage6,  &M::SelectStage7,  &M::SelectStage8,
                                   &M::SelectStage9, &M::SelectStage10, &M::SelectStage11, &M::SelectStage12};
    // The array must hold at least kStageCount entries, or the loop reads past its end. Names
    // count from one and stages from zero: k = 11 registers SelectStage12, which calls
    // SelectStage(11).
    for (int k = 0; k < StageFlags::kStageCount; ++k)
        t.Method("SelectStage" + std::to_string(k + 1), stages[k]);
    t.Method("PlayStage", &M::PlayStage);
    t.Method("NewGame", &M::NewGame);
    t.Method("ContinueGame", &M::ContinueGame);

    t.Method("GetStageState", &M::GetStageState);
    t.Method("IsUnlockedStage", &M::IsUnlockedStage);
    t.Method("GetHighscore", &M::GetHighscore);
    t.Method("CanUseMenu", &M::CanUseMenu);
    t.Method("OnLoadingProgress", &M::OnLoadingProgress);
    t.Method("OffLoadingProgress", &M::OffLoadingProgress);
    t.Method("OnCloudLoadState", &M::OnCloudLoadState);
    t.Method("OnCloudSaveState", &M::OnCloudSaveState);
    t.Method("DisplayMessage", &M::DisplayMessage);
    // Private in the class, so outside C++ code can't call it directly, but registering it here
    // makes it reachable by name.
    t.Method("HideMessage", &M::HideMessage);

    // The four direction entries take no argument and feed a fixed direction to the private Move.
    t.Method("ChangeUpMenu", &M::ChangeUpMenu);
    t.Method("ChangeDownMenu", &M::ChangeDownMenu);
    t.Method("ChangeLeftMenu", &M::ChangeLeftMenu);
    t.Method("ChangeRightMenu", &M::ChangeRightMenu);
    t.Method("ChangeStage", &M::ChangeStage);
    t.Method("ChangeSlot", &M::ChangeSlot);
    t.Method("SetUIforJoyPad", &M::SetUIforJoyPad);
    t.Method("CheckJoyPad", &M::CheckJoyPad);
}

} // namespace corvane
