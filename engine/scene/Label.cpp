// Text. The content size is the measured text (outline included); the raster is made on the first draw
// after the text or style changed and reused until the next change.
#include "Label.h"

#include <functional>

#include "../base/Format.h"
#include "../media/Font.h"
#include "../media/Texture.h"
#include "../render/DrawList.h"
#include "../run/Director.h"

namespace stage {

namespace {

// Names the raster after everything that shapes it, so two equal labels' textures are told apart by id
// but read the same in a dump.
std::string rasterName(const std::string& text, const LabelStyle& st) {
    size_t h = std::hash<std::string>{}(text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(st.font));
    mix(std::hash<float>{}(st.size));
    mix(st.bold);
    for (Color4B c : {st.textColor, st.outlineColor, st.shadowColor})
        mix(size_t(c.r) << 24 | size_t(c.g) << 16 | size_t(c.b) << 8 | c.a);
    mix(size_t(st.outlineWidth));
    mix(st.shadow);
    mix(std::hash<float>{}(st.shadowOffset.x));
    mix(std::hash<float>{}(st.shadowOffset.y));
    mix(size_t(st.shadowBlur));
    return format("label:%016zx", h);
}

} // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    LabelStyle st;
    st.font = font;
    st.size = size;
    return create(text, st);
}

std::unique_ptr<Label> Label::create(const std::string& text, const LabelStyle& style) {
    auto l = std::make_unique<Label>();
    l->text_ = text;
    l->style_ = style;
    l->remeasure();
    l->init();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    remeasure();
}

void Label::setStyle(const LabelStyle& s) {
    if (s == style_) return;
    style_ = s;
    remeasure();
}

void Label::setTextColor(Color4B c) {
    LabelStyle s = style_;
    s.textColor = c;
    setStyle(s);
}

void Label::enableOutline(Color4B c, int width) {
    LabelStyle s = style_;
    s.outlineColor = c;
    s.outlineWidth = width;
    setStyle(s);
}

void Label::enableShadow(Color4B c, Vec2 offset, int blur) {
    LabelStyle s = style_;
    s.shadow = true;
    s.shadowColor = c;
    s.shadowOffset = offset;
    s.shadowBlur = blur;
    setStyle(s);
}

void Label::enableBold() {
    LabelStyle s = style_;
    s.bold = true;
    setStyle(s);
}

void Label::remeasure() {
    setContentSize(Director::get().fonts().measure(text_, style_));
    raster_.reset();
}

const std::shared_ptr<Texture>& Label::raster() const {
    FontCache& fonts = Director::get().fonts();
    if (raster_ && rasterScale_ != fonts.rasterScale()) raster_.reset();
    if (!raster_ && !text_.empty()) {
        Image img = fonts.render(text_, style_);
        if (!img.empty()) {
            raster_ = std::make_shared<Texture>(rasterName(text_, style_), std::move(img));
            rasterScale_ = fonts.rasterScale();
        }
    }
    return raster_;
}

void Label::emit(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (opacity == 0 || text_.empty()) return;
    const auto& tex = raster();
    if (!tex) return;
    // The raster is the measured box plus the shadow's room around it.
    FontCache::Padding pad = FontCache::padding(style_);
    Size s = contentSize();
    Rect local(-pad.left, -pad.bottom, s.width + pad.left + pad.right, s.height + pad.top + pad.bottom);
    out.quad(tex, world, local, Rect(0, 0, 1, 1), Color4B(displayedColor(), opacity));
}

} // namespace stage
