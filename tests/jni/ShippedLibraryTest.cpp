// libcoffeeshop.so as a host meets it: loaded by System.load, its renderer natives bound by their
// JNI names, its host calls reaching the host activity at its real path; and nothing exported but
// what a host calls.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bridge/JavaNames.h"
#include "tests/jni/JavaVmHarness.h"

namespace jvmtest {
namespace {

// The JNI rule for the C name of a native method (names here need no escapes beyond '_').
std::string jniSymbol(const std::string& classPath, const std::string& method) {
    std::string out = "Java_";
    for (char c : classPath + "/" + method) {
        if (c == '/')
            out += '_';
        else if (c == '_')
            out += "_1";
        else
            out += c;
    }
    return out;
}

void* library() {
    JavaVmHarness::get();  // the VM loads the library first
    static void* handle = dlopen(COFFEESHOP_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    return handle;
}

// The names in the library's dynamic symbol table that it defines.
std::set<std::string> exportedNames() {
    std::set<std::string> names;
    std::string command = std::string("nm -D --defined-only ") + COFFEESHOP_LIBRARY;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return names;
    char line[1024];
    while (std::fgets(line, sizeof line, out)) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        size_t space = text.rfind(' ');
        if (space != std::string::npos) names.insert(text.substr(space + 1));
    }
    EXPECT_EQ(pclose(out), 0) << command;
    return names;
}

TEST(ShippedLibrary, ExportsTheHostEntriesAndNothingElse) {
    std::set<std::string> expected = {"JNI_OnLoad"};
    for (const auto& native : javanames::kNativeMethods) expected.insert(native.symbol);
    for (const char* bridge :
         {"launchUrlJNI", "callAdColonyJNI", "initializeGreystripeJNI", "callGreystripeJNI",
          "callMoPubJNI", "showMoPubJNI", "hideMoPubJNI", "leftMoPubJNI", "centerMoPubJNI",
          "addWebViewJNI", "closeWebViewJNI"})
        expected.insert(bridge);
    EXPECT_EQ(exportedNames(), expected);
}

TEST(ShippedLibrary, RendererNativesFollowTheJavaNames) {
    ASSERT_NE(library(), nullptr);
    JNIEnv* env = JavaVmHarness::get().env();
    jclass renderer = env->FindClass(javanames::kRendererClass);
    ASSERT_FALSE(env->ExceptionCheck());
    for (const auto& native : javanames::kNativeMethods) {
        SCOPED_TRACE(native.name);
        EXPECT_EQ(native.symbol, jniSymbol(javanames::kRendererClass, native.name));
        EXPECT_NE(dlsym(library(), native.symbol), nullptr);
        // The host's class declares it with this signature.
        EXPECT_NE(env->GetStaticMethodID(renderer, native.name, native.signature), nullptr);
        env->ExceptionClear();
    }
    env->DeleteLocalRef(renderer);
}

// The start-up through the natives alone: the splash hands over to the main menu, whose host
// calls reach the host activity from inside a render frame the VM is running.
TEST(ShippedLibrary, StartsThroughItsNativesAndCallsTheHostActivity) {
    JavaVmHarness& vm = JavaVmHarness::get();
    vm.takeHostCalls();
    vm.callRenderer("nativeInit", "(II)V", 960, 640);
    // The render entry steps the game by the wall time that passed, as the display paces it: two
    // seconds of it see the splash hand over to the title menu.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        vm.callRenderer("nativeRender", "()V");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The title menu has no use for a Back: the host decides.
    EXPECT_FALSE(vm.callRendererBoolean("nativeOnBack", "()Z"));
    vm.callRenderer("nativeTouchesBegin", "(IFF)V", 0, 10.0f, 10.0f);
    vm.callRenderer("nativeTouchesEnd", "(IFF)V", 0, 10.0f, 10.0f);
    vm.callRenderer("nativeOnPause", "()V");
    vm.callRenderer("nativeOnResume", "()V");
    vm.callRenderer("nativeRender", "()V");
    EXPECT_EQ(vm.takeHostCalls(),
              (std::vector<HostCallSeen>{call("initializeGreystripe"), call("hideMoPub"),
                                         call("showInterstitial")}));
    std::string output = vm.takeVmOutput();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
}

}  // namespace
}  // namespace jvmtest
