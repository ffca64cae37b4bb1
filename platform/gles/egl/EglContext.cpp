/*
 * Makes an off-screen GL context current with no EGL surface, rendering into a colour texture
 * attached to a framebuffer object. create() first clears any earlier context, takes the
 * process-wide display, then builds context, texture and framebuffer in that order, calling
 * destroy() when a step after the display fails. destroy() can be called repeatedly and leaves the
 * shared display alone.
 */
#include "platform/gles/egl/EglContext.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>

#include "platform/gles/GlesRenderer.h"

namespace gles {

EGLDisplay surfacelessDisplay(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    // Both outcomes are remembered: a failed first attempt leaves its message in failure, and
    // later calls return it without trying again. After a success, error is cleared.
    if (display != EGL_NO_DISPLAY || !failure.empty()) {
        error = failure;
        return display;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay d = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "no surfaceless EGL display (error 0x%x): are libegl-mesa0 and "
                      "libgl1-mesa-dri installed?",
                      unsigned(eglGetError()));
        failure = buf;
        error = failure;
        return EGL_NO_DISPLAY;
    }
    display = d;
    return display;
}

EglContext::~EglContext() {
    destroy();
}

bool EglContext::create(int w, int h, std::string& error, Api api) {
    destroy();
    display_ = surfacelessDisplay(error);
    if (display_ == EGL_NO_DISPLAY) return false;
    const bool es = api == Api::Es2;
    const EGLint esAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLint glAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                                   EGL_NONE};
    // eglCreateContext makes a context of whichever API is bound on this thread, so the binding
    // comes first. No config is chosen because no EGL surface is ever attached.
    if (eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                    es ? esAttributes : glAttributes);
    if (context_ == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        error = es ? "cannot make a GLES 2.0 context current"
                   : "cannot make an OpenGL 2.1 context current";
        // framebuffer_ and colour_ are still 0 here, so this makes no GL delete calls, which would
        // need a current context.
        destroy();
        return false;
    }
    width_ = w;
    height_ = h;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the framebuffer is incomplete";
        destroy();
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void EglContext::destroy() {
    if (context_ == EGL_NO_CONTEXT) return;
    // GL names can only be deleted while their context is current, so this comes before unbinding
    // it.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    framebuffer_ = colour_ = 0;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = EGL_NO_CONTEXT;
}

std::vector<unsigned char> EglContext::readPixels() const {
    return gles::readPixels(width_, height_);
}

}  // namespace gles
