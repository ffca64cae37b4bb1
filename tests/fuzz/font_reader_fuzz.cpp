// libFuzzer target for the font reader: any bytes are either refused or give a font whose every
// label function (metrics, kerning, layout, raster) stays inside the font's bytes. The fuzz build
// compiles stb_truetype itself under AddressSanitizer, so a read past the font is caught where it
// happens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::unique_ptr<text::Font> font =
        text::Font::fromBytes(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!font) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // Characters across the map's ranges, the no-break space and the end of the plane.
    static const char kText[] =
        "Privacy\u00A0Policy AVAT Wa fi \xc3\xa9\xc3\xb1 \xe2\x80\x99 \xe2\x82\xac \xef\xbf\xbd "
        "\xef\xbf\xbf \xf0\x9f\x8d\xb0\nLevel 12";
    text::measure(*font, 14, kText);
    text::Raster wrapped = text::rasterize(*font, 9, kText, 60, eng::TextAlign::Center);
    if (wrapped.coverage.size() != size_t(wrapped.width) * size_t(wrapped.height)) std::abort();
    text::rasterize(*font, 5, kText, 0, eng::TextAlign::Left);
    return 0;
}
