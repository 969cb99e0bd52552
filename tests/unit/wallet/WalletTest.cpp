// The wallet on the real run scene: spending and its refusals, the gold label, when gold is stored, the
// acquired-gold milestones, gems and keys on the hero, the reward gold and coin drops.
#include <cstdint>
#include <locale>
#include <map>
#include <string>

#include "combat/CharacterManager.h"
#include "persistence/SaveKeys.h"
#include "platform/services/Services.h"
#include "platform/ui/UILabel.h"
#include "run/CoinManager.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Groups digits by threes with a dot, so a label that followed the global locale would show
// 1.234.567 instead of 1,234,567. The locale it is built into takes ownership of it, so the test
// does not delete it.
struct DotGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Runs each test on a started run with its hero. If the hero is not there, the fatal assertion in
// SetUp keeps the test body from running, so the tests use the pointer unchecked.
class WalletTest : public RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        gm = &Start();
        hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);
    }

    // The centred message, or "" when none is up.
    std::string Message() const {
        if (!gm->GetLastHandOut(PoolKind::Message) || !gm->GetLastHandOut(PoolKind::Message)->activeSelf())
            return "";
        return gm->GetLastHandOut(PoolKind::Message)->FindChild("Label")->GetComponent<cv::UILabel>()->text;
    }
    // Called before each table case: a refusal's message stays up otherwise and would be read as
    // the next case's.
    void HideMessage() const {
        if (gm->GetLastHandOut(PoolKind::Message))
            gm->GetLastHandOut(PoolKind::Message)->SetActive(false);
    }
    static int LogCount(const std::string& text) {
        int n = 0;
        for (const cv::LogEntry& e : cv::Log::Entries())
            n += e.text.find(text) != std::string::npos;
        return n;
    }

    // Reports of an achievement the games service received.
    static int Reported(const std::string& name) {
        // The whole line must match, name and full progress alike. Repeated reports are counted
        // too, which is what lets the tests tell one report from two.
        int n = 0;
        for (const std::string& line : cv::Services::Journal())
            n += line == "GamesService.ReportAchievement " + name + " 100";
        return n;
    }

    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
};

TEST_F(WalletTest, SpendMoneyPaysWhatIsHeldAndRefusesTheRest) {
    struct Case {
        int64_t held, price;
        bool paid;
        int64_t after;
        const char* message; // nullptr: none
    };
    const std::string noGold = cv::Localization::Get("NoGold");
    // Only a real price that is too high brings up the message; zero and negative prices are
    // refused silently. The last case lies beyond 32 bits on both sides and must still leave
    // exactly 1.
    const Case cases[] = {
        {100, 100, true, 0, nullptr},
        {100, 1, true, 99, nullptr},
        {100, 101, false, 100, "NoGold"},
        {100, 0, false, 100, nullptr},
        {100, -50, false, 100, nullptr},
        {0, -1, false, 0, nullptr},
        {5'000'000'000, 4'999'999'999, true, 1, nullptr},
    };
    for (const Case& c : cases) {
        HideMessage();
        gm->SetHaveGold(c.held);
        // Asking comes before paying and must take nothing: with 100 held and a price of 100, the
        // payment after it still succeeds.
        EXPECT_EQ(gm->CheckMoney(c.price), c.paid) << c.held << " " << c.price;
        EXPECT_EQ(gm->SpendMoney(c.price), c.paid) << c.held << " " << c.price;
        EXPECT_EQ(gm->GetHaveGold(), c.after) << c.held << " " << c.price;
        EXPECT_EQ(Message(), c.message ? cv::Localization::Get(c.message) : "") << c.held << " " << c.price;
    }
    // A paid price is drawn at once.
    gm->SetHaveGold(100);
    // No frame runs between the payment and the check of the label.
    ASSERT_TRUE(gm->SpendMoney(100));
    EXPECT_EQ(gm->GetRefs().coinLabel->text, "0 G");
}

TEST_F(WalletTest, TheGoldLabelGroupsThousandsWithCommasWhateverTheLocale) {
    // A global locale that groups by threes with '.', as many machines do: the label must not follow it.
    const std::locale keep = std::locale::global(std::locale(std::locale::classic(), new DotGrouping));
    const std::map<int64_t, std::string> cases = {
        {0, "0 G"},
        {7, "7 G"},
        {999, "999 G"},
        {1000, "1,000 G"},
        {1234567, "1,234,567 G"},
        {100000, "100,000 G"},
        {5'000'000'000, "5,000,000,000 G"},
        {-1234, "-1,234 G"},
        {INT64_MAX, "9,223,372,036,854,775,807 G"},
    };
    for (const auto& [gold, text] : cases) {
        EXPECT_EQ(GameManager::FormatGold(gold), text);
        gm->SetHaveGold(gold);
        // Adding 0 leaves the amount as it is and serves to redraw the label after the gold was
        // set directly.
        gm->AddGold(0);
        EXPECT_EQ(gm->GetRefs().coinLabel->text, text);
    }
    // The locale is global to the process, so later tests would inherit the dots. The checks above
    // are EXPECTs, which do not leave the test when they fail, so this line is still reached.
    std::locale::global(keep);
}

TEST_F(WalletTest, TheMonsterShopPaysItsLevelPriceFromTheGold) {
    // The price is read from the table's first monster, so the test holds when the balancing
    // changes; only a price of 0 would make it meaningless.
    const int64_t price = gm->GetTables().Monsters()[0].up_money;
    ASSERT_GT(price, 0);
    const int level = gm->GetMonsterLevel();
    // One gold short: neither the level nor the gold may move. With the exact price the level
    // rises by one and nothing is left.
    gm->SetHaveGold(price - 1);
    EXPECT_FALSE(gm->UpMonster(1000));
    EXPECT_EQ(gm->GetMonsterLevel(), level);
    EXPECT_EQ(gm->GetHaveGold(), price - 1);
    gm->SetHaveGold(price);
    EXPECT_TRUE(gm->UpMonster(1000));
    EXPECT_EQ(gm->GetMonsterLevel(), level + 1);
    EXPECT_EQ(gm->GetHaveGold(), 0);
}

TEST_F(WalletTest, GoldIsStoredAtOnceOnlyInTheShop) {
    const std::string key = gm->GetSlot().Prefix() + SaveKeys::gold;
    gm->SetHaveGold(500);
    // Puts a known 500 into storage, so the later checks can tell a new write from an old value.
    gm->SaveGold();
    gm->SetState(GameState::PLAY);
    gm->AddGold(20);
    EXPECT_EQ(gm->GetHaveGold(), 520);
    EXPECT_EQ(Prefs::GetLong(key, -1), 500); // the save points keep it during play
    gm->SetState(GameState::SHOP);
    gm->AddGold(30);
    // The shop writes the whole balance, 520 + 30 = 550, so the 20 gained during play are stored
    // with it. Paying 50 is written at once as well.
    EXPECT_EQ(Prefs::GetLong(key, -1), 550);
    ASSERT_TRUE(gm->SpendMoney(50));
    EXPECT_EQ(Prefs::GetLong(key, -1), 500);
}

TEST_F(WalletTest, OnlyGainsCountAsAcquiredAndEachMilestoneIsReportedOncePerRun) {
    Frame(); // the games service answers the sign-in
    // Ten short of a million. The loss of 500 must not count, 9 more reach 999,999, and the next 1
    // makes the exact million, which is enough. The 5 after it must not report again.
    SetField(*gm, "resultData.goldAmount", 999'990);
    gm->SetHaveGold(1000);
    gm->AddGold(-500); // spending acquires nothing
    EXPECT_EQ(gm->GetScores().Result().goldAmount, 999'990);
    gm->AddGold(9);
    EXPECT_FALSE(GetField<bool>(*gm, "isMillion"));
    gm->AddGold(1);
    EXPECT_TRUE(GetField<bool>(*gm, "isMillion"));
    EXPECT_FALSE(GetField<bool>(*gm, "isRich"));
    gm->AddGold(5);
    EXPECT_EQ(Reported("Millionaire"), 1);

    // The first call takes the total past a billion, the second only adds 1 and must bring no
    // second report. The million, reported earlier, must not come again either.
    gm->AddAcquiredGold(1'000'000'000);
    gm->AddAcquiredGold(1);
    EXPECT_TRUE(GetField<bool>(*gm, "isRich"));
    EXPECT_EQ(Reported("TheRich"), 1);
    EXPECT_EQ(Reported("Millionaire"), 1);
    gm->SaveAcquiredGold();
    EXPECT_EQ(Prefs::GetLong(gm->GetSlot().Prefix() + SaveKeys::goldAmount, 0),
              gm->GetScores().Result().goldAmount);

    // The statistic is all-time: the next run reports both again on its first gain, once.
    gm->SaveResultData();
    // Marks the slot as a game to go on with, so the next run takes up the stored statistics.
    // Without the large total, a gain of 1 would reach no milestone.
    Prefs::SetString(gm->GetSlot().Prefix() + SaveKeys::GameState, "continue");
    GameManager& next = Start();
    gm = &next;
    EXPECT_FALSE(GetField<bool>(next, "isMillion"));
    EXPECT_FALSE(GetField<bool>(next, "isRich"));
    // The reports of the first run are still in the journal and would be counted together with the
    // new ones.
    cv::Services::ClearJournal();
    // Loading a total above both milestones sets neither flag; they are only looked at on a gain.
    // The second gain shows that they then stay quiet.
    next.AddGold(1);
    next.AddGold(1);
    EXPECT_TRUE(GetField<bool>(next, "isMillion") && GetField<bool>(next, "isRich"));
    EXPECT_EQ(Reported("Millionaire"), 1);
    EXPECT_EQ(Reported("TheRich"), 1);
}

TEST_F(WalletTest, GemsAndKeysArePaidFromTheHeroAndRefusedWhenShort) {
    struct Case {
        bool gem;
        int held, amount;
        bool paid;
        int after;
        const char* message;
    };
    // Amounts of zero or less are refused silently, as with gold. Being short of gems shows a
    // message, being short of keys does not.
    const Case cases[] = {
        {true, 5, 5, true, 0, nullptr},      {true, 5, 6, false, 5, "NoGem"},
        {true, 5, 0, false, 5, nullptr},     {true, 5, -3, false, 5, nullptr},
        {false, 1, 1, true, 0, nullptr},     {false, 1, 2, false, 1, nullptr},
        {false, 999, 1, true, 998, nullptr},
    };
    for (const Case& c : cases) {
        HideMessage();
        if (c.gem) {
            hero->SetGem(c.held);
            EXPECT_EQ(gm->SpendGem(c.amount), c.paid) << c.held << " " << c.amount;
            EXPECT_EQ(hero->GetGem(), c.after);
        } else {
            hero->SetKey(c.held);
            EXPECT_EQ(gm->SpendKey(c.amount), c.paid) << c.held << " " << c.amount;
            EXPECT_EQ(hero->GetKey(), c.after);
        }
        EXPECT_EQ(Message(), c.message ? cv::Localization::Get(c.message) : "") << c.held << " " << c.amount;
    }
}

TEST_F(WalletTest, GemsAndKeysPaidDuringTheGameOverPanelAreCountedButNotStored) {
    const std::string gemKey = gm->GetSlot().Prefix() + SaveKeys::gem;
    const std::string keyKey = gm->GetSlot().Prefix() + SaveKeys::key;
    hero->SetGem(10);
    hero->SetKey(4);
    gm->SetState(GameState::PLAY);
    ASSERT_TRUE(gm->SpendGem(1));
    ASSERT_TRUE(gm->SpendKey(1));
    // During play each payment is stored at once: 10 - 1 = 9 gems and 4 - 1 = 3 keys.
    EXPECT_EQ(Prefs::GetInt(gemKey, -1), 9);
    EXPECT_EQ(Prefs::GetInt(keyKey, -1), 3);
    gm->SetState(GameState::GAMEOVER);
    ASSERT_TRUE(gm->SpendGem(2));
    ASSERT_TRUE(gm->SpendKey(2));
    // The hero has paid, down to 7 gems and 1 key, while storage still holds 9 and 3. Anything
    // that reads the stored values in this state sees the amounts from before the panel.
    EXPECT_EQ(hero->GetGem(), 7);
    EXPECT_EQ(hero->GetKey(), 1);
    EXPECT_EQ(Prefs::GetInt(gemKey, -1), 9);
    EXPECT_EQ(Prefs::GetInt(keyKey, -1), 3);
}

TEST_F(WalletTest, TheRewardGoldIsTheExactHalfOfTheGainTruncatedTowardZero) {
    struct Case {
        int64_t start, last, reward;
    };
    // 10 down to 5 is a loss of 5, and its half is cut to -2, not -3. The two large cases expect
    // every digit to be right, so the sum has to stay in integers.
    const Case cases[] = {
        {0, 0, 0},
        {0, 3, 1},
        {100, 101, 0},
        {10, 5, -2},
        {0, 9'007'199'254'740'993, 4'503'599'627'370'496}, // past float and double precision
        {1, 33'554'433, 16'777'216},
    };
    for (const Case& c : cases) {
        // Both ends of the gain are written directly, so no run has to be played to its end for
        // each case.
        SetField(*gm, "startGold", c.start);
        SetField(*gm, "tempLastGold", c.last);
        EXPECT_EQ(gm->GetRewardGold(), c.reward) << c.start << " " << c.last;
    }
}

// The coins out of their pool, counted by worth.
std::map<int, int> ShownCoins(GameManager& gm) {
    // Maps a coin's worth to how many such coins are out. Coins back in the pool are left out, so
    // an empty map means that all have landed.
    std::map<int, int> worth;
    for (cv::Object* obj : cv::Object::FindAllActive("Coin(Clone)"))
        if (auto* coin = obj->GetComponent<CoinManager>(); coin && !gm.GetPool(PoolKind::Coin).IsIdle(obj))
            ++worth[coin->coinAmount];
    return worth;
}

TEST_F(WalletTest, DropCoinThrowsOneDenominationPerDigitAndPaysOnlyOnArrival) {
    gm->SetHaveGold(0);
    SetField(*gm, "resultData.goldAmount", 0);
    ASSERT_TRUE(ShownCoins(*gm).empty());
    gm->DropCoin(1234, {200, 0, 0});
    // One entry per digit, with the digit as the number of coins: 1234 is thrown as ten coins.
    const std::map<int, int> want{{1000, 1}, {100, 2}, {10, 3}, {1, 4}};
    EXPECT_EQ(ShownCoins(*gm), want);
    Frames(5);
    EXPECT_EQ(gm->GetHaveGold(), 0); // nothing yet: the coins are still in the air
    // Waits for the last coin, at most 600 frames, so a coin that never arrives fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 600 && !ShownCoins(*gm).empty(); ++i)
        Frame();
    EXPECT_TRUE(ShownCoins(*gm).empty());
    EXPECT_EQ(gm->GetHaveGold(), 1234);
    // The arriving coins also count as acquired gold, so the statistic grows by the same 1234 as
    // the wallet, and the label is redrawn.
    EXPECT_EQ(gm->GetScores().Result().goldAmount, 1234);
    EXPECT_EQ(gm->GetRefs().coinLabel->text, "1,234 G");
}

TEST_F(WalletTest, DropCoinCapsAtNineDigitsAndDropsNothingForNothing) {
    // The number of idle coins is compared as well as the coins shown, so a coin taken from the
    // pool but never shown would be noticed.
    const int idle = gm->GetPool(PoolKind::Coin).IdleCount();
    gm->DropCoin(0, {});
    gm->DropCoin(-40, {});
    EXPECT_EQ(gm->GetPool(PoolKind::Coin).IdleCount(), idle);
    EXPECT_TRUE(ShownCoins(*gm).empty());

    // Past an int and past the cap: nine of each of the nine denominations.
    gm->DropCoin(5'000'000'000, {});
    std::map<int, int> want;
    // The step after the last denomination makes worth 1,000,000,000, which still fits an int, so
    // the loop ends properly.
    for (int worth = 1; worth <= 100'000'000; worth *= 10)
        want[worth] = 9;
    EXPECT_EQ(ShownCoins(*gm), want);
    int64_t total = 0;
    for (const auto& [worth, n] : ShownCoins(*gm))
        total += static_cast<int64_t>(worth) * n;
    // Nine of each from 1 to 100,000,000 add up to 999,999,999; the rest of the five billion is
    // not thrown.
    EXPECT_EQ(total, GameManager::kMaxCoinDrop);
}

} // namespace
} // namespace corvane::test
