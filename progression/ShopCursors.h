#pragma once
// The shop's open tab and the cursors of its character and potion tabs, each kept inside its range.
#include <algorithm>

namespace corvane {

class ShopCursors {
public:
    enum Tab { CHARACTER = 0, ITEM = 1, POTION = 2 };

    int TabType() const { return tabType_; }
    void SetTab(int tab) { tabType_ = std::clamp(tab, 0, 2); }
    // One tab left or right; false when it would leave the row of tabs (nothing changes then).
    bool MoveTab(int by) {
        const int moved = std::clamp(tabType_ + by, 0, 2);
        if (moved == tabType_)
            return false;
        tabType_ = moved;
        return true;
    }
    int PosCharacter() const { return posCharacter_; }
    void MoveCharacter(int by) { posCharacter_ = std::clamp(posCharacter_ + by, 0, 3); }
    int PosPotion() const { return posPotion_; }
    void MovePotion(int by) { posPotion_ = std::clamp(posPotion_ + by, 0, 1); }
    void ResetCharacter() { posCharacter_ = 0; }
    void ResetPotion() { posPotion_ = 0; }

    int& TabField() { return tabType_; }
    int& PosCharacterField() { return posCharacter_; }
    int& PosPotionField() { return posPotion_; }

private:
    int tabType_ = CHARACTER;
    int posCharacter_ = 0;
    int posPotion_ = 0;
};

} // namespace corvane
