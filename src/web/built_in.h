#pragma once

#include <cstddef>

// A file built into the program: its name and bytes.
struct BuiltInFile {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};

// The files built into the program (embed.cmake), ending with a null name.
extern const BuiltInFile builtInFiles[];
