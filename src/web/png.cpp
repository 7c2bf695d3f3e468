// The page's image decoding, on emscripten's stb_image built for PNG alone,
// the only kind of image the program reads: from memory for the skies built
// into the page, and as IMG_Load for a program that reads files (the frame
// benchmark). It takes the place of the browser SDL's own IMG_Load, which
// links every decoder stb_image has, and gives the same surface: the image
// as RGBA, every kind of PNG widened to 8-bit red, green, blue and alpha.
#include "web/png.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_LINEAR
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>

#include <SDL/SDL_image.h>

#include <climits>
#include <cstring>

namespace {

// The decoded pixels as a new surface; frees them.
SDL_Surface* surfaceOf(stbi_uc* rgba, int w, int h)
{
    if (!rgba) return nullptr;
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000);
    if (image) {
        SDL_LockSurface(image);
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(image->pixels) + y * image->pitch, rgba + std::size_t(y) * w * 4, std::size_t(w) * 4);
        SDL_UnlockSurface(image);
    }
    stbi_image_free(rgba);
    return image;
}

} // namespace

SDL_Surface* decodePng(const unsigned char* bytes, std::size_t size)
{
    if (size > INT_MAX) return nullptr;
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    return surfaceOf(rgba, w, h);
}

extern "C" SDL_Surface* IMG_Load(const char* file)
{
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load(file, &w, &h, &channels, 4);
    return surfaceOf(rgba, w, h);
}
