// The library's entry logic, shared by the JNI exports (Android host, Java tests) and the desktop
// runner, so that both start and drive the game the same way.
#pragma once

#include <chrono>

namespace app {

// The renderer's native init with the surface size in pixels. First call: creates the 480 x 320
// view and the GameApp and runs it (which shows the splash). Later calls (surface re-created):
// take the new surface size for the touches, reload every texture and reset the renderer
// defaults; the running scene stays as it is.
void nativeInitRenderer(int widthPx, int heightPx);
// One game step of 1/60 s (the scripted runner and the tests step the game this way).
void nativeRender();
// The host's render entry at wall time `now`: runs the game steps that the time since the previous
// call requires, by eng::FrameClock (none on some frames of a fast display, a few at most after a
// stall), and returns how many ran; the engine's draw list holds the latest frame either way. The
// first call after the native init or a resume runs one step.
int nativeRenderAt(std::chrono::steady_clock::time_point now);
// The same at the time of the render time source: the steady clock unless a test set its own.
int nativeRenderNow();
using RenderTimeSource = std::chrono::steady_clock::time_point (*)();
void setRenderTimeSource(RenderTimeSource source);  // nullptr: the steady clock
// Touches in surface pixels (origin top-left), converted to design points.
void nativeTouchBegan(int id, float xPx, float yPx);
void nativeTouchMoved(int id, float xPx, float yPx);
void nativeTouchEnded(int id, float xPx, float yPx);
void nativeTouchCancelled(int id, float xPx, float yPx);
// The strips of the surface (pixels) that a display cutout may cover: the game area keeps out of
// them from the next frame on, and touches are mapped with it.
void nativeSetSafeInsets(int leftPx, int topPx, int rightPx, int bottomPx);
// The host activity's pause and resume: the app's entered-background and will-enter-foreground.
void nativeOnPause();
void nativeOnResume();
// The player's Back (Android's Back button or gesture, Escape on a desktop or a page): the screen
// on stage does what its own way back does. Returns whether the game used it; false (the title
// menu, before the first frame) leaves it to the host: Android leaves the app, a desktop or a page
// does nothing.
bool nativeOnBack();
// The desktop's pause key (Space, P): a level pauses or resumes. Returns whether it did.
bool nativePauseKey();
// True once the GameApp exists.
bool applicationCreated();

}  // namespace app
