#pragma once
// The option panel as the run reaches it: the stored options and language, the pad and button layouts,
// opening and closing the panel, and the options the run reads while it plays.
namespace corvane {

class OptionPort {
public:
    virtual ~OptionPort() = default;

    virtual void LoadOption() = 0; // the stored options, the sound-effect option applied
    virtual void SetUIforJoyPad() = 0;
    virtual void ApplyButtonLayout() = 0; // the stored layout, TypeOne or TypeTwo
    virtual void OpenOption() = 0;        // refreshes its buttons
    virtual void CloseOption() = 0;       // stores its options
    // The pad's share: the row cursor, and the row's option on (0) or off (1).
    virtual void UpMenu() = 0;
    virtual void DownMenu() = 0;
    virtual void ChangeOption(int type) = 0;

    // 1 on, 0 off; the button option 1 is layout one, 0 layout two.
    virtual int GetWeatherOption() const = 0;
    virtual int GetButtonOption() const = 0;
    virtual int GetVibrateOption() const = 0;
};

} // namespace corvane

namespace corvane {

// What a record that was never wired reads: the default options, nothing opened or applied.
class UnwiredOptions : public OptionPort {
public:
    void LoadOption() override {}
    void SetUIforJoyPad() override {}
    void ApplyButtonLayout() override {}
    void OpenOption() override {}
    void CloseOption() override {}
    void UpMenu() override {}
    void DownMenu() override {}
    void ChangeOption(int) override {}
    int GetWeatherOption() const override { return 1; }
    int GetButtonOption() const override { return 1; }
    int GetVibrateOption() const override { return 1; }
};

} // namespace corvane
