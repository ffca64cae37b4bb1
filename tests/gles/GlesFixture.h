// Shared set-up of the renderer tests: a fresh engine, a temporary asset folder with small images
// made on the spot (and the real fonts), an EGL context with a framebuffer of the output's size,
// and the renderer drawing into it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/egl/EglContext.h"
#include "platform/text/FontMetrics.h"
#include "tests/gles/Pixels.h"

namespace glestest {

// Writes a PNG of w x h filled with `fill`, its right half (if given) with `rightHalf`.
void writeImage(const std::string& path, int w, int h, Rgba fill, const Rgba* rightHalf = nullptr);

class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A new context (and renderer) with an output of w x h.
    void resizeOutput(int w, int h);
    // Visits root into a draw list, draws it and reads the pixels back.
    void render(class eng::Node* root);
    void render(const eng::DrawList& list);
    Rgba at(int x, int y) const { return pixelAt(pixels_, context_.width(), x, y); }

    std::string dir_;
    gles::EglContext context_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    text::FontMetrics metrics_;
    std::unique_ptr<app::Launch> launch_;
    eng::DrawList list_;
    std::vector<unsigned char> pixels_;
    // The output's strips the game area keeps out of (a display cutout's), for render().
    eng::Insets insets_;
};

}  // namespace glestest
