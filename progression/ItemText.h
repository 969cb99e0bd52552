#pragma once
// The words of an item as the item tab and its tooltips show them: the first line of the table's figures,
// then one line per option above 0 in its grade's colour. The options shown are the hero's options of the
// kind, whichever item of the kind is pictured.
#include <functional>
#include <string>

#include "ports/EquipKind.h"
#include "ports/TableRecords.h"

namespace corvane {

class ItemText {
public:
    // A dictionary lookup by key.
    using Localize = std::function<std::string(const std::string& key)>;

    // The colour markup of an option grade: white for 0, 1 and anything outside 2..5.
    static const char* GetColorItemGrade(int grade);
    // The localization keys of the kind's two options.
    static const char* OptionKey(EquipKind kind, int n);
    // firstLineOnly: the preview of the next item, without option lines. Empty for a row of no kind.
    static std::string Describe(const ITEM& item, const EquipSlot& options, bool firstLineOnly,
                                const Localize& localize);
    // "{0:#,###} G": 1234567 reads "1,234,567 G", 0 reads "0 G".
    static std::string Gold(int64_t amount);
};

} // namespace corvane
