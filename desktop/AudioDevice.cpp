#include "AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>

namespace desktop {

namespace {

// The shape of the sound library's error handler (it is variadic; nothing is read from it).
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ignore(const char*, int, const char*, int, const char*, ...) {}

std::atomic<bool> muted{false};

// Runs on the audio thread after each buffer is mixed.
void silenceWhenMuted(void*, Uint8* stream, int len) {
    if (muted.load(std::memory_order_relaxed)) std::memset(stream, 0, (size_t)len);
}

} // namespace

void quietAudioLibraries() {
    // SDL loads the library by the same name when it opens a device, and so shares this copy and its
    // handler. The handle stays open for as long as the process runs.
    static void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (lib)
        if (auto set = (SetErrorHandler)dlsym(lib, "snd_lib_error_set_handler")) set(ignore);
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
}

} // namespace desktop

namespace desktop {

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

} // namespace desktop
