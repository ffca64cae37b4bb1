// The library's entry logic, shared by the JNI exports (Android host, Java tests) and the desktop
// runner, so that both start and drive the game the same way.
#pragma once

namespace app {

// The renderer's native init with the surface size in pixels. First call: creates the 480 x 320
// view and the GameApp and runs it (which shows the splash). Later calls (surface re-created):
// take the new surface size for the touches, reload every texture and reset the renderer
// defaults; the running scene stays as it is.
void nativeInitRenderer(int widthPx, int heightPx);
// One frame of the game.
void nativeRender();
// Touches in surface pixels (origin top-left), converted to design points.
void nativeTouchBegan(int id, float xPx, float yPx);
void nativeTouchMoved(int id, float xPx, float yPx);
void nativeTouchEnded(int id, float xPx, float yPx);
void nativeTouchCancelled(int id, float xPx, float yPx);
// The host activity's pause and resume: the app's entered-background and will-enter-foreground.
void nativeOnPause();
void nativeOnResume();
// True once the GameApp exists.
bool applicationCreated();

}  // namespace app
