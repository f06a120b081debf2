#pragma once
// A look as a value: the item worn in each category, the swatch each is coloured with, the skin tone and
// the background. The one home of the dressing rule: outfits 1 to 3 exclude each other (a dress, a top
// with a skirt, a gown), and the one worn brings its "_2" part, drawn above the hands, when it has one.
// Plain data: no scene, no store.
#include <array>

#include "model/ItemCatalogue.h"

namespace model {

class Look {
public:
    Look() = default;
    // The look of a record of items by category (index 1..20; [0] unused) on a background. Each item is
    // put on in category order through the rule, so of two exclusive outfits the later one is worn.
    static Look fromItems(const int* items, int background = 1);

    // The item worn in a category (0: nothing, or not an item category).
    int item(int category) const { return inRange(category) ? items_[category] : 0; }
    int background() const { return background_; }
    void setBackground(int index) { background_ = index; }

    // Puts item `item` on in `category` (0 takes it off). An exclusive outfit takes the other two off.
    // Categories outside 1..20 are ignored. A piece taken off loses its colour; another item worn in its
    // place keeps the category's swatch.
    void wear(int category, int item);

    // The swatch the piece of a category is coloured with (0: its own colours).
    int colour(int category) const { return inRange(category) ? colours_[category] : 0; }
    // Colours the piece of `category` with swatch `swatch`; categories outside 1..20 and ids that are
    // no swatch are ignored.
    void setColour(int category, int swatch);
    // The skin tone (0: the default one).
    int skin() const { return skin_; }
    // Ids that are no skin tone are ignored.
    void setSkin(int tone);

    // The exclusive outfit worn (1..3), or 0 when none is.
    int exclusiveOutfit() const;
    // The exclusive outfit whose layer shows: the one worn, or the bare outfit 1 when none is.
    int shownExclusiveOutfit() const;
    // Whether exclusive outfit `category` shows its "_2" part: it is worn, with an item that has one.
    bool showsOverlay(int category) const;

    // Writes the items back to a record by category (index 1..20).
    void toItems(int* items) const;
    // Writes the swatches back by category (index 1..20).
    void toColours(int* colours) const;

    bool operator==(const Look&) const = default;

private:
    static constexpr bool inRange(int c) { return c >= 1 && c <= catalogue::kCategories; }
    std::array<int, catalogue::kCategories + 1> items_{};
    std::array<int, catalogue::kCategories + 1> colours_{};
    int skin_ = 0;
    int background_ = 1;
};

} // namespace model
