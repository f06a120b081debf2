#include "Desktop.h"

#include "standins/HostMethods.h"

namespace desktop {

using namespace frontend;

Desktop::Desktop(DesktopOptions options)
    : options_(std::move(options)), surface_(overlays_, [offline = options_.offline] { return !offline; }),
      networks_(surface_, options_.timings) {
    overlays_.setTray(&tray_);
    host_ = std::make_shared<RegistryHost>();
    std::string store = options_.storeUrl;
    auto system = std::make_shared<DesktopSystem>(
        [this](const std::string& title, const std::string& text) { showMessage(overlays_, title, text); },
        options_.opener);
    system_ = system;
    std::weak_ptr<DesktopSystem> weakSystem = system;
    xpromo_ = std::make_shared<standins::SimCrossPromo>(
        surface_,
        [store, weakSystem] {
            if (auto s = weakSystem.lock(); s && !store.empty()) s->openURL(store);
        },
        options_.timings);
    standins::HostAnswers answers;
    answers.connected = [this] {
        return !options_.offline && options_.networkCheck && options_.networkCheck();
    };
    answers.quit = [this] { requestQuit(); };
    answers.sponsorClip = options_.timings.sponsorClip;
    standins::answerHostMethods(*host_, surface_, networks_, answers);
}

Desktop::~Desktop() = default;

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

} // namespace desktop
