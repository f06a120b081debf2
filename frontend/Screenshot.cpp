/*
 * Turns the current frame into a picture without a window: buildFrame gathers the draw list,
 * captureFrame rasterises it in software and saveFrame writes the result as a PNG. A canvas that
 * fails comes back from captureFrame as an empty image, which saveFrame reports as an error.
 */
#include "Screenshot.h"

#include <cmath>

#include "Overlays.h"
#include "app/GameState.h"
#include "render/sdl/SdlRenderer.h"

namespace frontend {

void buildFrame(stage::DrawList& out, const Overlays* overlays) {
    out.clear();
    auto& director = stage::Director::get();
    if (director.runningScene()) director.buildDrawList(out);
    if (overlays) overlays->emit(out);
}

stage::Image captureFrame(const Overlays* overlays, int width, int height) {
    auto& director = stage::Director::get();
    stage::Size frame = director.view() ? director.view()->frameSize() : kDesignSize;
    // One missing side replaces both: 800 x 0 gives the view's own frame size, not a picture 800
    // wide.
    if (width <= 0 || height <= 0) {
        width = (int)std::lround(frame.width);
        height = (int)std::lround(frame.height);
    }
    stage::DrawList list;
    buildFrame(list, overlays);
    stage::SoftwareCanvas canvas(width, height);
    if (!canvas.ok()) return {};
    canvas.draw(list, director.visibleSize());
    return canvas.capture();
}

bool saveFrame(const std::string& file, const Overlays* overlays, int* width, int* height, std::string* error) {
    stage::Image img = captureFrame(overlays);
    if (img.empty()) {
        if (error) *error = "no software renderer available";
        return false;
    }
    if (!stage::writePng(file, img, error)) return false;
    if (width) *width = img.width;
    if (height) *height = img.height;
    return true;
}

} // namespace frontend
