// Fixture of the tests that run the library inside a real Java VM: each test starts with empty
// logs and the recording host as the host activity, and fails if the VM's JNI checker printed
// anything or a Java exception is left pending when it ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/NativeEntries.h"
#include "bridge/BrowserLauncher.h"
#include "jni/JavaVMHolder.h"
#include "tests/jni/JavaVmHarness.h"

namespace jvmtest {

inline constexpr const char* kRecordingHost = "com/lumostudio/coffeeshop/testhost/RecordingHost";
inline constexpr const char* kHostWithoutLeftMoPub =
    "com/lumostudio/coffeeshop/testhost/HostWithoutLeftMoPub";
inline constexpr const char* kThrowingHost = "com/lumostudio/coffeeshop/testhost/ThrowingHost";

// The whole file at `p`, or empty when it cannot be read (the expectation on it then fails).
inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A display whose every frame comes just past 1/60 s after the last, so that each nativeRender
// runs exactly one game step and the tests count frames, not wall time.
inline std::chrono::steady_clock::time_point oneStepPerRender() {
    static std::chrono::steady_clock::time_point now{};
    now += std::chrono::nanoseconds(16'666'667);
    return now;
}

class JvmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness().takeHostCalls();
        harness().takeVmOutput();
        bridge::setHostClassPath(kRecordingHost);
        app::setRenderTimeSource(&oneStepPerRender);
    }

    void TearDown() override {
        EXPECT_FALSE(harness().env()->ExceptionCheck()) << "a Java exception was left pending";
        harness().env()->ExceptionClear();
        std::string output = harness().takeVmOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
        bridge::setHostClassPath(nullptr);
        app::setRenderTimeSource(nullptr);
    }

    static JavaVmHarness& harness() { return JavaVmHarness::get(); }
    static std::vector<HostCallSeen> hostCalls() { return harness().takeHostCalls(); }
};

}  // namespace jvmtest
