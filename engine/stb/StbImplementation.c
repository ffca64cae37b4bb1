/* The stb decoders and encoders compiled from their headers, for builds whose system has no
 * prebuilt stb library (the Android NDK, Emscripten). Debian's libstb carries the same code. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
