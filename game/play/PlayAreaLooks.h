#pragma once
// The dressing room's side of the lookbook (the saved looks live apart from the game, in a module of
// their own): which look is on screen, and putting a saved look on again through the dressing room's own
// rules. Nothing here changes what the dressing room does by itself.
#include <optional>
#include <string>
#include <vector>

#include "play/PlayAreaModel.h"

class PlayArea;

namespace play {

// The running scene's dressing room, or null.
PlayArea* runningPlayArea();

struct ShownLook {
    int items[kCategories + 1] = {};  // DressupSetItem[1..20]
    int background = 1;
    bool battle = false;
    std::optional<int> score;  // on a score board or a battle's result
    std::optional<bool> won;   // after a battle
};

// The look on screen: the dressing room with no popup open, the score board, or a battle's result once
// the winner is shown. Empty, with the reason, anywhere else.
std::optional<ShownLook> shownLook(std::string* why);

struct WearResult {
    std::vector<int> worn;    // categories that wear the look's item (put on now, or already on)
    std::vector<int> locked;  // categories whose item is still locked: left as they were
    int background = 0;       // the look's background, now the room's (wiped in, or already shown)
};

// Puts a look on in the running dressing room while its touch is free. Items the player owns (free or
// unlocked) go on one after another through the dressing room's apply path, categories the look leaves
// empty are emptied, locked items are left off, and the look's background wipes in as the background
// thumbnail's would; nothing is bought or unlocked. The scene's touch stays locked until the last item
// and the background are on. Empty, with the reason (where to go, when it is not a dressing room), when
// the dressing room cannot take it now.
std::optional<WearResult> wearLook(const int items[kCategories + 1], int background, std::string* why);

} // namespace play
