/*
 * Checks, decodes and writes PNG pictures. Reading the size validates the header alone, the
 * intactness check walks the chunks and their checksums without decoding, and decoding hands the
 * bytes to stb_image only once the header and size have passed. Failures come back as an empty or
 * false result, with the reason put in the caller's error string if one was given.
 */
#include "engine/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/FileLocator.h"

namespace eng {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The upper bound is there because stb_image takes the length as an int; decodePng's cast relies
// on it.
bool isPng(std::string_view bytes) {
    return bytes.size() >= sizeof kPngSignature &&
           std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0 &&
           bytes.size() <= size_t(INT_MAX);
}

const stbi_uc* data(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

void fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
}

}  // namespace

std::optional<ImageInfo> pngSize(std::string_view bytes) {
    // The size is read from the header chunk itself, which every PNG starts with: the decoder's
    // own header reading goes on to the palette chunks of a palette image, past what a header
    // read gives, and would refuse the image.
    if (!isPng(bytes) || bytes.size() < kPngHeaderBytes - 4) return std::nullopt;
    // PNG stores its numbers with the highest byte first: 00 00 01 E0 reads as 480.
    auto big = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // After the 8 signature bytes come the chunk's length at 8 and type at 12, then its 13 data
    // bytes: width at 16, height at 20 and five single-byte fields at 24 to 28.
    if (big(8) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t width = big(16), height = big(20);
    const unsigned depth = static_cast<unsigned char>(bytes[24]);
    const unsigned colour = static_cast<unsigned char>(bytes[25]);
    const unsigned compression = static_cast<unsigned char>(bytes[26]);
    const unsigned filter = static_cast<unsigned char>(bytes[27]);
    const unsigned interlace = static_cast<unsigned char>(bytes[28]);
    // The bit depths each colour type allows: grey, RGB, palette, grey and alpha, RGBA.
    const bool depthFits = colour == 0
                               ? depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16
                           : colour == 3 ? depth == 1 || depth == 2 || depth == 4 || depth == 8
                           : colour == 2 || colour == 4 || colour == 6 ? depth == 8 || depth == 16
                                                                       : false;
    // PNG defines only method 0 for compression and filtering, and interlace 0 or 1.
    if (!depthFits || compression != 0 || filter != 0 || interlace > 1) return std::nullopt;
    // Compared while still unsigned, so the casts to int below cannot change the values.
    if (width < 1 || height < 1 || width > uint32_t(INT_MAX) || height > uint32_t(INT_MAX))
        return std::nullopt;
    return ImageInfo{int(width), int(height)};
}

bool pngIntact(std::string_view bytes, std::string* error) {
    if (!pngSize(bytes)) {
        fail(error, isPng(bytes) ? "its header is damaged" : "it is no PNG image");
        return false;
    }
    // The CRC-32 table, built on the first call: each entry is the effect of one byte value after
    // eight shifts, which lets the loop below go byte by byte.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    auto big = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    bool pixels = false;
    for (size_t at = sizeof kPngSignature; at < bytes.size();) {
        // A chunk is length, type, data and checksum, so 12 bytes besides its data. This test also
        // keeps the subtraction in the next one from wrapping around.
        if (bytes.size() - at < 12) break;
        const size_t length = big(at);
        if (length > bytes.size() - at - 12) break;
        uint32_t crc = 0xFFFFFFFFu;
        // The checksum covers the type and the data but not the length field.
        for (size_t i = at + 4; i < at + 8 + length; ++i)
            crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (crc >> 8);
        if ((crc ^ 0xFFFFFFFFu) != big(at + 8 + length)) {
            fail(error, "its " + std::string(bytes.substr(at + 4, 4)) + " chunk is damaged");
            return false;
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        pixels = pixels || type == "IDAT";
        // The header chunk at 8 with 13 data bytes leads to the next one at 33.
        at += 12 + length;
        // Only reaching IEND can succeed, and whatever follows it is not looked at. Running out of
        // bytes earlier ends in the "cut short" error.
        if (type == "IEND") {
            if (!pixels) fail(error, "it holds no pixels");
            return pixels;
        }
    }
    fail(error, "it is cut short");
    return false;
}

std::optional<DecodedImage> decodePng(std::string_view bytes, std::string* error) {
    std::optional<ImageInfo> size = pngSize(bytes);
    if (!size) {
        fail(error, isPng(bytes) ? "damaged PNG image" : "not a PNG image");
        return std::nullopt;
    }
    // The header already tells the size, so a picture that is too large is refused before the
    // decoder allocates its pixels.
    if (!imageSizeFits(*size)) {
        fail(error, "the image is " + std::to_string(size->width) + " x " +
                        std::to_string(size->height) + " pixels, more than " +
                        std::to_string(kMaxImageSide) + " on a side");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used.
    stbi_uc* pixels = stbi_load_from_memory(data(bytes), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        fail(error, std::string("damaged PNG image (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    DecodedImage image;
    image.width = w;
    image.height = h;
    // Widened before multiplying, so the byte count is not computed in int. The pixels are copied
    // because stb_image's buffer has to be freed by its own call.
    image.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<DecodedImage> decodeImageAsset(const std::string& path, std::string* error) {
    std::optional<std::string> bytes = FileLocator::get().readBytes(path);
    if (!bytes) {
        fail(error, "cannot read it");
        return std::nullopt;
    }
    return decodePng(*bytes, error);
}

bool writePng(const std::string& path, int width, int height, const unsigned char* rgba,
              std::string* error) {
    if (width <= 0 || height <= 0) {
        fail(error, "the picture is empty");
        return false;
    }
    // Encoded in memory, then written in one checked step (the encoder's own file writing does
    // not look at the result of its writes).
    std::string png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // string through the context argument.
    auto append = [](void* out, void* bytes, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size_t(size));
    };
    // The row stride is width * 4: rgba must hold height rows with no padding between them.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4)) {
        fail(error, "cannot encode it");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        fail(error, std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The flush stands before the && so that it runs even after a short write. Buffered data may
    // fail only here or on closing, so both results count.
    ok = std::fflush(file) == 0 && ok;
    if (!ok) fail(error, std::strerror(errno));
    // The file is closed on either path, and an error already reported is not overwritten.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        fail(error, std::strerror(errno));
    }
    return ok;
}

}  // namespace eng
