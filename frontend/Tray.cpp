/*
 * Keeps a list of messages sorted by rank, each backed by an overlay of the same name, and lays
 * out those that have room in the tray's area. A change to the list or to the area ends in
 * arrange, which empties every overlay it finds and rebuilds the ones that fit through build. In a
 * column build runs twice for a message that fits, first to measure and then to draw; in a strip
 * it runs once. Each overlay's tick looks after the time and closes its message by name.
 */
#include "Tray.h"

#include <algorithm>

#include "AdServices.h"

namespace frontend {

using stage::Color4B;
using stage::Rect;
namespace P = palette;

namespace {

// A card is 720 x 1280.
constexpr float kCardAspect = 720.0f / 1280.0f;

// The height of the words wrapped at `width`, one line for every line they take.
float wordsHeight(const std::string& s, const std::string& font, float size, bool bold, float width) {
    // No words take no height; build reads the zero as "leave this part and its gap out".
    if (s.empty()) return 0;
    stage::LabelStyle style;
    style.font = font;
    style.size = size;
    style.bold = bold;
    auto& fonts = stage::Director::get().fonts();
    // The sample has a tall letter and a descender, so every line counts with the same height:
    // three lines at 30 pixels make 90.
    return wrapWords(s, style, width).size() * fonts.measure("Ag", style).height;
}

} // namespace

void Tray::show(const std::string& name, Rank rank, TrayMessage message) {
    // Names stay unique in the list; a replaced message loses its place and queues behind the
    // others of its rank.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }),
                   entries_.end());
    Overlay& o = overlays_.open(name, false);
    o.area = {};
    // Copied out here because the message itself is moved into the entry below.
    const float seconds = message.seconds;
    o.tick = [this, seconds](Overlay& self, float) {
        // A message waiting for room starts its time when it shows.
        const Entry* e = nullptr;
        // Looked up by name on every tick: sorting and erasing move the entries, so a kept pointer
        // would go stale.
        for (auto& x : entries_)
            if (x.name == self.name) e = &x;
        if (!e || !e->showing) {
            self.age = 0;
            return;
        }
        if (seconds > 0 && self.age >= seconds) close(self.name);
    };
    entries_.push_back({name, rank, std::move(message), {}, false});
    // The lower enum value comes first. The sort is stable, so messages of equal rank stay in
    // order of arrival.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    arrange();
}

void Tray::close(const std::string& name) {
    const size_t before = entries_.size();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }),
                   entries_.end());
    overlays_.close(name);
    if (entries_.size() != before) arrange();
}

bool Tray::isOpen(const std::string& name) const { return find(name) != nullptr; }

// The pointer leads into the entry list and holds only until the next show or close changes it.
const TrayMessage* Tray::find(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e.message;
    return nullptr;
}

void Tray::setArea(stage::Size pixels, float unit, bool column) {
    // Unchanged values return early, so repeated calls do not rebuild every message.
    if (pixels.width == area_.width && pixels.height == area_.height && unit == unit_ && column == column_) return;
    area_ = pixels;
    unit_ = unit;
    column_ = column;
    overlays_.setWorld(pixels);
    arrange();
}

std::vector<Tray::Shown> Tray::shown() const {
    std::vector<Shown> out;
    for (auto& e : entries_)
        if (e.showing) out.push_back({e.name, e.box});
    return out;
}

bool Tray::click(stage::Vec2 at) {
    if (!overlays_.touchDown(0, at)) return false;
    overlays_.touchUp(0, at);
    return true;
}

bool Tray::press(const std::string& name, const std::string& choice) { return overlays_.press(name, choice); }

// Stacked from the top of a column, first rank first, as many as fit; in a strip the first alone.
void Tray::arrange() {
    const float u = unit_, gap = 10 * u;
    // The upper edge of the free room, moving down. With 400 pixels at unit 1, a message 90 high
    // takes 310 to 400 and the next starts at 300.
    float top = area_.height;
    bool room = area_.width > 0 && area_.height > 0;
    for (auto& e : entries_) {
        Overlay* o = overlays_.find(e.name);
        if (!o) continue;
        // Done for waiting messages too, so one that is hidden keeps no parts or buttons from an
        // earlier layout.
        o->root->removeAllChildren();
        o->buttons.clear();
        e.showing = false;
        if (room) {
            Rect box;
            if (column_) {
                // Measures only. The box's height passed in is the room left, which decides
                // whether the card is included.
                const float h = build(*o, e.message, {0, 0, area_.width, top}, true);
                if (h <= top + 0.5f) box = {0, top - h, area_.width, h};
            } else {
                const float w = std::min(area_.width, 720 * u);
                box = {(area_.width - w) / 2, 0, w, area_.height};
                room = false;
            }
            if (box.size.height > 0) {
                build(*o, e.message, box, false);
                e.box = box;
                e.showing = true;
                top = box.minY() - gap;
            } else {
                // Once one message does not fit, the lower ranks are not tried, even if a smaller
                // one would fit.
                room = false;
            }
        }
        o->root->setVisible(e.showing);
        o->area = e.showing ? e.box : Rect{};
    }
}

// One message in its box: on ink, the card (if any) in gold, the title, the words and the choices. In a
// column the parts stack (`measureOnly` gives the height they need at the box's width); in a strip
// they sit side by side at its height.
float Tray::build(Overlay& o, const TrayMessage& m, Rect box, bool measureOnly) {
    const float u = unit_;
    // The smallest size stops following the unit below 0.8, so it never drops under 7.2 pixels.
    const float titleSize = 24 * u, textSize = (m.title.empty() ? 22 : 18) * u, minSize = 9 * std::max(u, 0.8f);
    const float choiceH = 40 * u, choiceW = 110 * u;
    auto choices = [&](Rect row) {
        // Divides by the number of choices, so callers check that there are some. Two choices in a
        // row of 300 at unit 1 are 110 wide each, with 8 between.
        const float w = std::min(choiceW, (row.size.width - 8 * u * (m.choices.size() - 1)) / m.choices.size());
        float x = row.midX() - (m.choices.size() * w + (m.choices.size() - 1) * 8 * u) / 2;
        for (auto& c : m.choices) {
            o.button(c.id, {x, row.minY(), w, row.size.height}, "", c.color, c.onTap);
            o.textIn(c.label, {x + 4 * u, row.minY(), w - 8 * u, row.size.height}, 20 * u, minSize, {255, 255, 255, 255},
                     true);
            x += w + 8 * u;
        }
    };
    auto card = [&](Rect r) {
        o.rect(r, P::kGold);
        const float rim = std::max(1.0f, 2 * u);
        o.image(m.picture, {r.minX() + rim, r.minY() + rim, r.size.width - 2 * rim, r.size.height - 2 * rim});
    };
    if (column_) {
        // The card shows when there is room for it (the box's height is the room there is).
        const float pad = 10 * u, w = box.size.width - 2 * pad;
        const float th = wordsHeight(m.title, o.font, titleSize, true, w);
        const float xh = wordsHeight(m.text, o.font, textSize, false, w);
        const float words = pad + th + (th > 0 && xh > 0 ? 4 * u : 0) + xh + (m.choices.empty() ? 0 : pad + choiceH) + pad;
        // At unit 1, words 80 high need 200 with the card; in a room of 190 it is left out. The
        // drawing pass gets the measured height as its box and so decides the same.
        const float ph = m.picture && words + 110 * u + pad <= box.size.height + 0.5f ? 110 * u : 0;
        const float h = words + (ph > 0 ? ph + pad : 0);
        if (measureOnly) return h;
        o.rect(box, {P::kInk.r, P::kInk.g, P::kInk.b, 235});
        float y = box.maxY() - pad;
        if (ph > 0) {
            card({box.midX() - ph * kCardAspect / 2, y - ph, ph * kCardAspect, ph});
            y -= ph + pad;
        }
        if (th > 0) {
            o.textIn(m.title, {box.minX() + pad, y - th, w, th}, titleSize, minSize, P::kRose, true);
            y -= th + 4 * u;
        }
        if (xh > 0) o.textIn(m.text, {box.minX() + pad, y - xh, w, xh}, textSize, minSize, P::kCream);
        if (!m.choices.empty()) choices({box.minX() + pad, box.minY() + pad, w, choiceH});
        return h;
    }
    // The strip: the card on the left, the choices on the right, the words between.
    const float pad = 6 * u, h = box.size.height - 2 * pad;
    o.rect(box, {P::kInk.r, P::kInk.g, P::kInk.b, 235});
    float left = box.minX() + pad, right = box.maxX() - pad;
    if (m.picture) {
        card({left, box.minY() + pad, h * kCardAspect, h});
        left += h * kCardAspect + pad;
    }
    if (!m.choices.empty()) {
        const float w = m.choices.size() * choiceW + (m.choices.size() - 1) * 8 * u;
        // At unit 1 in a strip 64 high, h is 52, so buttons 40 high start 12 above the bottom.
        choices({right - w, box.minY() + pad + (h - std::min(h, choiceH)) / 2, w, std::min(h, choiceH)});
        right -= w + pad;
    }
    // Title and words together made smaller until both fit the strip's height.
    const Rect words{left, box.minY() + pad, std::max(0.0f, right - left), h};
    const float gap = 2 * u;
    float f = 1, th = 0, xh = 0;
    // Ends at the latest when the words reach the smallest size: 18 against 9 takes seven steps of
    // 0.9.
    for (;; f *= 0.9f) {
        th = wordsHeight(m.title, o.font, std::max(minSize, titleSize * f), true, words.size.width);
        xh = wordsHeight(m.text, o.font, std::max(minSize, textSize * f), false, words.size.width);
        if (th + xh + (th > 0 && xh > 0 ? gap : 0) <= words.size.height || textSize * f <= minSize) break;
    }
    const float total = th + xh + (th > 0 && xh > 0 ? gap : 0);
    // Centred in the height; a block still too tall starts at the top edge and is cut to what is
    // left.
    float y = words.midY() + std::min(total, words.size.height) / 2;
    if (th > 0) {
        const float at = std::min(th, words.size.height);
        o.textIn(m.title, {words.minX(), y - at, words.size.width, at}, std::max(minSize, titleSize * f), minSize,
                 P::kRose, true);
        y -= at + gap;
    }
    if (xh > 0) {
        const float at = std::max(0.0f, std::min(xh, y - words.minY()));
        o.textIn(m.text, {words.minX(), y - at, words.size.width, at}, std::max(minSize, textSize * f), minSize,
                 P::kCream);
    }
    return box.size.height;
}

} // namespace frontend
