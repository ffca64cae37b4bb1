/*
 * Reads PNG sizes, decodes PNG bytes to RGBA and writes RGBA back out as PNG. Decoding goes
 * through the size check first, so an oversized picture is refused from its header before any
 * pixel memory is asked for. Decoding and writing put the reason for a failure in the caller's
 * error string, if one was passed.
 */
#include "engine/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace eng {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The decoder takes its length as an int, so longer input is turned away here and the later casts
// cannot overflow.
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
    int w = 0, h = 0, channels = 0;
    if (!isPng(bytes)) return std::nullopt;
    if (!stbi_info_from_memory(data(bytes), int(bytes.size()), &w, &h, &channels)) {
        // The decoder refuses a header whose pixels would not fit in memory before the size limit
        // every caller applies could say why: for a header claiming more than that limit, give
        // the size it claims.
        if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
        auto big = [&](size_t at) {
            unsigned v = 0;
            // PNG stores numbers high byte first: bytes 0, 0, 64, 0 give 16384.
            for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
            return v;
        };
        // The width sits at byte 16 and the height at 20, after the 8-byte signature and the
        // chunk's 4-byte length and 4-byte type.
        const unsigned claimedW = big(16), claimedH = big(20);
        if (claimedW > unsigned(INT_MAX) || claimedH > unsigned(INT_MAX)) return std::nullopt;
        // A size within the limit means the decoder refused the header for some other reason, so
        // no size is given.
        if (imageSizeFits({int(claimedW), int(claimedH)})) return std::nullopt;
        w = int(claimedW);
        h = int(claimedH);
    }
    if (w < 1 || h < 1) return std::nullopt;
    return ImageInfo{w, h};
}

std::optional<DecodedImage> decodePng(std::string_view bytes, std::string* error) {
    std::optional<ImageInfo> size = pngSize(bytes);
    if (!size) {
        fail(error, isPng(bytes) ? "damaged PNG image" : "not a PNG image");
        return std::nullopt;
    }
    if (!imageSizeFits(*size)) {
        fail(error, "the image is " + std::to_string(size->width) + " x " +
                        std::to_string(size->height) + " pixels, more than " +
                        std::to_string(kMaxImageSide) + " on a side");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, while channels receives the file's own
    // count. The copy below therefore multiplies by 4: 2 x 3 pixels make 24 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data(bytes), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        fail(error, std::string("damaged PNG image (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    DecodedImage image;
    image.width = w;
    image.height = h;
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
    // The encoder calls this with pieces of output, passing &png back as out; capturing nothing
    // lets it convert to a plain function pointer.
    auto append = [](void* out, void* bytes, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size_t(size));
    };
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
    // fflush stands before && so that it runs even after a short write; buffered bytes may fail
    // only here.
    ok = std::fflush(file) == 0 && ok;
    if (!ok) fail(error, std::strerror(errno));
    // The file is closed in either case, but a close error is reported only when nothing failed
    // earlier, keeping the first reason.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        fail(error, std::strerror(errno));
    }
    return ok;
}

}  // namespace eng
