/*
 * Gives each renderer test its own throwaway asset folder, game launch, context and renderer, and
 * turns a node tree into pixels the test can check. The folder must be filled before the launch
 * that reads from it, and the renderer is made only once a context exists. Each render replaces
 * the stored pixels, so checks see the last frame alone.
 */
#include "tests/gles/GlesFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"

namespace glestest {

void writeImage(const std::string& path, int w, int h, Rgba fill, const Rgba* rightHalf) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For 16 wide, columns 0 to 7 take the fill and 8 to 15 the other colour; an odd width
            // gives its extra column to the right.
            const Rgba c = rightHalf && x >= w / 2 ? *rightHalf : fill;
            unsigned char* p = px.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = static_cast<unsigned char>(c.a);
        }
    ASSERT_TRUE(eng::writePng(path, w, h, px.data())) << path;
}

void RenderFixture::SetUp() {
    char tmpl[] = "/tmp/coffeeshop-gles-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template has to be a writable array.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    namespace fs = std::filesystem;
    fs::create_directories(dir_ + "/images");
    fs::create_directory_symlink(fs::path(ASSETS_DIR) / "fonts", dir_ + "/fonts");
    Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255},
        white{255, 255, 255, 255};
    writeImage(dir_ + "/images/red.png", 16, 16, red);
    writeImage(dir_ + "/images/white.png", 16, 16, white);
    writeImage(dir_ + "/images/halves.png", 16, 8, blue, &green);
    app::LaunchServices services;
    services.assetRoot = dir_;
    services.metrics = &metrics_;
    services.startGame = false;  // the tests draw their own nodes
    launch_ = std::make_unique<app::Launch>(services);
    resizeOutput(480, 320);
}

void RenderFixture::resizeOutput(int w, int h) {
    // The old renderer goes first, while the context it drew with still exists.
    renderer_.reset();
    std::string error;
    ASSERT_TRUE(context_.create(w, h, error)) << error;
    renderer_ = std::make_unique<gles::GlesRenderer>();
}

void RenderFixture::TearDown() {
    renderer_.reset();
    context_.destroy();
    launch_.reset();
    std::error_code ec;
    // Removes the fonts link but not the real fonts behind it; the error code keeps a failed
    // removal from throwing.
    std::filesystem::remove_all(dir_, ec);
}

void RenderFixture::render(eng::Node* root) {
    list_.clear();
    root->visit(list_, eng::Transform{});
    render(list_);
}

void RenderFixture::render(const eng::DrawList& list) {
    renderer_->draw(list, context_.width(), context_.height(),
                    eng::Letterbox::fit(float(context_.width()), float(context_.height()),
                                        eng::kDesignSize, insets_));
    pixels_ = context_.readPixels();
}

}  // namespace glestest
