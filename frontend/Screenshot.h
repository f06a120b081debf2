#pragma once
// The current frame (the running scene, and our overlays when given) as a picture, through
// the software renderer. Works without a display.
#include <string>

#include "stage.h"

namespace frontend {

class Overlays;

// The frame as the device shows it: `width` x `height` pixels (0: the view's frame size).
stage::Image captureFrame(const Overlays* overlays = nullptr, int width = 0, int height = 0);
// Writes it as a PNG; false with a reason when it cannot.
bool saveFrame(const std::string& file, const Overlays* overlays, int* width, int* height, std::string* error);
// Builds the frame's draw list: the running scene, then the overlays.
void buildFrame(stage::DrawList& out, const Overlays* overlays);

} // namespace frontend
