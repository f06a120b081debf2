// The contact sheet: every picture of the pack, downscaled, with its name under it.
#pragma once

#include "Canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace contentgen {

// Entries in the order they should appear (sorted by name).
std::vector<uint8_t> contactSheet(const std::vector<std::pair<std::string, const Preview*>>& entries);

} // namespace contentgen
