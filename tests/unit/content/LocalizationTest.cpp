// The twelve-language dictionary: its layout, the keys the game asks for, and texts that survive the
// game's own substitutions in every language.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ContentCsv.h"

namespace {

// The order is that of the dictionary's columns, and the tests use these positions as indexes:
// English at 0 is the text the others are compared with, and the script rules below name their
// languages by number. A language added or moved here must be changed in the file's header and in
// those rules too.
const std::vector<std::string> kLanguages = {
    "English",           "Korean",     "Japanese", "ChineseTraditional",
    "ChineseSimplified", "Portuguese", "German",   "Russian",
    "Vietnamese",        "Spanish",    "Italian",  "Turkish"};

// The header keeps its key column, while the lists in texts leave it out, so the text at index l
// belongs to header cell l + 1.
struct Dictionary {
    std::vector<std::string> header;
    std::map<std::string, std::vector<std::string>> texts; // key -> one text per language
};

// Reads and parses the file once, on the first call, and every test shares the result. Problems in
// the file are therefore reported in the test that happens to call first; later ones just see what
// was loaded, which may be empty. The failures do not stop the load, since gtest's ASSERT macros
// cannot be used in a function that returns a value.
const Dictionary& LoadDictionary() {
    static const Dictionary dictionary = [] {
        Dictionary d;
        auto text = content::ReadFile(content::AssetPath("localization.csv"));
        if (!text) {
            ADD_FAILURE() << "missing localization.csv";
            return d;
        }
        // rfind with position 0 looks only at the very start. The CSV reader does not skip a byte
        // order mark, so it would become part of the first header cell.
        EXPECT_NE(text->rfind("\xEF\xBB\xBF", 0), 0u) << "byte order mark before the header";
        auto records = content::ParseStandardCsv(*text);
        if (!records) {
            ADD_FAILURE() << "localization.csv is not well-formed CSV";
            return d;
        }
        if (records->empty())
            return d;
        d.header = records->front();
        for (std::size_t i = 1; i < records->size(); ++i) {
            const auto& r = (*records)[i];
            // Twelve texts and the key make 13 fields. A blank line is read as one empty field and
            // is reported here too.
            EXPECT_EQ(r.size(), kLanguages.size() + 1)
                << "record " << i << " (" << (r.empty() ? "" : r[0]) << ") has the wrong number of fields";
            if (r.empty())
                continue;
            EXPECT_FALSE(r[0].empty()) << "record " << i << " has no key";
            std::vector<std::string> values(r.begin() + 1, r.end());
            // Brings every list to twelve entries, so the tests can index any language without a
            // bounds check. The missing texts of a short record become empty ones, which the test
            // for filled texts then reports as well.
            values.resize(kLanguages.size());
            // emplace keeps the first record of a repeated key, so the later tests look at that
            // one.
            EXPECT_TRUE(d.texts.emplace(r[0], values).second) << "key " << r[0] << " repeats";
        }
        return d;
    }();
    return dictionary;
}

// Lists the fixed keys by name and adds the numbered families in loops. The list is checked in one
// direction only: a key in the dictionary that is not listed here is no failure. A new key or a
// longer family has to be added here to be covered.
std::vector<std::string> RequiredKeys() {
    std::vector<std::string> keys = {"Knight",
                                     "Sorceress",
                                     "LockedStage",
                                     "LoadCompleted",
                                     "LoadFailed",
                                     "SaveCompleted",
                                     "SaveFailed",
                                     "ShareTitle",
                                     "ShareMent",
                                     "AcquiredGold",
                                     "ClearTime",
                                     "KillMonster",
                                     "MaxKill",
                                     "SaveKingdom",
                                     "Death",
                                     "Progress",
                                     "RetryCount",
                                     "LimitRebirth",
                                     "MoreGem",
                                     "Score",
                                     "End1",
                                     "End2",
                                     "NoGold",
                                     "NoGem",
                                     "NoKey",
                                     "FullHP",
                                     "FullMP",
                                     "NoEnemy",
                                     "ProgressNotSaved",
                                     "CompleteAdd",
                                     "Atk",
                                     "Def",
                                     "Health",
                                     "Mana",
                                     "Knockback",
                                     "CriticalChance",
                                     "SkillAttack",
                                     "DamageAbsorption",
                                     "NoMoreItem",
                                     "Locked",
                                     "GetArtifact",
                                     "UpgradeArtifactMsg",
                                     "NoMoreUpgradeArtifact",
                                     "LoadingVideo",
                                     "GetGems",
                                     "GetGold",
                                     "LunarEventReward",
                                     "glovesLabel",
                                     "MushroomTip",
                                     "ScrollTip",
                                     "ShoesTip",
                                     "SwordTip",
                                     "PotionTip",
                                     "BombTip"};
    for (int i = 1; i <= 8; ++i)
        keys.push_back("Grade" + std::to_string(i));
    for (int i = 1; i <= 6; ++i)
        keys.push_back("Hint" + std::to_string(i));
    for (int i = 1; i <= 114; ++i)
        keys.push_back("Dialogue" + std::to_string(i));
    for (int i = 1; i <= 20; ++i)
        keys.push_back("Artifact" + std::to_string(i) + "_Desc");
    return keys;
}

// Counts matches that do not overlap, moving on by the length of what was found. The searched text
// must not be empty, or the search would stay where it is and never end.
std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++n;
    return n;
}

// Colour openers in order, e.g. "[66ff00]", and the closers "[-]".
std::multiset<std::string> ColourOpeners(const std::string& text) {
    // Six hex digits between brackets; the closer "[-]" does not match and is counted separately
    // by the caller.
    static const std::regex opener("\\[[0-9A-Fa-f]{6}\\]");
    // A multiset ignores the order, as a translation may move its coloured words, but still
    // notices a colour used once too often or too seldom.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), opener); it != std::sregex_iterator();
         ++it) {
        std::string code = it->str();
        // Lower case makes "[66FF00]" and "[66ff00]" the same colour.
        for (auto& c : code)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        found.insert(code);
    }
    return found;
}

// Turns UTF-8 into code points. At the first malformed byte it clears valid and returns what it
// has decoded so far, so a caller that ignores the flag works on the beginning of the text.
std::vector<char32_t> DecodeUtf8(const std::string& s, bool* valid) {
    std::vector<char32_t> out;
    *valid = true;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the number of bytes that follow: 0 none, 110 one, 1110 two, 11110
        // three. Anything else, such as a continuation byte standing first, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut off by the end of the text: with two bytes to follow at
        // position 0, the text must be at least three bytes long.
        if (extra < 0 || i + extra >= s.size()) {
            *valid = false;
            return out;
        }
        // The mask keeps the payload of the first byte: 5, 4 or 3 bits for one, two or three
        // following bytes. Each of those adds 6 more: EA B0 80 gives A, then 2B0, then AC00, the
        // first Hangul syllable.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                *valid = false;
                return out;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TEST(Dictionary, HeaderNamesTheTwelveLanguagesInOrder) {
    const auto& d = LoadDictionary();
    std::vector<std::string> expected = {"KEY"};
    expected.insert(expected.end(), kLanguages.begin(), kLanguages.end());
    EXPECT_EQ(d.header, expected);
}

TEST(Dictionary, HasEveryKeyTheGameAsksFor) {
    const auto& d = LoadDictionary();
    for (const auto& key : RequiredKeys())
        EXPECT_EQ(d.texts.count(key), 1u) << "missing key " << key;
}

TEST(Dictionary, EveryTextIsFilledAndValidUtf8) {
    const auto& d = LoadDictionary();
    // Without this the loop over an empty dictionary would check nothing and pass.
    ASSERT_FALSE(d.texts.empty());
    for (const auto& [key, values] : d.texts) {
        for (std::size_t l = 0; l < values.size(); ++l) {
            const std::string& text = values[l];
            // A text of spaces and tabs alone counts as empty.
            EXPECT_NE(text.find_first_not_of(" \t"), std::string::npos)
                << key << " is empty in " << kLanguages[l];
            bool valid = false;
            DecodeUtf8(text, &valid);
            EXPECT_TRUE(valid) << key << " in " << kLanguages[l] << " is not UTF-8";
        }
    }
}

// The game fills "[%1]" and "[%2]" and lets the toolkit colour "[rrggbb]" ... "[-]"; a translation must
// carry the same ones as the English text, and no other placeholder may appear.
TEST(Dictionary, TranslationsKeepTheEnglishPlaceholdersAndColours) {
    const auto& d = LoadDictionary();
    // Matches numbered forms like "[%3]", brace forms like "{0}", and printf forms like "%d", "%@"
    // or "%1$".
    static const std::regex foreign("\\[%[0-9]+\\]|\\{[0-9]+[^}]*\\}|%[sdif@]|%[0-9]\\$");
    for (const auto& [key, values] : d.texts) {
        const std::string& english = values[0];
        for (std::size_t l = 0; l < values.size(); ++l) {
            const std::string& text = values[l];
            const std::string where = key + " in " + kLanguages[l];
            // Only the number of placeholders is compared, not their place, because word order
            // differs between languages.
            EXPECT_EQ(CountOf(text, "[%1]"), CountOf(english, "[%1]")) << where;
            EXPECT_EQ(CountOf(text, "[%2]"), CountOf(english, "[%2]")) << where;
            // The two allowed placeholders would match the pattern themselves, so they are taken
            // out before the search. The English text goes through this check too.
            std::string stripped = std::regex_replace(text, std::regex("\\[%[12]\\]"), "");
            EXPECT_FALSE(std::regex_search(stripped, foreign)) << where << " has a placeholder: " << text;
            EXPECT_EQ(ColourOpeners(text), ColourOpeners(english)) << where;
            EXPECT_EQ(CountOf(text, "[-]"), CountOf(english, "[-]")) << where;
        }
    }
}

TEST(Dictionary, ArtifactDescriptionsCarryTheirFigures) {
    const auto& d = LoadDictionary();
    for (int n = 1; n <= 20; ++n) {
        auto it = d.texts.find("Artifact" + std::to_string(n) + "_Desc");
        ASSERT_NE(it, d.texts.end()) << n;
        // These three artifacts show a second figure. Only the English text is looked at, since
        // the test above holds the other languages to its placeholders.
        const bool twoFigures = n == 11 || n == 15 || n == 16;
        EXPECT_EQ(CountOf(it->second[0], "[%1]"), 1u) << "artifact " << n;
        EXPECT_EQ(CountOf(it->second[0], "[%2]"), twoFigures ? 1u : 0u) << "artifact " << n;
    }
}

TEST(Dictionary, RetryCountHasTheWordTheGameReplaces) {
    const auto& d = LoadDictionary();
    auto it = d.texts.find("RetryCount");
    ASSERT_NE(it, d.texts.end());
    // The word must stand in every column exactly as "Count", even in languages with another
    // script, so a translator must leave it untranslated.
    for (std::size_t l = 0; l < it->second.size(); ++l)
        EXPECT_NE(it->second[l].find("Count"), std::string::npos) << kLanguages[l] << ": " << it->second[l];
}

// A column left in English, or two columns swapped, shows up as texts in the wrong script.
TEST(Dictionary, EachColumnIsWrittenInItsLanguage) {
    const auto& d = LoadDictionary();
    ASSERT_FALSE(d.texts.empty());
    auto inRange = [](char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
    auto hangul = [&](char32_t c) { return inRange(c, 0xAC00, 0xD7A3); };
    // The range covers both hiragana and katakana, whose blocks lie next to each other.
    auto kana = [&](char32_t c) { return inRange(c, 0x3040, 0x30FF); };
    auto han = [&](char32_t c) { return inRange(c, 0x4E00, 0x9FFF); };
    auto cyrillic = [&](char32_t c) { return inRange(c, 0x0400, 0x04FF); };
    struct ScriptRule {
        std::size_t language;
        std::function<bool(char32_t)> belongs;
    };
    // The numbers are positions in kLanguages: Korean, Japanese, the two Chinese columns and
    // Russian. Japanese accepts either script, as a short text may be written in kanji alone. The
    // languages in Latin letters have no rule and are covered by the comparison with English
    // below.
    const ScriptRule rules[] = {
        {1, hangul}, {2, [&](char32_t c) { return kana(c) || han(c); }}, {3, han}, {4, han}, {7, cyrillic}};
    for (const auto& rule : rules) {
        std::size_t inScript = 0;
        for (const auto& [key, values] : d.texts) {
            bool valid = false;
            for (char32_t c : DecodeUtf8(values[rule.language], &valid)) {
                // One fitting letter is enough and the text is counted once, so figures, tags and
                // Latin words inside a translation do no harm.
                if (rule.belongs(c)) {
                    ++inScript;
                    break;
                }
            }
        }
        // At least 80 percent must fit, which leaves room for texts without a letter of the
        // script. Multiplying avoids the rounding of a division: 200 texts need 160.
        EXPECT_GE(inScript * 10, d.texts.size() * 8) << kLanguages[rule.language];
    }
    // Starts after English, which would match itself in every text.
    for (std::size_t l = 1; l < kLanguages.size(); ++l) {
        std::size_t same = 0;
        for (const auto& [key, values] : d.texts)
            same += values[l] == values[0];
        // Up to a tenth may equal the English text, since some words are the same in both
        // languages: with 200 texts, 20 pass and 21 fail.
        EXPECT_LE(same * 10, d.texts.size()) << kLanguages[l] << " repeats the English text too often";
    }
}

} // namespace
