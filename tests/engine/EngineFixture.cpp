#include "tests/engine/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/TestSupport.h"
#include "engine/Touch.h"

namespace engine_test {

void EngineTest::SetUp() {
    eng::resetEngineForTests();
    char tmpl[] = "/tmp/engine-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    eng::FileLocator::get().setAssetRoot(dir_);
}

void EngineTest::TearDown() {
    eng::resetEngineForTests();
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

void EngineTest::writePng(const std::string& name, int width, int height) {
    std::filesystem::create_directories(dir_ + "/images");
    const std::vector<unsigned char> clear(size_t(width) * size_t(height) * 4, 0);
    ASSERT_TRUE(eng::writePng(dir_ + "/images/" + name, width, height, clear.data())) << name;
}

eng::Layer* EngineTest::stage() {
    eng::Ref<eng::Scene> scene = eng::Scene::create();
    eng::Ref<eng::Layer> layer = eng::Layer::create();
    scene->addChild(layer.get());
    eng::SceneManager::get().runWithScene(scene.get());
    frames(1);
    return layer.get();
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) eng::SceneManager::get().mainLoop();
}

void EngineTest::tap(eng::Point p) {
    eng::TouchDispatcher::get().touchesBegan({{1, p}});
    eng::TouchDispatcher::get().touchesEnded({{1, p}});
}

}  // namespace engine_test
