#pragma once
// The font rasteriser over SDL_ttf (FreeType). SDL_ttf is started once per process and never stopped:
// faces may be closed as late as the engine's own teardown at exit.
#include <memory>
#include <string>

#include "../Font.h"

namespace stage {

class TtfRasteriser : public FontRasteriser {
public:
    bool start(std::string* why) override;
    std::unique_ptr<FontFace> open(const std::string& path, int pixelSize, bool bold, int outline) override;
};

} // namespace stage
