#include <fstream>
#include <string_view>

#include "engine/Platform.h"

namespace eng {

namespace {

// Image sizes from the file header, text as a fixed share of the font size per character.
class EstimatingMetrics : public MetricsBackend {
  public:
    std::optional<ImageInfo> imageInfo(const std::string& path) override {
        return assetPngSize(path);
    }
    Size measureText(const std::string&, float fontSize, const std::string& text) override {
        int characters = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++characters;  // count UTF-8 code points, not bytes
        return {0.55f * fontSize * float(characters), 1.2f * fontSize};
    }
};

EstimatingMetrics gDefaultMetrics;
MetricsBackend* gMetrics = nullptr;

}  // namespace

MetricsBackend& metrics() {
    return gMetrics ? *gMetrics : gDefaultMetrics;
}

void setMetricsBackend(MetricsBackend* backend) {
    gMetrics = backend;
}

std::optional<ImageInfo> pngSize(std::string_view bytes) {
    if (bytes.size() < 24) return std::nullopt;
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[i] != kSignature[i]) return std::nullopt;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
        return std::nullopt;
    auto big = [&](int at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
               (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]);
    };
    const unsigned w = big(16), h = big(20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return ImageInfo{int(w), int(h)};
}

std::optional<ImageInfo> assetPngSize(const std::string& path) {
    if (!isAssetPath(path)) return std::nullopt;
    std::optional<std::string> header = FileLocator::get().assetSource().readPrefix(path, 24);
    if (!header) return std::nullopt;
    return pngSize(*header);
}

std::optional<ImageInfo> readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[24];
    if (!in.read(header, sizeof header)) return std::nullopt;
    return pngSize(std::string_view(header, sizeof header));
}

}  // namespace eng
