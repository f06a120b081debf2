// The category panels: opening a category, tapping it again, the row switch, category 6's background
// move and the background cycle.
#include "support/play_support.h"

using namespace stage;

using PlayPanels = PlayFixture;

// Item strips are told apart by scale alone: the opened one stands at fitScale() and the others
// stay at 0. Opening a category also slides the main icon panel from its home x of 590 to 460,
// next to the sub panel.
TEST_F(PlayPanels, OpeningACategoryBringsItsStripAndMovesTheCharacter) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(4);
    EXPECT_EQ(p->currentCategory, 4);
    EXPECT_EQ(p->selectedItem, 0);
    EXPECT_EQ(p->subPanel->position(), p->subPanelInView());
    EXPECT_EQ(p->mainIconPanel->position(), designPoint(460, 590));
    EXPECT_EQ(p->character->position(), designPoint(140, -388));
    EXPECT_FLOAT_EQ(p->character->scale(), 0.98f);
    // The suffix _2 marks the open category's thumbnail and _1 a closed one, so 4 has changed and
    // its neighbour 3 has not.
    EXPECT_EQ(p->mainThumbs[1][4]->picture(), "DressupPenalThumb_4_2.png");
    EXPECT_EQ(p->mainThumbs[1][3]->picture(), "DressupPenalThumb_3_1.png");
    EXPECT_FLOAT_EQ(p->itemStrips[4]->scale(), fitScale());
    EXPECT_EQ(p->itemStrips[5]->scale(), 0);
    EXPECT_TRUE(p->itemStrips[4]->isTouchEnabled());
    // A strip is built with its top in view, at a negative offset. Items stack upward, so item 0
    // lies at the bottom, and offset (0, 0) means the strip has scrolled down to it. That scroll
    // needs this extra second.
    h->wait(1);
    EXPECT_EQ(p->itemStrips[4]->contentOffset(), Vec2(0, 0));
    EXPECT_GE(soundCount("Tool Entry & Exit 1.mp3"), 1);
}

TEST_F(PlayPanels, TappingTheOpenCategoryAgainDoesNothing) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    // One category from each row. Categories above 10 sit in row 2 under c - 10, so 14 is
    // mainThumbs[2][4], while 5 is mainThumbs[1][5].
    for (int c : {5, 14}) {
        openCategory(c);
        h->wait(1);
        // Taken after the strip has settled, so the sounds of the opening are already counted and
        // any new one must come from the second tap.
        const size_t sounds = h->audio().calls().size();
        const Vec2 panel = p->subPanel->position();
        tapNode(p->mainThumbs[c > 10 ? 2 : 1][c > 10 ? c - 10 : c]);
        // An accepted tap turns the lock on at once, so a lock still off right after the tap shows
        // that it was refused and not merely slow.
        EXPECT_FALSE(p->isTouchLockOn()) << c;
        EXPECT_EQ(h->audio().calls().size(), sounds) << c;
        h->wait(1);
        EXPECT_EQ(p->currentCategory, c);
        EXPECT_EQ(p->subPanel->position(), panel);
    }
}

TEST_F(PlayPanels, CategorySixMovesTheBackgroundAndOthersPutItBack) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(6);
    // Category 6 lifts the background by 200 design units, from y 568 to 768, and enlarges it by a
    // fifth.
    EXPECT_EQ(p->bgSprite->position(), designPoint(320, 768));
    EXPECT_FLOAT_EQ(p->bgSprite->scale(), fitScale() * 1.2f);
    EXPECT_EQ(p->character->position(), designPoint(190, 1000));
    // Goes straight from 6 to 7 without closing anything in between, so opening the next category
    // must itself put the background back.
    openCategory(7);
    EXPECT_EQ(p->bgSprite->position(), designPoint(320, 568));
    EXPECT_FLOAT_EQ(p->bgSprite->scale(), fitScale());
}

TEST_F(PlayPanels, SwitchingRowsWithACategoryOpenClosesItAndShowsTheFace) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(8);
    tapNode(p->rowHeads[1]);
    // The open category is cleared by the tap itself, before any of the row animation has run.
    EXPECT_EQ(p->currentCategory, 0);
    // The row head locks for 3 s.
    h->wait(2.9);
    EXPECT_TRUE(p->isTouchLockOn());
    // Each head leads to the other row: rowHeads[1] shows while row 1 is in view and hides once
    // row 2 is there, where rowHeads[2] takes its place.
    EXPECT_EQ(p->currentRow, 2);
    EXPECT_FALSE(p->rowHeads[1]->isVisible());
    EXPECT_TRUE(p->rowHeads[2]->isVisible());
    EXPECT_EQ(p->subPanel->position(), p->subPanelOffScreen());
    EXPECT_EQ(p->mainIconPanel->position(), designPoint(590, 590));
    // With no category open, the makeup row keeps the close view, the same place and scale that
    // category 4 uses. The outfit row returns to the small full figure at 0.38, checked at the
    // end.
    EXPECT_EQ(p->character->position(), designPoint(140, -388));
    EXPECT_FLOAT_EQ(p->character->scale(), 0.98f);
    // Passes the end of the 3 s lock, so the thumbnails are at rest and the tap on the other head
    // below is not refused.
    h->wait(0.5);
    // The makeup row, made at (0, 0), has fanned out to the shared places; the outfit row is folded away.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(p->mainThumbs[2][i]->position(), p->mainThumbSlots[i]) << i;
        EXPECT_FLOAT_EQ(p->mainThumbs[2][i]->scale(), fitScale()) << i;
        EXPECT_EQ(p->mainThumbs[2][i]->picture(), stage::format("MakeupPenalThumb_%d_1.png", i));
        EXPECT_EQ(p->mainThumbs[1][i]->scale(), 0) << i;
        // A folded row gathers at the two middle places: thumbnails 1 to 5 go to place 5 and 6 to
        // 10 to place 6. Thumbnail 2 ends at place 5, thumbnail 9 at place 6.
        EXPECT_EQ(p->mainThumbs[1][i]->position(), p->mainThumbSlots[i <= 5 ? 5 : 6]) << i;
    }
    // And back: the outfit overview.
    tapNode(p->rowHeads[2]);
    h->wait(3.5);
    EXPECT_EQ(p->currentRow, 1);
    EXPECT_EQ(p->character->position(), designPoint(190, 525));
    EXPECT_FLOAT_EQ(p->character->scale(), 0.38f);
}

TEST_F(PlayPanels, TheFirstSwitchFansTheMakeupRowOutFromTheMiddle) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    tapNode(p->rowHeads[1]);
    // Press 0.2 s, panel home 0.5 s: the row animation starts about 0.7 s after the tap and places every
    // thumbnail of the new row at place 5 or 6 at once.
    h->wait(0.8);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(p->mainThumbs[2][i]->position(), p->mainThumbSlots[i <= 5 ? 5 : 6]) << i;
        // While the row fans out its thumbnails all carry the _2 picture, which otherwise marks an
        // open category. They are back to _1 once the row is at rest.
        EXPECT_EQ(p->mainThumbs[2][i]->picture(), stage::format("MakeupPenalThumb_%d_2.png", i));
    }
    // The raised global order lasts only for the animation and must be back at 0 afterwards.
    EXPECT_EQ(p->mainThumbs[2][5]->globalZOrder(), 1);
    h->wait(3);
    EXPECT_EQ(p->mainThumbs[2][5]->globalZOrder(), 0);
}

TEST_F(PlayPanels, TheBackgroundCyclesThroughAllTwentySevenAndWraps) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    // The room opens on background 1, so the first tap shows 2. The 26th tap (n = 27) shows the
    // last one and the 27th (n = 28) wraps to 1. The checks are ASSERTs because one missed tap
    // would put the following steps off by one as well.
    for (int n = 2; n <= 28; ++n) {
        tapNode(p->mainThumbs[1][10]);
        h->wait(2.1);
        const int expect = n == 28 ? 1 : n;
        ASSERT_EQ(p->currentLook().background(), expect);
        ASSERT_EQ(p->bgSprite->picture(), stage::format("PlayAreaBg_%d.png", expect));
    }
    // Category 10 has no item strip. Its thumbnail moves the background on with each tap, unlike
    // the other categories, where a second tap does nothing.
    EXPECT_EQ(p->currentCategory, 10);
    EXPECT_EQ(p->mainThumbs[1][10]->picture(), "DressupPenalThumb_10_2.png");
    // The wipe nodes are gone after each change.
    int wipes = 0;
    // Counted after 27 changes, so even one node left behind by a single change would show.
    for (const auto& c : p->bgLayer->children())
        if (std::string(c->kind()) == "progress") ++wipes;
    EXPECT_EQ(wipes, 0);
}

TEST_F(PlayPanels, ChangingTheBackgroundClosesAnOpenCategoryAndItemTapsStop) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(4);
    tapNode(p->mainThumbs[1][10]);
    h->wait(2.1);
    EXPECT_EQ(p->currentCategory, 10);
    EXPECT_EQ(p->subPanel->position(), p->subPanelOffScreen());
    EXPECT_EQ(p->mainIconPanel->position(), designPoint(590, 590));
    EXPECT_FALSE(p->itemStrips[4]->isTouchEnabled());
    EXPECT_EQ(p->currentLook().background(), 2);
    // A tap on an item of the strip that went, wherever it is now, changes nothing.
    DressupSetItem[4] = 7;
    // Calls the touch handler directly, with the press set to the same point as the release. Item
    // 2 is aimed at while 7 is stored, so a tap that got through would show as a changed value.
    const Vec2 w = centre(p->itemThumbs[4][2]);
    p->touchDownPoint = p->convertToNodeSpace(w);
    p->ItemTouchEnded(w);
    h->wait(1);
    EXPECT_EQ(DressupSetItem[4], 7);
    EXPECT_FALSE(p->isTouchLockOn());
}

TEST_F(PlayPanels, ThePurgesBeforeTheThumbnailTestsKeepThePicturesOnScreen) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(2);
    tapItem(3, 1);
    // What is on screen now, down to the texture objects.
    std::vector<std::pair<Sprite*, const Texture*>> shown;
    // Covers the background, the character, a worn item, an overlay, a makeup layer and two
    // thumbnails. Only raw texture pointers are kept, so the test does not itself hold a texture
    // that the purge would otherwise drop.
    for (Sprite* s : {p->bgSprite, p->character, p->rig.layer(2), p->rig.overlay(2), p->rig.layer(11),
                      p->mainThumbs[1][2], p->itemThumbs[2][3]})
        shown.push_back({s, s->texture().get()});
    const size_t cached = Director::get().textures().size();
    tapNode(p->mainThumbs[1][5]);
    // The purge happens within the tap. The cache must shrink, or the checks below would pass
    // without anything having been purged.
    EXPECT_LT(Director::get().textures().size(), cached);
    for (auto& [s, tex] : shown) {
        EXPECT_EQ(s->texture().get(), tex) << s->picture();
        EXPECT_FALSE(s->texture()->isMissing()) << s->picture();
    }
    h->wait(2.1);
    EXPECT_EQ(p->currentCategory, 5);
    // Opening category 5 leaves item 3 of category 2 on the character.
    EXPECT_EQ(p->wornPicture(2), "DressupItem_2_3.png");
}
