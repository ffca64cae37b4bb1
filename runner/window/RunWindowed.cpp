/*
 * Runs one window session and returns its exit status.
 */
#include "runner/Window.h"
#include "runner/window/WindowSession.h"

int runWindowed(const runner::Options& options) {
    window::WindowSession session(options);
    return session.run();
}
