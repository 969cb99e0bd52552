/*
 * Keeps a catalogue of what each known key may hold and reads stored values through it. A read
 * finds the key's domain, fetches the value through EncryptedPlayerPrefs, and returns it as it is
 * when the domain holds it; otherwise it logs a warning and returns a replacement chosen by the
 * domain's outside rule. Keys without a domain, or read as another type, are logged and returned
 * unchecked. The catalogue is built once, on first use, and is shared by all reads, along with the
 * set of unknown keys already reported.
 */
#include "persistence/SaveDomains.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"

namespace corvane {
namespace {

using Type = SaveDomain::Type;
using Scope = SaveDomain::Scope;
using Outside = SaveDomain::Outside;

// Held as int64_t because the ranges of INT and LONG domains share the same 64-bit fields.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr std::size_t kAchievementFlags = 25;

// Both ends of the range belong to it. Unless told otherwise, a value outside reads as the
// reader's default and is not pulled to the nearest end.
SaveDomain Int(std::string name, Scope scope, int64_t min, int64_t max, int64_t byDefault,
               Outside outside = Outside::DEFAULT) {
    SaveDomain d;
    d.name = std::move(name);
    d.scope = scope;
    d.type = Type::INT;
    d.min = min;
    d.max = max;
    d.defaultNumber = byDefault;
    d.outside = outside;
    return d;
}

// 1 = yes, 0 = no.
SaveDomain Flag(std::string name, Scope scope, int64_t byDefault = 0) {
    return Int(std::move(name), scope, 0, 1, byDefault);
}

// Clamped, so a count above the limit reads as the limit and a negative one as 0.
SaveDomain Count(std::string name, Scope scope, int64_t byDefault = 0) {
    return Int(std::move(name), scope, 0, SaveDomains::kMaxCount, byDefault, Outside::CLAMP);
}

// Scores, hit points, seconds: any int that is not negative.
SaveDomain Amount(std::string name, Scope scope) {
    return Int(std::move(name), scope, 0, kMaxInt, 0, Outside::CLAMP);
}

// Built as an Int for the shared fields, then retyped to LONG, since its upper end does not fit an
// int.
SaveDomain Money(std::string name) {
    SaveDomain d =
        Int(std::move(name), Scope::SLOT, 0, std::numeric_limits<int64_t>::max(), 0, Outside::CLAMP);
    d.type = Type::LONG;
    return d;
}

// Leaves outside and defaultFloat at their initial values, so a number beyond max reads as the
// reader's default, which is 0 when none is passed.
SaveDomain Real(std::string name, Scope scope, float max) {
    SaveDomain d;
    d.name = std::move(name);
    d.scope = scope;
    d.type = Type::FLOAT;
    d.floatMax = max;
    return d;
}

// byDefault should have exactly count characters of 0 and 1; its length is not tested here.
SaveDomain Flags(std::string name, Scope scope, std::size_t count, std::string byDefault) {
    SaveDomain d;
    d.name = std::move(name);
    d.scope = scope;
    d.type = Type::STRING;
    d.flagCount = count;
    d.defaultText = std::move(byDefault);
    return d;
}

SaveDomain OneOf(std::string name, Scope scope, std::vector<std::string> texts, std::string byDefault) {
    SaveDomain d;
    d.name = std::move(name);
    d.scope = scope;
    d.type = Type::STRING;
    d.texts = std::move(texts);
    d.defaultText = std::move(byDefault);
    return d;
}

// A name may appear once in each scope: StateStage and distance are both global and per slot,
// highscore is per slot and per stage number. Within one scope a repeated name would make the
// later row replace the earlier one in the index.
std::vector<SaveDomain> BuildTable() {
    using namespace SaveKeys;
    const Scope G = Scope::GLOBAL, S = Scope::SLOT;
    std::vector<SaveDomain> t;

    // Global keys.
    t.push_back(Int(SlotPos, G, 0, SLOT_COUNT - 1, 0));
    t.push_back(Int(StagePos, G, 0, STAGE_COUNT - 1, 0));
    // Anything but "Endless" plays as story mode; the empty text is what a run starts with.
    t.push_back(OneOf(GameMode, G, {"", GameModeStory, GameModeEndless}, ""));
    t.push_back(Flag(AutoAttack, G));
    t.push_back(Flag(SpeedCheck, G));
    t.push_back(OneOf(ChineseFont, G, {"", ChineseFontSimplified, ChineseFontTraditional}, ""));
    // The string_view makes this compare characters instead of pointers; optionMove is the one
    // option that starts off.
    for (const char* option : OptionKeys)
        t.push_back(Flag(option, G, option == std::string_view(optionMove) ? 0 : 1));
    for (const char* tutorial : TutorialKeys)
        t.push_back(Flag(tutorial, G));
    t.push_back(Flag(tutorialViral5, G));
    t.push_back(Count(gradeCount, G));
    t.push_back(Int(speed, G, 7, 15, 7)); // 7, 10 or 15
    t.push_back(Real(distance, G, SaveDomains::kMaxDistance));
    t.push_back(Flags(StateStage, G, STAGE_COUNT, StateStageInitial));

    // Per-slot keys.
    t.push_back(Int(SelectCharacter, S, 1, 2, 1));
    // An absent state and a damaged one part ways here: without a stored value the reader's
    // default applies, while a stored text that is neither word reads as GameStateContinue.
    SaveDomain state = OneOf(GameState, S, {GameStateNew, GameStateContinue}, GameStateNew);
    state.outside = Outside::FALLBACK;
    state.fallbackText = GameStateContinue;
    t.push_back(state);
    for (const char* stat : StatKeys)
        t.push_back(Int(stat, S, 0, 20, 0, Outside::CLAMP));
    t.push_back(Count(gem, S));
    t.push_back(Int(key, S, 0, 999, 0, Outside::CLAMP));
    t.push_back(Count(hpPotion, S, 1));
    t.push_back(Count(manaPotion, S, 1));
    // The knight's story kit; 0 is an empty kind (a reset slot).
    const std::pair<const char*, int64_t> kit[] = {{weapon, 2000}, {armor, 2500},  {helmet, 2520},
                                                   {pants, 2538},  {gloves, 2591}, {shield, 2558},
                                                   {shoes, 2580}};
    // The number beside each kind is its default, used when nothing valid is stored; a stored 0 is
    // within range and stays 0.
    for (const auto& [kind, id] : kit)
        t.push_back(Int(kind, S, 0, SaveDomains::kMaxItemId, id));
    for (const char* option : ItemOptionKeys)
        t.push_back(Int(option, S, 0, SaveDomains::kMaxOptionValue, 0));
    for (const char* grade : OptionGradeKeys)
        t.push_back(Int(grade, S, 0, 5, 0));
    t.push_back(Money(gold));
    t.push_back(Money(goldAmount));
    t.push_back(Int(monLv, S, 1, SaveDomains::kMaxMonsterLevel, 1, Outside::CLAMP));
    t.push_back(Flags(StateStage, S, STAGE_COUNT, StateStageInitial));
    t.push_back(Int(RebirthCount, S, 0, 100, 0, Outside::CLAMP)); // a rebirth is refused after 99
    t.push_back(Amount(curscore, S));
    t.push_back(Amount(highscore, S));
    for (const char* statistic : {deathCount, maxKill, killTotal, saveKingdom})
        t.push_back(Count(statistic, S));
    t.push_back(Real(playTime, S, SaveDomains::kMaxSeconds));
    // A damaged found text keeps what it still says: its first twenty places, "1" found, padded with "0".
    SaveDomain found = Flags(artifact, S, ArtifactLevelKeys.size(), ArtifactInitial);
    found.outside = Outside::CLAMP;
    t.push_back(std::move(found));
    for (const char* level : ArtifactLevelKeys)
        t.push_back(Int(level, S, 0, 10, 0, Outside::CLAMP));
    // The upper end is the number of level keys itself, not one less, so 0 and all numbers from 1
    // to that count are accepted.
    for (const char* worn : CharArtifactKeys)
        t.push_back(Int(worn, S, 0, static_cast<int64_t>(ArtifactLevelKeys.size()), 0));
    for (const char* feat : HaveArtifactKeys)
        t.push_back(Flag(feat, S));
    t.push_back(Count(countDragonArtifact, S));
    // The default is built from the same constant as the length, so the two cannot drift apart.
    t.push_back(Flags(achievements, S, kAchievementFlags, std::string(kAchievementFlags, '0')));
    t.push_back(Count(countKillDragon, S));
    t.push_back(Real(distance, S, SaveDomains::kMaxDistance));
    t.push_back(Amount(curHp, S));
    t.push_back(Amount(curMp, S));
    t.push_back(Amount(clearTime, S));
    t.push_back(Count(countAddOption, S));

    // Per-stage keys.
    t.push_back(Count(retryCount, Scope::STAGE_INDEX));
    t.push_back(Flag(bCallBoss, Scope::STAGE_INDEX));
    t.push_back(Amount(highscore, Scope::STAGE_NUMBER));
    return t;
}

// Owns the domains and an index of pointers into them. The vector must not grow or be reassigned
// after construction, and the table must not be copied, or the pointers would refer to the wrong
// storage. Declaring domains before byName matters too, because members are initialized in that
// order.
struct Table {
    std::vector<SaveDomain> domains = BuildTable();
    std::map<std::pair<Scope, std::string>, const SaveDomain*, std::less<>> byName;
    std::set<std::string, std::less<>> unknownReported; // one warning per key the catalogue lacks

    Table() {
        // Bound by reference, since the address of a loop copy would be dangling after each step.
        for (const SaveDomain& d : domains)
            byName[{d.scope, d.name}] = &d;
    }
    const SaveDomain* Lookup(Scope scope, std::string_view name) const {
        auto it = byName.find(std::pair<Scope, std::string>(scope, name));
        return it == byName.end() ? nullptr : it->second;
    }
};

Table& State() {
    static Table table;
    return table;
}

// A decimal number at the start of text, written as the key builders write it (no sign, no leading zero).
bool TakeNumber(std::string_view& text, int& number) {
    std::size_t digits = 0;
    // At most three digits are taken, so the number cannot overflow; a fourth stays in the text
    // and makes the caller's next match fail.
    while (digits < text.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    // "0" passes, "07" does not, so one number has one spelling.
    if (digits == 0 || (digits > 1 && text[0] == '0'))
        return false;
    number = 0;
    for (std::size_t i = 0; i < digits; ++i)
        number = number * 10 + (text[i] - '0');
    // Text advances on success alone; after a refusal the caller still has it whole.
    text.remove_prefix(digits);
    return true;
}

const SaveDomain* WithoutDomain(std::string_view key) {
    Table& table = State();
    // insert reports true just for a key not yet in the set, which limits the warning to the first
    // read.
    if (table.unknownReported.insert(std::string(key)).second)
        cv::Log::Warning("stored key " + std::string(key) + " has no domain; its value is read unchecked");
    return nullptr;
}

// The domain for a read of one type: a number read of a text key (or the reverse) is a wiring fault.
const SaveDomain* DomainFor(const std::string& key, bool number, bool real) {
    // The lookup and its log lines come before the caller looks at the stored value, so a wiring
    // fault shows even while the key is empty.
    const SaveDomain* d = SaveDomains::Find(key);
    if (!d)
        return WithoutDomain(key);
    const bool isNumber = d->type == Type::INT || d->type == Type::LONG;
    // real is tested first, then number; with both false the reader wants text. INT and LONG count
    // as the same kind here.
    const bool matches = real ? d->type == Type::FLOAT : number ? isNumber : d->type == Type::STRING;
    if (!matches) {
        cv::Log::Error("stored key " + key + " is read as another type than its domain's; read unchecked");
        return nullptr;
    }
    return d;
}

void WarnOutside(const std::string& key, const SaveDomain& d, const std::string& stored,
                 const std::string& read) {
    // Callers pass an empty stored text to keep the value out of the message.
    cv::Log::Warning("stored " + key + (stored.empty() ? "" : " = " + stored) + " is outside its domain (" +
                     d.Describe() + "); it reads as " + read);
}

// Shared by the int and long readers; low and high are the limits of the caller's type. A default
// is returned as given, without being tested against the domain.
int64_t ReadNumber(const std::string& key, std::optional<int64_t> stored, int64_t defaultValue, int64_t low,
                   int64_t high) {
    const SaveDomain* d = DomainFor(key, true, false);
    if (!stored)
        return defaultValue;
    if (!d || d->Holds(*stored))
        return *stored;
    // A stored 1500 in a clamped range of 0 to 999 reads as 999, and -5 as 0. Narrowing the range
    // by low and high keeps the result within the caller's type even when the domain is wider.
    const int64_t read = d->outside == Outside::CLAMP
                             ? std::clamp(*stored, std::max(d->min, low), std::min(d->max, high))
                             : defaultValue;
    WarnOutside(key, *d, std::to_string(*stored), std::to_string(read));
    return read;
}

} // namespace

// Tries the whole key as a global name, then strips "Slot", the slot number and "_" and tries the
// rest as a slot name, then strips a stage number and tries both stage scopes. "Slot0_12" followed
// by the highscore name ends at the STAGE_NUMBER row, since 12 is a valid stage number. Returns
// null when nothing fits.
const SaveDomain* SaveDomains::Find(std::string_view key) {
    const Table& table = State();
    if (const SaveDomain* d = table.Lookup(Scope::GLOBAL, key))
        return d;
    std::string_view rest = key;
    int slot = 0;
    if (rest.substr(0, 4) != "Slot")
        return nullptr;
    rest.remove_prefix(4);
    // The emptiness test must come before rest[0], as a key may end right after the slot number.
    if (!TakeNumber(rest, slot) || slot >= SaveKeys::SLOT_COUNT || rest.empty() || rest[0] != '_')
        return nullptr;
    rest.remove_prefix(1);
    if (const SaveDomain* d = table.Lookup(Scope::SLOT, rest))
        return d;
    int stage = 0;
    if (!TakeNumber(rest, stage))
        return nullptr;
    // The two stage scopes differ at their ends: 0 is valid as an index but not as a number, and
    // STAGE_COUNT is valid as a number but not as an index. A failed range test falls through to
    // the next scope.
    if (const SaveDomain* d = table.Lookup(Scope::STAGE_INDEX, rest); d && stage < SaveKeys::STAGE_COUNT)
        return d;
    if (const SaveDomain* d = table.Lookup(Scope::STAGE_NUMBER, rest);
        d && stage >= 1 && stage <= SaveKeys::STAGE_COUNT)
        return d;
    return nullptr;
}

// The span looks straight into the shared table, so it stays usable as long as that table lives.
std::span<const SaveDomain> SaveDomains::All() { return State().domains; }

int32_t SaveDomains::GetInt(const std::string& key, int32_t defaultValue) {
    const std::optional<int32_t> stored = EncryptedPlayerPrefs::TryGetInt(key);
    // Widened for the shared reader and narrowed again without loss: the stored value and the
    // default are ints already, and a clamped one is held within the int limits passed here.
    return static_cast<int32_t>(ReadNumber(key, stored ? std::optional<int64_t>(*stored) : std::nullopt,
                                           defaultValue, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
}

int64_t SaveDomains::GetLong(const std::string& key, int64_t defaultValue) {
    return ReadNumber(key, EncryptedPlayerPrefs::TryGetLong(key), defaultValue,
                      std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

float SaveDomains::GetFloat(const std::string& key, float defaultValue) {
    const SaveDomain* d = DomainFor(key, false, true);
    const std::optional<float> stored = EncryptedPlayerPrefs::TryGetFloat(key);
    if (!stored)
        return defaultValue;
    // There is no clamping for floats: whatever the domain's outside rule, a number it does not
    // hold reads as the default.
    if (!d || d->Holds(*stored))
        return *stored;
    WarnOutside(key, *d, cv::FormatFloatShortest(*stored), cv::FormatFloatShortest(defaultValue));
    return defaultValue;
}

std::string SaveDomains::GetString(const std::string& key, const std::string& defaultValue) {
    const SaveDomain* d = DomainFor(key, false, false);
    std::optional<std::string> stored = EncryptedPlayerPrefs::TryGetString(key);
    if (!stored)
        return defaultValue;
    if (!d || d->Holds(*stored))
        return std::move(*stored);
    // The text itself stays out of the log: it can be anything, of any length.
    std::string read = d->outside == Outside::FALLBACK ? d->fallbackText : defaultValue;
    // Rebuilds the flags from what is legible: with four flags, a stored "1x1" reads as "1010",
    // and characters past the length are ignored.
    if (d->outside == Outside::CLAMP && d->flagCount > 0) {
        read.assign(d->flagCount, '0');
        for (std::size_t i = 0; i < read.size() && i < stored->size(); ++i)
            if ((*stored)[i] == '1')
                read[i] = '1';
    }
    WarnOutside(key, *d, "", "\"" + read + "\"");
    return read;
}

// Takes the default from the catalogue, or 0 for a key it lacks; the call below looks the key up
// again and does any reporting.
int32_t SaveDomains::GetInt(const std::string& key) {
    const SaveDomain* d = Find(key);
    return GetInt(key, d ? static_cast<int32_t>(d->defaultNumber) : 0);
}

int64_t SaveDomains::GetLong(const std::string& key) {
    const SaveDomain* d = Find(key);
    return GetLong(key, d ? d->defaultNumber : 0);
}

float SaveDomains::GetFloat(const std::string& key) {
    const SaveDomain* d = Find(key);
    return GetFloat(key, d ? d->defaultFloat : 0.0f);
}

// An unknown key falls back to the empty text.
std::string SaveDomains::GetString(const std::string& key) {
    const SaveDomain* d = Find(key);
    return GetString(key, d ? d->defaultText : std::string());
}

} // namespace corvane
