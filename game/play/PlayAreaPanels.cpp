// The category panels on the right edge: the row animation, the panel moves, bringing in a category's
// item strip, the row switch and the background cycle with its wipe.
#include <cstdlib>

#include "app/GameApp.h"
#include "app/GameState.h"
#include "play/PlayArea.h"
#include "play/PlayAreaKit.h"

using namespace stage;
using namespace play;

// The 1000 is added after scaling, so the closed panel rests far past the right edge on any screen
// width. Its height equals that of subPanelInView, which makes the move between the two purely
// horizontal.
Vec2 PlayArea::subPanelOffScreen() const { return {570 * widthRatio() + 1000, 585 * heightRatio()}; }

Vec2 PlayArea::subPanelInView() const {
    return {LongdeviceScaleXDiff + 580 * widthRatio(), 585 * heightRatio()};
}

// Entries without a strip are null (10 has none), so the check has to stay in any loop over the
// strips.
void PlayArea::setStripsTouchEnabled(bool on) {
    for (int c = 1; c <= kCategories; ++c)
        if (itemStrips[c]) itemStrips[c]->setTouchEnabled(on);
}

void PlayArea::MainThumbEffect() {
    const float fit = fitScale();
    for (int r = 1; r <= 2; ++r) {
        Sprite** row = mainThumbs[r];
        if (r == currentRow) {
            // The shown row fans out from the middle; 5 and 6 draw on top while they lead.
            for (int i : {5, 6}) {
                row[i]->setGlobalZOrder(1);
                Sprite* t = row[i];
                t->runAction(act::seq(act::delay(2), act::call([t] { t->setGlobalZOrder(0); })));
            }
            for (int i = 1; i <= 10; ++i) {
                Sprite* t = row[i];
                // Thumbs 1 to 5 start stacked on slot 5 and 6 to 10 on slot 6, the two middle
                // places, so each half spreads from its own side.
                t->setPosition(mainThumbSlots[i <= 5 ? 5 : 6]);
                t->setPicture(mainThumbPicture(r, i, true));
                t->runAction(act::seq(act::delay(1.1f), act::scaleTo(0.1f, fit), act::delay(1.5f),
                                      act::call([this, r, i] {
                                          // All ten timers fire together at 2.7 s (1.1 + 0.1 +
                                          // 1.5), but only the last thumb's resets the row, doing
                                          // the work once. The last move has ended by then, at 2.3
                                          // s.
                                          if (i != 10) return;
                                          for (int j = 1; j <= 10; ++j)
                                              mainThumbs[r][j]->setPicture(mainThumbPicture(r, j, false));
                                      })));
                // The wait grows with the distance from thumb 5, not from the middle of the row:
                // thumb 5 leaves at 1.1 s, 6 at 1.3 s, 1 at 1.9 s and 10 at 2.1 s.
                const float wait = 1.1f + 0.2f * std::abs(i - 5);
                t->runAction(act::seq(act::delay(wait), act::moveTo(0.2f, mainThumbSlots[i])));
            }
        } else {
            // The other row folds into the middle and shrinks away.
            for (int i = 1; i <= 10; ++i) {
                Sprite* t = row[i];
                t->setPicture(mainThumbPicture(r, i, true));
                // The outermost thumbs go first: 10 leaves at 0.2 s and 6 at 0.6 s, while 1 leaves
                // at 0.3 s and 5 at 0.7 s. The last one arrives at 0.9 s, just before the
                // shrinking below begins.
                const float wait = i >= 6 ? 0.2f + 0.1f * (10 - i) : 0.1f * i + 0.2f;
                t->runAction(act::seq(act::delay(wait), act::moveTo(0.2f, mainThumbSlots[i >= 6 ? 6 : 5])));
            }
            for (int i = 1; i <= 10; ++i) {
                Sprite* t = row[i];
                // The normal picture returns only once the scale is 0, so the change is not seen.
                t->runAction(act::seq(act::delay(1), act::scaleTo(0.1f, 0),
                                      act::call([t, r, i] { t->setPicture(mainThumbPicture(r, i, false)); })));
            }
        }
    }
}

// Brings in the icon panel, then fans out its thumbnails and lowers the top bar. The panel moves
// by a relative 1000, so a second call would push it on to the left; infoClose clears
// panelsPending before calling for that reason. The callback may be empty and runs once the top
// bar has landed.
void PlayArea::PanelsSlideIn(float wait, std::function<void()> afterTopBar) {
    mainIconPanel->runAction(act::seq(
        act::delay(wait), act::moveBy(0.3f, {-1000, 0}), act::call([this, afterTopBar = std::move(afterTopBar)] {
            MainThumbEffect();
            const Vec2 p = topBar->position();
            topBar->runAction(act::seq(act::delay(1), act::moveTo(0.2f, {p.x, p.y - 500 + GameLayerPositionY}),
                                       act::call([afterTopBar] {
                                           if (afterTopBar) afterTopBar();
                                       })));
        })));
}

// Mode 1 opens the strip of currentCategory, mode 2 returns to the overview of currentRow; other
// values do nothing. Both members must therefore be set before the call. At x 590 the icon panel
// stands alone, at 460 it has moved left to make room for the item panel.
void PlayArea::MainPenalMove(int mode) {
    if (mode == 1) {
        mainIconPanel->setPosition(designPoint(590, 590));
        mainIconPanel->runAction(act::seq(act::moveTo(0.2f, designPoint(460, 590)), act::call([] {})));
        ThumbEnteryEffect();
    } else if (mode == 2) {
        const CharacterView v = overviewView(currentRow);
        character->runAction(act::together(act::scaleTo(0.3f, v.scale), act::moveTo(0.3f, v.position)));
        mainIconPanel->runAction(
            act::seq(act::moveTo(0.5f, designPoint(590, 590)), act::call([this] { MainThumbEffect(); })));
        subPanel->runAction(act::moveTo(0.5f, subPanelOffScreen()));
    }
}

// Moves the view to the current category and brings in its strip. A category that holds no items
// returns before anything moves, so the strip pointer is not used for the background category,
// which has none.
void PlayArea::ThumbEnteryEffect() {
    const int c = currentCategory;
    if (!isItemCategory(c)) return;
    const float fit = fitScale();
    const CharacterView v = characterViews[c];
    character->runAction(act::together(act::scaleTo(0.3f, v.scale), act::moveTo(0.3f, v.position)));
    // Category 6 enlarges the background to 1.2 times and raises its centre by 200 design units.
    // Opening a different item category puts it back at once, without animation.
    if (c == 6) {
        bgSprite->runAction(act::together(act::scaleTo(0.3f, fit * 1.2f), act::moveTo(0.3f, designPoint(320, 768))));
    } else {
        bgSprite->setPosition(designPoint(320, 568));
        bgSprite->setScale(fit);
    }
    ScrollView* strip = itemStrips[c];
    // The strip shows once the panel is in (0.7 s from here): its thumbnails and badges, and the video
    // sign's second frame, decoded ahead meanwhile.
    auto& textures = Director::get().textures();
    textures.prefetch(picturesUnder(*strip));
    textures.prefetch(ui::videoSignPictures());
    // Touch stays off while the panel travels; the last callback turns it on again after placing
    // the content.
    strip->setTouchEnabled(false);
    subPanel->setPosition(subPanelOffScreen());
    subPanel->runAction(act::seq(
        act::show(), act::call([] { playEffect("Tool Entry & Exit 1.mp3"); }), act::moveTo(0.2f, subPanelInView()),
        act::call([this, strip, fit] {
            // All strips are shrunk, this one included, so that whichever was open before
            // disappears and only the chosen one grows back.
            for (int k = 1; k <= kCategories; ++k)
                if (itemStrips[k]) itemStrips[k]->setScale(0);
            strip->runAction(act::seq(act::delay(0.5f), act::scaleTo(0.1f, fit)));
            // The scroll starts at the far end and runs to offset 0 in one second: content 1200
            // high in a view of 500 starts at -700.
            strip->setContentOffset({0, -(strip->contentSize().height - strip->viewSize().height)});
            strip->setContentOffsetInDuration({0, 0}, 1);
            strip->setTouchEnabled(true);
        })));
}

// Takes the head that was tapped and shows the other: head 1 leads to row 2, head 2 to row 1.
// currentRow changes before MainPenalMove, which reads it for the character's view and again when
// the thumbnails fan out.
void PlayArea::SwitchRow(int head) {
    rowHeads[head]->setVisible(false);
    rowHeads[head == 1 ? 2 : 1]->setVisible(true);
    currentRow = head == 1 ? 2 : 1;
    MainPenalMove(2);
}

// Lights the tapped thumbnail and puts out the other nine. It does not set currentCategory, which
// the caller must have done, since the panel move picks the strip and the view from it.
void PlayArea::OpenCategory(int thumb) {
    for (int i = 1; i <= 10; ++i) mainThumbs[currentRow][i]->setPicture(mainThumbPicture(currentRow, i, i == thumb));
    MainPenalMove(1);
}

// Steps to the next background and wraps from kBackgrounds to 1. An open item strip is put away
// first, which is why the old category is read before currentCategory is overwritten.
void PlayArea::ChangeBackground() {
    const int open = currentCategory;
    if (open != 0 && open != kBackgroundCategory && itemStrips[open]) {
        itemStrips[open]->setTouchEnabled(false);
        subPanel->runAction(act::moveTo(0.2f, subPanelOffScreen()));
        mainIconPanel->runAction(act::moveTo(0.2f, designPoint(590, 590)));
    }
    selectedItem = 0;
    currentCategory = kBackgroundCategory;
    lockTouch(2);
    tapSound();
    ui::pressEffect(mainThumbs[1][10], [this] {
        for (int i = 1; i <= 10; ++i) mainThumbs[1][i]->setPicture(mainThumbPicture(1, i, i == 10));
        ShowBackground(bgIndex >= kBackgrounds ? 1 : bgIndex + 1);
    });
}

// bgIndex changes at once, while bgSprite keeps the old picture until the wipe ends a second
// later. Code that needs the chosen background should read bgIndex.
void PlayArea::ShowBackground(int index) {
    bgIndex = index;
    // The new picture wipes in from the top over the old one, which then takes it.
    auto wipe = ProgressTimer::create(backgroundPicture(index));
    wipe->setType(ProgressTimer::Type::Bar);
    wipe->setPosition(bgSprite->position());
    // No change in x keeps the full width; the midpoint at y 1 fixes the growing bar to the top
    // edge.
    wipe->setBarChangeRate({0, 1});
    wipe->setMidpoint({0, 1});
    wipe->setPercentage(0);
    ProgressTimer* w = bgLayer->add(std::move(wipe), 5);
    // The sprite takes the new picture before the wipe removes itself; the other way round the old
    // background would show again for a moment.
    w->runAction(act::seq(act::progressTo(1, 100), act::call([this, index] { bgSprite->setPicture(backgroundPicture(index)); }),
                          act::call([this] {
                              itemParticles[10]->setPosition(bgSprite->position());
                              itemParticles[10]->resetSystem();
                          }),
                          act::removeSelf()));
}
