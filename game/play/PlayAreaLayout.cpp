// Building the dressing room: the node tree in its draw order, the entry calls to analytics and ads, and
// the single-player entry sequence. Battle mode adds its nodes through the battle section.
#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/Analytics.h"
#include "play/PlayArea.h"
#include "play/PlayAreaKit.h"
#include "screens/LoadingScreen.h"

using namespace stage;
using namespace play;

// Builds the dressing room once per scene. createScene adds the layer to a new scene and runs
// init, which sets counters and tables and then creates nodes, parents before children. The bars
// and side panels are parked off screen and most thumbnails start at scale 0, so the panel
// animations can bring them in later. The arrays filled here (itemStrips, itemBadges,
// mainThumbSlots, characterViews, itemParticles) are what the tap, panel and lookbook code work on
// afterwards. Popups come after the main nodes, then the entry sequence, and the touch listener
// last.
PlayArea::PlayArea() = default;

PlayArea::~PlayArea() {
    // The ad service keeps a plain pointer to its listener; a scene that goes must not stay behind.
    crossPromo().forgetListener(static_cast<RewardAdListener*>(this));
}

std::unique_ptr<Scene> PlayArea::createScene() {
    auto scene = Scene::create();
    auto layer = std::make_unique<PlayArea>();
    // The layer joins its scene before it is built, so that its actions and listeners belong to it.
    PlayArea* raw = scene->add(std::move(layer));
    // When init fails, the local scene is destroyed on return together with the half-built layer
    // it owns, and the caller gets null.
    if (!raw->init()) return nullptr;
    return scene;
}

namespace {

// One item strip: thumbnails stacked upward from the bottom, each with its lock badge.
void buildStrip(PlayArea& p, int c) {
    const Size panel = p.subPanel->contentSize();
    auto strip = ScrollView::create(Size(panel.width, panel.height - 15));
    ScrollView* s = p.subPanel->add(std::move(strip));
    p.itemStrips[c] = s;
    const model::Wardrobe owned = wardrobe();
    float h = 40;
    for (int l = 0; l <= p.itemCount[c]; ++l) {
        auto thumbNode = Sprite::create(itemThumbPicture(c, l));
        Sprite* thumb = thumbNode.get();
        const Size ts = thumb->contentSize();
        thumb->setPosition(panel.width * 0.5f, h + ts.height * 0.5f);
        s->addContent(std::move(thumbNode));
        p.itemThumbs[c][l] = thumb;
        Sprite* badge;
        // The bare item 0 carries a coin badge that is never shown.
        if (catalogue::lockOf(l) != catalogue::Lock::Video) {
            badge = addSprite(thumb, "ThumbCoinPenal.png", {ts.width * 0.5f, 0}, 1);
            const Size bs = badge->contentSize();
            p.priceLabels[c][l] = addLabel(badge, format("%d", p.itemPrice[l]), "BRITANIC.TTF", 20,
                                           {bs.width * 0.5f + 10, bs.height * 0.5f});
        } else {
            badge = addSprite(thumb, "ThumbCoinPenal_1.png", {ts.width * 0.5f, 0}, 1);
            const Size bs = badge->contentSize();
            Sprite* sign = addSprite(badge, "TimeUPPopupBtnAnm_1.png", {bs.width * 0.5f, bs.height * 0.5f + 5}, 0.4f);
            sign->setVisible(LockManage);
            sign->runAction(videoSignAnimation());
        }
        badge->setVisible(false);
        p.itemBadges[c][l] = badge;
        if (!owned.isUnlocked(c, l)) badge->setVisible(true);
        h += ts.height + 25;
    }
    const float thumbWidth = p.itemThumbs[c][1] ? p.itemThumbs[c][1]->contentSize().width : panel.width;
    s->setViewSize(Size(panel.width, panel.height - 15));
    s->setContentSize(Size(thumbWidth, h));
    s->setDirection(ScrollView::Direction::Vertical);
    s->setPosition(0, 7);
    s->setScale(0);
    s->setTouchEnabled(true);
    s->setContentOffset({0, -(h - s->viewSize().height)});
}

} // namespace

bool PlayArea::init() {
    // 1. The engine layer.
    if (!Layer::init()) return false;
    // The mode the level screen chose stays the room's to its end.
    state_.mode = Playsingal ? model::RoomMode::Single : model::RoomMode::Battle;

    // 2. No reward listener left over from an earlier scene; prices.
    crossPromo().removeRewardListener();
    for (int l = 0; l < kItemSlots; ++l) itemPrice[l] = itemPriceOf(l);

    // 3. The banner check, now and every second.
    GameApp::GetBannerHeight(this);
    runAction(act::repeatForever(act::seq(act::delay(1), act::call([this] { GameApp::GetBannerHeight(this); }))));

    // 4. Analytics and ads.
    analytics().setScreen("PlayArea", "PlayArea");
    if (state_.isSingle()) {
        analytics().logEvent("SingalePlayAreaStart");
        ExitName = "SingalePlayAreaExit";
        crossPromo().hideIconAd();
        crossPromo().showBannerTop();
    } else {
        analytics().logEvent("MultiPlayerPlayAreaStart");
        ExitName = "MultiPlayerPlayAreaExit";
        crossPromo().hideIconAd();
    }

    // 5. Counters and the category table.
    state_.timeLeft = kRoomSeconds;
    bgIndex = 1;
    state_.round = 1;
    for (int c = 0; c <= kCategories; ++c) itemCount[c] = kItemCount[c];
    // The character comes in bare, so the selection record does too: the last game's choices would
    // otherwise be scored, compared in a battle and saved on a card without ever being on screen.
    for (int c = 1; c <= kCategories; ++c) DressupSetItem[c] = 0;
    pointBoxTargets[1] = designPoint(160, 580);
    pointBoxTargets[2] = designPoint(500, 580);

    // 6. The scene's nodes.
    const float fit = fitScale();
    const float wr = widthRatio(), hr = heightRatio();

    bgLayer = addContentLayer(this);
    bgLayer->setLocalZOrder(0);
    currentRow = 1;
    bgSprite = addSprite(bgLayer, backgroundPicture(1), designPoint(320, 568), fit);
    lockTouch(1.2f);

    barLayer = addContentLayer(this);
    barLayer->setLocalZOrder(5);
    topBar = addSprite(barLayer, "PlayareaUpPenal.png", {320 * wr, 1098 * hr + 500}, fit);
    backButton = addSprite(topBar, "BackBtn.png", {35, 30}, fit);
    infoButton = addSprite(topBar, "InfoBtn.png", {90, 30}, fit);
    previewButton = addSprite(topBar, "Preview_Button.png", {200, 30}, fit);
    previewButton->setVisible(false);
    coinPanel = addSprite(topBar, "Coin_Panle.png", {527, 30}, fit);
    {
        auto l = Label::create(format("%d", TotalCoin), "BRITANIC.TTF", 25);
        l->enableBold();
        l->setPosition(100, 26);
        coinLabel = coinPanel->add(std::move(l));
    }
    coinAddButton = addSprite(coinPanel, "Coin_PanleAddBtn.png", {165, 26}, fit);
    timerPanel = addSprite(topBar, "Timing_Panle.png", {354, 30}, fit);
    timerPanel->setVisible(false);
    timerClock = addSprite(timerPanel, "Clock_Green.png", {27, 26}, fit);
    {
        auto l = Label::create(format("%d:%d", 10, 60), "BRITANIC.TTF", 25);
        l->enableBold();
        l->setTextColor(Color4B(65, 55, 222));
        l->setPosition(87, 26);
        timeLabel = timerPanel->add(std::move(l));
        timeLabel->setString(format(" %s", NativeBridge::getInstance()->getSecondsToMinutes(state_.timeLeft).c_str()));
    }
    bottomBar = addSprite(barLayer, "PlayareaDownPenal.png", {320 * wr, 46 * hr - 500}, fit);
    downBackButton = addSprite(bottomBar, "DownBackBtn.png", {100, 33}, fit);
    submitButton = addSprite(bottomBar, "SubmitLookBtn.png", {490, 27}, fit);

    characterLayer = addContentLayer(this);
    characterLayer->setLocalZOrder(0);
    panelLayer = addContentLayer(this);
    panelLayer->setLocalZOrder(0);

    mainIconPanel = addSprite(panelLayer, "PlayMainIconPenal.png", {590 * wr + 1000, 590 * hr}, fit);
    for (int h = 1; h <= 2; ++h)
        rowHeads[h] = addSprite(mainIconPanel, format("PlayThumb_%d.png", h), {75, 775}, fit);
    rowHeads[2]->setVisible(false);
    for (int i = 1; i <= 10; ++i) {
        mainThumbSlots[i] = {70, 700 - 70.0f * (i - 1)};
        mainThumbs[1][i] = addSprite(mainIconPanel, mainThumbPicture(1, i, false), mainThumbSlots[i], 0);
    }
    for (int i = 1; i <= 10; ++i) mainThumbs[2][i] = addSprite(mainIconPanel, mainThumbPicture(2, i, false), {0, 0}, 0);

    subPanel = addSprite(panelLayer, "PlayAreaSubPenal.png", {570 * wr + 1000, 585 * hr}, fit);
    // Nearly four hundred lock keys are read here; one transaction around them takes the store's lock
    // once instead of once per key.
    // Nothing is written in it, so its commit has nothing to lose.
    playOnUnsaved(inTransaction(settingsStore(), [this] {
        for (int c = 1; c <= kCategories; ++c)
            if (c != kBackgroundCategory) buildStrip(*this, c);
    }));

    character = addSprite(characterLayer, "PlayAreaCharcter.png", designPoint(190, 525), fit * 0.38f);
    for (int i = 0; i <= 10; ++i) {
        outfitSpots[i] = kOutfitSpots[i];
        makeupSpots[i] = kMakeupSpots[i];
    }
    rig.build(character);

    // Character views: where the character goes when a category opens.
    for (int c : {1, 2, 3}) characterViews[c] = {designPoint(190, 525), 0.38f};
    characterViews[4] = {designPoint(140, -388), 0.98f};
    characterViews[5] = {designPoint(-50, 400), 0.78f};
    characterViews[6] = {designPoint(190, 1000), 0.78f};
    characterViews[7] = {designPoint(150, 400), 0.68f};
    characterViews[8] = {designPoint(190, 400), 0.58f};
    characterViews[9] = {designPoint(140, -388), 0.98f};
    for (int c = 11; c <= kCategories; ++c) characterViews[c] = {designPoint(140, -388), 0.98f};

    // Item bursts, parked and stopped until an item is applied.
    auto particle = [&](Node* parent, const std::string& file, float scale) {
        auto ps = ParticleSystem::create(file);
        ps->setPosition(designPoint(320, 998));
        ParticleSystem* raw = parent->add(std::move(ps), 10);
        raw->setScale(scale);
        raw->stopSystem();
        return raw;
    };
    const auto dressup = [](int n) { return format("DressupPartical_%d.plist", n); };
    const auto makeup = [](int n) { return format("Makeup_Paritcal_%d.plist", n); };
    for (int c = 1; c <= 3; ++c) itemParticles[c] = particle(character, dressup(1), 2);
    for (int c = 4; c <= 9; ++c)
        itemParticles[c] = particle(character, dressup(c), c == 6 ? 0.8f : (c == 8 || c == 9) ? 1.0f : 2.0f);
    itemParticles[10] = particle(bgLayer, dressup(10), 1);
    for (int c : {11, 13, 14}) itemParticles[c] = particle(character, dressup(7), c == 11 ? 0.7f : 1.0f);
    for (int c : {12, 17}) itemParticles[c] = particle(character, makeup(2), 1);
    for (int c : {15, 16, 18, 19, 20}) itemParticles[c] = particle(character, makeup(1), c == 15 ? 0.7f : 1.0f);
    extraParticles[0] = particle(character, dressup(6), 0.8f);
    extraParticles[1] = particle(character, dressup(7), 2);
    extraParticles[2] = particle(character, dressup(8), 1);
    extraParticles[3] = particle(character, dressup(7), 0.5f);
    extraParticles[4] = particle(character, makeup(1), 0.5f);

    flashSprite = addSprite(character, "DressupItem_5_1.png", outfitSpots[5], 0, 1);

    ui::addBottomStrip(this);
    touchBlocker = addSprite(this, "Transprant_Image.png", viewPoint(320, 568), 0, 0);

    // 7. Popups and the score board, in their draw order.
    infoCreate();
    OppDPRunnCreate();
    MoreCoinPopupCreate();
    NotCmplatePopupCreate();
    ScoreLayercreate();
    TimeUpPopupCreate();
    TakeTimePopupCreate();

    // 8 to 10. The entry sequence; battle mode adds the opponent around it.
    if (!state_.isSingle()) BattleMarkersCreate();
    if (state_.isSingle()) {
        panelsPending = true;
        bgSprite->runAction(act::seq(act::delay(1), act::call([this] { infoOpen(RoomPopup::Info); })));
    } else {
        BattleEntrySequence();
    }
    if (!state_.isSingle()) BattleLayerCreate();
    prepareLaterViews();

    // 11. Touches.
    TouchListener listener;
    listener.began = [this](const Touch& t) { return onTouchBegan(t); };
    listener.moved = [this](const Touch& t) { onTouchMoved(t); };
    listener.ended = [this](const Touch& t) { onTouchEnded(t); };
    ui::listenForTouches(this, std::move(listener));
    return true;
}

// What opens later, decoded ahead while the player dresses: the room's popups and the preview button, the
// score board, the battle view (with the pictures its rounds switch to by name) and the loading screen
// that every way out leads to. The room's own pictures were asked for by the screen before it; an item
// strip's are asked for as its category opens.
void PlayArea::prepareLaterViews() {
    auto& textures = Director::get().textures();
    for (RoomPopup n : {RoomPopup::TimeUp, RoomPopup::TakeTime, RoomPopup::MoreCoins, RoomPopup::NotComplete,
                        RoomPopup::OpponentDone})
        if (Node* layer = popup(n).layer) textures.prefetch(picturesUnder(*layer));
    textures.prefetch(picturesUnder(*previewButton));
    textures.prefetch(picturesUnder(*scoreLayer));
    if (battleLayer) {
        textures.prefetch(picturesUnder(*battleLayer));
        textures.prefetchForNextScene(
            {"Bettle_CompareBtn_2.png", "Bettle_CompareBtn_3.png", "Point_Box_1.png", "ScoreStar.png"});
    }
    textures.prefetchForNextScene(LoadingScreen::openingPictures());
}
