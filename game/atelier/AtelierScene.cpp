/*
 * Runs the atelier screen: it builds the girl, the closet and the palette once, then turns keys
 * and touches into changes of the look. The look and its history live in restyle_; the scene
 * itself keeps the category, the cursor and a note for refusals. A change goes to restyle_ first,
 * and refresh() then redraws from that state, so the nodes hold nothing that must be read back
 * except the message line. Closets are made on the spot over wardrobe_, which belongs to the
 * scene. open() pushes the scene and close() pops it, and build() must have run before the first
 * showCategory() or refresh().
 */
#include "atelier/AtelierScene.h"

#include <algorithm>
#include <functional>

#include "app/GameApp.h"
#include "app/GameState.h"
#include "challenge/BriefPicker.h"
#include "challenge/ChallengePanel.h"
#include "model/Palette.h"
#include "play/PlayAreaModel.h"
#include "ui/ArtColours.h"
#include "ui/Kit.h"

namespace atelier {

using namespace stage;
using catalogue::isItemCategory;
using catalogue::kCategories;

namespace {

using namespace ui::colours;

// One page holds 2 x 3 = 6 tiles. build() makes that many tile nodes once, and refresh() refills
// the same six for whichever page the cursor is on.
constexpr int kColumns = 2, kRows = 3, kTilesShown = kColumns * kRows;
constexpr float kTile = 96, kTileGap = 14;
// The closet panel, in design units (y up).
constexpr float kPanelX = 338, kPanelW = 292, kPanelTop = 1052, kPanelBottom = 214;
constexpr float kGridTop = 962;

// Categories in the order the arrows walk them: the outfits, then the makeup.
std::vector<int> itemCategories() {
    std::vector<int> out;
    for (int c = 1; c <= kCategories; ++c)
        if (isItemCategory(c)) out.push_back(c);
    return out;
}

// Makeup names are indexed from the background category, so the category right after it reads
// kMakeupKinds[1]. The cast to unsigned char is needed because toupper is undefined for negative
// char values.
std::string categoryTitle(int c) {
    std::string s = catalogue::isOutfitCategory(c) ? catalogue::kOutfitKinds[c]
                                                   : catalogue::kMakeupKinds[c - catalogue::kBackgroundCategory];
    for (char& ch : s) ch = char(std::toupper((unsigned char)ch));
    return s;
}

LabelStyle words(float size, Color4B colour, Color4B outline = {}, int outlineWidth = 0) {
    LabelStyle s;
    s.font = "BRITANIC.TTF";
    s.size = size;
    s.textColor = colour;
    if (outlineWidth > 0) {
        s.outlineColor = outline;
        s.outlineWidth = outlineWidth;
    }
    return s;
}

Label* addWords(Node* parent, const std::string& text, const LabelStyle& style, Vec2 at, int z = 0) {
    auto l = Label::create(text, style);
    l->setPosition(at);
    return parent->add(std::move(l), z);
}

// Takes the centre of the box, while the layer is placed by its lower left corner, hence the half
// size taken off. placeFrame() must work with corners for the same reason.
ColorLayer* addRect(Node* parent, Color4B colour, Vec2 centre, Size size, int z = 0) {
    auto r = ColorLayer::create(colour, size);
    r->setPosition(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f);
    return parent->add(std::move(r), z);
}

// A frame of four bars round a box.
std::vector<ColorLayer*> addFrame(Node* parent, Color4B colour, Vec2 centre, Size size, float width, int z) {
    const float w = size.width, h = size.height;
    return {addRect(parent, colour, {centre.x, centre.y + (h - width) * 0.5f}, {w, width}, z),
            addRect(parent, colour, {centre.x, centre.y - (h - width) * 0.5f}, {w, width}, z),
            addRect(parent, colour, {centre.x - (w - width) * 0.5f, centre.y}, {width, h}, z),
            addRect(parent, colour, {centre.x + (w - width) * 0.5f, centre.y}, {width, h}, z)};
}

// The palette under the closet: swatches in rows of seven, then the skin tones in one row.
constexpr int kSwatchColumns = 7;
constexpr float kSwatch = 34, kSwatchStep = 40, kSwatchTop = 500;
constexpr float kSkin = 30, kSkinStep = 35, kSkinRow = 262;

// Seven swatches span six steps, 240 units, so the first centre is at 338 + (292 - 240) / 2 = 364.
// Swatch 9 falls in column 2 of row 1, at (444, 460).
Vec2 swatchCentre(int id) {
    const float left = kPanelX + (kPanelW - (kSwatchColumns - 1) * kSwatchStep) * 0.5f;
    return {left + (id % kSwatchColumns) * kSwatchStep, kSwatchTop - (id / kSwatchColumns) * kSwatchStep};
}

Vec2 skinCentre(int id) {
    const float left = kPanelX + (kPanelW - (palette::kSkinToneCount - 1) * kSkinStep) * 0.5f;
    return {left + id * kSkinStep, kSkinRow};
}

// Unpacks 0xRRGGBB, dropping the higher bits in the narrowing: 0x112233 becomes 17, 34, 51 at full
// opacity.
Color4B colour4(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

// Moves a frame of four bars (addFrame's) round a box.
void placeFrame(const std::vector<ColorLayer*>& frame, Vec2 at, Size size, float bar) {
    // The bars come in addFrame()'s order: top, bottom, left, right. They are moved and not
    // resized, so the size and bar width must be those the frame was made with. For a 110 box with
    // bars of 5, the top bar's corner lies 50 above the centre and the right bar's 50 to the
    // right.
    frame[0]->setPosition(at.x - size.width * 0.5f, at.y + size.height * 0.5f - bar);
    frame[1]->setPosition(at.x - size.width * 0.5f, at.y - size.height * 0.5f);
    frame[2]->setPosition(at.x - size.width * 0.5f, at.y - size.height * 0.5f);
    frame[3]->setPosition(at.x + size.width * 0.5f - bar, at.y - size.height * 0.5f);
}

// Slots fill row by row from the top left. The two columns take 206 of the panel's 292 units, so
// slot 0 is centred at (429, 914). Rows are 126 apart, the extra 16 leaving room for the lock tag
// under a tile: slot 3 is at (539, 788).
Vec2 tileCentre(int slot) {
    const int col = slot % kColumns, row = slot / kColumns;
    const float left = kPanelX + (kPanelW - kColumns * kTile - (kColumns - 1) * kTileGap) * 0.5f;
    return {left + kTile * 0.5f + col * (kTile + kTileGap), kGridTop - kTile * 0.5f - row * (kTile + kTileGap + 16)};
}

} // namespace

// wardrobe_ is held by value, and a Closet keeps a reference to it, so the short-lived closets
// made below refer to an object that lives as long as the scene.
AtelierScene::AtelierScene(const Start& start)
    : start_(start), restyle_(start.look), wardrobe_(wardrobe()) {}

// Looks at the top scene's first child alone, which is where open() puts the layer. With another
// scene on top this gives null, even if an atelier lies further down the stack.
AtelierScene* AtelierScene::current() {
    const auto& stack = Director::get().sceneStack();
    if (stack.empty() || stack.back()->children().empty()) return nullptr;
    return dynamic_cast<AtelierScene*>(stack.back()->children().front().get());
}

// When an atelier is on top already, it is returned and `start` is ignored. A failed init()
// returns null before anything is pushed, and the new scene is dropped with its layer. After the
// push the director owns the scene, and the returned pointer is a plain view of it.
AtelierScene* AtelierScene::open(const Start& start) {
    if (AtelierScene* open = current()) return open;
    auto scene = Scene::create();
    AtelierScene* raw = scene->add(std::make_unique<AtelierScene>(start));
    // Read before init() and the push, so that it records the state the scene below had, which
    // close() puts back.
    const bool wasOn = Director::get().dispatcher().isEnabled();
    if (!raw->init()) return nullptr;
    raw->dispatcherWasOn_ = wasOn;
    Director::get().pushScene(std::move(scene));
    return raw;
}

// Does nothing unless this atelier is on top, as popScene() would otherwise take away some other
// scene. The pop comes last because it gives up the scene that owns this layer, and no member may
// be used after it.
void AtelierScene::close() {
    if (current() != this) return;
    // The scene below gets its touches back as it had them.
    Director::get().dispatcher().setEnabled(dispatcherWasOn_);
    Director::get().popScene();
}

// build() goes first, since showCategory() ends in refresh(), which uses the labels, tiles and
// frames without checking them for null.
bool AtelierScene::init() {
    if (!Layer::init()) return false;
    build();
    // The look's first worn category is where the closet opens.
    for (int c : itemCategories())
        if (look().item(c) != 0) {
            // Categories are tried in rising order: a look with pieces in 4 and 12 opens on 4. A
            // look with nothing on leaves category_ at its initial 1.
            category_ = c;
            break;
        }
    showCategory(category_);

    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    touches.ended = [this](const Touch& t) { onTouchEnded(t); };
    ui::listenForTouches(this, std::move(touches));
    KeyListener keys;
    keys.released = [this](KeyCode k) {
        if (k != KeyCode::Back) return;
        // The back key closes the briefs' card first, then the atelier.
        if (challenge::BriefPicker* picker = briefPicker()) picker->close();
        else close();
    };
    Director::get().dispatcher().addKeyListener(this, std::move(keys));
    return true;
}

// The white rectangle is 6 units larger than the face and so shows as a border of 3 on each side.
// It is not kept: refresh() fades the face and label alone, and touches are tested against the
// face.
AtelierScene::Button AtelierScene::addButton(Node* parent, const std::string& text, Vec2 centre, Size size) {
    Button b;
    addRect(parent, kWhite, centre, {size.width + 6, size.height + 6});
    b.face = addRect(parent, kViolet, centre, size);
    b.label = addWords(parent, text, words(24, kWhite), centre, 1);
    return b;
}

// Makes the nodes in their fixed places, with blank labels and stand-by pictures that refresh()
// fills in. It must run once per scene, because the tiles and swatches are appended to their
// lists.
void AtelierScene::build() {
    content_ = addContentLayer(this);
    const float fit = fitScale();
    // The backdrop's picture is chosen here once; refresh() does not touch it.
    background_ = ui::addSprite(content_, play::backgroundPicture(look().background()), designPoint(320, 568), fit);

    // The girl, as the dressing room shows her whole.
    body_ = ui::addSprite(content_, rig::kBodyPicture, designPoint(172, 600), fit * 0.34f);
    // The rig is built on the body sprite here, ahead of the first rig_.show() in refresh().
    rig_.build(body_);

    // The top bar: back, the title, undo and redo.
    Sprite* bar = ui::addSprite(content_, "PlayareaUpPenal.png", designPoint(320, 1098), fit);
    backButton_ = ui::addSprite(bar, "BackBtn.png", {35, 30}, fit);
    addWords(bar, "ATELIER", words(30, kWhite, kDeepRose, 3), {200, 32});
    undo_ = addButton(bar, "UNDO", {448, 32}, {96, 40});
    redo_ = addButton(bar, "REDO", {568, 32}, {96, 40});

    // The closet: a panel with the category's name between its arrows, a page of tiles, a line below.
    const float panelMid = kPanelX + kPanelW * 0.5f;
    addRect(content_, kWhite, {panelMid, (kPanelTop + kPanelBottom) * 0.5f}, {kPanelW + 8, kPanelTop - kPanelBottom + 8});
    addRect(content_, kLilac, {panelMid, (kPanelTop + kPanelBottom) * 0.5f}, {kPanelW, kPanelTop - kPanelBottom});
    previous_ = addButton(content_, "<", {kPanelX + 30, kPanelTop - 36}, {44, 48});
    next_ = addButton(content_, ">", {kPanelX + kPanelW - 30, kPanelTop - 36}, {44, 48});
    categoryName_ = addWords(content_, "", words(22, kWhite, kViolet, 2), {panelMid, kPanelTop - 36}, 1);
    for (int slot = 0; slot < kTilesShown; ++slot) {
        Tile t;
        const Vec2 at = tileCentre(slot);
        t.back = addRect(content_, kCream, at, {kTile + 8, kTile + 8});
        // Category 1, item 0 is just a picture to create the sprite with; refresh() sets the real
        // one for each tile it shows.
        t.thumb = ui::addSprite(content_, play::itemThumbPicture(1, 0), at, 1, 1);
        t.lockTag = addWords(content_, "LOCKED", words(16, kWhite, kInk, 2), {at.x, at.y - kTile * 0.5f - 2}, 2);
        tiles_.push_back(t);
    }
    cursorFrame_ = addFrame(content_, kGold, tileCentre(0), {kTile + 14, kTile + 14}, 5, 3);
    pageLabel_ = addWords(content_, "", words(16, kInk), {panelMid, 596}, 1);
    messageLabel_ = addWords(content_, "", words(18, kDeepRose, kWhite, 2), {panelMid, 570}, 1);

    // The swatches for the piece worn in the category (the first is its own colours), then her skin.
    colourName_ = addWords(content_, "", words(18, kWhite, kViolet, 2), {panelMid, 534}, 1);
    for (int id = 0; id < palette::kSwatchCount; ++id) {
        const Vec2 at = swatchCentre(id);
        addRect(content_, kWhite, at, {kSwatch + 4, kSwatch + 4});
        // Pushed in id order, so an index into swatches_ is the swatch id that onTouchEnded()
        // passes on. Swatch 0 means the piece's own colours, so it gets a neutral cream and the
        // word "own" in place of a table colour.
        swatches_.push_back(addRect(content_, id == 0 ? kCream : colour4(palette::kSwatches[id].rgb), at, {kSwatch, kSwatch}, 1));
        if (id == 0) addWords(content_, "own", words(13, kInk), at, 2);
    }
    swatchFrame_ = addFrame(content_, kGold, swatchCentre(0), {kSwatch + 10, kSwatch + 10}, 4, 3);
    skinName_ = addWords(content_, "", words(18, kWhite, kViolet, 2), {panelMid, kSkinRow + 34}, 1);
    for (int id = 0; id < palette::kSkinToneCount; ++id) {
        const Vec2 at = skinCentre(id);
        addRect(content_, kWhite, at, {kSkin + 4, kSkin + 4});
        // The index is the skin tone's id here too, with no special case for 0.
        skins_.push_back(addRect(content_, colour4(palette::kSkinTones[id].tone), at, {kSkin, kSkin}, 1));
    }
    skinFrame_ = addFrame(content_, kGold, skinCentre(0), {kSkin + 10, kSkin + 10}, 4, 3);

    // The foot: randomise and take all off.
    random_ = addButton(content_, "RANDOMISE", designPoint(170, 140), {240, 56});
    takeOff_ = addButton(content_, "take all off", designPoint(470, 140), {240, 56});
    challengeButton_ = addButton(content_, "STYLE CHALLENGE", designPoint(320, 62), {300, 56});
    ui::addBottomStrip(this);
}

// An index in this list is not an item number. If a category has items 1 to 4 and she owns 2 and
// 4, the list is 0, 2, 4, 1, 3, so index 3 is item 1, a locked one.
std::vector<int> AtelierScene::tileItems() const {
    std::vector<int> items{0};
    const Closet closet(wardrobe_);
    for (int l : closet.items(category_)) items.push_back(l);
    return items;
}

// The clamp keeps the index within the list, which has at least the take-off entry, so its upper
// bound cannot fall below 0.
int AtelierScene::cursorItem() const {
    const auto items = tileItems();
    return items[size_t(std::clamp(cursor_, 0, int(items.size()) - 1))];
}

std::string AtelierScene::message() const { return messageLabel_ ? messageLabel_->string() : std::string(); }

void AtelierScene::showCategory(int c) {
    category_ = c;
    // The cursor starts on the piece she wears there (the take-off tile when none).
    const auto items = tileItems();
    // Searches by item number to get a tile index: in the list 0, 2, 4, 1, 3 a worn item 4 puts
    // the cursor at 2.
    auto it = std::find(items.begin(), items.end(), look().item(c));
    cursor_ = it == items.end() ? 0 : int(it - items.begin());
    note_.clear();
    refresh();
}

// Redraws the whole screen from restyle_, category_, cursor_ and note_, so callers change the
// state first and call this afterwards. Calling it again with the same state is harmless, and
// several paths do so.
void AtelierScene::refresh() {
    rig_.show(look());
    if (challenge::ChallengePanel* panel = challenge()) panel->refresh();
    categoryName_->setString(categoryTitle(category_));
    const auto items = tileItems();
    const Closet closet(wardrobe_);
    // The page follows from the cursor, and the page count is rounded up. With 13 entries and the
    // cursor at 7, the page is 1 of (13 + 5) / 6 = 3: the label reads "2 / 3", entries 6 to 11
    // show and the frame sits on slot 1.
    const int page = cursor_ / kTilesShown, pages = (int(items.size()) + kTilesShown - 1) / kTilesShown;
    for (int slot = 0; slot < kTilesShown; ++slot) {
        Tile& t = tiles_[size_t(slot)];
        const int index = page * kTilesShown + slot;
        const bool shown = index < int(items.size());
        t.thumb->setVisible(shown);
        t.back->setVisible(shown);
        // Hidden before the test below, so a slot past the end of the list on the last page does
        // not keep the tag of the page shown before.
        t.lockTag->setVisible(false);
        if (!shown) continue;
        const int item = items[size_t(index)];
        const bool owned = closet.owns(category_, item);
        t.thumb->setPicture(play::itemThumbPicture(category_, item));
        // A locked item shows faded, with its tag.
        t.thumb->setOpacity(owned ? 255 : 110);
        t.lockTag->setVisible(!owned);
        // The comparison covers the take-off tile too: with nothing worn in the category both
        // sides are 0, and that tile is the one marked.
        t.back->setColor(look().item(category_) == item ? Color3B{kDeepRose.r, kDeepRose.g, kDeepRose.b}
                                                        : Color3B{kCream.r, kCream.g, kCream.b});
    }
    placeFrame(cursorFrame_, tileCentre(cursor_ % kTilesShown), {kTile + 14, kTile + 14}, 5);
    pageLabel_->setString(format("%d / %d", page + 1, pages));

    // The palette is for the piece worn in the category: faded when there is none.
    const bool worn = look().item(category_) != 0;
    // Used as an index into kSwatches and as a grid position, so it must be a valid swatch id. The
    // frame is placed even while it is hidden.
    const int swatch = look().colour(category_);
    for (ColorLayer* s : swatches_) s->setOpacity(worn ? 255 : 90);
    for (ColorLayer* bar : swatchFrame_) bar->setVisible(worn);
    placeFrame(swatchFrame_, swatchCentre(swatch), {kSwatch + 10, kSwatch + 10}, 4);
    colourName_->setString(worn ? std::string("COLOUR: ") + palette::kSwatches[swatch].name : "COLOUR: put a piece on first");
    placeFrame(skinFrame_, skinCentre(look().skin()), {kSkin + 10, kSkin + 10}, 4);
    skinName_->setString(std::string("SKIN: ") + palette::kSkinTones[look().skin()].name);

    const int item = cursorItem();
    // A refusal in note_ comes first, then the hint on a locked item, then the plain item number,
    // each step filling the line if it is still empty.
    std::string line = note_;
    if (line.empty() && !closet.owns(category_, item)) line = "unlock it in the dressing room";
    if (line.empty()) line = item == 0 ? "nothing" : format("item %d", item);
    messageLabel_->setString(line);

    undo_.face->setOpacity(restyle_.canUndo() ? 255 : 120);
    undo_.label->setOpacity(restyle_.canUndo() ? 255 : 140);
    redo_.face->setOpacity(restyle_.canRedo() ? 255 : 120);
    redo_.label->setOpacity(restyle_.canRedo() ? 255 : 140);
}

// A refusal returns before anything on screen changes, with the reason in *why, so `why` must not
// be null. On success in another category the closet turns to it, which also puts the cursor on
// the piece; in the same category the cursor stays where it was.
bool AtelierScene::wear(int c, int item, std::string* why) {
    const Closet closet(wardrobe_);
    if (!restyle_.wear(c, item, closet, why)) return false;
    if (c != category_) showCategory(c);
    refresh();
    return true;
}

bool AtelierScene::colour(int c, int swatch, std::string* why) {
    if (!restyle_.colour(c, swatch, why)) return false;
    if (c != category_) showCategory(c);
    refresh();
    return true;
}

bool AtelierScene::skin(int tone, std::string* why) {
    if (!restyle_.skin(tone, why)) return false;
    refresh();
    return true;
}

// This counts as a single change in the history, so one undo brings the whole outfit back.
void AtelierScene::takeAllOff() {
    restyle_.takeAllOff();
    refresh();
}

void AtelierScene::randomise() {
    restyle_.randomise(Closet(wardrobe_));
    refresh();
}

// The result tells whether there was a step to take. The category and cursor stay as they are, and
// refresh() marks whatever piece is worn there after the step.
bool AtelierScene::undo() {
    const bool done = restyle_.undo();
    refresh();
    return done;
}

bool AtelierScene::redo() {
    const bool done = restyle_.redo();
    refresh();
    return done;
}

void AtelierScene::moveCursor(int by) {
    const int n = int(tileItems().size());
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again. With 5 entries, going back from 0 gives -1, then 4, the last tile.
    cursor_ = ((cursor_ + by) % n + n) % n;
    note_.clear();
    refresh();
}

// `index` counts through the whole category and not within the page. A locked item moves the
// cursor and leaves the look alone; ownership is checked here so that the short hint shows and not
// the longer refusal from Restyle.
void AtelierScene::tapTile(int index) {
    const auto items = tileItems();
    if (index < 0 || index >= int(items.size())) return;
    cursor_ = index;
    note_.clear();
    std::string why;
    if (!Closet(wardrobe_).owns(category_, items[size_t(index)])) {
        refresh();  // the line says how to unlock it
        return;
    }
    // wear() does not refresh when it refuses, so the refresh below is what brings the new note to
    // the screen.
    if (!wear(category_, items[size_t(index)], &why)) note_ = why;
    refresh();
}

// Returns true when the key was used, even if the change it asked for was refused. While the card
// is open, keys it does not know return false and do not reach the closet behind it.
bool AtelierScene::key(Key k) {
    // The briefs' card takes the keys while it is open: arrows browse, Enter starts the brief shown.
    if (challenge::BriefPicker* picker = briefPicker()) {
        if (k == Key::Left || k == Key::Up) picker->browse(-1);
        else if (k == Key::Right || k == Key::Down) picker->browse(1);
        else if (k == Key::Enter) picker->choose();
        else return false;
        return true;
    }
    const auto categories = itemCategories();
    const int n = int(categories.size());
    const int at = int(std::find(categories.begin(), categories.end(), category_) - categories.begin());
    switch (k) {
    case Key::Left: moveCursor(-1); return true;
    case Key::Right: moveCursor(1); return true;
    // Adding n - 1 steps back without going negative: from position 0 it lands on the last
    // category, and Down wraps the other way.
    case Key::Up: showCategory(categories[size_t((at + n - 1) % n)]); return true;
    case Key::Down: showCategory(categories[size_t((at + 1) % n)]); return true;
    case Key::Enter: tapTile(cursor_); return true;
    case Key::Undo: undo(); return true;
    case Key::Redo: redo(); return true;
    case Key::Colour: {
        std::string why;
        note_.clear();
        // Goes to restyle_ directly and puts the reason in note_, so pressing the key with nothing
        // worn explains itself under the closet.
        if (!restyle_.cycleColour(category_, &why)) note_ = why;
        refresh();
        return true;
    }
    }
    return false;
}

// Accepts a touch wherever it lands; what it hits is decided when it ends.
bool AtelierScene::onTouchBegan(const Touch&) { return true; }

// Targets are tried from the front backwards: the briefs' card, the challenge panel, the buttons,
// the swatches, the skin tones, then the tiles. The first hit acts and returns. The return
// straight after an action also matters for the back button, since close() gives up this scene.
void AtelierScene::onTouchEnded(const Touch& t) {
    if (challenge::BriefPicker* picker = briefPicker(); picker && picker->touch(t)) return;
    if (challenge::ChallengePanel* panel = challenge(); panel && panel->touch(t)) return;
    const std::pair<const Node*, std::function<void()>> buttons[] = {
        {backButton_, [this] { close(); }},         {undo_.face, [this] { undo(); }},
        {redo_.face, [this] { redo(); }},           {random_.face, [this] { randomise(); }},
        {takeOff_.face, [this] { takeAllOff(); }},  {previous_.face, [this] { key(Key::Up); }},
        {next_.face, [this] { key(Key::Down); }},   {challengeButton_.face, [this] { openBriefs(); }},
    };
    for (const auto& [button, action] : buttons)
        if (ui::hits(button, t)) {
            action();
            return;
        }
    std::string why;
    for (int id = 0; id < int(swatches_.size()); ++id)
        if (ui::hits(swatches_[size_t(id)], t)) {
            note_.clear();
            if (!restyle_.colour(category_, id, &why)) note_ = why;
            refresh();
            return;
        }
    for (int id = 0; id < int(skins_.size()); ++id)
        if (ui::hits(skins_[size_t(id)], t)) {
            skin(id, &why);
            return;
        }
    // The same page sum as in refresh(), so a slot maps to the entry drawn in it: on page 1, slot
    // 2 is entry 8. Slots hidden past the end of the list are passed over.
    const int page = cursor_ / kTilesShown;
    for (int slot = 0; slot < kTilesShown; ++slot)
        if (tiles_[size_t(slot)].thumb->isVisible() && ui::hits(tiles_[size_t(slot)].back, t)) {
            tapTile(page * kTilesShown + slot);
            return;
        }
}

// An open card is returned as it is. During a challenge no card opens and the result is null, so a
// second brief cannot be chosen over a running one.
challenge::BriefPicker* AtelierScene::openBriefs() {
    if (challenge::BriefPicker* open = briefPicker()) return open;
    if (challenge()) return nullptr;
    return challenge::BriefPicker::open(content_, 0, [this](const challenge::Brief& b) { startChallenge(b); });
}

// Found by name on each call and not kept in a member, so there is no pointer to go stale once the
// card is gone. A hidden card counts as closed, and content_ is null until build() has run.
challenge::BriefPicker* AtelierScene::briefPicker() const {
    auto* p = dynamic_cast<challenge::BriefPicker*>(content_ ? content_->childByName(challenge::BriefPicker::kName) : nullptr);
    return p && p->isVisible() ? p : nullptr;
}

// With a challenge under way its panel is returned and `brief` is ignored. The seed comes from the
// brief's id and the time on the installed clock. The panel gets a function for the look, so each
// call gives the look as restyled by then and not the one at the start.
challenge::ChallengePanel* AtelierScene::startChallenge(const challenge::Brief& brief) {
    if (challenge::ChallengePanel* under = challenge()) return under;
    auto* panel = challenge::ChallengePanel::start(content_, brief, challenge::showSeed(brief.id, stage::clock().nowMillis()),
                                                   [this] { return look(); }, [this](const challenge::Show&) { refresh(); });
    refresh();
    return panel;
}

// The same lookup as briefPicker(). This method shares its name with the namespace, but a name
// before :: is looked up among namespaces and types alone, so challenge::ChallengePanel still
// resolves inside the class.
challenge::ChallengePanel* AtelierScene::challenge() const {
    auto* p = dynamic_cast<challenge::ChallengePanel*>(content_ ? content_->childByName(challenge::ChallengePanel::kName) : nullptr);
    return p && p->isVisible() ? p : nullptr;
}

} // namespace atelier
