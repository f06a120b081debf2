/*
 * Draws one untextured quad of the content size. The RGBA value given to create is split into node
 * colour and node opacity, so later changes to either show in the next emit.
 */
#include "ColorLayer.h"

#include "../render/DrawList.h"

namespace stage {
namespace {
const std::shared_ptr<Texture> kFlat;  // no picture: flat colour
} // namespace

ColorLayer::ColorLayer() = default;

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color) {
    auto l = std::make_unique<ColorLayer>();
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    l->init();
    return l;
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color, Size size) {
    auto l = create(color);
    // Comes after init, so the given size is the last one applied.
    l->setContentSize(size);
    return l;
}

void ColorLayer::emit(DrawList& out, const Affine& world, uint8_t opacity) const {
    const Size s = contentSize();
    if (s.width <= 0 || s.height <= 0 || opacity == 0) return;
    out.quad(kFlat, world, Rect(0, 0, s.width, s.height), Rect(0, 0, 1, 1), Color4B(displayedColor(), opacity));
}

} // namespace stage
