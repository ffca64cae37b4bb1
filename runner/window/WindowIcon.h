// The window's own icon: the launcher's 64-pixel icon as PNG bytes, built into the program so
// that the window shows it wherever the program runs from.
#pragma once

#include <string_view>

namespace window {

std::string_view windowIconPng();

}  // namespace window
