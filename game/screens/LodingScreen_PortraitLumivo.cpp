/*
 * Runs the launch screen as a chain of steps. The title's sequence, started in init, ends by
 * scheduling percentStep every 0.1 seconds; percentStep moves the bar and the number on until the
 * count is full, then stops itself, hides the counter, starts the ads and brings in the two
 * buttons that init placed off screen. From there onTouchBegan leads to MainScreen or to the
 * more-apps page. The music flag isFirstTime is shared with MainScreen.
 */
#include "screens/LodingScreen_PortraitLumivo.h"

#include "ads/AdNetwork.h"
#include "app/GameApp.h"
#include "app/GameState.h"
#include "platform/CrossPromo.h"
#include "screens/MainScreen.h"
#include "screens/ScreenKit.h"

using namespace stage;
using ui::sprite;

namespace {

// Grid points with decimals: the float ratio times the double value, rounded to float at the end.
float gridX(double x) { return layoutPoint(x, 0).x; }
float gridY(double y) { return layoutPoint(0, y).y; }

// Builds a counter label at scale 0, so it stays unseen until percentStep gives it its real scale
// on the first tick. The caller passes ownership on to the layer.
std::unique_ptr<Label> counterLabel(const std::string& text, Vec2 pos) {
    LabelStyle style;
    style.font = "ARCO for OSX.otf";
    style.size = 60;
    style.textColor = Color4B(255, 255, 255, 255);
    style.outlineColor = Color4B(0, 0, 255, 255);
    style.outlineWidth = 3;
    auto l = Label::create(text, style);
    l->setPosition(pos);
    l->setScale(0);
    return l;
}

} // namespace

std::unique_ptr<Scene> LodingScreen_PortraitLumivo::createScene() { return ui::makeScene<LodingScreen_PortraitLumivo>(); }

bool LodingScreen_PortraitLumivo::init() {
    if (!Layer::init()) return false;

    // Here true means the music has already been started. MainScreen::musicCheck tests the same
    // flag, so setting it keeps the track from being started a second time there.
    if (!isFirstTime) {
        isFirstTime = true;
        Director::get().audio().playBackgroundMusic("BGMusic.mp3", true);
    }
    Director::get().textures().prefetchForNextScene(MainScreen::openingPictures());
    windowSize = Director::get().visibleSize();
    const float ls = layoutScale();
    // The grid's two axis factors: (640/768, 1136/1024) in portrait, swapped terms in landscape.
    const Vec2 gridFactors = layoutPoint(1, 1);

    background = add(sprite("bg_lumivo.png", layoutPoint(384, 512), ls));
    background->setScale(1.5f);

    title = add(sprite("title_lumivo.png", layoutPoint(396.28714, 817.511108), ls));
    // The x scale goes to 0 and back while y holds, which gives the fold. Counting starts when the
    // sequence ends, after 1 + 3 * 0.5 = 2.5 seconds.
    title->runAction(act::seq(act::delay(1.0f), act::scaleTo(0.5f, gridFactors.x, gridFactors.y),
                              act::scaleTo(0.5f, 0, gridFactors.y), act::scaleTo(0.5f, gridFactors.x, gridFactors.y),
                              act::call([this] { schedule("percent", [this](float) { percentStep(); }, 0.1f); })));

    const Vec2 barPlace = layoutPoint(387.071167, 300.138062);
    // Start of the slide, far to the left: a view 640 wide gives 0.625 * 387.07 - 1000, about
    // -758. The y is already the final one, so the bar moves in horizontally.
    const float barStartX = float(double(windowSize.width / 1024.0f) * 387.071167 - 1000);
    barBack = add(sprite("progress_bar_back_part_lumivo.png", {barStartX, barPlace.y}, ls));
    barBack->runAction(act::easeBackInOut(act::moveTo(0.5f, barPlace)));

    auto fill = ProgressTimer::create("progress_bar_up_part_lumivo.png");
    fill->setType(ProgressTimer::Type::Bar);
    fill->setMidpoint({0, 0.5f});
    fill->setBarChangeRate({1, 0});
    fill->setPercentage(0);
    // The fill belongs to the layer, not to barBack, so it does not slide along. It waits at the
    // final place, and at 0 percent there is nothing of it to see.
    fill->setPosition(barPlace);
    fill->setScale(1.0f);
    barFill = add(std::move(fill));

    numberLabel = add(counterLabel("0", layoutPoint(388.095184, 377.667267)));
    percentLabel = add(counterLabel("%", {gridX(450.559143) + 15, gridY(378.434845)}));

    loadingSprite = add(sprite("loading_01_lumivo.png", layoutPoint(392.191162, 220.306), 640.0f / 768, 1136.0f / 1024));
    loadingSprite->runAction(ui::frames("loading_%02d_lumivo.png", 2, 4, 0.2f));

    // Both buttons wait 1000 units outside their places, play to the left and more-games to the
    // right. percentStep repeats the same grid coordinates without the offset, so change them in
    // both spots.
    playButton = add(sprite("play_button_lumivo.png", {gridX(388.095184) - 1000, gridY(498.182953)}, ls));
    moreGamesButton = add(sprite("more_games_lumivo.png", {gridX(693.246948) + 1000, gridY(72.923752)}, ls));

    KeyListener keys;
    keys.released = [](KeyCode) { Director::get().end(); };
    Director::get().dispatcher().addKeyListener(this, std::move(keys));
    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    ui::listenForTouches(this, std::move(touches));
    return true;
}

// One tick of the count. The end test comes before the increment, so tick 50 shows 100 and tick 51
// finishes, leaving the full number on screen for one interval. The bar keeps its own value,
// stepped by the same 2; change both steps together.
void LodingScreen_PortraitLumivo::percentStep() {
    if (barFill->percentage() < 100) barFill->setPercentage(barFill->percentage() + 2);
    if (percent > 99) {
        // Without this the closing branch would run again on every tick and start the ad services
        // each time.
        unschedule("percent");
        for (Label* l : {numberLabel, percentLabel}) {
            l->runAction(act::scaleTo(0.5f, 0));
            l->setVisible(false);
        }
        loadingSprite->setVisible(false);
        playButton->runAction(act::easeBackOut(act::moveTo(1.0f, layoutPoint(388.095184, 498.182953))));
        moreGamesButton->runAction(act::easeBackOut(act::moveTo(1.0f, layoutPoint(693.246948, 72.923752))));
        AdNetwork::getInstance()->InitAllAdSdk();
        AdNetwork::getInstance()->IntloadAllAds();
        return;
    }
    numberLabel->setScale(layoutScale());
    percentLabel->setScale(layoutScale());
    percent += 2;
    numberLabel->setString(format("%d", percent));
}

bool LodingScreen_PortraitLumivo::onTouchBegan(const Touch& touch) {
    // The buttons answer wherever they are; off screen nobody can reach them.
    if (ui::hits(playButton, touch)) {
        crossPromo().showOverlayAd();
        playEffect("button_sound.mp3");
        Director::get().replaceScene(MainScreen::createScene());
    } else if (ui::hits(moreGamesButton, touch)) {
        playEffect("button_sound.mp3");
        crossPromo().showMoreApps();
    }
    return true;
}

std::vector<std::string> LodingScreen_PortraitLumivo::openingPictures() {
    std::vector<std::string> out = {"bg_lumivo.png", "title_lumivo.png", "progress_bar_back_part_lumivo.png",
                                    "progress_bar_up_part_lumivo.png", "play_button_lumivo.png",
                                    "more_games_lumivo.png"};
    // The spinner's first picture is replaced before the first frame is drawn.
    for (int i = 2; i <= 4; ++i) out.push_back(format("loading_%02d_lumivo.png", i));
    return out;
}
