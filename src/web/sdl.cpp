// The page's SDL 1.2: the few calls the program makes, on surfaces in the
// program's own memory. Pixels are 32 bits, red in the lowest byte, as the
// page's canvas takes them; colours are mapped through each surface's
// masks. The program's events come from the page (input.cpp), so SDL's own
// queue stays empty. It takes the place of the browser SDL that comes with
// emscripten, which draws through canvases of its own, listens to the
// whole document and the page's unload, and weighs more than the rest of
// the program's JavaScript together.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdlib>

namespace {

// The lowest bit of a mask, 32 for none.
Uint8 shiftOf(Uint32 mask)
{
    Uint8 shift = 0;
    while (shift < 32 && !(mask >> shift & 1)) ++shift;
    return shift;
}

// A surface and its format in one block, its pixels in another.
struct Block {
    SDL_Surface surface;
    SDL_PixelFormat format;
};

SDL_Surface* makeSurface(int w, int h, Uint32 rmask, Uint32 gmask, Uint32 bmask, Uint32 amask)
{
    if (w <= 0 || h <= 0) return nullptr;
    auto* block = static_cast<Block*>(std::calloc(1, sizeof(Block)));
    void* pixels = std::calloc(static_cast<std::size_t>(w) * h, 4);
    if (!block || !pixels) {
        std::free(block);
        std::free(pixels);
        return nullptr;
    }
    SDL_PixelFormat& f = block->format;
    f.BitsPerPixel = 32;
    f.BytesPerPixel = 4;
    f.Rmask = rmask;
    f.Gmask = gmask;
    f.Bmask = bmask;
    f.Amask = amask;
    f.Rshift = shiftOf(rmask);
    f.Gshift = shiftOf(gmask);
    f.Bshift = shiftOf(bmask);
    f.Ashift = shiftOf(amask);
    SDL_Surface& s = block->surface;
    s.format = &f;
    s.w = w;
    s.h = h;
    s.pitch = w * 4;
    s.pixels = pixels;
    s.clip_rect = SDL_Rect{0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)};
    s.refcount = 1;
    return &s;
}

// The 8-bit channel under mask, shifted by shift; 255 where there is none.
Uint8 channelOf(Uint32 pixel, Uint32 mask, Uint8 shift)
{
    return mask ? static_cast<Uint8>((pixel & mask) >> shift) : 255;
}

Uint32 placed(Uint8 v, Uint32 mask, Uint8 shift) { return shift < 32 ? (Uint32(v) << shift) & mask : 0; }

// The window: red, green, blue and alpha from the lowest byte up.
SDL_Surface* video = nullptr;

} // namespace

extern "C" {

int SDL_Init(Uint32) { return 0; }

void SDL_Quit() {}

const char* SDL_GetError() { return "out of memory"; }

SDL_Surface* SDL_SetVideoMode(int width, int height, int, Uint32)
{
    if (!video) video = makeSurface(width, height, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000);
    return video;
}

// The page keeps its own title.
void SDL_WM_SetCaption(const char*, const char*) {}

SDL_Surface* SDL_CreateRGBSurface(Uint32, int width, int height, int depth, Uint32 rmask, Uint32 gmask,
                                  Uint32 bmask, Uint32 amask)
{
    return depth == 32 ? makeSurface(width, height, rmask, gmask, bmask, amask) : nullptr;
}

// A copy in the window's format, each channel moved to the window's place.
SDL_Surface* SDL_DisplayFormatAlpha(SDL_Surface* from)
{
    if (!from || !video) return nullptr;
    const SDL_PixelFormat* f = from->format;
    const SDL_PixelFormat* t = video->format;
    SDL_Surface* to = makeSurface(from->w, from->h, t->Rmask, t->Gmask, t->Bmask, t->Amask);
    if (!to) return nullptr;
    for (int y = 0; y < from->h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
        for (int x = 0; x < from->w; ++x) {
            const Uint32 p = in[x];
            out[x] = placed(channelOf(p, f->Rmask, f->Rshift), t->Rmask, t->Rshift) |
                     placed(channelOf(p, f->Gmask, f->Gshift), t->Gmask, t->Gshift) |
                     placed(channelOf(p, f->Bmask, f->Bshift), t->Bmask, t->Bshift) |
                     placed(channelOf(p, f->Amask, f->Ashift), t->Amask, t->Ashift);
        }
    }
    return to;
}

void SDL_FreeSurface(SDL_Surface* surface)
{
    if (!surface || surface == video) return;
    std::free(surface->pixels);
    std::free(surface);
}

// Every surface's pixels are in memory all the time.
int SDL_LockSurface(SDL_Surface*) { return 0; }
void SDL_UnlockSurface(SDL_Surface*) {}

Uint32 SDL_MapRGB(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGBA(f, r, g, b, 255); }

Uint32 SDL_MapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return placed(r, f->Rmask, f->Rshift) | placed(g, f->Gmask, f->Gshift) | placed(b, f->Bmask, f->Bshift) |
           placed(a, f->Amask, f->Ashift);
}

int SDL_PollEvent(SDL_Event*) { return 0; }

int IMG_Init(int flags) { return flags; }

} // extern "C"
