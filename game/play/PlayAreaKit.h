#pragma once
// Small building helpers the dressing room's files share: the two factors of designPoint and one-line
// node construction in the shape the layout tables are written in.
#include <string>

#include "app/GameApp.h"
#include "stage.h"

namespace play {

// The two factors of designPoint (1 on every device, since screenSize is the design size).
inline float widthRatio() { return designPoint(1, 0).x; }
inline float heightRatio() { return designPoint(0, 1).y; }

// A sprite added to `parent` at `pos` with `scale` and local z.
inline stage::Sprite* addSprite(stage::Node* parent, const std::string& picture, stage::Vec2 pos, float scale,
                                int z = 0) {
    auto s = stage::Sprite::create(picture);
    s->setPosition(pos);
    s->setScale(scale);
    return parent->add(std::move(s), z);
}

inline stage::Label* addLabel(stage::Node* parent, const std::string& text, const std::string& font, float size,
                              stage::Vec2 pos, int z = 0) {
    auto l = stage::Label::create(text, font, size);
    l->setPosition(pos);
    return parent->add(std::move(l), z);
}

// A plain layer on the scene at the content layer's place, with the given scale and z.
inline stage::Layer* addPlainLayer(stage::Node* root, float scale, int z, float yOffset = 0) {
    auto l = stage::Layer::create();
    l->setPosition(GameLayerPositionX, GameLayerPositionY + yOffset);
    l->setScale(scale);
    return root->add(std::move(l), z);
}

// The two-frame play sign of the video buttons, forever.
inline stage::ActionPtr videoSignAnimation() {
    stage::Animation a;
    a.frames = {"TimeUPPopupBtnAnm_1.png", "TimeUPPopupBtnAnm_2.png"};
    a.delay = 0.4f;
    return stage::act::repeatForever(stage::act::animate(a));
}

inline stage::Vec2 half(stage::Size s) { return {s.width * 0.5f, s.height * 0.5f}; }

} // namespace play
