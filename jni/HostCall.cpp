/*
 * Calls static void methods of the host's Java class from native code. Each call attaches the
 * thread, finds the class and then the method, and clears whatever exception the call leaves. If a
 * step of the preparation fails, the call is dropped without a report to the caller.
 */
#include "jni/HostCall.h"

#include "bridge/JavaNames.h"
#include "jni/JavaVMHolder.h"

static_assert(javanames::kJniVersion == JNI_VERSION_1_4);

namespace bridge {

// Most JNI functions must not be called while an exception is pending, so this runs after each
// step that can throw.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

JNIEnv* attachHostEnv() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // Only a probe: attaching below gives the environment whether or not the thread is attached.
    (void)vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

jclass findHostClass(JNIEnv* env) {
    jclass cls = env->FindClass(hostClassPath());
    // The exception check comes first so that it also runs when cls is null.
    if (clearPendingException(env) && cls) {
        env->DeleteLocalRef(cls);
        return nullptr;
    }
    return cls;
}

// On true the caller owns the local reference in call.hostClass and must delete it; on false call
// is left unchanged.
bool prepareHostCall(HostCall& call, const char* name, const char* signature) {
    JNIEnv* env = attachHostEnv();
    if (!env) return false;
    jclass cls = findHostClass(env);
    if (!cls) return false;
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (clearPendingException(env) || !method) {
        env->DeleteLocalRef(cls);
        return false;
    }
    call.env = env;
    call.hostClass = cls;
    call.method = method;
    return true;
}

void callJavaHost(const char* name, const char* signature) {
    HostCall call;
    if (!prepareHostCall(call, name, signature)) return;
    call.env->CallStaticVoidMethod(call.hostClass, call.method);
    clearPendingException(call.env);
    call.env->DeleteLocalRef(call.hostClass);
}

void callJavaHostWithString(const char* name, const char* signature, const char* arg) {
    HostCall call;
    if (!prepareHostCall(call, name, signature)) return;
    jstring text = call.env->NewStringUTF(arg);
    // If the string cannot be made the call is skipped, but the class reference is still released
    // below.
    if (!clearPendingException(call.env) && text) {
        call.env->CallStaticVoidMethod(call.hostClass, call.method, text);
        clearPendingException(call.env);
    }
    if (text) call.env->DeleteLocalRef(text);
    call.env->DeleteLocalRef(call.hostClass);
}

}  // namespace bridge
