// How the bridge's calls reach a host. The bridge itself knows no Java: a host installs its way
// of making the calls (the Java host's, jni/, is installed when a Java VM loads the
// library; the browser build's page installs its own, web/). With none installed, as in
// the desktop runner and the tests, every host call does nothing beyond telling the observer.
#pragma once

namespace bridge {

struct HostCaller {
    // A static void method of the host activity, without an argument or with one string.
    void (*call)(const char* name, const char* signature);
    void (*callWithString)(const char* name, const char* signature, const char* arg);
};

// Not owned; nullptr removes the host.
void setHostCaller(const HostCaller* caller);

// Tells the installed observer, if any, that `method` is about to be called with `arg`.
void notifyHostCall(const char* method, const char* arg);
// The call itself, through the installed host, if any.
void callHost(const char* name, const char* signature);
void callHostWithString(const char* name, const char* signature, const char* arg);

}  // namespace bridge
