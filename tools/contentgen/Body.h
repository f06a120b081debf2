// The doll's body in her own coordinates (1600 x 2700, origin bottom left, y up), drawn so that the
// item layers land where their spots expect: eyes at (790, 2410) and (890, 2410), neck at (838, 2140),
// shoulders from x 600 to 1080 around y 1990, waist at y 1550, hips at y 1300, right hand at
// (1150, 1200), feet on tiptoe from the ankles at y 300 to the toes at y 112.
#pragma once

#include "Canvas.h"
#include "Catalogue.h"

#include <functional>
#include <vector>

#include "model/Palette.h"

namespace contentgen {

namespace body {
inline constexpr double centreX = 840;
inline const Point eyeL{790, 2410}, eyeR{890, 2410};
inline constexpr double eyeRx = 37, eyeRy = 23;
inline const Point head{840, 2400};
inline constexpr double headRx = 140, headRy = 170;
inline const Point mouth{840, 2326};
inline const Point cheekL{768, 2338}, cheekR{912, 2338};
inline const Point earL{696, 2374}, earR{984, 2374};
// The bare brows: a curve from the inner end to the tail (Bezier control points, side s -1 left, 1 right),
// stroked this wide; styled brows (makeup part 10) are drawn over the whole of it.
struct BrowCurve {
    Point p[4];
};
BrowCurve browCurve(int s);
Point browAt(int s, double t);
inline constexpr double bareBrowWidth = 7;
inline const Point lobeL{700, 2330}, lobeR{980, 2330};
// Earrings hang from the lobes down to here at most; every hairstyle leaves the ears and this drop free.
inline constexpr double earringBottom = 2222;
inline const Point shoulderL{612, 1988}, shoulderR{1068, 1988};
inline constexpr double armpitY = 1860, bustY = 1760, waistY = 1550, hipY = 1320, crotchY = 1190;
inline constexpr double bustHalf = 160, waistHalf = 96, hipHalf = 165;
inline const Point handR{1150, 1200}, handL{530, 1200};
inline const Point elbowR{1108, 1585}, elbowL{572, 1585};
inline const Point wristR{1148, 1272}, wristL{532, 1272};
// The hand picture holds the forearms from just below the elbows down.
inline constexpr double handsFromY = 1561;
inline const Point ankleL{712, 300}, ankleR{866, 300};
inline constexpr double soleY = 150, toeY = 112;
// Half width of the torso at height y (for fitting clothes), between the shoulders and the crotch.
double torsoHalf(double y);
} // namespace body

// Her pictures are painted in skin tone 0; the game reaches the others by a colour transform.
struct Skin {
    Colour tone = hex(palette::kSkinTones[0].tone);
    Colour shade = hex(palette::kSkinTones[0].shade);
    Colour line = hex(palette::kSkinTones[0].line);
};

// Maps the character's coordinates onto a layer picture whose centre is `spot` (y flipped).
void enterCharacterSpace(cairo_t* cr, int pictureW, int pictureH, Point spot);

// Smooth closed or open path through points (Catmull-Rom turned into Bezier curves).
void smoothPath(cairo_t* cr, const std::vector<Point>& pts, bool closed);
// A limb: a smooth outline around a centre line with a half width at every point.
void limbPath(cairo_t* cr, const std::vector<Point>& centre, const std::vector<double>& halfWidths);

// The part of the character's space a drawing covers (its ink), with a small margin.
Region inkExtent(const std::function<void(cairo_t*)>& draw);
// The part of her space a drawing paints, found on a coarse raster of her whole picture (4 units a
// pixel). Cairo's ink extents will not do for drawings that cut something out (the hands out of the layers
// drawn above them): a recording surface counts a clearing step as unbounded.
Region paintedRegion(const std::function<void(cairo_t*)>& draw);
Region unite(const Region& a, const Region& b);

// A leg's outline from height fromY down to the tip of its toes, grown by `grow` all round (shoes and
// boots are the foot and leg grown a little and cut off at their top).
void legPath(cairo_t* cr, bool right, double fromY, double grow);
// Clears the hands from the wrists down, with a margin, from what has been drawn: whatever the dressing
// room draws above the hands is cut around them, so they always stay in front.
void clearHands(cairo_t* cr);
// Where each ear and the earring below it show through every hairstyle.
void earWindowPath(cairo_t* cr);

// The figure is drawn from its SVG source, art/figure.svg; the geometry above is what the items are fitted to.
// The whole doll in simple underwear, with transparent eye openings.
void drawBody(cairo_t* cr, const Skin& skin);
// Only the forearms and hands, which are drawn again above the outfits.
void drawHands(cairo_t* cr, const Skin& skin);
// Only what of the body is not skin (underwear, lips, lids, brows), where drawBody puts it: laid over
// a body in another skin tone, it keeps those parts in their own colours.
void drawBodyNotSkin(cairo_t* cr);
// The whites of the eyes, shown through the openings.
void drawEyeWhites(cairo_t* cr);
Region eyeWhitesExtent();
// Eye opening outline (an almond) at an eye centre.
void eyePath(cairo_t* cr, Point c, double grow = 0);
// The upper lid line at an eye (t 0 at its left corner, 1 at its right one), drawn this wide over the top of
// the opening; liner and lashes start from its upper edge, never inside the eye.
Point lidAt(Point eye, double t);
inline constexpr double lidWidth = 6;

} // namespace contentgen
