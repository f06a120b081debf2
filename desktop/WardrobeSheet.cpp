#include "WardrobeSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "play/PlayAreaModel.h"
#include "model/Palette.h"
#include "rig/CharacterRig.h"
#include "render/sdl/SdlRenderer.h"
#include "stage.h"

namespace desktop {

namespace {

using stage::Color4B;
using stage::Vec2;

// A cell shows a part of the character (her own coordinates, y up) at a fixed pixel size.
struct Crop {
    float x0, y0, x1, y1;
    int w, h;  // pixels
};
// The scale comes from the width alone, so h has to match the crop's proportions: 124 / 1000 =
// 0.124, and 2630 * 0.124 is about 326. For the head it is 112 / 480, and 790 units become about
// 184 pixels.
constexpr Crop kWholeBody = {400, 60, 1400, 2690, 124, 326};
constexpr Crop kHeadAndNeck = {600, 1860, 1080, 2650, 112, 184};
constexpr int kTitleW = 190, kGap = 6, kNumberH = 22, kMargin = 16;
const Color4B kSheet{59, 42, 74, 255}, kCard{255, 244, 230, 255}, kWords{255, 244, 230, 255};

stage::LabelStyle words(float size, Color4B colour) {
    stage::LabelStyle s;
    s.font = "BRITANIC.TTF";
    s.size = size;
    s.textColor = colour;
    return s;
}

// Draws a node tree whose world is the canvas's size in units. One canvas serves every cell of a size,
// so each picture is uploaded (and reduced for the small cells) once.
stage::Image render(const stage::Node& root, stage::SoftwareCanvas& canvas) {
    if (!canvas.ok()) return {};
    stage::DrawList list;
    root.visit(list, stage::Affine::identity());
    // The world size equals the canvas size, so one unit is one pixel and the cell code can
    // position nodes in pixels.
    canvas.draw(list, stage::Size(float(canvas.width()), float(canvas.height())), kSheet);
    return canvas.capture();
}

// A renderer halves a picture until it fits the longer side of its output, which a cell showing only a
// part of the character is much smaller than: drawn on a cell-sized canvas, the character would be
// reduced below the size it is shown at, then enlarged (blurred). Cells are drawn at the bottom of a
// canvas at least twice as tall as the whole character is shown, so every picture keeps at least the
// pixels it is shown with; cellImage cuts the cell out.
int cellCanvasHeight(const Crop& crop) {
    const float scale = float(crop.w) / (crop.x1 - crop.x0);
    return std::max(crop.h + kNumberH, int(2 * catalogue::kCharacterHeight * scale) + 1);
}

stage::Image cellImage(const stage::Image& canvas, const Crop& crop) {
    const int h = crop.h + kNumberH;
    stage::Image out;
    if (canvas.empty() || canvas.height < h) return out;
    out.width = canvas.width;
    out.height = h;
    const size_t row = (size_t)canvas.width * 4;
    out.rgba.assign(canvas.rgba.end() - (std::ptrdiff_t)(row * h), canvas.rgba.end());
    return out;
}

// Clips at the right, bottom and top edges of dst, but x must not be negative. Both images are
// tightly packed with four bytes per pixel.
void copyInto(stage::Image& dst, const stage::Image& src, int x, int y) {
    for (int j = 0; j < src.height && y + j < dst.height; ++j) {
        const int n = std::min(src.width, dst.width - x);
        if (n <= 0 || y + j < 0) continue;
        std::memcpy(&dst.rgba[((size_t)(y + j) * dst.width + x) * 4], &src.rgba[(size_t)j * src.width * 4], (size_t)n * 4);
    }
}

// One cell: the character in `look`, on a cream card, `number` below.
stage::Image cell(const model::Look& look, int number, const Crop& crop, stage::SoftwareCanvas& canvas) {
    const float scale = float(crop.w) / (crop.x1 - crop.x0);
    auto root = stage::Node::create();
    auto card = stage::ColorLayer::create(kCard, stage::Size(float(crop.w), float(crop.h)));
    card->setPosition(0, kNumberH);
    root->add(std::move(card));
    rig::CharacterRig rig;
    auto body = rig::CharacterRig::createBody(rig);
    body->setAnchorPoint({0, 0});
    body->setScale(scale);
    body->setPosition(-crop.x0 * scale, kNumberH - crop.y0 * scale);
    rig.show(look);
    root->add(std::move(body));
    // What lies below the crop is hidden under the number's band; the canvas edges cut the rest.
    auto band = stage::ColorLayer::create(kSheet, stage::Size(float(crop.w), float(kNumberH)));
    root->add(std::move(band));
    auto label = stage::Label::create(std::to_string(number), words(16, kWords));
    label->setPosition(crop.w / 2.0f, kNumberH / 2.0f);
    root->add(std::move(label));
    return cellImage(render(*root, canvas), crop);
}

// The bare character with item l of category c.
model::Look wearing(int c, int l) {
    model::Look look;
    look.wear(c, l);
    return look;
}

stage::Image title(const std::string& heading, const std::string& kind, stage::SoftwareCanvas& canvas) {
    const int h = canvas.height();
    auto root = stage::Node::create();
    auto number = stage::Label::create(heading, words(20, {246, 196, 83, 255}));
    number->setAnchorPoint({0, 0.5f});
    number->setPosition(8, h / 2.0f + 14);
    root->add(std::move(number));
    auto what = stage::Label::create(kind, words(18, kWords));
    what->setAnchorPoint({0, 0.5f});
    what->setPosition(8, h / 2.0f - 14);
    root->add(std::move(what));
    return render(*root, canvas);
}

// A row of the sheet: its title, its number of places and the cells drawn in them (a look and the
// number under it; a sample draws only some), on whole-body or head cells. A row with more places than
// the longest category has items wraps onto another line.
struct Cell {
    model::Look look;
    int number, place;
};
struct Row {
    std::string heading, kind;
    bool body;
    int places;
    std::vector<Cell> cells;
};

std::vector<Row> rowsOf(WardrobeItems items) {
    std::vector<Row> rows;
    for (int c = 1; c <= play::kCategories; ++c) {
        if (!play::isItemCategory(c)) continue;
        const bool outfit = play::isOutfitCategory(c);
        const int part = outfit ? c : c - play::kBackgroundCategory;
        Row row{std::string(outfit ? "Outfit " : "Makeup ") + std::to_string(part),
                outfit ? catalogue::kOutfitKinds[part] : catalogue::kMakeupKinds[part], outfit, play::kItemCount[c], {}};
        int firstOverlay = 0;
        for (int l = 1; l <= play::kItemCount[c] && !firstOverlay; ++l)
            if (outfit && play::isExclusiveOutfit(c) && play::outfitHasOverlay(c, l)) firstOverlay = l;
        for (int l = 1; l <= play::kItemCount[c]; ++l)
            if (items == WardrobeItems::All || l == 1 || l == play::kItemCount[c] || l == firstOverlay)
                row.cells.push_back({wearing(c, l), l, l - 1});
        rows.push_back(std::move(row));
    }
    // How the atelier restyles her: every skin tone, and a dress in every swatch (0: its own colours).
    auto sampled = [items](int i, int count) { return items == WardrobeItems::All || i == 0 || i == count - 1; };
    Row skins{"Skin tones", "fair to deep", true, palette::kSkinToneCount, {}};
    for (int t = 0; t < palette::kSkinToneCount; ++t) {
        if (!sampled(t, palette::kSkinToneCount)) continue;
        model::Look look;
        look.setSkin(t);
        skins.cells.push_back({look, t, t});
    }
    rows.push_back(std::move(skins));
    Row swatches{"Swatches", "a dress in each", true, palette::kSwatchCount, {}};
    for (int w = 0; w < palette::kSwatchCount; ++w) {
        if (!sampled(w, palette::kSwatchCount)) continue;
        model::Look look = wearing(1, 1);
        look.setColour(1, w);
        swatches.cells.push_back({look, w, w});
    }
    rows.push_back(std::move(swatches));
    return rows;
}

} // namespace

bool writeWardrobeSheet(const std::string& file, WardrobeItems items) {
    const std::vector<Row> rows = rowsOf(items);
    int perLine = 0;
    for (int c = 1; c <= play::kCategories; ++c) perLine = std::max(perLine, play::kItemCount[c]);
    auto cropOf = [](const Row& r) { return r.body ? kWholeBody : kHeadAndNeck; };
    auto lines = [perLine](const Row& r) { return (r.places + perLine - 1) / perLine; };
    int width = 0, height = kMargin;
    for (const Row& r : rows) {
        const Crop k = cropOf(r);
        width = std::max(width, kMargin + kTitleW + std::min(perLine, r.places) * (k.w + kGap) + kMargin);
        height += lines(r) * (k.h + kNumberH) + kGap * 2;
    }
    height += kMargin;
    stage::Image sheet;
    sheet.width = width;
    sheet.height = height;
    sheet.rgba.resize((size_t)width * height * 4);
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) std::memcpy(&sheet.rgba[i], &kSheet, 4);

    auto& textures = stage::Director::get().textures();
    stage::SoftwareCanvas bodyCells(kWholeBody.w, cellCanvasHeight(kWholeBody)), headCells(kHeadAndNeck.w, cellCanvasHeight(kHeadAndNeck));
    stage::SoftwareCanvas bodyTitles(kTitleW, kWholeBody.h + kNumberH), headTitles(kTitleW, kHeadAndNeck.h + kNumberH);
    int y = kMargin;
    for (const Row& r : rows) {
        const Crop k = cropOf(r);
        const int lineH = k.h + kNumberH;
        copyInto(sheet, title(r.heading, r.kind, r.body ? bodyTitles : headTitles), kMargin, y);
        for (const Cell& c : r.cells) {
            const stage::Image picture = cell(c.look, c.number, k, r.body ? bodyCells : headCells);
            if (picture.empty()) {
                std::fprintf(stderr, "lookbook: no software renderer for the wardrobe sheet\n");
                return false;
            }
            copyInto(sheet, picture, kMargin + kTitleW + (c.place % perLine) * (k.w + kGap), y + (c.place / perLine) * lineH);
        }
        y += lines(r) * lineH + kGap * 2;
        // A row's layers are not needed again: keep the decoded pictures of one row at a time.
        textures.purgeUnused();
    }
    if (!stage::writePng(file, sheet)) {
        std::fprintf(stderr, "lookbook: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace desktop
