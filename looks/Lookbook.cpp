/*
 * Joins the running game to the look store: it captures the look on screen, draws its card and
 * saves both, and later wears a saved look or writes its card to a file. Both ways of capturing
 * end in save(), which checks the look and draws the card before it touches the store. Failures
 * come back as an empty result or false with the reason in `why`, which must not be null.
 */
#include "looks/Lookbook.h"

#include "looks/Atelier.h"
#include "looks/Card.h"
#include "model/ItemCatalogue.h"
#include "stage.h"

namespace looks {

Lookbook::Lookbook(const std::string& dataDir, LookStore::Access access)
    : path_(looksPathIn(dataDir)), access_(access), store_(LookStore::open(path_, access)) {}

// A store that failed to open is tried again on each call. Take the reference afresh each time,
// since a reopen here or in save() destroys the old store.
LookStore& Lookbook::store() {
    if (!store_->isOpen()) store_ = LookStore::open(path_, access_);
    return *store_;
}

std::optional<Look> Lookbook::saveShown(std::string* why, std::vector<uint8_t>* cardOut) {
    // The atelier covers the game: its look is the one on screen.
    if (const atelier::AtelierScene* a = atelier::AtelierScene::current()) return save(restyledLook(*a), why, cardOut);
    std::optional<play::ShownLook> shown = play::shownLook(why);
    if (!shown) return std::nullopt;
    Look look;
    look.mode = shown->battle ? Mode::Battle : Mode::Single;
    // Categories count from 1, so slot 0 is not copied.
    for (int c = 1; c <= kCategories; ++c) look.items[c] = shown->items[c];
    look.background = shown->background;
    look.score = shown->score;
    look.won = shown->won;
    return save(look, why, cardOut);
}

std::optional<Look> Lookbook::save(Look look, std::string* why, std::vector<uint8_t>* cardOut) {
    look.savedMs = stage::clock().nowMillis();
    if (!isShowable(look)) {
        *why = "the look on screen is not one the lookbook can keep";
        return std::nullopt;
    }
    std::vector<uint8_t> png;
    if (!drawCardPng(look, &png)) {
        *why = "the card could not be drawn";
        return std::nullopt;
    }
    // A file that could not be written when it was opened may take the save now (a disk with room again).
    if (store_->isOpen() && !store_->writable() && access_ == LookStore::Access::ReadWrite)
        store_ = LookStore::open(path_, access_);
    // store() covers the other case, a file that did not open at all.
    StoreError err;
    std::optional<int64_t> id = store().save(look, png, &err);
    if (!id) {
        *why = err.message;
        return std::nullopt;
    }
    look.id = *id;
    // The size is read from the PNG header, and before the move below empties `png`.
    stage::pngHeaderSize(png.data(), png.size(), &look.cardWidth, &look.cardHeight);
    if (cardOut) *cardOut = std::move(png);
    return look;
}

std::optional<Lookbook::Worn> Lookbook::wear(int64_t id, std::string* why) {
    StoreError err;
    std::optional<Look> look = store().find(id, &err);
    if (!look) {
        *why = err.message;
        return std::nullopt;
    }
    int items[kCategories + 1] = {};
    for (int c = 1; c <= kCategories; ++c) items[c] = look->items[c];
    std::optional<play::WearResult> result = play::wearLook(items, look->background, why);
    if (!result) return std::nullopt;
    // wearLook gets only items and background, so this flag tells the caller the look also had a
    // skin tone or colours: skin 0 with one nonzero colour gives true.
    bool restyled = look->skin != 0;
    for (int c = 1; c <= kCategories; ++c) restyled = restyled || look->colours[c] != 0;
    return Worn{*result, leftOffNote(*look, result->locked), restyled};
}

bool Lookbook::card(int64_t id, std::vector<uint8_t>* png, std::string* why) {
    StoreError err;
    if (!store().card(id, png, &err)) {
        *why = err.message;
        return false;
    }
    std::string damage;
    if (!stage::checkPngData(*png, &damage)) {
        // The caller's buffer is emptied so that damaged bytes are not used by mistake.
        png->clear();
        *why = "The card of look " + std::to_string(id) + " is damaged (" + damage +
               "); the look can still be worn.";
        return false;
    }
    return true;
}

std::optional<Look> Lookbook::exportCard(int64_t id, const std::string& file, std::string* why) {
    StoreError err;
    std::optional<Look> look = store().find(id, &err);
    if (!look) {
        *why = err.message;
        return std::nullopt;
    }
    std::vector<uint8_t> png;
    // card() runs first, so a missing or damaged card stops here and `file` is not written.
    if (!card(id, &png, why) || !stage::writeFileReplacing(file, png.data(), png.size(), why)) return std::nullopt;
    return look;
}

// An empty `locked` gives an empty note. Two entries read like "Still locked, so left off: <kind>
// item 12 (a video unlocks it), <kind> item 30 (150 coins)".
std::string leftOffNote(const Look& look, const std::vector<int>& locked) {
    std::string note;
    for (int c : locked) {
        const int l = look.items[c];
        note += note.empty() ? "Still locked, so left off: " : ", ";
        // Makeup names are indexed from the background category, so the category just after it
        // reads entry 1.
        note += catalogue::isOutfitCategory(c) ? catalogue::kOutfitKinds[c]
                                               : catalogue::kMakeupKinds[c - catalogue::kBackgroundCategory];
        note += " item " + std::to_string(l);
        note += catalogue::lockOf(l) == catalogue::Lock::Video
                    ? " (a video unlocks it)"
                    : " (" + std::to_string(catalogue::itemPriceOf(l)) + " coins)";
    }
    return note;
}

} // namespace looks
