// The library's load entry: the VM is kept for the bridge's later host calls.
#include <jni.h>

#include "jni/JavaVMHolder.h"

extern "C" __attribute__((visibility("default"))) jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    bridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
