/*
 * Binds the method names and signatures the game calls to actions on the surface and the ad
 * networks. The handlers run later and hold `surface` and `networks` by reference, so both must
 * outlive the host's use of them.
 */
#include "standins/HostMethods.h"

namespace standins {

void answerHostMethods(RegistryHost& host, Surface& surface, AdNetworks& networks, HostAnswers answers) {
    // Wrapped once for both the dialog and QuitGame, so an unset function does nothing instead of
    // throwing.
    auto quit = [q = answers.quit] {
        if (q) q();
    };
    auto connected = answers.connected;
    host.on("NetworkisConnected", "()Z",
            [connected](std::optional<int>) { return connected && connected() ? 1 : 0; });
    host.on("AlertDialougeBox", "(I)V", [&surface, quit](std::optional<int>) {
        surface.showExitDialog(quit);
        return 0;
    });
    host.on("QuitGame", "(I)V", [quit](std::optional<int>) {
        quit();
        return 0;
    });
    float clip = answers.sponsorClip;
    host.on("showVideoSponsorAdsMethod", "()V", [&surface, clip](std::optional<int>) {
        surface.showSponsorClip(clip);
        return 0;
    });
    host.on("IntAllAds", "()V", [&networks](std::optional<int>) {
        networks.init();
        return 0;
    });
    host.on("LoadAllAds", "()V", [&networks](std::optional<int>) {
        networks.load();
        return 0;
    });
    host.on("hideBannerAd", "()V", [&networks](std::optional<int>) {
        networks.hideBanner();
        return 0;
    });
}

} // namespace standins
