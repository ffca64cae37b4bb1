/* The stb decoders and encoders compiled from their headers, in every build: the shipped library
 * needs no stb library on the device (the Android NDK and Emscripten have none), and the desktop
 * builds use the same code. Debian's libstb carries the same code. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
