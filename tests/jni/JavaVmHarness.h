// A real Java VM for the bridge and entry tests, started once per test process with the JVM's
// JNI checks on (-Xcheck:jni). libcoffeeshop.so is loaded into it the way the app loads it, so
// the VM itself calls JNI_OnLoad and binds the renderer's natives by their exported names.
//
// Everything the VM prints (the checker's warnings among it) is captured, not written out, so a
// test can fail on it.
#pragma once

#include <jni.h>

#include <ostream>
#include <string>
#include <vector>

namespace jvmtest {

// One call a Java test host received.
struct HostCallSeen {
    std::string method;
    bool hasArg = false;
    std::string arg;         // as modified UTF-8 (equal to UTF-8 for text without NUL or emoji)
    int argUtf16Length = 0;  // the Java string's length in UTF-16 units

    bool operator==(const HostCallSeen&) const = default;
};

inline void PrintTo(const HostCallSeen& c, std::ostream* os) {
    *os << c.method;
    if (c.hasArg) *os << "(\"" << c.arg << "\", " << c.argUtf16Length << " units)";
}

// A call with no argument and one with a string argument, for expected values.
HostCallSeen call(const std::string& method);
HostCallSeen call(const std::string& method, const std::string& arg);

class JavaVmHarness {
  public:
    // Starts the VM on first use; the test process keeps it to the end.
    static JavaVmHarness& get();

    JavaVM* vm() const { return vm_; }
    // The environment of the thread that started the VM (the tests' game thread).
    JNIEnv* env() const { return env_; }

    // What the VM printed since the last call.
    std::string takeVmOutput();
    // The calls the Java test hosts received since the last call, in order.
    std::vector<HostCallSeen> takeHostCalls();
    // Calls a static void native of the renderer class through the VM, as the host would.
    void callRenderer(const char* name, const char* signature, ...);
    // The same for a native that answers true or false.
    bool callRendererBoolean(const char* name, const char* signature, ...);

  private:
    JavaVmHarness();
    jclass globalClass(const char* path);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass renderer_ = nullptr;
    jclass callLog_ = nullptr;
};

}  // namespace jvmtest
