#pragma once
#include <memory>

#include "../media/Font.h"
#include "Node.h"

namespace stage {

class Texture;

// Text in a TrueType or OpenType font. Content size comes from the font's metrics (outline included);
// the anchor is (0.5, 0.5). Rasterised lazily on draw and cached by text and style.
class Label : public Node {
public:
    Label();
    ~Label() override;
    static std::unique_ptr<Label> create(const std::string& text, const std::string& font, float size);
    static std::unique_ptr<Label> create(const std::string& text, const LabelStyle& style);
    const char* kind() const override { return "label"; }
    std::string text() const override { return text_; }
    bool hasText() const override { return true; }

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const LabelStyle& style() const { return style_; }
    void setStyle(const LabelStyle& s);
    void setTextColor(Color4B c);
    void enableOutline(Color4B c, int width);
    void enableShadow(Color4B c = {0, 0, 0, 128}, Vec2 offset = {2, -2}, int blur = 0);
    void enableBold();

    void emit(DrawList& out, const Affine& world, uint8_t opacity) const override;
    // The text's raster texture (made now if the text or style changed since the last one); null for
    // empty text.
    const std::shared_ptr<Texture>& raster() const;

private:
    void remeasure();
    std::string text_;
    LabelStyle style_;
    mutable std::shared_ptr<Texture> raster_;
    mutable float rasterScale_ = 0;
};

} // namespace stage
