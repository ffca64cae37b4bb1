/*
 * Gives each renderer test a known engine state and an output held in memory. SetUp resets the
 * engine, fills a temporary asset folder, points the engine at it and then creates the output. A
 * test passes a node tree or a draw list to render(), the tree being turned into a list first, and
 * reads the result with at(). The surface, the SDL renderer on it and the wrapper around that
 * depend on each other in this order, so they are released in reverse.
 */
#include "tests/sdl/SdlFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/TestSupport.h"

namespace sdltest {

// Alpha is not compared. The tolerance is inclusive: with 12, a channel of 243 matches 255 and 242
// does not.
bool near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Rgba c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "rgba(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return buf;
}

// Rows are pitch bytes apart, which may be more than w * 4. The position must lie inside the
// surface.
Rgba pixelAt(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    Uint8 r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

void writeImage(const std::string& path, int w, int h, Rgba fill, const Rgba* rightHalf) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto colour = [&](Rgba c) {
        return SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), Uint8(c.a));
    };
    SDL_FillRect(s, nullptr, colour(fill));
    if (rightHalf) {
        // Taking w - w / 2 gives an odd column to the right half: a width of 5 splits into 2 and
        // 3.
        SDL_Rect right{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &right, colour(*rightHalf));
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

void RenderFixture::SetUp() {
    eng::resetEngineForTests();
    char tmpl[] = "/tmp/coffeeshop-sdl-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    namespace fs = std::filesystem;
    fs::create_directories(dir_ + "/images");
    // A link spares copying the fonts, and remove_all in TearDown deletes the link without
    // following it.
    fs::create_directory_symlink(fs::path(ASSETS_DIR) / "fonts", dir_ + "/fonts");
    Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255},
        white{255, 255, 255, 255};
    writeImage(dir_ + "/images/red.png", 16, 16, red);
    writeImage(dir_ + "/images/white.png", 16, 16, white);
    writeImage(dir_ + "/images/halves.png", 16, 8, blue, &green);
    eng::FileLocator::get().setAssetRoot(dir_);
    eng::setMetricsBackend(&metrics_);
    resizeOutput(480, 320);
}

void RenderFixture::resizeOutput(int w, int h) {
    // SetUp also comes through here, when nothing exists yet, hence the null checks.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<sdl::SdlRenderer>(sdlRenderer_);
}

void RenderFixture::TearDown() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    eng::resetEngineForTests();
    // The backend is a member of this fixture and would dangle once the test object is gone.
    eng::setMetricsBackend(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void RenderFixture::render(eng::Node* root) {
    list_.clear();
    root->visit(list_, eng::Transform{});
    render(list_);
}

void RenderFixture::render(const eng::DrawList& list) {
    renderer_->draw(list);
    // SDL may batch drawing commands, so they are flushed before pixels are read.
    SDL_RenderFlush(sdlRenderer_);
}

}  // namespace sdltest
