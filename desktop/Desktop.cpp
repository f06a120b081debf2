#include "Desktop.h"

#include <cmath>

#include "platform/CrossPromo.h"

namespace desktop {

using stage::Rect;
namespace P = palette;

Desktop::Desktop(DesktopOptions options)
    : options_(std::move(options)), networks_(overlays_, options_.offline, options_.timings) {
    host_ = std::make_shared<RegistryHost>();
    std::string store = options_.storeUrl;
    auto system = std::make_shared<DesktopSystem>(
        [this](const std::string& title, const std::string& text) { showMessage(overlays_, title, text); },
        options_.opener);
    system_ = system;
    std::weak_ptr<DesktopSystem> weakSystem = system;
    xpromo_ = std::make_shared<SimCrossPromo>(
        overlays_, options_.offline,
        [store, weakSystem] {
            if (auto s = weakSystem.lock(); s && !store.empty()) s->openURL(store);
        },
        options_.timings);
    registerHostMethods();
}

Desktop::~Desktop() = default;

void Desktop::registerHostMethods() {
    host_->on("NetworkisConnected", "()Z", [this](std::optional<int>) {
        return !options_.offline && options_.networkCheck && options_.networkCheck() ? 1 : 0;
    });
    host_->on("AlertDialougeBox", "(I)V", [this](std::optional<int>) {
        showExitDialog();
        return 0;
    });
    host_->on("QuitGame", "(I)V", [this](std::optional<int>) {
        requestQuit();
        return 0;
    });
    host_->on("showVideoSponsorAdsMethod", "()V", [this](std::optional<int>) {
        showSponsorClip();
        return 0;
    });
    host_->on("IntAllAds", "()V", [this](std::optional<int>) {
        networks_.init();
        return 0;
    });
    host_->on("LoadAllAds", "()V", [this](std::optional<int>) {
        networks_.load();
        return 0;
    });
    host_->on("hideBannerAd", "()V", [this](std::optional<int>) {
        networks_.hideBanner();
        return 0;
    });
}

void Desktop::install() {
    setHost(host_);
    setCrossPromo(xpromo_);
    stage::setSystemServices(system_);
    xpromo_->start();
}

void Desktop::requestQuit() {
    quit_ = true;
    stage::Director::get().end();
}

void Desktop::showExitDialog() {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kExit, true);
    o.rect({0, 0, world.width, world.height}, P::kDim);
    float w = world.width * 0.82f, h = 330;
    Rect p{(world.width - w) / 2, (world.height - h) / 2, w, h};
    o.rect({p.minX() - 6, p.minY() - 6, w + 12, h + 12}, P::kViolet);
    o.rect(p, P::kCream);
    o.rect({p.minX(), p.maxY() - 90, w, 90}, P::kViolet);
    o.text("EXIT", {p.midX(), p.maxY() - 45}, 40, {255, 255, 255, 255}, true);
    o.text("Do you want to leave the game?", {p.midX(), p.midY() + 10}, 28, P::kInk);
    float bw = w * 0.38f;
    o.button("quit", {p.minX() + w * 0.08f, p.minY() + 30, bw, 80}, "QUIT", P::kDeepRose, [this] { requestQuit(); });
    o.button("stay", {p.maxX() - w * 0.08f - bw, p.minY() + 30, bw, 80}, "STAY", P::kMint,
             [this] { overlays_.close(overlay::kExit); });
}

void Desktop::showSponsorClip() {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kSponsor, true);
    o.rect({0, 0, world.width, world.height}, P::kInk);
    o.text("SPONSORED", {world.width / 2, world.height * 0.82f}, 42, P::kGold, true);
    float screenW = world.width - 80, screenH = screenW * 9 / 16;
    Rect screen{40, world.height * 0.5f - screenH / 2, screenW, screenH};
    o.rect(screen, P::kLilac);
    o.picture("Promo_Shot_1.png", screen);
    // The "clip": a ribbon sweeping across the screen and a playback bar.
    stage::ColorLayer* ribbon = o.rect({screen.minX(), screen.minY(), screenW * 0.25f, screenH}, {255, 255, 255, 255});
    ribbon->setOpacity(50);  // a sheen sweeping over the shot
    stage::Label* caption = o.text("Sparkle Salon", {screen.midX(), screen.maxY() + 50}, 44, {255, 255, 255, 255}, true);
    o.rect({40, screen.minY() - 40, screenW, 12}, P::kViolet);
    stage::ColorLayer* bar = o.rect({40, screen.minY() - 40, 1, 12}, P::kGold);
    o.button("close", {world.width - 100, world.height - 100, 80, 80}, "X", P::kViolet,
             [this] { overlays_.close(overlay::kSponsor); });
    float length = options_.timings.sponsorClip;
    o.tick = [this, ribbon, caption, bar, screen, length](Overlay& self, float) {
        if (self.age >= length) {
            overlays_.close(overlay::kSponsor);
            return;
        }
        float t = self.age / length;
        float phase = std::fmod(self.age * 0.8f, 1.0f);
        ribbon->setPositionX(screen.minX() + phase * screen.size.width * 0.75f);
        caption->setOpacity((uint8_t)(155 + 100 * std::sin(self.age * 3)));
        bar->setContentSize({std::max(1.0f, screen.size.width * t), 12});
    };
}

} // namespace desktop
