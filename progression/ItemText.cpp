/*
 * Builds the item text from a table row and the hero's options, taking its words from the lookup
 * passed in. It also writes gold amounts with thousands separators.
 */
#include "progression/ItemText.h"

#include <array>
#include <cstddef>

namespace corvane {
namespace {

using K = EquipKind;

// Indexed by EquipKind.
constexpr std::array<std::array<const char*, 2>, kEquipKinds> kOptionKeys{{
    {"Knockback", "CriticalChance"},
    {"Health", "Mana"},
    {"SkillAttack", "DamageAbsorption"},
    {"Knockback", "SkillAttack"},
    {"CriticalChance", "Mana"},
    {"Health", "DamageAbsorption"},
    {"Knockback", "SkillAttack"},
}};

} // namespace

const char* ItemText::GetColorItemGrade(int grade) {
    switch (grade) {
    case 2:
        return "[66ff00]";
    case 3:
        return "[6699ff]";
    case 4:
        return "[942894]";
    case 5:
        return "[ff9900]";
    default:
        return "[ffffff]";
    }
}

const char* ItemText::OptionKey(EquipKind kind, int n) {
    // n is 1 or 2 and is not checked here; Describe passes its loop index plus one.
    return kOptionKeys[static_cast<std::size_t>(kind)][static_cast<std::size_t>(n - 1)];
}

std::string ItemText::Describe(const ITEM& item, const EquipSlot& options, bool firstLineOnly,
                               const Localize& localize) {
    if (item.type < 1 || item.type > kEquipKinds)
        return "";
    // Types count from 1 and kinds from 0, so type 1 becomes the first kind.
    const auto kind = static_cast<EquipKind>(item.type - 1);
    std::string text = kind == K::Weapon ? localize("Atk") + " : " + std::to_string(item.data1) + " - " +
                                               std::to_string(item.data2)
                                         : localize("Def") + " : " + std::to_string(item.data1);
    if (firstLineOnly)
        return text;
    for (std::size_t n = 0; n < 2; ++n) {
        if (options.option[n] <= 0)
            continue;
        // The leading "[-]" ends the grade colour left open by the option line before, so the
        // option's name is not drawn in it.
        text += "\n[-]" + localize(OptionKey(kind, static_cast<int>(n) + 1));
        if (HasGrades(kind))
            text += GetColorItemGrade(options.grade[n]);
        text += " +" + std::to_string(options.option[n]) + "%";
    }
    return text;
}

std::string ItemText::Gold(int64_t amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1, giving 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    // The sign is added after the grouping, so -123456 reads "-123,456 G" with no comma behind the
    // minus.
    return (amount < 0 ? "-" : "") + digits + " G";
}

} // namespace corvane
