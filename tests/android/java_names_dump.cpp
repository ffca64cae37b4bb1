// Prints the names the library and its Java host share, one method a line:
//   <class path> <method> <JNI signature> <what the Java side must declare>
// so that the Android host's compiled classes can be checked against them.
#include <cstdio>

#include "bridge/JavaNames.h"

int main() {
    for (const javanames::HostMethod& m : javanames::kHostMethods)
        std::printf("%s %s %s public-static\n", javanames::kHostActivityClass, m.name, m.signature);
    for (const javanames::HostMethod& m : javanames::kPlatformMethods)
        std::printf("%s %s %s public-static\n", javanames::kPlatformClass, m.name, m.signature);
    for (const javanames::NativeMethod& m : javanames::kNativeMethods)
        std::printf("%s %s %s static-native\n", javanames::kRendererClass, m.name, m.signature);
    return 0;
}
