#include "devices/png_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "core/file_replace.h"
#include "core/palette.h"

namespace vimora {

namespace {

void onPngWarning(png_structp, png_const_charp) {}

// libpng's own words for a failure are kept for our message; it does not
// print them.
void onPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// The screen column each picture column takes its colour from.
std::vector<int> sourceColumns(const GraphicsScreen& screen, int outWidth) {
    std::vector<int> columns(static_cast<std::size_t>(outWidth));
    for (int x = 0; x < outWidth; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long>(x) * screen.width() / outWidth);
    return columns;
}

// One row of the picture from screen row sourceY, two pixels a byte, the
// left one in the high half.
void packRow(const GraphicsScreen& screen, int sourceY, const std::vector<int>& columns, std::vector<png_byte>& row) {
    const std::uint8_t* const pixels = screen.pixels().data() + static_cast<std::size_t>(sourceY) * screen.width();
    const std::size_t width = columns.size();
    for (std::size_t x = 0; x + 1 < width; x += 2)
        row[x / 2] = static_cast<png_byte>(pixels[columns[x]] << 4 | pixels[columns[x + 1]]);
    if (width % 2 != 0) row[width / 2] = static_cast<png_byte>(pixels[columns[width - 1]] << 4);
}

// Encodes the picture into `bytes`; false, with libpng's reason in
// `failure`, when libpng reports an error (it returns here through its jump
// buffer).
bool encodeRows(const GraphicsScreen& screen, int outWidth, int outHeight, std::vector<png_byte>& row,
                std::string& bytes, std::string& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(outWidth), static_cast<png_uint_32>(outHeight), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (std::size_t i = 0; i < 16; ++i) {
        colours[i].red = static_cast<png_byte>(pcPalette[i] >> 16 & 0xFF);
        colours[i].green = static_cast<png_byte>(pcPalette[i] >> 8 & 0xFF);
        colours[i].blue = static_cast<png_byte>(pcPalette[i] & 0xFF);
    }
    png_set_PLTE(png, info, colours, 16);
    // Flat colour areas on a 16-colour palette: unfiltered rows and a fast
    // deflate level give a file about half again the default's size in a
    // quarter of its time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    const std::vector<int> columns = sourceColumns(screen, outWidth);
    int packedY = -1;
    for (int y = 0; y < outHeight; ++y) {
        const int sourceY = static_cast<int>(static_cast<long>(y) * screen.height() / outHeight);
        if (sourceY != packedY) packRow(screen, sourceY, columns, row);
        packedY = sourceY;
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

PngPicture encodeScreenPng(const GraphicsScreen& screen, int outWidth, int outHeight) {
    PngPicture picture;
    if (screen.width() <= 0 || screen.height() <= 0 || outWidth <= 0 || outHeight <= 0) {
        picture.problem = "There is no picture to save.";
        return picture;
    }
    std::vector<png_byte> row(static_cast<std::size_t>((outWidth + 1) / 2));
    std::string failure;
    if (!encodeRows(screen, outWidth, outHeight, row, picture.bytes, failure)) {
        picture.bytes.clear();
        picture.problem = "The picture could not be made: " + (failure.empty() ? "out of memory" : failure) + ".";
    }
    return picture;
}

std::string writeScreenPng(const GraphicsScreen& screen, const std::string& path, int outWidth, int outHeight) {
    const PngPicture picture = encodeScreenPng(screen, outWidth, outHeight);
    if (!picture.problem.empty()) return picture.problem;
    if (const std::optional<std::string> reason = replaceFileContent(path, picture.bytes))
        return "The picture could not be saved in " + path + ": " + *reason + ".";
    return {};
}

std::string pngLibraryVersions() {
    return std::string("libpng ") + png_get_libpng_ver(nullptr) + ", zlib " + zlibVersion();
}

}  // namespace vimora
