// The letterbox: the design area fitted into an output, and kept clear of a display cutout's
// strips when the host names them, with touches mapped through the same arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Letterbox.h"
#include "engine/View.h"

namespace {

TEST(LetterboxTest, TheGameFitsBesideTheCutoutAndTheBarsTakeIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float w, h;
        eng::Insets safe;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {"no cutout: centred", 1280, 720, {}, 2.25f, 100, 0},
        // 2,400 x 1,080 shows the game 1,620 wide: the 120-pixel cutout sits in a 450-pixel bar.
        {"cutout on the left", 2400, 1080, {120, 0, 0, 0}, 3.375f, 450, 0},
        {"cutout on the right", 2400, 1080, {0, 0, 120, 0}, 3.375f, 330, 0},
        {"cutout wider than the bar", 960, 320, {300, 0, 0, 0}, 1, 390, 0},
        // The output has the game's own shape: the game shrinks to keep out of the cutout.
        {"no bar to take it", 960, 640, {240, 0, 0, 0}, 1.5f, 240, 80},
        {"cutout at the top", 480, 800, {0, 100, 0, 0}, 1, 0, 290},
        {"negative insets are none", 1280, 720, {-40, -1, -3, -7}, 2.25f, 100, 0},
        {"non-finite insets are none", 1280, 720, {nan, INFINITY, 0, 0}, 2.25f, 100, 0},
        {"insets over half the output are ignored", 1280, 720, {400, 0, 300, 0}, 2.25f, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Letterbox box = eng::Letterbox::fit(c.w, c.h, eng::kDesignSize, c.safe);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
        // The game area stays inside the output and out of every inset that was kept.
        EXPECT_GE(box.offsetX, 0);
        EXPECT_LE(box.offsetX + 480 * box.scale, c.w + 1e-3f);
        EXPECT_LE(box.offsetY + 320 * box.scale, c.h + 1e-3f);
    }
}

TEST(LetterboxTest, TheViewMapsTouchesThroughTheAreaBesideTheCutout) {
    eng::View view;
    view.setFrameSize(2400, 1080);
    view.setDesignResolution(eng::kDesignSize);
    view.setSafeInsets({120, 0, 0, 0});
    EXPECT_EQ(view.pixelsToDesign({450, 1080}), eng::Point(0, 0));
    EXPECT_EQ(view.pixelsToDesign({2070, 0}), eng::Point(480, 320));
    EXPECT_EQ(view.designToPixels({240, 160}), eng::Point(1260, 540));
    // The host's insets change (the phone turned the cutout to the other side).
    view.setSafeInsets({0, 0, 120, 0});
    EXPECT_EQ(view.pixelsToDesign({330, 1080}), eng::Point(0, 0));
    view.setSafeInsets({});
    EXPECT_EQ(view.pixelsToDesign({390, 1080}), eng::Point(0, 0));
}

}  // namespace
