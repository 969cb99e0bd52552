// The shop in an endless run: the item tab shows the gloves in the pants' place, any item of the same kind
// is the next one, the pad reaches the gloves, and the hero panel of endless mode is the one in use.
#include "ShopScene.h"

namespace corvane::test {
namespace {

class ShopEndlessTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        Prefs::SetString(SaveKeys::GameMode, SaveKeys::GameModeEndless);
        Load();
    }
    bool EntryShown(const char* entry) const {
        cv::Object* obj = GetField<cv::Object*>(*shop, "objItemPanel")->FindChild(entry);
        return obj && obj->activeSelf();
    }
};

TEST_F(ShopEndlessTest, TheGlovesTakeThePantsPlaceAndThePadReachesThem) {
    ASSERT_TRUE(shop->IsEndless());
    EXPECT_TRUE(EntryShown("glovesLabel"));
    EXPECT_FALSE(EntryShown("pantsLabel"));
    itemTab->SelectArmor();
    shop->DownInItemTab();
    EXPECT_EQ(itemTab->GetSelectedType(), "gloves");
    shop->DownInItemTab();
    EXPECT_EQ(itemTab->GetSelectedType(), "shoes");
    shop->UpInItemTab();
    EXPECT_EQ(itemTab->GetSelectedType(), "gloves");
    shop->UpInItemTab();
    EXPECT_EQ(itemTab->GetSelectedType(), "armor");
}

TEST_F(ShopEndlessTest, TheEndlessHeroPanelIsTheOneInUse) {
    shop->ClickCharTab();
    EXPECT_EQ(GetField<cv::Object*>(*shop, "objCharPanel"), GetField<cv::Object*>(*shop, "objChar2Panel"));
    EXPECT_TRUE(GetField<cv::Object*>(*shop, "objChar2Panel")->activeSelf());
    EXPECT_EQ(PanelText("objChar2Panel", "strLabel/Money/Label"), "23"); // levels of ten: row 11's price
}

} // namespace
} // namespace corvane::test
