#pragma once
// The lookbook in the window and the page: Save look (S) with a short confirmation showing the card, and the
// lookbook (L), an overlay over the frame with the saved cards in a grid, newest first, browsed with the
// mouse, the wheel and the arrow keys. A card opens large with Wear, Restyle, Export and Delete (which
// asks first); Escape goes back a step and closes. Export hands the card to the front end (the window
// writes "Lookbook-DATE-N.png" into the pictures folder, the page downloads it) and says where it went.
// The confirmation, the question and the notices go in the tray, off the frame.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Overlays.h"
#include "looks/Lookbook.h"

namespace frontend {

namespace overlay {
inline constexpr const char* kLookbook = "lookbook";
inline constexpr const char* kLookSaved = "look-saved";
inline constexpr const char* kLookNotice = "look-notice";
inline constexpr const char* kLookQuestion = "look-question";
} // namespace overlay

// A short message of the lookbook's in the tray, with a reason of a line or two; it goes by itself.
void showLookNotice(Overlays& overlays, const std::string& title, const std::string& text);

// Where an exported card goes: the window writes it into the pictures folder, the page hands it to the
// browser as a download. On success `said` tells the player where it went; on failure `why` says why.
using CardExporter =
    std::function<bool(looks::Lookbook& book, const looks::Look& look, std::string* said, std::string* why)>;

class LookbookOverlay {
public:
    LookbookOverlay(Overlays& overlays, std::string dataDir, CardExporter exporter);

    // S: saves the look on screen; the confirmation or the reason it could not.
    void saveLook();
    // L: opens the grid, or closes the lookbook.
    void toggle();
    bool isOpen() const;
    // A: opens the atelier over the game with the look on screen (see looks::openAtelier); the lookbook
    // closes for it.
    void openAtelier();
    // Keys while the lookbook is open (arrows, Enter, W, R, E, D); true when taken. Escape is the overlays'
    // back key ("close").
    bool key(SDL_Keycode k);
    // The wheel over the grid, in rows (positive: up, towards newer looks).
    bool wheel(float rows);

    // What is shown (tests, storyboard).
    const std::vector<looks::Look>& shown() const { return looks_; }
    int selected() const { return selected_; }
    bool showingCard() const { return view_ == View::Card || view_ == View::ConfirmDelete; }

private:
    enum class View { Grid, Card, ConfirmDelete };
    void reload();
    void build();
    void buildGrid(Overlay& o);
    void buildCard(Overlay& o);
    void select(int index);
    void openCard(int index);
    void back();
    void wear();
    // Opens the atelier with the card's look.
    void restyle();
    void exportCard();
    void remove();
    // The tray's "Delete this look?" with its answers, or its going.
    void askDelete(bool on);
    std::shared_ptr<stage::Texture> cardTexture(int64_t id);

    Overlays& overlays_;
    looks::Lookbook book_;
    CardExporter exporter_;
    std::vector<looks::Look> looks_;
    int selected_ = 0;
    int firstRow_ = 0;
    View view_ = View::Grid;
    bool saidReadOnly_ = false;
    // Decoded cards by look number, for as long as the lookbook is open.
    std::map<int64_t, std::shared_ptr<stage::Texture>> cards_;
};

} // namespace frontend
