/*
 * Wires the simulated phone together: ads and the cross-promotion service draw through one surface
 * on the overlays, the host's methods answer through that surface and the ad networks, and
 * install() hands the lot to the game before the cross-promotion service starts.
 */
#include "Phone.h"

#include "platform/CrossPromo.h"
#include "standins/HostMethods.h"

namespace frontend {

Phone::Phone(PhoneOptions options)
    : surface_(overlays_, std::move(options.online)), networks_(surface_, options.timings) {
    overlays_.setTray(&tray_);
    xpromo_ = std::make_shared<standins::SimCrossPromo>(surface_, std::move(options.openStore), options.timings);
    standins::HostAnswers answers;
    answers.connected = std::move(options.connected);
    answers.quit = std::move(options.quit);
    // Copied, not moved, as the timings serve three readers here.
    answers.sponsorClip = options.timings.sponsorClip;
    standins::answerHostMethods(*host_, surface_, networks_, answers);
}

void Phone::install(std::shared_ptr<stage::SystemServices> system, Services services) {
    services.host = host_;
    services.ads = xpromo_;
    installServices(std::move(services));
    stage::setSystemServices(std::move(system));
    xpromo_->start();
}

} // namespace frontend
