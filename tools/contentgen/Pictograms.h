// Small flat symbols for icons: one per category of the dressing room and a few for controls.
#pragma once

#include "Canvas.h"

#include <string>

namespace contentgen {

// Draws the symbol `name` centred on (cx, cy), about `size` across, filled and outlined.
void pictogram(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Colour& fill, const Colour& outline);

// The symbol of a dressing-room category 1..20 (10 is the background).
const char* categoryPictogram(int category);

} // namespace contentgen
