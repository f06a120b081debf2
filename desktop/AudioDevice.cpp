#include "AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

namespace desktop {

namespace {

// The shape of the sound library's error handler (it is variadic; nothing is read from it).
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ignore(const char*, int, const char*, int, const char*, ...) {}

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
