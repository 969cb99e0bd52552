// The menu's language: the device's, with the Chinese script asked for once and stored; its font given to
// every label of the menu that has no font of its own.
#include <string>

#include "frontend/LanguageRules.h"
#include "frontend/MainMenuManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "platform/core/SystemInfo.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"

namespace corvane {
namespace {

constexpr int kTooltipSize = 35;

// The script dialog keeps the Chinese font it was made with: it is read before any language is chosen.
void GiveFont(cv::Object* root, const std::string& font, const cv::Object* keep) {
    if (!root || root == keep)
        return;
    if (auto* label = root->GetComponent<cv::UILabel>())
        if (LanguageRules::TakesLanguageFont(label->font))
            label->font = font;
    for (cv::Object* child : root->children())
        GiveFont(child, font, keep);
}

} // namespace

void MainMenuManager::SetLanguage() {
    const LanguageRules::MenuChoice choice =
        LanguageRules::ForMenu(cv::SystemLanguage(), SaveDomains::GetString(SaveKeys::ChineseFont, ""));
    if (choice.askScript) {
        if (refs_.objDialogSelectFont)
            refs_.objDialogSelectFont->SetActive(true);
        return;
    }
    if (choice.language.empty())
        return;
    cv::Localization::SetLanguage(choice.language);
    fonts_.pickupFont = fonts_.Field(LanguageRules::FontFieldFor(choice.language));
    LocalizeProceed();
}

void MainMenuManager::LocalizeProceed() {
    GiveFont(cv::Object::Find("Camera"), fonts_.pickupFont, refs_.objDialogSelectFont);
    if (refs_.labelTooltip)
        refs_.labelTooltip->fontSize = kTooltipSize;
}

void MainMenuManager::SelectSimplified() {
    SelectScript("ChineseSimplified", SaveKeys::ChineseFontSimplified);
}
void MainMenuManager::SelectTraditional() {
    SelectScript("ChineseTraditional", SaveKeys::ChineseFontTraditional);
}

// Put away unanswered: nothing is stored, so the question comes again at the next start.
void MainMenuManager::CloseSelectFont() {
    if (refs_.objDialogSelectFont)
        refs_.objDialogSelectFont->SetActive(false);
}

void MainMenuManager::SelectScript(const char* language, const char* stored) {
    cv::Localization::SetLanguage(language);
    fonts_.pickupFont = fonts_.chFont;
    LocalizeProceed();
    EncryptedPlayerPrefs::SetString(SaveKeys::ChineseFont, stored);
    if (refs_.objDialogSelectFont)
        refs_.objDialogSelectFont->SetActive(false);
}

} // namespace corvane
