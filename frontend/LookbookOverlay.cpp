/*
 * Shows the saved looks in one modal overlay, either as a grid or as a single large card, and
 * carries out what the player picks there. view_, selected_ and firstRow_ say what is on show; a
 * method that changes them calls build(), which opens the overlay afresh under its name and draws
 * it from that state and looks_. Buttons and keys lead to the same methods, so both follow the
 * same rules. reload() must come before build() whenever the store may have changed, because
 * drawing reads looks_ and not the store. Answers, questions and reasons for failure go to the
 * tray.
 */
#include "LookbookOverlay.h"

#include <algorithm>
#include <cstdio>

#include "AdServices.h"
#include "Tray.h"
#include "looks/Atelier.h"
#include "looks/Card.h"
#include "play/PlayAreaLooks.h"

namespace frontend {

using stage::Color4B;
using stage::Rect;
namespace P = palette;

namespace {

// Grid sizes in world units: three columns with two gaps make 3 * 180 + 2 * 20 = 580 across.
constexpr int kColumns = 3;
constexpr float kCellW = 180, kCellH = 320, kGap = 20;

// Score and battle result are each left out when the look has none. The tests are for presence, so
// a score of 0 still shows as "0/10" and a lost battle still shows as lost.
std::string scoreText(const looks::Look& l) {
    std::string s = looks::lookDate(l.savedMs);
    if (l.score) s += "   " + std::to_string(*l.score) + "/10";
    if (l.won) s += *l.won ? "   battle won" : "   battle lost";
    return s;
}

} // namespace

// Without a tray the notice is dropped, so nothing may depend on the player having seen it.
void showLookNotice(Overlays& overlays, const std::string& title, const std::string& text) {
    if (Tray* tray = overlays.tray()) tray->show(overlay::kLookNotice, Tray::Notice, {title, text, {}, {}, 3.5f});
}

LookbookOverlay::LookbookOverlay(Overlays& overlays, std::string dataDir, CardExporter exporter)
    : overlays_(overlays), book_(dataDir), exporter_(std::move(exporter)) {}

bool LookbookOverlay::isOpen() const { return overlays_.isOpen(overlay::kLookbook); }

// Needs no open lookbook. The PNG that saveShown() hands back is decoded for the confirmation,
// which spares reading the card from the store again.
void LookbookOverlay::saveLook() {
    std::string why;
    std::vector<uint8_t> png;
    auto look = book_.saveShown(&why, &png);
    if (!look) {
        showLookNotice(overlays_, "Not saved", why);
        return;
    }
    stage::Image img;
    std::shared_ptr<stage::Texture> card;
    // If the picture does not decode, card stays null and the confirmation still goes out, since
    // the look itself is saved by now.
    if (stage::decodePngData(png, &img)) card = std::make_shared<stage::Texture>("look-saved", std::move(img));
    if (Tray* tray = overlays_.tray())
        tray->show(overlay::kLookSaved, Tray::Card, {"Look saved", "L opens the lookbook", card, {}, 2.5f});
    std::fprintf(stderr, "look %lld saved\n", (long long)look->id);
}

// Closing takes the delete question out of the tray as well, or its answers could still act on a
// lookbook that is gone. Clearing cards_ lets the decoded pictures go; the next opening reads them
// again.
void LookbookOverlay::toggle() {
    if (isOpen()) {
        askDelete(false);
        overlays_.close(overlay::kLookbook);
        cards_.clear();
        return;
    }
    // Each opening starts at the first look in the grid, whatever was on show at the last closing.
    view_ = View::Grid;
    selected_ = 0;
    firstRow_ = 0;
    reload();
    build();
    // Said once a run: the looks are there to see, but S cannot add to them.
    if (const std::string& why = book_.store().readOnlyReason(); !why.empty() && !saidReadOnly_) {
        saidReadOnly_ = true;
        showLookNotice(overlays_, "Looks cannot be saved",
                       "The lookbook cannot be written: " + why + ". Its looks can still be seen and exported.");
    }
}

void LookbookOverlay::reload() {
    looks::StoreError err;
    looks_ = book_.store().list(&err);
    if (err) showLookNotice(overlays_, "The lookbook cannot be read", err.message);
    // Keeps the selection on a look after the list got shorter: with 4 left, index 4 becomes 3.
    // For an empty list the inner max turns the upper bound of -1 into 0, which std::clamp needs,
    // and selected_ is then 0 with no look behind it.
    selected_ = std::clamp(selected_, 0, std::max(0, int(looks_.size()) - 1));
}

// Gives a texture in every case, decoding each card once per opening. build() runs again on every
// arrow key, so without the cache each step would decode all cards in view.
std::shared_ptr<stage::Texture> LookbookOverlay::cardTexture(int64_t id) {
    auto it = cards_.find(id);
    if (it != cards_.end()) return it->second;
    std::string why;
    std::vector<uint8_t> png;
    stage::Image img;
    std::shared_ptr<stage::Texture> tex;
    // A card that cannot be read shows the engine's placeholder, like any missing picture; a damaged one
    // says so (its look is still there to wear).
    const bool read = book_.card(id, &png, &why);
    if (read && stage::decodePngData(png, &img)) {
        tex = std::make_shared<stage::Texture>("look-card-" + std::to_string(id), std::move(img));
    } else {
        tex = std::make_shared<stage::Texture>("look-card-missing", stage::placeholderImage());
        // book_.card() gave its reason in why only if the reading failed; here the bytes came but
        // were no picture, so the reason is written now.
        if (read) why = "The card of look " + std::to_string(id) + " cannot be decoded.";
        showLookNotice(overlays_, "Card not shown", why);
    }
    // The placeholder is kept too, so that a bad card gives its notice once per opening and not at
    // every redraw.
    cards_[id] = tex;
    return tex;
}

// open() first closes the overlay of the same name, so drawing starts from nothing. This may run
// inside a button of the overlay being replaced; Overlays keeps the closed one alive until its
// update ends.
void LookbookOverlay::build() {
    Overlay& o = overlays_.open(overlay::kLookbook, true);
    const stage::Size world = overlays_.world();
    o.rect({0, 0, world.width, world.height}, {P::kInk.r, P::kInk.g, P::kInk.b, 235});
    if (view_ == View::Grid)
        buildGrid(o);
    else
        buildCard(o);
}

// Lays out the rows that fit, with y growing upwards, so rows are placed down from top.
void LookbookOverlay::buildGrid(Overlay& o) {
    const stage::Size world = overlays_.world();
    const float W = world.width, H = world.height;
    o.text("LOOKBOOK", {W / 2, H - 70}, 46, P::kRose, true);
    o.button("close", {W - 100, H - 100, 80, 60}, "X", P::kViolet, [this] { back(); });
    if (looks_.empty()) {
        o.text("No looks yet", {W / 2, H / 2 + 30}, 36, P::kCream, true);
        o.text("S saves the look on screen", {W / 2, H / 2 - 20}, 24, P::kLilac);
        return;
    }
    o.text(looks_.size() == 1 ? "1 look" : std::to_string(looks_.size()) + " looks", {W / 2, H - 122}, 22, P::kLilac);
    const float left = (W - (kColumns * kCellW + (kColumns - 1) * kGap)) / 2;
    const float top = H - 150;
    // At least one row, however low the world is. At a height of 1280, top is 1130 and (1130 - 70)
    // / 340 gives 3 rows.
    const int rowsShown = std::max(1, int((top - 70) / (kCellH + kGap)));
    // Rounds up, so that 7 looks take 3 rows. The clamp on the next line also pulls back a
    // firstRow_ that wheel() has moved past the end.
    const int rows = (int(looks_.size()) + kColumns - 1) / kColumns;
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, rows - rowsShown));
    for (int r = firstRow_; r < std::min(rows, firstRow_ + rowsShown); ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int i = r * kColumns + c;
            if (i >= int(looks_.size())) break;
            // The first row's bottom edge is top - 340 + 20, which puts its upper edge exactly at
            // top; each further row lies 340 lower.
            const Rect cell{left + c * (kCellW + kGap), top - (r - firstRow_ + 1) * (kCellH + kGap) + kGap, kCellW, kCellH};
            // The button's face serves as the frame: the picture added after it is 5 units smaller
            // on each side and leaves a border, gold for the selected card. i is captured by value
            // because the loop goes on.
            o.button("card-" + std::to_string(i), cell, "", i == selected_ ? P::kGold : P::kViolet,
                     [this, i] { openCard(i); });
            o.image(cardTexture(looks_[i].id), {cell.origin.x + 5, cell.origin.y + 5, kCellW - 10, kCellH - 10});
        }
    o.text("Arrows choose, Enter opens, Esc closes", {W / 2, 36}, 20, P::kLilac);
}

// Needs a valid selected_, which openCard() checks before it leaves the grid.
void LookbookOverlay::buildCard(Overlay& o) {
    const stage::Size world = overlays_.world();
    const float W = world.width, H = world.height;
    const looks::Look& l = looks_[selected_];
    // The 330 is 90 above the card and 240 below it for the score, the buttons and the hint. A
    // height of 1000 gives a card 670 high with its bottom at 240; tall worlds stop at 800.
    const float ch = std::min(H - 330, 800.0f), cw = ch * looks::kCardWidth / looks::kCardHeight;
    const Rect card{(W - cw) / 2, H - 90 - ch, cw, ch};
    o.rect({card.origin.x - 5, card.origin.y - 5, cw + 10, ch + 10}, P::kGold);
    o.image(cardTexture(l.id), card);
    o.button("close", {W - 100, H - 80, 80, 60}, "X", P::kViolet, [this] { back(); });
    o.text(scoreText(l), {W / 2, card.origin.y - 40}, 24, P::kCream);
    // Four buttons and three gaps are 642 wide; in a world 720 across the row starts at 39.
    const float y = card.origin.y - 150, bw = 150, gap = 14, x0 = (W - 4 * bw - 3 * gap) / 2;
    // Worn only in the dressing room; elsewhere the button answers with where to go.
    o.button("wear", {x0, y, bw, 64}, "WEAR", P::kMint, [this] { wear(); });
    o.button("restyle", {x0 + bw + gap, y, bw, 64}, "Restyle", P::kGold, [this] { restyle(); });
    o.button("export", {x0 + 2 * (bw + gap), y, bw, 64}, "EXPORT", P::kViolet, [this] { exportCard(); });
    // view_ changes before build(), which then draws the four buttons disabled.
    o.button("delete", {x0 + 3 * (bw + gap), y, bw, 64}, "DELETE", P::kDeepRose, [this] {
        view_ = View::ConfirmDelete;
        build();
        askDelete(true);
    });
    if (view_ == View::ConfirmDelete) {
        // The question is in the tray, with its answers; the card's own buttons wait for it.
        for (const char* b : {"wear", "restyle", "export", "delete"}) o.setEnabled(b, false);
        o.text("Enter deletes, Esc keeps", {W / 2, 36}, 20, P::kLilac);
        return;
    }
    o.text("W wear, R restyle, E export, D delete, Esc back", {W / 2, 36}, 20, P::kLilac);
}

// Both answers take the question away again, through remove() or back(). Without a tray no
// question shows, but the view still waits and key() still answers it.
void LookbookOverlay::askDelete(bool on) {
    Tray* tray = overlays_.tray();
    if (!tray) return;
    if (!on) {
        tray->close(overlay::kLookQuestion);
        return;
    }
    TrayMessage m{"Delete this look?", "Its card goes from the lookbook", {}, {}, 0};
    m.choices.push_back({"yes", "DELETE", P::kDeepRose, [this] { remove(); }});
    m.choices.push_back({"keep", "KEEP", P::kViolet, [this] { back(); }});
    tray->show(overlay::kLookQuestion, Tray::Question, std::move(m));
}

// Takes an index outside the list and moves it to the nearest end: up from look 1 asks for -2 and
// gets 0.
void LookbookOverlay::select(int index) {
    if (looks_.empty()) return;
    selected_ = std::clamp(index, 0, int(looks_.size()) - 1);
    const stage::Size world = overlays_.world();
    // Must give the same count as rowsShown in buildGrid(), whose 150 and 70 are repeated here, or
    // the selected row could end up out of view.
    const int rowsShown = std::max(1, int((world.height - 150 - 70) / (kCellH + kGap)));
    const int row = selected_ / kColumns;
    if (row < firstRow_) firstRow_ = row;
    // Scrolls just far enough: with 3 rows shown from row 0, choosing row 3 makes firstRow_ 1.
    if (row >= firstRow_ + rowsShown) firstRow_ = row - rowsShown + 1;
    build();
}

// An index off the list does nothing. That covers Enter in an empty grid and the right arrow on
// the last card.
void LookbookOverlay::openCard(int index) {
    if (index < 0 || index >= int(looks_.size())) return;
    selected_ = index;
    view_ = View::Card;
    build();
}

// One step at a time: from the question to the card, from the card to the grid, from the grid to
// closed.
void LookbookOverlay::back() {
    if (view_ == View::Grid) {
        toggle();
        return;
    }
    askDelete(false);
    view_ = view_ == View::ConfirmDelete ? View::Card : View::Grid;
    build();
}

// If the look cannot be put on, the lookbook stays open on its card and only the reason is shown.
void LookbookOverlay::wear() {
    const looks::Look l = looks_[selected_];
    std::string why;
    auto worn = book_.wear(l.id, &why);
    if (!worn) {
        showLookNotice(overlays_, "Not worn", why);
        return;
    }
    // The lookbook steps aside so that the look can be seen going on.
    toggle();
    showLookNotice(overlays_, "Look put on",
                   (worn->note.empty() ? "every item of the look is on, and its background" : worn->note) +
                       std::string(worn->coloursKept ? "; its colours stay in the atelier" : ""));
}

void LookbookOverlay::restyle() {
    // A refusal from the atelier comes after the lookbook has closed, so the notice appears over
    // the game.
    const int64_t id = looks_[selected_].id;
    // The lookbook steps aside for the atelier, which opens over the game.
    toggle();
    std::string why;
    if (!looks::openAtelier(book_, id, &why)) showLookNotice(overlays_, "Not restyled", why);
}

void LookbookOverlay::openAtelier() {
    if (isOpen()) toggle();
    std::string why;
    // No id is passed here, unlike in restyle(), which names the saved look to start from.
    if (!looks::openAtelier(book_, std::nullopt, &why)) showLookNotice(overlays_, "The atelier did not open", why);
}

void LookbookOverlay::exportCard() {
    const looks::Look l = looks_[selected_];
    // why starts with the text for a front end that gave no exporter; an exporter that fails can
    // put its own reason there.
    std::string said, why = "this front end cannot export cards";
    if (!exporter_ || !exporter_(book_, l, &said, &why)) {
        showLookNotice(overlays_, "Not exported", why);
        return;
    }
    showLookNotice(overlays_, "Card exported", said);
}

void LookbookOverlay::remove() {
    const looks::Look l = looks_[selected_];
    looks::StoreError err;
    askDelete(false);
    if (!book_.store().remove(l.id, &err)) {
        showLookNotice(overlays_, "Not deleted", err.message);
        return;
    }
    // Once the store has let the look go, its picture leaves the cache, reload() fetches the list
    // and brings selected_ back in range, and only then is the grid drawn.
    cards_.erase(l.id);
    reload();
    view_ = View::Grid;
    build();
    showToast(overlays_, "Look deleted", 2);
}

// False leaves the key to the caller. Each view takes only its own keys, so W or E does nothing
// while the delete question is up.
bool LookbookOverlay::key(SDL_Keycode k) {
    if (!isOpen()) return false;
    switch (view_) {
    case View::Grid:
        if (k == SDLK_LEFT) select(selected_ - 1);
        else if (k == SDLK_RIGHT) select(selected_ + 1);
        else if (k == SDLK_UP) select(selected_ - kColumns);
        else if (k == SDLK_DOWN) select(selected_ + kColumns);
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) openCard(selected_);
        else return false;
        return true;
    case View::Card:
        // Goes through press(), so the key does exactly what a tap on the button does and is
        // refused if the button is disabled.
        if (k == SDLK_w) overlays_.press(overlay::kLookbook, "wear");
        else if (k == SDLK_r) overlays_.press(overlay::kLookbook, "restyle");
        else if (k == SDLK_e) exportCard();
        else if (k == SDLK_d || k == SDLK_DELETE) overlays_.press(overlay::kLookbook, "delete");
        else if (k == SDLK_LEFT && selected_ > 0) openCard(selected_ - 1);
        else if (k == SDLK_RIGHT) openCard(selected_ + 1);
        else return false;
        return true;
    case View::ConfirmDelete:
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_y) remove();
        else if (k == SDLK_n) back();
        else return false;
        return true;
    }
    return false;
}

bool LookbookOverlay::wheel(float rows) {
    if (!isOpen() || view_ != View::Grid) return false;
    // One row per call, however large rows is. Only the lower end is held here; buildGrid() holds
    // the upper one. The selection stays where it was, and the next arrow key scrolls back to it.
    firstRow_ -= rows > 0 ? 1 : rows < 0 ? -1 : 0;
    firstRow_ = std::max(0, firstRow_);
    build();
    return true;
}

} // namespace frontend
