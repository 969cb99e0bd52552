// The balance tables as the run loads them: layout, ids, levels, bosses and item lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentCsv.h"

namespace {

using content::ParseDecimalInt;
using content::SplitCsvGrid;
using content::SplitCsvLine;

// ---- the splitter itself, so that the checks below read the tables as the game does ----

struct SplitCase {
    const char* line;
    std::vector<std::string> fields; // after undoubling
};

TEST(TableSplitter, FollowsTheTableRules) {
    const SplitCase cases[] = {
        {"1000,Bat,1,5,0,0,20,10,100", {"1000", "Bat", "1", "5", "0", "0", "20", "10", "100"}},
        {"7,\"Sword, \"\"long\"\"\",1", {"7", "Sword, \"long\"", "1"}},
        {"1,2\r", {"1", "2", ""}},
        {"1,,2", {"1", "", "2"}},
        {"1,2,", {"1", "2"}},
        {"\"\"", {"\""}},
        {"\"a\"\"", {"a", "\""}},
        {"a\"b,c", {"a\"b", "c"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& f : SplitCsvLine(c.line))
            got.push_back(content::UndoubleQuotes(f));
        EXPECT_EQ(got, c.fields) << "line: " << c.line;
    }
}

TEST(TableSplitter, ThreeLinesGiveThreeRows) { EXPECT_EQ(SplitCsvGrid("1,a\n2,b\n3,c").size(), 3u); }

TEST(TableSplitter, NumericCellsParseAsThePlatformDoes) {
    EXPECT_EQ(ParseDecimalInt("42"), 42);
    EXPECT_EQ(ParseDecimalInt(" -7 "), -7);
    EXPECT_EQ(ParseDecimalInt("+3"), 3);
    EXPECT_EQ(ParseDecimalInt("2147483647"), 2147483647);
    EXPECT_EQ(ParseDecimalInt("-2147483648"), -2147483647 - 1);
    for (const char* bad : {"", " ", "2147483648", "1.5", "12a", "--1", "1 2"})
        EXPECT_FALSE(ParseDecimalInt(bad).has_value()) << "cell: '" << bad << "'";
}

// ---- loading the shipped tables ----

struct Table {
    std::vector<std::vector<std::string>> rows;
};

// A table is valid when the text has no header, no empty line (also not at the end), no carriage
// returns, and every row has exactly the layout's columns with the numeric ones parsing as integers.
Table LoadTable(const std::string& name, std::size_t columns, const std::set<std::size_t>& textColumns) {
    Table table;
    auto text = content::ReadFile(content::AssetPath("tables/" + name));
    if (!text) {
        ADD_FAILURE() << "missing table " << name;
        return table;
    }
    EXPECT_FALSE(text->empty()) << name;
    EXPECT_EQ(text->find('\r'), std::string::npos) << name << ": carriage return adds an empty field";
    EXPECT_EQ(text->find("\n\n"), std::string::npos) << name << ": empty line";
    if (!text->empty()) {
        EXPECT_NE(text->back(), '\n') << name << ": trailing line feed makes an empty last row";
        EXPECT_NE(text->front(), '\n') << name << ": empty first line";
    }
    table.rows = SplitCsvGrid(*text);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        EXPECT_EQ(row.size(), columns) << name << " row " << r;
        for (std::size_t c = 0; c < row.size() && c < columns; ++c) {
            if (textColumns.count(c)) {
                EXPECT_FALSE(row[c].empty()) << name << " row " << r << " column " << c;
            } else {
                EXPECT_TRUE(ParseDecimalInt(row[c]).has_value())
                    << name << " row " << r << " column " << c << ": '" << row[c] << "'";
            }
        }
    }
    return table;
}

int Int(const std::vector<std::string>& row, std::size_t c) {
    if (c >= row.size())
        return 0;
    return ParseDecimalInt(row[c]).value_or(0);
}

// Names double as picture file stems, so they stay within letters, digits, spaces, ' and -.
bool IsFileStemName(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        return false;
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == ' ' || c == '\'' || c == '-'))
            return false;
    }
    return true;
}

void ExpectUniqueStemNames(const Table& table, const std::string& what) {
    std::set<std::string> seen;
    for (const auto& row : table.rows) {
        if (row.size() < 2)
            continue;
        EXPECT_TRUE(IsFileStemName(row[1])) << what << " name '" << row[1] << "'";
        EXPECT_TRUE(seen.insert(row[1]).second) << what << " name '" << row[1] << "' repeats";
    }
}

// ---- monsters ----

enum MonsterColumn { M_ID, M_NAME, M_LEVEL, M_ATK, M_PDEF, M_MDEF, M_HP, M_DROP, M_UP, M_COLUMNS };

const char* const kBosses[12] = {"Skeleton Warrior", "Cycops",        "Death",         "Troll",
                                 "Mud Golem",        "Troll Captain", "Ettin",         "Horned Demon",
                                 "Gold Dragon",      "Green Dragon",  "Purple Dragon", "Red Dragon"};

TEST(MonsterTable, HasTwelveStagesWithIdsAndLevelsByRow) {
    Table t = LoadTable("monster.csv", M_COLUMNS, {M_NAME});
    ASSERT_EQ(t.rows.size(), 120u);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        EXPECT_EQ(Int(t.rows[r], M_ID), 1000 + static_cast<int>(r)) << "row " << r;
        EXPECT_EQ(Int(t.rows[r], M_LEVEL), static_cast<int>(r) + 1) << "row " << r;
    }
    ExpectUniqueStemNames(t, "monster");
}

TEST(MonsterTable, BossesCloseEachStageAndNowhereElse) {
    Table t = LoadTable("monster.csv", M_COLUMNS, {M_NAME});
    ASSERT_EQ(t.rows.size(), 120u);
    std::set<std::string> bossNames(std::begin(kBosses), std::end(kBosses));
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const std::string& name = t.rows[r][M_NAME];
        if (r % 10 == 9) {
            EXPECT_EQ(name, kBosses[r / 10]) << "row " << r;
        } else {
            // A boss name on an ordinary row would give that monster a boss pattern when called up.
            EXPECT_EQ(bossNames.count(name), 0u) << "row " << r << " uses boss name " << name;
        }
    }
    EXPECT_EQ(t.rows[119][M_NAME], "Red Dragon"); // the last stage ends with the final-boss music
}

TEST(MonsterTable, PharaohIsAnOrdinaryMonster) {
    Table t = LoadTable("monster.csv", M_COLUMNS, {M_NAME});
    int found = -1;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        if (t.rows[r][M_NAME] == "Pharaoh")
            found = static_cast<int>(r);
    ASSERT_GE(found, 0);
    EXPECT_NE(found % 10, 9);
}

TEST(MonsterTable, FiguresArePlayable) {
    Table t = LoadTable("monster.csv", M_COLUMNS, {M_NAME});
    ASSERT_EQ(t.rows.size(), 120u);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const auto& row = t.rows[r];
        EXPECT_GE(Int(row, M_ATK), 1) << "row " << r;
        EXPECT_GE(Int(row, M_PDEF), 0) << "row " << r;
        EXPECT_GE(Int(row, M_MDEF), 0) << "row " << r;
        EXPECT_GE(Int(row, M_HP), 1) << "row " << r;
        EXPECT_GE(Int(row, M_DROP), 1) << "row " << r; // also the base of scenery and chest gold
        EXPECT_GE(Int(row, M_UP), 1) << "row " << r;   // a free level would be refused by the wallet
        // Coins are split by decimal digit; nine digits is the most a drop can carry, and a chest pays
        // up to three times the level's gold.
        EXPECT_LE(static_cast<long long>(Int(row, M_DROP)) * 3 * (r + 1 > 50 ? (r + 1) / 50 : 1), 999999999LL)
            << "row " << r;
    }
    // The level rise must never make ordinary monsters hit softer or pay less (defences and health
    // vary with the kind of monster, attack and gold follow the level).
    for (std::size_t r = 1; r < t.rows.size(); ++r) {
        if (r % 10 == 9 || (r - 1) % 10 == 9)
            continue;
        EXPECT_GE(Int(t.rows[r], M_ATK), Int(t.rows[r - 1], M_ATK)) << "row " << r;
        int gold = Int(t.rows[r], M_DROP) * (r + 1 > 50 ? static_cast<int>(r + 1) / 50 : 1);
        int before = Int(t.rows[r - 1], M_DROP) * (r > 50 ? static_cast<int>(r) / 50 : 1);
        EXPECT_GE(gold, before) << "row " << r;
    }
}

// ---- items ----

enum ItemColumn { I_ID, I_NAME, I_TYPE, I_SUBTYPE, I_D1, I_D2, I_D3, I_D4, I_D5, I_D6, I_PRICE, I_COLUMNS };

struct ItemBlock {
    const char* kind;
    int type;
    int first; // base id
    int last;  // last id the block may use
};

// Kinds and classes keep to their own id blocks; the option price counts from the base id.
const ItemBlock kBlocks[] = {
    {"knight weapon", 1, 2000, 2499},   {"knight armor", 2, 2500, 2519},    {"knight helmet", 3, 2520, 2537},
    {"pants", 4, 2538, 2557},           {"shield", 5, 2558, 2579},          {"shoes", 6, 2580, 2590},
    {"gloves", 7, 2591, 2999},          {"sorcerer weapon", 1, 3000, 3499}, {"sorcerer armor", 2, 3500, 3519},
    {"sorcerer helmet", 3, 3520, 3999},
};

std::map<int, std::vector<std::string>> ItemsById(const Table& t) {
    std::map<int, std::vector<std::string>> byId;
    for (const auto& row : t.rows) {
        int id = Int(row, I_ID);
        EXPECT_TRUE(byId.emplace(id, row).second) << "item id " << id << " repeats";
    }
    return byId;
}

TEST(ItemTable, NamedIdsExistWithTheirKinds) {
    Table t = LoadTable("item.csv", I_COLUMNS, {I_NAME});
    auto byId = ItemsById(t);
    const std::pair<int, int> named[] = {
        {2000, 1}, {2500, 2}, {2520, 3}, {2538, 4}, {2558, 5}, {2580, 6}, {2591, 7}, {3000, 1}, {3500, 2},
        {3520, 3}, {2011, 1}, {2509, 2}, {2527, 3}, {2560, 5}, {3011, 1}, {3509, 2}, {3527, 3},
    };
    for (auto [id, type] : named) {
        auto it = byId.find(id);
        ASSERT_NE(it, byId.end()) << "item " << id;
        EXPECT_EQ(Int(it->second, I_TYPE), type) << "item " << id;
    }
    ExpectUniqueStemNames(t, "item"); // the item tab finds a row by its picture's name
}

TEST(ItemTable, EachBlockIsOneUnbrokenUpgradeLine) {
    Table t = LoadTable("item.csv", I_COLUMNS, {I_NAME});
    auto byId = ItemsById(t);
    for (const auto& row : t.rows) {
        int id = Int(row, I_ID);
        bool inBlock = false;
        for (const auto& b : kBlocks)
            inBlock = inBlock || (id >= b.first && id <= b.last);
        EXPECT_TRUE(inBlock) << "item " << id << " lies outside every kind's block";
    }
    for (const auto& b : kBlocks) {
        auto first = byId.find(b.first);
        ASSERT_NE(first, byId.end()) << b.kind;
        const int subtype = Int(first->second, I_SUBTYPE);
        int length = 0;
        for (int id = b.first; id <= b.last; ++id) {
            auto it = byId.find(id);
            if (it == byId.end()) {
                // The line ends at the first gap; nothing of the block may follow it.
                for (int rest = id; rest <= b.last; ++rest)
                    EXPECT_EQ(byId.count(rest), 0u) << b.kind << ": item " << rest << " after a gap";
                break;
            }
            ++length;
            EXPECT_EQ(Int(it->second, I_TYPE), b.type) << b.kind << " item " << id;
            // Story mode upgrades only within the same subtype.
            EXPECT_EQ(Int(it->second, I_SUBTYPE), subtype) << b.kind << " item " << id;
            if (id > b.first) {
                EXPECT_GT(Int(it->second, I_PRICE), 0) << b.kind << " item " << id << " is a free upgrade";
            }
        }
        EXPECT_GE(length, 10) << b.kind << ": the line is too short for twelve stages";
    }
}

TEST(ItemTable, OptionRangesAndFiguresAreSound) {
    Table t = LoadTable("item.csv", I_COLUMNS, {I_NAME});
    int helmetAbsorptionMax = 0;
    int shoesAbsorptionMax = 0;
    for (const auto& row : t.rows) {
        int id = Int(row, I_ID);
        int type = Int(row, I_TYPE);
        EXPECT_GE(Int(row, I_D3), 0) << "item " << id;
        EXPECT_LE(Int(row, I_D3), Int(row, I_D4)) << "item " << id << " option 1 range";
        EXPECT_GE(Int(row, I_D5), 0) << "item " << id;
        EXPECT_LE(Int(row, I_D5), Int(row, I_D6)) << "item " << id << " option 2 range";
        EXPECT_GE(Int(row, I_D1), 0) << "item " << id;
        if (type == 1) {
            EXPECT_LE(Int(row, I_D1), Int(row, I_D2)) << "weapon " << id << " attack range";
        }
        if (type == 3) {
            EXPECT_LT(Int(row, I_D6), 100) << "helmet " << id;
            helmetAbsorptionMax = std::max(helmetAbsorptionMax, Int(row, I_D6));
        }
        if (type == 6) {
            EXPECT_LT(Int(row, I_D6), 100) << "shoes " << id;
            shoesAbsorptionMax = std::max(shoesAbsorptionMax, Int(row, I_D6));
        }
    }
    // Absorbing 100 % or more would turn a blow into healing.
    EXPECT_LT(helmetAbsorptionMax + shoesAbsorptionMax, 100);
}

TEST(ItemTable, LaterItemsOfALineAreNoWorse) {
    Table t = LoadTable("item.csv", I_COLUMNS, {I_NAME});
    auto byId = ItemsById(t);
    for (const auto& [id, row] : byId) {
        auto next = byId.find(id + 1);
        if (next == byId.end() || Int(next->second, I_TYPE) != Int(row, I_TYPE))
            continue;
        for (int c : {I_D1, I_D2, I_D4, I_D6})
            EXPECT_GE(Int(next->second, c), Int(row, c)) << "item " << id + 1 << " column " << c;
    }
}

// ---- hero statistics ----

enum CharColumn { C_LEVEL, C_PATK, C_STR, C_SPEED, C_DEX, C_MATK, C_INT, C_HP, C_END, C_COLUMNS };

TEST(CharacterTable, CoversEveryStatisticLevelWithPaidRaises) {
    Table t = LoadTable("character.csv", C_COLUMNS, {});
    ASSERT_GE(t.rows.size(), 22u); // levels 0..20 and the price row after the last raise
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const auto& row = t.rows[r];
        EXPECT_EQ(Int(row, C_LEVEL), static_cast<int>(r));
        EXPECT_GE(Int(row, C_PATK), 1) << "row " << r;
        EXPECT_GE(Int(row, C_MATK), 1) << "row " << r;
        EXPECT_GE(Int(row, C_HP), 1) << "row " << r;
        if (r >= 1) {
            for (int c : {C_STR, C_DEX, C_INT, C_END})
                EXPECT_GT(Int(row, c), 0) << "row " << r;
            for (int c : {C_PATK, C_MATK, C_HP})
                EXPECT_GT(Int(row, c), Int(t.rows[r - 1], c)) << "row " << r;
        }
    }
}

// ---- food ----

TEST(FoodTable, HasFortyKinds) {
    Table t = LoadTable("food.csv", 5, {1});
    ASSERT_EQ(t.rows.size(), 40u);
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        EXPECT_EQ(Int(t.rows[r], 0), static_cast<int>(r));
    ExpectUniqueStemNames(t, "food");
}

} // namespace
