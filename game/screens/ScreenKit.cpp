#include "screens/ScreenKit.h"

#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/CrossPromo.h"

using namespace stage;

namespace screens {

std::unique_ptr<Sprite> sprite(const std::string& file, Vec2 pos, float scale) {
    return sprite(file, pos, scale, scale);
}

std::unique_ptr<Sprite> sprite(const std::string& file, Vec2 pos, float scaleX, float scaleY) {
    auto s = Sprite::create(file);
    s->setPosition(pos);
    s->setScale(scaleX, scaleY);
    return s;
}

std::unique_ptr<Label> label(const std::string& text, const std::string& font, float size, Color3B colour,
                             Vec2 pos) {
    LabelStyle style;
    style.font = font;
    style.size = size;
    style.textColor = Color4B(colour);
    auto l = Label::create(text, style);
    l->setPosition(pos);
    return l;
}

bool hits(const Node* node, const Touch& touch) {
    if (!node || !node->parent()) return false;
    return node->boundingBox().containsPoint(node->parent()->convertToNodeSpace(touch.location));
}

bool hitsEnabled(const Node* node, const Touch& touch) { return node && node->opacity() == 255 && hits(node, touch); }

ActionPtr press(float each, float down, float up, std::function<void()> then) {
    std::vector<ActionPtr> steps;
    steps.push_back(act::scaleTo(each, down));
    steps.push_back(act::scaleTo(each, up));
    if (then) steps.push_back(act::call(std::move(then)));
    return act::sequence(std::move(steps));
}

ActionPtr squash(float first, float second, float last, float a, float b, std::function<void()> then) {
    std::vector<ActionPtr> steps;
    steps.push_back(act::scaleTo(first, a, b));
    steps.push_back(act::scaleTo(second, b, a));
    steps.push_back(act::scaleTo(last, 1, 1));
    if (then) steps.push_back(act::call(std::move(then)));
    return act::sequence(std::move(steps));
}

ActionPtr pulse(float d, float a, float b) { return act::repeatForever(act::seq(act::scaleTo(d, a), act::scaleTo(d, b))); }

ActionPtr frames(const char* pattern, int from, int to, float delay) {
    Animation anim;
    for (int k = from; k <= to; ++k) anim.frames.push_back(format(pattern, k));
    anim.delay = delay;
    return act::repeatForever(act::animate(anim));
}

Vec2 popupParked() { return {GameLayerPositionX, GameLayerPositionY + 1500}; }
Vec2 popupOpen() { return {GameLayerPositionX, GameLayerPositionY}; }

Layer* addParkedPopup(Node* root, int z, Sprite** dim) {
    auto layer = Layer::create();
    layer->setScale(fitScale());
    layer->setPosition(popupParked());
    auto* popup = root->add(std::move(layer), z);
    auto shade = sprite("Transprant_Image.png", designPoint(320, 568));
    shade->setOpacity(0);
    *dim = popup->add(std::move(shade));
    return popup;
}

void slideIn(Node* popup, std::function<void()> arrived) {
    popup->runAction(act::seq(act::easeBackOut(act::moveTo(0.5f, popupOpen())), act::call(std::move(arrived))));
}

void slideOut(Node* popup, std::function<void()> gone) {
    popup->runAction(act::seq(act::easeBackIn(act::moveTo(0.5f, popupParked())), act::call(std::move(gone))));
}

Sprite* addSponsorButton(Node* root, Vec2 pos) {
    auto* button = root->add(sprite("YoutubeButton.png", pos, 0.5f), 12);
    button->runAction(pulse(0.5f, fitScale() * 0.6f, fitScale() * 0.5f));
    return button;
}

bool pressSponsor(Node* button, const Touch& touch) {
    if (!hits(button, touch)) return false;
    playEffect("chat.mp3");
    AdSponsor::showVideoSponsorAds();
    return true;
}

void pressMoreGames(Node* button) {
    tapSound();
    const float fs = fitScale();
    button->runAction(press(0.2f, fs * 0.9f, fs, [] { crossPromo().showMoreApps(); }));
}

Sprite* addIconAd(Node* root, Vec2 markerPos, Vec2 adPos) {
    if (!crossPromo().isIconAdLoaded()) {
        crossPromo().hideIconAd();
        return nullptr;
    }
    const float ls = layoutScale();
    auto* marker = root->add(sprite("Ad_icon.png", markerPos, ls), 10);
    marker->runAction(pulse(0.5f, ls, ls * 0.9f));
    crossPromo().showIconAd(adPos.x, adPos.y, 100, 100);
    return marker;
}

void addBottomStrip(Node* root) {
    auto strip = sprite("DDBlack_Part.png", viewPoint(320, 0));
    strip->setAnchorPoint({0.5f, 1.0f});
    root->add(std::move(strip), 10);
}

void listenForTouches(Node* layer, TouchListener listener) {
    auto& dispatcher = Director::get().dispatcher();
    dispatcher.addTouchListener(layer, std::move(listener));
    dispatcher.setEnabled(true);
}

} // namespace screens
