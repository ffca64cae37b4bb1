/*
 * Holds the process-wide Java VM pointer and the class path used to find the host activity.
 */
#include "bridge/JavaVMHolder.h"

#include <string>

#include "bridge/JavaNames.h"

namespace bridge {
namespace {

JavaVM* gJavaVM = nullptr;
std::string gHostClassPath = javanames::kHostActivityClass;

}  // namespace

void setJavaVM(JavaVM* vm) {
    gJavaVM = vm;
}
JavaVM* javaVM() {
    return gJavaVM;
}

void setHostClassPath(const char* path) {
    // Null restores the default class, as std::string cannot be built from null.
    gHostClassPath = path ? path : javanames::kHostActivityClass;
}
const char* hostClassPath() {
    return gHostClassPath.c_str();
}

}  // namespace bridge
