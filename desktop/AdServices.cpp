/*
 * Draws simulated ads over the game as named overlays and reports what becomes of them. A screen
 * opens an overlay, adds its shapes, texts and buttons, and sets a per-frame tick where something
 * moves. Both services share one Overlays object, which also runs their delayed work, and ask it
 * whether a name is open instead of keeping a flag. HostAdNetworks reports through the native_
 * functions, SimCrossPromo through its service's callbacks. A reward video needs a finished load,
 * which start() sets off; showing it uses that load up.
 */
#include "AdServices.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/NativeCallbacks.h"

namespace desktop {

using stage::Color4B;
using stage::Rect;
using stage::Vec2;
namespace P = palette;

namespace {

// A centred panel on a dimmed screen; returns the panel's rectangle.
Rect dimmedPanel(Overlay& o, stage::Size world, float w, float h, Color4B fill = P::kCream, Color4B rim = P::kDeepRose) {
    o.rect({0, 0, world.width, world.height}, P::kDim);
    // The room left over is split evenly: a 512 by 300 panel in a 640 by 960 world starts at x 64,
    // y 330. The rim is drawn before the fill, so only its outer 6 units show.
    Rect panel{(world.width - w) / 2, (world.height - h) / 2, w, h};
    o.rect({panel.minX() - 6, panel.minY() - 6, w + 12, h + 12}, rim);
    o.rect(panel, fill);
    return panel;
}

// The round violet close button's square, at a panel's top right corner.
Rect closeBox(Rect panel, float size = 64) {
    return {panel.maxX() - size - 14, panel.maxY() - size - 14, size, size};
}

// A service may go before the overlays that run its timers: each timer checks its owner is still there.
template <class T>
std::function<void()> guarded(const std::shared_ptr<bool>& alive, T fn) {
    // The owner holds the one strong reference, so the flag goes with it and lock() gives null;
    // fn, which carries the owner's raw pointer, is then skipped. A strong copy captured here
    // would keep the flag alive and defeat the check.
    std::weak_ptr<bool> weak = alive;
    return [weak, fn]() {
        if (weak.lock()) fn();
    };
}

} // namespace

void showToast(Overlays& overlays, const std::string& text, float seconds) {
    stage::Size world = overlays.world();
    Overlay& o = overlays.open(overlay::kToast, false);
    Rect r{40, world.height * 0.18f, world.width - 80, 80};
    o.rect(r, P::kInk);
    o.text(text, {r.midX(), r.midY()}, 28);
    o.area = {};  // takes no touches
    o.tick = [&overlays, seconds](Overlay& self, float) {
        if (self.age >= seconds) overlays.close(self.name);
    };
}

void showNote(Overlays& overlays, const std::string& name, const std::string& text, int row) {
    stage::Size world = overlays.world();
    Overlay& o = overlays.open(name, false);
    // Rows are 64 apart and a note is 52 high, leaving a gap of 12: row 0 starts at y 24, row 1 at
    // y 88.
    Rect r{world.width / 2 - 160, 24 + row * 64.0f, 320, 52};
    o.rect(r, {P::kInk.r, P::kInk.g, P::kInk.b, 210});
    o.text(text, {r.midX(), r.midY()}, 24);
    o.area = {};  // takes no touches
}

void showMessage(Overlays& overlays, const std::string& title, const std::string& text) {
    stage::Size world = overlays.world();
    Overlay& o = overlays.open(overlay::kMessage, true);
    Rect p = dimmedPanel(o, world, world.width * 0.8f, 300);
    o.text(title, {p.midX(), p.maxY() - 50}, 34, P::kInk, true);
    o.text(text, {p.midX(), p.midY()}, 26, P::kInk);
    o.button("ok", {p.midX() - 90, p.minY() + 24, 180, 70}, "OK", P::kRose, [&overlays] { overlays.close(overlay::kMessage); });
}

// ---- host ad networks

HostAdNetworks::HostAdNetworks(Overlays& overlays, bool offline, AdTimings t)
    : overlays_(overlays), offline_(offline), t_(t) {}

float HostAdNetworks::bannerHeightPixels() const {
    // A phone banner is 50 points tall; a phone's width is about 360 points.
    stage::View* v = stage::Director::get().view();
    float width = v ? v->frameSize().width : 640;
    // The fallback width of 640 gives 88.9, rounded to 89; a frame 720 wide gives 100.
    return std::round(50 * width / 360);
}

void HostAdNetworks::init() {
    if (initialised_) return;
    initialised_ = true;
    if (offline_) return;
    overlays_.after(t_.networksReport, guarded(alive_, [this] { native_bannerAdScaleGet(1, bannerHeightPixels()); }));
}

// loading_ covers only the wait: calls made meanwhile are dropped, so at most one timer is
// pending, and a later call starts a new round. Offline, the failure is reported from the same
// timer, not straight from this call.
void HostAdNetworks::load() {
    if (loading_) return;
    loading_ = true;
    overlays_.after(t_.bannerArrives, guarded(alive_, [this] {
        loading_ = false;
        if (offline_) {
            native_bannerAdScaleFaild();
            return;
        }
        showBanner();
        native_admobAdReceive(1);
    }));
}

bool HostAdNetworks::bannerShown() const { return overlays_.isOpen(overlay::kBanner); }

void HostAdNetworks::hideBanner() { overlays_.close(overlay::kBanner); }

// The banner fills the strip the squeezed scene leaves free at the bottom, growing with it: it is laid
// out again whenever the strip's height changes, so its words keep their shape.
void HostAdNetworks::showBanner() {
    Overlay& o = overlays_.open(overlay::kBanner, false);
    // Rebuilds the strip for height h. Nodes and buttons are both cleared first, or each change of
    // height would stack another set on the old one. Below 2 the banner is hidden and keeps no
    // buttons.
    auto layout = [this](Overlay& self, float h) {
        stage::Size world = overlays_.world();
        self.root->removeAllChildren();
        self.buttons.clear();
        self.area = {0, 0, world.width, h};
        self.root->setVisible(h >= 2);
        if (h < 2) return;
        // For h = 100 in a world 640 wide: pad is 15, the badge min(70, 60) * 1.4 = 84 wide, the
        // button 134.4, and the words are centred between 106 and 483.6.
        float pad = std::max(2.0f, h * 0.15f);
        self.rect({0, 0, world.width, h}, P::kCream);
        self.rect({0, h - std::max(1.0f, h * 0.06f), world.width, std::max(1.0f, h * 0.06f)}, P::kDeepRose);
        float badge = std::min(h - 2 * pad, 60.0f) * 1.4f;
        self.rect({12, pad, badge, h - 2 * pad}, P::kGold);
        if (h >= 16) self.text("AD", {12 + badge / 2, h / 2}, (h - 2 * pad) * 0.55f, P::kInk, true);
        float buttonW = badge * 1.6f;
        float textLeft = 12 + badge + 10, textRight = world.width - 12 - buttonW - 10;
        if (h >= 16) self.text("Sparkle Salon: try it free", {(textLeft + textRight) / 2, h / 2}, std::min(26.0f, h * 0.4f), P::kInk);
        // The whole strip is the ad: a tap anywhere on it opens the page.
        self.buttons.push_back({"banner", {0, 0, world.width, h}, [this] { clickBanner(); }});
        self.button("open", {world.width - 12 - buttonW, pad, buttonW, h - 2 * pad}, h >= 16 ? "OPEN" : "", P::kRose,
                    [this] { clickBanner(); });
    };
    // No strip is -1 high, so the first tick always lays out. The value sits behind a pointer
    // because a lambda that is not mutable cannot change its own copies.
    auto laidOut = std::make_shared<float>(-1.0f);
    o.tick = [layout, laidOut](Overlay& self, float) {
        float strip = 0;
        stage::Size world = stage::Director::get().visibleSize();
        if (stage::Scene* s = stage::Director::get().runningScene()) {
            // The strip is the space below the running scene's lower edge: an edge at y 100 gives
            // a strip of 100. With no scene, or one that reaches the bottom, it is 0 and the
            // banner hides.
            Rect box = s->nodeToWorldTransform().applyRect({0, 0, world.width, world.height});
            strip = std::clamp(box.minY(), 0.0f, world.height);
        }
        if (std::abs(strip - *laidOut) < 0.5f) return;
        *laidOut = strip;
        layout(self, strip);
    };
    o.tick(o, 0);
}

void HostAdNetworks::clickBanner() {
    // The phone reports the banner's page covering the screen, then shows it.
    native_adViewWillPresentScreen(1);
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kBannerPage, true);
    o.rect({0, 0, world.width, world.height}, P::kCream);
    o.rect({0, world.height - 140, world.width, 140}, P::kDeepRose);
    o.text("Sparkle Salon", {world.width / 2, world.height - 70}, 44, {255, 255, 255, 255}, true);
    o.text("The advertiser's page", {world.width / 2, world.height * 0.55f}, 32, P::kInk);
    o.text("(a phone opens it in the browser)", {world.width / 2, world.height * 0.5f}, 24, P::kInk);
    o.button("close", {world.width - 90, world.height - 110, 70, 70}, "X", P::kViolet, [this] { closeBannerPage(); });
}

void HostAdNetworks::closeBannerPage() {
    if (!overlays_.isOpen(overlay::kBannerPage)) return;
    overlays_.close(overlay::kBannerPage);
    native_adViewDidDismissScreen(1);
}

// ---- cross-promotion service

SimCrossPromo::SimCrossPromo(Overlays& overlays, bool offline, std::function<void()> openStore, AdTimings t)
    : overlays_(overlays), offline_(offline), openStore_(std::move(openStore)), t_(t) {}

SimCrossPromo::~SimCrossPromo() = default;

void SimCrossPromo::start() {
    if (started_) return;
    started_ = true;
    if (!offline_) reloadReward(t_.rewardLoads);
}

// A reward video is idle, loading or ready, and a load starts only from idle, so callers may ask
// at any time without stacking timers. Offline it stays idle and showRewardAd() fails.
void SimCrossPromo::reloadReward(float delay) {
    if (offline_ || rewardLoading_ || rewardReady_) return;
    rewardLoading_ = true;
    overlays_.after(delay, guarded(alive_, [this] {
        rewardLoading_ = false;
        // Set before the callback, so a listener that calls showRewardAd() straight away finds the
        // video ready.
        rewardReady_ = true;
        rewardAdLoaded();
    }));
}

Overlay& SimCrossPromo::fullScreen(const std::string& name, Color4B top, Color4B bottom) {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(name, true);
    o.rect({0, 0, world.width, world.height}, bottom);
    o.rect({0, world.height * 0.45f, world.width, world.height * 0.55f}, top);
    return o;
}

void SimCrossPromo::showIconAd(float x, float y, float width, float height) {
    if (offline_ || width <= 0 || height <= 0) return;
    Overlay& o = overlays_.open(overlay::kIcon, false);
    // x and y are the icon's centre: 80 by 60 at (100, 200) starts at (60, 170). The same
    // rectangle limits touches to the icon.
    Rect r{x - width / 2, y - height / 2, width, height};
    o.area = r;
    // A made-up game's icon from the content pack.
    o.picture("Promo_Icon_2.png", r);
    o.buttons.push_back({"icon", r, [this] { showMoreApps(); }});
}

void SimCrossPromo::hideIconAd() { overlays_.close(overlay::kIcon); }

void SimCrossPromo::showMoreApps() {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kMoreApps, true);
    o.rect({0, 0, world.width, world.height}, P::kLilac);
    o.rect({0, world.height - 150, world.width, 150}, P::kViolet);
    o.text("MORE GAMES", {world.width / 2, world.height - 75}, 46, {255, 255, 255, 255}, true);
    const char* games[] = {"Sparkle Salon", "Runway Stars", "Nail Studio", "Bake & Dress"};
    float rowH = 170, top = world.height - 200;
    for (int i = 0; i < 4; ++i) {
        // Each row takes 190, its gap included: in a world 1136 high, top is 936, the first row
        // starts at y 746 and the fourth at 176.
        float y = top - (i + 1) * (rowH + 20);
        o.rect({30, y, world.width - 60, rowH}, P::kCream);
        o.picture("Promo_Icon_" + std::to_string(i + 1) + ".png", {50, y + 15, rowH - 30, rowH - 30});
        o.text(games[i], {world.width * 0.5f, y + rowH * 0.62f}, 32, P::kInk, true);
        o.text("Free", {world.width * 0.5f, y + rowH * 0.3f}, 24, P::kInk);
        o.button(std::string("get") + std::to_string(i + 1), {world.width - 190, y + 45, 140, 80}, "GET", P::kMint,
                 [this] {
                     // openStore_ is empty by default, and calling an empty std::function throws.
                     if (openStore_) openStore_();
                 });
    }
    o.button("close", {world.width - 100, world.height - 115, 80, 80}, "X", P::kDeepRose,
             [this] { overlays_.close(overlay::kMoreApps); });
}

void SimCrossPromo::showOverlayAd() {
    if (offline_) return;
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kOverlayAd, true);
    Rect p = dimmedPanel(o, world, world.width * 0.8f, world.height * 0.45f);
    o.rect({p.minX(), p.maxY() - 110, p.size.width, 110}, P::kDeepRose);
    o.text("Sparkle Salon", {p.midX(), p.maxY() - 55}, 40, {255, 255, 255, 255}, true);
    // The picture fills the room between the line of text and the title band, at most 220 square
    // (a short screen leaves less than that).
    float low = p.minY() + 200, high = p.maxY() - 130;
    // high - low is 0.45 * height - 330: a world 960 high leaves 102, one above about 1222 reaches
    // the cap of 220, and below about 733 the room is negative and the picture shrinks to nothing.
    float side = std::max(0.0f, std::min(220.0f, high - low));
    o.picture("Promo_Icon_1.png", {p.midX() - side / 2, (low + high - side) / 2, side, side});
    o.text("Style your own salon", {p.midX(), p.minY() + 160}, 28, P::kInk);
    o.button("play", {p.midX() - 130, p.minY() + 30, 260, 90}, "PLAY FREE", P::kMint, [this] {
        overlays_.close(overlay::kOverlayAd);
        if (openStore_) openStore_();
    });
    o.button("close", closeBox(p, 60), "X", P::kViolet, [this] { overlays_.close(overlay::kOverlayAd); });
}

// Offline, the failure is the only report. Otherwise the opened callback comes once the overlay is
// built, a tap on INSTALL reports a click and leaves the ad up, and the closed callback follows
// the X.
void SimCrossPromo::showInterstitial() {
    if (offline_) {
        interstitialFailedToLoad();
        return;
    }
    stage::Size world = overlays_.world();
    Overlay& o = fullScreen(overlay::kInterstitial, P::kRose, P::kCream);
    o.text("Runway Stars", {world.width / 2, world.height * 0.75f}, 54, {255, 255, 255, 255}, true);
    o.text("Walk the runway tonight", {world.width / 2, world.height * 0.68f}, 30, {255, 255, 255, 255});
    o.picture("Promo_Shot_2.png", {world.width / 2 - 270, world.height * 0.25f, 540, 304});
    o.button("install", {world.width / 2 - 150, world.height * 0.12f, 300, 90}, "INSTALL", P::kDeepRose, [this] {
        interstitialClicked();
        if (openStore_) openStore_();
    });
    float lock = t_.interstitialLock;
    auto& close = o.button("close", {world.width - 100, world.height - 100, 80, 80}, "2", P::kViolet, [this] {
        overlays_.close(overlay::kInterstitial);
        interstitialClosed();
    });
    (void)close;
    o.setEnabled("close", false);
    // The close button counts down and only works once the lock is over.
    o.tick = [lock](Overlay& self, float) {
        Overlay::Button* b = self.findButton("close");
        if (!b) return;
        bool open = self.age >= lock;
        if (open != b->enabled) self.setEnabled("close", open);
        // With a lock of 2 seconds the label is 2 at age 0.3 (1.7 rounded up), 1 at 1.2 and X from
        // 2 on; rounding up means it never shows 0 while locked.
        if (b->label) b->label->setString(open ? "X" : std::to_string((int)std::ceil(lock - self.age)));
    };
    interstitialOpened();
}

void SimCrossPromo::showRewardAd() {
    if (offline_ || !rewardReady_) {
        rewardAdFailedToLoad();
        showToast(overlays_, offline_ ? "No connection: no video" : "No video ready yet");
        reloadReward(t_.rewardLoads);
        return;
    }
    // The load is used up here. While this flag is set reloadReward() returns at once, so leaving
    // it on would stop the next video from loading.
    rewardReady_ = false;
    stage::Size world = overlays_.world();
    Overlay& o = fullScreen(overlay::kReward, P::kViolet, P::kInk);
    o.text("REWARD VIDEO", {world.width / 2, world.height * 0.8f}, 46, {255, 255, 255, 255}, true);
    o.text("Watch to the end to earn your reward", {world.width / 2, world.height * 0.74f}, 26, {255, 255, 255, 255});
    o.picture("Promo_Shot_3.png", {world.width / 2 - 270, world.height * 0.35f, 540, 320});
    o.rect({world.width / 2 - 75, world.height * 0.35f + 160 - 75, 150, 150}, {59, 42, 74, 190});
    stage::Label* count = o.text(std::to_string((int)t_.rewardVideo), {world.width / 2, world.height * 0.35f + 160}, 120,
                                 {255, 255, 255, 255}, true);
    float barW = world.width - 120;
    o.rect({60, world.height * 0.25f, barW, 16}, P::kLilac);
    stage::ColorLayer* bar = o.rect({60, world.height * 0.25f, 1, 16}, P::kGold);
    o.button("close", {world.width - 100, world.height - 100, 80, 80}, "X", P::kDeepRose, [this] { closeRewardVideo(); });
    float length = t_.rewardVideo;
    o.tick = [this, count, bar, barW, length](Overlay& self, float) {
        float left = length - self.age;
        // Running out the countdown is the one way to userEarnedReward(). Closing first means
        // closeRewardVideo() finds nothing open if the reward callback calls it. The return keeps
        // the lines below away from count and bar, which belong to the closed overlay.
        if (left <= 0) {
            overlays_.close(overlay::kReward);
            userEarnedReward();
            showToast(overlays_, "Reward earned!");
            reloadReward(t_.rewardLoads);
            return;
        }
        count->setString(std::to_string((int)std::ceil(left)));
        // With a length of 5 and a full width of 520, age 2 shows 3 and a bar 208 wide.
        bar->setContentSize({std::max(1.0f, barW * self.age / length), 16});
    };
}

// Does nothing once the video has ended, so an earned reward is not followed by the early-closing
// toast.
void SimCrossPromo::closeRewardVideo() {
    if (!overlays_.isOpen(overlay::kReward)) return;
    // Leaving early earns nothing; the scene keeps waiting and may ask again.
    overlays_.close(overlay::kReward);
    showToast(overlays_, "Closed early: no reward");
    reloadReward(t_.rewardLoads);
}

void SimCrossPromo::showBannerTop() {
    if (offline_) {
        bannerFailedToLoad();
        return;
    }
    stage::Size world = overlays_.world();
    float h = 90;
    Overlay& o = overlays_.open(overlay::kTopBanner, false);
    Rect r{0, world.height - h, world.width, h};
    o.area = r;
    o.rect(r, P::kViolet);
    o.text("Nail Studio: paint, polish, shine", {world.width / 2, r.midY()}, 28, {255, 255, 255, 255}, true);
    o.buttons.push_back({"banner", r, [this] {
                             bannerClicked();
                             if (openStore_) openStore_();
                         }});
    // Reported last, so a listener that asks getBannerHeight() gets the height and not 0.
    bannerLoaded();
}

void SimCrossPromo::hideBanner() { overlays_.close(overlay::kTopBanner); }

float SimCrossPromo::getBannerHeight() {
    if (!overlays_.isOpen(overlay::kTopBanner)) return 0;
    stage::View* v = stage::Director::get().view();
    // The 90 is the height drawn by showBannerTop() and must change with it; at a vertical scale
    // of 1.5 the result is 135.
    return 90 * (v ? v->scaleY() : 1);
}

void SimCrossPromo::hideRectangleBanner() {
    // The service shows no rectangle banners on the desktop; nothing is there to hide.
}

} // namespace desktop
