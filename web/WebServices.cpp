#include "WebServices.h"

#include "Page.h"
#include "platform/CrossPromo.h"
#include "platform/Settings.h"
#include "standins/HostMethods.h"

namespace web {

void WebSystem::messageBox(const std::string& title, const std::string& text) {
    frontend::showMessage(overlays_, title, text);
}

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

WebServices::WebServices(std::function<void()> quit) : surface_(overlays_, pageOnline), networks_(surface_) {
    overlays_.setTray(&tray_);
    standins::HostAnswers answers;
    answers.connected = pageOnline;
    answers.quit = std::move(quit);
    standins::answerHostMethods(*host_, surface_, networks_, answers);
    xpromo_ = std::make_shared<standins::SimCrossPromo>(surface_,
                                                        [] { stage::system().openURL(appSettings().storeUrl); });
}

void WebServices::install() {
    setHost(host_);
    setCrossPromo(xpromo_);
    stage::setSystemServices(std::make_shared<WebSystem>(overlays_));
    setAnalytics(std::make_shared<ConsoleAnalytics>());
    xpromo_->start();
}

} // namespace web
