// The hero's states: the Go button, the scroll flag each state sets, the idle and walking frames, the
// speed buttons, and the seasonal textures' window.
#include <ctime>
#include <set>

#include "HeroFixture.h"
#include "platform/anim/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Texture.h"
#include "platform/ui/UISprite.h"
#include "run/LandManager.h"
#include "run/MapManager.h"

namespace corvane::test {

namespace {

// A sprite without a texture gives an empty path instead of a null dereference, so a missing
// picture shows up as a failed comparison.
std::string TexturePath(const CharacterManager* hero) {
    return hero->sprCharacter->texture ? hero->sprCharacter->texture->path : "";
}

TEST_F(HeroTest, StartsStandingWithTheWorldStill) {
    Load();
    EXPECT_EQ(hero->GetState(), CharState::READY);
    EXPECT_FALSE(gm->IsScroll());
    EXPECT_EQ(hero->gameObject->name, "Character");
    EXPECT_EQ(hero->gameObject->tag, "Character");
}

// The Go button changes the state, the scroll flag and the clip in one call, with no CheckState in
// between. Stopping is split: the state changes at once, and the scroll and the clip follow later.
TEST_F(HeroTest, GoSetsTheHeroWalkingAndTheWorldScrolling) {
    Load();
    hero->OnPressGo();
    EXPECT_EQ(hero->GetState(), CharState::MOVE);
    EXPECT_TRUE(gm->IsScroll());
    EXPECT_TRUE(hero->aniCharacter->IsPlaying("hero_move"));
    hero->OnPressGo(); // walking already: nothing more
    EXPECT_EQ(hero->GetState(), CharState::MOVE);

    // Stopping sets the state only: break time and the stage's end clear the scroll themselves.
    hero->ClickGoStop();
    EXPECT_EQ(hero->GetState(), CharState::READY);
    EXPECT_TRUE(gm->IsScroll());
    // CheckState brings the world into line with the state. READY was set above, but the scroll
    // flag goes down only with this call, and the walk clip is checked as stopped after it.
    hero->CheckState();
    EXPECT_FALSE(gm->IsScroll());
    EXPECT_FALSE(hero->aniCharacter->IsPlaying("hero_move"));
}

// ClickGoStop is a toggle that the game state can block. In SHOP the hero stays READY; in PLAY the
// same call turns READY into MOVE; in PAUSE a further call, which would otherwise stop the hero,
// leaves MOVE in place.
TEST_F(HeroTest, GoRefusedInTheShopAndStopRefusedWhilePaused) {
    Load();
    gm->SetState(GameState::SHOP);
    hero->OnPressGo();
    hero->ClickGoStop();
    EXPECT_EQ(hero->GetState(), CharState::READY);
    gm->SetState(GameState::PLAY);
    hero->ClickGoStop();
    EXPECT_EQ(hero->GetState(), CharState::MOVE);
    gm->SetState(GameState::PAUSE);
    hero->ClickGoStop();
    EXPECT_EQ(hero->GetState(), CharState::MOVE);
}

TEST_F(HeroTest, RunStateScrollsWithoutTheWalk) {
    Load();
    // SetState is followed by CheckState because the scroll is set from the state there. RUN
    // raises the scroll as MOVE does but must not start the walk clip.
    hero->SetState(CharState::RUN);
    hero->CheckState();
    EXPECT_TRUE(gm->IsScroll());
    EXPECT_FALSE(hero->aniCharacter->IsPlaying("hero_move"));
}

TEST_F(HeroTest, StandingHeroSwapsItsTwoFramesAndBobsItsWeapon) {
    Load();
    const std::string first = "texture/character/Knight M_1", second = "texture/character/Knight M_2";
    // One frame lets the standing animation put up a picture. The test does not assume which of
    // the two comes first, so firstUp picks the offsets that belong to the one shown.
    Frames(1);
    const std::string shown = TexturePath(hero);
    ASSERT_TRUE(shown == first || shown == second) << shown;
    const bool firstUp = shown == first;
    // Weapon and shield sink by the same 0.04 with the second picture: 0 to -0.04 and 0.23 to
    // 0.19.
    EXPECT_FLOAT_EQ(hero->objWeapon->localPosition.y, firstUp ? 0.0f : -0.04f);
    EXPECT_FLOAT_EQ(hero->objShield->localPosition.y, firstUp ? 0.23f : 0.19f);
    // After 0.35 seconds the other picture must be up, so the expected offsets are those above
    // with the two choices swapped.
    Seconds(0.35);
    EXPECT_NE(TexturePath(hero), shown);
    EXPECT_FLOAT_EQ(hero->objWeapon->localPosition.y, firstUp ? -0.04f : 0.0f);
    EXPECT_FLOAT_EQ(hero->objShield->localPosition.y, firstUp ? 0.19f : 0.23f);
}

TEST_F(HeroTest, WalkingSwapsTheFramesThroughTheWalkClip) {
    Load();
    hero->OnPressGo();
    // A set keeps distinct paths, so a size of 2 after 30 frames means both pictures appeared and
    // nothing else did, not even the empty path of a missing texture.
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        seen.insert(TexturePath(hero));
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HeroTest, SorcererWearsItsKitAndPictures) {
    // The choice is stored before Load, so that the hero is built from it.
    Prefs::SetInt(SlotKey(SaveKeys::SelectCharacter), 2);
    Load();
    EXPECT_EQ(hero->armorID, 3500);
    EXPECT_EQ(hero->helmetID, 3520);
    EXPECT_EQ(hero->weaponID, 3000);
    EXPECT_EQ(hero->aniTexture[0]->path, "texture/character/Sorcerer_1");
    EXPECT_EQ(hero->aniTexture[1]->path, "texture/character/Sorcerer_2");
}

TEST_F(HeroTest, SeasonalTexturesOnlyInsideTheirWindow) {
    struct Case {
        int year, month, day, hour, minute, second;
        bool inside;
    };
    // The cases sit on the edges of the window. 14:59:59 on the 16th is outside and 15:00:00
    // inside; 23:59:59 on the 23rd is inside and the next second outside. 3:00 on the 20th shows
    // that the 15:00 limit binds the first day only, and the 2016 row that the year counts.
    const Case cases[] = {
        {2015, 2, 16, 14, 59, 59, false}, {2015, 2, 16, 15, 0, 0, true}, {2015, 2, 20, 3, 0, 0, true},
        {2015, 2, 23, 23, 59, 59, true},  {2015, 2, 24, 0, 0, 0, false}, {2016, 2, 20, 12, 0, 0, false},
    };
    for (const Case& c : cases) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so February 2015 is stored as year
        // 115, month 1.
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(CharacterManager::IsLunarEventTime(t), c.inside)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
}

class HeroSpeedTest : public HeroTest {
protected:
    // The hero is loaded first, then the ground and backdrop managers are added to the same world.
    // The tests never hand them to the hero, whose speed buttons must reach them by themselves.
    void SetUp() override {
        HeroTest::SetUp();
        Load();
        land = cv::Object::Create("LandManager")->AddComponent<LandManager>();
        map = cv::Object::Create("MapManager")->AddComponent<MapManager>();
    }
    LandManager* land = nullptr;
    MapManager* map = nullptr;
};

TEST_F(HeroSpeedTest, SpeedButtonsSetGroundAndBackdropAndTintTheChoice) {
    hero->ClickSpeed1x();
    // The stored speed is ten times the ground's, and the backdrop moves at a seventh of the
    // ground: 7 gives 0.7 and 0.1, 10 gives 1.0 and 0.142857.
    EXPECT_FLOAT_EQ(land->GetScrollSpeed(), 0.7f);
    EXPECT_FLOAT_EQ(map->GetScrollSpeed(), 0.1f);
    EXPECT_EQ(cv::PrefStore::Current().GetInt(SaveKeys::speed, -1), 7);
    // The lambda looks the button up and reads its colour at the time of the call, so it can be
    // used again after the next click.
    auto tint = [this](const char* name) {
        return hero->objSpeedPanel->FindChild(name)->GetComponent<cv::UISprite>()->color;
    };
    EXPECT_EQ(tint("1xButton"), hero->activeColor);
    EXPECT_EQ(tint("2xButton"), hero->disableColor);

    hero->ClickSpeed2x();
    EXPECT_FLOAT_EQ(land->GetScrollSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(map->GetScrollSpeed(), 0.14285715f);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::speed, -1), 10);
    EXPECT_EQ(tint("1xButton"), hero->disableColor);
    EXPECT_EQ(tint("2xButton"), hero->activeColor);
}

TEST_F(HeroSpeedTest, ThirdSpeedOnlyInTheAdFreeEdition) {
    // Starting from a known 0.7 makes the refusal visible: with ads enabled the third button must
    // leave that value alone.
    hero->ClickSpeed1x();
    ASSERT_TRUE(gm->IsAdsEnabled());
    hero->ClickSpeed3x();
    EXPECT_FLOAT_EQ(land->GetScrollSpeed(), 0.7f);
    SetFieldOf(*gm, "adsEnabled", false);
    hero->ClickSpeed3x();
    EXPECT_FLOAT_EQ(land->GetScrollSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(map->GetScrollSpeed(), 0.2142857f);
}

TEST_F(HeroSpeedTest, SpeedCheckGivesNormalSpeedUntilTheStageIsCleared) {
    // 9 matches none of the button speeds, so the 1.5 read afterwards must come from
    // SetSpeedCheck.
    land->SetScrollSpeed(9);
    hero->SetSpeedCheck();
    EXPECT_FLOAT_EQ(land->GetScrollSpeed(), 1.5f);
}

} // namespace
} // namespace corvane::test
