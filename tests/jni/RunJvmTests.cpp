// The entry of a test library: the tests that look inside the game live in the same shared library
// as the game the VM runs, so they see one and the same code and state.
#include <gtest/gtest.h>

extern "C" __attribute__((visibility("default"))) int coffeeshopRunJvmTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
