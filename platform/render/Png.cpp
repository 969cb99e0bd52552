/*
 * Encodes an RGB image as a PNG in memory through libpng, and can put the result on disk.
 * EncodePng gives libpng a callback that appends each chunk to the caller's vector; WritePng calls
 * it first and touches the disk only once the encoding has succeeded. On failure EncodePng returns
 * false with the vector empty.
 */
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/Backend.h"

namespace cv {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Needed although it does nothing: given a null flush function, libpng falls back to its own,
// which treats the io pointer as a FILE*.
void NoFlush(png_structp) {}

} // namespace

bool EncodePng(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    // Rows are read by raw pointer below, so the buffer must hold exactly three bytes a pixel: 4 x
    // 2 needs 24.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by long jump; nothing with a destructor may live between here and the end.
    if (setjmp(png_jmpbuf(png))) {
        // A libpng error in any call below lands here, when out may already hold part of a
        // picture.
        png_destroy_write_struct(&png, &info);
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.rgb.data() + stride * static_cast<std::size_t>(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes)) {
        Log::Error("WritePng: cannot encode " + path);
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a picture.
    std::string temporary = path + ".part";
    {
        // The enclosing block closes the file before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open is caught here too, since writing to a failed stream leaves it failed.
        if (!file) {
            Log::Error("WritePng: cannot write " + path);
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Error("WritePng: cannot write " + path);
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace cv
