// Pieces of art drawn from their SVG sources (art/*.svg) with librsvg. A piece of her is drawn in the
// character's coordinates: its view box is her 1600 x 2700 picture, y down as SVG has it, so a layer lands
// on the body wherever the Cairo context currently maps her space (a layer picture, a thumbnail, a card).
// A scene is drawn over its whole picture.
#pragma once

#include <cairo.h>

#include <string>

namespace contentgen {

// Draws the layer with this id (a group of the source) into her space; `css` is appended to the
// source's own style sheet, so its rules take over the palette's (another skin, another colour).
// Throws when the source or the layer is missing or the file does not parse.
void drawArtLayer(cairo_t* cr, const std::string& source, const std::string& layer, const std::string& css = {});

// Draws a whole source (a scene) over the picture's w x h pixels, its page scaled to fit them.
void drawArtPage(cairo_t* cr, const std::string& source, double w, double h);

} // namespace contentgen
