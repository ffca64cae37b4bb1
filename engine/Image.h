// The one image decoder of every platform (PNG through stb_image), working on bytes in memory so
// that images come through the asset reader wherever the assets live. Image sizes (pngSize in
// engine/Platform.h) come from the header chunk every PNG starts with, the one the decoder reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform.h"

namespace eng {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // width x height pixels, rows top first, straight alpha
};

// The whole image as 8-bit RGBA; nullopt with the reason in `error` when the bytes are no PNG, the
// image is larger than kMaxImageSide on a side, or its data is damaged.
std::optional<DecodedImage> decodePng(std::string_view bytes, std::string* error = nullptr);
// The same for the image asset at an asset path (a texture's path()), read through
// FileLocator::readBytes.
std::optional<DecodedImage> decodeImageAsset(const std::string& path, std::string* error = nullptr);
// Whether the bytes hold a whole PNG, without decoding its pixels: a valid header, then every
// chunk complete with the right check sum up to the closing IEND, and pixel data among them. A
// file cut short or damaged on its way fails it (with the reason in `error`).
bool pngIntact(std::string_view bytes, std::string* error = nullptr);

// A PNG file of RGBA pixels (rows top first); false (with the reason in `error`) unless every
// byte reached the file: a full disk must not leave an empty or cut-off picture behind a success.
bool writePng(const std::string& path, int width, int height, const unsigned char* rgba,
              std::string* error = nullptr);

}  // namespace eng
