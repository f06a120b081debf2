/*
 * Wires the host system and the simulated phone together through callbacks, and ends the frame
 * loop when a quit is asked for.
 */
#include "Desktop.h"

namespace desktop {

// options_ and system_ must stay declared before phone_, whose setup reads both. The message
// callback goes the other way: it uses phone_, so it may run only once phone_ is built.
Desktop::Desktop(DesktopOptions options)
    : options_(std::move(options)),
      system_(std::make_shared<DesktopSystem>(
          [this](const std::string& title, const std::string& text) {
              frontend::showMessage(phone_.overlays(), title, text);
          },
          options_.opener)),
      phone_([this] {
          frontend::PhoneOptions p;
          p.online = [offline = options_.offline] { return !offline; };
          p.connected = [this] { return !options_.offline && options_.networkCheck && options_.networkCheck(); };
          p.quit = [this] { requestQuit(); };
          // Through a weak handle: the service may outlive this desktop.
          p.openStore = [store = options_.storeUrl, weak = std::weak_ptr<DesktopSystem>(system_)] {
              if (auto s = weak.lock(); s && !store.empty()) s->openURL(store);
          };
          p.timings = options_.timings;
          return p;
      }()) {}

Desktop::~Desktop() = default;

void Desktop::install(Services services) { phone_.install(system_, std::move(services)); }

void Desktop::requestQuit() {
    quit_ = true;
    stage::Director::get().end();
}

} // namespace desktop
