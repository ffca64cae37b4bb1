/*
 * Keeps the VM and the host class path for the whole process; setting the VM also installs or
 * removes the callbacks that lead to Java.
 */
#include "jni/JavaVMHolder.h"

#include <string>

#include "bridge/HostCaller.h"
#include "bridge/JavaNames.h"
#include "jni/HostCall.h"

namespace bridge {
namespace {

JavaVM* gJavaVM = nullptr;
std::string gHostClassPath = javanames::kHostActivityClass;
const HostCaller kJavaHost{&callJavaHost, &callJavaHostWithString};

}  // namespace

void setJavaVM(JavaVM* vm) {
    gJavaVM = vm;
    setHostCaller(vm ? &kJavaHost : nullptr);
}
JavaVM* javaVM() {
    return gJavaVM;
}

void setHostClassPath(const char* path) {
    gHostClassPath = path ? path : javanames::kHostActivityClass;
}
// The pointer lasts only until the path is next set.
const char* hostClassPath() {
    return gHostClassPath.c_str();
}

}  // namespace bridge
