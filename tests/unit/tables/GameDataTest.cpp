// The table loaders: records from well-formed tables, a located error for every malformed one, and the
// shipped tables.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/res/Texture.h"
#include "run/CSVReader.h"
#include "run/GameData.h"

namespace corvane {
namespace {

// A lookup that knows a fixed set of paths and remembers every path it was asked for.
class FakeTextures {
public:
    // The textures are created here once, and the map keeps pointers to them, so each known path
    // has one stable address that tests can compare against.
    explicit FakeTextures(std::vector<std::string> known) {
        for (std::string& path : known) {
            cv::Texture& t = textures.emplace_back();
            t.path = path;
            byPath[path] = &t;
        }
    }
    // The returned lookup captures this object by pointer, so the FakeTextures must outlive each
    // loader call that uses it.
    TextureLookup Lookup() {
        return [this](const std::string& path) -> const cv::Texture* {
            // The path is noted before the search, so misses are recorded as well, and a test can
            // see that a texture was asked for but not found.
            asked.push_back(path);
            auto it = byPath.find(path);
            return it == byPath.end() ? nullptr : it->second;
        };
    }
    // An unknown path makes at() throw, so a mistyped path in a test fails there and does not pass
    // as a null texture.
    const cv::Texture* Find(const std::string& path) const { return byPath.at(path); }
    std::vector<std::string> asked;

private:
    // A deque keeps its elements in place when it grows at the end. With a vector, the pointers in
    // byPath would dangle after a reallocation.
    std::deque<cv::Texture> textures;
    std::map<std::string, const cv::Texture*> byPath;
};

class GameDataTest : public ::testing::Test {
protected:
    // Clearing the log makes a later Contains() answer for this test's own messages, including the
    // checks that something was not logged.
    void SetUp() override {
        cv::Engine::Reset();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
    }
};

TEST_F(GameDataTest, MonsterRowBecomesARecordWithItsTextures) {
    // The second texture of Grave Rat is left out on purpose, to show below that its absence is
    // tolerated without a log entry.
    FakeTextures textures({"texture/monster/Bat_1", "texture/monster/Bat_2", "texture/monster/Grave Rat_1"});
    // Texture paths are built from the name column, spaces included, with _1 and _2 added for the
    // two pictures.
    auto load = LoadMonsterData(
        CSVReader::SplitCsvGrid("1000,Bat,1,5,0,0,20,10,100\n1001,Grave Rat,2,+7, 12 ,3,40,11,200"),
        "tables/monster", textures.Lookup());
    ASSERT_TRUE(load.ok()) << load.error->Text();
    ASSERT_EQ(load.records.size(), 2u);
    const MonsterProperty& bat = load.records[0];
    EXPECT_EQ(bat.id, 1000);
    EXPECT_EQ(bat.name, "Bat");
    EXPECT_EQ(bat.level, 1);
    EXPECT_EQ(bat.atk, 5);
    EXPECT_EQ(bat.p_def, 0);
    EXPECT_EQ(bat.m_def, 0);
    EXPECT_EQ(bat.hp, 20);
    EXPECT_EQ(bat.drop_money, 10);
    EXPECT_EQ(bat.up_money, 100);
    EXPECT_EQ(bat.texture1, textures.Find("texture/monster/Bat_1"));
    EXPECT_EQ(bat.texture2, textures.Find("texture/monster/Bat_2"));
    const MonsterProperty& rat = load.records[1];
    // The cells "+7" and " 12 " pass through the numeric rule, which accepts a sign and
    // surrounding spaces.
    EXPECT_EQ(rat.atk, 7);
    EXPECT_EQ(rat.p_def, 12);
    EXPECT_EQ(rat.texture1, textures.Find("texture/monster/Grave Rat_1"));
    EXPECT_EQ(rat.texture2, nullptr);
    EXPECT_FALSE(cv::Log::Contains("Bat"));
    // The second texture of this monster is missing and yet its name is not in the log. Only a
    // missing first texture is reported, as the next test shows.
    EXPECT_FALSE(cv::Log::Contains("Grave Rat"));
}

TEST_F(GameDataTest, MonsterWithoutItsFirstTextureIsLoggedByName) {
    FakeTextures textures({"texture/monster/Ghost_2"});
    auto load = LoadMonsterData(CSVReader::SplitCsvGrid("1000,Ghost,1,5,0,0,20,10,100"), "tables/monster",
                                textures.Lookup());
    // A missing picture does not fail the load: the record is kept with a null pointer and the log
    // names the monster.
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.records[0].texture1, nullptr);
    EXPECT_NE(load.records[0].texture2, nullptr);
    EXPECT_TRUE(cv::Log::Contains("Ghost"));
}

TEST_F(GameDataTest, TablesSavedWithCarriageReturnsLoad) {
    // Each carriage return adds an empty tenth field after the nine real ones, so the loader has
    // to accept columns beyond those it reads. There is no line feed at the end, which would start
    // a third, empty row.
    auto load = LoadCharacterData(
        CSVReader::SplitCsvGrid("0,25,0,100,0,25,0,100,0\r\n1,30,1,105,1,32,1,126,1\r"), "tables/character");
    ASSERT_TRUE(load.ok()) << load.error->Text();
    ASSERT_EQ(load.records.size(), 2u);
    EXPECT_EQ(load.records[1].level, 1);
    EXPECT_EQ(load.records[1].p_atk, 30);
    EXPECT_EQ(load.records[1].strMoney, 1);
    EXPECT_EQ(load.records[1].speed, 105);
    EXPECT_EQ(load.records[1].dexMoney, 1);
    EXPECT_EQ(load.records[1].m_atk, 32);
    EXPECT_EQ(load.records[1].intMoney, 1);
    EXPECT_EQ(load.records[1].hp, 126);
    EXPECT_EQ(load.records[1].hpMoney, 1);
}

// Rows and columns in an error count from 0 and there is no header row, so a header line fails at
// its first cell, where a number is expected.
TEST_F(GameDataTest, MalformedTablesStopWithAssetRowAndColumn) {
    const std::string ok0 = "1000,Bat,1,5,0,0,20,10,100";
    const std::string ok1 = "1001,Rat,2,6,0,0,30,11,110";
    struct Case {
        const char* name;
        std::string text;
        int row;
        int column;
        const char* problem; // a word the message must hold
    } cases[] = {
        {"header line", "id,name,level,atk,p_def,m_def,hp,drop_money,up_money\n" + ok0, 0, 0, "\"id\""},
        {"trailing empty line", ok0 + "\n" + ok1 + "\n", 2, 0, "empty"},
        {"empty line inside", ok0 + "\n\n" + ok1, 1, 0, "empty"},
        {"empty text", "", 0, 0, "empty"},
        {"fraction", ok0 + "\n1001,Rat,1.5,6,0,0,30,11,110", 1, 2, "\"1.5\""},
        {"out of 32-bit range", "1000,Bat,1,5,0,0,2147483648,10,100", 0, 6, "\"2147483648\""},
        {"adjacent commas", "1000,Bat,1,5,,0,20,10,100", 0, 4, "empty"},
        {"missing column", ok0 + "\n1001,Rat,2,6,0,0,30,11", 1, 8, "missing"},
        {"empty name", "1000,,1,5,0,0,20,10,100", 0, 1, "empty"},
        {"id not 1000 + row", ok0 + "\n1002,Rat,2,6,0,0,30,11,110", 1, 0, "1001"},
        {"id of the first row", "1,Bat,1,5,0,0,20,10,100", 0, 0, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto load = LoadMonsterData(CSVReader::SplitCsvGrid(c.text), "tables/monster");
        ASSERT_FALSE(load.ok());
        // Good rows read before the bad one are dropped too, so a caller gets either the whole
        // table or no records.
        EXPECT_TRUE(load.records.empty());
        EXPECT_EQ(load.error->asset, "tables/monster");
        EXPECT_EQ(load.error->row, c.row);
        EXPECT_EQ(load.error->column, c.column);
        const std::string text = load.error->Text();
        EXPECT_NE(text.find("tables/monster"), std::string::npos) << text;
        EXPECT_NE(text.find("row " + std::to_string(c.row)), std::string::npos) << text;
        EXPECT_NE(text.find("column " + std::to_string(c.column)), std::string::npos) << text;
        EXPECT_NE(text.find(c.problem), std::string::npos) << text;
    }
}

TEST_F(GameDataTest, EveryLoaderRefusesABadNumericCell) {
    // Row 0 is valid and the fault sits in the last column of row 1, so the loader must check each
    // row through to its end to find it.
    const CsvGrid bad = CSVReader::SplitCsvGrid("1,x,2,3,4,5,6,7,8,9,10\n2,y,2,3,4,5,6,7,8,9,ten");
    EXPECT_EQ(LoadItemData(bad, "tables/item").error->column, 10);
    // "8.0" is refused although its value is whole, since the numeric rule accepts no decimal
    // point.
    const CsvGrid badChar = CSVReader::SplitCsvGrid("0,1,2,3,4,5,6,7,8\n1,1,2,3,4,5,6,7,8.0");
    EXPECT_EQ(LoadCharacterData(badChar, "tables/character").error->column, 8);
    const CsvGrid badFood = CSVReader::SplitCsvGrid("0,Apple,1,1,100\n1,Bread,1,one,100");
    auto food = LoadFoodData(badFood, "tables/food");
    ASSERT_FALSE(food.ok());
    EXPECT_EQ(food.error->row, 1);
    EXPECT_EQ(food.error->column, 3);
    EXPECT_EQ(food.error->asset, "tables/food");
}

// The run reads rows by index (boss rows, statistic levels): a short table must not start a run.
TEST_F(GameDataTest, ShortTablesAreRefusedWhereTheRunNeedsMoreRows) {
    const CsvGrid monsters =
        CSVReader::SplitCsvGrid("1000,Bat,1,5,0,0,20,10,100\n1001,Rat,2,6,0,0,30,11,110");
    // The last argument is the least number of rows, and a table with exactly that many passes.
    EXPECT_TRUE(LoadMonsterData(monsters, "tables/monster", {}, 2).ok());
    auto shortMonsters = LoadMonsterData(monsters, "tables/monster", {}, 3);
    ASSERT_FALSE(shortMonsters.ok());
    EXPECT_TRUE(shortMonsters.records.empty());
    // The error points at the first row that is not there: with rows 0 and 1 present, that is row
    // 2.
    EXPECT_EQ(shortMonsters.error->row, 2);
    EXPECT_NE(shortMonsters.error->Text().find("at least 3"), std::string::npos);
    // This one row is valid in itself, so the refusal comes from the row count alone. The message
    // spells out the number behind CHARACTER_ROWS_NEEDED, which is 21.
    auto characters = LoadCharacterData(CSVReader::SplitCsvGrid("0,1,2,3,4,5,6,7,8"), "tables/character",
                                        CHARACTER_ROWS_NEEDED);
    ASSERT_FALSE(characters.ok());
    EXPECT_NE(characters.error->Text().find("at least 21"), std::string::npos);
}

TEST_F(GameDataTest, ItemsAndFoodLookUpTheirTextures) {
    FakeTextures textures({"texture/item/Wooden Sword", "texture/food/Apple"});
    // The ids 2000 and 2558 stand in neighbouring rows, so items are not bound to their row number
    // as monsters are.
    auto items = LoadItemData(
        CSVReader::SplitCsvGrid("2000,Wooden Sword,1,2,6,10,1,5,1,5,10\n2558,Buckler,6,1,3,0,0,0,0,0,0"),
        "tables/item", textures.Lookup());
    ASSERT_TRUE(items.ok()) << items.error->Text();
    const ITEM& sword = items.records[0];
    EXPECT_EQ(sword.id, 2000);
    EXPECT_EQ(sword.name, "Wooden Sword");
    EXPECT_EQ(sword.type, 1);
    EXPECT_EQ(sword.subtype, 2);
    EXPECT_EQ(
        std::vector<int>({sword.data1, sword.data2, sword.data3, sword.data4, sword.data5, sword.data6}),
        std::vector<int>({6, 10, 1, 5, 1, 5}));
    EXPECT_EQ(sword.price, 10);
    // The eleven columns end with the price, so nothing in the table fills the two options and
    // they stay 0.
    EXPECT_EQ(sword.option1, 0);
    EXPECT_EQ(sword.option2, 0);
    EXPECT_EQ(sword.itemTexture, textures.Find("texture/item/Wooden Sword"));
    // An item without a picture loads all the same, with a null texture.
    EXPECT_EQ(items.records[1].itemTexture, nullptr);

    auto food = LoadFoodData(CSVReader::SplitCsvGrid("0,Apple,1,2,100"), "tables/food", textures.Lookup());
    ASSERT_TRUE(food.ok());
    EXPECT_EQ(food.records[0].createType, 1);
    EXPECT_EQ(food.records[0].dropType, 2);
    EXPECT_EQ(food.records[0].score, 100);
    EXPECT_EQ(food.records[0].foodTexture, textures.Find("texture/food/Apple"));
    // The order shows one lookup for each record, in row order, and that the path of the missing
    // Buckler was asked for too.
    EXPECT_EQ(textures.asked, (std::vector<std::string>{"texture/item/Wooden Sword", "texture/item/Buckler",
                                                        "texture/food/Apple"}));
}

TEST_F(GameDataTest, FindItemTakesTheFirstMatchOrTheEmptyRecord) {
    // Two rows share the id 2000. The loader accepts duplicates, and FindItem settles them by
    // taking the earlier row.
    auto items = LoadItemData(CSVReader::SplitCsvGrid("2000,First,1,1,0,0,0,0,0,0,10\n"
                                                      "2001,Other,1,1,0,0,0,0,0,0,20\n"
                                                      "2000,Second,1,1,0,0,0,0,0,0,30"),
                              "tables/item");
    ASSERT_TRUE(items.ok());
    EXPECT_EQ(FindItem(items.records, 2000).name, "First");
    EXPECT_EQ(FindItem(items.records, 2001).price, 20);
    // A missing id is not an error: the caller gets a record with zero fields and an empty name,
    // and can tell by the id 0 that nothing was found.
    const ITEM none = FindItem(items.records, 9999);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(none.price, 0);
    EXPECT_EQ(none.itemTexture, nullptr);
}

std::optional<std::string> ReadTable(const std::string& name) {
    // Binary mode keeps carriage returns as they are in the file, so the splitter sees the same
    // bytes on each platform.
    std::ifstream in(std::string(CORVANE_SOURCE_DIR) + "/assets/tables/" + name, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt. It would go on to the loader, which
    // reports it as an empty first row, and the test would not be skipped.
    text << in.rdbuf();
    return text.str();
}

TEST_F(GameDataTest, ShippedTablesLoadAndCoverTheRun) {
    auto monster = ReadTable("monster.csv");
    auto item = ReadTable("item.csv");
    auto character = ReadTable("character.csv");
    auto food = ReadTable("food.csv");
    // One unreadable table is enough to skip the whole test, because the checks below dereference
    // all four.
    if (!monster || !item || !character || !food)
        GTEST_SKIP() << "tables not written yet";

    // No texture lookup is passed, so this checks the contents of the tables and not whether their
    // pictures exist.
    auto monsters =
        LoadMonsterData(CSVReader::SplitCsvGrid(*monster), "tables/monster", {}, MONSTER_ROWS_NEEDED);
    ASSERT_TRUE(monsters.ok()) << monsters.error->Text();
    EXPECT_GE(monsters.records.size(), 120u); // ten levels for each of the twelve stages
    // Items and food are loaded without a least row count. For items the test adds that there is
    // at least one, while food only has to load.
    auto items = LoadItemData(CSVReader::SplitCsvGrid(*item), "tables/item");
    ASSERT_TRUE(items.ok()) << items.error->Text();
    EXPECT_FALSE(items.records.empty());
    auto characters =
        LoadCharacterData(CSVReader::SplitCsvGrid(*character), "tables/character", CHARACTER_ROWS_NEEDED);
    ASSERT_TRUE(characters.ok()) << characters.error->Text();
    EXPECT_GE(characters.records.size(), 21u); // statistic levels 0..20
    auto foods = LoadFoodData(CSVReader::SplitCsvGrid(*food), "tables/food");
    ASSERT_TRUE(foods.ok()) << foods.error->Text();
}

} // namespace
} // namespace corvane
