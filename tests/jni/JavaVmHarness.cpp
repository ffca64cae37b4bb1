/*
 * Starts one Java VM inside the test process, loads the game library into it through Java code,
 * and lets tests call static Java methods and read back what happened. Two separate records build
 * up meanwhile: the VM's printed text, gathered here behind a mutex, and the host calls, kept on
 * the Java side. Taking either one empties it, so a test sees what came since the previous take.
 * Java exceptions become test failures that are recorded without stopping the run, so callers
 * still test for null results themselves.
 */
#include "tests/jni/JavaVmHarness.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace jvmtest {
namespace {

// Guards gVmOutput, since the VM may print from threads of its own.
std::mutex gOutputMutex;
std::string gVmOutput;

// The VM's own printing (the JNI checker's warnings included) comes here instead of to stdout.
jint JNICALL captureVmOutput(FILE* /*stream*/, const char* format, va_list args) {
    char buffer[4096];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(gOutputMutex);
    gVmOutput += buffer;
    return n;
}

// The harness's own JNI calls must be as clean as the library's, or the checker reports them.
void failOnException(JNIEnv* env, const char* what) {
    // A pending exception must be cleared before further JNI calls; most of them are not allowed
    // while one is outstanding.
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
}

}  // namespace

HostCallSeen call(const std::string& method) {
    return {method, false, "", 0};
}

HostCallSeen call(const std::string& method, const std::string& arg) {
    int units = 0;
    for (unsigned char c : arg) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, where C3
        // counts and A9 does not, giving one unit.
        if ((c & 0xC0) != 0x80) units += 1;  // one unit per lead byte (no emoji in the tests)
    }
    return {method, true, arg, units};
}

JavaVmHarness& JavaVmHarness::get() {
    static JavaVmHarness harness;
    return harness;
}

JavaVmHarness::JavaVmHarness() {
    // The option array keeps a bare pointer into this string, so it has to live until
    // JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + TEST_HOST_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes the start fail instead of being silently dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env_), &args) != JNI_OK) {
        ADD_FAILURE() << "the Java VM did not start";
        std::abort();
    }
    renderer_ = globalClass("com/lumostudio/coffeeshop/GameRenderer");
    callLog_ = globalClass("com/lumostudio/coffeeshop/testhost/CallLog");

    jmethodID load = env_->GetStaticMethodID(renderer_, "load", "(Ljava/lang/String;)V");
    failOnException(env_, "GameRenderer.load lookup");
    jstring path = env_->NewStringUTF(COFFEESHOP_LIBRARY);
    failOnException(env_, "NewStringUTF");
    env_->CallStaticVoidMethod(renderer_, load, path);
    failOnException(env_, "System.load of libcoffeeshop.so");
    env_->DeleteLocalRef(path);
}

jclass JavaVmHarness::globalClass(const char* path) {
    jclass local = env_->FindClass(path);
    failOnException(env_, path);
    if (!local) std::abort();
    // A local reference belongs to the current JNI frame; the global one keeps the class usable
    // for the harness's whole life.
    auto global = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
    return global;
}

std::string JavaVmHarness::takeVmOutput() {
    std::lock_guard<std::mutex> lock(gOutputMutex);
    std::string out;
    // Swapping with an empty string takes the text and resets the record under one lock, so
    // nothing printed in between is lost.
    out.swap(gVmOutput);
    return out;
}

std::vector<HostCallSeen> JavaVmHarness::takeHostCalls() {
    std::vector<HostCallSeen> out;
    jmethodID drain = env_->GetStaticMethodID(callLog_, "drain", "()[Ljava/lang/String;");
    failOnException(env_, "CallLog.drain lookup");
    auto entries = static_cast<jobjectArray>(env_->CallStaticObjectMethod(callLog_, drain));
    failOnException(env_, "CallLog.drain");
    if (!entries) return out;
    jsize n = env_->GetArrayLength(entries);
    // A null element yields an empty string and leaves hasArg false, which tells a call without an
    // argument from one given "".
    auto text = [&](jsize i, HostCallSeen* seen) {
        auto s = static_cast<jstring>(env_->GetObjectArrayElement(entries, i));
        failOnException(env_, "GetObjectArrayElement");
        if (!s) return std::string();
        const char* chars = env_->GetStringUTFChars(s, nullptr);
        failOnException(env_, "GetStringUTFChars");
        std::string value = chars ? chars : "";
        if (chars) env_->ReleaseStringUTFChars(s, chars);
        if (seen) {
            seen->hasArg = true;
            seen->argUtf16Length = env_->GetStringLength(s);
        }
        // This thread does not return to Java after each call, so local references would pile up
        // unless deleted here.
        env_->DeleteLocalRef(s);
        return value;
    };
    // The array is flat, method then argument: four entries make two calls, at 0 and 2.
    for (jsize i = 0; i + 1 < n; i += 2) {
        HostCallSeen seen;
        seen.method = text(i, nullptr);
        seen.arg = text(i + 1, &seen);
        out.push_back(seen);
    }
    env_->DeleteLocalRef(entries);
    return out;
}

// The variadic arguments are read by the JNI signature, so their types and number must match it
// exactly.
void JavaVmHarness::callRenderer(const char* name, const char* signature, ...) {
    jmethodID method = env_->GetStaticMethodID(renderer_, name, signature);
    failOnException(env_, name);
    if (!method) return;
    va_list args;
    va_start(args, signature);
    env_->CallStaticVoidMethodV(renderer_, method, args);
    va_end(args);
    failOnException(env_, name);
}

bool JavaVmHarness::callRendererBoolean(const char* name, const char* signature, ...) {
    jmethodID method = env_->GetStaticMethodID(renderer_, name, signature);
    failOnException(env_, name);
    if (!method) return false;
    va_list args;
    va_start(args, signature);
    jboolean answer = env_->CallStaticBooleanMethodV(renderer_, method, args);
    va_end(args);
    failOnException(env_, name);
    return answer == JNI_TRUE;
}

}  // namespace jvmtest
