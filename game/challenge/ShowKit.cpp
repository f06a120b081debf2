/*
 * Creates a shadowed label or a plain colour box, positions it and moves it into the parent,
 * returning a raw pointer for later changes.
 */
#include "challenge/ShowKit.h"

namespace challenge::kit {

stage::Label* addText(stage::Node* parent, const std::string& s, float size, stage::Vec2 at, stage::Color3B colour, int z) {
    stage::LabelStyle style;
    style.font = kFont;
    style.size = size;
    // Color3B has no alpha, so the text is made fully opaque here.
    style.textColor = {colour.r, colour.g, colour.b, 255};
    style.shadow = true;
    auto label = stage::Label::create(s, style);
    label->setPosition(at);
    return parent->add(std::move(label), z);
}

stage::ColorLayer* addBox(stage::Node* parent, stage::Color4B colour, stage::Vec2 at, stage::Size size, int z) {
    auto layer = stage::ColorLayer::create(colour, size);
    layer->setPosition(at);
    return parent->add(std::move(layer), z);
}

} // namespace challenge::kit
