#include "runner/window/GameWindow.h"

#include <algorithm>
#include <vector>

#include "engine/Image.h"
#include "engine/Letterbox.h"
#include "platform/gles/GlesRenderer.h"

namespace window {

GameWindow::~GameWindow() {
    close();
}

void GameWindow::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool GameWindow::open(const std::string& title, int scale, bool fullscreen, std::string& error) {
    scale = std::clamp(scale, 1, 8);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    struct Kind {
        const char* name;
        int profile, major, minor;
    };
    // The window is made again for the second kind: its pixel format follows the profile.
    const Kind kinds[] = {{"OpenGL ES 2.0", SDL_GL_CONTEXT_PROFILE_ES, 2, 0},
                          {"OpenGL 2.1", SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1}};
    for (const Kind& k : kinds) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   int(eng::kDesignSize.width) * scale,
                                   int(eng::kDesignSize.height) * scale, flags);
        if (!window_) {
            error = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            kind_ = k.name;
            break;
        }
        error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) return false;
    // Half the design size at the least.
    SDL_SetWindowMinimumSize(window_, int(eng::kDesignSize.width) / 2,
                             int(eng::kDesignSize.height) / 2);
    SDL_GL_SetSwapInterval(1);  // in step with the display where it can
    return true;
}

void GameWindow::outputSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

void GameWindow::swap() {
    // The frame goes to the driver here even where swapping shows nothing (SDL's offscreen
    // driver draws into an EGL pbuffer, whose swap is no flush): a software rasteriser otherwise
    // keeps every frame's commands and vertex buffers queued, some 60 MB after a few seconds.
    glFlush();
    SDL_GL_SwapWindow(window_);
}

bool GameWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

PointerMapping GameWindow::pointerMapping() const {
    PointerMapping m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    outputSize(m.outputWidth, m.outputHeight);
    m.box = eng::Letterbox::fit(m.outputWidth, m.outputHeight);
    return m;
}

bool GameWindow::saveScreenshot(const std::string& path, std::string& error) const {
    int w = 0, h = 0;
    outputSize(w, h);
    std::vector<unsigned char> pixels = gles::readPixels(w, h);
    if (pixels.empty()) {
        error = "the window has no pixels";
        return false;
    }
    // The window is opaque: keep the file free of stray alpha from the back buffer.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return eng::writePng(path, w, h, pixels.data(), &error);
}

}  // namespace window
