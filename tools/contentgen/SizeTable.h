// The one table of pictures: every picture file of the pack with its size in pixels (the size it is
// shown at on the 640 x 1136 design screen), what kind of thing it is, its words and its colours.
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace contentgen {

struct Picture;
// Draws a picture of the table on its surface (every painter is declared in Painters.h).
using Painter = void (*)(const Picture&, Surface&);

struct Picture {
    std::string name;
    int w = 0, h = 0;
    Painter paint = nullptr;  // what draws it
    std::string words;  // its words; '|' separates title and lines
    Colour base = pal::rose;
    Colour accent = pal::violet;
    int a = 0, b = 0;   // painter parameters: category and item, frame number, scene number ...
};

// All pictures, in a fixed order.
const std::vector<Picture>& pictures();
// nullptr when the name is not a picture of the pack.
const Picture* findPicture(const std::string& name);

} // namespace contentgen
