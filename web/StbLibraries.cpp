// The stb libraries' code for the browser build: the desktop links Debian's libstb, which
// the page cannot; here the same headers are compiled with their implementations.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
