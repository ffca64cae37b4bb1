// Shared fixture of the engine tests: fresh singletons, a scratch directory with tiny PNGs as the
// asset root, and a helper that runs frames at the fixed 1/60 s step.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineContext.h"
#include "engine/Layer.h"

namespace engine_test {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG header of the given size into `folder` of the asset root (enough for the size
    // probe); `root` in place of the asset root when given.
    void writePng(const std::string& name, int width, int height,
                  const std::string& folder = "images", const std::string& root = "");
    // The same as a whole picture, transparent (a scaled picture must be one to be used).
    void writePicture(const std::string& name, int width, int height,
                      const std::string& folder = "images", const std::string& root = "");
    // A scene holding a layer, running after one frame. Returns the layer.
    eng::Layer* stage();
    void frames(int n);
    void tap(eng::Point p);

    std::unique_ptr<eng::EngineContext::Fresh> engine_;  // a fresh engine for every test
    std::string dir_;
};

}  // namespace engine_test
