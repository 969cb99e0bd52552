// Framed sprites take their cut from the skin's table and report the room inside their border; labels
// with a box shrink or wrap to stay inside it, as the headless measure sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/null/NullBackends.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/TextFit.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"
#include "platform/ui/SkinSlices.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {

using namespace cv;

// Width of one character per unit of font size. All the expected sizes below rest on it.
constexpr float kAdvance = NullRenderBackend::kAdvancePerSize;

class FramesAndFitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::SetEcho(false);
        Log::Clear();
        backends = NullBackends::Install();
        Engine::SetRenderer(&Display::RenderFrame);
        Resources::SetRoot(CORVANE_ASSET_DIR);
        // Each line is a name, the border as left, top, right and bottom, and two fill modes. The
        // button's four borders all differ, so swapping any two of them would change the results
        // below.
        SkinSlices::Load("# the skin\n"
                         "panel 24 24 24 24 tile tile\n"
                         "button 20 16 12 8 tile stretch\n"
                         "texture/other/plate 4 4 4 4 stretch stretch\n");
    }
    // The slice table is static, so it is emptied to keep this skin out of later tests.
    void TearDown() override { SkinSlices::Clear(); }

    UISprite* Frame(const std::string& sprite, Vec2 size, SpriteType type = SpriteType::SLICED) {
        auto* s = Object::Create("Frame")->AddComponent<UISprite>();
        s->spriteName = sprite;
        s->size = size;
        s->type = type;
        return s;
    }
    // Here floor is the smallest font size the fit may go down to, not a rounding step.
    UILabel* Boxed(const std::string& text, int fontSize, Vec2 box, TextFit fit, int floor = 10) {
        auto* l = Object::Create("Label")->AddComponent<UILabel>();
        l->text = text;
        l->fontSize = fontSize;
        l->size = box;
        l->fit = fit;
        l->minFontSize = floor;
        return l;
    }
    // Expects exactly one visible widget, which is why loops hide each widget before making the
    // next. It reads the last frame, so call it again after every Engine::Frame.
    const DrawItem& Only() const {
        EXPECT_EQ(backends.render->LastFrame().Items().size(), 1u);
        return backends.render->LastFrame().Items().front();
    }

    NullBackends backends;
};

TEST_F(FramesAndFitsTest, ASlicedSpriteDrawsWithTheSkinsCutAndItsScale) {
    UISprite* panel = Frame("panel", {600, 400});
    panel->gameObject->localScale = {2, 0.5f, 1}; // a pop-in tween scales the corners with the panel
    Engine::Frame(1.0 / 60);
    const DrawQuad& q = Only().quad;
    // The border stays in the picture's own units, and the object's scale travels beside it in
    // sliceScale. The size is already scaled: 600 x 400 by (2, 0.5) gives 1200 x 200.
    EXPECT_EQ(q.slice, (SpriteSlice{{24, 24, 24, 24}, SliceFill::TILE, SliceFill::TILE}));
    EXPECT_EQ(q.sliceScale, (Vec2{2, 0.5f}));
    EXPECT_EQ(q.size, (Vec2{1200, 200}));

    // The same picture as a plain sprite, a cut of the scene's own, a picture the skin does not know.
    panel->type = SpriteType::SIMPLE;
    Engine::Frame(1.0 / 60);
    EXPECT_FALSE(Only().quad.slice.IsSliced());
    panel->type = SpriteType::SLICED;
    panel->sliceOverride = {{8, 8, 8, 8}, SliceFill::STRETCH, SliceFill::TILE};
    Engine::Frame(1.0 / 60);
    // The scene's own border of 8 wins over the 24 in the skin's table.
    EXPECT_EQ(Only().quad.slice.border.left, 8);
    // An empty override hands the choice back to the table. It has no line for the new sprite
    // name, so the sprite is drawn whole although its type is still SLICED.
    panel->sliceOverride = {};
    panel->spriteName = "cursor";
    Engine::Frame(1.0 / 60);
    EXPECT_FALSE(Only().quad.slice.IsSliced());
}

TEST_F(FramesAndFitsTest, TheContentRectangleIsInsideTheBorderAsDrawn) {
    struct Case {
        const char* name;
        SpriteType type;
        Vec3 scale;
        bool flip;
        // Centre first, then size, both after scaling.
        WidgetRect expected;
    };
    // button: left 20, top 16, right 12, bottom 8, drawn 200 x 100 at (10, 20).
    const Case cases[] = {
        {"plain sprite: all of it", SpriteType::SIMPLE, {1, 1, 1}, false, {{10, 20}, {200, 100}}},
        {"framed", SpriteType::SLICED, {1, 1, 1}, false, {{14, 16}, {168, 76}}},
        {"framed and scaled", SpriteType::SLICED, {2, 2, 1}, false, {{18, 12}, {336, 152}}},
        {"framed and mirrored", SpriteType::SLICED, {1, 1, 1}, true, {{6, 16}, {168, 76}}},
        {"mirrored by a negative scale", SpriteType::SLICED, {-1, 1, 1}, false, {{6, 16}, {168, 76}}},
    };
    // Framed: 200 - 20 - 12 = 168 wide and 100 - 16 - 8 = 76 high. The centre moves right by (20 -
    // 12) / 2 = 4 and down by (16 - 8) / 2 = 4, to (14, 16). Scale 2 doubles size and shift alike,
    // and mirroring turns the shift to the left, giving x = 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UISprite* b = Frame("button", {200, 100}, c.type);
        b->gameObject->localPosition = {10, 20, 0};
        b->gameObject->localScale = c.scale;
        b->flipX = c.flip;
        WidgetRect r = b->ContentRect();
        EXPECT_FLOAT_EQ(r.center.x, c.expected.center.x);
        EXPECT_FLOAT_EQ(r.center.y, c.expected.center.y);
        EXPECT_FLOAT_EQ(r.size.x, c.expected.size.x);
        EXPECT_FLOAT_EQ(r.size.y, c.expected.size.y);
        b->gameObject->SetActive(false);
    }
}

TEST_F(FramesAndFitsTest, TheSliceTableSkipsLinesItCannotReadWithAWarning) {
    // Load returns how many lines it took in. Only the first is good; the others have too few
    // numbers, a negative border, an unknown fill mode, or a word too many.
    EXPECT_EQ(SkinSlices::Load("panel 1 2 3 4 tile tile\n"
                               "short 1 2 3 tile tile\n"
                               "negative -1 2 3 4 tile tile\n"
                               "word 1 2 3 4 tile repeat\n"
                               "extra 1 2 3 4 tile tile more\n"
                               "# panel_dark 1 1 1 1 tile tile\n"),
              1);
    // A bare name in the table is found under texture/ui/.
    EXPECT_NE(SkinSlices::Find("texture/ui/panel"), nullptr);
    EXPECT_EQ(SkinSlices::Find("texture/ui/short"), nullptr);
    EXPECT_EQ(SkinSlices::Find("texture/ui/panel_dark"), nullptr);
    // The loop adds a bool per entry, so each matching warning counts as 1.
    int warnings = 0;
    for (const LogEntry& e : Log::Entries())
        warnings += e.level == LogLevel::WARNING && e.text.find("slices.txt:") != std::string::npos;
    // One for each bad line. The commented line is skipped without a warning.
    EXPECT_EQ(warnings, 4);
}

TEST_F(FramesAndFitsTest, ALabelShrinksOrWrapsToStayInItsBox) {
    struct Case {
        const char* name;
        const char* text;
        int fontSize;
        Vec2 box;
        TextFit fit;
        int floor;
        int drawnSize;   // what it is drawn at
        // Zero means that the text is not wrapped.
        float wrapWidth; // what it wraps at
        int lines;
        bool fits;
    };
    // "Warning! A boss approaches!" is 27 characters: 27 x 0.55 x size wide.
    const char* warning = "Warning! A boss approaches!";
    // The same 27 visible characters with tags added. It must get the same size as the plain text,
    // which fails if the tags are measured.
    const char* marked = "[ff4040]Warning![-] A boss approaches!";
    const Case cases[] = {
        {"fits already", "Paused", 40, {300, 60}, TextFit::SHRINK, 10, 40, 0, 1, true},
        {"the largest size that fits", warning, 48, {460, 80}, TextFit::SHRINK, 10, 30, 0, 1, true},
        {"markup takes no room", marked, 48, {460, 80}, TextFit::SHRINK, 10, 30, 0, 1, true},
        {"the floor, and it overflows", warning, 48, {100, 80}, TextFit::SHRINK, 12, 12, 0, 1, false},
        {"each line must fit", "Boss\napproaches!", 48, {200, 200}, TextFit::SHRINK, 10, 33, 0, 2, true},
        {"wraps at the box's width", warning, 30, {300, 100}, TextFit::WRAP, 10, 30, 300, 2, true},
        // At 40 it takes three lines; at 35 "Warning! A boss" / "approaches!" is 70 tall.
        {"wraps, then shrinks", warning, 40, {300, 70}, TextFit::WRAP, 10, 35, 300, 2, true},
        {"no fit mode: the size stays", warning, 48, {100, 80}, TextFit::NONE, 10, 48, 0, 1, false},
    };
    // Two rows worth tracing: "approaches!" is 11 characters, so 33 gives 199.65 within 200 and 34
    // would give 205.7. In the row that wraps and shrinks, 36 would still fit the width (15
    // characters, 297 units) but two lines would be 72 tall in a box of 70, so 35 is the largest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UILabel* l = Boxed(c.text, c.fontSize, c.box, c.fit, c.floor);
        const FittedText& f = l->Fitted();
        EXPECT_EQ(f.fontSize, c.drawnSize);
        EXPECT_FLOAT_EQ(f.wrapWidth, c.wrapWidth);
        EXPECT_EQ(f.fits, c.fits);
        EXPECT_FLOAT_EQ(l->PrintedSize().height, static_cast<float>(c.lines * c.drawnSize));
        // Rows that overflow only have to say so; their printed size is allowed to be larger than
        // the box.
        if (c.fits) {
            EXPECT_LE(l->PrintedSize().width, c.box.x);
            EXPECT_LE(l->PrintedSize().height, c.box.y);
        }
        Engine::Frame(1.0 / 60);
        // The drawn item must carry the same size and wrap width as Fitted, so measuring and
        // drawing agree.
        EXPECT_EQ(Only().text.size, c.drawnSize);
        EXPECT_FLOAT_EQ(Only().text.maxWidth, c.wrapWidth);
        // Hides the finished label so that the next row's frame holds one item again.
        l->gameObject->SetActive(false);
    }
}

TEST_F(FramesAndFitsTest, AFittedLabelFollowsItsTextAndTheObjectsScale) {
    UILabel* l = Boxed("Stage 1", 40, {200, 60}, TextFit::SHRINK);
    // Seven characters at 40 are 154 units wide, so nothing has to shrink.
    EXPECT_EQ(l->Fitted().fontSize, 40);
    // The text is a plain field and no call announces the change, so the next Fitted has to notice
    // it. 200 / (32 x 0.55) is 11.36, which gives 11.
    l->text = "Stage 1 of the dragon's mountain";
    EXPECT_EQ(l->Fitted().fontSize, 11); // 32 characters in 200 units
    l->gameObject->localScale = {2, 2, 1};
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(Only().text.size, 22); // fitted in the label's own units, then scaled
    Value v;
    ASSERT_TRUE(l->GetProperty("width", v));
    // The width property stays in the label's own units, 193.6 here, and is not doubled by the
    // object's scale.
    EXPECT_FLOAT_EQ(static_cast<float>(*ValueAsNumber(v)), 32 * kAdvance * 11);
}

TEST_F(FramesAndFitsTest, TheHeadlessMeasureWrapsAtSpacesAndBreaksOnlyWhatMust) {
    // Used directly for its measuring; no frame is drawn in this test.
    NullRenderBackend measure;
    struct Case {
        const char* text;
        float maxWidth; // in characters of size 10 (5.5 units each), half a character over
        int lines;
        float widest; // characters
    };
    const Case cases[] = {
        {"the hero walks on", 10, 2, 8}, // "the hero" / "walks on": words stay whole
        {"the hero walks on", 5, 4, 5},  // one word a line
        {"abcdefghij", 4, 3, 4},         // a word wider than the line breaks between characters
        {"go abcdefghij", 4, 4, 4},      // "go" / "abcd" / "efgh" / "ij"
        {"勇者は歩き続け", 3, 3, 3},     // no spaces: any two characters
        {"first line\nsecond", 6, 3, 6}, // "first" / "line" / "second"
        {"fits as it is", 20, 1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The extra half character keeps a line of exactly maxWidth characters from failing
        // through float rounding. A limit of 10 becomes 10.5 x 5.5 = 57.75 units, enough for "the
        // hero" but not for "the hero walks".
        TextSize t = measure.MeasureText(c.text, "enFont", 10, (c.maxWidth + 0.5f) * kAdvance * 10);
        EXPECT_FLOAT_EQ(t.height, static_cast<float>(c.lines * 10));
        // The space at which a line breaks is not counted: "the hero" measures 8 characters, not
        // 9. The Japanese row counts characters and not bytes, so its seven split into 3, 3 and 1.
        EXPECT_FLOAT_EQ(t.width, c.widest * kAdvance * 10);
    }
}

} // namespace
