#pragma once
// The game-over menu's cursor over two rows: left and right go between Shop, Retry and Main menu on the
// menu row; down steps onto the row of the other buttons that show (rebirth, the videos), up back. A
// row with nothing shown is never entered, and a row that empties under the cursor gives it back.
#include <initializer_list>

#include "run/PadCursor.h"

namespace corvane {

class GameOverCursor {
public:
    static constexpr int kMenuCount = 3; // Shop, Retry, Main menu

    int Pos() const { return menu_.Pos(); }
    bool OnExtraRow() const { return onExtra_; }
    int ExtraPos() const { return extraPos_; }

    // One step; extraCount is how many of the other buttons show now, enterAt the one a step down lands on.
    // Whether the cursor moved.
    bool Move(int step, bool vertical, int extraCount, int enterAt = 0) {
        Fit(extraCount);
        if (vertical) {
            const bool toExtra = step > 0;
            if (toExtra == onExtra_ || (toExtra && extraCount <= 0))
                return false;
            onExtra_ = toExtra;
            if (toExtra)
                extraPos_ = enterAt < 0 ? 0 : (enterAt >= extraCount ? extraCount - 1 : enterAt);
            return true;
        }
        if (!onExtra_) {
            // Past an entry that does not show (the endless run has no shop).
            for (int next = menu_.Pos() + step; next >= 0 && next < kMenuCount; next += step)
                if (menuShown_[next]) {
                    menu_.Set(next);
                    return true;
                }
            return false;
        }
        const int next = extraPos_ + step;
        if (next < 0 || next >= extraCount)
            return false;
        extraPos_ = next;
        return true;
    }

    // The other buttons shown changed: the cursor leaves a row that emptied and stays inside one that shrank.
    void Fit(int extraCount) {
        if (extraCount <= 0) {
            onExtra_ = false;
            extraPos_ = 0;
        } else if (extraPos_ >= extraCount)
            extraPos_ = extraCount - 1;
    }

    // Which menu entries show; the cursor leaves one that does not for the nearest that does, rightwards
    // first.
    void FitMenu(bool shop, bool retry, bool mainMenu) {
        menuShown_[0] = shop;
        menuShown_[1] = retry;
        menuShown_[2] = mainMenu;
        for (int d = 0; d < kMenuCount && !menuShown_[menu_.Pos()]; ++d)
            for (int at : {menu_.Pos() + d, menu_.Pos() - d})
                if (at >= 0 && at < kMenuCount && menuShown_[at]) {
                    menu_.Set(at);
                    return;
                }
    }

    // Of the first n places, the one nearest x: a step down lands under the entry it leaves.
    template <class Places> static int Nearest(const Places& xs, int n, float x) {
        int best = 0;
        for (int i = 1; i < n; ++i)
            if (Distance(xs[i], x) < Distance(xs[best], x))
                best = i;
        return best;
    }

private:
    static float Distance(float a, float b) { return a > b ? a - b : b - a; }

    PadCursor menu_{kMenuCount};
    bool menuShown_[kMenuCount] = {true, true, true};
    bool onExtra_ = false;
    int extraPos_ = 0;
};

} // namespace corvane
