#pragma once
// The option panel as the run reaches it: the stored options and language, the pad and button layouts,
// opening and closing the panel.
namespace corvane {

class OptionPort {
public:
    virtual ~OptionPort() = default;

    virtual void LoadOption() = 0; // the stored options, the sound-effect option applied
    virtual void SetUIforJoyPad() = 0;
    virtual void ApplyButtonLayout() = 0; // the stored layout, TypeOne or TypeTwo
    virtual void ApplyLanguage() = 0;
    virtual void OpenOption() = 0;  // refreshes its buttons
    virtual void CloseOption() = 0; // stores its options
};

} // namespace corvane
