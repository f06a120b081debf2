/*
 * Arranges the given previews in a grid 36 cells wide, each over a checker with its name beneath,
 * and returns the whole sheet as PNG bytes.
 */
#include "Gallery.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

std::vector<uint8_t> contactSheet(const std::vector<std::pair<std::string, const Preview*>>& entries) {
    const int cell = 100, label = 14, columns = 36;
    // Rounds up, so 37 entries take 2 rows; an empty list still gives one blank row.
    const int rows = std::max(1, int((entries.size() + columns - 1) / columns));
    Surface sheet(columns * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    setColour(cr, hex(0xEDE7F6));
    cairo_paint(cr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int cx = int(i % columns) * cell, cy = int(i / columns) * (cell + label);
        const Preview& p = *entries[i].second;
        // A checker behind each picture shows its transparent parts.
        for (int y = 0; y < 96; y += 12) {
            for (int x = 0; x < 96; x += 12) {
                cairo_rectangle(cr, cx + 2 + x, cy + 2 + y, 12, 12);
                setColour(cr, ((x + y) / 12) % 2 ? hex(0xFFFFFF) : hex(0xD8D0E0));
                cairo_fill(cr);
            }
        }
        // Cairo reads the preview's pixels in place, so the preview must stay alive until the
        // paint below; the image is only a source here, never drawn on.
        cairo_surface_t* img = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.argb.data())), CAIRO_FORMAT_ARGB32, p.w, p.h, p.w * 4);
        // Centres the picture in the 96 pixel checker: one 60 wide starts 18 pixels in.
        cairo_set_source_surface(cr, img, cx + 2 + (96 - p.w) / 2, cy + 2 + (96 - p.h) / 2);
        cairo_paint(cr);
        cairo_surface_destroy(img);
        TextStyle t;
        t.size = 10;
        t.fill = pal::ink;
        t.outlineWidth = 0;
        std::string name = entries[i].first;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
        drawText(cr, name, cx + cell / 2.0, cy + cell + label / 2.0 - 2, t, cell - 2);
    }
    return sheet.png();
}

} // namespace contentgen
