// The browser build's host: the page is one more host of the library. It serves the packed asset
// files, a data folder kept in IndexedDB, sound through Web Audio and the host's links, draws the
// game through the OpenGL ES 2.0 renderer on WebGL 1, and runs it on the browser's frame callback
// with the same fixed 1/60 s steps as every other host.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Launch.h"
#include "bridge/HostCaller.h"
#include "engine/ContentScale.h"
#include "engine/FrameClock.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "inspect/HostCallLog.h"
#include "inspect/Snapshot.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/text/FontMetrics.h"
#include "web/WebAudio.h"

extern "C" {
// web/library.js
void web_persist();
void web_unlock_audio();
void web_canvas_rect(double* out);  // left, top, width, height in CSS pixels
void web_first_frame();
void web_no_webgl();  // the page says the game cannot be drawn here
int web_seed();       // the page address's seed=N, or -1
void web_host_call(const char* method, const char* arg);  // arg: nullptr for none
// Fetches the pictures at `scale` (falling back to 1x), then calls coffeeshop_start.
void web_load_pictures(int scale, int seed);
}

namespace {

constexpr const char* kCanvas = "#game";
constexpr const char* kAssets = "/assets";
constexpr const char* kDataDir = "/data";
// The largest content scale whose pictures the site carries (web/CMakeLists.txt).
#ifdef COFFEESHOP_WEB_LARGEST_SCALE
constexpr int kLargestScale = COFFEESHOP_WEB_LARGEST_SCALE;
#else
constexpr int kLargestScale = 1;
#endif

struct WebGame {
    web::WebAudio audio;
    text::FontMetrics metrics;
    gles::GlesRenderer renderer;
    eng::FrameClock clock;
    std::unique_ptr<app::Launch> launch;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    // The canvas' drawing buffer, in device pixels; 0 until the first fit sets it (a canvas
    // starts at 300 x 150, whatever its size on the page).
    int width = 0, height = 0;
    bool drawn = false;
    // The page hidden (another tab), or covered by the hint to turn the phone: either way the
    // game is in the background.
    bool hidden = false;
    bool covered = false;
    bool inBackground = false;
    // The WebGL context is lost (a phone under memory pressure, a GPU reset): nothing is drawn
    // until the browser gives it back.
    bool contextLost = false;
    bool drawNow = false;  // draw on the next frame callback, steps or not
    long flushesSeen = 0;
    std::string snapshot;
};

WebGame* game = nullptr;

// The page plays the host activity: the bridge checks and logs each call as in every build, then
// hands it over by the method's name. Links open in a new tab; advertisements show nothing.
void callPage(const char* name, const char* /*signature*/) {
    web_host_call(name, nullptr);
}
void callPageWithString(const char* name, const char* /*signature*/, const char* arg) {
    web_host_call(name, arg);
}
constexpr bridge::HostCaller kPageHost{&callPage, &callPageWithString};

// The drawing buffer follows the canvas' size on the page at the device's pixel ratio; the game
// is letterboxed into it by the renderer.
void drawingBufferSize(int& w, int& h) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    w = std::max(1, int(std::lround(cssW * ratio)));
    h = std::max(1, int(std::lround(cssH * ratio)));
}

void fitCanvas() {
    int w = 0, h = 0;
    drawingBufferSize(w, h);
    if (w == game->width && h == game->height) return;
    game->width = w;
    game->height = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
}

// A point on the page (CSS pixels) as a design point; the canvas shows the whole design area.
eng::Point toDesign(double pageX, double pageY) {
    double r[4];
    web_canvas_rect(r);
    const double width = eng::kDesignSize.width, height = eng::kDesignSize.height;
    const double x = r[2] > 0 ? (pageX - r[0]) / r[2] * width : 0;
    const double y = r[3] > 0 ? (pageY - r[1]) / r[3] * height : 0;
    return {float(x), float(height - y)};
}

// The mouse is touch 0 while a button is down; fingers are 1 + their browser identifier.
bool mouseDown = false;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!game || !game->launch) return EM_FALSE;
    const eng::Point p = toDesign(e->clientX, e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0) return EM_FALSE;
            web_unlock_audio();  // inside the gesture, as browsers ask
            if (mouseDown) game->launch->touchCancelled(0, p);
            mouseDown = true;
            game->launch->touchBegan(0, p);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (mouseDown) game->launch->touchMoved(0, p);
            return mouseDown ? EM_TRUE : EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!mouseDown || e->button != 0) return EM_FALSE;
            mouseDown = false;
            game->launch->touchEnded(0, p);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!game || !game->launch) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) web_unlock_audio();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        // Browser identifiers are small non-negative numbers; anything else is not a finger.
        if (t.identifier < 0 || t.identifier > 1000) continue;
        const int id = 1 + int(t.identifier);
        const eng::Point p = toDesign(t.clientX, t.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                game->launch->touchBegan(id, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                game->launch->touchMoved(id, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                game->launch->touchEnded(id, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                game->launch->touchCancelled(id, p);
                break;
            default:
                break;
        }
    }
    return EM_TRUE;  // no mouse events made up from the touches
}

// The game enters the background while the page is hidden or covered, and comes back when it is
// neither. It pauses and resumes its music and effects itself.
void updateBackground() {
    const bool away = game->hidden || game->covered;
    if (away == game->inBackground) return;
    game->inBackground = away;
    if (away) {
        game->launch->background();
    } else {
        game->launch->foreground();
        game->clock.restart();  // the time away is not game time
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!game || !game->launch) return EM_FALSE;
    game->hidden = e->hidden != 0;
    updateBackground();
    return EM_TRUE;
}

// Returning true prevents the default, which is what tells the browser the page will take the
// context back when it is restored.
EM_BOOL onContextLost(int, const void*, void*) {
    if (game) game->contextLost = true;
    eng::logWarning("coffeeshop: the WebGL context was lost; the game goes on undrawn");
    return EM_TRUE;
}

// The context is back, empty: every texture, buffer and shader of the old one is gone. The renderer
// forgets their names and makes and uploads them again on the next draw, as after a lost surface
// on the phone.
EM_BOOL onContextRestored(int, const void*, void*) {
    if (!game) return EM_FALSE;
    game->contextLost = false;
    emscripten_webgl_make_context_current(game->gl);
    game->renderer.contextLost();
    game->width = game->height = 0;  // the canvas' size is set again with the next draw
    game->drawNow = true;
    eng::logWarning("coffeeshop: the WebGL context is back; drawing again");
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    if (game) fitCanvas();
    return EM_FALSE;
}

EM_BOOL onFrame(double nowMs, void*) {
    WebGame& g = *game;
    const int steps = g.hidden ? 0 : g.clock.advanceTo(nowMs / 1000.0);
    for (int i = 0; i < steps; ++i) g.launch->frame();

    // Saves reach IndexedDB after every flush of the settings file.
    const long flushes = eng::SettingsStore::get().flushCount();
    if (flushes != g.flushesSeen) {
        g.flushesSeen = flushes;
        web_persist();
    }

    if (g.contextLost) return EM_TRUE;
    if (steps > 0 || !g.drawn || g.drawNow) {
        g.drawNow = false;
        fitCanvas();
        g.renderer.draw(eng::SceneManager::get().drawList(), g.width, g.height);
        if (!g.drawn) {
            g.drawn = true;
            web_first_frame();
        }
    }
    return EM_TRUE;
}

// The library's lines on the page's console, at their level: console.log, console.warn and
// console.error.
void logToConsole(eng::LogLevel level, std::string_view line) {
    const int flags = EM_LOG_CONSOLE | (level == eng::LogLevel::Error     ? EM_LOG_ERROR
                                        : level == eng::LogLevel::Warning ? EM_LOG_WARN
                                                                          : EM_LOG_INFO);
    emscripten_log(flags, "%s", std::string(line).c_str());
}

}  // namespace

extern "C" {

// Starts the game with the pictures at `contentScale` in place. `seed` < 0: lrand48 runs its own
// sequence, as on the phone.
EMSCRIPTEN_KEEPALIVE void coffeeshop_start(int seed, int contentScale) {
    if (game) return;
    game = new WebGame();

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_TRUE;  // the page's pictures can be read between frames
    attrs.majorVersion = 1;
    game->gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (game->gl <= 0) {
        web_no_webgl();
        return;
    }
    emscripten_webgl_make_context_current(game->gl);
    fitCanvas();

    // The host is there before the game starts, as a Java host is before its first native call.
    bridge::setHostCaller(&kPageHost);
    app::LaunchServices services;
    services.assetRoot = kAssets;
    services.settingsFile = std::string(kDataDir) + "/settings.txt";
    services.metrics = &game->metrics;
    services.audio = &game->audio;
    services.hostCalls = runner::HostCallLog::observer();
    services.contentScale = contentScale;
    if (seed >= 0) services.seed = seed;
    game->launch = std::make_unique<app::Launch>(services);

    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, onContextRestored);
    emscripten_request_animation_frame_loop(onFrame, nullptr);
}

// The engine's frame measured where it stands, the game held still (as the native benchmark holds
// it): `frames` times, microseconds of wall time per frame.
//   part 0: the engine's frame on the page's thread: the visit into the draw list, the renderer's
//           buffer fill and its GL calls, which the browser queues for its GPU process;
//   part 1: the visit alone;
//   part 2: as 0 and a glFinish, as presenting the frame would, up to the pixels drawn. WebGL's
//           finish does not wait for the GPU process to draw; reading a pixel back does.
// Every timing that drew ends with the frames drawn (after the clock stops for part 0), so that
// no frames are left queued behind it to slow down what comes next.
EMSCRIPTEN_KEEPALIVE double coffeeshop_measure_frame(int frames, int part) {
    if (!game || !game->launch || frames <= 0 || part < 0 || part > 2) return 0;
    eng::SceneManager& manager = eng::SceneManager::get();
    unsigned char pixel[4];
    const auto waitDrawn = [&] { glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel); };
    const bool draw = part != 1;
    manager.pauseApplication();
    manager.mainLoop();
    if (draw) {
        game->renderer.draw(manager.drawList(), game->width, game->height);
        waitDrawn();
    }
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        manager.mainLoop();
        if (!draw) continue;
        game->renderer.draw(manager.drawList(), game->width, game->height);
        if (part == 2) glFinish();
    }
    if (part == 2) waitDrawn();
    const double us = (emscripten_get_now() - start) * 1000.0 / frames;
    if (part == 0) waitDrawn();
    manager.resumeApplication();
    return us;
}

// The page covers the game (1) while it asks the player to turn the phone, and uncovers it (0).
EMSCRIPTEN_KEEPALIVE void coffeeshop_set_covered(int covered) {
    if (!game || !game->launch) return;
    game->covered = covered != 0;
    updateBackground();
}

// The player's Back (the page's Escape): 1 when the game used it. Where it did not (the title
// menu) the page does nothing.
EMSCRIPTEN_KEEPALIVE int coffeeshop_back() {
    if (!game || !game->launch) return 0;
    return game->launch->back() ? 1 : 0;
}

// The runner's snapshot of the running game, as one line of JSON; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* coffeeshop_snapshot() {
    if (!game || !game->launch) return "null";
    game->snapshot = runner::Snapshot::json(game->audio.events(), runner::HostCallLog::events());
    return game->snapshot.c_str();
}

}  // extern "C"

// The data folder was read back from IndexedDB before main runs (web/pre.js). The pictures come
// at the content scale the engine picks for the drawing buffer, up to the largest the site
// offers, and the game starts once they are in.
int main() {
    eng::setLogSink(logToConsole);
    int w = 0, h = 0;
    drawingBufferSize(w, h);
    web_load_pictures(std::min(eng::pickContentScale(w, h), kLargestScale), web_seed());
    return 0;
}
