// Fixture of the tests that run the library inside a real Java VM: each test starts with empty
// logs and the recording host as the host activity, and fails if the VM's JNI checker printed
// anything or a Java exception is left pending when it ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BrowserLauncher.h"
#include "bridge/JavaVMHolder.h"
#include "tests/jni/JavaVmHarness.h"

namespace jvmtest {

inline constexpr const char* kRecordingHost = "com/lumostudio/coffeeshop/testhost/RecordingHost";
inline constexpr const char* kHostWithoutLeftMoPub =
    "com/lumostudio/coffeeshop/testhost/HostWithoutLeftMoPub";
inline constexpr const char* kThrowingHost = "com/lumostudio/coffeeshop/testhost/ThrowingHost";

class JvmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness().takeHostCalls();
        harness().takeVmOutput();
        bridge::setHostClassPath(kRecordingHost);
    }

    void TearDown() override {
        EXPECT_FALSE(harness().env()->ExceptionCheck()) << "a Java exception was left pending";
        harness().env()->ExceptionClear();
        std::string output = harness().takeVmOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
        bridge::setHostClassPath(nullptr);
    }

    static JavaVmHarness& harness() { return JavaVmHarness::get(); }
    static std::vector<HostCallSeen> hostCalls() { return harness().takeHostCalls(); }
};

}  // namespace jvmtest
