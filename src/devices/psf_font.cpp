#include "devices/psf_font.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <zlib.h>

namespace vimora {

namespace {

// Where Debian's console-setup-linux puts its fonts, and the two we use.
const char* const consoleFontDirectory = "/usr/share/consolefonts/";
const char* const consoleFontFiles[] = {"Lat15-VGA14.psf.gz", "Lat15-VGA8.psf.gz"};

constexpr std::size_t largestFontBytes = 4u << 20;

// PSF1: magic 0x36 0x04, mode, bytes per glyph; 256 glyphs, or 512 with mode
// bit 0; a Unicode table after the glyphs with mode bit 1 or 2 (16-bit code
// points, 0xFFFE before a sequence, 0xFFFF ending a glyph's entry).
constexpr std::uint8_t psf1Magic[2] = {0x36, 0x04};
constexpr unsigned psf1Mode512 = 0x01;
constexpr unsigned psf1ModeTable = 0x06;
constexpr std::size_t psf1HeaderBytes = 4;

// PSF2: magic 72 b5 4a 86, then 32-bit little-endian version, header size,
// flags, glyph count, bytes per glyph, height, width; a UTF-8 Unicode table
// with flag bit 0 (0xFE before a sequence, 0xFF ending a glyph's entry).
constexpr std::uint8_t psf2Magic[4] = {0x72, 0xb5, 0x4a, 0x86};
constexpr unsigned psf2FlagTable = 0x01;
constexpr std::size_t psf2HeaderBytes = 32;

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[8192];
    for (;;) {
        const int got = gzread(file, buffer, sizeof buffer);
        if (got < 0) {
            gzclose(file);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (bytes.size() > largestFontBytes) {
            gzclose(file);
            return std::nullopt;
        }
    }
    gzclose(file);
    return bytes;
}

std::uint32_t little32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Reads one UTF-8 code point at `at`, moving past it; U+FFFD for a bad one.
char32_t readUtf8(const std::vector<std::uint8_t>& bytes, std::size_t& at, std::size_t end) {
    std::string letter(1, static_cast<char>(bytes[at++]));
    while (at < end && (bytes[at] & 0xC0) == 0x80) letter += static_cast<char>(bytes[at++]);
    return firstCodePoint(letter);
}

void mapByteCodes(CellFont& font, int glyphCount) {
    for (int code = 0; code < 256 && code < glyphCount; ++code) font.glyphOfLetter[static_cast<char32_t>(code)] = code;
}

// Keeps the first glyph a code point is given; sequences (combining forms)
// are skipped.
void mapLetter(CellFont& font, char32_t code, int glyph) { font.glyphOfLetter.emplace(code, glyph); }

LoadedFont parsePsf1(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    const unsigned mode = bytes[2];
    const int height = bytes[3];
    const int glyphCount = (mode & psf1Mode512) != 0 ? 512 : 256;
    const std::size_t glyphBytes = static_cast<std::size_t>(glyphCount * height);
    if (height == 0 || bytes.size() < psf1HeaderBytes + glyphBytes) return {std::nullopt, path + " is cut short"};
    CellFont font;
    font.height = height;
    font.rows.assign(bytes.begin() + psf1HeaderBytes, bytes.begin() + static_cast<long>(psf1HeaderBytes + glyphBytes));
    if ((mode & psf1ModeTable) == 0) {
        mapByteCodes(font, glyphCount);
    } else {
        std::size_t at = psf1HeaderBytes + glyphBytes;
        for (int glyph = 0; glyph < glyphCount && at + 1 < bytes.size(); ++glyph) {
            bool inSequence = false;
            while (at + 1 < bytes.size()) {
                const unsigned code = bytes[at] | bytes[at + 1] << 8;
                at += 2;
                if (code == 0xFFFF) break;
                if (code == 0xFFFE) inSequence = true;
                else if (!inSequence) mapLetter(font, code, glyph);
            }
        }
    }
    return {std::move(font), {}};
}

LoadedFont parsePsf2(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    if (bytes.size() < psf2HeaderBytes) return {std::nullopt, path + " is cut short"};
    const std::uint32_t headerBytes = little32(bytes, 8);
    const std::uint32_t flags = little32(bytes, 12);
    const std::uint32_t glyphCount = little32(bytes, 16);
    const std::uint32_t glyphBytes = little32(bytes, 20);
    const std::uint32_t height = little32(bytes, 24);
    const std::uint32_t width = little32(bytes, 28);
    if (width != 8 || height == 0 || height > 64 || glyphBytes != height || glyphCount > 65536)
        return {std::nullopt, path + " has no font of 8-pixel-wide cells"};
    const std::size_t tableStart = headerBytes + static_cast<std::size_t>(glyphCount) * glyphBytes;
    if (headerBytes < psf2HeaderBytes || bytes.size() < tableStart) return {std::nullopt, path + " is cut short"};
    CellFont font;
    font.height = static_cast<int>(height);
    font.rows.assign(bytes.begin() + headerBytes, bytes.begin() + static_cast<long>(tableStart));
    if ((flags & psf2FlagTable) == 0) {
        mapByteCodes(font, static_cast<int>(glyphCount));
    } else {
        std::size_t at = tableStart;
        for (std::uint32_t glyph = 0; glyph < glyphCount && at < bytes.size(); ++glyph) {
            bool inSequence = false;
            while (at < bytes.size()) {
                const std::uint8_t lead = bytes[at];
                if (lead == 0xFF) {
                    ++at;
                    break;
                }
                if (lead == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                const char32_t code = readUtf8(bytes, at, bytes.size());
                if (!inSequence) mapLetter(font, code, static_cast<int>(glyph));
            }
        }
    }
    return {std::move(font), {}};
}

}  // namespace

LoadedFont parsePsfFont(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    LoadedFont loaded;
    if (bytes.size() >= psf2HeaderBytes && std::equal(psf2Magic, psf2Magic + 4, bytes.begin()))
        loaded = parsePsf2(bytes, name);
    else if (bytes.size() >= psf1HeaderBytes && std::equal(psf1Magic, psf1Magic + 2, bytes.begin()))
        loaded = parsePsf1(bytes, name);
    else
        return {std::nullopt, name + " is not a PSF console font"};
    if (loaded.font) {
        for (const char32_t stand : {U'\uFFFD', U'?'}) {
            const auto found = loaded.font->glyphOfLetter.find(stand);
            if (found != loaded.font->glyphOfLetter.end()) {
                loaded.font->fallbackGlyph = found->second;
                break;
            }
        }
    }
    return loaded;
}

LoadedFont loadPsfFont(const std::string& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes) return {std::nullopt, path + " could not be read"};
    return parsePsfFont(*bytes, path);
}

std::string installConsoleFonts(GraphicsScreen& screen) {
    if (screen.fontsSought()) return {};
    screen.markFontsSought();
    std::string problems;
    for (const char* name : consoleFontFiles) {
        LoadedFont loaded = loadPsfFont(std::string(consoleFontDirectory) + name);
        if (loaded.font) {
            screen.addFont(std::move(*loaded.font));
        } else {
            if (!problems.empty()) problems += "; ";
            problems += loaded.problem;
        }
    }
    if (problems.empty()) return {};
    return "The graphics screens show no text (" + problems + "; the fonts come with the console-setup-linux package).";
}

}  // namespace vimora
