/*
 * Connects the game's platform services to the page. A show call stores its actions by event name
 * and then asks the page for the overlay; the page's later report comes in through
 * handlePageEvent(), which runs the stored action and then applies any scene change.
 * installWebServices() builds and registers the services, which share one PageSurface.
 */
#include "WebServices.h"

#include <emscripten.h>

#include <memory>

#include "Page.h"
#include "platform/CrossPromo.h"
#include "platform/Host.h"
#include "platform/Settings.h"
#include "standins/AdNetworks.h"
#include "standins/HostMethods.h"
#include "standins/SimCrossPromo.h"

namespace web {

namespace shown = standins::shown;

namespace {

// A call-back that asks for a scene change lands before the next frame's input.
void settle() {
    stage::Director::get().applySceneChange();
}

struct Services {
    // Must stay above networks, which takes a reference to it: members are built in the order they
    // are declared.
    PageSurface surface;
    standins::AdNetworks networks{surface};
    std::shared_ptr<RegistryHost> host = std::make_shared<RegistryHost>();
    std::shared_ptr<standins::SimCrossPromo> xpromo;
};

Services& services() {
    // Built at the first call and kept until the program exits, so installing and event handling
    // work on the same surface and its waiting actions.
    static Services s;
    return s;
}

} // namespace

// ---- the page's overlays

bool PageSurface::online() const {
    return pageOnline();
}

void PageSurface::after(float seconds, Action fn) {
    // The C timer carries only a void pointer, so the action moves to the heap; the unique_ptr in
    // the callback takes it back and frees it after the run. Delays are whole milliseconds: 0.25 s
    // becomes 250.
    auto* held = new Action(std::move(fn));
    emscripten_async_call(
        [](void* p) {
            std::unique_ptr<Action> fn(static_cast<Action*>(p));
            (*fn)();
            settle();
        },
        held, (int)(seconds * 1000));
}

void PageSurface::showExitDialog(Action quit) {
    // Stored before the overlay is shown, so a report finds it waiting. Showing the dialog again
    // replaces the earlier action.
    waiting_["quit"] = std::move(quit);
    pageShow(shown::kExit);
}

void PageSurface::showSponsorClip(float seconds) {
    pageShow(shown::kSponsor, seconds);
}

void PageSurface::showBanner(float heightPixels, Action tap) {
    waiting_["banner-tapped"] = std::move(tap);
    pageShow(shown::kBanner, heightPixels);
}

void PageSurface::showBannerPage(Action close) {
    waiting_["banner-page-closed"] = std::move(close);
    pageShow(shown::kBannerPage);
}

void PageSurface::showIconAd(stage::Rect box, Action tap) {
    waiting_["icon-tapped"] = std::move(tap);
    // The box goes as its centre and size: origin (100, 50) and size 40 by 20 are sent as 120, 60,
    // 40, 20.
    pageShow(shown::kIcon, box.midX(), box.midY(), box.size.width, box.size.height);
}

void PageSurface::showMoreApps(Action get) {
    waiting_["store"] = std::move(get);
    pageShow(shown::kMoreApps);
}

void PageSurface::showOverlayAd(Action play) {
    waiting_["overlay-ad-play"] = std::move(play);
    pageShow(shown::kOverlayAd);
}

void PageSurface::showInterstitial(float lockSeconds, Action install, Action close) {
    // Two outcomes wait for one overlay. Running one does not remove the other; both stay until
    // the next show replaces them.
    waiting_["interstitial-install"] = std::move(install);
    waiting_["interstitial-closed"] = std::move(close);
    pageShow(shown::kInterstitial, lockSeconds);
}

void PageSurface::showRewardVideo(float seconds, Action ended, Action closedEarly) {
    waiting_["reward-ended"] = std::move(ended);
    waiting_["reward-closed"] = std::move(closedEarly);
    pageShow(shown::kReward, seconds);
}

void PageSurface::showTopBanner(Action tap) {
    waiting_["top-banner-tapped"] = std::move(tap);
    pageShow(shown::kTopBanner);
}

void PageSurface::hide(const std::string& name) {
    // Only the overlay goes; its stored actions remain in waiting_.
    pageHide(name);
}
bool PageSurface::isShown(const std::string& name) const {
    return pageIsShown(name);
}
void PageSurface::toast(const std::string& text) {
    pageToast(text);
}

bool PageSurface::report(const std::string& name) {
    auto it = waiting_.find(name);
    // An empty action counts as nothing waiting, since calling an empty std::function would throw.
    if (it == waiting_.end() || !it->second) return false;
    Action fn = it->second; // a copy: the action may show again and replace what waits
    fn();
    return true;
}

// ---- system services

void WebSystem::messageBox(const std::string& title, const std::string& text) { pageMessage(title, text); }

void WebSystem::openURL(const std::string& url) {
    if (!stage::isSafeWebAddress(url)) {
        stage::log("refused to open an address that is not http or https");
        return;
    }
    pageOpen(url);
}

void ConsoleAnalytics::setScreen(const std::string& name, const std::string& cls) {
    pageLog("analytics: screen " + name + " (" + cls + ")");
}

void ConsoleAnalytics::logEvent(const std::string& name) { pageLog("analytics: event " + name); }

// ---- installing

void installWebServices(std::function<void()> quit) {
    Services& s = services();
    standins::HostAnswers answers;
    answers.connected = [] { return pageOnline(); };
    answers.quit = std::move(quit);
    standins::answerHostMethods(*s.host, s.surface, s.networks, answers);
    // The store address is read when the action runs, not here, and goes through openURL(), so the
    // http and https check applies to it too.
    s.xpromo = std::make_shared<standins::SimCrossPromo>(
        s.surface, [] { stage::system().openURL(appSettings().storeUrl); });
    setHost(s.host);
    setCrossPromo(s.xpromo);
    stage::setSystemServices(std::make_shared<WebSystem>());
    setAnalytics(std::make_shared<ConsoleAnalytics>());
    // Started last, once the host, system services and analytics it may lead to are registered.
    s.xpromo->start();
}

bool handlePageEvent(const std::string& name, float) {
    // Scene changes are applied only if an action ran; an unknown name leaves the game untouched.
    if (!services().surface.report(name)) return false;
    settle();
    return true;
}

} // namespace web
