#pragma once
// A content file opened the engine's checked way (base/Files.h), as the reader SDL_ttf and SDL_mixer
// take: a FIFO, a device or an oversized file named like a font or a sound is never handed to them.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "../../base/Files.h"

namespace stage {

// nullptr when the file is missing or refused; the reader closes the file when it is freed.
inline SDL_RWops* openRegularRW(const std::string& path, uint64_t limit) {
    std::string why;
    std::FILE* f = openRegularStream(path, &why, limit);
    if (!f) return nullptr;
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) std::fclose(f);
    return rw;
}

} // namespace stage
