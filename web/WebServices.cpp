/*
 * Feeds the page's network state and the quit callback into the phone's options, then installs a
 * system that shows messages on the phone's overlays and passes on only http or https addresses.
 */
#include "WebServices.h"

#include "Page.h"
#include "platform/Settings.h"

namespace web {

void WebSystem::messageBox(const std::string& title, const std::string& text) {
    frontend::showMessage(overlays_, title, text);
}

void WebSystem::openURL(const std::string& url) {
    // A refusal returns nothing to the caller; only the log shows it.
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

// The options lambda runs at once, within the initializer, so its reference to quit does not
// outlive the parameter.
WebServices::WebServices(std::function<void()> quit)
    : phone_([&quit] {
          frontend::PhoneOptions p;
          p.online = pageOnline;
          p.connected = pageOnline;
          p.quit = std::move(quit);
          p.openStore = [] { stage::system().openURL(appSettings().storeUrl); };
          return p;
      }()) {}

void WebServices::install(std::unique_ptr<stage::SettingsStore> store) {
    Services services;
    services.analytics = std::make_shared<ConsoleAnalytics>();
    services.store = std::move(store);
    // WebSystem keeps a reference to phone_'s overlays, so this object must outlive the installed
    // system.
    phone_.install(std::make_shared<WebSystem>(phone_.overlays()), std::move(services));
}

} // namespace web
