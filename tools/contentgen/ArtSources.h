// The SVG sources of the art folder, built into the generator (see EmbedArt.cmake).
#pragma once

#include <string_view>
#include <vector>

namespace contentgen {

struct ArtSource {
    std::string_view name; // path below art/, e.g. "figure.svg"
    std::string_view text;
};

const std::vector<ArtSource>& artSources();

} // namespace contentgen
