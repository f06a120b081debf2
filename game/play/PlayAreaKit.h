#pragma once
// What only the dressing room's files share: the two factors of designPoint, in which its layout tables
// are written, and its plain layers. Sprites, labels, hit tests and presses come from the UI kit.
#include "app/GameApp.h"
#include "stage.h"
#include "ui/Kit.h"

namespace play {

using ui::addLabel;
using ui::addSprite;
using ui::half;
using ui::videoSignAnimation;

// The two factors of designPoint (1 on every device, since screenSize is the design size).
inline float widthRatio() { return designPoint(1, 0).x; }
inline float heightRatio() { return designPoint(0, 1).y; }

// A plain layer on the scene at the content layer's place, with the given scale and z.
inline stage::Layer* addPlainLayer(stage::Node* root, float scale, int z, float yOffset = 0) {
    auto l = stage::Layer::create();
    l->setPosition(GameLayerPositionX, GameLayerPositionY + yOffset);
    l->setScale(scale);
    return root->add(std::move(l), z);
}

} // namespace play
