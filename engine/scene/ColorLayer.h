#pragma once
#include "Scene.h"

namespace stage {

// A flat RGBA rectangle, by default over the whole visible area.
class ColorLayer final : public Layer {
public:
    ColorLayer();
    static std::unique_ptr<ColorLayer> create(Color4B color);
    static std::unique_ptr<ColorLayer> create(Color4B color, Size size);
    const char* kind() const override { return "color"; }
    void emit(DrawList& out, const Affine& world, uint8_t opacity) const override;
};

} // namespace stage
