// The library's load entry: the VM is kept for the bridge's later host calls, and the library's
// log goes to logcat from here on.
#include <jni.h>

#include "engine/Log.h"
#include "jni/HostPlatform.h"
#include "jni/JavaVMHolder.h"

extern "C" __attribute__((visibility("default"))) jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::setLogSink(host::logToLogcat);
    bridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
