// The headless metrics remember glyph advances per font and size; what they measure must stay what
// a fresh measure gives, whatever was measured before (other sizes of the same face in between).
#include <gtest/gtest.h>

#include <string>

#include "engine/FileLocator.h"
#include "engine/Platform.h"
#include "platform/text/FontMetrics.h"

namespace {

struct Case {
    const char* font;
    float size;
    const char* text;
};

// Interleaved sizes of one face, repeated texts, kerning-prone pairs, several lines, a clock.
constexpr Case kCases[] = {
    {"Marker Felt", 20, "179.9"},        {"Marker Felt", 40, "179.9"},
    {"Marker Felt", 20, "179.8"},        {"Marker Felt", 20, "AVATAR"},
    {"Marker Felt", 31.5f, "Tea"},       {"Marker Felt", 20, "To\nWa"},
    {"Menu Default", 24, "Back"},        {"Marker Felt", 40, "0.0"},
    {"Arial Rounded MT Bold", 18, "x5"}, {"Menu Default", 24, "Back"},
    {"Marker Felt", 20, "AVATAR"},       {"No Such Font", 24, "Credits"},
};

class RememberedMeasuresTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::FileLocator::get().setAssetRoot(ASSETS_DIR); }
    void TearDown() override { eng::FileLocator::get().setAssetRoot(""); }
};

TEST_F(RememberedMeasuresTest, EqualAFreshMeasureInAnyOrder) {
    text::FontMetrics remembering;
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : kCases) {
            text::FontMetrics fresh;
            const eng::Size expected = fresh.measureText(c.font, c.size, c.text);
            const eng::Size got = remembering.measureText(c.font, c.size, c.text);
            EXPECT_EQ(got.width, expected.width)
                << c.font << " " << c.size << " '" << c.text << "'";
            EXPECT_EQ(got.height, expected.height)
                << c.font << " " << c.size << " '" << c.text << "'";
        }
}

TEST_F(RememberedMeasuresTest, AnotherAssetRootIsLookedUpAgain) {
    text::FontMetrics metrics;
    const eng::Size real = metrics.measureText("Marker Felt", 20, "abcd");
    eng::FileLocator::get().setAssetRoot("/nonexistent-assets");
    const eng::Size estimated = metrics.measureText("Marker Felt", 20, "abcd");
    EXPECT_FLOAT_EQ(estimated.width, 0.55f * 20 * 4);
    EXPECT_FLOAT_EQ(estimated.height, 1.2f * 20);
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    EXPECT_EQ(metrics.measureText("Marker Felt", 20, "abcd").width, real.width);
}

}  // namespace
