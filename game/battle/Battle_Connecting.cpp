/*
 * Plays a fixed 4.6-second show of finding a battle opponent, then swaps in the dressing room.
 * init builds the nodes, draws a random number and avatar for the opponent and starts the
 * slide-in. Up to 1.0 s each step is started by the last action of the step before; from then on
 * one sequence on connectBg calls the rest. The steps work through node pointers that buildNodes,
 * MaskSprite and buildReelAndBars set, so those must run first. Touches only record a point and
 * never alter the timeline.
 */
#include "battle/Battle_Connecting.h"

#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "battle/BattleAvatar.h"
#include "platform/Analytics.h"
#include "platform/CrossPromo.h"
#include "play/PlayArea.h"
#include "play/PlayAreaPictures.h"
#include "ui/Kit.h"

using namespace stage;
using battle::avatarPicture;
using battle::kAvatarCount;

namespace {

constexpr float kReelHeight = 2500;
constexpr float kReelViewHeight = 738;


} // namespace

std::unique_ptr<Scene> Battle_Connecting::createScene() {
    auto scene = Scene::create();
    // The layer joins its scene before it is built, so that its actions and listeners belong to it.
    auto* layer = scene->add(std::make_unique<Battle_Connecting>());
    if (!layer->init()) return nullptr;
    return scene;
}

bool Battle_Connecting::init() {
    if (!Layer::init()) return false;

    // The banner check runs once now and every second while the screen lives.
    GameApp::GetBannerHeight(this);
    runAction(act::repeatForever(act::seq(act::delay(1), act::call([this] { GameApp::GetBannerHeight(this); }))));

    analytics().setScreen("Battle_Connecting", "Battle_Connecting");
    analytics().logEvent("Battle_Connecting");
    crossPromo().hideIconAd();
    crossPromo().showBannerTop();

    // buildNodes comes first: it creates connectLayer, which MaskSprite and buildReelAndBars add
    // to, and oppNumberLabel, which is written just below.
    buildNodes();
    oppNumber = randomInt(1000000, 3000000);
    oppNumberLabel->setString(format("%d", oppNumber));
    // The hole is cut at (525, 300), the point where oppAvatarSlot comes to rest, so the reel
    // later appears where that slot was.
    MaskSprite("Avatar_1.png", designPoint(525, 300), "Cunncting_Bg.png", designPoint(320, 568));
    buildReelAndBars();
    viewStart();

    // Never the player's own avatar.
    do {
        // connected() reads this 4.0 s into the timeline, so drawing it after viewStart is early
        // enough. The loop needs more than one avatar to end: with AvatarSelected at 4, a draw of
        // 4 is thrown away and any other is kept.
        OppositeBattleAvatar = randomInt(1, kAvatarCount);
    } while (OppositeBattleAvatar == AvatarSelected);
    // The dressing room in battle mode follows in 4.6 s.
    Director::get().textures().prefetchForNextScene(play::dressingRoomPictures(true));

    registerInput();
    return true;
}

void Battle_Connecting::buildNodes() {
    const float fs = fitScale();
    connectLayer = addContentLayer(this);

    connectBg = connectLayer->add(ui::sprite("Cunncting_Bg.png", designPoint(320, 568), fs));
    lockTouches(connectBg, 2.5f);

    auto stars = ParticleSystem::create("StarParticle.plist");
    stars->setPosition(designPoint(320, 568));
    stars->setScale(layoutScale());
    connectLayer->add(std::move(stars), 30)->resetSystem();

    connectLayer->add(ui::sprite("BattleConn_Title.png", designPoint(335, 940), fs), 3);
    auto* panel = connectLayer->add(ui::sprite("ConnectingPenal.png", designPoint(320, 695), fs), 3);

    auto status = ui::label("Connecting...", "BRITANIC.TTF", 25, {255, 159, 42});
    status->setPosition(290, 18);
    statusLabel = panel->add(std::move(status), 3);
    statusLabel->runAction(act::repeatForever(act::seq(act::scaleTo(0.5f, 1.2f), act::scaleTo(0.5f, 1.0f))));

    // The player's pieces wait 1000 units to the left; viewStart moves them to the same design
    // points without the offset, so a place changed here must change there too.
    myAvatar = connectLayer->add(ui::sprite(avatarPicture(AvatarSelected), designPoint(130, 575) - Vec2(1000, 0), fs), 3);
    myIdPlate = connectLayer->add(ui::sprite("UserIdSprite.png", designPoint(130, 450) - Vec2(1000, 0), fs), 4);
    auto myNumber = ui::label(format("%d", UserUd), "BRITANIC.TTF", 25, {255, 255, 255});
    myNumber->setPosition(100, 25);
    myIdPlate->add(std::move(myNumber), 3);

    versusMark = connectLayer->add(ui::sprite("BattleConn_VS.png", designPoint(325, 375), fs * 2), 4);
    versusMark->setVisible(false);

    oppAvatarSlot = connectLayer->add(ui::sprite("Avatar_1.png", designPoint(525, 300) + Vec2(1000, 0), fs), 3);
    oppIdPlate = connectLayer->add(ui::sprite("UserIdSprite.png", designPoint(525, 170) + Vec2(1000, 0), fs), 4);
    auto oppNumberText = ui::label("0", "BRITANIC.TTF", 25, {255, 255, 255});
    oppNumberText->setPosition(100, 25);
    oppNumberLabel = oppIdPlate->add(std::move(oppNumberText), 3);

    // Waits 500 units below its place. Its label already reads START IN 3, so the sequence in
    // reelShows has only 2 and 1 left to write.
    startPanel = connectLayer->add(ui::sprite("BettleStart_Panle.png", designPoint(320, 75) - Vec2(0, 500), fs), 4);
    auto start = ui::label(format("START IN %d", 3), "BRITANIC.TTF", 50, {89, 73, 248});
    start->setPosition(ui::half(startPanel->contentSize()));
    startLabel = startPanel->add(std::move(start), 3);
}

void Battle_Connecting::MaskSprite(const std::string& maskPicture, Vec2 maskPosition, const std::string& picture,
                                   Vec2 position) {
    auto mask = Sprite::create(maskPicture);
    mask->setPosition(maskPosition);
    auto copy = Sprite::create(picture);
    copy->setPosition(position);

    if (avatarWindow) {
        connectLayer->removeChild(avatarWindow, true);
        avatarWindow = nullptr;
    }
    auto clip = ClippingNode::create(std::move(mask));
    // Inverted, the mask marks where the copy is left out. With threshold 0 the picture's
    // transparent surround cuts nothing away, so the hole has the avatar's outline and not its
    // rectangle.
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->addChild(std::move(copy));
    // Order 2 puts the copy above the reel's panel at 0 and below the avatars, plates and bars at
    // 3 and 4.
    avatarWindow = connectLayer->add(std::move(clip), 2);
}

void Battle_Connecting::buildReelAndBars() {
    sidePanel = connectLayer->add(ui::sprite("MD_Side_Panel.png", designPoint(567, 395), 1), 0);
    sidePanel->setOpacity(1);
    sidePanel->setVisible(false);

    auto reel = ScrollView::create(Size(200, kReelViewHeight));
    reel->setContentSize(Size(sidePanel->contentSize().width, kReelHeight));
    reel->setAnchorPoint({0, 0});
    reel->setDirection(ScrollView::Direction::Vertical);
    reel->setPosition(0, 85);
    // The reel opens at its top end: the offset is -(2500 - 738) = -1762, so content from 1762 to
    // 2500 is in view, with the centres of avatars 1 (2000) and 2 (1875). Moving the offset to 0
    // in reelSpins runs the rest past, down to avatar 15 at 250.
    reel->setContentOffset({0, -(kReelHeight - kReelViewHeight)});
    reel->setTouchEnabled(false);
    avatarReel = sidePanel->add(std::move(reel), 20);
    const float contentWidth = avatarReel->contentSize().width;
    for (int k = 1; k <= kAvatarCount; ++k) {
        auto a = Sprite::create(format("Avatar_%d.png", k));
        a->setPosition(contentWidth * 0.5f - 45, 2000 - 125.0f * (k - 1));
        reelAvatars[k] = avatarReel->addContent(std::move(a));
    }

    // Entry 0 is a filler so that bars and fills are numbered 1 and 2: 1 for the player on the
    // left, 2 for the opponent on the right.
    const Vec2 barPlaces[3] = {{}, designPoint(130, 495), designPoint(525, 217)};
    for (int i = 1; i <= 2; ++i) {
        auto bar = Sprite::create("Connect_Progress_1.png");
        bar->setPosition(barPlaces[i]);
        bar->setScale(0, 1);
        progressBars[i] = connectLayer->add(std::move(bar), 3);
        auto fill = ProgressTimer::create(Sprite::create(format("Connect_Progress_%d.png", 2)));
        fill->setType(ProgressTimer::Type::Bar);
        fill->setMidpoint({0, 1});
        fill->setBarChangeRate({1, 0});
        fill->setPercentage(0);
        fill->setPosition(ui::half(progressBars[i]->contentSize()));
        progressFills[i] = progressBars[i]->add(std::move(fill));
    }

    // Hangs below the bottom edge; it shows only when the view is squeezed for a banner.
    ui::addBottomStrip(this);
}

void Battle_Connecting::registerInput() {
    TouchListener touches;
    auto record = [this](const Touch& t) {
        if (isTouchLocked(connectBg)) return;
        touchPoint = convertToNodeSpace(t.location);
    };
    touches.began = [record](const Touch& t) {
        record(t);
        // Taking each touch keeps the moved and ended calls coming, so a touch begun under the 2.5
        // s lock is still recorded once the lock runs out.
        return true;
    };
    touches.moved = record;
    touches.ended = record;
    auto& dispatcher = Director::get().dispatcher();
    dispatcher.addTouchListener(this, std::move(touches));

    // The host asks whether to quit; the search goes on behind its dialog.
    KeyListener keys;
    keys.released = [](KeyCode k) {
        if (k == KeyCode::Back) NativeBridge::getInstance()->ExitGame();
    };
    dispatcher.addKeyListener(this, std::move(keys));
    dispatcher.setEnabled(true);
}

// 0 s: the player and the opponent's slot slide in.
void Battle_Connecting::viewStart() {
    myAvatar->runAction(act::easeBackOut(act::moveTo(0.5f, designPoint(130, 575))));
    myIdPlate->runAction(act::easeBackOut(act::moveTo(0.5f, designPoint(130, 450))));
    playEffect("Panel Exit.mp3");
    oppAvatarSlot->runAction(act::seq(act::easeBackOut(act::moveTo(0.5f, designPoint(525, 300))),
                                      act::call([this] { barsIn(); })));
}

// 0.5 s: the bars open and the versus mark lands.
void Battle_Connecting::barsIn() {
    for (int i = 1; i <= 2; ++i) progressBars[i]->runAction(act::easeBackOut(act::scaleTo(0.5f, 1, 1)));
    playEffect("BonuseSFX.mp3");
    versusMark->setVisible(true);
    versusMark->runAction(act::seq(act::scaleTo(0.5f, 1, 1), act::call([this] { reelShows(); })));
}

// 1.0 s: the reel shows through the avatar window; the background carries the rest of the timeline.
void Battle_Connecting::reelShows() {
    oppAvatarSlot->setVisible(false);
    sidePanel->setVisible(true);
    // The delays add up from 1.0 s, where this step starts. START IN 3 stands from 4.2 s to 4.4 s,
    // 2 until 4.5 s and 1 until 4.6 s; a changed delay shifts every later step.
    connectBg->runAction(act::seq(act::delay(1.0f), act::call([this] { reelSpins(); }),  // 2.0 s
                                  act::delay(2.0f), act::call([this] { connected(); }),  // 4.0 s
                                  act::delay(0.2f), act::call([this] { startCount(); }), // 4.2 s
                                  act::delay(0.2f), act::call([this] { startLabel->setString("START IN 2"); }),
                                  act::delay(0.1f), act::call([this] { startLabel->setString("START IN 1"); }),
                                  act::delay(0.1f), act::call([this] { enterDressingRoom(); })));  // 4.6 s
}

// 2.0 s: the bars fill to different random lengths while the avatars pass the window.
void Battle_Connecting::reelSpins() {
    progressFills[1]->runAction(act::progressFromTo(2.0f, 0, float(randomInt(80, 90))));
    progressFills[2]->runAction(act::progressFromTo(2.0f, 0, float(randomInt(60, 80))));
    avatarReel->setContentOffsetInDuration({0, 0}, 2.0f);
    Director::get().audio().playEffect("SpineSFX.mp3", true, 1, 0, 1);
}

// 4.0 s: the opponent is "found".
void Battle_Connecting::connected() {
    // Stopping comes before playing: the spin sound was started looping and would run on, and the
    // other order would cut off the new effect too.
    Director::get().audio().stopAllEffects();
    playEffect("LevelIncreaseSFX.mp3");
    statusLabel->setString("Connected");
    statusLabel->setTextColor({0, 255, 0, 255});
    oppIdPlate->runAction(act::easeBackOut(act::moveTo(0.5f, designPoint(525, 170))));
    // The slot comes back at the spot where it was hidden, now with the drawn avatar. Where the
    // reel stopped has no say in it.
    sidePanel->setVisible(false);
    oppAvatarSlot->setVisible(true);
    oppAvatarSlot->setPicture(avatarPicture(OppositeBattleAvatar));
}

// 4.2 s: the start panel drops in and pulses.
void Battle_Connecting::startCount() {
    const float fs = fitScale();
    startPanel->setPosition(designPoint(320, 75));
    // Three pulses of 0.2 s take 0.6 s, but the dressing room is due 0.4 s from here, so about two
    // are done when the screen is replaced.
    startPanel->runAction(act::repeat(act::seq(act::scaleTo(0.1f, fs * 0.9f), act::scaleTo(0.1f, fs)), 3));
}

// 4.6 s: the dressing room in battle mode replaces this screen.
void Battle_Connecting::enterDressingRoom() {
    // Set before createScene, so that the flag is already down while the dressing room is built.
    // If that yields no scene, this screen stays.
    Playsingal = false;
    if (auto scene = PlayArea::createScene()) Director::get().replaceScene(std::move(scene));
}

std::vector<std::string> Battle_Connecting::openingPictures() {
    // Keep this list in step with the build methods: a picture they use but that is absent here is
    // not decoded ahead. Avatar_1.png, used as the mask, comes in with the loop.
    std::vector<std::string> out = {"Cunncting_Bg.png", "BattleConn_Title.png", "ConnectingPenal.png",
                                    "UserIdSprite.png", "BattleConn_VS.png", "BettleStart_Panle.png",
                                    "MD_Side_Panel.png", "Connect_Progress_1.png", "Connect_Progress_2.png",
                                    ParticleSystem::pictureOf("StarParticle.plist")};
    // The reel passes every avatar, the player's and the opponent's among them.
    for (int k = 1; k <= kAvatarCount; ++k) out.push_back(avatarPicture(k));
    return ui::withBottomStrip(std::move(out));
}
