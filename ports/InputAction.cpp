/*
 * Answers whether an action's keys went down, are held or went up. Each query passes one of the
 * input layer's key tests to AnyKey, which fetches the action's keys through KeysOf and stops at
 * the first that passes. The table is constant and its spans view arrays that live as long as the
 * program, so the spans handed out stay valid.
 */
#include "ports/InputAction.h"

#include <array>

namespace corvane {
namespace {

using K = cv::Key;
constexpr K kConfirm[] = {K::RETURN, K::PAD_A};
constexpr K kBack[] = {K::ESCAPE, K::PAD_B};
constexpr K kUp[] = {K::UP};
constexpr K kDown[] = {K::DOWN};
constexpr K kLeft[] = {K::LEFT};
constexpr K kRight[] = {K::RIGHT};
constexpr K kAttack[] = {K::SPACE, K::PAD_Y};
constexpr K kSkill[] = {K::V, K::PAD_X};
constexpr K kSpecial[] = {K::S, K::PAD_RIGHT_TRIGGER};
constexpr K kHp[] = {K::Q, K::PAD_LEFT_SHOULDER};
constexpr K kMana[] = {K::W, K::PAD_RIGHT_SHOULDER};
constexpr K kAuto[] = {K::A, K::PAD_BACK};
constexpr K kPause[] = {K::PAD_START};
constexpr K kTooltip[] = {K::Z};

using A = InputAction;
// Rows must follow the order of InputAction, because KeysOf uses the action's value as the row
// index. TabLeft and TabRight borrow the potion arrays, so a press of Q answers for both HpPotion
// and TabLeft.
constexpr InputBinding kBindings[] = {{A::Confirm, "Confirm", kConfirm},
                                      {A::Back, "Back", kBack},
                                      {A::Up, "Up", kUp},
                                      {A::Down, "Down", kDown},
                                      {A::Left, "Left", kLeft},
                                      {A::Right, "Right", kRight},
                                      {A::Attack, "Attack", kAttack},
                                      {A::Skill, "Skill", kSkill},
                                      {A::Special, "Special", kSpecial},
                                      {A::HpPotion, "HpPotion", kHp},
                                      {A::ManaPotion, "ManaPotion", kMana},
                                      {A::TabLeft, "TabLeft", kHp},
                                      {A::TabRight, "TabRight", kMana},
                                      {A::AutoToggle, "AutoToggle", kAuto},
                                      {A::Pause, "Pause", kPause},
                                      {A::Tooltip, "Tooltip", kTooltip}};
// Catches a missing or extra row, but not two rows swapped.
static_assert(std::size(kBindings) == static_cast<std::size_t>(A::COUNT));

template <typename F> bool AnyKey(InputAction action, F f) {
    for (cv::Key k : KeysOf(action))
        if (f(k))
            return true;
    return false;
}

} // namespace

std::span<const InputBinding> InputBindings() { return kBindings; }

std::span<const cv::Key> KeysOf(InputAction action) {
    const auto i = static_cast<std::size_t>(action);
    // Pause is 14 and reads row 14; COUNT is 16, one past the last row, and gets an empty span,
    // for which AnyKey answers false.
    return i < std::size(kBindings) ? kBindings[i].keys : std::span<const cv::Key>{};
}

bool ActionDown(InputAction a) { return AnyKey(a, cv::Input::GetKeyDown); }
bool ActionHeld(InputAction a) { return AnyKey(a, cv::Input::GetKey); }
bool ActionUp(InputAction a) { return AnyKey(a, cv::Input::GetKeyUp); }

} // namespace corvane
