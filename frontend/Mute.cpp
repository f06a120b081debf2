#include "Mute.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstring>

namespace frontend {

namespace {

std::atomic<bool> muted{false};

// Runs on the audio thread after each buffer is mixed.
void silenceWhenMuted(void*, Uint8* stream, int len) {
    if (muted.load(std::memory_order_relaxed)) std::memset(stream, 0, (size_t)len);
}

} // namespace

void setHostMuted(bool on) {
    muted = on;
    // Installed on first use: the mixer is open by then, and nothing else of ours mixes after it.
    static bool installed = false;
    if (!installed) {
        Mix_SetPostMix(silenceWhenMuted, nullptr);
        installed = true;
    }
}

bool hostMuted() { return muted; }

} // namespace frontend
