#pragma once
// The atelier: a scene of its own, outside the game's flow, where a look is restyled. The girl stands
// on the left, drawn by the character rig; on the right the closet of one category at a time (the items
// she owns first, the locked ones shown locked), the swatches for the piece worn there and her skin
// tones; the top bar has back, undo and redo; at the foot, randomise and take all off. It is pushed over whatever runs (the dressing room, a menu) and popped by
// the back key, so the scene below is found as it was left: paused, not rebuilt, and nothing stored is
// written while the atelier is open.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "atelier/Restyle.h"
#include "challenge/Brief.h"
#include "model/Look.h"
#include "rig/CharacterRig.h"
#include "stage.h"

namespace challenge {
class BriefPicker;
class ChallengePanel;
} // namespace challenge

namespace atelier {

// What the atelier opens with: a look, and where it came from.
struct Start {
    model::Look look;
    int64_t lookId = 0;   // the saved look it restyles (0: none)
    bool battle = false;  // the look was made in a battle
};

// The atelier's keys, as the front ends map their keyboards onto them.
enum class Key { Left, Right, Up, Down, Enter, Colour, Undo, Redo };

class AtelierScene : public stage::Layer {
public:
    // Opens the atelier over the running scene; a no-op returning the open one when it is open already.
    static AtelierScene* open(const Start& start);
    // The open atelier (the top of the scene stack), or null.
    static AtelierScene* current();

    explicit AtelierScene(const Start& start);
    bool init() override;
    std::string className() const override { return "AtelierScene"; }

    // Back to the scene below, as it was.
    void close();

    const Start& start() const { return start_; }
    const model::Look& look() const { return restyle_.look(); }
    const Restyle& restyle() const { return restyle_; }
    const rig::CharacterRig& rig() const { return rig_; }

    // The changes the buttons, the keys and the script make; each refreshes the screen.
    bool wear(int category, int item, std::string* why);
    bool colour(int category, int swatch, std::string* why);
    bool skin(int tone, std::string* why);
    void takeAllOff();
    void randomise();
    bool undo();
    bool redo();
    // A key of the front end's keyboard; false when the atelier has no use for it.
    bool key(Key k);

    // Style challenges: the briefs to choose from, and a brief dressed for against its clock (the strip at
    // the foot in place of randomise and take all off). Null when none is open or under way.
    challenge::BriefPicker* openBriefs();
    challenge::BriefPicker* briefPicker() const;
    challenge::ChallengePanel* startChallenge(const challenge::Brief& brief);
    challenge::ChallengePanel* challenge() const;

    // What the closet shows: the category and the item under the cursor (0: nothing, the take-off tile).
    int category() const { return category_; }
    int cursorItem() const;
    // The line under the closet ("unlock it in the dressing room" on a locked item).
    std::string message() const;

private:
    struct Tile {
        stage::Sprite* thumb = nullptr;
        stage::ColorLayer* back = nullptr;
        stage::Label* lockTag = nullptr;
    };
    struct Button {
        stage::ColorLayer* face = nullptr;
        stage::Label* label = nullptr;
    };
    using Frame = std::vector<stage::ColorLayer*>;

    void build();
    Button addButton(stage::Node* parent, const std::string& text, stage::Vec2 centre, stage::Size size);
    void refresh();
    void showCategory(int category);
    void moveCursor(int by);
    // The tiles of the category: the take-off tile, then the closet's order.
    std::vector<int> tileItems() const;
    bool onTouchBegan(const stage::Touch& t);
    void onTouchEnded(const stage::Touch& t);
    void tapTile(int index);

    Start start_;
    Restyle restyle_;
    model::Wardrobe wardrobe_;
    rig::CharacterRig rig_;
    int category_ = 1;
    int cursor_ = 0;  // index into tileItems()
    bool dispatcherWasOn_ = true;
    std::string note_;  // a refusal shown until the next move

    stage::Layer* content_ = nullptr;
    stage::Sprite* background_ = nullptr;
    stage::Sprite* body_ = nullptr;
    stage::Sprite* backButton_ = nullptr;
    Button undo_, redo_, random_, takeOff_, previous_, next_, challengeButton_;
    stage::Label* categoryName_ = nullptr;
    stage::Label* pageLabel_ = nullptr;
    stage::Label* messageLabel_ = nullptr;
    std::vector<Tile> tiles_;
    Frame cursorFrame_, swatchFrame_, skinFrame_;
    stage::Label* colourName_ = nullptr;
    stage::Label* skinName_ = nullptr;
    std::vector<stage::ColorLayer*> swatches_, skins_;  // by id
};

} // namespace atelier
