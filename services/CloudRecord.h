#pragma once
// The cloud save's record: every slot's carried keys and the tutorial flags as one text,
//
//     GPv2:<slot 0: 107 fields>:<slot 1: 107 fields>:<slot 2: 107 fields>:<17 tutorial flags>
//
// 339 fields separated by ":", nothing escaped (no field may hold ":"). Whole numbers in decimal with a
// leading "-" when negative, the play time as a float of at most seven significant digits with "." as the
// decimal point whatever the device's number format. Within a slot block (keys under "Slot<n>_"):
//   0 reserved (0), 1 SelectCharacter, 2 StateStage (12 flags), 3 GameState, 4 artifact (20 flags),
//   5-7 charArtifact1-3, 8-27 the twenty artifact levels, 28 countDragonArtifact, 29-34 the six Have*Artifact
//   feats, 35-46 the high scores of stages 1-12, 47 monLv, 48 gold (64 bits), 49-53 gem, key, RebirthCount,
//   hpPotion, manaPotion, 54-57 str, dex, int, end, 58-63 armor, helmet, pants, shield, shoes, weapon,
//   64-75 the options of weapon, armor, helmet, pants, shield, shoes, 76 deathCount, 77 goldAmount (64 bits),
//   78-80 maxKill, killTotal, saveKingdom, 81 playTime, 82 countKillDragon, 83-106 retryCount and bCallBoss
//   of stage index 0 to 11 in turn.
// A record is outside input: Parse checks every field before anything may be written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct CloudField {
    enum class Kind : int32_t { RESERVED, INT, LONG, FLOAT, TEXT, FLAGS };
    std::string key; // the full key ("Slot2_gold"); empty for the reserved field
    Kind kind = Kind::INT;
    int64_t min = INT32_MIN; // INT: the values a record may carry
    int64_t max = INT32_MAX;
    int64_t defaultNumber = 0;
    std::size_t flagCount = 0; // FLAGS
    std::string defaultText;   // TEXT and FLAGS
};

struct CloudValue {
    const CloudField* field = nullptr;
    int64_t number = 0;
    float real = 0;
    std::string text;
};

class CloudRecord {
public:
    static constexpr std::string_view kMarker = "GPv2";
    static constexpr std::size_t kFieldCount = 339;
    static constexpr std::size_t kSlotFields = 107;
    static constexpr std::size_t kGlobalFields = 17;

    // How the record sees the store: a missing or unreadable value reads as the default given.
    class Reader {
    public:
        virtual ~Reader() = default;
        virtual int32_t Int(const std::string& key, int32_t byDefault) = 0;
        virtual int64_t Long(const std::string& key, int64_t byDefault) = 0;
        virtual float Float(const std::string& key, float byDefault) = 0;
        virtual std::string Text(const std::string& key, const std::string& byDefault) = 0;
    };

    // The 338 fields after the marker, in order.
    static const std::vector<CloudField>& Fields();

    static std::string Build(Reader& store);
    // Every field checked; nullopt, with the reason in *why, for a record that fails any check. The values
    // are the fields after the marker without the reserved ones.
    static std::optional<std::vector<CloudValue>> Parse(std::string_view text, std::string* why = nullptr);

    // The float as the record writes it: general format, seven significant digits, ".".
    static std::string FormatFloat(float value);
};

} // namespace corvane
