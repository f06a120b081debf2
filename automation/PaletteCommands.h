#pragma once
// The palette's commands: `swatches` and `skins` list what a look can be coloured with.
#include <string>

// {"swatches": [{"id": S, "name": TEXT, "rgb": "#rrggbb", "family": TEXT}, ...]}
std::string swatchesJson();
// {"skins": [{"id": T, "name": TEXT, "rgb": "#rrggbb"}, ...]}
std::string skinsJson();
