#pragma once
// A monster's blow on the hero as numbers: what gets through the defence (the armoured guard, type 1,
// halves it), never below zero, plus a random part drawn from 1 up to but not including a tenth of the
// attack; the absorption options take their percentage off the health the damage costs, and a blow never
// gives health. Results stop at the ends of the int range.
namespace corvane {

class HeroHit {
public:
    // The end (not included) of the random part's draw, which starts at 1.
    static int RandomPartEnd(int monAtk);
    // The damage shown over the hero: randomPart is the draw from 1 up to RandomPartEnd(monAtk).
    static int Damage(int monAtk, int defence, int type, int randomPart);
    // absorption: the helmet's and the shoes' second options, in percent.
    static int HealthLost(int damage, int absorption);
};

} // namespace corvane
