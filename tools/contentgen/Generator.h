// Writes the content pack: runs every job over a pool of threads, then the manifest, the name list
// and the contact sheet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace contentgen {

struct GenerateOptions {
    std::filesystem::path out;
    int jobs = 1;
    std::string only;     // shell pattern; empty means the whole pack
    bool progress = false; // progress bar on stderr (only when it is a terminal)
};

struct GenerateReport {
    size_t files = 0;
    uint64_t bytes = 0;
    double seconds = 0;
};

// Throws std::runtime_error naming the file that could not be made.
GenerateReport generatePack(const GenerateOptions& options);

} // namespace contentgen
