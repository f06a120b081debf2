#pragma once
// A canvas in memory: draws a list over its whole size and hands its pixels back. What draws it is the
// build's backend (render/sdl's software renderer); code above the engine makes one through `create`
// without knowing which.
#include <memory>

#include "../media/Picture.h"
#include "DrawList.h"

namespace stage {

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual bool ok() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Clears to `background` and draws the list, whose world is `worldSize` units, over the whole canvas.
    virtual void draw(const DrawList& list, Size worldSize, Color4B background = {0, 0, 0, 255}) = 0;
    // The canvas as RGBA8, rows top to bottom.
    virtual Image capture() const = 0;

    // The backend's canvas of that pixel size (check ok(): it is not where no renderer could be made).
    static std::unique_ptr<Canvas> create(int width, int height);
};

} // namespace stage
