// The Java VM this library was loaded into, kept from JNI_OnLoad for every later host call.
#pragma once

#include <jni.h>

namespace bridge {

// Also makes the Java host the bridge's host (bridge/HostCaller.h); nullptr removes it.
void setJavaVM(JavaVM* vm);
// nullptr until the library has been loaded by a VM.
JavaVM* javaVM();

// Path of the host activity class the bridge calls ("com/lumostudio/coffeeshop/CoffeeShopActivity"
// unless set). A host (or a test) with its activity elsewhere sets its own; nullptr restores the
// default. The class itself is looked up afresh on every call.
void setHostClassPath(const char* path);
const char* hostClassPath();

}  // namespace bridge
