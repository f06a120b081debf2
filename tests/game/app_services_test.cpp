// The services a front end hands the game: each one given is the game's, one left out stays as it was
// (the window hands over its store after the rest), and a game that reaches for a store none installed
// ends rather than play on from memory and lose what the player earns.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "app/Services.h"
#include "platform/Settings.h"
#include "support/temp_dir.h"

namespace {

TEST(AppServices, EachServiceGivenIsTheGamesAndOneLeftOutStaysAsItWas) {
    testsupport::TempDir dir;
    auto host = std::make_shared<RegistryHost>();
    auto recorded = std::make_shared<RecordingAnalytics>();
    auto clock = std::make_shared<stage::ManualClock>(1234);
    Services first;
    first.host = host;
    first.analytics = recorded;
    first.clock = clock;
    installServices(std::move(first));

    // The store comes later, alone.
    Services later;
    later.store = stage::SqliteStore::open(storePathIn(dir.path()));
    installServices(std::move(later));

    hostCallVoid("QuitGame", "(I)V");
    ASSERT_EQ(host->calls().size(), 1u) << "the host given first is still the game's";
    analytics().logEvent("Opened");
    ASSERT_EQ(recorded->entries().size(), 1u);
    EXPECT_EQ(stage::clock().nowMillis(), 1234);
    EXPECT_TRUE(settingsStore().setInt("Probe", 7));
    EXPECT_EQ(stage::SqliteStore::open(storePathIn(dir.path()))->getInt("Probe"), 7) << "the store is the file given";

    removeServices();
    EXPECT_FALSE(hasSettingsStore());
    hostCallVoid("QuitGame", "(I)V");
    EXPECT_EQ(host->calls().size(), 1u) << "a removed host hears nothing more";
}

TEST(AppServicesDeathTest, AStoreNoFrontEndInstalledEndsTheGame) {
    removeServices();
    EXPECT_DEATH(settingsStore(), "before a front end installed one");
}

} // namespace
