#include <string_view>

#include "engine/EngineContext.h"
#include "engine/FileLocator.h"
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

}  // namespace

MetricsBackend& metrics() {
    MetricsBackend* installed = EngineContext::current().metricsBackend();
    return installed ? *installed : gDefaultMetrics;
}

void setMetricsBackend(MetricsBackend* backend) {
    EngineContext::current().setMetricsBackend(backend);
}

std::optional<ImageInfo> assetPngSize(const std::string& path) {
    if (!isAssetPath(path)) return std::nullopt;
    std::optional<std::string> header =
        FileLocator::get().assetSource().readPrefix(path, kPngHeaderBytes);
    if (!header) return std::nullopt;
    return pngSize(*header);
}

}  // namespace eng
