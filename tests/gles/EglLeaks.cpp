// Leak checking in the programs that draw through Mesa's EGL and its software rasteriser.
//
// Mesa keeps allocations of its own until the process ends (the tests never call eglTerminate,
// which would release some of them and then crash in others that still hold a context). Those are
// not leaks of ours: they are suppressed by the driver's modules, and every allocation of our own
// code stays checked.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLESv2.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libglapi.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}

// The sanitizer runtime of GCC 12 records each thread-local block that __tls_get_addr hands out
// for a library loaded later (Mesa's driver is loaded by eglInitialize), so that the leak check at
// exit scans it. To learn a block's size it still trusts the header glibc 2.19 put in front of
// such blocks: whenever a block starts 16 bytes past a page boundary it reads the two words before
// it as {size, start}. Today's glibc takes these blocks from malloc, so the words are whatever the
// heap holds there, and the leak check scans a made-up range (seen: 0xd51 up, 1.6e11 bytes) and
// its tracer dies with SIGSEGV after every test has passed. Where a block lands depends on every
// allocation before it, so a change anywhere in the program moves it in or out of harm's way.
// Not intercepting __tls_get_addr leaves only those late blocks unscanned: they belong to the
// driver, whose allocations are suppressed above; the program's own thread-locals live in the
// static TLS, which is still scanned, and so is every heap block and stack. ASAN_OPTIONS in the
// environment still wins.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
