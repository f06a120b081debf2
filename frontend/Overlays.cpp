/*
 * Keeps a stack of named overlays above the game, each a node tree for drawing and a list of
 * button boxes for touches. touchDown() ties a finger to an overlay and button by name, and
 * touchUp() looks both up again, so an overlay may close or be rebuilt in between. A closed
 * overlay is parked in closed_ until update() has run its ticks and timers, which lets a call-back
 * close the overlay it belongs to. Drawing and touch follow one order: modal overlays above the
 * rest, later ones above earlier ones.
 */
#include "Overlays.h"

#include <algorithm>

#include "app/GameState.h"

namespace frontend {

using stage::Color4B;
using stage::Rect;
using stage::Vec2;

// ---- building

stage::ColorLayer* Overlay::rect(Rect r, Color4B color) {
    // The node belongs to root; the pointer handed back is good only as long as the overlay is.
    auto layer = stage::ColorLayer::create(color, r.size);
    layer->setPosition(r.origin);
    return root->add(std::move(layer));
}

stage::Sprite* Overlay::picture(const std::string& file, Rect r) {
    auto sprite = stage::Sprite::create(file);
    const stage::Size size = sprite->contentSize();
    // The smaller ratio keeps the picture's shape inside the box: 200 x 100 in a box of 100 x 100
    // is scaled by 0.5 and centred as 100 x 50. A picture without a size is left unscaled, which
    // avoids dividing by zero.
    if (size.width > 0 && size.height > 0) sprite->setScale(std::min(r.size.width / size.width, r.size.height / size.height));
    sprite->setPosition(r.midX(), r.midY());
    return root->add(std::move(sprite));
}

namespace {

// A picture from pixels in memory, drawn in a box of the node's size.
class PictureNode : public stage::Node {
public:
    explicit PictureNode(std::shared_ptr<stage::Texture> tex) : tex_(std::move(tex)) {}
    void emit(stage::DrawList& out, const stage::Affine& world, uint8_t opacity) const override {
        const stage::Size s = contentSize();
        // Draws the whole texture over the node's box, tinted white so that only the opacity
        // changes it.
        out.quad(tex_, world, {0, 0, s.width, s.height}, {0, 0, 1, 1}, {255, 255, 255, opacity});
    }

private:
    // Shared, so the picture stays valid here even after its maker has dropped it, as the lookbook
    // does with its cards.
    std::shared_ptr<stage::Texture> tex_;
};

} // namespace

// Unlike picture(), this stretches the texture to fill the box, so the caller picks a box of the
// right shape. A null texture adds nothing.
void Overlay::image(std::shared_ptr<stage::Texture> texture, Rect r) {
    if (!texture) return;
    auto n = std::make_unique<PictureNode>(std::move(texture));
    n->setContentSize(r.size);
    n->setPosition(r.origin);
    root->add(std::move(n));
}

stage::Label* Overlay::text(const std::string& s, Vec2 centre, float size, Color4B color, bool bold) {
    stage::LabelStyle style;
    style.font = font;
    style.size = size;
    style.bold = bold;
    style.textColor = color;
    auto label = stage::Label::create(s, style);
    label->setPosition(centre);
    return root->add(std::move(label));
}

// Fills each line with as many words as fit. Runs of spaces count as one and empty lines vanish. A
// single word wider than maxWidth is not cut but gets a line of its own, so callers must expect
// lines that are too wide.
std::vector<std::string> wrapWords(const std::string& text, const stage::LabelStyle& style, float maxWidth) {
    auto& fonts = stage::Director::get().fonts();
    std::vector<std::string> lines;
    std::string line, word;
    auto place = [&] {
        if (word.empty()) return;
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line takes its word whatever the width; otherwise a long word would push out an
        // empty line before it.
        if (!line.empty() && fonts.measure(longer, style).width > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            place();
            if (c == '\n' && !line.empty()) lines.push_back(line), line.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space after it, so it is placed here.
    place();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Tries smaller sizes until the wrapped lines fit, and returns the height they take, 0 if none is
// drawn. From 30 with a minimum of 20 it tries 30, 27, 24.3, 21.87 and 20.
float Overlay::textIn(const std::string& s, Rect box, float size, float minSize, Color4B color, bool bold) {
    auto& fonts = stage::Director::get().fonts();
    stage::LabelStyle style;
    style.font = font;
    style.bold = bold;
    style.textColor = color;
    std::vector<std::string> lines;
    float lineH = 0;
    for (float at = size;; at = std::max(minSize, at * 0.9f)) {
        style.size = at;
        lines = wrapWords(s, style, box.size.width);
        lineH = fonts.measure("Ag", style).height;
        bool fits = lines.size() * lineH <= box.size.height;
        for (auto& l : lines) fits = fits && fonts.measure(l, style).width <= box.size.width;
        // The minimum ends the loop even when the text does not fit; without this test it would
        // repeat that size for ever.
        if (fits || at <= minSize) break;
    }
    // What still does not fit at the smallest size is left out rather than drawn over the box's edge.
    while (!lines.empty() && lines.size() * lineH > box.size.height + 0.5f) lines.pop_back();
    const float total = lines.size() * lineH;
    float y = box.midY() + total / 2 - lineH / 2;
    for (auto& l : lines) {
        stage::Label* label = text(l, {box.midX(), y}, style.size, color, bold);
        const float w = label->contentSize().width;
        // Only a word too wide even at the final size gets here, and it is shrunk to the box's
        // width.
        if (w > box.size.width) label->setScale(box.size.width / w);
        y -= lineH;
    }
    return total;
}

// The label is half the button's height, at most 34: a height of 64 gives 32. Ids must differ
// within an overlay, because a touch remembers the id and findButton() returns the first match.
Overlay::Button& Overlay::button(const std::string& id, Rect r, const std::string& label, Color4B color, Action onTap) {
    Button b;
    b.id = id;
    b.box = r;
    b.onTap = std::move(onTap);
    b.face = rect(r, color);
    if (!label.empty())
        b.label = text(label, {r.midX(), r.midY()}, std::min(r.size.height * 0.5f, 34.0f), {255, 255, 255, 255}, true);
    buttons.push_back(std::move(b));
    return buttons.back();
}

Overlay::Button* Overlay::findButton(const std::string& id) {
    for (auto& b : buttons)
        if (b.id == id) return &b;
    return nullptr;
}

// A disabled button is dimmed and is refused by touches and by press() alike. An unknown id is
// ignored.
void Overlay::setEnabled(const std::string& id, bool on) {
    if (Button* b = findButton(id)) {
        b->enabled = on;
        if (b->face) b->face->setOpacity(on ? 255 : 110);
    }
}

// ---- the stack

Overlays::Overlays() = default;

// The scheduled call holds this, so it must go before the object does.
Overlays::~Overlays() { stage::Director::get().scheduler().unscheduleAll(this); }

// A size set here wins over the engine's; the design size stands in while neither is usable, so
// layouts do not start from zero.
stage::Size Overlays::world() const {
    if (world_.width > 0 && world_.height > 0) return world_;
    stage::Size s = stage::Director::get().visibleSize();
    if (s.width <= 0 || s.height <= 0) return kDesignSize;
    return s;
}

// Names are unique: opening one that is up replaces it, and the new overlay goes to the top of its
// kind.
Overlay& Overlays::open(const std::string& name, bool modal) {
    close(name);
    auto o = std::make_unique<Overlay>();
    o->name = name;
    o->modal = modal;
    o->font = font_;
    o->root = stage::Node::create();
    o->root->setCascadeOpacityEnabled(true);
    list_.push_back(std::move(o));
    ensureTicking();
    return *list_.back();
}

void Overlays::close(const std::string& name) {
    for (auto it = list_.begin(); it != list_.end(); ++it)
        if ((*it)->name == name) {
            // Its call-backs may be running: the object lives until the end of the next update.
            closed_.push_back(std::move(*it));
            // The entry was emptied by the move above and must leave the list at once. The loop
            // then stops, as its iterator is no longer valid.
            list_.erase(it);
            break;
        }
    // Fingers still held on the overlay lose their claim, so lifting them cannot press a button of
    // a new overlay with the same name.
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.overlay == name; }),
                  claims_.end());
}

bool Overlays::isOpen(const std::string& name) const {
    return std::any_of(list_.begin(), list_.end(), [&](auto& o) { return o->name == name; });
}

Overlay* Overlays::find(const std::string& name) {
    for (auto& o : list_)
        if (o->name == name) return o.get();
    return nullptr;
}

std::vector<std::string> Overlays::openNames() const {
    std::vector<std::string> out;
    for (auto& o : list_) out.push_back(o->name);
    return out;
}

bool Overlays::anyModal() const {
    return std::any_of(list_.begin(), list_.end(), [](auto& o) { return o->modal; });
}

// Returns true when an overlay takes the touch, even if no button lies there. A claim left over
// from the same finger is dropped first.
bool Overlays::touchDown(int id, Vec2 p) {
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touch == id; }),
                  claims_.end());
    // Topmost first: modal overlays draw above the others, and the last opened of a kind draws last.
    bool modal = anyModal();
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
        Overlay& o = **it;
        // While a modal overlay is open, the topmost one takes every touch wherever it lands.
        // Otherwise an overlay takes only touches inside its area.
        if (modal ? !o.modal : !o.area.containsPoint(p)) continue;
        Claim c{id, o.name, {}};
        // Buttons added later lie on top, so they are asked first.
        for (auto b = o.buttons.rbegin(); b != o.buttons.rend(); ++b)
            if (b->enabled && b->box.containsPoint(p)) {
                c.button = b->id;
                break;
            }
        claims_.push_back(c);
        return true;
    }
    return false;
}

// The position does not matter: a finger belongs to the overlays from its first touch until it is
// lifted, even if it slides off.
bool Overlays::touchMove(int id, Vec2) {
    return std::any_of(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touch == id; });
}

bool Overlays::touchUp(int id, Vec2 p) {
    auto it = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touch == id; });
    if (it == claims_.end()) return false;
    // Copied, because erasing the claim ends the one that it points to.
    Claim c = *it;
    claims_.erase(it);
    if (c.button.empty()) return true;
    Overlay* o = find(c.overlay);
    if (!o) return true;
    Overlay::Button* b = o->findButton(c.button);
    // A press counts when the finger is lifted still on the button.
    if (b && b->enabled && b->box.containsPoint(p) && b->onTap) {
        // Runs a copy, so the function stays whole whatever the call does to the button or its
        // overlay.
        auto fn = b->onTap;
        fn();
    }
    return true;
}

// Does what a tap on the button would, without a position; keys use it. False if the overlay or
// button is not there, or the button is disabled or has no action.
bool Overlays::press(const std::string& overlay, const std::string& button) {
    Overlay* o = find(overlay);
    if (!o) return false;
    Overlay::Button* b = o->findButton(button);
    if (!b || !b->enabled || !b->onTap) return false;
    auto fn = b->onTap;
    fn();
    return true;
}

void Overlays::ensureTicking() {
    auto& s = stage::Director::get().scheduler();
    if (!s.isScheduled(this, "overlays"))
        s.schedule(this, "overlays", [this](float dt) { update(dt); }, 0, stage::Scheduler::kRepeatForever, 0, false);
}

// fn is never called from here, even for zero seconds; update() runs it. The timer belongs to no
// overlay and still fires if the one that wanted it has closed.
void Overlays::after(float seconds, std::function<void()> fn) {
    timers_.push_back({seconds, std::move(fn)});
    ensureTicking();
}

void Overlays::update(float dt) {
    // A tick may open or close overlays, which changes list_, so the loop walks a copy. Those
    // opened meanwhile first age in the next update.
    std::vector<Overlay*> now;
    for (auto& o : list_) now.push_back(o.get());
    for (Overlay* o : now) {
        // Skips an overlay that an earlier tick closed or replaced under the same name. The
        // pointer can still be compared, since closed_ keeps the object.
        if (!isOpen(o->name) || find(o->name) != o) continue;
        o->age += dt;
        if (o->tick) {
            auto tick = o->tick;
            tick(*o, dt);
        }
    }
    // Due functions are taken out first and run afterwards, because they may call after() and
    // change timers_ during the loop. With steps of 0.016, a timer of 0.05 fires on the fourth.
    std::vector<std::function<void()>> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        it->left -= dt;
        if (it->left <= 0) {
            due.push_back(std::move(it->fn));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : due) fn();
    // Comes last: ticks and timers above may have closed the overlays they were working on.
    closed_.clear();
}

void Overlays::emit(stage::DrawList& out) const {
    // A banner that arrives while a full-screen ad is up stays under it.
    for (bool modal : {false, true})
        for (auto& o : list_)
            if (o->modal == modal) emitTree(*o->root, stage::Affine::identity(), out);
}

// Draws a node and its children in z order: those below zero behind the node, the others in front.
// Since the children come sorted, one index splits them. An invisible node hides everything
// beneath it.
void emitTree(const stage::Node& node, const stage::Affine& parent, stage::DrawList& out) {
    if (!node.isVisible()) return;
    stage::Affine world = parent * node.nodeToParentTransform();
    node.emitBeforeChildren(out, world);
    auto kids = node.sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) emitTree(*kids[i], world, out);
    node.emit(out, world, node.displayedOpacity());
    for (; i < kids.size(); ++i) emitTree(*kids[i], world, out);
    node.emitAfterChildren(out, world);
}

} // namespace frontend
