// Every kind of PNG a picture may be stored as (each colour type and bit depth, interlaced or not)
// is sized from its header alone and decoded to the same RGBA pixels. The fixtures are written
// here, by a small encoder of stored (uncompressed) zlib blocks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Platform.h"

namespace {

// The CRC-32 that PNG uses, one bit at a time from the low end. 0u - (crc & 1) is all ones when
// the low bit is set and zero otherwise, so the polynomial is mixed in without a branch. The four
// bytes of "IEND" give 0xAE426082.
uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Appends high byte first, the order of PNG's numbers and of zlib's closing checksum; 110 becomes
// 00 00 00 6E.
void put32(std::string& out, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(char((v >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers type and data. The type must have four
// characters, so an empty chunk such as IEND takes 12 bytes.
void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, uint32_t(data.size()));
    const std::string body = type + data;
    png += body;
    put32(png, crc32(body));
}

// A zlib stream of stored blocks.
std::string zlibStored(const std::string& raw) {
    // The two-byte zlib header; read as one number, 0x7801 is a multiple of 31, as the format
    // demands.
    std::string z("\x78\x01", 2);
    size_t at = 0;
    do {
        // A stored block keeps its length in 16 bits, so longer input is split. The do-while still
        // writes one final block when the input is empty.
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // The low bit marks the last block and the zero bits above it mean "stored". Length and
        // its complement follow, low byte first: 300 is written as 2C 01 D3 FE.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(char(n & 0xFF));
        z.push_back(char(n >> 8));
        z.push_back(char(~n & 0xFF));
        z.push_back(char((~n >> 8) & 0xFF));
        z += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, with b in the high half. The single byte 0x61 gives a =
    // b = 98, so 0x00620062.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, b << 16 | a);
    return z;
}

struct Kind {
    // The colour type as PNG numbers it: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
    // Depth is in bits per sample, not per pixel.
    int colour, depth;
    bool interlaced;
};

int channelsOf(int colour) {
    // Types 0 and 3 both fall through to 1: a grey value or a palette index.
    return colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
}

// The sample of channel c at (x, y): every value of the depth turns up.
unsigned sampleAt(const Kind& k, int x, int y, int c) {
    // Also the mask that keeps a sample within its depth. At depth 4, (3, 2) in channel 0 gives 21
    // + 26 = 47, and 47 & 15 = 15.
    const unsigned most = (1u << k.depth) - 1;
    // Larger steps, so that both bytes of a 16-bit sample vary: x = 1 alone gives 0x1003.
    if (k.depth == 16) return (unsigned(x) * 4099 + unsigned(y) * 257 + unsigned(c) * 9001) & most;
    return (unsigned(x) * 7 + unsigned(y) * 13 + unsigned(c) * 5) & most;
}

// Palette entry i: its colour, and its alpha (from tRNS).
std::array<unsigned char, 4> paletteEntry(unsigned i) {
    // Values past 255 wrap in the casts. Entry 2 is (34, 249, 202, 74). Entry 0 is (0, 255, 0)
    // with alpha 0, so a decoder has to keep the colour of a transparent pixel to match.
    return {static_cast<unsigned char>(i * 17), static_cast<unsigned char>(255 - i * 3),
            static_cast<unsigned char>(i * 101), static_cast<unsigned char>(i * 37 % 256)};
}

// Writes the samples of sampleAt() as a complete PNG: header, palette if the type needs one, then
// rows pass by pass in a single IDAT chunk.
std::string encode(const Kind& k, int w, int h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    // The format puts depth before colour type, the reverse of Kind. The two zeros are the
    // compression and filter methods.
    header += {char(k.depth), char(k.colour), 0, 0, char(k.interlaced ? 1 : 0)};
    chunk(png, "IHDR", header);
    if (k.colour == 3) {
        std::string palette, alpha;
        // One entry for every index the depth can express, so no sample points outside the
        // palette. PLTE has to come before tRNS, and both before IDAT.
        for (unsigned i = 0; i < (1u << k.depth); ++i) {
            const auto e = paletteEntry(i);
            palette += {char(e[0]), char(e[1]), char(e[2])};
            alpha.push_back(char(e[3]));
        }
        chunk(png, "PLTE", palette);
        chunk(png, "tRNS", alpha);
    }
    // The passes of Adam7 (x, y, step x, step y), or the one pass of a plain image.
    const std::vector<std::array<int, 4>> passes =
        k.interlaced ? std::vector<std::array<int, 4>>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8},
                                                       {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2},
                                                       {0, 1, 1, 2}}
                     : std::vector<std::array<int, 4>>{{0, 0, 1, 1}};
    std::string raw;
    const int channels = channelsOf(k.colour);
    for (const auto& [px, py, sx, sy] : passes) {
        // Without this, a pass that starts right of a narrow picture would still write filter
        // bytes for rows of no pixels, and the decoder would read everything after them out of
        // place.
        if (px >= w || py >= h) continue;  // an empty pass has no rows at all
        for (int y = py; y < h; y += sy) {
            raw.push_back(0);  // no filter
            // Reset for each row, because a row starts on a byte boundary.
            unsigned bits = 0, filled = 0;
            for (int x = px; x < w; x += sx) {
                for (int c = 0; c < channels; ++c) {
                    const unsigned v = sampleAt(k, x, y, c);
                    if (k.depth == 16) {
                        raw += {char(v >> 8), char(v & 0xFF)};
                    } else if (k.depth == 8) {
                        raw.push_back(char(v));
                    } else {
                        // The first pixel takes the highest bits. At depth 2, row 0 starts 0, 3,
                        // 2, 1, which packs to 00 11 10 01, or 0x39. Depths 1, 2 and 4 divide 8,
                        // so filled meets 8 exactly.
                        bits = bits << k.depth | v;
                        filled += unsigned(k.depth);
                        if (filled == 8) {
                            raw.push_back(char(bits));
                            bits = filled = 0;
                        }
                    }
                }
            }
            // Moves a part-filled byte up to the high bits: 13 pixels of 1 bit leave five over,
            // shifted by three.
            if (filled) raw.push_back(char(bits << (8 - filled)));
        }
    }
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", "");
    return png;
}

// Works from sampleAt() in plain row order and knows nothing of passes or packing, so an
// interlaced picture and its plain twin must decode to the same bytes.
std::vector<unsigned char> expectedRgba(const Kind& k, int w, int h) {
    std::vector<unsigned char> rgba;
    const unsigned most = (1u << k.depth) - 1;
    auto to8 = [&](unsigned v) {
        // 16 bits keep the high byte, so 0x1003 becomes 0x10. Smaller depths are stretched to the
        // full range: 5 at depth 4 is 5 * 255 / 15 = 85. Depth 8 is unchanged.
        return static_cast<unsigned char>(k.depth == 16 ? v >> 8 : v * 255 / most);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::array<unsigned char, 4> p{};
            switch (k.colour) {
                case 0:
                    p = {to8(sampleAt(k, x, y, 0)), to8(sampleAt(k, x, y, 0)),
                         to8(sampleAt(k, x, y, 0)), 255};
                    break;
                case 2:
                    p = {to8(sampleAt(k, x, y, 0)), to8(sampleAt(k, x, y, 1)),
                         to8(sampleAt(k, x, y, 2)), 255};
                    break;
                case 3:
                    // The sample is an index here, so it must not go through to8().
                    p = paletteEntry(sampleAt(k, x, y, 0));
                    break;
                case 4:
                    p = {to8(sampleAt(k, x, y, 0)), to8(sampleAt(k, x, y, 0)),
                         to8(sampleAt(k, x, y, 0)), to8(sampleAt(k, x, y, 1))};
                    break;
                default:
                    p = {to8(sampleAt(k, x, y, 0)), to8(sampleAt(k, x, y, 1)),
                         to8(sampleAt(k, x, y, 2)), to8(sampleAt(k, x, y, 3))};
            }
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    }
    return rgba;
}

TEST(PngFormatsTest, EveryColourTypeAndDepthIsSizedFromItsHeaderAndDecoded) {
    std::vector<Kind> kinds;
    // The depths PNG allows for each colour type: 15 pairs, doubled by interlacing to 30 kinds,
    // and each is tried at three sizes.
    const std::pair<int, std::vector<int>> types[] = {
        {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    for (const auto& [colour, depths] : types)
        for (int depth : depths)
            for (bool interlaced : {false, true}) kinds.push_back({colour, depth, interlaced});
    // Odd sizes leave the interlaced passes uneven and the packed rows part-filled; 1 x 1 leaves
    // six of the seven passes empty.
    for (const auto& [w, h] : {std::pair{13, 11}, std::pair{1, 1}, std::pair{40, 3}}) {
        for (const Kind& k : kinds) {
            // Names the case in any failure below; a mismatch of two pixel vectors would not tell
            // which kind and size it came from.
            SCOPED_TRACE("colour type " + std::to_string(k.colour) + ", " +
                         std::to_string(k.depth) + " bits" + (k.interlaced ? ", interlaced" : "") +
                         ", " + std::to_string(w) + " x " + std::to_string(h));
            const std::string png = encode(k, w, h);
            // What the texture cache reads: the first kPngHeaderBytes of the file.
            const std::optional<eng::ImageInfo> size =
                eng::pngSize(png.substr(0, eng::kPngHeaderBytes));
            ASSERT_TRUE(size);
            EXPECT_EQ(size->width, w);
            EXPECT_EQ(size->height, h);
            std::string error;
            const std::optional<eng::DecodedImage> image = eng::decodePng(png, &error);
            ASSERT_TRUE(image) << error;
            EXPECT_EQ(image->width, w);
            EXPECT_EQ(image->height, h);
            EXPECT_EQ(image->rgba, expectedRgba(k, w, h));
        }
    }
}

TEST(PngFormatsTest, AFullyTransparentPalettePictureKeepsItsSize) {
    // A see-through tap zone as a lossless optimiser packs it: one palette entry, alpha 0.
    std::string png("\x89PNG\r\n\x1a\n", 8), header;
    put32(header, 96);
    put32(header, 110);
    header += {1, 3, 0, 0, 0};
    chunk(png, "IHDR", header);
    chunk(png, "PLTE", std::string(3, '\0'));
    chunk(png, "tRNS", std::string(1, '\0'));
    // A row is 96 pixels of 1 bit, 12 bytes, plus its filter byte: 13 bytes for each of 110 rows.
    chunk(png, "IDAT", zlibStored(std::string(110 * 13, '\0')));
    chunk(png, "IEND", "");
    const std::optional<eng::ImageInfo> size = eng::pngSize(png.substr(0, eng::kPngHeaderBytes));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 96);
    EXPECT_EQ(size->height, 110);
    const std::optional<eng::DecodedImage> image = eng::decodePng(png);
    ASSERT_TRUE(image);
    // All 96 x 110 pixels come back, so transparent edges are not trimmed away.
    EXPECT_EQ(image->rgba, std::vector<unsigned char>(96 * 110 * 4, 0));
}

TEST(PngFormatsTest, AHeaderNoDecoderAcceptsIsNoSize) {
    struct Case {
        const char* what;
        int colour, depth, interlace;
    };
    // Each row breaks one rule of the header: RGB takes 8 or 16 bits, a palette at most 8, type 5
    // does not exist, depths are powers of two, and the interlace method is 0 or 1.
    const Case cases[] = {
        {"RGB of 4 bits", 2, 4, 0}, {"palette of 16 bits", 3, 16, 0}, {"colour type 5", 5, 8, 0},
        {"depth 3", 0, 3, 0},       {"interlace method 2", 6, 8, 2},
    };
    for (const Case& c : cases) {
        std::string png("\x89PNG\r\n\x1a\n", 8), header;
        put32(header, 8);
        put32(header, 8);
        header += {char(c.depth), char(c.colour), 0, 0, char(c.interlace)};
        // chunk() gives the header a correct CRC, so a refusal cannot come from the checksum.
        chunk(png, "IHDR", header);
        EXPECT_FALSE(eng::pngSize(png)) << c.what;
        EXPECT_FALSE(eng::decodePng(png)) << c.what;
    }
}

}  // namespace
