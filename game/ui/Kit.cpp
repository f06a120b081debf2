/*
 * Supplies the small building blocks of the screens: nodes, hit tests, timelines and touch
 * registration. The factories return owned nodes, while the add functions hand ownership to the
 * parent and return a plain pointer for later use. The timeline functions only build an action,
 * which does nothing until a node runs it; pressEffect is the exception and starts its own.
 */
#include "ui/Kit.h"

#include "app/GameApp.h"

using namespace stage;

namespace ui {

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

Sprite* addSprite(Node* parent, const std::string& picture, Vec2 pos, float scale, int z) {
    return parent->add(sprite(picture, pos, scale), z);
}

Label* addLabel(Node* parent, const std::string& text, const std::string& font, float size, Vec2 pos, int z) {
    auto l = Label::create(text, font, size);
    l->setPosition(pos);
    return parent->add(std::move(l), z);
}

// A null node or one without a parent is a miss, so callers may test pointers not yet filled in.
bool hits(const Node* node, Vec2 world) {
    if (!node || !node->parent()) return false;
    return node->boundingBox().containsPoint(node->parent()->convertToNodeSpace(world));
}

bool hits(const Node* node, const Touch& touch) { return hits(node, touch.location); }

// Opacity doubles as the enabled switch: at 254 a control looks the same but takes no touch.
bool hitsEnabled(const Node* node, const Touch& touch) { return node && node->opacity() == 255 && hits(node, touch); }

ActionPtr press(float each, float down, float up, std::function<void()> then) {
    std::vector<ActionPtr> steps;
    steps.push_back(act::scaleTo(each, down));
    steps.push_back(act::scaleTo(each, up));
    if (then) steps.push_back(act::call(std::move(then)));
    return act::sequence(std::move(steps));
}

// Ends at fitScale whatever the scale was before, so it suits buttons that rest at that scale.
void pressEffect(Node* button, std::function<void()> then, float each) {
    const float fit = fitScale();
    button->runAction(press(each, fit * 0.9f, fit, std::move(then)));
}

// With a = 1.05 and b = 0.98 the node goes wide and flat, then narrow and tall, then back to (1,
// 1). The callback runs after first + second + last seconds.
ActionPtr squash(float first, float second, float last, float a, float b, std::function<void()> then) {
    std::vector<ActionPtr> steps;
    steps.push_back(act::scaleTo(first, a, b));
    steps.push_back(act::scaleTo(second, b, a));
    steps.push_back(act::scaleTo(last, 1, 1));
    if (then) steps.push_back(act::call(std::move(then)));
    return act::sequence(std::move(steps));
}

ActionPtr pulse(float d, float a, float b) { return act::repeatForever(act::seq(act::scaleTo(d, a), act::scaleTo(d, b))); }

// Both ends are included: 1 to 3 gives three frames. The pattern must take exactly one int.
ActionPtr frames(const char* pattern, int from, int to, float delay) {
    Animation anim;
    for (int k = from; k <= to; ++k) anim.frames.push_back(format(pattern, k));
    anim.delay = delay;
    return act::repeatForever(act::animate(anim));
}

std::vector<std::string> videoSignPictures() { return {"TimeUPPopupBtnAnm_1.png", "TimeUPPopupBtnAnm_2.png"}; }

ActionPtr videoSignAnimation() {
    Animation anim;
    anim.frames = videoSignPictures();
    anim.delay = 0.4f;
    return act::repeatForever(act::animate(anim));
}

namespace {
const char* const kBottomStrip = "DDBlack_Part.png";
}

std::vector<std::string> withBottomStrip(std::vector<std::string> pictures) {
    pictures.push_back(kBottomStrip);
    return pictures;
}

void addBottomStrip(Node* root) {
    auto strip = sprite(kBottomStrip, viewPoint(320, 0));
    // Anchored at the middle of its top edge, the strip hangs entirely below the view's bottom
    // line.
    strip->setAnchorPoint({0.5f, 1.0f});
    root->add(std::move(strip), 10);
}

void listenForTouches(Node* layer, TouchListener listener) {
    auto& dispatcher = Director::get().dispatcher();
    dispatcher.addTouchListener(layer, std::move(listener));
    dispatcher.setEnabled(true);
}

} // namespace ui
