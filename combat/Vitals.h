#pragma once
// The hero's health and mana with their maxima and the lightning's mana cost, and the rules that change
// them: a blow never takes health below 0, healing never goes above the maximum, a skill is paid only in
// full, mana comes back one point at a time. Sums stop at the ends of the int range.
#include <array>
#include <cstddef>
#include <string>

namespace corvane {

enum class Vital : int { CurHp, HpMax, CurMp, MpMax, MpCost };

class Vitals {
public:
    int CurHp() const { return Get(Vital::CurHp); }
    int HpMax() const { return Get(Vital::HpMax); }
    int CurMp() const { return Get(Vital::CurMp); }
    int MpMax() const { return Get(Vital::MpMax); }
    int MpCost() const { return Get(Vital::MpCost); }
    void Set(Vital vital, int value) { values_[Index(vital)] = value; }
    // The number itself, for the registry: scenarios and tests write the design's fields by name.
    int& Field(Vital vital) { return values_[Index(vital)]; }

    // Adds value to health, raised to 0 when it would go below; no upper bound.
    void AddHp(int value);
    // rate percent of the maximum, up to the maximum.
    void HealHp(int rate);
    void HealMp(int rate);
    // Both full.
    void Fill();
    // Neither above its maximum.
    void KeepWithinMaxima();
    // A new maximum health that keeps the share of health the hero had.
    void RescaleHp(int newMax);

    bool CanPaySkill() const { return CurMp() >= MpCost(); }
    // The skill's cost off the mana; false, and nothing taken, when the mana does not cover it.
    bool PaySkill();
    // True, and the mana set to its maximum, once another point would pass the maximum.
    bool ManaRefilled();
    void GainManaPoint();

    // The bars' fill: 0 without a maximum.
    float HpFill() const { return Fill(CurHp(), HpMax()); }
    float MpFill() const { return Fill(CurMp(), MpMax()); }
    // "cur/max", as the bars' labels show it.
    std::string HpText() const { return std::to_string(CurHp()) + "/" + std::to_string(HpMax()); }
    std::string MpText() const { return std::to_string(CurMp()) + "/" + std::to_string(MpMax()); }

private:
    static std::size_t Index(Vital vital) { return static_cast<std::size_t>(vital); }
    static float Fill(int cur, int max);
    int Get(Vital vital) const { return values_[Index(vital)]; }
    void Heal(Vital cur, Vital max, int rate);

    std::array<int, 5> values_{100, 100, 100, 100, 30};
};

} // namespace corvane
