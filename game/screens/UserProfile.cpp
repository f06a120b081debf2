/*
 * Shows the player's avatar, coins, level, tag and statistics, and lets the player change the
 * avatar in a popup. init builds everything at once, with the popup parked out of view, and
 * applies the level rule to labels that already exist. Each touch passes through onTouchBegan,
 * which checks the lock on the background first, then the open popup, then the screen's own
 * buttons. Level and avatar changes are written to the store and read back, so what is shown
 * follows the stored values.
 */
#include "screens/UserProfile.h"

#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/CrossPromo.h"
#include "screens/ScreenKit.h"

using namespace stage;
using ui::hitsEnabled;
using ui::sprite;

namespace {

constexpr Color3B kInk{122, 110, 250};
// The highest tag number with a picture; tagPicture clamps into 1 to 13, so a stray value still
// names a file.
constexpr int kTags = 13;

std::unique_ptr<Label> profileLabel(const std::string& text, float size, Vec2 pos) {
    return ui::label(text, "BRITANIC.TTF", size, kInk, pos);
}

// The stored avatar may have been edited by hand: outside 1..12 it names no picture and no grid cell,
// so every use clamps it while the stored value stays as it is.
int shownAvatar() { return clampIndex(AvatarSelected, 1, UserProfile::kAvatars); }
std::string tagPicture(int tag) { return format("Profile_Tag_%d.png", clampIndex(tag, 1, kTags)); }

// Takes n from 1 to 12, filling rows of four from the top left. For n = 6 the column is 5 % 4 = 1
// and the row 5 / 4 = 1, giving design point (250, 565). Any other n could index outside the
// arrays, so callers clamp first.
Vec2 avatarCell(int n) {
    static constexpr float xs[4] = {125, 250, 375, 500};
    static constexpr float ys[3] = {700, 565, 430};
    return designPoint(xs[(n - 1) % 4], ys[(n - 1) / 4]);
}

} // namespace

std::unique_ptr<Scene> UserProfile::createScene() { return ui::makeScene<UserProfile>(); }

bool UserProfile::init() {
    if (!Layer::init()) return false;
    const float fs = fitScale();

    crossPromo().removeRewardListener();
    crossPromo().hideIconAd();

    contentLayer = addContentLayer(this);
    background = contentLayer->add(sprite("LS_BG.png", designPoint(320, 568), fs));
    lockTouches(background, 1);
    auto stars = ParticleSystem::create("LvlStarParticle1.plist");
    stars->setPosition(designPoint(320, 568));
    stars->setScale(layoutScale());
    starParticles = contentLayer->add(std::move(stars), 30);
    starParticles->resetSystem();
    panel = contentLayer->add(sprite("Profile_Popup.png", designPoint(320, 568), fs));
    closeButton = contentLayer->add(sprite("BtnClose.png", designPoint(585, 960), fs));
    profileAvatar = contentLayer->add(sprite(format("Avatar_P_%d.png", shownAvatar()), designPoint(167, 835), fs));
    // A child of the avatar, so its position is in the avatar's own coordinates and it stays with
    // the avatar. The hit test still works, because it converts the touch into the parent's space.
    editIcon = profileAvatar->add(sprite("Avatar_Edit.png", {profileAvatar->contentSize().width * 0.5f, -20}, fs));
    coinLabel = contentLayer->add(profileLabel("100", 35, designPoint(405, 755)));
    coinLabel->setString(format("%d", TotalCoin));
    levelLabel = contentLayer->add(profileLabel(format("%d", CurrentLevel), 30, designPoint(455, 895)));

    // Tag 0 (or below, from a hand-edited store) shows tag 1; 13 and above show 13. Not saved.
    if (AvatarTagSelected <= 0) AvatarTagSelected = 1;
    if (AvatarTagSelected >= kTags) AvatarTagSelected = kTags;
    profileTag = contentLayer->add(sprite(tagPicture(AvatarTagSelected), designPoint(390, 850), fs));

    // Must come after levelLabel and profileTag are made, because the rule writes to both.
    applyLevelRule();
    buildStatistics();
    buildAvatarPopup();
    ui::addBottomStrip(this);

    TouchListener touches;
    // onTouchBegan does all the work; moved and ended are deliberately empty handlers.
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    touches.moved = [](const Touch&) {};
    touches.ended = [](const Touch&) {};
    ui::listenForTouches(this, std::move(touches));
    // The back key does nothing here.
    KeyListener keys;
    keys.released = [](KeyCode) {};
    Director::get().dispatcher().addKeyListener(this, std::move(keys));
    return true;
}

// The early levels come from battles won: two wins a level up to 14 wins, then fixed steps at 18 and 22.
// From 23 wins on the dressing room's own bookkeeping decides and this screen only shows it.
void UserProfile::applyLevelRule() {
    const int wins = countBattleWin;
    // With no wins the level and tag stay as init built them, and nothing is written.
    if (wins <= 0) return;
    model::Progress tallies = progress();
    tallies.reload(Tally::Level);
    tallies.reload(Tally::LevelTag);

    // The screen then shows what the store holds.
    auto save = [&tallies](int value) {
        playOnUnsaved(tallies.set(Tally::Level, value));
        playOnUnsaved(tallies.set(Tally::LevelTag, value));
        tallies.reload(Tally::Level);
        tallies.reload(Tally::LevelTag);
    };
    // Changes only the label and the tag picture; storing is left to save, so a branch can show
    // without writing.
    auto show = [this](const std::string& level, int tag) {
        levelLabel->setString(level);
        profileTag->setPicture(tagPicture(tag));
    };

    // Integer division drops the odd win: 9 wins give level 4 and tag 4, and 14 wins give 7, the
    // last value of this rule.
    const int half = wins / 2;
    // One win halves to 0, which has no tag picture, so tag 1 is shown while 0 is stored.
    if (wins == 1) {
        show(format("Level: %d", half), 1);
        save(0);
    } else if (wins <= 14) {
        show(format("Level: %d", half), half);
        save(half);
    } else if (wins <= 17) {
        // At 15 to 17 wins nothing is stored; the current level and tag are shown until the step
        // at 18.
        show(format("%d", CurrentLevel), AvatarTagSelected);
    } else if (wins <= 21) {
        show("Level: 8", 8);
        save(8);
    } else if (wins == 22) {
        show("Level: 9", 9);
        save(9);
    } else {
        show(format("Level: %d", CurrentLevel), AvatarTagSelected >= kTags ? kTags : AvatarTagSelected);
    }
}

// With no single-player games the average is "0", which avoids dividing by zero. Otherwise the
// fraction is dropped: 250 points over 4 games show as 62.
void UserProfile::buildStatistics() {
    // Counts come from the store; a wide division keeps a hand-edited pair from trapping.
    const std::string average =
        SingalPlayerGamePlay == 0 ? std::string("0")
                                  : format("%lld", (long long)AverageScoreCount / (long long)SingalPlayerGamePlay);
    // The first three rows are the single-player figures, the last three the multiplayer ones. A
    // row's index is also its index in statLabels.
    const struct {
        std::string text;
        float size;
        Vec2 pos;
    } rows[6] = {
        {format("%d", SingalPlayerGamePlay), 30, designPoint(425, 595)},
        {average, 30, designPoint(425, 540)},
        {format("%d", SingalPlayerEarnCoin), 30, designPoint(425, 485)},
        {format("%d", MultiPlayerGamePlay), 28, designPoint(455, 335)},
        {format("%d", countBattleWin), 28, designPoint(455, 278)},
        {format("%d", MultiPlayerEarnCoin), 28, designPoint(455, 222)},
    };
    for (int i = 0; i < 6; ++i) statLabels[i] = contentLayer->add(profileLabel(rows[i].text, rows[i].size, rows[i].pos));
}

// The avatars and the save button start at opacity 254, which looks solid but fails hitsEnabled,
// since that asks for exactly 255. They stay dead to touches until the popup has first slid in.
// Slot 0 of avatars remains null, so indexes match the picture numbers.
void UserProfile::buildAvatarPopup() {
    avatarPopup = screens::addParkedPopup(this, 5, &avatarDim);
    avatarPanel = avatarPopup->add(sprite("Avtar_Popup.png", designPoint(320, 559)));
    for (int n = 1; n <= kAvatars; ++n) {
        avatars[n] = avatarPopup->add(sprite(format("Avatar_%d.png", n), avatarCell(n)));
        avatars[n]->setOpacity(254);
    }
    saveButton = avatarPopup->add(sprite("Avtar_SaveBtn.png", designPoint(320, 290)));
    saveButton->setOpacity(254);
    // The marker sits 40 units below the chosen avatar. The clamp matters here: a stored 0 would
    // pick the null slot.
    selectionMarker = avatarPopup->add(sprite("Avtar_Selected.png", avatars[shownAvatar()]->position() - Vec2(0, 40)));
}

// The flag is set before the slide starts, so later touches go to the popup and not to the buttons
// beneath. The lock of 0.6 covers the 0.5 s slide, and the controls are enabled only in the
// arrival callback.
void UserProfile::AvatarPopupOpen() {
    avatarPopupOpen = true;
    playEffect("pop up Window open.mp3");
    lockTouches(background, 0.6f);
    screens::slideIn(avatarPopup, [this] {
        avatarDim->runAction(act::fadeTo(0.5f, 255));
        for (int n = 1; n <= kAvatars; ++n) avatars[n]->setOpacity(255);
        saveButton->setOpacity(255);
    });
}

// Returns true in every case, so the layer claims each touch even when it hits nothing or the lock
// is on.
bool UserProfile::onTouchBegan(const Touch& touch) {
    if (isTouchLocked(background)) return true;
    if (avatarPopupOpen) {
        touchAvatarPopup(touch);
        return true;
    }
    if (hitsEnabled(closeButton, touch)) {
        playEffect("TapSFX4.mp3");
        lockTouches(background, 1.5f);
        // The scene is popped only after the squash, 3 x 0.15 = 0.45 s. The callback captures
        // nothing, so no member of this screen is used after the pop. The icon ad hidden by init
        // is asked for again for the screen below.
        closeButton->runAction(ui::squash(0.15f, 0.15f, 0.15f, 1.05f, 0.98f, [] {
            Director::get().popScene();
            crossPromo().showIconAd(viewPoint(543, 0).x, viewPoint(0, 110).y, 100, 100);
        }));
    } else if (hitsEnabled(editIcon, touch)) {
        tapSound();
        lockTouches(background, 1.5f);
        editIcon->runAction(ui::squash(0.15f, 0.15f, 0.15f, 1.05f, 0.98f, [this] { AvatarPopupOpen(); }));
    }
    return true;
}

void UserProfile::touchAvatarPopup(const Touch& touch) {
    if (hitsEnabled(saveButton, touch)) {
        tapSound();
        avatarDim->runAction(act::fadeTo(0.6f, 0));
        // The press takes 2 x 0.3 s and the slide 0.5 s, 1.1 s in all, which fits in the lock of
        // 1.5. avatarPopupOpen is cleared only when the slide has ended, so the screen's buttons
        // stay out of reach until then.
        lockTouches(background, 1.5f);
        saveButton->runAction(ui::press(0.3f, 0.8f, 1.0f, [this] {
            playEffect("pop up Window close.mp3");
            screens::slideOut(avatarPopup, [this] { avatarPopupOpen = false; });
        }));
    }
    // The same touch also picks an avatar: the choice is stored at once, the save button only closes.
    for (int n = 1; n <= kAvatars; ++n) {
        // The first avatar hit wins: the break below ends the search, so one touch never stores
        // two choices.
        if (!hitsEnabled(avatars[n], touch)) continue;
        playEffect("TapSFX11.mp3");
        avatars[n]->runAction(ui::press(0.3f, 0.9f, 1.0f));
        selectionMarker->setPosition(avatars[n]->position() - Vec2(0, 40));
        auto* bridge = NativeBridge::getInstance();
        playOnUnsaved(bridge->SetSavedInt(keys::AvatarSelected, n));
        // Read back from the store instead of set to n, so the picture on the profile shows the
        // value that was kept.
        AvatarSelected = bridge->GetSavedInt(keys::AvatarSelected);
        profileAvatar->setPicture(format("Avatar_P_%d.png", shownAvatar()));
        break;
    }
}

// Uses the same clamping helpers as init, so an out-of-range stored avatar or tag leads to the
// same file name in both places.
std::vector<std::string> UserProfile::openingPictures() {
    std::vector<std::string> out = {"LS_BG.png", "Profile_Popup.png", "BtnClose.png",
                                    format("Avatar_P_%d.png", shownAvatar()), "Avatar_Edit.png",
                                    tagPicture(AvatarTagSelected), ParticleSystem::pictureOf("LvlStarParticle1.plist"),
                                    // The avatar popup waits hidden from the start.
                                    "Avtar_Popup.png", "Avtar_SaveBtn.png", "Avtar_Selected.png"};
    for (int n = 1; n <= kAvatars; ++n) out.push_back(format("Avatar_%d.png", n));
    return ui::withBottomStrip(std::move(out));
}
