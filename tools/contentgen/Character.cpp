// The character pictures: the doll, what of her is not skin, her hands, the eye whites, every item layer, the item
// thumbnails (each shows its very item), the title-screen girl and the avatars.

#include "Body.h"
#include "Pack.h"
#include "Painters.h"
#include "Wardrobe.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/Palette.h"

namespace contentgen {

namespace {

using namespace body;

// A complete look: item per category (index 1..20, category 10 unused) and a skin.
struct Outfit {
    // Index 1 to 9 is the outfit category and 10 + m is makeup part m, so 21 entries make index 20
    // valid. Zero means the bare look.
    std::array<int, 21> item{};
    Skin skin;
};

// Draws a look in the character's coordinates, in the order the dressing room stacks its layers.
void drawLook(cairo_t* cr, const Outfit& o) {
    auto mk = [&](int m) { drawMakeup(cr, m, o.item[size_t(10 + m)]); };
    drawEyeWhites(cr);
    // Makeup part 1 goes between the whites and the body, so it shows only through the body's
    // transparent eye openings.
    mk(1);
    drawBody(cr, o.skin);
    for (int m : {2, 4, 5, 3, 6, 9, 10}) mk(m);
    drawOutfit(cr, 6, o.item[6], false);
    for (int d = 1; d <= 3; ++d) drawOutfit(cr, d, o.item[size_t(d)], false);
    mk(7);
    // The hands are drawn a second time to cover outfits 1 to 3 and 6. Whatever follows, including
    // the overlays, lies in front of them.
    drawHands(cr, o.skin);
    drawOutfit(cr, 5, o.item[5], false);
    for (int d : {8, 7, 9, 4}) drawOutfit(cr, d, o.item[size_t(d)], false);
    for (int d = 1; d <= 3; ++d) {
        // Item 0 is tested first, so hasOverlay is asked only about a real item.
        if (o.item[size_t(d)] && hasOverlay(d, o.item[size_t(d)])) drawOutfit(cr, d, o.item[size_t(d)], true);
    }
    mk(8);
}

void card(cairo_t* cr, double w, double h) {
    roundedRect(cr, 5, 7, w - 8, h - 9, 14);
    setColour(cr, pal::ink.alpha(0.18));
    cairo_fill(cr);
    // The face starts at (3, 3) and measures w - 8 by h - 9; paintItemThumb repeats these numbers
    // to centre its item.
    roundedRect(cr, 3, 3, w - 8, h - 9, 14);
    setColour(cr, pal::cream);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, pal::rose);
    cairo_stroke(cr);
}

// How a category's thumbnail frames its item: on the body where it is worn (faded a little behind it),
// with at least so much of her around it. Hair is shown on her whole head; outfits that are whole
// pieces on their own (dresses, bags, shoes) stand alone.
struct ThumbView {
    bool onBody = false;
    bool withHead = false;
    double minW = 0, minH = 0;
};

ThumbView thumbView(int c) {
    switch (c) {
    case 4: return {true, true, 0, 0};         // hair
    case 7: return {true, false, 280, 220};    // belts: the waist and hips
    case 8: return {true, false, 0, 0};        // jackets: the torso and arms they cover
    case 9: return {true, false, 300, 270};    // scarves and collars: neck and shoulders
    case 17: return {true, false, 260, 260};   // necklaces: the neck
    default:
        if (c >= 11) return {true, false, 200, 150}; // makeup: the face around it
        return {};
    }
}

// A fixed look; categories not set here stay at 0.
Outfit girlLook() {
    Outfit o;
    o.item[1] = 12;
    o.item[4] = 3;
    o.item[5] = 2;
    o.item[6] = 1;
    o.item[11] = 4;
    o.item[12] = 3;
    o.item[13] = 2;
    o.item[14] = 2;
    o.item[16] = 1;
    o.item[17] = 3;
    o.item[19] = 1;
    return o;
}

// The skin tones the atelier offers: the profile's avatars show all of them.
Skin skinTone(int t) {
    const palette::SkinTone& s = palette::kSkinTones[t % palette::kSkinToneCount];
    return {hex(s.tone), hex(s.shade), hex(s.line)};
}

} // namespace

void paintCharacter(const Picture& p, Surface& s) {
    // The doll and her hands use the middle of their picture as the spot, while the layers below
    // take theirs from the catalogue.
    enterCharacterSpace(s.cr(), p.w, p.h, {p.w / 2.0, p.h / 2.0});
    drawBody(s.cr(), Skin{});
}

void paintBodyNotSkin(const Picture& p, Surface& s) {
    enterCharacterSpace(s.cr(), p.w, p.h, {p.w / 2.0, p.h / 2.0});
    drawBodyNotSkin(s.cr());
}

void paintHand(const Picture& p, Surface& s) {
    enterCharacterSpace(s.cr(), p.w, p.h, {p.w / 2.0, p.h / 2.0});
    drawHands(s.cr(), Skin{});
}

void paintEyeBack(const Picture& p, Surface& s) {
    enterCharacterSpace(s.cr(), p.w, p.h, eyeBack().spot);
    drawEyeWhites(s.cr());
}

void paintOutfitLayer(const Picture& p, Surface& s) {
    enterCharacterSpace(s.cr(), p.w, p.h, outfit(p.a).spot);
    drawOutfit(s.cr(), p.a, p.b, false);
}

void paintOutfitOverlay(const Picture& p, Surface& s) {
    // The overlay uses the same spot as its main layer, so the two pictures line up when their
    // centres are placed together.
    enterCharacterSpace(s.cr(), p.w, p.h, outfit(p.a).spot);
    drawOutfit(s.cr(), p.a, p.b, true);
}

void paintMakeupLayer(const Picture& p, Surface& s) {
    enterCharacterSpace(s.cr(), p.w, p.h, makeup(p.a).spot);
    drawMakeup(s.cr(), p.a, p.b);
}

void paintItemThumb(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    card(cr, p.w, p.h);
    const double cw = p.w - 8, ch = p.h - 9, cx = 3 + cw / 2, cy = 3 + ch / 2;
    // The item keeps above the price tag that the dressing room hangs on the bottom edge.
    const double itemTop = 8, itemBottom = p.h - thumbTagRise - 3, itemY = (itemTop + itemBottom) / 2;
    if (p.a == 0) { // the empty choice
        circlePath(cr, cx, cy, 26);
        cairo_set_line_width(cr, 7);
        setColour(cr, pal::deepRose.alpha(0.8));
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 18, cy + 18);
        cairo_line_to(cr, cx + 18, cy - 18);
        cairo_stroke(cr);
        return;
    }
    const int c = p.a, l = p.b;
    auto item = [c, l](cairo_t* r) {
        if (c < 10) drawOutfit(r, c, l, false);
        else drawMakeup(r, c - 10, l);
    };
    const ThumbView view = thumbView(c);
    Region r = paintedRegion(item);
    if (view.withHead) r = unite(r, {head.x - headRx, head.y - headRy - 30, head.x + headRx, head.y + headRy});
    const double x = (r.x0 + r.x1) / 2, y = (r.y0 + r.y1) / 2;
    const double w = std::max(r.x1 - r.x0, view.minW), h = std::max(r.y1 - r.y0, view.minH);
    const double scale = std::min({(cw - 10) / std::max(w, 1.0), (itemBottom - itemTop) / std::max(h, 1.0), 2.5});
    cairo_save(cr);
    roundedRect(cr, 6, 6, cw - 6, ch - 6, 11);
    cairo_clip(cr);
    cairo_translate(cr, cx, itemY);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -x, -y);
    if (view.onBody) {
        cairo_push_group(cr);
        drawEyeWhites(cr);
        if (c != 11) drawMakeup(cr, 1, 0); // her plain eyes, unless the eye colour is the item
        drawBody(cr, Skin{});
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.9);
    }
    item(cr);
    cairo_restore(cr);
}

void paintGirl(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    softBlob(cr, p.w / 2.0, p.h * 0.55, p.w * 0.5, pal::white.alpha(0.35));
    // The picture's height less 20 pixels holds 2560 character units, so a height of 1300 gives
    // 0.5. The point (880, 110), just below the toes, lands 10 pixels above the bottom edge.
    const double scale = (p.h - 20) / 2560.0;
    cairo_translate(cr, p.w / 2.0, p.h - 10);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -880, -110);
    drawLook(cr, girlLook());
}

void paintAvatar(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const int n = p.a;
    const Colour backs[6] = {pal::rose, pal::lilac, pal::mint, pal::gold, hex(0x81D4FA), hex(0xFF8A65)};
    const double r = p.w / 2.0;
    glossyRound(cr, r, r, r, backs[n % 6]);
    Outfit o;
    o.skin = skinTone(n * 3);
    o.item[4] = (n * 7) % 20 + 1;
    o.item[11] = n;
    o.item[12] = (n * 5) % 22 + 1;
    o.item[13] = n % 2 ? (n * 3) % 21 + 1 : 0;
    o.item[14] = (n % 5) + 1;
    o.item[16] = n % 3 ? 0 : n % 7 + 1;
    o.item[19] = n % 2 ? 0 : (n * 3) % 20 + 1;
    o.item[1] = (n * 3) % 20 + 1;
    cairo_save(cr);
    circlePath(cr, r, r, r - 5);
    cairo_clip(cr);
    const double scale = (p.w - 8) / 600.0;
    cairo_translate(cr, r, r + r * 0.05);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -840, -2300);
    drawLook(cr, o);
    cairo_restore(cr);
    circlePath(cr, r, r, r - 4);
    cairo_set_line_width(cr, std::max(3.0, p.w * 0.035));
    setColour(cr, pal::white);
    cairo_stroke(cr);
}

} // namespace contentgen
