// A picture node. Making one reads only the picture's header (for its size); the renderer asks the
// texture for pixels on the first draw.
#include "Sprite.h"

#include <unordered_set>

#include "../media/Texture.h"
#include "ParticleSystem.h"
#include "ProgressTimer.h"
#include "../render/DrawList.h"
#include "../run/Director.h"

namespace stage {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    s->setPicture(file);
    s->init();
    return s;
}

void Sprite::setPicture(const std::string& file) { setPicture(file, Director::get().textures().get(file)); }

void Sprite::setPicture(const std::string& file, std::shared_ptr<Texture> texture) {
    file_ = file;
    texture_ = std::move(texture);
    setContentSize(texture_->size());
}

void Sprite::emit(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (!texture_ || opacity == 0) return;
    Size s = contentSize();
    if (s.width <= 0 || s.height <= 0) return;
    const Blend blend = additive_ ? Blend::Additive : Blend::Alpha;
    if (colorTransform_)
        out.quad(texture_, world, Rect(0, 0, s.width, s.height), pictureUV(), Color4B(displayedColor(), opacity), blend,
                 *colorTransform_);
    else
        out.quad(texture_, world, Rect(0, 0, s.width, s.height), pictureUV(), Color4B(displayedColor(), opacity), blend);
}

Rect Sprite::pictureUV() const {
    // A flip runs the texture coordinates backwards along that axis (v runs down the image).
    return Rect(flipX_ ? 1.0f : 0.0f, flipY_ ? 1.0f : 0.0f, flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f);
}

std::vector<std::shared_ptr<Texture>> picturesUnder(const Node& root) {
    std::vector<std::shared_ptr<Texture>> out;
    std::unordered_set<const Texture*> seen;
    auto add = [&](const std::shared_ptr<Texture>& t) {
        if (t && seen.insert(t.get()).second) out.push_back(t);
    };
    std::vector<const Node*> todo{&root};
    while (!todo.empty()) {
        const Node* n = todo.back();
        todo.pop_back();
        if (auto* s = dynamic_cast<const Sprite*>(n)) add(s->texture());
        else if (auto* p = dynamic_cast<const ProgressTimer*>(n)) add(p->sprite() ? p->sprite()->texture() : nullptr);
        else if (auto* e = dynamic_cast<const ParticleSystem*>(n)) add(e->texture());
        // Children in reverse, so that the first child is taken next: draw order, near enough.
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) todo.push_back(it->get());
    }
    return out;
}

} // namespace stage
