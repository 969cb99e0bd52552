/*
 * Saves and loads RGBA pictures through libpng. Writing goes row by row through the classic
 * interface, whose error jumps are turned into exceptions; reading uses the simplified interface
 * and reports failure as an empty optional.
 */
#include "PngIo.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace artgen {

namespace {

// Lets a unique_ptr own the FILE, so it is closed on the throwing paths too.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f)
            std::fclose(f);
    }
};

} // namespace

void WritePng(const std::filesystem::path& file, const Image& img) {
    std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<FILE, FileCloser> fp(std::fopen(file.c_str(), "wb"));
    if (!fp)
        throw std::runtime_error("cannot write " + file.string());
    // With no error callbacks libpng uses its own handler, which jumps back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng: out of memory");
    }
    // A libpng error returns here a second time with a nonzero value, so this must stand before
    // the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng: failed writing " + file.string());
    }
    png_init_io(png, fp.get());
    // Changing the level, strategy or filters changes the bytes of written files even when the
    // pixels are the same.
    png_set_compression_level(png, 9);
    png_set_compression_strategy(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH);
    png_set_IHDR(png, info, png_uint_32(img.Width()), png_uint_32(img.Height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(img.Width()) * 4);
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            Rgba c = img.Get(x, y);
            // Fully transparent pixels carry no colour, so stray colour never changes the bytes.
            if (c.a == 0)
                c = {};
            row[size_t(x) * 4 + 0] = c.r;
            row[size_t(x) * 4 + 1] = c.g;
            row[size_t(x) * 4 + 2] = c.b;
            row[size_t(x) * 4 + 3] = c.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

std::optional<Image> ReadPng(const std::filesystem::path& file) {
    // libpng requires a zeroed structure with the version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return std::nullopt;
    // Must precede PNG_IMAGE_SIZE, which depends on the format; libpng converts other colour types
    // to it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> buf(PNG_IMAGE_SIZE(image));
    // A stride of 0 means tightly packed rows, on which the index below relies.
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Image out(int(image.width), int(image.height));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            // At width 16, pixel (2, 1) starts at byte (16 + 2) * 4 = 72.
            const png_byte* p = &buf[(size_t(y) * image.width + x) * 4];
            out.Set(x, y, {p[0], p[1], p[2], p[3]});
        }
    return out;
}

} // namespace artgen
