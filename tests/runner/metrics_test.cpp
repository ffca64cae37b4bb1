// Label sizes measured with the real fonts of the assets.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/FileLocator.h"
#include "engine/Platform.h"
#include "platform/text/Font.h"
#include "platform/text/FontMetrics.h"

namespace {

class FontMetricsTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::FileLocator::get().setAssetRoot(ASSETS_DIR); }
    void TearDown() override { eng::FileLocator::get().setAssetRoot(""); }
    // Built with the fixture, before SetUp sets the asset root, so the tests rely on fonts being
    // looked up when a text is measured, not on construction.
    text::FontMetrics metrics;
};

// These are the names labels ask for, not file names.
const char* const kFonts[] = {"Marker Felt", "Arial Rounded MT Bold", "Menu Default"};

TEST_F(FontMetricsTest, ALongerTextIsWiderAtTheSameHeight) {
    for (const char* font : kFonts) {
        eng::Size shorter = metrics.measureText(font, 24, "Back");
        eng::Size longer = metrics.measureText(font, 24, "Back to the menu");
        EXPECT_GT(shorter.width, 0) << font;
        EXPECT_GT(longer.width, shorter.width) << font;
        // Exact equality holds because the height depends on font, size and number of lines, not
        // on the letters.
        EXPECT_EQ(longer.height, shorter.height) << font;
        EXPECT_GE(shorter.height, 24) << font << ": ascender to descender spans the size";
        EXPECT_LE(shorter.height, 24 * 2) << font;
    }
}

TEST_F(FontMetricsTest, SizeScalesTheText) {
    for (const char* font : kFonts) {
        eng::Size small = metrics.measureText(font, 16, "Level Complete");
        eng::Size large = metrics.measureText(font, 32, "Level Complete");
        // The tolerance is a tenth of the larger width: if that is 200, the smaller may be
        // anything from 90 to 110.
        EXPECT_NEAR(large.width, 2 * small.width, 0.1 * large.width) << font;
        // A fixed slack of 3 units: a height of 20 at size 16 allows 37 to 43 at size 32.
        EXPECT_NEAR(large.height, 2 * small.height, 3) << font;
    }
}

TEST_F(FontMetricsTest, LinesAndCharacters) {
    eng::Size one = metrics.measureText("Marker Felt", 20, "Score");
    eng::Size two = metrics.measureText("Marker Felt", 20, "Score\nScore");
    // The width is that of the widest line, here two equal ones, and the height grows by a whole
    // line without extra spacing.
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(two.height, 2 * one.height);
    // A two-byte UTF-8 character is one glyph, not two.
    eng::Size plain = metrics.measureText("Marker Felt", 20, "e");
    eng::Size accented = metrics.measureText("Marker Felt", 20, "\xc3\xa9");
    // Half a width of slack allows for a different accented glyph but not for two: with "e" at 10,
    // up to 15 passes and a pair of such glyphs, 20, fails.
    EXPECT_NEAR(accented.width, plain.width, plain.width * 0.5);
    // A broken sequence is measured, not a crash.
    EXPECT_GT(metrics.measureText("Marker Felt", 20, "a\xc3").width, 0);
    EXPECT_EQ(metrics.measureText("Marker Felt", 20, "").width, 0);
}

TEST_F(FontMetricsTest, UnknownFontNamesUseTheMenuFont) {
    eng::Size fallback = metrics.measureText("No Such Font", 24, "Credits");
    eng::Size menu = metrics.measureText("Menu Default", 24, "Credits");
    // Compares width and height together.
    EXPECT_EQ(fallback, menu);
}

TEST_F(FontMetricsTest, WithoutFontFilesItEstimates) {
    // Replaces the root from SetUp before this test's first measurement, so no font has been
    // loaded yet; TearDown resets it as usual.
    eng::FileLocator::get().setAssetRoot("/nonexistent");
    eng::Size size = metrics.measureText("Marker Felt", 20, "abcd");
    // Four characters at size 20 give 44 by 24.
    EXPECT_FLOAT_EQ(size.width, 0.55f * 20 * 4);
    EXPECT_FLOAT_EQ(size.height, 1.2f * 20);
}

TEST_F(FontMetricsTest, AHugeTextRastersNoLargerThanATextureHolds) {
    text::FontLibrary fonts;
    text::Font* font = fonts.font("Marker Felt");
    ASSERT_NE(font, nullptr);
    // 4.8 MB of words wrapped in a page's width: far more lines than any box shows.
    std::string words;
    while (words.size() < 4800000) words += "privacy policy words ";
    // Unwrapped, the text is one line, cut at the raster's edge (a shorter one does for that).
    for (int wrap : {840, 0}) {
        // Adds the wrap width to failure messages, since both passes share the same checks.
        SCOPED_TRACE(wrap);
        text::Raster r = text::rasterize(*font, 28, wrap > 0 ? words : words.substr(0, 100000),
                                         wrap, eng::TextAlign::Center);
        EXPECT_LE(r.height, eng::kMaxImageSide);
        EXPECT_LE(r.width, eng::kMaxImageSide);
        // One coverage byte per pixel. The casts come before the multiplication so that it is done
        // in size_t.
        EXPECT_EQ(r.coverage.size(), size_t(r.width) * size_t(r.height));
        if (wrap > 0) {
            // A wrapped raster is as wide as the wrap width, even where its lines are shorter.
            EXPECT_EQ(r.width, wrap);
            EXPECT_EQ(r.height, eng::kMaxImageSide) << "the lines fill the raster to its edge";
        }
        // The text is drawn, not dropped.
        EXPECT_GT(std::count_if(r.coverage.begin(), r.coverage.end(),
                                [](unsigned char c) { return c > 0; }),
                  1000);
    }
    // The layout stops where the raster does.
    text::TextLayout layout = text::layOut(*font, 28, text::decodeUtf8(words), 840, 10);
    // The last argument of layOut caps the number of lines. The text would fill far more than 10,
    // so exactly 10 shows that layout stopped at the cap instead of working through all 4.8 MB.
    EXPECT_EQ(layout.lines.size(), 10u);
}

}  // namespace
