#pragma once

#include <SDL/SDL.h>

#include <cstddef>

// A PNG image in memory as an SDL surface, RGBA as IMG_Load gives it;
// null where it does not decode.
SDL_Surface* decodePng(const unsigned char* bytes, std::size_t size);
