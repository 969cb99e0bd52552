/*
 * Tests turning label text into pixels, from markup parsing and font choice through layout to the
 * rendered surface, with the real fonts and no window. Most tests build a FontLibrary, hand it to
 * a TextRenderer, lay a string out and then either inspect the lines and pieces or render them and
 * compare pixels. Settings and Log are shared by the whole process and steer or record the font
 * choice, so the fixture resets them around each test. The surfaces Render returns are freed by
 * the tests; the fonts come from the library and are not closed here. The last test goes through
 * the backend's own measuring instead.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace {

using namespace cv;
using namespace cv::sdl;

// Compares row by row, because the pitch may be wider than the pixels and the padding bytes mean
// nothing. Both surfaces must have 4 bytes per pixel. Two nulls count as the same, so a caller
// comparing renders has to check for null first.
bool SameSurface(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b)
        return a == b;
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
            return false;
    return true;
}

// Counts the strongly covered pixels. The highest byte of each 32-bit pixel is taken as alpha, so
// the surface format must keep it there, as ARGB8888 does; 128 itself does not count. Null gives
// 0, which turns a failed render into a failed ink check instead of a crash.
int InkPixels(SDL_Surface* s) {
    int n = 0;
    if (!s)
        return 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            n += (row[x] >> 24) > 128;
    }
    return n;
}

class SdlTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Clear();
        // The fallback test searches the log, so lines left by an earlier test must not be there
        // to satisfy it.
        Log::Clear();
        Log::SetEcho(false);
    }
    // Some tests set font families or load a settings file; without this, tests of other fixtures
    // in the same process would inherit them.
    void TearDown() override { Settings::Clear(); }
};

TEST_F(SdlTextTest, MarkupSplitsIntoColouredRunsAndLines) {
    const Color white(1, 1, 1, 1);
    const Color red = Color::FromBytes(255, 0, 0);
    const Color green = Color::FromBytes(0, 255, 0);
    struct Case {
        const char* text;
        // The outer list holds lines, the inner one the coloured runs of a line; a blank line is
        // an empty inner list.
        std::vector<TextLineRuns> expected;
    };
    // Colours nest like a stack: in the third case red is pushed, then green, the first [-]
    // returns to red and the second to white. A pop with nothing pushed leaves the base colour,
    // and an open colour carries on over a newline.
    const Case cases[] = {
        {"plain", {{{"plain", white}}}},
        {"a[ff0000]b[-]c", {{{"a", white}, {"b", red}, {"c", white}}}},
        {"[ff0000]r[00ff00]g[-]r2[-]w", {{{"r", red}, {"g", green}, {"r2", red}, {"w", white}}}},
        {"one\ntwo", {{{"one", white}}, {{"two", white}}}},
        {"[ff0000]x\ny[-]", {{{"x", red}}, {{"y", red}}}},
        {"a\n\nb", {{{"a", white}}, {}, {{"b", white}}}},
        {"[zz0000] [12]", {{{"[zz0000] [12]", white}}}}, // not tags: printed as they stand
        {"[-]extra pop", {{{"extra pop", white}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseMarkup(c.text, white), c.expected) << c.text;
        // The expected answer is worked out from the text by looking for [ff0000] or [-]. A new
        // case whose only tag is another colour needs this condition widened.
        EXPECT_EQ(HasMarkup(c.text), std::string(c.text).find("[ff0000]") != std::string::npos ||
                                         std::string(c.text).find("[-]") != std::string::npos)
            << c.text;
    }
}

TEST_F(SdlTextTest, FontFieldsMapToFamiliesWithSettingsFirst) {
    EXPECT_EQ(FontLibrary::FamilyFor("enFont"), "Noto Sans");
    EXPECT_EQ(FontLibrary::FamilyFor("krFont"), "Noto Sans CJK KR");
    EXPECT_EQ(FontLibrary::FamilyFor("jaFont"), "Noto Sans CJK JP");
    EXPECT_EQ(FontLibrary::FamilyFor("chFont"), "Noto Sans CJK SC");
    EXPECT_EQ(FontLibrary::FamilyFor(""), "Noto Sans");
    EXPECT_EQ(FontLibrary::FamilyFor("DejaVu Sans"), "DejaVu Sans"); // a family name as it stands
    // Set after the first lookups on purpose: krFont has already answered with its built-in
    // family, so the change below shows that settings are consulted at each call and not just
    // once.
    Settings::Set("fonts.krFont", "DejaVu Sans");
    Settings::Set("fonts.titleFont", "Noto Sans CJK KR");
    EXPECT_EQ(FontLibrary::FamilyFor("krFont"), "DejaVu Sans");
    EXPECT_EQ(FontLibrary::FamilyFor("titleFont"), "Noto Sans CJK KR");
}

TEST_F(SdlTextTest, UnknownFamilyFallsBackToDejaVuSansWithALogLine) {
    FontLibrary fonts;
    const FontFace& face = fonts.Face("No Such Family Anywhere");
    EXPECT_EQ(face.family, "DejaVu Sans");
    EXPECT_NE(face.file.find("DejaVuSans"), std::string::npos);
    EXPECT_TRUE(Log::Contains("No Such Family Anywhere"));
    // The same library must still find a family that exists after one that did not; this needs the
    // Noto CJK fonts installed.
    const FontFace& noto = fonts.Face("Noto Sans CJK KR");
    EXPECT_EQ(noto.family, "Noto Sans CJK KR");
}

// Every character of each language's sample is drawn by the language's font itself, and none comes out
// as that font's missing-glyph box.
TEST_F(SdlTextTest, EveryLanguageSampleRendersRealGlyphs) {
    struct Sample {
        const char* language;
        const char* font;
        const char* text;
    };
    const Sample samples[] = {
        {"English", "enFont", "The quick brown fox"},
        {"German", "enFont", "Größe Übermäßig"},
        {"Portuguese", "enFont", "Ação não é fácil"},
        {"Spanish", "enFont", "Ñandú pingüino"},
        {"Italian", "enFont", "Perché così"},
        {"Russian", "ruFont", "Съешь же ещё этих мягких булок"},
        {"Vietnamese", "commonFont", "Tiếng Việt có dấu ặ ữ ỗ đ"},
        {"Turkish", "commonFont", "Işık ğüşiöç İstanbul"},
        {"Korean", "krFont", "다람쥐 헌 쳇바퀴에 타고파"},
        {"Japanese", "jaFont", "いろはにほへと カタカナ 漢字"},
        {"ChineseSimplified", "chFont", "简体中文测试说明"},
        {"ChineseTraditional", "chFont", "繁體中文測試說明"},
    };
    // With the built-in families, and with those the committed development settings name.
    for (bool developmentSettings : {false, true}) {
        SCOPED_TRACE(developmentSettings ? "development settings" : "built-in families");
        if (developmentSettings) {
            ASSERT_TRUE(Settings::Load(CORVANE_SOURCE_DIR "/settings/development.ini"));
        }
        // Made anew in each pass, after the settings are loaded, so no face found in the first
        // pass can answer for the second.
        FontLibrary fonts;
        TextRenderer renderer(fonts);
        const Color white(1, 1, 1, 1);
        for (const Sample& s : samples) {
            SCOPED_TRACE(s.language);
            const FontFace& face = fonts.Face(FontLibrary::FamilyFor(s.font));
            TTF_Font* font = fonts.Open(face, 32);
            ASSERT_NE(font, nullptr);
            // The font's own missing-glyph rendering: a code point no font has.
            std::string missing;
            AppendUtf8(missing, 0x10FFFD);
            SDL_Surface* tofu =
                renderer.Render(renderer.Layout(missing, s.font, 32, 0, white), LineAlign::LEFT);
            ASSERT_NE(tofu, nullptr);
            EXPECT_GT(InkPixels(tofu), 0); // a real box to compare with
            for (char32_t cp : DecodeUtf8(s.text)) {
                // A space has no ink and would fail the check for it below.
                if (cp == ' ')
                    continue;
                std::string one;
                AppendUtf8(one, cp);
                // Asked of the language's own font, since the renderer may take a missing
                // character from a fallback font, and that glyph would pass both pixel checks
                // below.
                EXPECT_TRUE(FontLibrary::Provides(font, cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
                SDL_Surface* glyph =
                    renderer.Render(renderer.Layout(one, s.font, 32, 0, white), LineAlign::LEFT);
                EXPECT_GT(InkPixels(glyph), 0) << "U+" << std::hex << static_cast<uint32_t>(cp);
                EXPECT_FALSE(SameSurface(glyph, tofu)) << "U+" << std::hex << static_cast<uint32_t>(cp);
                SDL_FreeSurface(glyph);
            }
            SDL_Surface* whole =
                renderer.Render(renderer.Layout(s.text, s.font, 32, 0, white), LineAlign::LEFT);
            EXPECT_GT(InkPixels(whole), 50);
            SDL_FreeSurface(whole);
            SDL_FreeSurface(tofu);
        }
    }
}

TEST_F(SdlTextTest, CharactersTheFontLacksComeFromAFallbackFont) {
    FontLibrary fonts;
    TextRenderer renderer(fonts);
    // Latin font, Korean text: the pieces switch to a font that has the syllables.
    TextLayout layout = renderer.Layout("Gold 골드", "enFont", 32, 0, Color(1, 1, 1, 1));
    // These two size checks must stop the test, because the lines below index into the lists.
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].pieces.size(), 2u);
    EXPECT_EQ(layout.lines[0].pieces[0].text, "Gold ");
    EXPECT_EQ(layout.lines[0].pieces[1].text, "골드");
    EXPECT_TRUE(FontLibrary::Provides(layout.lines[0].pieces[1].font, U'골'));
}

// One font is kept open per face and set to each size in turn: a label laid out after others at other
// sizes must come out as it does from a library that never saw them.
TEST_F(SdlTextTest, ALabelRendersAlikeWhicheverSizesCameBefore) {
    const Color white(1, 1, 1, 1);
    const char* text = "Gold 골드 1,234";
    FontLibrary freshFonts;
    TextRenderer fresh(freshFonts);
    SDL_Surface* expected = fresh.Render(fresh.Layout(text, "enFont", 32, 0, white), LineAlign::LEFT);
    // Needed before any comparison: SameSurface calls two nulls equal, so the test would pass if
    // every render failed.
    ASSERT_NE(expected, nullptr);
    FontLibrary fonts;
    TextRenderer renderer(fonts);
    // Each size is followed by 32 again, so the font goes 12, 32, 57, 32, 32, 32, 20, 32: it is
    // reached from smaller, larger and equal sizes.
    for (int size : {12, 57, 32, 20}) {
        SCOPED_TRACE(size);
        SDL_FreeSurface(renderer.Render(renderer.Layout(text, "enFont", size, 0, white), LineAlign::LEFT));
        SDL_Surface* again = renderer.Render(renderer.Layout(text, "enFont", 32, 0, white), LineAlign::LEFT);
        EXPECT_TRUE(SameSurface(again, expected));
        SDL_FreeSurface(again);
    }
    SDL_FreeSurface(expected);
}

TEST_F(SdlTextTest, WrappingKeepsLinesWithinTheWidth) {
    FontLibrary fonts;
    TextRenderer renderer(fonts);
    struct Case {
        const char* text;
        const char* font;
        int maxWidth;
        // A lower bound, as the exact number of lines depends on the font's widths.
        std::size_t minLines;
    };
    const Case cases[] = {
        {"the hero walks on and the world scrolls past", "enFont", 200, 3},
        {"勇者は歩き続け世界は右から左へ流れていく", "jaFont", 200,
         3}, // no spaces: breaks between characters
        {"short", "enFont", 400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout = renderer.Layout(c.text, c.font, 28, c.maxWidth, Color(1, 1, 1, 1));
        EXPECT_GE(layout.lines.size(), c.minLines);
        for (const TextLine& line : layout.lines)
            EXPECT_LE(line.width, c.maxWidth);
        // The height is whole line skips with nothing added: three lines take three times
        // lineSkip.
        EXPECT_EQ(layout.height, static_cast<int>(layout.lines.size()) * layout.lineSkip);
    }
}

// At every width, a closing mark stays at the end of the line before it instead of opening the next.
TEST_F(SdlTextTest, NoWrappedLineStartsWithAClosingMark) {
    FontLibrary fonts;
    TextRenderer renderer(fonts);
    const std::pair<const char*, const char*> texts[] = {{"长按攻击按钮蓄力，发动强力攻击！", "chFont"},
                                                         {"宝箱だ！タッチするとカギで開く。", "jaFont"},
                                                         {"Hold the attack button to charge!", "enFont"}};
    // Strings and not chars, because the full-width marks take three bytes each in UTF-8.
    const std::string closing[] = {"！", "，", "。", "!", ",", "."};
    for (const auto& [text, font] : texts)
        for (int width = 60; width <= 480; width += 6) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
            TextLayout layout = renderer.Layout(text, font, 28, width, Color(1, 1, 1, 1));
            // Starts at the second line, as the first has no line before it to hold a mark.
            for (std::size_t i = 1; i < layout.lines.size(); ++i) {
                ASSERT_FALSE(layout.lines[i].pieces.empty());
                const std::string& start = layout.lines[i].pieces.front().text;
                // rfind with position 0 tries the start of the string alone: it gives 0 when the
                // line opens with the mark and npos otherwise, without searching the rest.
                for (const std::string& mark : closing)
                    EXPECT_NE(start.rfind(mark, 0), 0u) << start;
            }
        }
}

TEST_F(SdlTextTest, MeasuredSizeIsInCanvasUnitsWhateverTheOutputSize) {
    auto small = SdlRenderBackend::CreateOffscreen(1280, 720);
    auto large = SdlRenderBackend::CreateOffscreen(2560, 1440);
    ASSERT_TRUE(small && large);
    // 2560 / 1280 = 2 output pixels per canvas unit. A width left in output pixels would come out
    // about double in the comparison further down.
    EXPECT_FLOAT_EQ(large->Box().scale, 2.0f);
    const TextSize one = small->MeasureText("[ff0000]Gold[-] 1,234 G", "enFont", 30, 0);
    const TextSize plain = small->MeasureText("Gold 1,234 G", "enFont", 30, 0);
    // Keeps the equalities below from passing on widths of zero.
    EXPECT_GT(one.width, 100);
    EXPECT_FLOAT_EQ(one.width, plain.width); // markup takes no room
    EXPECT_FLOAT_EQ(large->MeasureText("Gold 1,234 G", "enFont", 30, 0).width, plain.width);
    const TextSize two = small->MeasureText("Gold\n1,234 G", "enFont", 30, 0);
    EXPECT_FLOAT_EQ(two.height, 2 * plain.height);
    // The width is that of the widest line and not the sum, so splitting the label makes it
    // narrower.
    EXPECT_LT(two.width, plain.width);
}

} // namespace
