// The page's skies: built into the program (embed.cmake), so the page
// fetches no file for them and needs no file system.
#include "app/art.h"

#include "app/surface.h"
#include "web/built_in.h"
#include "web/png.h"

std::string installedArtDir() { return ""; }

SDL_Surface* loadArt(const std::string& name, const std::string&)
{
    SDL_Surface* image = nullptr;
    for (const BuiltInFile* file = builtInFiles; file->name && !image; ++file)
        if (name == file->name) image = displayImage(decodePng(file->bytes, file->size));
    if (!image) reportUnloaded(("./art/" + name).c_str());
    return image;
}
