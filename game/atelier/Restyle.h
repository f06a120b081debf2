#pragma once
// Restyling a look: the closet it is dressed from, the changes made to it one at a time (each one step
// of undo), and the rules of the atelier's buttons: wear, take all off and randomise within the closet.
// Plain rules on a model::Look; the atelier scene shows what this holds.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/Look.h"
#include "model/Wardrobe.h"

namespace atelier {

// The items the player may dress in here: what she owns (free items, and those unlocked in the
// dressing room).
class Closet {
public:
    explicit Closet(const model::Wardrobe& wardrobe) : wardrobe_(wardrobe) {}
    bool owns(int category, int item) const;
    // The items of an item category as the closet shows them: the owned ones first, then the locked,
    // each in number order (item 0, nothing, is not among them).
    std::vector<int> items(int category) const;

private:
    const model::Wardrobe& wardrobe_;
};

// The name of a piece for messages: "item 7 of the hairstyles".
std::string pieceName(int category, int item);

class Restyle {
public:
    explicit Restyle(model::Look start = {}) : look_(start) {}
    const model::Look& look() const { return look_; }

    // Puts item `item` of `category` on through the dressing rule (0 takes the piece off). Refused,
    // with the reason, for a category that holds no items, an item the category does not have, or one
    // the closet does not hold.
    bool wear(int category, int item, const Closet& closet, std::string* why);
    // Colours the piece worn in `category` with swatch `swatch` (0: its own colours). Refused, with the
    // reason, where nothing is worn or for an id that is no swatch.
    bool colour(int category, int swatch, std::string* why);
    // The next swatch for the piece worn in `category` (after the last, its own colours again).
    bool cycleColour(int category, std::string* why);
    // Her skin tone; refused for an id that is no tone.
    bool skin(int tone, std::string* why);
    // Takes every piece off; the background and her skin tone stay.
    void takeAllOff();
    // A new look from the closet: one of the three outfits and a hairstyle always, and one chance in two
    // for each other piece; each piece in its own colours or, one time in two, a swatch. Her skin tone
    // stays. Drawn from the atelier's own generator: the game's random draws (a seed
    // replays a game) are left as they were.
    void randomise(const Closet& closet);
    // Makes `next` the look as one change (nothing happens when it is the same look).
    void change(const model::Look& next);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo() { return step(undo_, redo_); }
    bool redo() { return step(redo_, undo_); }

private:
    // Goes back (or forward) one change: the look now joins the other side.
    bool step(std::vector<model::Look>& from, std::vector<model::Look>& to);
    int draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    model::Look look_;
    std::vector<model::Look> undo_, redo_;
    std::mt19937 random_{1u};
};

} // namespace atelier
