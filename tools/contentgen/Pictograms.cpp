/*
 * Draws small two-colour symbols on a cairo context by looking a name up in a table of
 * path-building functions. The pictogram function maps the symbol's unit box onto the wanted
 * place, lets the table entry add its path, then returns to the caller's transform before it
 * strokes and fills. Solid symbols are filled by the even-odd rule, so a shape drawn inside
 * another becomes a hole and a shape inside that hole is solid again. Category numbers reach the
 * same table by way of a name from categoryPictogram. An unknown name or a number outside 1 to 20
 * ends up as the star.
 */
#include "Pictograms.h"

#include <cmath>
#include <functional>
#include <map>

namespace contentgen {

namespace {

// Each symbol builds its path in a unit box centred on the origin (x and y from -0.5 to 0.5, y down).
// `filled` false means the path is a line drawing to be stroked only.
struct Symbol {
    // Adds to the current path and leaves all painting to pictogram, which needs the whole path at
    // once. An entry that rotates part of its shape must balance its cairo_save with a
    // cairo_restore; the points added in between stay where the rotated transform put them,
    // because cairo does not save or restore the path.
    std::function<void(cairo_t*)> path;
    // Solid symbols leave this out of their initializer and get the default. The line drawings
    // pass false, which keeps their open curves open, whereas a fill would close each one with a
    // straight edge.
    bool filled = true;
};

// Starting with a move makes the segment a subpath of its own, not joined to what the path already
// holds.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// The table is built on the first call and only read after that. The functions capture nothing, so
// one entry can serve any number of calls and contexts.
const std::map<std::string, Symbol>& symbols() {
    static const std::map<std::string, Symbol> m = {
        {"dress", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.12, -0.45);
             cairo_line_to(cr, 0.12, -0.45);
             cairo_line_to(cr, 0.16, -0.1);
             cairo_line_to(cr, 0.36, 0.42);
             // The hem bows downwards: with both control points at 0.48 the middle of the curve
             // lies at (2 * 0.42 + 6 * 0.48) / 8 = 0.465.
             cairo_curve_to(cr, 0.1, 0.48, -0.1, 0.48, -0.36, 0.42);
             cairo_line_to(cr, -0.16, -0.1);
             cairo_close_path(cr);
         }}},
        {"top", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.14, -0.45);
             cairo_line_to(cr, 0.14, -0.45);
             cairo_line_to(cr, 0.38, -0.3);
             cairo_line_to(cr, 0.3, -0.15);
             cairo_line_to(cr, 0.18, -0.2);
             cairo_line_to(cr, 0.18, 0.0);
             cairo_line_to(cr, -0.18, 0.0);
             cairo_line_to(cr, -0.18, -0.2);
             cairo_line_to(cr, -0.3, -0.15);
             cairo_line_to(cr, -0.38, -0.3);
             cairo_close_path(cr);
             // The skirt starts 0.06 below the bodice. At size 100 that gap is 6 units and each
             // part's outline reaches 4.5 into it, so the two outlines meet and a solid line of
             // outline colour parts them.
             cairo_move_to(cr, -0.2, 0.06);
             cairo_line_to(cr, 0.2, 0.06);
             cairo_line_to(cr, 0.32, 0.44);
             cairo_line_to(cr, -0.32, 0.44);
             cairo_close_path(cr);
         }}},
        {"gown", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.1, -0.48);
             cairo_line_to(cr, 0.1, -0.48);
             cairo_line_to(cr, 0.12, -0.15);
             cairo_curve_to(cr, 0.3, 0.0, 0.42, 0.3, 0.46, 0.48);
             cairo_line_to(cr, -0.46, 0.48);
             // Mirrors the right side of the skirt, with the control points in reverse order
             // because the path now runs from hem to waist.
             cairo_curve_to(cr, -0.42, 0.3, -0.3, 0.0, -0.12, -0.15);
             cairo_close_path(cr);
         }}},
        {"hair", {[](cairo_t* cr) { // a head with a high ponytail
             circlePath(cr, -0.04, 0.02, 0.3);
             cairo_new_sub_path(cr);
             cairo_move_to(cr, 0.16, -0.3);
             cairo_curve_to(cr, 0.42, -0.5, 0.56, -0.2, 0.4, 0.1);
             cairo_curve_to(cr, 0.36, 0.3, 0.3, 0.42, 0.22, 0.46);
             cairo_curve_to(cr, 0.3, 0.2, 0.32, -0.06, 0.16, -0.3);
             cairo_close_path(cr);
             circlePath(cr, 0.22, -0.3, 0.1);
         }}},
        {"bag", {[](cairo_t* cr) {
             roundedRect(cr, -0.4, -0.12, 0.8, 0.55, 0.1);
             cairo_new_sub_path(cr);
             // The handle is a half ring, out along radius 0.22 and back along 0.14, so 0.08
             // thick. With y down, the angles from pi to 2 pi pass over the top. Without the new
             // subpath, cairo_arc would first draw a line from the end of the rounded rectangle.
             cairo_arc(cr, 0, -0.12, 0.22, M_PI, 2 * M_PI);
             cairo_arc_negative(cr, 0, -0.12, 0.14, 2 * M_PI, M_PI);
             cairo_close_path(cr);
         }}},
        {"shoe", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.45, -0.3);
             cairo_curve_to(cr, -0.2, -0.25, 0.0, 0.05, 0.45, 0.1);
             cairo_line_to(cr, 0.45, 0.25);
             cairo_line_to(cr, -0.2, 0.25);
             cairo_line_to(cr, -0.3, 0.0);
             cairo_line_to(cr, -0.36, 0.42);
             cairo_line_to(cr, -0.45, 0.42);
             cairo_close_path(cr);
         }}},
        {"belt", {[](cairo_t* cr) {
             cairo_rectangle(cr, -0.48, -0.1, 0.96, 0.2);
             // The three rectangles work by parity. At (0.12, 0.15) only the buckle covers the
             // point, so it is filled; at (0.12, 0) strap and buckle both do, so it is open; at
             // the centre all three do, so it is filled again.
             cairo_rectangle(cr, -0.16, -0.22, 0.32, 0.44);
             cairo_rectangle(cr, -0.08, -0.12, 0.16, 0.24);
         }}},
        {"jacket", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.15, -0.45);
             cairo_line_to(cr, 0.0, -0.1);
             cairo_line_to(cr, 0.15, -0.45);
             cairo_line_to(cr, 0.42, -0.32);
             cairo_line_to(cr, 0.46, 0.42);
             cairo_line_to(cr, 0.04, 0.42);
             // The narrow slit between the fronts rises to y 0, while the neckline dips only to
             // -0.1, so the two halves stay joined and one outline serves for the whole jacket.
             cairo_line_to(cr, 0.0, 0.0);
             cairo_line_to(cr, -0.04, 0.42);
             cairo_line_to(cr, -0.46, 0.42);
             cairo_line_to(cr, -0.42, -0.32);
             cairo_close_path(cr);
         }}},
        {"scarf", {[](cairo_t* cr) { // a band round the neck with two hanging ends
             cairo_move_to(cr, -0.42, -0.36);
             cairo_curve_to(cr, -0.3, -0.02, 0.3, -0.02, 0.42, -0.36);
             cairo_line_to(cr, 0.46, -0.16);
             cairo_curve_to(cr, 0.3, 0.16, -0.3, 0.16, -0.46, -0.16);
             cairo_close_path(cr);
             cairo_move_to(cr, 0.04, 0.04);
             cairo_line_to(cr, 0.22, 0.04);
             cairo_line_to(cr, 0.28, 0.46);
             cairo_line_to(cr, 0.1, 0.46);
             cairo_close_path(cr);
             cairo_move_to(cr, -0.04, 0.04);
             cairo_line_to(cr, 0.1, 0.08);
             cairo_line_to(cr, -0.02, 0.44);
             cairo_line_to(cr, -0.16, 0.4);
             cairo_close_path(cr);
         }}},
        {"frame", {[](cairo_t* cr) {
             cairo_rectangle(cr, -0.45, -0.38, 0.9, 0.76);
             // The negative width starts at the right edge and runs the rectangle the opposite way
             // round from the outer one. It covers x from -0.35 to 0.35 and cuts the opening,
             // leaving a border 0.1 wide.
             cairo_rectangle(cr, 0.35, -0.28, -0.7, 0.56);
             // The hills and the circle below lie inside the opening, at the third level of
             // nesting, so they come out filled.
             cairo_move_to(cr, -0.3, 0.22);
             cairo_line_to(cr, -0.08, -0.08);
             cairo_line_to(cr, 0.06, 0.08);
             cairo_line_to(cr, 0.14, -0.02);
             cairo_line_to(cr, 0.3, 0.22);
             cairo_close_path(cr);
             circlePath(cr, 0.18, -0.14, 0.06);
         }}},
        {"eye", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.48, 0);
             cairo_curve_to(cr, -0.2, -0.35, 0.2, -0.35, 0.48, 0);
             cairo_curve_to(cr, 0.2, 0.35, -0.2, 0.35, -0.48, 0);
             cairo_close_path(cr);
             cairo_new_sub_path(cr);
             // Runs a full circle backwards to cut the pupil out. The lids reach 0.75 * 0.35 =
             // 0.26 from the axis at the middle, so a radius of 0.15 stays well inside them; a
             // larger one crossing the lids would break the hole open.
             cairo_arc_negative(cr, 0, 0, 0.15, 2 * M_PI, 0);
             cairo_close_path(cr);
         }}},
        {"lips", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.46, 0);
             cairo_curve_to(cr, -0.3, -0.26, -0.12, -0.3, 0, -0.16);
             cairo_curve_to(cr, 0.12, -0.3, 0.3, -0.26, 0.46, 0);
             cairo_curve_to(cr, 0.25, 0.32, -0.25, 0.32, -0.46, 0);
             cairo_close_path(cr);
         }}},
        {"palette", {[](cairo_t* cr) {
             roundedRect(cr, -0.46, -0.32, 0.92, 0.64, 0.12);
             for (int i = 0; i < 4; ++i) {
                 cairo_new_sub_path(cr);
                 // The four holes are centred on x = -0.27, -0.09, 0.09 and 0.27. At radius 0.08
                 // neighbours stay 0.02 apart, which matters because overlapping holes would turn
                 // solid where they cross.
                 cairo_arc_negative(cr, -0.27 + 0.18 * i, 0, 0.08, 2 * M_PI, 0);
                 cairo_close_path(cr);
             }
         }}},
        {"lashes", {[](cairo_t* cr) {
                        cairo_move_to(cr, -0.42, 0.1);
                        cairo_curve_to(cr, -0.2, -0.2, 0.2, -0.2, 0.42, 0.1);
                        for (int i = 0; i < 5; ++i) {
                            // The lashes fan from 207 to 333 degrees, which is upwards because y
                            // points down. The middle one, i = 2, is at 1.5 pi and runs straight
                            // up from y -0.16 to -0.30, just above the lid curve.
                            const double a = M_PI * (1.15 + 0.175 * i);
                            line(cr, 0.32 * std::cos(a), 0.16 + 0.32 * std::sin(a), 0.46 * std::cos(a), 0.16 + 0.46 * std::sin(a));
                        }
                    },
                    false}},
        {"sparkle", {[](cairo_t* cr) {
             starPath(cr, -0.05, 0.02, 0.42, 0.1, 4);
             starPath(cr, 0.3, -0.28, 0.16, 0.05, 4);
         }}},
        {"brush", {[](cairo_t* cr) {
             cairo_save(cr);
             // A negative angle turns anticlockwise on screen, so the bristle tip at (0, -0.5)
             // lands near (-0.32, -0.38), at the upper left. The bristles end at y -0.05, exactly
             // where the handle begins, so the two touch without overlapping.
             cairo_rotate(cr, -0.7);
             roundedRect(cr, -0.07, -0.05, 0.14, 0.55, 0.05);
             cairo_move_to(cr, -0.1, -0.05);
             cairo_curve_to(cr, -0.2, -0.3, -0.05, -0.5, 0, -0.5);
             cairo_curve_to(cr, 0.05, -0.5, 0.2, -0.3, 0.1, -0.05);
             cairo_close_path(cr);
             cairo_restore(cr);
         }}},
        {"necklace", {[](cairo_t* cr) {
             cairo_new_sub_path(cr);
             // The chain runs along the lower side from right to left, then back on the smaller
             // radius, which gives a band 0.08 wide with open ends at the neck.
             cairo_arc(cr, 0, -0.2, 0.36, 0.1, M_PI - 0.1);
             cairo_arc_negative(cr, 0, -0.2, 0.28, M_PI - 0.1, 0.1);
             cairo_close_path(cr);
             cairo_move_to(cr, 0, 0.12);
             cairo_line_to(cr, 0.14, 0.28);
             cairo_line_to(cr, 0, 0.46);
             cairo_line_to(cr, -0.14, 0.28);
             cairo_close_path(cr);
         }}},
        {"glasses", {[](cairo_t* cr) {
                         circlePath(cr, -0.24, 0.05, 0.19);
                         circlePath(cr, 0.24, 0.05, 0.19);
                         cairo_move_to(cr, -0.06, 0.0);
                         cairo_curve_to(cr, -0.02, -0.06, 0.02, -0.06, 0.06, 0.0);
                         line(cr, -0.43, 0.0, -0.5, -0.1);
                         line(cr, 0.43, 0.0, 0.5, -0.1);
                     },
                     false}},
        {"earrings", {[](cairo_t* cr) {
             for (int s = -1; s <= 1; s += 2) {
                 circlePath(cr, s * 0.22, -0.35, 0.07);
                 cairo_move_to(cr, s * 0.22, -0.2);
                 // Only the centre is multiplied by s, so both earrings have the same drop,
                 // shifted and not mirrored.
                 cairo_curve_to(cr, s * 0.22 + 0.18, 0.05, s * 0.22 + 0.15, 0.4, s * 0.22, 0.42);
                 cairo_curve_to(cr, s * 0.22 - 0.15, 0.4, s * 0.22 - 0.18, 0.05, s * 0.22, -0.2);
                 cairo_close_path(cr);
             }
         }}},
        {"brows", {[](cairo_t* cr) {
             for (int s = -1; s <= 1; s += 2) {
                 cairo_move_to(cr, s * 0.05, 0.05);
                 // Here each x is multiplied by s, so the second brow is a true mirror image. That
                 // also reverses its direction, which does not affect an even-odd fill.
                 cairo_curve_to(cr, s * 0.2, -0.2, s * 0.36, -0.2, s * 0.48, 0.02);
                 cairo_curve_to(cr, s * 0.34, -0.08, s * 0.2, -0.08, s * 0.05, 0.12);
                 cairo_close_path(cr);
             }
         }}},
        {"back", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.4, 0);
             cairo_line_to(cr, 0.02, -0.36);
             cairo_line_to(cr, 0.02, -0.14);
             cairo_line_to(cr, 0.38, -0.14);
             cairo_line_to(cr, 0.38, 0.14);
             cairo_line_to(cr, 0.02, 0.14);
             cairo_line_to(cr, 0.02, 0.36);
             cairo_close_path(cr);
         }}},
        {"gear", {[](cairo_t* cr) {
             starPath(cr, 0, 0, 0.44, 0.32, 8, 0.2);
             cairo_new_sub_path(cr);
             cairo_arc_negative(cr, 0, 0, 0.14, 2 * M_PI, 0);
             cairo_close_path(cr);
         }}},
        {"plus", {[](cairo_t* cr) {
             cairo_rectangle(cr, -0.36, -0.11, 0.72, 0.22);
             cairo_rectangle(cr, -0.11, -0.36, 0.22, 0.72);
         }}},
        {"close", {[](cairo_t* cr) {
             cairo_save(cr);
             cairo_rotate(cr, M_PI / 4);
             cairo_rectangle(cr, -0.38, -0.1, 0.76, 0.2);
             cairo_rectangle(cr, -0.1, -0.38, 0.2, 0.76);
             cairo_restore(cr);
         }}},
        {"info", {[](cairo_t* cr) {
             circlePath(cr, 0, -0.3, 0.1);
             roundedRect(cr, -0.09, -0.12, 0.18, 0.5, 0.05);
         }}},
        {"pencil", {[](cairo_t* cr) {
             cairo_save(cr);
             cairo_rotate(cr, M_PI / 4);
             cairo_rectangle(cr, -0.1, -0.4, 0.2, 0.6);
             // The point starts 0.04 below the body, which ends at y 0.2, so the two read as
             // separate parts. The turn of 45 degrees carries the tip to the lower left.
             cairo_move_to(cr, -0.1, 0.24);
             cairo_line_to(cr, 0.1, 0.24);
             cairo_line_to(cr, 0, 0.44);
             cairo_close_path(cr);
             cairo_restore(cr);
         }}},
        {"tick", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.4, 0.0);
             cairo_line_to(cr, -0.26, -0.14);
             cairo_line_to(cr, -0.1, 0.04);
             cairo_line_to(cr, 0.28, -0.36);
             cairo_line_to(cr, 0.42, -0.22);
             cairo_line_to(cr, -0.1, 0.32);
             cairo_close_path(cr);
         }}},
        {"soundOn", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.4, -0.14);
             cairo_line_to(cr, -0.2, -0.14);
             cairo_line_to(cr, 0.04, -0.38);
             cairo_line_to(cr, 0.04, 0.38);
             cairo_line_to(cr, -0.2, 0.14);
             cairo_line_to(cr, -0.4, 0.14);
             cairo_close_path(cr);
             cairo_new_sub_path(cr);
             // The sound wave is a band between radii 0.38 and 0.28, spanning 0.7 radians either
             // side of the axis. Its nearest point, x = 0.06 + 0.28 * cos(0.7) = 0.27, stays clear
             // of the speaker's edge at 0.04.
             cairo_arc(cr, 0.06, 0, 0.38, -0.7, 0.7);
             cairo_arc_negative(cr, 0.06, 0, 0.28, 0.7, -0.7);
             cairo_close_path(cr);
         }}},
        {"soundOff", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.42, -0.14);
             cairo_line_to(cr, -0.22, -0.14);
             cairo_line_to(cr, 0.02, -0.38);
             cairo_line_to(cr, 0.02, 0.38);
             cairo_line_to(cr, -0.22, 0.14);
             cairo_line_to(cr, -0.42, 0.14);
             cairo_close_path(cr);
             cairo_save(cr);
             // Moving before turning makes the cross rotate about its own centre. The other way
             // round, the centre would swing to about (0.18, 0.18).
             cairo_translate(cr, 0.26, 0);
             cairo_rotate(cr, M_PI / 4);
             cairo_rectangle(cr, -0.18, -0.05, 0.36, 0.1);
             cairo_rectangle(cr, -0.05, -0.18, 0.1, 0.36);
             cairo_restore(cr);
         }}},
        {"note", {[](cairo_t* cr) {
             ellipsePath(cr, -0.14, 0.28, 0.16, 0.12);
             cairo_rectangle(cr, -0.02, -0.4, 0.09, 0.68);
             cairo_move_to(cr, 0.07, -0.4);
             cairo_curve_to(cr, 0.3, -0.3, 0.36, -0.12, 0.3, 0.0);
             cairo_curve_to(cr, 0.3, -0.14, 0.2, -0.2, 0.07, -0.22);
             cairo_close_path(cr);
         }}},
        {"hanger", {[](cairo_t* cr) {
                        cairo_move_to(cr, -0.02, -0.12);
                        cairo_curve_to(cr, -0.02, -0.22, 0.12, -0.2, 0.1, -0.32);
                        cairo_curve_to(cr, 0.08, -0.44, -0.1, -0.44, -0.1, -0.32);
                        // Starts a second subpath, so the cairo_close_path below closes only the
                        // triangle and the hook above it stays open.
                        cairo_move_to(cr, 0, -0.12);
                        cairo_line_to(cr, 0.46, 0.2);
                        cairo_line_to(cr, -0.46, 0.2);
                        cairo_close_path(cr);
                    },
                    false}},
        {"person", {[](cairo_t* cr) {
             circlePath(cr, 0, -0.2, 0.2);
             cairo_move_to(cr, -0.38, 0.46);
             cairo_curve_to(cr, -0.36, 0.08, 0.36, 0.08, 0.38, 0.46);
             cairo_close_path(cr);
         }}},
        {"swap", {[](cairo_t* cr) {
             cairo_move_to(cr, -0.4, -0.12);
             cairo_line_to(cr, 0.14, -0.12);
             cairo_line_to(cr, 0.14, -0.3);
             cairo_line_to(cr, 0.42, -0.04);
             cairo_line_to(cr, 0.14, 0.22);
             cairo_line_to(cr, 0.14, 0.04);
             cairo_line_to(cr, -0.4, 0.04);
             cairo_close_path(cr);
             cairo_move_to(cr, 0.4, 0.2);
             cairo_line_to(cr, -0.14, 0.2);
             cairo_line_to(cr, -0.14, 0.4);
             cairo_line_to(cr, -0.42, 0.28);
             cairo_line_to(cr, -0.14, 0.12);
             cairo_close_path(cr);
         }}},
        {"lock", {[](cairo_t* cr) {
             roundedRect(cr, -0.34, -0.06, 0.68, 0.5, 0.08);
             cairo_new_sub_path(cr);
             cairo_arc(cr, 0, -0.06, 0.24, M_PI, 2 * M_PI);
             cairo_arc_negative(cr, 0, -0.06, 0.14, 2 * M_PI, M_PI);
             cairo_close_path(cr);
         }}},
        {"hand", {[](cairo_t* cr) {
             roundedRect(cr, -0.08, -0.46, 0.16, 0.5, 0.08);
             roundedRect(cr, -0.3, -0.05, 0.6, 0.48, 0.16);
             roundedRect(cr, -0.42, -0.06, 0.16, 0.3, 0.08);
         }}},
        {"star", {[](cairo_t* cr) { starPath(cr, 0, 0.03, 0.48, 0.2, 5); }}},
        {"clock", {[](cairo_t* cr) {
             circlePath(cr, 0, 0, 0.44);
             cairo_new_sub_path(cr);
             // Both hands are one L-shaped outline cut out of the face. Two overlapping bars would
             // be counted twice at the corner and leave a filled spot there.
             cairo_move_to(cr, 0.04, -0.3);
             cairo_line_to(cr, -0.04, -0.3);
             cairo_line_to(cr, -0.04, 0.04);
             cairo_line_to(cr, 0.22, 0.04);
             cairo_line_to(cr, 0.22, -0.04);
             cairo_line_to(cr, 0.04, -0.04);
             cairo_close_path(cr);
         }}},
    };
    return m;
}

} // namespace

void pictogram(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Colour& fill, const Colour& outline) {
    auto it = symbols().find(name);
    // The star entry must stay in the table, since its iterator is used as it comes.
    if (it == symbols().end()) it = symbols().find("star");
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // Drops anything the caller left in the path, which would otherwise be stroked and filled
    // along with the symbol.
    cairo_new_path(cr);
    it->second.path(cr);
    // Restoring before the stroke keeps the pen in the caller's units. Under the scaled transform,
    // a width of 9 at size 100 would be drawn 900 wide.
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (it->second.filled) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColour(cr, outline);
        // The fill painted afterwards covers the inner half of this stroke. At size 100 the pen is
        // 9 wide and 4.5 shows outside the edge; below about size 17 the minimum of 1.5 takes
        // over.
        cairo_set_line_width(cr, std::max(1.5, size * 0.09));
        cairo_stroke_preserve(cr);
        setColour(cr, fill);
        cairo_fill(cr);
        // Puts back cairo's default rule for later fills. The colour, line width, and round joins
        // and caps stay changed on the context.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else {
        setColour(cr, outline);
        // With nothing to fill, the outline comes from two strokes of the same path, wide and then
        // narrow. At size 100 they are 16 and 8, leaving a rim of 4 on each side; at the minimum
        // widths the rim is 0.5.
        cairo_set_line_width(cr, std::max(2.5, size * 0.16));
        cairo_stroke_preserve(cr);
        setColour(cr, fill);
        cairo_set_line_width(cr, std::max(1.5, size * 0.08));
        cairo_stroke(cr);
    }
}

// The array is indexed by the category itself, so slot 0 is a filler and the order must follow the
// category numbers. Each name must also be a key in symbols(). The result points to a string
// literal, so the caller never frees it.
const char* categoryPictogram(int category) {
    static const char* const names[21] = {"star",   "dress",   "top",     "gown",     "hair",    "bag",      "shoe",
                                          "belt",   "jacket",  "scarf",   "frame",    "eye",     "lips",     "palette",
                                          "lashes", "sparkle", "brush",   "necklace", "glasses", "earrings", "brows"};
    return category >= 1 && category <= 20 ? names[category] : "star";
}

} // namespace contentgen
