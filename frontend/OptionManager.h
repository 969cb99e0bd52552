#pragma once
// The options panel, one in the menu and one in the run, both over the same stored keys: music, sound
// effects, weather, vibration, the action buttons' layout and the move type. A choice takes effect at once
// and is stored when the panel closes; the sound player reads the open panel's fields by name meanwhile.
#include "frontend/OptionSet.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneSingleton.h"
#include "ports/OptionPort.h"

namespace cv {
class Object;
}

namespace corvane {

class RunOptionsPort;

class OptionManager : public cv::Component, public cv::SceneSingleton<OptionManager>, public OptionPort {
    CV_TYPE(OptionManager)
public:
    // The chosen and the other button of each on/off pair.
    static constexpr cv::Color OnColor = cv::Color::FromBytes(255, 174, 0, 255);
    static constexpr cv::Color OffColor = cv::Color::FromBytes(98, 95, 95, 255);

    struct Refs {
        cv::Object* objOptionPanel = nullptr;
        RunOptionsPort* run = nullptr; // null in the menu: no layout or weather to change there
    };
    void SetRefs(const Refs& refs) { refs_ = refs; }

    void OpenOption() override;  // shows the panel, its buttons coloured as the options stand
    void CloseOption() override; // hides it and stores all six
    bool IsOpend() const;
    void LoadOption() override; // the stored six, then the effect option applied to the sound player
    void SaveOption();
    void SetUIforJoyPad() override {}
    void ApplyButtonLayout() override; // the chosen layout, in a run

    int GetBGMOption() const { return set_.Values().optionBGM; }
    int GetSFXOption() const { return set_.Values().optionSFX; }
    int GetMoveType() const { return set_.Values().optionMove; }
    int GetWeatherOption() const override { return set_.Values().optionWeather; }
    int GetButtonOption() const override { return set_.Values().optionButton; }
    int GetVibrateOption() const override { return set_.Values().optionVibrate; }

    void OnBGM();
    void OffBGM();
    void OnSFX();
    void OffSFX();
    void OnWeather();
    void OffWeather();
    void OnVibrate();
    void OffVibrate();
    void TypeOne();
    void TypeTwo();
    void MovePress();
    void MoveToggle();

    void UpMenu() override;
    void DownMenu() override;
    void ChangeMenu(int pos);             // the marker on the row under the cursor
    void ChangeOption(int type) override; // 0 switches the row's option on, 1 off

private:
    friend struct OptionManagerFields;
    void Choose(int OptionValues::*field, int value);
    void RefreshButtons();
    cv::Object* Find(const char* name) const;

    OptionSet set_;
    Refs refs_;
};

} // namespace corvane
