// Mesa's EGL and its software rasteriser keep allocations of their own until the process ends (the
// tests never call eglTerminate, which would release some of them and then crash in others that
// still hold a context). Those are not leaks of ours: they are suppressed by the driver's modules,
// and every allocation of our own code stays checked.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLESv2.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libglapi.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}
