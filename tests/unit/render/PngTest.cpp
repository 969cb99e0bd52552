// PNG encoding: what EncodePng writes decodes back to the same pixels.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Backend.h"

namespace {

using namespace cv;

// A read position in bytes it doesn't own; the vector must outlive the decoding.
struct Reader {
    const std::vector<uint8_t>* bytes;
    std::size_t at = 0;
};

// libpng's read callback, which must deliver exactly n bytes. png_error doesn't return, so a short
// buffer never reaches the copy.
void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (r->at + n > r->bytes->size())
        png_error(png, "short");
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
}

// Accepts 8-bit RGB only. On a refusal the size in out may already be set, so use out only after
// true.
bool Decode(const std::vector<uint8_t>& bytes, Image& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&bytes};
    // libpng reports errors by jumping back here, so the jump point is set before the first read.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Rows are packed, three bytes a pixel, and need their room before libpng writes into them.
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    for (int y = 0; y < out.height; ++y)
        png_read_row(png, out.rgb.data() + static_cast<std::size_t>(y) * out.width * 3, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

TEST(PngTest, EncodedPixelsDecodeUnchanged) {
    Engine::Reset();
    Image img;
    img.width = 5;
    img.height = 3;
    // Gives 45 differing neighbours: 15 x 17 = 255, then 16 x 17 = 272 wraps to 16.
    for (int i = 0; i < img.width * img.height * 3; ++i)
        img.rgb.push_back(static_cast<uint8_t>(i * 17));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(img, bytes));
    Image back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgb, img.rgb);
}

TEST(PngTest, AnImageWhosePixelsDoNotMatchItsSizeIsRefused) {
    Engine::Reset();
    Image img;
    img.width = 4;
    img.height = 4;
    // A 4 x 4 image needs 48 bytes, not 10.
    img.rgb.assign(10, 0);
    // Starts filled, so the check below proves that a refused image clears the output.
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(EncodePng(img, bytes));
    EXPECT_TRUE(bytes.empty());
    Image empty;
    EXPECT_FALSE(EncodePng(empty, bytes));
}

} // namespace
