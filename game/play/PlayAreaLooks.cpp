// The lookbook's entry into the dressing room. Saving reads what the screen shows; wearing replays what
// a player's taps would do for items she already owns, and for the background, so the exclusive
// outfits, the "_2" parts, the preview button, the background's wipe and the saved state follow the same
// code as a tap.
#include "play/PlayAreaLooks.h"

#include <algorithm>

#include "app/GameState.h"
#include "play/PlayArea.h"
#include "stage.h"

using namespace stage;

namespace play {

namespace {
constexpr const char* kNoSuchItem = "the look names an item the dressing room does not have";
} // namespace

PlayArea* runningPlayArea() {
    Scene* s = Director::get().runningScene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<PlayArea*>(s->children().front().get());
}

std::optional<ShownLook> shownLook(std::string* why) {
    PlayArea* p = runningPlayArea();
    if (!p) {
        *why = "no look is on screen: a look is saved in the dressing room or on a score board";
        return std::nullopt;
    }
    const model::RoomState& room = p->state();
    ShownLook look;
    const model::Look worn = p->currentLook();
    worn.toItems(look.items);
    look.background = worn.background();
    look.battle = !room.isSingle();
    if (room.scoreOpen) {
        // In a battle only a won one reaches the score board, which shows its final score.
        look.score = p->lookScore;
        if (look.battle) look.won = true;
    } else if (room.battleResultOpen) {
        // The result stands once the Next button is shown (the totals have counted up by then).
        if (!room.battleJudged) {
            *why = "the battle is still being judged";
            return std::nullopt;
        }
        look.score = room.battleTotal;
        look.won = room.battleWon;
    } else if (room.anyPopupOpen()) {
        *why = "close the popup first";
        return std::nullopt;
    }
    return look;
}

std::optional<WearResult> wearLook(const int items[kCategories + 1], int background, std::string* why) {
    PlayArea* p = runningPlayArea();
    if (!p) {
        *why = "wear it in the dressing room: choose single play or battle on the level screen";
        return std::nullopt;
    }
    if (!p->canTakeALook(why)) return std::nullopt;
    // Checked as given: the look below would keep only one of two exclusive outfits.
    for (int c = 1; c <= kCategories; ++c)
        if (!PlayArea::hasItem(c, items[c])) {
            *why = kNoSuchItem;
            return std::nullopt;
        }
    return p->wear(model::Look::fromItems(items, background), why);
}

} // namespace play

using namespace play;

model::Look PlayArea::currentLook() const { return model::Look::fromItems(DressupSetItem, bgIndex); }

bool PlayArea::hasItem(int c, int l) { return l >= 0 && (isItemCategory(c) ? l <= kItemCount[c] : l == 0); }

bool PlayArea::owns(int c, int l) const {
    // Owned: a tap would put it on without coins or a video (its badge is hidden, or videos are not asked
    // for while LockManage is off).
    if (l <= 0 || l > itemCount[c] || !itemBadges[c][l]) return l == 0;
    return !itemBadges[c][l]->isVisible() || (catalogue::lockOf(l) == catalogue::Lock::Video && !LockManage);
}

bool PlayArea::canTakeALook(std::string* why) const {
    if (state_.scoreOpen || state_.battleResultOpen) {
        *why = "the look has been submitted: wear it in the next dressing room";
        return false;
    }
    if (state_.anyPopupOpen() || isTouchLockOn()) {
        *why = "the dressing room is busy; try again when it is free";
        return false;
    }
    return true;
}

std::optional<WearResult> PlayArea::wear(const model::Look& look, std::string* why) {
    if (!canTakeALook(why)) return std::nullopt;
    for (int c = 1; c <= kCategories; ++c)
        if (!hasItem(c, look.item(c))) {
            *why = kNoSuchItem;
            return std::nullopt;
        }
    const int background = look.background();
    if (background < 1 || background > kBackgrounds) {
        *why = "the look names a background the dressing room does not have";
        return std::nullopt;
    }

    WearResult result;
    result.background = background;
    // Each change is one step of a cascade: apply (or remove) an item the way a tap would, then wait for its
    // animation, so that the outfits' pop and the bursts play one after another.
    struct Step {
        int category, item;
    };
    std::vector<Step> steps;
    // The exclusive outfits are one choice: the look's (when owned) replaces whichever is worn.
    model::Look record = currentLook();
    const int want = look.exclusiveOutfit(), worn = record.exclusiveOutfit();
    if (want) {
        if (!owns(want, look.item(want))) {
            result.locked.push_back(want);
        } else {
            result.worn.push_back(want);
            if (worn != want || record.item(want) != look.item(want)) steps.push_back({want, look.item(want)});
        }
    } else if (worn) {
        steps.push_back({worn, 0});
    }
    for (int c = 4; c <= kCategories; ++c) {
        if (!isItemCategory(c)) continue;
        const int l = look.item(c);
        if (l == 0) {
            if (record.item(c)) steps.push_back({c, 0});
        } else if (!owns(c, l)) {
            result.locked.push_back(c);
        } else {
            result.worn.push_back(c);
            if (record.item(c) != l) steps.push_back({c, l});
        }
    }
    const bool newBackground = background != bgIndex;
    if (steps.empty() && !newBackground) return result;

    // The state is the look's at once (a save or a submit right after sees it); the pictures follow.
    for (const Step& s : steps) {
        record.wear(s.category, s.item);
        if (s.category == currentCategory) selectedItem = s.item;
    }
    record.toItems(DressupSetItem);
    if (newBackground) bgIndex = background;
    std::vector<ActionPtr> cascade;
    float elapsed = 0;
    // The background wipes in on a node of its own (1 s), under the items' cascade.
    if (newBackground) cascade.push_back(act::call([this, background] { ShowBackground(background); }));
    for (const Step& s : steps) {
        const int c = s.category, l = s.item;
        cascade.push_back(act::call([this, c, l] {
            if (l == 0) {
                RemoveItem(c);
                return;
            }
            if (isExclusiveOutfit(c)) previewButton->setVisible(true);
            ApplyItem(c, l);
        }));
        // An outfit's pop runs 0.4 s; a makeup part's 0.3 s; a removal shows at once.
        const float step = l == 0 ? 0.1f : isOutfitCategory(c) ? 0.45f : 0.3f;
        cascade.push_back(act::delay(step));
        elapsed += step;
    }
    // The last burst (and the background's wipe) ends before the touch comes back.
    cascade.push_back(act::delay(std::max(newBackground ? 1.0f - elapsed : 0.0f, 0.0f) + 0.4f));
    // Running on the background is the scene's touch lock: no tap lands in the middle of the cascade.
    bgSprite->runAction(act::sequence(std::move(cascade)));
    return result;
}
