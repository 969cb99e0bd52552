// Labels: colour markup, printed size, and texts that follow the dictionary's language.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/TextMarkup.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace {

using namespace cv;

class LabelTest : public ::testing::Test {
protected:
    // The dictionary and the chosen language are static, so each test starts with them cleared and
    // loads what it needs.
    void SetUp() override {
        Engine::Reset();
        Log::SetEcho(false);
        Log::Clear();
        NullBackends::Install();
        Localization::Clear();
    }
    void TearDown() override { Localization::Clear(); }

    UILabel* MakeLabel(const std::string& text, int size = 20) {
        auto* l = Object::Create("Label")->AddComponent<UILabel>();
        l->text = text;
        l->fontSize = size;
        return l;
    }
};

// The half alpha shows up as 80 in the expected colours. A six-digit tag changes the colour and
// keeps this alpha, while an eight-digit tag brings its own, as in the row that ends in 40.
const Color kBase{1, 1, 1, 0.5f};

TEST(TextMarkupTest, ColourTagsSplitTheTextIntoRuns) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> runs; // text, RRGGBBAA
    };
    const Case cases[] = {
        {"plain", {{"plain", "FFFFFF80"}}},
        {"[ff0000]red[-] back", {{"red", "FF000080"}, {" back", "FFFFFF80"}}},
        {"[FFFF00]Bat\n[-]Atk : 5", {{"Bat\n", "FFFF0080"}, {"Atk : 5", "FFFFFF80"}}},
        {"[ff0000]a[00ff00]b[-]c[-]d",
         {{"a", "FF000080"}, {"b", "00FF0080"}, {"c", "FF000080"}, {"d", "FFFFFF80"}}},
        {"[00ff0040]see[-]", {{"see", "00FF0040"}}},
        // Bad markup stays as text.
        {"[zz0000]x", {{"[zz0000]x", "FFFFFF80"}}},
        {"[ff00]x[ff0000", {{"[ff00]x[ff0000", "FFFFFF80"}}},
        {"[b]bold[/b] [c]", {{"[b]bold[/b] [c]", "FFFFFF80"}}},
        {"100%[-] done", {{"100% done", "FFFFFF80"}}},
    };
    // Tags nest: after "[ff0000]a[00ff00]b", the first [-] goes back to red and the second to the
    // base colour. A [-] with nothing open is dropped without splitting the text, so "100%[-]
    // done" stays one run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto runs = ParseTextMarkup(c.text, kBase);
        // Stops the row before the loop below reads past the end of the shorter list.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_EQ(FormatColorHex(runs[i].color), c.runs[i].second);
        }
    }
    EXPECT_EQ(StripTextMarkup("[ff0000]Gold[-] +5%"), "Gold +5%");
}

TEST_F(LabelTest, MarkupIsLeftOutOfThePrintedSize) {
    UILabel* marked = MakeLabel("[ff0000]abc[-]");
    UILabel* plain = MakeLabel("abc");
    EXPECT_FLOAT_EQ(marked->PrintedSize().width, plain->PrintedSize().width);
    EXPECT_FLOAT_EQ(plain->PrintedSize().width, 3 * 0.55f * 20);
    // A tag with only four digits is plain text, so its 6 characters are measured along with
    // "abc", 9 in all.
    UILabel* bad = MakeLabel("[ff00]abc");
    EXPECT_FLOAT_EQ(bad->PrintedSize().width, 9 * 0.55f * 20);
}

TEST_F(LabelTest, PrintedWidthGrowsWithTheTextAndLinesAddHeight) {
    UILabel* l = MakeLabel("", 30);
    // Starts below zero so that the empty text, whose width may be 0, passes the strict
    // comparison.
    float last = -1;
    for (const char* text : {"", "a", "ab", "abc def",
                             "\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA"
                             "\xB0\x80\xEA\xB0\x80"}) {
        l->text = text;
        float w = l->PrintedSize().width;
        EXPECT_GT(w, last) << text;
        last = w;
    }
    l->text = "one\ntwo";
    EXPECT_FLOAT_EQ(l->PrintedSize().height, 60);
    // The width is that of the widest line, three characters, and not the sum of both lines.
    EXPECT_FLOAT_EQ(l->PrintedSize().width, 3 * 0.55f * 30);
    // Text and font size are plain fields, so the printed size has to follow a change without any
    // further call.
    l->fontSize = 40;
    EXPECT_FLOAT_EQ(l->PrintedSize().width, 3 * 0.55f * 40);
    // A wrap width of four characters puts ten on three lines.
    l->fontSize = 30;
    l->maxWidth = 4 * 0.55f * 30;
    l->text = "abcdefghij";
    // Without a space to break at, the word is cut into 4, 4 and 2 characters: three lines of 30.
    EXPECT_FLOAT_EQ(l->PrintedSize().height, 90);
    EXPECT_FLOAT_EQ(l->PrintedSize().width, 4 * 0.55f * 30);
}

// After the key column come twelve languages. The rows cover a comma, doubled quotes and a real
// line break inside quotes, as well as empty fields. In the Korean greeting the file holds a
// backslash and an n, not a line break.
const char* kDictionary =
    "KEY,English,Korean,Japanese,ChineseTraditional,ChineseSimplified,Portuguese,German,Russian,Vietnamese,"
    "Spanish,Italian,Turkish\r\n"
    "NoGold,Not enough gold,gold-ko,gold-ja,gold-tw,gold-cn,gold-pt,Kein "
    "Gold,gold-ru,gold-vi,gold-es,gold-it,gold-tr\r\n"
    "Greeting,\"Hello, hero\",\"Two\\nlines\",\"Say \"\"hi\"\"\",,,,,,,,,\r\n"
    "Multi,\"first\nsecond\",k,j,t,s,p,g,r,v,e,i,u\r\n";

TEST_F(LabelTest, DictionaryReadsQuotedFieldsAndLineBreaks) {
    ASSERT_TRUE(Localization::Load(kDictionary));
    EXPECT_EQ(Localization::Languages().size(), 12u);
    EXPECT_EQ(Localization::Languages()[11], "Turkish");
    Localization::SetLanguage("English");
    EXPECT_EQ(Localization::Get("Greeting"), "Hello, hero");
    EXPECT_EQ(Localization::Get("Multi"), "first\nsecond");
    Localization::SetLanguage("Korean");
    // The two characters \n written in the field come back as a real line break.
    EXPECT_EQ(Localization::Get("Greeting"), "Two\nlines");
    Localization::SetLanguage("Japanese");
    EXPECT_EQ(Localization::Get("Greeting"), "Say \"hi\"");
    EXPECT_TRUE(Localization::Has("NoGold"));
    EXPECT_FALSE(Localization::Has("NoKey"));
}

TEST_F(LabelTest, AMissingKeyGivesTheKeyWithOneWarning) {
    ASSERT_TRUE(Localization::Load(kDictionary));
    Localization::SetLanguage("German");
    EXPECT_EQ(Localization::Get("NoKey"), "NoKey");
    // The repeat is deliberate: the second look-up still gives the key but must not log again.
    EXPECT_EQ(Localization::Get("NoKey"), "NoKey");
    int warnings = 0;
    for (auto& e : Log::Entries())
        if (e.level == LogLevel::WARNING && e.text.find("NoKey") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(LabelTest, ABadDictionaryLeavesTheOldOne) {
    ASSERT_TRUE(Localization::Load(kDictionary));
    // Three ways to fail: a quote that never closes, a first column not called KEY, and empty
    // input. Each must be turned down before the loaded table is touched, which the last check
    // confirms.
    EXPECT_FALSE(Localization::Load("KEY,English\nA,\"never closed\n"));
    EXPECT_FALSE(Localization::Load("NAME,English\nA,a\n"));
    EXPECT_FALSE(Localization::Load(""));
    EXPECT_TRUE(Localization::Has("NoGold"));
}

TEST_F(LabelTest, AKeyedLabelReadsItsTextAgainWhenTheLanguageChanges) {
    ASSERT_TRUE(Localization::Load(kDictionary));
    Localization::SetLanguage("English");
    UILabel* shown = MakeLabel("");
    // Setting the key fills the text at once in the current language, without waiting for a frame.
    shown->SetLocalizationKey("NoGold");
    UILabel* hidden = MakeLabel("");
    hidden->SetLocalizationKey("NoGold");
    // Hidden only after its key was set, so it holds the English text and misses the change to
    // German.
    hidden->gameObject->SetActive(false);
    EXPECT_EQ(shown->text, "Not enough gold");

    Localization::SetLanguage("German");
    EXPECT_EQ(shown->text, "Kein Gold");
    // A hidden label catches up when it is shown.
    EXPECT_EQ(hidden->text, "Not enough gold");
    // Becoming active is what makes the label read its key again; no frame or language change is
    // needed.
    hidden->gameObject->SetActive(true);
    EXPECT_EQ(hidden->text, "Kein Gold");

    // Code may set the text; it lasts until the next change.
    shown->text = "custom";
    // German is already the language, so this is no change and the text set by code stays.
    Localization::SetLanguage("German");
    EXPECT_EQ(shown->text, "custom");
    // A real change overwrites the custom text, because the label still has its key.
    Localization::SetLanguage("Korean");
    EXPECT_EQ(shown->text, "gold-ko");
    Value v;
    ASSERT_TRUE(shown->GetProperty("text", v));
    EXPECT_EQ(ValueAsString(v), "gold-ko");
}

TEST_F(LabelTest, ADestroyedLabelIsNoLongerTold) {
    ASSERT_TRUE(Localization::Load(kDictionary));
    Localization::SetLanguage("English");
    UILabel* l = MakeLabel("");
    l->SetLocalizationKey("NoGold");
    Object::Destroy(l->gameObject);
    // Runs a frame so that the label is really gone before the language changes; otherwise the
    // next line would only meet a label waiting to be removed.
    Engine::Frame(1.0 / 60);
    Localization::SetLanguage("German"); // must not reach the freed label
    // There is nothing to compare: the test passes if the change of language gets through without
    // touching freed memory.
    SUCCEED();
}

// A label's outline reaches the frame as wide as the object's scale makes it, in its own colour faded with
// the label's panel; a label without one draws none.
TEST_F(LabelTest, AnOutlineIsDrawnScaledAndFadedWithTheLabel) {
    Object* panel = Object::Create("Panel");
    panel->AddComponent<UIPanel>()->alpha = 0.5f;
    UILabel* label = MakeLabel("Corvane", 40);
    label->gameObject->SetParent(panel);
    label->gameObject->localScale = {2, 2, 1};
    label->outline = 3;
    label->outlineColor = Color(0.1f, 0.2f, 0.3f, 0.8f);
    DrawList list;
    // Collects straight from the label into a list of its own, so no renderer or frame is needed.
    label->CollectDraw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawText& d = list.Items()[0].text;
    // Outline 3 times scale 2 is 6. The outline's alpha of 0.8 times the panel's 0.5 is 0.4, while
    // its red, green and blue stay as they were set.
    EXPECT_FLOAT_EQ(d.outline, 6);
    EXPECT_EQ(d.outlineColor, Color(0.1f, 0.2f, 0.3f, 0.4f));

    UILabel* plain = MakeLabel("Corvane", 40);
    DrawList bare;
    plain->CollectDraw(bare);
    ASSERT_EQ(bare.Items().size(), 1u);
    EXPECT_EQ(bare.Items()[0].text.outline, 0);
}

TEST_F(LabelTest, SpriteFillIsClampedToZeroToOne) {
    auto* s = Object::Create("Bar")->AddComponent<UISprite>();
    struct Case {
        float in, out;
    };
    // NaN needs its own row because every ordered comparison with it is false, so a clamp built
    // only on comparisons could let it through. It has to end as 0.
    for (Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.5f, 1},
                   Case{std::nanf(""), 0}}) {
        s->SetFillAmount(c.in);
        EXPECT_EQ(s->fillAmount(), c.out) << c.in;
    }
    s->SetFillAmount(0.4f);
    Value v;
    ASSERT_TRUE(s->GetProperty("fill", v));
    // The property gives the number in another type, so it is cast back and compared with a
    // tolerance.
    EXPECT_FLOAT_EQ(static_cast<float>(*ValueAsNumber(v)), 0.4f);
}

TEST_F(LabelTest, ATextureWidgetKeepsItsResourceNameEvenWithoutTheArt) {
    auto* t = Object::Create("Texture")->AddComponent<UITexture>();
    t->SetTexture("texture/item/Sword_3");
    // The art is not available here, so the texture is null, but the path must survive so that it
    // can still be read back. The short name is the part after the last slash.
    EXPECT_EQ(t->mainTexture(), nullptr);
    EXPECT_EQ(t->texturePath(), "texture/item/Sword_3");
    EXPECT_EQ(t->textureName(), "Sword_3");
    Value v;
    ASSERT_TRUE(t->GetProperty("texture", v));
    EXPECT_EQ(ValueAsString(v), "texture/item/Sword_3");
    // Clearing drops the name as well, which is otherwise kept even when no texture was found.
    t->ClearTexture();
    EXPECT_EQ(t->textureName(), "");
}

} // namespace
