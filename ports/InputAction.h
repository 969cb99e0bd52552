#pragma once
// What a press means, the same from the keyboard and from a game pad: one table binds each action to its
// keys and pad buttons, and every scene asks for actions, never for keys. Where a key serves two actions
// (Q is the health potion in a run and the tab to the left in the shop), the scene's state picks one.
#include <span>
#include <string_view>

#include "platform/input/Input.h"

namespace corvane {

enum class InputAction {
    Confirm, // Return, pad A
    Back,    // Escape, pad B
    Up,      // arrows, d-pad and left stick
    Down,
    Left,
    Right,
    Attack,     // Space, pad Y: held, it charges
    Skill,      // V, pad X
    Special,    // S, pad right trigger
    HpPotion,   // Q, pad LB
    ManaPotion, // W, pad RB
    TabLeft,    // Q, pad LB (the shop)
    TabRight,   // W, pad RB (the shop)
    AutoToggle, // A, pad Back
    Pause,      // pad Start
    Tooltip,    // Z
    COUNT
};

struct InputBinding {
    InputAction action;
    std::string_view name;
    std::span<const cv::Key> keys;
};

// The whole table, in the order of InputAction.
std::span<const InputBinding> InputBindings();
std::span<const cv::Key> KeysOf(InputAction action);

// Went down this frame / is held / went up this frame, by any of its keys.
bool ActionDown(InputAction action);
bool ActionHeld(InputAction action);
bool ActionUp(InputAction action);

// The menus' keys, the same in every scene: one action a frame, the first that applies (back, confirm, then
// the four directions), handed to the controller's operations of those names. False when none went down.
template <class Controller> bool DispatchMenuAction(Controller& c) {
    if (ActionDown(InputAction::Back))
        c.BackKey();
    else if (ActionDown(InputAction::Confirm))
        c.ConfirmKey();
    else if (ActionDown(InputAction::Up))
        c.ChangeUpMenu();
    else if (ActionDown(InputAction::Down))
        c.ChangeDownMenu();
    else if (ActionDown(InputAction::Left))
        c.ChangeLeftMenu();
    else if (ActionDown(InputAction::Right))
        c.ChangeRightMenu();
    else
        return false;
    return true;
}

} // namespace corvane
