#include "combat/Statistics.h"

#include "persistence/SaveKeys.h"

namespace corvane {
namespace {

struct StatColumns {
    const char* key;
    int CharacterProperty::*price;
};

// Indexed by Stat.
constexpr std::array<StatColumns, kStats> kColumns{{{SaveKeys::str, &CharacterProperty::strMoney},
                                                    {SaveKeys::dex, &CharacterProperty::dexMoney},
                                                    {SaveKeys::int_, &CharacterProperty::intMoney},
                                                    {SaveKeys::end, &CharacterProperty::hpMoney}}};

} // namespace

const char* Statistics::KeyOf(Stat stat) { return kColumns[Index(stat)].key; }

int Statistics::PriceOf(Stat stat, const CharacterProperty& row) { return row.*kColumns[Index(stat)].price; }

} // namespace corvane
