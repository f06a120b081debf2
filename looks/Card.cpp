#include "looks/Card.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>

#include "challenge/Brief.h"
#include "play/PlayAreaModel.h"
#include "render/Canvas.h"
#include "rig/CharacterRig.h"
#include "ui/ArtColours.h"

namespace looks {

using stage::Color4B;

namespace {

using namespace ui::colours;

constexpr float kFrame = kCardFrame;
constexpr float kLine = 4;  // the gold line inside the frame, the violet one over the band
constexpr float kBandHeight = kCardBandTop - kFrame - 2 * kLine;  // the cream band with the date and the score

// x and y are the lower left corner. The parent owns the new node; the returned pointer is only
// for further adjustment.
stage::ColorLayer* addRect(stage::Node* parent, Color4B color, float x, float y, float w, float h) {
    auto r = stage::ColorLayer::create(color, {w, h});
    r->setPosition(x, y);
    return parent->add(std::move(r));
}

// With an outlineWidth of 0 the outline colour is ignored and the style keeps its defaults. The
// anchor says which point of the text lies at `at`: {0, 0.5} starts the text there, {1, 0.5} ends
// it there.
stage::Label* addText(stage::Node* parent, const std::string& text, const char* font, float size, Color4B color,
                      Color4B outline, int outlineWidth, stage::Vec2 at, stage::Vec2 anchor = {0.5f, 0.5f}) {
    stage::LabelStyle style;
    style.font = font;
    style.size = size;
    style.textColor = color;
    if (outlineWidth > 0) {
        style.outlineColor = outline;
        style.outlineWidth = outlineWidth;
    }
    auto l = stage::Label::create(text, style);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    return parent->add(std::move(l));
}

// "1 January 2026", in English whatever the machine's language.
std::string longDate(int64_t savedMs) {
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    std::time_t t = std::time_t(savedMs / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_mon counts from 0 and tm_year from 1900, so month 0 and year 126 read as January 2026.
    return std::to_string(tm.tm_mday) + " " + kMonths[tm.tm_mon % 12] + " " + std::to_string(tm.tm_year + 1900);
}

std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string modeLine(const Look& look) {
    // A challenge's look: its brief, and the ribbon its show gave.
    if (look.brief) {
        const challenge::Brief* brief = challenge::findBrief(*look.brief);
        std::string line = brief ? upper(std::string(brief->title)) : "STYLE CHALLENGE";
        if (look.ribbon != Ribbon::None) line += "  -  " + upper(ribbonName(look.ribbon)) + " RIBBON";
        return line;
    }
    if (look.mode == Mode::Single) return "SINGLE PLAY";
    if (!look.won) return "FASHION BATTLE";
    return *look.won ? "FASHION BATTLE  -  WON" : "FASHION BATTLE  -  LOST";
}

} // namespace

std::unique_ptr<stage::Node> buildCard(const Look& look) {
    const float W = kCardWidth, H = kCardHeight;
    auto root = stage::Node::create();
    root->setContentSize({W, H});

    // The place, covering the card (the frame hides what runs over).
    auto bg = stage::Sprite::create(play::backgroundPicture(look.background));
    const stage::Size bs = bg->contentSize();
    if (bs.width > 0 && bs.height > 0) bg->setScale(std::max(W / bs.width, H / bs.height));
    bg->setPosition(W * 0.5f, H * 0.5f);
    root->add(std::move(bg));

    // The character, built as the dressing room builds her and dressed in the look.
    rig::CharacterRig rig;
    auto body = rig::CharacterRig::createBody(rig);
    rig.show(wornLook(look));
    // The whole figure, feet included, stands on the band: her picture's box fits between the band's
    // top and the mode line.
    const stage::Size cs = body->contentSize();
    const float top = H - kFrame - 190, bottom = kCardBandTop + 6;
    const float s = cs.height > 0 ? std::min((top - bottom) / cs.height, (W - 2 * kFrame) / cs.width) : 1;
    body->setScale(s);
    body->setPosition(W * 0.5f, bottom + cs.height * s * 0.5f);
    root->add(std::move(body));

    // The frame: deep rose with a thin gold line inside.
    addRect(root.get(), kDeepRose, 0, 0, W, kFrame);
    addRect(root.get(), kDeepRose, 0, H - kFrame, W, kFrame);
    addRect(root.get(), kDeepRose, 0, 0, kFrame, H);
    addRect(root.get(), kDeepRose, W - kFrame, 0, kFrame, H);
    const float g = kLine;
    addRect(root.get(), kGold, kFrame, kFrame, W - 2 * kFrame, g);
    addRect(root.get(), kGold, kFrame, H - kFrame - g, W - 2 * kFrame, g);
    addRect(root.get(), kGold, kFrame, kFrame, g, H - 2 * kFrame);
    addRect(root.get(), kGold, W - kFrame - g, kFrame, g, H - 2 * kFrame);

    // The title and what kind of game it was.
    addText(root.get(), "Lookbook", "BRITANIC.TTF", 84, {255, 255, 255, 255}, kDeepRose, 5, {W * 0.5f, H - kFrame - 78});
    addText(root.get(), modeLine(look), "BRITANIC.TTF", 28, {255, 255, 255, 255}, kViolet, 3,
            {W * 0.5f, H - kFrame - 150});

    // The band: the date, and the score (or a show's stars) with its stars when the look has one.
    const float bandX = kFrame + g, bandY = kFrame + g, bandW = W - 2 * (kFrame + g);
    addRect(root.get(), {kCream.r, kCream.g, kCream.b, 236}, bandX, bandY, bandW, kBandHeight);
    addRect(root.get(), kViolet, bandX, bandY + kBandHeight, bandW, kLine);
    const float mid = bandY + kBandHeight * 0.5f;
    if (!look.score && !look.stars) {
        addText(root.get(), longDate(look.savedMs), "BRITANIC.TTF", 40, kInk, {}, 0, {W * 0.5f, mid});
        return root;
    }
    addText(root.get(), longDate(look.savedMs), "BRITANIC.TTF", 34, kInk, {}, 0, {bandX + 28, mid}, {0, 0.5f});
    const float right = bandX + bandW - 28;
    const std::string figure = look.score ? stage::format("%d/10", *look.score) : stage::format("%.1f", *look.stars);
    addText(root.get(), figure, "ARCO for OSX.otf", 46, kDeepRose, {255, 255, 255, 255}, 2, {right, mid + 26}, {1, 0.5f});
    const int stars = look.score ? starsFor(*look.score) : int(std::lround(*look.stars));
    for (int i = 0; i < 5; ++i) {
        auto star = stage::Sprite::create("ScoreStar.png");
        const stage::Size ss = star->contentSize();
        if (ss.width > 0) star->setScale(34 / ss.width);
        star->setPosition(right - 17 - (4 - i) * 38, mid - 30);
        if (i >= stars) {
            // An unearned star is a faded outline of one.
            star->setColor({120, 110, 130});
            star->setOpacity(110);
        }
        root->add(std::move(star));
    }
    return root;
}

stage::Image drawCard(const Look& look) {
    auto root = buildCard(look);
    stage::DrawList list;
    root->visit(list, stage::Affine::identity(), 255);
    list.sortByGlobalZ();
    auto canvas = stage::Canvas::create(kCardWidth, kCardHeight);
    if (!canvas->ok()) return {};
    canvas->draw(list, {float(kCardWidth), float(kCardHeight)}, kCream);
    return canvas->capture();
}

bool drawCardPng(const Look& look, std::vector<uint8_t>* png) {
    stage::Image img = drawCard(look);
    // An empty image is never passed to the encoder, so png is then left as it was.
    return !img.empty() && stage::encodePng(img, png);
}

} // namespace looks
