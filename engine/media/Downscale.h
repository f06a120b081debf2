#pragma once
// Pictures made smaller for an output that cannot show all their pixels. A picture shown no larger than
// the output never needs more pixels than the output has, so big ones (the 1600 x 2700 character, the
// long dresses) are halved until their longer side fits: sampling them stays cheap on renderers without
// mipmaps, and their upload and memory shrink by four per step. The rule is one pure function of the
// picture's size and the output's longer side, so the same reduction can be made on a worker thread
// ahead of the draw and by the renderer at upload, with the same pixels.
#include <string>

#include "Picture.h"

namespace stage {

// How many times a width x height picture is halved for an output whose longer side is `longest`
// pixels: until half its longer side would fall below that. None for `longest` 0 or less.
int halvingsToFit(int width, int height, int longest);
// Half the size in each direction (odd sizes round down, never below 1), averaging colour by alpha so
// that edges do not darken.
Image halve(const Image& in);
// `in` halved halvingsToFit times (moved through unchanged when none is needed).
Image fitWithin(Image in, int longest);
// A PNG file decoded and fitted as fitWithin would fit it, the same pixels, but halved as its rows are
// decoded, so that the whole picture is never held (a 1648 x 4494 layer is 28 MB whole, 7 MB halved
// once). `fullWidth` and `fullHeight` get the file's size. False on any failure.
bool decodePngFitting(const std::string& path, int longest, Image* out, int* fullWidth = nullptr,
                      int* fullHeight = nullptr);

} // namespace stage
