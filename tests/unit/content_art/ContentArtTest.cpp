// The generated art: every texture the game looks up by name exists as an RGBA PNG of the size it is
// drawn at, every monster and item row has its pictures, and the generator is deterministic.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Resource names are resolved below kAssets, while tables and art recipes are read below kSource.
// Artgen() also derives the tool's path from kAssets, so moving that folder moves the place where
// the tool is looked for.
const fs::path kAssets = CORVANE_ASSET_DIR;
const fs::path kSource = CORVANE_SOURCE_DIR;

// A decoded picture with rows packed from the top and four bytes per pixel in the order R, G, B,
// A. The accessors do not check their arguments, so callers keep x below w and y below h.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // The widening to size_t comes before the multiplication, so the index is not computed in int.
    // With w = 100, pixel (2, 1) has its alpha at byte (100 + 2) * 4 + 3 = 411.
    uint8_t Alpha(int x, int y) const { return rgba[(size_t(y) * w + x) * 4 + 3]; }
    // Packs all four channels into one number with red on top, so a single comparison covers
    // colour and alpha. Two fully clear pixels with different stored colours therefore count as
    // different.
    uint32_t Pixel(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    // Counts the pixels whose alpha is exactly 0, stepping from one alpha byte to the next. A
    // half-transparent pixel counts as not transparent.
    double TransparentShare() const {
        size_t n = 0;
        for (size_t i = 3; i < rgba.size(); i += 4)
            n += rgba[i] == 0;
        return double(n) / (double(w) * h);
    }
};

// Reads the file as stored: 8-bit RGBA without conversion, anything else is a failure.
std::optional<Picture> Load(const fs::path& file) {
    // libpng's simplified reader wants the structure zeroed and the version set before the first
    // call.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, file.c_str()))
        return std::nullopt;
    // The stored format has to be noted here because the next line overwrites it with the format
    // asked for. A palette or 16-bit file reports other flags and is turned down at the end.
    bool rgba8 = img.format == PNG_FORMAT_RGBA;
    img.format = PNG_FORMAT_RGBA;
    Picture p;
    p.w = int(img.width), p.h = int(img.height);
    // PNG_IMAGE_SIZE depends on img.format, so the buffer is sized after the format is set. The
    // row stride of 0 in the read below means tightly packed rows, which Picture's index
    // arithmetic relies on.
    p.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, p.rgba.data(), 0, nullptr))
        return std::nullopt;
    // This waits until after the read because png_image_finish_read also releases what the begin
    // call allocated. Returning earlier would need a png_image_free.
    if (!rgba8)
        return std::nullopt;
    return p;
}

fs::path Png(const std::string& resource) { return kAssets / (resource + ".png"); }

// Splits a whole CSV text in one pass. Quoted fields may hold commas and line breaks, so 7,"Sword,
// ""long""" gives the fields 7 and Sword, "long". A file that cannot be opened yields no rows,
// which is why callers check the row count before they trust their loops.
std::vector<std::vector<std::string>> ReadTable(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    // Runs one step past the end with a made-up line feed, so a last row without its own line feed
    // is still stored.
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : '\n';
        if (quoted) {
            // A doubled quote stands for one quote character. The extra ++i skips its second half,
            // which would otherwise close the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field), field.clear();
        } else if (c == '\n') {
            row.push_back(field), field.clear();
            // A blank line arrives here as one empty field and is dropped. The same happens to the
            // made-up final line feed when the text already ends with one.
            if (!(row.size() == 1 && row[0].empty()))
                rows.push_back(row);
            row.clear();
        } else if (c != '\r') {
            // Carriage returns outside quotes are skipped, so tables with either line ending give
            // the same fields.
            field += c;
        }
    }
    return rows;
}

// Strips spaces and tabs only. A text made of nothing else has no first character to keep and
// becomes empty, so the npos positions never reach substr.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The bounds are inclusive, and equal bounds demand an exact size. FixedNames() fills this by
// position, so swapping two of the int fields would compile and silently change what is checked.
struct SizeClass {
    std::string resource;
    int minW, maxW, minH, maxH;
    bool sprite; // sprites stand on a transparent background
};

// Lists the textures whose names do not come from a table, with the size each may have. A name
// added here is checked by the test that follows without further work.
std::vector<SizeClass> FixedNames() {
    std::vector<SizeClass> v;
    for (const char* hero : {"Knight M", "Sorcerer", "Lunar_Knight M", "Lunar_Sorcerer"})
        for (int f = 1; f <= 2; ++f)
            v.push_back({std::string("texture/character/") + hero + "_" + std::to_string(f), 100, 200, 150,
                         170, true});
    for (int f = 1; f <= 2; ++f) {
        v.push_back({"texture/character/Angel_" + std::to_string(f), 100, 200, 120, 170, true});
        v.push_back({"texture/character/Princess_" + std::to_string(f), 100, 200, 150, 170, true});
        v.push_back({"texture/bonfire/bonfire_" + std::to_string(f), 80, 140, 80, 140, true});
    }
    v.push_back({"texture/character/heart", 24, 48, 24, 48, true});
    for (int n = 1; n <= 9; ++n)
        v.push_back({"texture/coin/coin_" + std::to_string(n), 32, 40, 32, 40, true});
    for (const char* p : {"gem", "key", "hp_potion", "mana_potion"})
        v.push_back({std::string("texture/pickup/") + p, 40, 48, 40, 48, true});
    v.push_back({"texture/pickup/used_key", 40, 48, 40, 48, true});
    v.push_back({"texture/chest/chest_closed", 80, 112, 64, 112, true});
    v.push_back({"texture/chest/chest_open", 80, 112, 64, 112, true});
    for (int n = 1; n <= 20; ++n)
        v.push_back({"texture/artifact/" + std::to_string(n), 48, 96, 48, 96, true});
    for (int n = 1; n <= 12; ++n) {
        v.push_back({"texture/map/stage" + std::to_string(n), 1280, 1280, 720, 720, false});
        v.push_back({"texture/map/stage" + std::to_string(n) + "_sky", 1280, 1280, 720, 720, false});
        char menu[64];
        // The number is padded to three digits, so stage 1 asks for bg16_background_001 and stage
        // 12 for bg16_background_012.
        std::snprintf(menu, sizeof menu, "texture/map_nocolor/bg16_background_%03d", n);
        v.push_back({menu, 1280, 1280, 720, 720, false});
    }
    for (int n = 1; n <= 10; ++n)
        v.push_back({"texture/tile/tile" + std::to_string(n), 128, 128, 128, 128, false});
    v.push_back({"texture/sk_sword", 64, 128, 64, 128, true});
    v.push_back({"texture/sk_fire", 64, 128, 64, 128, true});
    // The numbering has holes: 2 and 8 are not in the list, so no picture is demanded for them
    // here. The others are padded to two digits, as in Boss_effect_01.
    for (int n : {1, 3, 4, 5, 6, 7, 9, 10, 11, 12}) {
        char be[64];
        std::snprintf(be, sizeof be, "texture/BossEffect/Boss_effect_%02d", n);
        v.push_back({be, 48, 400, 48, 300, true});
    }
    // With sprite set to false these are held to their size alone, so their corners may be opaque.
    // The same goes for the panels, bars and the cursor below.
    for (const char* b : {"button", "button_pressed", "button_disabled", "button_green", "button_red"})
        v.push_back({std::string("texture/ui/") + b, 120, 200, 32, 64, false});
    for (const char* p : {"panel",         "panel_dark",     "panel_light",
                          "dialog",        "slot",           "slot_selected",
                          "bar_frame",     "bar_hp",         "bar_mp",
                          "bar_charge",    "mini_hp_frame",  "mini_hp",
                          "button_round",  "button_attack",  "button_skill",
                          "speech_bubble", "banner_warning", "tab",
                          "tab_selected",  "stage_node",     "stage_node_locked"})
        v.push_back({std::string("texture/ui/") + p, 8, 400, 8, 400, false});
    v.push_back({"texture/ui/cursor", 48, 160, 48, 160, false});
    for (const char* i :
         {"icon_gold",      "icon_gem",     "icon_key",         "icon_hp_potion",  "icon_mana_potion",
          "icon_lightning", "icon_special", "icon_pause",       "icon_options",    "icon_sound_on",
          "icon_sound_off", "icon_music",   "icon_close",       "icon_arrow_left", "icon_arrow_right",
          "icon_lock",      "icon_star",    "icon_check",       "icon_auto",       "icon_fast",
          "icon_shop",      "icon_trophy",  "icon_leaderboard", "icon_video",      "icon_retry",
          "icon_home",      "icon_cloud",   "icon_share",       "icon_exit"})
        v.push_back({std::string("texture/ui/") + i, 32, 64, 32, 64, true});
    for (const char* p : {"fireball_1", "fireball_2", "bomb_1", "meteor", "hornshot_1", "bossfire_1"})
        v.push_back({std::string("texture/projectile/") + p, 32, 128, 32, 128, true});
    return v;
}

// The trace puts the resource name into each failure message. A picture that does not load ends
// the test at once, since the lines below dereference it, while a wrong size is reported and the
// loop goes on.
TEST(ContentArt, EveryNamedTextureIsAnRgbaPngOfItsSizeClass) {
    for (const auto& e : FixedNames()) {
        SCOPED_TRACE(e.resource);
        auto pic = Load(Png(e.resource));
        ASSERT_TRUE(pic) << "missing or not an 8-bit RGBA PNG";
        EXPECT_GE(pic->w, e.minW);
        EXPECT_LE(pic->w, e.maxW);
        EXPECT_GE(pic->h, e.minH);
        EXPECT_LE(pic->h, e.maxH);
        // A 40 by 40 coin has 1600 pixels, so more than 128 of them must be fully clear. The
        // corner check also catches a picture whose holes lie inside but whose background is
        // filled.
        if (e.sprite) {
            EXPECT_GT(pic->TransparentShare(), 0.08) << "a sprite needs a transparent background";
            EXPECT_EQ(pic->Alpha(0, 0), 0) << "the corner of a sprite should be transparent";
        }
    }
}

TEST(ContentArt, BackgroundsAreOpaqueAndRepeatLeftToRight) {
    // The stage's far scenery scrolls two copies edge to edge and the ground strips repeat: the seam between
    // the last and first art column must be no harsher than the picture's own column-to-column changes. The
    // still sky behind the far scenery is opaque, so is what the player sees through its clear parts; the
    // far scenery is opaque along its bottom, where the ground meets it.
    std::vector<std::pair<std::string, int>> names; // resource, art pixel size
    // The 4 says that one art pixel covers 4 by 4 picture pixels. The seam check below uses it as
    // its step, so that it compares art columns and not copies of the same one.
    for (int n = 1; n <= 12; ++n)
        names.push_back({"texture/map/stage" + std::to_string(n), 4});
    for (int n = 1; n <= 10; ++n)
        names.push_back({"texture/tile/tile" + std::to_string(n), 4});
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        auto sky = Load(Png("texture/map/stage" + std::to_string(n) + "_sky"));
        ASSERT_TRUE(sky);
        // Comparing with exactly 0.0 is sound because the share is 0 divided by the pixel count
        // when no pixel is fully clear.
        EXPECT_EQ(sky->TransparentShare(), 0.0);
        auto far = Load(Png("texture/map/stage" + std::to_string(n)));
        ASSERT_TRUE(far);
        // One sample per art pixel along the bottom row is enough: a 1280 wide picture gives 320
        // of them.
        for (int x = 0; x < far->w; x += 4)
            EXPECT_EQ(far->Alpha(x, far->h - 1), 255) << x;
        char menu[64];
        std::snprintf(menu, sizeof menu, "texture/map_nocolor/bg16_background_%03d", n);
        auto whole = Load(Png(menu)); // the two painted together
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->TransparentShare(), 0.0);
    }
    for (const auto& [res, px] : names) {
        SCOPED_TRACE(res);
        auto pic = Load(Png(res));
        ASSERT_TRUE(pic);
        // Finding the folder at position 0 means the name starts with it. The ground strips may
        // have no clear pixel, whereas the far scenery in the same list may.
        if (res.find("texture/tile/") == 0) {
            EXPECT_EQ(pic->TransparentShare(), 0.0);
        }
        // Gives the share of sampled rows in which two columns differ, from 0 to 1. A 128 high
        // tile is sampled in 32 rows and a 720 high stage in 180. A pixel either matches or not;
        // the size of the colour difference plays no part.
        auto columnDiff = [&](int a, int b) {
            int diff = 0;
            for (int y = 0; y < pic->h; y += px)
                diff += pic->Pixel(a, y) != pic->Pixel(b, y);
            return double(diff) / (pic->h / px);
        };
        double inner = 0;
        int pairs = 0;
        // Compares the two picture columns on either side of each inner border between art pixels.
        // For a 128 wide tile x runs from 4 to 120, which makes 30 pairs. The picture must be
        // wider than two art pixels, or there would be no pair to average.
        for (int x = px; x + px < pic->w; x += px)
            inner += columnDiff(x - 1, x), ++pairs;
        inner /= pairs;
        // The last and first columns are the ones that touch when copies stand side by side. With
        // an inner average of 0.10 the seam may differ in up to 35 % of the rows. The added 0.05
        // leaves a completely even tile one differing row out of 32.
        EXPECT_LE(columnDiff(pic->w - 1, 0), inner * 3 + 0.05) << "visible seam when repeated";
    }
}

// The skin's frames are drawn nine-slice with the cuts in texture/ui/slices.txt: every frame has one, its
// sides are the same all along (so they repeat without a seam), a repeated middle meets itself without a
// seam, and a stretched middle is flat (stretching anything else would show).
TEST(ContentArt, EveryFrameOfTheSkinIsCutForNineSlice) {
    // Maps a frame's name to all words of its line, the name included. Word 0 is the name, words 1
    // to 4 are the left, top, right and bottom cuts, and word 6 says how the middle is filled.
    std::map<std::string, std::vector<std::string>> cuts;
    std::ifstream slices(kAssets / "texture/ui/slices.txt");
    ASSERT_TRUE(slices);
    for (std::string line; std::getline(slices, line);) {
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        // The emptiness test must come first, because a blank line has no word whose first
        // character could be looked at. If a name is listed twice, the later line wins.
        if (!w.empty() && w[0][0] != '#')
            cuts[w[0]] = w;
    }
    // Opening this file is not checked here. If it is missing the loop finds no frame, and the
    // count at the end of the test fails.
    std::ifstream skin(kSource / "assets/art/ui/skin.txt");
    int frames = 0;
    for (std::string line; std::getline(skin, line);) {
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind >> name) || kind != "frame")
            continue;
        ++frames;
        SCOPED_TRACE(name);
        ASSERT_TRUE(cuts.count(name)) << "no cut in slices.txt";
        const auto& c = cuts[name];
        // The words are read by index from here on, so a line with a missing or extra word has to
        // stop the test first.
        ASSERT_EQ(c.size(), 7u);
        const int left = std::stoi(c[1]), top = std::stoi(c[2]), right = std::stoi(c[3]),
                  bottom = std::stoi(c[4]);
        auto pic = Load(Png("texture/ui/" + name));
        ASSERT_TRUE(pic);
        // At least one pixel must remain between the borders in each direction. The comparisons
        // below take the middle's first pixel at (left, top) as their reference.
        ASSERT_GT(pic->w - left - right, 0);
        ASSERT_GT(pic->h - top - bottom, 0);
        // Both are the first coordinate past the middle. A 48 wide frame with 8 pixel cuts has its
        // middle in columns 8 to 39 and x1 = 40.
        const int x1 = pic->w - right, y1 = pic->h - bottom; // where the far borders begin
        // The top and bottom borders are compared with their own first column at five rows: the
        // outer edge, the centre and the inner edge of the top border, then the inner and outer
        // edge of the bottom one. For a 48 high frame with 8 pixel cuts these are rows 0, 4, 7, 40
        // and 47. The second loop does the same for the left and right borders.
        int changes = 0;
        for (int x = left + 1; x < x1; ++x)
            for (int y : {0, top / 2, top - 1, y1, pic->h - 1})
                changes += pic->Pixel(x, y) != pic->Pixel(left, y);
        for (int y = top + 1; y < y1; ++y)
            for (int x : {0, left / 2, left - 1, x1, pic->w - 1})
                changes += pic->Pixel(x, y) != pic->Pixel(x, top);
        EXPECT_EQ(changes, 0) << "a side changes along its length";
        if (c[6] == "stretch") {
            int spots = 0;
            for (int y = top; y < y1; ++y)
                for (int x = left; x < x1; ++x)
                    spots += pic->Pixel(x, y) != pic->Pixel(left, top);
            EXPECT_EQ(spots, 0) << "a stretched middle must be flat";
        } else {
            // Repeated side by side and one above the other: the seam differs no more than the middle's
            // own neighbouring columns and rows do.
            auto columns = [&](int a, int b) {
                // Counts differing pixels within the middle's rows only, since the borders are not
                // part of what is repeated here.
                int d = 0;
                for (int y = top; y < y1; ++y)
                    d += pic->Pixel(a, y) != pic->Pixel(b, y);
                return d;
            };
            auto rows = [&](int a, int b) {
                int d = 0;
                for (int x = left; x < x1; ++x)
                    d += pic->Pixel(x, a) != pic->Pixel(x, b);
                return d;
            };
            // The limit is the harshest step found inside the middle, not the average used for the
            // backgrounds. A middle one pixel wide has no inner step, but its seam then compares a
            // column with itself and gives 0.
            int worstColumn = 0, worstRow = 0;
            for (int x = left + 1; x < x1; ++x)
                worstColumn = std::max(worstColumn, columns(x - 1, x));
            for (int y = top + 1; y < y1; ++y)
                worstRow = std::max(worstRow, rows(y - 1, y));
            EXPECT_LE(columns(x1 - 1, left), worstColumn) << "a seam between repeated middles";
            EXPECT_LE(rows(y1 - 1, top), worstRow) << "a seam between repeated middles";
        }
    }
    // Keeps the test from passing on a skin file that is missing or no longer has lines starting
    // with "frame".
    EXPECT_GE(frames, 20);
}

// Joins the source table to the built pictures through the name in the second column. at(1) throws
// on a row that is too short, which fails the test instead of reading past the row.
TEST(ContentArt, EveryMonsterRowHasBothWalkFrames) {
    auto rows = ReadTable(kSource / "assets/tables/monster.csv");
    ASSERT_GE(rows.size(), 120u);
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string name = Trim(rows[r].at(1));
        SCOPED_TRACE(name);
        // Each tenth row is a boss, so with rows counted from 0 these are 9, 19 and so on up to
        // 119 in a table of 120.
        bool boss = r % 10 == 9;
        for (int f = 1; f <= 2; ++f) {
            auto pic = Load(Png("texture/monster/" + name + "_" + std::to_string(f)));
            ASSERT_TRUE(pic) << "frame " << f;
            // A boss is measured by its longer side, whichever that is. An ordinary monster needs
            // 100 pixels on one side only, but has a separate upper limit for each side.
            int big = std::max(pic->w, pic->h);
            if (boss) {
                EXPECT_GE(big, 224);
                EXPECT_LE(big, 288);
            } else {
                // Ordinary monsters stand up to 160 px; long beasts may be a little wider.
                EXPECT_GE(big, 100);
                EXPECT_LE(pic->h, 160);
                EXPECT_LE(pic->w, 172);
            }
            EXPECT_GT(pic->TransparentShare(), 0.1);
        }
        // Both frames can be dereferenced without a check, because the loop above has already
        // ended the test if either failed to load.
        auto a = Load(Png("texture/monster/" + name + "_1")), b = Load(Png("texture/monster/" + name + "_2"));
        EXPECT_NE(a->rgba, b->rgba) << "the two walk frames should differ";
    }
}

// Uses the complete pixel data of the first walk frame as the map key, so this catches identical
// pictures and not merely similar ones.
TEST(ContentArt, TheTwelveBossesLookDistinct) {
    auto rows = ReadTable(kSource / "assets/tables/monster.csv");
    std::map<std::vector<uint8_t>, std::string> seen;
    for (size_t r = 9; r < rows.size(); r += 10) {
        std::string name = Trim(rows[r].at(1));
        auto pic = Load(Png("texture/monster/" + name + "_1"));
        ASSERT_TRUE(pic) << name;
        // emplace keeps the older entry when the key exists, so it->second names the earlier boss
        // with the same picture.
        auto [it, fresh] = seen.emplace(pic->rgba, name);
        EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
    }
}

TEST(ContentArt, EveryItemAndFoodRowHasItsPicture) {
    const std::pair<const char*, const char*> tables[] = {{"assets/tables/item.csv", "texture/item/"},
                                                          {"assets/tables/food.csv", "texture/food/"}};
    for (const auto& [table, folder] : tables) {
        auto rows = ReadTable(kSource / table);
        // A table that cannot be read comes back empty, and the loop below would then pass without
        // looking at a single picture.
        ASSERT_FALSE(rows.empty()) << table;
        for (const auto& row : rows) {
            std::string name = Trim(row.at(1));
            SCOPED_TRACE(folder + name);
            auto pic = Load(Png(folder + name));
            ASSERT_TRUE(pic);
            EXPECT_EQ(pic->w, pic->h);
            EXPECT_GE(pic->w, 64);
            EXPECT_LE(pic->w, 96);
            EXPECT_GT(pic->TransparentShare(), 0.1);
        }
    }
}

// directory_iterator gives its entries in no particular order, so the names are sorted to make
// positions meaningful. The sort goes by bytes, which would put "10" before "2". Subfolders are
// not entered.
std::vector<std::string> FolderStems(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(kAssets / folder))
        if (e.path().extension() == ".png")
            out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Position and digit must agree: the first name in sorted order has '1' as its fifth character and
// the sixth has '6'. The length is checked before that character is read.
TEST(ContentArt, SpecialItemsCarryTheirKindDigitAtTheFifthCharacterInSortedOrder) {
    auto names = FolderStems("texture/special");
    ASSERT_EQ(names.size(), 6u);
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_GE(names[i].size(), 5u);
        EXPECT_EQ(names[i][4], char('1' + i)) << names[i];
        EXPECT_TRUE(Load(kAssets / "texture/special" / (names[i] + ".png"))) << names[i];
    }
}

// "chest_closed" sorts before "chest_open", which makes the closed chest index 0. The exact counts
// matter as much as the names, since one more PNG in the folder could shift the positions.
TEST(ContentArt, FolderListsComeInTheOrderTheGameIndexesThem) {
    auto chests = FolderStems("texture/chest");
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_NE(chests[0].find("closed"), std::string::npos);
    EXPECT_NE(chests[1].find("open"), std::string::npos);
    // Five scenery kinds, each with its own break effect.
    auto deco = FolderStems("texture/deco");
    ASSERT_EQ(deco.size(), 5u);
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(fs::exists(Png("texture/fx/FX_Destroy00" + std::to_string(k) + "_1")));
}

TEST(ContentArt, EveryEffectTemplateHasItsFramesListed) {
    std::ifstream in(kAssets / "texture/fx/effects.csv");
    ASSERT_TRUE(in);
    std::map<std::string, int> frames;
    std::string line;
    // The first line holds the column titles and is thrown away; std::stoi would throw on its
    // count column.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::string name, count;
        std::getline(ss, name, ',');
        std::getline(ss, count, ',');
        frames[name] = std::stoi(count);
    }
    // These are names without their folder, while the list in effects.csv carries "texture/fx/" in
    // front, which the lookup below adds.
    std::vector<std::string> played = {
        "FX_Attack", "FX_Attack_Way", "FX_Ghost",    "FX_BossDeath",   "FX_Explosion",   "FX_Heal",
        "FX_Jump",   "FX_Lightning",  "FX_Artifact", "FX_HiddenJewel", "FX_UseArtifact", "effect02",
        "effect03",  "effect05_01",   "effect05_02", "effect05_03",    "effect07",       "effect08"};
    for (int k = 1; k <= 5; ++k)
        played.push_back("FX_Destroy00" + std::to_string(k));
    for (const auto& name : played) {
        SCOPED_TRACE(name);
        auto it = frames.find("texture/fx/" + name);
        ASSERT_NE(it, frames.end());
        EXPECT_GE(it->second, 2) << "an effect is an animation";
        // Frames are numbered from 1 up to and including the listed count, so a count of 3 demands
        // _1, _2 and _3.
        for (int f = 1; f <= it->second; ++f) {
            auto pic = Load(Png("texture/fx/" + name + "_" + std::to_string(f)));
            ASSERT_TRUE(pic) << "frame " << f;
            EXPECT_LT(pic->TransparentShare(), 1.0) << "frame " << f << " is empty";
            EXPECT_GT(pic->TransparentShare(), 0.05) << "frame " << f << " should stand on transparency";
        }
    }
}

// Expects the tool beside the asset folder: /build/assets leads to /build/tools/artgen/artgen. The
// asset path must have no trailing slash, because parent_path() would then only remove the slash.
fs::path Artgen() { return kAssets.parent_path() / "tools/artgen/artgen"; }

// The arguments go to the shell as they are, so callers put quotes around each path. The result is
// the raw status of std::system: 0 means success, and other values should not be read as the
// tool's exit code. The tool's messages are discarded.
int RunArtgen(const std::string& args) {
    std::string cmd = "\"" + Artgen().string() + "\" " + args + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

// Maps each file's path relative to root to its bytes, so trees in different places can be
// compared directly. Folders are left out, and an empty one makes no difference.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        out[fs::relative(e.path(), root).generic_string()] = ss.str();
    }
    return out;
}

// Gives each test a scratch folder of its own. The process id and the test's name are part of the
// folder's name, so tests running at the same time do not write into each other's output.
class ArtgenRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a tool that has not been
        // built is reported once and by its path.
        ASSERT_TRUE(fs::exists(Artgen())) << Artgen();
        tmp = fs::temp_directory_path() / ("corvane_artgen_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left behind by an interrupted run may already have
        // this name and must be emptied first.
        fs::remove_all(tmp);
        fs::create_directories(tmp);
    }
    void TearDown() override { fs::remove_all(tmp); }
    fs::path tmp;
};

TEST_F(ArtgenRun, SameSourcesGiveTheSameBytes) {
    std::string art = "\"" + (kSource / "assets/art").string() + "\"";
    std::string tables = " --tables \"" + (kSource / "assets/tables").string() + "\"";
    ASSERT_EQ(RunArtgen(art + " \"" + (tmp / "a").string() + "\"" + tables), 0);
    ASSERT_EQ(RunArtgen(art + " \"" + (tmp / "b").string() + "\"" + tables), 0);
    auto a = ReadTree(tmp / "a"), b = ReadTree(tmp / "b");
    // Two runs that wrote nothing would also be equal, so a real amount of output is demanded
    // first.
    EXPECT_GT(a.size(), 500u);
    ASSERT_EQ(a.size(), b.size());
    // With equal counts, finding each file of a in b also rules out extra files in b. count() is
    // asked first so that b[name] does not insert an empty entry.
    for (const auto& [name, bytes] : a)
        EXPECT_TRUE(b.count(name) && b[name] == bytes) << name;
}

TEST_F(ArtgenRun, NamesFromTheTablesNeedNoArtOfTheirOwn) {
    // A monster the rules have never heard of, with a comma in its quoted name, and an item of a kind
    // without a line still get pictures: the stage family and the fallback template cover them.
    fs::create_directories(tmp / "tables");
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the tool reads it. The second row ends in a carriage return and line feed, so both line
    // endings are covered.
    std::ofstream(tmp / "tables/monster.csv") << "1000,\"Bat, Elder\",1,8,0,0,40,5,200\n"
                                                 "1001,Quux Wobbler,2,8,0,0,43,5,200\r\n";
    std::ofstream(tmp / "tables/item.csv") << "2000,\"Odd \"\"Thing\"\"\",9,0,1,2,0,0,0,0,100\n";
    ASSERT_EQ(RunArtgen("\"" + (kSource / "assets/art").string() + "\" \"" + (tmp / "out").string() +
                        "\" --tables \"" + (tmp / "tables").string() + "\""),
              0);
    for (const char* res :
         {"texture/monster/Bat, Elder_1", "texture/monster/Bat, Elder_2", "texture/monster/Quux Wobbler_1",
          "texture/monster/Quux Wobbler_2", "texture/item/Odd \"Thing\""})
        EXPECT_TRUE(Load(tmp / "out" / (std::string(res) + ".png"))) << res;
}

// Both runs write into the same output folder; with a fresh one for the second run the old picture
// could not be there anyway.
TEST_F(ArtgenRun, ARenamedRowLeavesNoStalePicture) {
    fs::create_directories(tmp / "tables");
    std::string run = "\"" + (kSource / "assets/art").string() + "\" \"" + (tmp / "out").string() +
                      "\" --tables \"" + (tmp / "tables").string() + "\"";
    std::ofstream(tmp / "tables/monster.csv") << "1000,Old Name,1,8,0,0,40,5,200\n";
    ASSERT_EQ(RunArtgen(run), 0);
    // Shows that the first run really made the picture, without which its absence later would
    // prove nothing.
    ASSERT_TRUE(fs::exists(tmp / "out/texture/monster/Old Name_1.png"));
    std::ofstream(tmp / "tables/monster.csv") << "1000,New Name,1,8,0,0,40,5,200\n";
    ASSERT_EQ(RunArtgen(run), 0);
    EXPECT_FALSE(fs::exists(tmp / "out/texture/monster/Old Name_1.png"));
    EXPECT_TRUE(fs::exists(tmp / "out/texture/monster/New Name_1.png"));
}

TEST_F(ArtgenRun, ABrokenRecipeFailsTheBuildWithItsLine) {
    // Works on a copy, so the broken recipe never lands in the source tree.
    fs::copy(kSource / "assets/art", tmp / "art", fs::copy_options::recursive);
    // The unknown word stands in the third line, which is where the ":3" expected in the message
    // comes from.
    std::ofstream(tmp / "art/sprites/zz_broken.spr") << "sprite broken\nsize 8 8\nwobble body 1 2\n";
    // Builds its own command because RunArtgen() throws the error output away, and here that text
    // is what gets checked.
    std::string cmd = "\"" + Artgen().string() + "\" \"" + (tmp / "art").string() + "\" \"" +
                      (tmp / "out").string() + "\" --tables \"" + (kSource / "assets/tables").string() +
                      "\" 2> \"" + (tmp / "err.txt").string() + "\"";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    std::ifstream err(tmp / "err.txt");
    std::string msg((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(msg.find("zz_broken.spr:3"), std::string::npos) << msg;
}

// The override folder repeats the resource path of the picture to be replaced. A finished coin is
// placed there under the gem's name, so the result can be told from a generated gem.
TEST_F(ArtgenRun, APersonsOwnPngReplacesTheGeneratedOne) {
    fs::copy(kSource / "assets/art", tmp / "art", fs::copy_options::recursive);
    fs::create_directories(tmp / "art/override/texture/pickup");
    fs::copy_file(Png("texture/coin/coin_9"), tmp / "art/override/texture/pickup/gem.png");
    ASSERT_EQ(RunArtgen("\"" + (tmp / "art").string() + "\" \"" + (tmp / "out").string() + "\" --tables \"" +
                        (kSource / "assets/tables").string() + "\""),
              0);
    // Decoded pixels are compared and not file bytes, so the tool is free to encode the PNG again.
    auto replaced = Load(tmp / "out/texture/pickup/gem.png"), coin = Load(Png("texture/coin/coin_9"));
    ASSERT_TRUE(replaced && coin);
    EXPECT_EQ(replaced->rgba, coin->rgba);
}

} // namespace
