/*
 * Defines the cloud record as a marker followed by a fixed list of fields, all joined by ':', and
 * converts between that text and typed values. BuildFields lays out the slots and then the
 * tutorial flags; Build and Parse both walk this one list, so they agree on order and kind. The
 * record carries no field names: a value is known by position alone, and moving, adding or
 * removing a field changes what existing records mean. Parse is all or nothing, returning values
 * only if every field passes.
 */
#include "services/CloudRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "persistence/SaveKeys.h"
#include "platform/core/ParseNumber.h"

namespace corvane {
namespace {

using Kind = CloudField::Kind;

// Leaves kind at the struct's default. The range given here is what ParseField enforces on
// loading, and the default is what Build hands to the reader.
CloudField Int(std::string key, int64_t min = INT32_MIN, int64_t max = INT32_MAX, int64_t byDefault = 0) {
    CloudField f;
    f.key = std::move(key);
    f.min = min;
    f.max = max;
    f.defaultNumber = byDefault;
    return f;
}

CloudField Typed(std::string key, Kind kind) {
    CloudField f;
    f.key = std::move(key);
    f.kind = kind;
    return f;
}

CloudField Text(std::string key, Kind kind, std::string byDefault, std::size_t flags = 0) {
    CloudField f = Typed(std::move(key), kind);
    f.defaultText = std::move(byDefault);
    f.flagCount = flags;
    return f;
}

// The push order is the record's layout. kFieldCount has to stay equal to the number of fields
// plus one for the marker.
void AddSlot(std::vector<CloudField>& t, int slot) {
    using namespace SaveKeys;
    const std::string p = SlotPrefix(slot);
    // A placeholder without a key: Build writes '0' for it, and Parse wants a whole number there
    // but drops it.
    t.push_back(Typed({}, Kind::RESERVED));
    t.push_back(Int(p + SelectCharacter, 0, 2));
    t.push_back(Text(p + StateStage, Kind::FLAGS, StateStageInitial, STAGE_COUNT));
    t.push_back(Text(p + GameState, Kind::TEXT, GameStateNew));
    t.push_back(Text(p + artifact, Kind::FLAGS, ArtifactInitial, ArtifactLevelKeys.size()));
    for (const char* worn : CharArtifactKeys)
        t.push_back(Int(p + worn, 0, static_cast<int64_t>(ArtifactLevelKeys.size())));
    for (const char* level : ArtifactLevelKeys)
        t.push_back(Int(p + level, 0, 10));
    t.push_back(Int(p + countDragonArtifact));
    for (const char* feat : HaveArtifactKeys)
        t.push_back(Int(p + feat));
    for (int stage = 1; stage <= STAGE_COUNT; ++stage)
        t.push_back(Int(StageHighscoreKey(p, stage)));
    t.push_back(Int(p + monLv, INT32_MIN, INT32_MAX, 1));
    t.push_back(Typed(p + gold, Kind::LONG));
    t.push_back(Int(p + gem));
    t.push_back(Int(p + key));
    t.push_back(Int(p + RebirthCount, 0, 100));
    t.push_back(Int(p + hpPotion));
    t.push_back(Int(p + manaPotion));
    for (const char* stat : StatKeys)
        t.push_back(Int(p + stat, 0, 20));
    for (const char* kind : {armor, helmet, pants, shield, shoes, weapon})
        t.push_back(Int(p + kind));
    for (const char* option :
         {weaponOption1, weaponOption2, armorOption1, armorOption2, helmetOption1, helmetOption2,
          pantsOption1, pantsOption2, shieldOption1, shieldOption2, shoesOption1, shoesOption2})
        t.push_back(Int(p + option));
    t.push_back(Int(p + deathCount));
    t.push_back(Typed(p + goldAmount, Kind::LONG));
    t.push_back(Int(p + maxKill));
    t.push_back(Int(p + killTotal));
    t.push_back(Int(p + saveKingdom));
    t.push_back(Typed(p + playTime, Kind::FLOAT));
    t.push_back(Int(p + countKillDragon));
    // Retry and boss keys number the stages from 0, while the high scores above start at 1. The
    // two keys alternate per stage: retry 0, boss 0, retry 1, boss 1.
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        t.push_back(Int(RetryCountKey(p, stage)));
        t.push_back(Int(CallBossKey(p, stage)));
    }
}

std::vector<CloudField> BuildFields() {
    using namespace SaveKeys;
    std::vector<CloudField> t;
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        AddSlot(t, slot);
    // The record's own order, not the catalogue's.
    for (const char* flag : {tutorialStart, tutorialCharacter, tutorialItem, tutorialTipAbility,
                             tutorialTipPotion, tutorialTipAngel, tutorialTipAir, tutorialTipChest,
                             tutorialTipTooltip, tutorialTipCharge, tutorialTipSpecial, tutorialTipShop,
                             tutorialTipDeco, tutorialViral1, tutorialViral2, tutorialViral3, tutorialViral4})
        t.push_back(Int(flag));
    return t;
}

// For a count of 4, "0110" passes, while "011" and "01a0" fail.
bool IsFlags(std::string_view text, std::size_t count) {
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

// A stored text the record can carry: no separator, and the flag count where there is one.
bool Carries(const CloudField& f, std::string_view text) {
    // A ':' inside a text would split it in two and shift every later field.
    if (text.find(':') != std::string_view::npos)
        return false;
    return f.kind != Kind::FLAGS || IsFlags(text, f.flagCount);
}

std::optional<float> ParseFloat(std::string_view text) {
    // Digits, a sign, "." and an exponent: no ",", no "inf" or "nan".
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    });
    // A plus is refused in front but allowed in an exponent, as in "1.234568e+07", which
    // FormatFloat can write.
    if (!plain || text.front() == '+')
        return std::nullopt;
    const std::optional<float> value = cv::ParseExact<float>(text);
    // "1e99" has only accepted characters, yet no finite float holds it, so it is turned away
    // here.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Keeps a pointer to f, so f must outlive out; Parse passes entries of the static table.
bool ParseField(const CloudField& f, std::string_view text, CloudValue& out, std::string& why) {
    out.field = &f;
    switch (f.kind) {
    case Kind::RESERVED:
    case Kind::INT: {
        const std::optional<int32_t> v = cv::ParseExact<int32_t>(text);
        // Reserved fields need only fit 32 bits. An INT must also lie within its own bounds, both
        // inclusive: with 0 to 2, "2" passes and "3" does not.
        if (!v || (f.kind == Kind::INT && (*v < f.min || *v > f.max))) {
            why = "not a whole number in range";
            return false;
        }
        out.number = *v;
        return true;
    }
    case Kind::LONG: {
        const std::optional<int64_t> v = cv::ParseExact<int64_t>(text);
        if (!v) {
            why = "not a 64-bit whole number";
            return false;
        }
        out.number = *v;
        return true;
    }
    case Kind::FLOAT: {
        const std::optional<float> v = ParseFloat(text);
        if (!v) {
            why = "not a finite number with a decimal point";
            return false;
        }
        out.real = *v;
        return true;
    }
    case Kind::TEXT:
    case Kind::FLAGS:
        if (!Carries(f, text)) {
            why = "not the text's shape";
            return false;
        }
        out.text = std::string(text);
        return true;
    }
    return false;
}

} // namespace

const std::vector<CloudField>& CloudRecord::Fields() {
    static const std::vector<CloudField> fields = BuildFields();
    return fields;
}

// Writes up to seven significant digits, so 1234.5678 becomes "1234.568". std::to_chars ignores
// the locale, which keeps the decimal point a '.' whatever the device's language.
std::string CloudRecord::FormatFloat(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(text, end) : "0";
}

std::string CloudRecord::Build(Reader& store) {
    std::string record(kMarker);
    for (const CloudField& f : Fields()) {
        record += ':';
        switch (f.kind) {
        case Kind::RESERVED:
            record += '0';
            break;
        case Kind::INT:
            record += std::to_string(store.Int(f.key, static_cast<int32_t>(f.defaultNumber)));
            break;
        case Kind::LONG:
            record += std::to_string(store.Long(f.key, f.defaultNumber));
            break;
        case Kind::FLOAT: {
            const float value = store.Float(f.key, 0.0f);
            // NaN and infinity become 0, because ParseFloat would refuse them and with them the
            // whole record.
            record += FormatFloat(std::isfinite(value) ? value : 0.0f);
            break;
        }
        case Kind::TEXT:
        case Kind::FLAGS: {
            const std::string text = store.Text(f.key, f.defaultText);
            // A text that would not parse back gives way to the field's default, so that one value
            // does not make the whole record unreadable.
            record += Carries(f, text) ? text : f.defaultText;
            break;
        }
        }
    }
    return record;
}

std::optional<std::vector<CloudValue>> CloudRecord::Parse(std::string_view text, std::string* why) {
    std::string reason;
    auto refuse = [&](std::string r) -> std::optional<std::vector<CloudValue>> {
        if (why)
            *why = std::move(r);
        return std::nullopt;
    };
    std::vector<std::string_view> parts;
    // "a:b::c" gives a, b, an empty part and c, and an empty input gives one empty part, so
    // front() below has something to read. Splitting stops one part past kFieldCount: enough to
    // fail the count check without cutting up an overlong input.
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos || parts.size() > kFieldCount)
            break;
        start = colon + 1;
    }
    if (parts.front() != kMarker)
        return refuse("not a record of this game");
    if (parts.size() != kFieldCount)
        return refuse("not " + std::to_string(kFieldCount) + " fields");
    std::vector<CloudValue> values;
    values.reserve(kFieldCount);
    const std::vector<CloudField>& fields = Fields();
    // parts[0] is the marker, so field i sits at i + 1; the reason counts fields from 1 in the
    // same way.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        CloudValue value;
        if (!ParseField(fields[i], parts[i + 1], value, reason))
            return refuse("field " + std::to_string(i + 1) + ": " + reason);
        if (fields[i].kind != Kind::RESERVED)
            values.push_back(std::move(value));
    }
    return values;
}

} // namespace corvane
