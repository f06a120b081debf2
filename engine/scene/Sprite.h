#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "../render/ColorMatrix.h"
#include "Node.h"

namespace stage {

class Texture;

// A picture by file name. Its content size is the picture's size (read from the PNG header); pixels are
// decoded on first draw. A missing picture shows a 64 x 64 magenta checker and logs one line.
class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;
    static std::unique_ptr<Sprite> create(const std::string& file);
    const char* kind() const override { return "sprite"; }
    std::string picture() const override { return file_; }

    // Changes the picture; position, anchor, scale and everything else stay.
    void setPicture(const std::string& file);
    // The same with the picture's texture already at hand (an animation's frame it keeps).
    void setPicture(const std::string& file, std::shared_ptr<Texture> texture);
    const std::string& file() const { return file_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    bool flippedX() const { return flipX_; }
    void setFlippedX(bool f) { flipX_ = f; }
    bool flippedY() const { return flipY_; }
    void setFlippedY(bool f) { flipY_ = f; }
    // Additive blending (glows); normal alpha blending otherwise.
    void setAdditive(bool on) { additive_ = on; }
    bool isAdditive() const { return additive_; }
    // A colour transform of the picture's texels (a recolour), applied before the node's colour and
    // opacity; none (the default) draws the picture as it is. The identity counts as none.
    void setColorTransform(std::optional<ColorMatrix> m) {
        colorTransform_ = m && !m->isIdentity() ? m : std::nullopt;
    }
    const std::optional<ColorMatrix>& colorTransform() const { return colorTransform_; }
    // The picture's texture rectangle with the flips applied: origin and size in 0..1, v down; a flipped
    // axis has a negative size.
    Rect pictureUV() const;

    void emit(DrawList& out, const Affine& world, uint8_t opacity) const override;

private:
    std::string file_;
    std::shared_ptr<Texture> texture_;
    bool flipX_ = false, flipY_ = false, additive_ = false;
    std::optional<ColorMatrix> colorTransform_;
};

// The pictures of every sprite, progress bar and emitter under `root` (itself included), visible or
// not, in draw order, each once: what a view that is yet to appear will draw, to be decoded ahead.
std::vector<std::shared_ptr<Texture>> picturesUnder(const Node& root);

} // namespace stage
