#pragma once
// The menu scene's controller: the title with its drifting colour and random backdrop, the three save slots
// and what each holds, making a hero (knight or sorcerer) in an empty slot, continuing or deleting one, the
// mode, the stage map and the prologue, and the hand-over to the run. It also opens the exit dialog, the
// credits and the panels of the parts it reaches through its ports (options, cloud save, games service,
// sharing, links). Its rules live in plain parts: StageFlags, SlotSummary, SlotReset, TitleColour, MenuFlow.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "frontend/FontFields.h"
#include "frontend/MenuFlow.h"
#include "frontend/StageFlags.h"
#include "frontend/TitleColour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "ports/MenuPorts.h"
#include "ports/TableRecords.h"

namespace cv {
class Object;
class SpriteRenderer;
class UILabel;
class UISprite;
} // namespace cv

namespace corvane {

class MainMenuManager : public cv::Component, public cv::SceneSingleton<MainMenuManager> {
    CV_TYPE(MainMenuManager)
public:
    enum class Dpad : int32_t { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

    static constexpr int kSlotCount = 3;
    static constexpr float kMessageSeconds = 1.5f;
    static constexpr cv::Color kActiveColor = cv::Color::FromBytes(102, 201, 253, 255);
    static constexpr cv::Color kDisableColor = cv::Color::FromBytes(218, 218, 218, 255);

    // The scene objects the builder hands over, under the design's names.
    struct Refs {
        cv::Object* objMenu = nullptr;
        cv::Object* objSlotPanel = nullptr;
        std::array<cv::Object*, kSlotCount> objSlots{};
        cv::Object* objSlotMenuPanel = nullptr;
        cv::Object* objPlayMenu = nullptr;
        cv::Object* objDeleteMenu = nullptr;
        cv::Object* objCharacterPanel = nullptr;
        cv::Object* objKnight = nullptr;
        cv::Object* objSorceress = nullptr;
        cv::Object* objMapPanel = nullptr;
        cv::Object* objPrologue = nullptr;
        cv::Object* objDialogNew = nullptr;
        cv::Object* objDialogExit = nullptr;
        cv::Object* objModePanel = nullptr;
        cv::Object* objGamesServicePanel = nullptr;
        cv::Object* objCloudPanel = nullptr;
        cv::Object* objDialogSaveCloud = nullptr;
        cv::Object* objDialogSelectFont = nullptr;
        cv::Object* objCredit = nullptr;
        cv::Object* objOptionPanel = nullptr;
        cv::Object* objOptionWindow = nullptr;
        cv::Object* objProgressPanel = nullptr;
        cv::SpriteRenderer* objMap1 = nullptr;
        cv::SpriteRenderer* objMap2 = nullptr;
        cv::UILabel* labelTitle = nullptr;
        cv::UILabel* labelMessage = nullptr;
        cv::UILabel* labelErrorLock = nullptr;
        cv::UILabel* labelErrorEndless = nullptr;
        cv::UILabel* labelTooltip = nullptr;
        cv::UILabel* labelEquip = nullptr;
        cv::UILabel* labelPrologue = nullptr;
        cv::UILabel* labelTouch = nullptr;
        cv::UILabel* labelMode = nullptr;       // the mode chosen, on the hero panel's mode button
        cv::UISprite* sprProgressBar = nullptr; // the loading panel's bar
    };

    void SetRefs(const Refs& refs) { refs_ = refs; }
    const Refs& GetRefs() const { return refs_; }
    void Connect(const MenuPorts& ports) { ports_ = ports; }
    // The item table's rows (with their pictures), read by the builder from the scene's item table.
    void SetItemTable(std::vector<ITEM> items) { itemArray_ = std::move(items); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

    // Title.
    void ClickStart();
    void ClickCredit();
    void CloseCredit();
    void OnClick();
    void ClickExit();
    void AcceptExit();
    void CancelExit();
    void OpenOption();
    void CloseOption();
    void OpenGamesService();
    void CloseGamesService();
    void ClickRanking();
    void ClickAchivement();
    void OpenCloud();
    void CloseCloud();
    void SaveToCloud();
    void LoadFromCloud();
    void ActiveSaveCloudDialog();
    void AcceptSaveCloud();
    void DeactiveSaveCloudDialog();
    void ClickShare();
    void ClickMoreGames();
    void ClickCommunity();

    // Slots.
    void SelectedSlot1() { SelectedSlot(0); }
    void SelectedSlot2() { SelectedSlot(1); }
    void SelectedSlot3() { SelectedSlot(2); }
    void CancelSlot();
    void ActiveSlotCharacterMenu();
    void CancelSlotCharacterMenu();
    void ActiveDeleteConfirm();
    void DeleteCharacter();
    void CancelNewGame();

    // Hero.
    void ActiveSelectCharacter();
    void SelectKnight() { SelectCharacter(1); }
    void SelectSorcerer() { SelectCharacter(2); }
    void CloseSelectCharacter();

    // Mode.
    void ActiveSelectMode();
    void CloseMode();
    void StoryNewGame() { ChooseMode("Story"); }
    void EndlessNewGame() { ChooseMode("Endless"); }
    void DisplayErrorLock();
    void DisableErrorLock();
    void DisplayErrorEndless();
    void DisableErrorEndless();

    // Stages.
    void ActiveSelectMap();
    void RunNewGame() { ActiveSelectMap(); }
    void CancelSelectMap();
    void SelectStage1() { SelectStage(0); }
    void SelectStage2() { SelectStage(1); }
    void SelectStage3() { SelectStage(2); }
    void SelectStage4() { SelectStage(3); }
    void SelectStage5() { SelectStage(4); }
    void SelectStage6() { SelectStage(5); }
    void SelectStage7() { SelectStage(6); }
    void SelectStage8() { SelectStage(7); }
    void SelectStage9() { SelectStage(8); }
    void SelectStage10() { SelectStage(9); }
    void SelectStage11() { SelectStage(10); }
    void SelectStage12() { SelectStage(11); }
    void SelectStage(int index); // 0..11
    void PlayStage();
    void NewGame();
    void ContinueGame();

    // Queries.
    int GetStageState(int num) const { return stateStage_.State(num); }
    bool IsUnlockedStage(int pos) const { return stateStage_.IsUnlockedStage(pos); }
    int GetHighscore() const { return highscore_; }
    bool CanUseMenu() const;

    // The cloud save's answers.
    void OnLoadingProgress();
    void OffLoadingProgress();
    void OnCloudLoadState(bool success);
    void OnCloudSaveState(bool success);

    void DisplayMessage(const std::string& text);

    // Language: the device's at the start; the Chinese script dialog's two buttons store the choice.
    void SetLanguage();
    void LocalizeProceed();
    void SelectSimplified();
    void SelectTraditional();
    void CloseSelectFont();
    const FontFields& GetFonts() const { return fonts_; }

    // Pad and keys.
    void ChangeUpMenu() { Move(MenuFlow::Direction::Up); }
    void ChangeDownMenu() { Move(MenuFlow::Direction::Down); }
    void ChangeLeftMenu() { Move(MenuFlow::Direction::Left); }
    void ChangeRightMenu() { Move(MenuFlow::Direction::Right); }
    void ChangeStage(int prev, int cur);
    void ChangeSlot(int pos);
    void SetUIforJoyPad();
    void ShowPadMarks(bool pad);
    bool CheckJoyPad() const;

    bool IsLoading() const { return isLoading_; }

private:
    void SelectedSlot(int slot);
    void SelectCharacter(int kind);
    void ChooseMode(const std::string& mode);
    bool SlotIsEmpty() const;
    void StartGame(const char* state);
    cv::Routine StartLoad();

    void ReadSlotStates();
    void RefreshSlots();
    void FillSlot(int slot);
    void ClearSlotLabels(int slot);
    void LoadStageFlags();
    void PickBackground();
    void ShowMode();
    void ShowHeroTooltip();
    void ChangeChoice(); // the two-choice panels' cursor frame on the entry at posChoice_
    void ChangeHeroMode(bool onMode);
    void ChangeTitle(int pos);
    void ClickTitleEntry();
    void HighlightYesNo(cv::Object* dialog, bool yes);
    bool IsYesHighlighted(const cv::Object* dialog) const;
    void HideMessage();
    void ShowTimed(cv::UILabel* label, const std::string& hideCall);
    void PlaySound(const std::string& name);
    void ShowBanner(bool on);
    void SelectScript(const char* language, const char* stored);

    MenuFlow::Screen CurrentScreen() const;
    // The menus' keys reach these through DispatchMenuAction.
    template <class Controller> friend bool DispatchMenuAction(Controller& c);
    void BackKey();
    void ConfirmKey();
    void Move(MenuFlow::Direction d);

    Refs refs_;
    MenuPorts ports_;
    FontFields fonts_;
    std::vector<ITEM> itemArray_;

    // The design's menu state.
    std::string gameState_ = "new";
    std::string gameMode_ = "Story";
    std::string prevGameMode_ = "Story";
    std::array<std::string, kSlotCount> stateSlot_{"new", "new", "new"};
    StageFlags stateStage_;
    int posSlot_ = 0;
    int posCharacter_ = 0;
    bool heroOnMode_ = false; // the hero panel's cursor on its mode button
    int posChoice_ = 0;       // the two-choice panels' cursor
    int posTitle_ = 0;        // the bare title's cursor: 0 Start, 1.. the icon row, then the links
    bool padShown_ = false;   // whether the menu shows its pad marks
    int posStage_ = 0;
    int highscore_ = 0;
    bool adsEnabled_ = true;
    bool bInit_ = false;
    Dpad control_ = Dpad::None;
    bool flagX_ = true;
    bool flagY_ = true;
    TitleColour title_{[] { return cv::Random::Range(0, 255); }};
    // Set once a run is asked for: from then on no start request and no menu input is taken.
    bool isLoading_ = false;
};

std::span<const char* const> EnumValueNames(MainMenuManager::Dpad);

} // namespace corvane
