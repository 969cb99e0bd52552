// The run's language: chosen from the device at the start (the stored Chinese script, Simplified without
// one), its font given to the interface's labels, a few labels made smaller outside English, and the
// cycling through all twelve from a control.
#include <string>

#include "frontend/LanguageRules.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "platform/core/SystemInfo.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

// The labels whose size the language changes, by the size group and their object path under the camera's
// interface; a label the scene does not have is skipped.
enum class SizeGroup { Vitals, ShopAndBoss, TooltipAndTutorials };
struct SizedLabel {
    const char* path;
    SizeGroup group;
};
constexpr SizedLabel kSizedLabels[] = {
    {"HPBar/Value", SizeGroup::Vitals},
    {"MPBar/Value", SizeGroup::Vitals},
    {"Artifact/Label", SizeGroup::Vitals},
    {"ShopButton/Label", SizeGroup::ShopAndBoss},
    {"BossButton/Label", SizeGroup::ShopAndBoss},
    {"labelTooltip", SizeGroup::TooltipAndTutorials},
    {"Tutorial/Label", SizeGroup::TooltipAndTutorials},
    {"TipPotion/Label", SizeGroup::TooltipAndTutorials},
    {"TipShop/Label", SizeGroup::TooltipAndTutorials},
    {"TipCharge/Label", SizeGroup::TooltipAndTutorials},
    {"TipChest/Label", SizeGroup::TooltipAndTutorials},
    {"TipSpecial/Label", SizeGroup::TooltipAndTutorials},
};

cv::UILabel* LabelAt(const std::string& path) {
    const std::size_t slash = path.find('/');
    cv::Object* root = cv::Object::Find(path.substr(0, slash));
    if (root && slash != std::string::npos)
        root = root->FindChild(path.substr(slash + 1));
    return root ? root->GetComponent<cv::UILabel>() : nullptr;
}

int SizeOf(const LanguageRules::RunSizes& sizes, SizeGroup group) {
    switch (group) {
    case SizeGroup::Vitals:
        return sizes.vitals;
    case SizeGroup::ShopAndBoss:
        return sizes.shopAndBoss;
    case SizeGroup::TooltipAndTutorials:
        return sizes.tooltipAndTutorials;
    }
    return 0;
}

void GiveFont(cv::Object* root, const std::string& font) {
    if (!root)
        return;
    if (auto* label = root->GetComponent<cv::UILabel>())
        if (LanguageRules::TakesLanguageFont(label->font))
            label->font = font;
    for (cv::Object* child : root->children())
        GiveFont(child, font);
}

} // namespace

const std::string& GameManager::FontField(const char* name) const {
    const std::pair<const char*, const std::string*> fields[] = {
        {"krFont", &fonts_.krFont}, {"jaFont", &fonts_.jaFont},         {"chFont", &fonts_.chFont},
        {"ruFont", &fonts_.ruFont}, {"commonFont", &fonts_.commonFont}, {"enFont", &fonts_.enFont}};
    for (const auto& [field, value] : fields)
        if (std::string_view(name) == field)
            return *value;
    return fonts_.enFont;
}

void GameManager::SetLanguage() {
    const std::string language =
        LanguageRules::ForRun(cv::SystemLanguage(), SaveDomains::GetString(SaveKeys::ChineseFont, ""));
    ApplyLanguage(language);
}

void GameManager::ApplyLanguage(const std::string& language) {
    cv::Localization::SetLanguage(language);
    fonts_.pickupFont = FontField(LanguageRules::FontFieldFor(language));
    LocalizeProceed();
}

void GameManager::LocalizeProceed() {
    // Outside English a few labels are made smaller; back in English they stay as they were made.
    const LanguageRules::RunSizes sizes = LanguageRules::RunSizesFor(cv::Localization::Language());
    for (const SizedLabel& s : kSizedLabels)
        if (const int size = SizeOf(sizes, s.group))
            if (cv::UILabel* label = LabelAt(s.path))
                label->fontSize = size;
    GiveFont(refs_.mainCameraTransform, fonts_.pickupFont);
}

void GameManager::LanguageChange() {
    numLang_ = LanguageRules::NextInCycle(numLang_);
    ApplyLanguage(LanguageRules::CycleOrder()[static_cast<std::size_t>(numLang_)]);
    UpdateProgress(false);
}

} // namespace corvane
