// One call of a static void method of the host activity, prepared afresh every time: nothing is
// cached between calls, so a host that replaces its activity class is always met.
#pragma once

#include <jni.h>

#include "bridge/BridgeInternal.h"

namespace bridge {

struct HostCall {
    JNIEnv* env = nullptr;
    jclass hostClass = nullptr;  // local reference, deleted by the caller after the call
    jmethodID method = nullptr;
};

// Clears the Java exception pending on `env`, if any; true when there was one. A pending exception
// makes every further JNI call on the thread an error, and host methods may throw: the library goes
// on as if the call had been made.
COFFEESHOP_BRIDGE_INTERNAL bool clearPendingException(JNIEnv* env);

// The calling thread's environment, attaching the thread to the VM (it is never detached);
// nullptr without a VM or when the attach fails.
COFFEESHOP_BRIDGE_INTERNAL JNIEnv* attachHostEnv();
// A local reference to the host activity class, or nullptr. Clears the exception a failed look-up
// leaves pending, so the next JNI call is legal.
COFFEESHOP_BRIDGE_INTERNAL jclass findHostClass(JNIEnv* env);
// Fills `call` for the static method `name` with `signature`; false (and nothing to release) when
// the environment, the class or the method is missing.
COFFEESHOP_BRIDGE_INTERNAL bool prepareHostCall(HostCall& call, const char* name,
                                                const char* signature);

// The two shapes of host call: no argument, or one string made from `arg` (modified UTF-8).
COFFEESHOP_BRIDGE_INTERNAL void callJavaHost(const char* name, const char* signature);
COFFEESHOP_BRIDGE_INTERNAL void callJavaHostWithString(const char* name, const char* signature,
                                                       const char* arg);

}  // namespace bridge
