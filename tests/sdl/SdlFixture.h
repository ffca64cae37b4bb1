// Shared set-up of the SDL backend tests: a fresh engine, a temporary asset folder with small
// images made on the spot (and the real fonts), and a software renderer drawing into a surface
// whose pixels the tests read back.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "platform/text/FontMetrics.h"
#include "platform/sdl/SdlRenderer.h"

namespace sdltest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Each channel within `tolerance`.
bool near(Rgba a, Rgba b, int tolerance = 12);
std::string describe(Rgba c);

// Reads pixel (x, y) of an RGBA32 surface.
Rgba pixelAt(const SDL_Surface* s, int x, int y);

// Writes a PNG of w x h filled with `fill`, its right half (if given) with `rightHalf`.
void writeImage(const std::string& path, int w, int h, Rgba fill, const Rgba* rightHalf = nullptr);

class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Re-creates the output surface and renderer at another size.
    void resizeOutput(int w, int h);
    // Visits root into a draw list and draws it.
    void render(class eng::Node* root);
    void render(const eng::DrawList& list);
    Rgba at(int x, int y) const { return pixelAt(surface_, x, y); }

    std::string dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
    text::FontMetrics metrics_;
    eng::DrawList list_;
};

}  // namespace sdltest
