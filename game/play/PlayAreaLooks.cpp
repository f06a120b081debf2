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

// Owned: a tap would put it on without coins or a video (its badge is hidden, or videos are not asked
// for while LockManage is off).
bool owned(const PlayArea& p, int c, int l) {
    if (l <= 0 || l > p.itemCount[c] || !p.itemBadges[c][l]) return l == 0;
    return !p.itemBadges[c][l]->isVisible() || (catalogue::lockOf(l) == catalogue::Lock::Video && !LockManage);
}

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
    ShownLook look;
    for (int c = 1; c <= kCategories; ++c) look.items[c] = DressupSetItem[c];
    look.background = p->bgIndex;
    look.battle = !p->state().isSingle();
    if (p->state().scoreOpen) {
        // In a battle only a won one reaches the score board, which shows its final score.
        look.score = p->lookScore;
        if (look.battle) look.won = true;
    } else if (p->state().battleResultOpen) {
        // The result stands once the Next button is shown (the totals have counted up by then).
        if (!p->nextButton || !p->nextButton->isVisible() || p->nextButton->opacity() != 255) {
            *why = "the battle is still being judged";
            return std::nullopt;
        }
        look.score = p->state().battleTotal;
        look.won = p->state().battleWon;
    } else if (p->state().anyPopupOpen()) {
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
    if (p->state().scoreOpen || p->state().battleResultOpen) {
        *why = "the look has been submitted: wear it in the next dressing room";
        return std::nullopt;
    }
    if (p->state().anyPopupOpen() || p->isTouchLockOn()) {
        *why = "the dressing room is busy; try again when it is free";
        return std::nullopt;
    }
    for (int c = 1; c <= kCategories; ++c)
        if (items[c] < 0 || (isItemCategory(c) ? items[c] > p->itemCount[c] : items[c] != 0)) {
            *why = "the look names an item the dressing room does not have";
            return std::nullopt;
        }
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
    model::Look record = model::Look::fromItems(DressupSetItem);
    const int want = model::Look::fromItems(items).exclusiveOutfit(), worn = record.exclusiveOutfit();
    if (want) {
        if (!owned(*p, want, items[want])) {
            result.locked.push_back(want);
        } else {
            result.worn.push_back(want);
            if (worn != want || DressupSetItem[want] != items[want]) steps.push_back({want, items[want]});
        }
    } else if (worn) {
        steps.push_back({worn, 0});
    }
    for (int c = 4; c <= kCategories; ++c) {
        if (!isItemCategory(c)) continue;
        const int l = items[c];
        if (l == 0) {
            if (DressupSetItem[c]) steps.push_back({c, 0});
        } else if (!owned(*p, c, l)) {
            result.locked.push_back(c);
        } else {
            result.worn.push_back(c);
            if (DressupSetItem[c] != l) steps.push_back({c, l});
        }
    }
    const bool newBackground = background != p->bgIndex;
    if (steps.empty() && !newBackground) return result;

    // The state is the look's at once (a save or a submit right after sees it); the pictures follow.
    for (const Step& s : steps) {
        record.wear(s.category, s.item);
        if (s.category == p->currentCategory) p->selectedItem = s.item;
    }
    record.toItems(DressupSetItem);
    if (newBackground) p->bgIndex = background;
    std::vector<ActionPtr> cascade;
    float elapsed = 0;
    // The background wipes in on a node of its own (1 s), under the items' cascade.
    if (newBackground) cascade.push_back(act::call([p, background] { p->ShowBackground(background); }));
    for (const Step& s : steps) {
        const int c = s.category, l = s.item;
        cascade.push_back(act::call([p, c, l] {
            if (l == 0) {
                p->RemoveItem(c);
                return;
            }
            if (isExclusiveOutfit(c)) p->previewButton->setVisible(true);
            p->ApplyItem(c, l);
        }));
        // An outfit's pop runs 0.4 s; a makeup part's 0.3 s; a removal shows at once.
        const float step = l == 0 ? 0.1f : isOutfitCategory(c) ? 0.45f : 0.3f;
        cascade.push_back(act::delay(step));
        elapsed += step;
    }
    // The last burst (and the background's wipe) ends before the touch comes back.
    cascade.push_back(act::delay(std::max(newBackground ? 1.0f - elapsed : 0.0f, 0.0f) + 0.4f));
    // Running on the background is the scene's touch lock: no tap lands in the middle of the cascade.
    p->bgSprite->runAction(act::sequence(std::move(cascade)));
    return result;
}

} // namespace play
