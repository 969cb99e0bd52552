/*
 * Checks the table that binds keyboard and pad keys to game actions, and the cursor that moves
 * through a row of choices. Key presses are fed into the shared cv::Input state frame by frame,
 * and the actions are then asked whether they went down, are held or came up. The table itself is
 * inspected for keys with two users and for its order. Since the input state is global, it is
 * reset around the simulated presses.
 */
#include "ports/InputAction.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "run/PadCursor.h"

namespace corvane {
namespace {

using K = cv::Key;

// Every action is reachable from the keyboard alone and, where the pad has a button for it, from the pad.
TEST(InputActionTest, KeyboardAndPadGiveTheSameAction) {
    struct Case {
        InputAction action;
        K keyboard;
        K pad;
    };
    // Q, W and the two shoulder buttons appear twice, for a potion and for a tab. This test asks
    // about one action at a time, so the overlap does no harm here.
    const Case cases[] = {
        {InputAction::Confirm, K::RETURN, K::PAD_A},
        {InputAction::Back, K::ESCAPE, K::PAD_B},
        {InputAction::Attack, K::SPACE, K::PAD_Y},
        {InputAction::Skill, K::V, K::PAD_X},
        {InputAction::Special, K::S, K::PAD_RIGHT_TRIGGER},
        {InputAction::HpPotion, K::Q, K::PAD_LEFT_SHOULDER},
        {InputAction::ManaPotion, K::W, K::PAD_RIGHT_SHOULDER},
        {InputAction::TabLeft, K::Q, K::PAD_LEFT_SHOULDER},
        {InputAction::TabRight, K::W, K::PAD_RIGHT_SHOULDER},
        {InputAction::AutoToggle, K::A, K::PAD_BACK},
    };
    for (const Case& c : cases)
        for (K k : {c.keyboard, c.pad}) {
            // A clean state and a new frame come before the press, so nothing carries over from
            // the previous key.
            cv::Input::Reset();
            cv::Input::BeginFrame();
            cv::Input::FeedKey(k, true);
            EXPECT_TRUE(ActionDown(c.action)) << cv::KeyName(k);
            EXPECT_TRUE(ActionHeld(c.action)) << cv::KeyName(k);
            // The key is still down in this second frame. ActionDown must already be false,
            // because it marks the frame of the press and not the holding.
            cv::Input::BeginFrame();
            EXPECT_FALSE(ActionDown(c.action)) << cv::KeyName(k) << " counts once per press";
            cv::Input::FeedKey(k, false);
            EXPECT_TRUE(ActionUp(c.action)) << cv::KeyName(k);
        }
    cv::Input::Reset();
}

// A key serves two actions only where the scene's state tells them apart: the potions in a run, the
// shop's tabs in the shop.
TEST(InputActionTest, NoKeyIsSharedByAccident) {
    // Turns the table round, from action to keys into key to actions. The set keeps an action once
    // even if it listed the same key twice.
    std::map<K, std::set<InputAction>> users;
    for (const InputBinding& b : InputBindings())
        for (K k : b.keys)
            users[k].insert(b.action);
    const std::set<K> shared = {K::Q, K::W, K::PAD_LEFT_SHOULDER, K::PAD_RIGHT_SHOULDER};
    // A shared key needs exactly two actions, so dropping one of its uses fails as much as adding
    // a third.
    for (const auto& [k, actions] : users)
        EXPECT_EQ(actions.size(), shared.count(k) ? 2u : 1u) << cv::KeyName(k);
    // The table is ordered so that entry i describes action i, and COUNT equals its size. A new
    // action therefore needs its row at the matching position. The assertion stops the test before
    // the loop if the sizes differ.
    ASSERT_EQ(InputBindings().size(), static_cast<std::size_t>(InputAction::COUNT));
    for (std::size_t i = 0; i < InputBindings().size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(InputBindings()[i].action), i) << InputBindings()[i].name;
}

TEST(InputActionTest, CursorStopsAtEitherEnd) {
    // Four places give positions 0 to 3. Move reports whether the cursor moved: three steps reach
    // 3, and the fourth returns false without wrapping to 0.
    PadCursor c(4);
    EXPECT_FALSE(c.Move(-1));
    EXPECT_EQ(c.Pos(), 0);
    EXPECT_TRUE(c.Move(1));
    EXPECT_TRUE(c.Move(1));
    EXPECT_TRUE(c.Move(1));
    EXPECT_FALSE(c.Move(1));
    EXPECT_EQ(c.Pos(), 3);
}

} // namespace
} // namespace corvane
