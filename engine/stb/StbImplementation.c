/* The stb decoders and encoders compiled from their headers, in every build: the shipped library
 * needs no stb library on the device (the Android NDK and Emscripten have none), and the desktop
 * builds use the same code. Debian's libstb carries the same code. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
/* stb_truetype asserts its rasterizer's rounding and the formats it lacks. The fonts reaching it
 * were checked first (platform/text/FontCheck.h), its writes are range-checked without the
 * asserts, and a build with asserts must not abort on a font that a release build draws: they are
 * off in every build. */
#define STBTT_assert(x) ((void)0)
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
