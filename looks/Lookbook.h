#pragma once
// The lookbook as the front ends use it: save the look on screen with its card, list, wear again, export
// and delete. One data folder's "looks.sqlite", opened for as long as this object lives.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "looks/Look.h"
#include "looks/LookStore.h"
#include "play/PlayAreaLooks.h"

namespace looks {

class Lookbook {
public:
    explicit Lookbook(const std::string& dataDir, LookStore::Access access = LookStore::Access::ReadWrite);
    // The database; one that could not be opened (held by another copy of the game, say) is tried again.
    LookStore& store();

    // Saves the look on screen (the atelier's, the dressing room with no popup open, a score board, a
    // battle's result) with its card, dated by the game's wall clock. `card` receives the card's PNG when given.
    std::optional<Look> saveShown(std::string* why, std::vector<uint8_t>* card = nullptr);
    // Saves `look` (its id and date are given here) with its card drawn now: a look restyled outside the
    // game's flow, or the player's look after a show.
    std::optional<Look> save(Look look, std::string* why, std::vector<uint8_t>* card = nullptr);
    // What wearing did: the categories put on and left off, the background, and `note`, which names each
    // item left off and why (empty when the whole look went on).
    struct Worn : play::WearResult {
        std::string note;
        // The look was restyled (a piece in a swatch, another skin tone): the dressing room puts its items
        // on in their own colours, and the colours stay with the look for the atelier.
        bool coloursKept = false;
    };
    // Puts look `id` on in the running dressing room, its background too (see play::wearLook).
    std::optional<Worn> wear(int64_t id, std::string* why);
    // The card of look `id` as it was saved, its PNG checked whole first (every checksum): a damaged
    // card is reported, never shown or exported as if it were whole. The look itself stays listed and
    // wearable.
    bool card(int64_t id, std::vector<uint8_t>* png, std::string* why);
    // Writes the checked card of look `id` into `file` (see stage::writeFileReplacing: whole or not at
    // all, and a FIFO or a device at `file` is refused and left as it is).
    std::optional<Look> exportCard(int64_t id, const std::string& file, std::string* why);

private:
    std::string path_;
    LookStore::Access access_;
    std::unique_ptr<LookStore> store_;
};

// The note shown after wearing, naming each item of `look` left off in the categories `locked`, what it
// is and what unlocks it: "Still locked, so left off: handbags item 7 (a video unlocks it), ...".
// Empty for none.
std::string leftOffNote(const Look& look, const std::vector<int>& locked);

} // namespace looks
