// An OpenGL ES 2.0 context without any display, for tests and measures: EGL's surfaceless platform
// on Mesa's software rasteriser, drawing into a framebuffer object whose pixels are read back.
// It can be a desktop OpenGL 2.1 context instead, the one the window falls back to where ES is
// missing.
//
// The display is never terminated: Mesa keeps allocations of its own until exit, and terminating
// it while another thread's context lives would pull that context away.
#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace gles {

class EglContext {
  public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    enum class Api { Es2, DesktopGl21 };

    // Makes a context current on this thread with a w x h RGBA framebuffer bound; false with the
    // reason in `error`. The API is OpenGL ES 2.0 unless another is asked for.
    bool create(int w, int h, std::string& error, Api api = Api::Es2);
    // Destroys the framebuffer and the context (as a lost Android surface does).
    void destroy();
    bool current() const { return context_ != EGL_NO_CONTEXT; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The framebuffer's pixels, rows top first (as an image), read now.
    std::vector<unsigned char> readPixels() const;

  private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint framebuffer_ = 0, colour_ = 0;
    int width_ = 0, height_ = 0;
};

// The shared surfaceless display, initialised once per process.
EGLDisplay surfacelessDisplay(std::string& error);

}  // namespace gles
