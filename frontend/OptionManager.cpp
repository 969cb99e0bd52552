/*
 * Keeps the option values in one OptionSet and brings the panel, the sound player and the run into
 * line with them. Each button handler goes through Choose, which writes the value, recolours the
 * pairs and plays the click; music, effects, weather and layout handlers also tell the player or
 * the run. LoadOption fills the set from storage, and choices stay in memory until SaveOption,
 * which CloseOption calls. The pad cursor ends in the same handlers, as ChangeOption picks one by
 * row.
 */
#include "frontend/OptionManager.h"

#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "ports/RunOptionsPort.h"

namespace corvane {
namespace {

constexpr const char* kOptionSound = "sfx_se_ui_shop_tab_touch_01";

// Each stored option: its key and its field.
struct StoredOption {
    const char* key;
    // A pointer to member, so one loop can read or write whichever field the row names.
    int OptionValues::*field;
};
// LoadOption and SaveOption both walk this table, so an option without a row here is neither read
// back nor stored.
constexpr StoredOption kStored[] = {{SaveKeys::optionBGM, &OptionValues::optionBGM},
                                    {SaveKeys::optionSFX, &OptionValues::optionSFX},
                                    {SaveKeys::optionMove, &OptionValues::optionMove},
                                    {SaveKeys::optionWeather, &OptionValues::optionWeather},
                                    {SaveKeys::optionButton, &OptionValues::optionButton},
                                    {SaveKeys::optionVibrate, &OptionValues::optionVibrate}};

// The on/off pairs the panel colours, by the option they show.
struct ButtonPair {
    const char* on;
    const char* off;
    int OptionValues::*field;
};
// The move type has no pair here, so choosing it changes no button colour. For the layout,
// TypeOneButton counts as the "on" side, matching the value 1 that TypeOne stores.
constexpr ButtonPair kPairs[] = {{"BGMOnButton", "BGMOffButton", &OptionValues::optionBGM},
                                 {"SFXOnButton", "SFXOffButton", &OptionValues::optionSFX},
                                 {"WeatherOnButton", "WeatherOffButton", &OptionValues::optionWeather},
                                 {"VibrateOnButton", "VibrateOffButton", &OptionValues::optionVibrate},
                                 // Not coloured by the first panels; without it the player cannot tell
                                 // which layout is chosen.
                                 {"TypeOneButton", "TypeTwoButton", &OptionValues::optionButton}};

// The caption stays readable on either colour: dark on the lit button, pale on the other.
const cv::Color kCaptionOnLit = cv::Color::FromBytes(48, 32, 16);
const cv::Color kCaptionOnDim = cv::Color::FromBytes(236, 232, 220);

// A missing button, child or component is skipped, so a panel lacking some of these objects still
// gets the rest painted.
void Paint(cv::Object* button, bool lit) {
    if (!button)
        return;
    if (cv::Object* background = button->FindChild("Background"))
        if (auto* sprite = background->GetComponent<cv::UISprite>())
            sprite->color = lit ? OptionManager::OnColor : OptionManager::OffColor;
    if (cv::Object* caption = button->FindChild("Label"))
        if (auto* label = caption->GetComponent<cv::UILabel>())
            label->color = lit ? kCaptionOnLit : kCaptionOnDim;
}

// May be null when there is no sound player, so each caller tests it before use.
SoundManager* Player() { return SoundManager::Existing(); }

} // namespace

// The header names this struct a friend, which lets the field descriptions below reach the private
// option set.
struct OptionManagerFields {
    static int& Value(OptionManager& o, int OptionValues::*field) { return o.set_.Values().*field; }
};

CV_DESCRIBE(OptionManager) {
    using O = OptionManager;
    using F = OptionManagerFields;
    // The six options are handed out as references, so access by name reaches the live value,
    // including a choice not yet stored. The strings stand apart from the C++ names: renaming a
    // member does not rename its entry.
    t.Field("optionBGM", [](O& o) -> int& { return F::Value(o, &OptionValues::optionBGM); });
    t.Field("optionSFX", [](O& o) -> int& { return F::Value(o, &OptionValues::optionSFX); });
    t.Field("optionMove", [](O& o) -> int& { return F::Value(o, &OptionValues::optionMove); });
    t.Field("optionWeather", [](O& o) -> int& { return F::Value(o, &OptionValues::optionWeather); });
    t.Field("optionButton", [](O& o) -> int& { return F::Value(o, &OptionValues::optionButton); });
    t.Field("optionVibrate", [](O& o) -> int& { return F::Value(o, &OptionValues::optionVibrate); });
    t.Field("posOption", [](O& o) { return o.set_.PosOption(); });
    t.Field("objOptionPanel", [](O& o) { return o.refs_.objOptionPanel; });

    t.Method("OpenOption", &O::OpenOption);
    t.Method("CloseOption", &O::CloseOption);
    t.Method("IsOpend", &O::IsOpend);
    t.Method("LoadOption", &O::LoadOption);
    t.Method("SaveOption", &O::SaveOption);
    t.Method("GetBGMOption", &O::GetBGMOption);
    t.Method("GetSFXOption", &O::GetSFXOption);
    t.Method("GetMoveType", &O::GetMoveType);
    t.Method("GetWeatherOption", &O::GetWeatherOption);
    t.Method("GetButtonOption", &O::GetButtonOption);
    t.Method("GetVibrateOption", &O::GetVibrateOption);
    t.Method("OnBGM", &O::OnBGM);
    t.Method("OffBGM", &O::OffBGM);
    t.Method("OnSFX", &O::OnSFX);
    t.Method("OffSFX", &O::OffSFX);
    t.Method("OnWeather", &O::OnWeather);
    t.Method("OffWeather", &O::OffWeather);
    t.Method("OnVibrate", &O::OnVibrate);
    t.Method("OffVibrate", &O::OffVibrate);
    t.Method("TypeOne", &O::TypeOne);
    t.Method("TypeTwo", &O::TypeTwo);
    t.Method("MovePress", &O::MovePress);
    t.Method("MoveToggle", &O::MoveToggle);
    t.Method("UpMenu", &O::UpMenu);
    t.Method("DownMenu", &O::DownMenu);
    t.Method("ChangeMenu", &O::ChangeMenu);
    t.Method("ChangeOption", &O::ChangeOption);
}

// ---- the panel ----

void OptionManager::OpenOption() {
    if (refs_.objOptionPanel)
        refs_.objOptionPanel->SetActive(true);
    // LoadOption does not touch the colours, so they are brought up to date here each time the
    // panel opens.
    RefreshButtons();
    // Passing the current row back in redraws the marker and keeps the cursor where it was left.
    ChangeMenu(set_.PosOption());
}

void OptionManager::CloseOption() {
    if (refs_.objOptionPanel)
        refs_.objOptionPanel->SetActive(false);
    // Runs even when there is no panel object, so the values are stored either way.
    SaveOption();
}

bool OptionManager::IsOpend() const { return refs_.objOptionPanel && refs_.objOptionPanel->activeSelf(); }

// Replaces whatever is in memory, so choices not yet saved are lost. Only the effects option is
// applied here; the layout waits for ApplyButtonLayout.
void OptionManager::LoadOption() {
    for (const StoredOption& o : kStored)
        set_.Values().*o.field = SaveDomains::GetInt(o.key);
    if (SoundManager* player = Player())
        player->ApplySFXOption();
}

void OptionManager::SaveOption() {
    for (const StoredOption& o : kStored)
        EncryptedPlayerPrefs::SetInt(o.key, set_.Values().*o.field);
}

void OptionManager::ApplyButtonLayout() {
    if (!refs_.run)
        return;
    // Calls the run directly and not this class's own TypeOne or TypeTwo, so applying the layout
    // plays no click and rewrites no value. Anything but 1 gives the second layout.
    if (set_.Values().optionButton == 1)
        refs_.run->TypeOne();
    else
        refs_.run->TypeTwo();
}

// ---- the buttons ----

void OptionManager::Choose(int OptionValues::*field, int value) {
    // Written before RefreshButtons, which reads the colours from this value.
    set_.Values().*field = value;
    RefreshButtons();
    if (SoundManager* player = Player())
        player->Play_Effect_Sound(kOptionSound, false, 0.65f);
}

// Music and effects are switched on the sources before the click sounds, so "effects on" is heard.
void OptionManager::OnBGM() {
    if (SoundManager* player = Player())
        player->OnBGM();
    Choose(&OptionValues::optionBGM, 1);
}
void OptionManager::OffBGM() {
    if (SoundManager* player = Player())
        player->OffBGM();
    Choose(&OptionValues::optionBGM, 0);
}
void OptionManager::OnSFX() {
    if (SoundManager* player = Player())
        player->OnSFX();
    Choose(&OptionValues::optionSFX, 1);
}
void OptionManager::OffSFX() {
    if (SoundManager* player = Player())
        player->OffSFX();
    Choose(&OptionValues::optionSFX, 0);
}
void OptionManager::OnWeather() {
    // The value is set before the run is told, so a run that asks GetWeatherOption during the call
    // gets the new one.
    Choose(&OptionValues::optionWeather, 1);
    if (refs_.run)
        refs_.run->OnWeather();
}
void OptionManager::OffWeather() {
    Choose(&OptionValues::optionWeather, 0);
    if (refs_.run)
        refs_.run->OffWeather();
}
void OptionManager::OnVibrate() { Choose(&OptionValues::optionVibrate, 1); }
void OptionManager::OffVibrate() { Choose(&OptionValues::optionVibrate, 0); }
void OptionManager::TypeOne() {
    Choose(&OptionValues::optionButton, 1);
    if (refs_.run)
        refs_.run->TypeOne();
}
void OptionManager::TypeTwo() {
    Choose(&OptionValues::optionButton, 0);
    if (refs_.run)
        refs_.run->TypeTwo();
}
// Neither the run nor the sound player is told of the move type; it is read through GetMoveType.
void OptionManager::MovePress() { Choose(&OptionValues::optionMove, 1); }
void OptionManager::MoveToggle() { Choose(&OptionValues::optionMove, 0); }

void OptionManager::RefreshButtons() {
    for (const ButtonPair& pair : kPairs) {
        // One answer paints both buttons, the second with its opposite, so exactly one side of a
        // pair is lit.
        const bool on = OptionSet::LightsOnButton(set_.Values().*pair.field);
        Paint(Find(pair.on), on);
        Paint(Find(pair.off), !on);
    }
}

// ---- the pad cursor ----

void OptionManager::UpMenu() {
    set_.UpMenu();
    ChangeMenu(set_.PosOption());
}

void OptionManager::DownMenu() {
    set_.DownMenu();
    ChangeMenu(set_.PosOption());
}

void OptionManager::ChangeMenu(int pos) {
    // The loop below compares with the position the set holds, not with the argument. With the
    // cursor at 2, only the third row's marker is active and the others are switched off.
    set_.SetPosOption(pos);
    const auto& rows = OptionSet::Rows();
    for (int i = 0; i < OptionSet::kRows; ++i)
        if (cv::Object* label = Find(rows[static_cast<std::size_t>(i)].label))
            if (cv::Object* marker = label->FindChild("Texture"))
                marker->SetActive(i == set_.PosOption());
}

void OptionManager::ChangeOption(int type) {
    using Op = void (OptionManager::*)();
    // Indexed by cursor row, so both tables must keep the order of OptionSet::Rows, and the
    // position must lie in 0..3. On row 2, type 0 calls OnWeather and any other type calls
    // OffWeather.
    static constexpr Op kOn[] = {&OptionManager::OnBGM, &OptionManager::OnSFX, &OptionManager::OnWeather,
                                 &OptionManager::OnVibrate};
    static constexpr Op kOff[] = {&OptionManager::OffBGM, &OptionManager::OffSFX, &OptionManager::OffWeather,
                                  &OptionManager::OffVibrate};
    const auto row = static_cast<std::size_t>(set_.PosOption());
    (this->*(type == 0 ? kOn[row] : kOff[row]))();
}

// The panel's objects by the names its buttons and rows carry (one panel in each scene).
cv::Object* OptionManager::Find(const char* name) const { return cv::Object::Find(name); }

} // namespace corvane
