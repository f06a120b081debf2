/*
 * Resolves the content folder from a non-empty environment variable first, then from paths fixed
 * at compile time.
 */
#include "common/ContentFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef LOOKBOOK_DEFAULT_CONTENT_DIR
#define LOOKBOOK_DEFAULT_CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

namespace common {

std::string defaultContentDir() {
    const char* env = std::getenv("LOOKBOOK_CONTENT");
    if (env && *env) return env;
#ifdef LOOKBOOK_FALLBACK_CONTENT_DIR
    // With an error_code, exists reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (!fs::exists(LOOKBOOK_DEFAULT_CONTENT_DIR, ec) && fs::exists(LOOKBOOK_FALLBACK_CONTENT_DIR, ec))
        return LOOKBOOK_FALLBACK_CONTENT_DIR;
#endif
    return LOOKBOOK_DEFAULT_CONTENT_DIR;
}

} // namespace common
