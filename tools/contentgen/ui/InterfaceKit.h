// What the interface painters share: the two text styles of button words and body text.
#pragma once

#include "Canvas.h"
#include "Painters.h"
#include "Pictograms.h"

namespace contentgen {

// Button words: capitals with an outline (ink unless given).
inline TextStyle titleText(double size, const Colour& outline = pal::ink) {
    TextStyle t;
    t.size = size;
    t.outline = outline;
    return t;
}

// Plain ink text on light panels.
inline TextStyle bodyText(double size) {
    TextStyle t;
    t.size = size;
    t.fill = pal::ink;
    t.outlineWidth = 0;
    return t;
}

} // namespace contentgen
