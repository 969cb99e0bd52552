// Every key of the store given the values that pass its integrity check but no sane reading (the ends of
// its type, -1, NaN, infinities, texts of the wrong shape), then a few seconds of a run on the real scene
// with automatic attack, the skill, the potions and the save points. What the run shows and what it writes
// back stay inside their domains; in a sanitizer build any overflow or bad conversion on the way ends the
// test.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "combat/CharacterManager.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/ui/UIButton.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;
using Type = SaveDomain::Type;

struct Planted {
    std::string key;
    Type type = Type::INT;
    int64_t number = 0;
    float real = 0;
    std::string text;
    std::string what;     // the value in words, for the test's name
    bool endless = false; // the global distance is read only by an endless run
    bool sorcerer = false;
};

std::string KeyOf(const SaveDomain& d) {
    switch (d.scope) {
    case SaveDomain::Scope::GLOBAL:
        return d.name;
    case SaveDomain::Scope::SLOT:
        return "Slot0_" + d.name;
    case SaveDomain::Scope::STAGE_INDEX:
        return "Slot0_0" + d.name;
    case SaveDomain::Scope::STAGE_NUMBER:
        return "Slot0_1" + d.name;
    }
    return d.name;
}

std::vector<Planted> AllCases() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Planted> cases;
    for (const SaveDomain& d : SaveDomains::All()) {
        Planted p;
        p.key = KeyOf(d);
        p.type = d.type;
        p.endless = d.name == SaveKeys::distance;
        // Each value under the key, and the hero's own keys once more with the sorcerer, whose blows and
        // kit differ.
        auto addEach = [&](const auto& values, auto Planted::*field) {
            for (const auto& [value, what] : values) {
                p.*field = value;
                p.what = what;
                cases.push_back(p);
                if (d.scope == SaveDomain::Scope::SLOT) {
                    cases.push_back(p);
                    cases.back().sorcerer = true;
                }
            }
        };
        using Numbers = std::vector<std::pair<int64_t, const char*>>;
        constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
        switch (d.type) {
        case Type::INT: {
            Numbers numbers = {
                {kMaxInt, "Largest"}, {std::numeric_limits<int32_t>::min(), "Lowest"}, {-1, "MinusOne"}};
            if (d.max < kMaxInt)
                numbers.push_back({d.max + 1, "AboveItsRange"});
            addEach(numbers, &Planted::number);
            break;
        }
        case Type::LONG:
            addEach(Numbers{{std::numeric_limits<int64_t>::max(), "Largest"},
                            {std::numeric_limits<int64_t>::min(), "Lowest"},
                            {-1, "MinusOne"}},
                    &Planted::number);
            break;
        case Type::FLOAT:
            addEach(
                std::vector<std::pair<float, const char*>>{{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                                                           {inf, "Infinite"},
                                                           {-inf, "MinusInfinite"},
                                                           {3e38f, "Huge"},
                                                           {-1.0f, "MinusOne"}},
                &Planted::real);
            break;
        case Type::STRING:
            addEach(
                std::vector<std::pair<std::string, const char*>>{{"", "Empty"},
                                                                 {"x", "OneLetter"},
                                                                 {std::string(4096, '1'), "FourThousandOnes"},
                                                                 {SaveKeys::GameModeEndless, "Endless"}},
                &Planted::text);
            break;
        }
    }
    return cases;
}

// A gtest name: the key, the value in words, the context.
std::string NameOf(const Planted& p) {
    std::string name = p.key + "_" + p.what + (p.endless ? "_Endless" : "") + (p.sorcerer ? "_Sorcerer" : "");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::string Describe(const Planted& p) {
    std::string value;
    switch (p.type) {
    case Type::INT:
    case Type::LONG:
        value = std::to_string(p.number);
        break;
    case Type::FLOAT:
        value = std::to_string(p.real);
        break;
    case Type::STRING:
        value = "\"" + p.text.substr(0, 12) + (p.text.size() > 12 ? "...\"" : "\"");
        break;
    }
    return p.key + " = " + value + (p.endless ? ", endless" : "") + (p.sorcerer ? ", sorcerer" : "");
}

void PrintTo(const Planted& p, std::ostream* os) { *os << Describe(p); }

void Plant(const Planted& p) {
    switch (p.type) {
    case Type::INT:
        Prefs::SetInt(p.key, static_cast<int32_t>(p.number));
        break;
    case Type::LONG:
        Prefs::SetLong(p.key, p.number);
        break;
    case Type::FLOAT:
        Prefs::SetFloat(p.key, p.real);
        break;
    case Type::STRING:
        Prefs::SetString(p.key, p.text);
        break;
    }
}

// Whether the store still holds exactly what was planted under key.
bool StillPlanted(const Planted& p) {
    switch (p.type) {
    case Type::INT:
    case Type::LONG:
        return Prefs::TryGetLong(p.key) == p.number || Prefs::TryGetInt(p.key) == p.number;
    case Type::FLOAT: {
        const auto f = Prefs::TryGetFloat(p.key);
        return f && (std::isnan(p.real) ? std::isnan(*f) : *f == p.real);
    }
    case Type::STRING:
        return Prefs::TryGetString(p.key) == p.text;
    }
    return false;
}

// Whether the verified value under key, if there is one, lies inside its domain.
bool StoredInsideDomain(const std::string& key, const SaveDomain& d, std::string& seen) {
    switch (d.type) {
    case Type::INT:
    case Type::LONG: {
        std::optional<int64_t> n = Prefs::TryGetLong(key);
        if (!n)
            if (auto i = Prefs::TryGetInt(key))
                n = *i;
        seen = n ? std::to_string(*n) : "";
        return !n || d.Holds(*n);
    }
    case Type::FLOAT: {
        const auto f = Prefs::TryGetFloat(key);
        seen = f ? std::to_string(*f) : "";
        return !f || d.Holds(*f);
    }
    case Type::STRING: {
        const auto t = Prefs::TryGetString(key);
        seen = t ? *t : "";
        return !t || d.Holds(std::string_view(*t));
    }
    }
    return true;
}

// A whole number shown in a label, read back; nullopt when the label shows something else.
std::optional<int64_t> Shown(const std::string& text) {
    static const std::regex number(R"(-?[0-9]+)");
    if (!std::regex_match(text, number) || text.size() > 19)
        return std::nullopt;
    return std::stoll(text);
}

class StoredExtremesTest : public RunSceneTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(StoredExtremesTest, ARunWithTheValueShowsAndSavesOnlyFiguresInsideTheirDomains) {
    const Planted& p = GetParam();
    SCOPED_TRACE(Describe(p));
    // A played slot, so that its stored hero and run are read rather than a fresh kit handed out.
    Prefs::SetString("Slot0_GameState", "continue");
    Prefs::SetInt("AutoAttack", 1);
    if (p.endless)
        Prefs::SetString("GameMode", "Endless");
    if (p.sorcerer)
        Prefs::SetInt("Slot0_SelectCharacter", 2);
    Plant(p);

    GameManager& gm = StartPlaying();
    CharacterManager* hero = CharacterManager::Instance();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(gm.GetTables().Error(), "");
    // A tip flag outside its domain reads as never shown: the start tutorial stops the run, and the player
    // closes it and the charge tip after it as their buttons do.
    for (cv::Object* tip : {gm.GetRefs().objTutorial, gm.GetRefs().objTipCharge})
        if (tip->activeSelf())
            tip->FindChild("Accept")->GetComponent<cv::UIButton>()->Click();
    hero->OnPressGo();
    // Monsters come at once and keep coming.
    for (int second = 0; second < 12; ++second) {
        SetField(gm, "monsterUpdateCount", 0.0f);
        Seconds(0.5);
        Key(cv::Key::V); // the lightning, paid with mana
        hero->ClickHPPotion();
        hero->ClickManaPotion();
        Seconds(0.5);
    }
    gm.Autosave();
    gm.SaveData();
    gm.SaveResultData();
    Frame();

    // What the run shows.
    for (int c = 0; c < kCounters; ++c) {
        const auto counter = static_cast<Counter>(c);
        cv::UILabel* label = hero->GetCounterLabel(counter);
        ASSERT_NE(label, nullptr);
        const auto n = Shown(label->text);
        ASSERT_TRUE(n) << label->text;
        EXPECT_GE(*n, 0) << CounterTable::KeyOf(counter);
        EXPECT_LE(*n, counter == Counter::Key ? 999 : SaveDomains::kMaxCount) << CounterTable::KeyOf(counter);
    }
    static const std::regex gold(R"([0-9]{1,3}(,[0-9]{3})* G)");
    EXPECT_TRUE(std::regex_match(gm.GetRefs().coinLabel->text, gold)) << gm.GetRefs().coinLabel->text;
    // The score label is first drawn by the first points (an endless run may score none in these seconds).
    if (const std::string& text = gm.GetRefs().labelScore->text; !text.empty()) {
        const auto score = Shown(text);
        ASSERT_TRUE(score) << text;
        EXPECT_GE(*score, 0);
    }
    EXPECT_GE(gm.GetScores().Score(), 0);
    static const std::regex stage(R"(STAGE ([1-9]|1[0-2]))");
    EXPECT_TRUE(std::regex_match(gm.GetRefs().labelStage->text, stage)) << gm.GetRefs().labelStage->text;
    static const std::regex progress(R"(.* : ([0-9]|[1-9][0-9]|100)%)");
    EXPECT_TRUE(std::regex_match(gm.GetRefs().labelProgress->text, progress))
        << gm.GetRefs().labelProgress->text;
    static const std::regex vital(R"(([0-9]+)/([0-9]+))");
    for (cv::UILabel* label : {hero->GetRefs().valueHP, hero->GetRefs().valueMP}) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(label->text, m, vital)) << label->text;
        EXPECT_LE(std::stoll(m[1]), std::stoll(m[2])) << label->text;
    }
    if (p.endless) {
        auto* distance = gm.GetRefs().objDistance->GetComponentInChildren<cv::UILabel>(true);
        ASSERT_NE(distance, nullptr);
        static const std::regex metres(R"([0-9]{1,9}m)");
        EXPECT_TRUE(std::regex_match(distance->text, metres)) << distance->text;
    }
    const ResultData& r = gm.GetScores().Result();
    // A story run kills in these seconds, so the blows' figures were all used; an endless one meets
    // monsters too strong for a stage-one hero.
    if (!gm.IsEndlessMode()) {
        EXPECT_GT(r.killTotal, 0);
    }
    EXPECT_TRUE(std::isfinite(r.playTime));
    EXPECT_GE(r.playTime, 0);
    for (int64_t count : {int64_t{r.deathCount}, r.goldAmount, int64_t{r.maxKill}, int64_t{r.killTotal},
                          int64_t{r.saveKingdom}})
        EXPECT_GE(count, 0);
    EXPECT_GE(gm.GetHaveGold(), 0);

    // What the run wrote: every verified value inside its key's domain, but the planted one left alone.
    for (const std::string& key : cv::PrefStore::Current().Keys()) {
        const SaveDomain* d = SaveDomains::Find(key);
        if (!d || (key == p.key && StillPlanted(p)))
            continue;
        std::string seen;
        EXPECT_TRUE(StoredInsideDomain(key, *d, seen)) << key << " = " << seen.substr(0, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredExtremesTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Planted>& info) { return NameOf(info.param); });

} // namespace
} // namespace corvane::test
