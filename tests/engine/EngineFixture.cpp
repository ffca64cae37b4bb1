/*
 * Gives each test its own engine context and a scratch folder that serves as the asset root. SetUp
 * must run before the other helpers, since they write into that folder or reach the engine through
 * the current context's singletons. Time passes only when a test asks for frames.
 */
#include "tests/engine/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/FileLocator.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"

namespace engine_test {

void EngineTest::SetUp() {
    engine_ = std::make_unique<eng::EngineContext::Fresh>();
    char tmpl[] = "/tmp/engine-test-XXXXXX";
    // mkdtemp fills in the X's in place, hence the writable array. A failure leaves SetUp here,
    // with no asset root set.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    eng::FileLocator::get().setAssetRoot(dir_);
}

void EngineTest::TearDown() {
    // The engine goes first, while its asset folder still exists.
    engine_.reset();
    std::error_code ec;
    // Restores the owner's access in case a test took it away, as removal would then fail.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

void EngineTest::writePng(const std::string& name, int width, int height, const std::string& folder,
                          const std::string& root) {
    const std::string dir = (root.empty() ? dir_ : root) + "/" + folder;
    std::filesystem::create_directories(dir);
    std::ofstream out(dir + "/" + name, std::ios::binary);
    const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    for (int v : {width, height}) {
        // PNG stores sizes with the high byte first: 300 becomes 0, 0, 1, 44.
        const unsigned char be[4] = {
            static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(be), 4);
    }
    // 8-bit RGBA, no interlacing, and the chunk's checksum (which the size probe does not check).
    const unsigned char rest[9] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(rest), sizeof rest);
}

eng::Layer* EngineTest::stage() {
    eng::Ref<eng::Scene> scene = eng::Scene::create();
    eng::Ref<eng::Layer> layer = eng::Layer::create();
    scene->addChild(layer.get());
    eng::SceneManager::get().runWithScene(scene.get());
    frames(1);
    // The local references end here; the running scene keeps the layer alive, so the pointer is
    // good only while it stays there.
    return layer.get();
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) eng::SceneManager::get().mainLoop();
}

void EngineTest::tap(eng::Point p) {
    // Both calls carry touch id 1, which makes them one touch, and no frame runs between them.
    eng::TouchDispatcher::get().touchesBegan({{1, p}});
    eng::TouchDispatcher::get().touchesEnded({{1, p}});
}

void EngineTest::writePicture(const std::string& name, int width, int height,
                              const std::string& folder, const std::string& root) {
    const std::string dir = (root.empty() ? dir_ : root) + "/" + folder;
    std::filesystem::create_directories(dir);
    // Four zero bytes per pixel, 6,400 for 40 x 40; widening before multiplying keeps large sizes
    // from overflowing int.
    const std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4, 0);
    ASSERT_TRUE(eng::writePng(dir + "/" + name, width, height, pixels.data())) << name;
}

}  // namespace engine_test
