// Every screen names the pictures it shows as it opens, so that the screens before it can have them
// decoded ahead: a name left out would be decoded in the screen's first frame, on the player's time (and
// nothing else would notice). Each screen plays its opening here and every picture drawn meanwhile must
// be one it names.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "automation/Harness.h"
#include "battle/Battle_Connecting.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/LodingScreen_PortraitLumivo.h"
#include "screens/MainScreen.h"
#include "screens/UserProfile.h"
#include "play/PlayAreaPictures.h"
#include "support/drawn_pictures.h"

using namespace stage;

namespace {


struct Opening {
    const char* screen;
    GameApp::SceneFactory make;
    std::function<std::vector<std::string>()> pictures;
    double seconds;  // the opening, up to the first moment the screen waits for the player or moves on
};

} // namespace

TEST(OpeningPictures, EveryScreenNamesWhatItShowsAsItOpens) {
    const Opening openings[] = {
        {"LodingScreen_PortraitLumivo", [] { return LodingScreen_PortraitLumivo::createScene(); },
         LodingScreen_PortraitLumivo::openingPictures, 9.5},
        {"MainScreen", [] { return MainScreen::createScene(); }, MainScreen::openingPictures, 3},
        {"LevelScreen", [] { return LevelScreen::createScene(); }, LevelScreen::openingPictures, 4.5},
        {"LoadingScreen", [] { return LoadingScreen::createScene(); }, LoadingScreen::openingPictures, 2.9},
        {"UserProfile", [] { return UserProfile::createScene(); }, UserProfile::openingPictures, 2},
        {"Battle_Connecting", [] { return Battle_Connecting::createScene(); }, Battle_Connecting::openingPictures,
         4.5},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.screen);
        HarnessOptions options;
        options.firstScene = o.make;
        GameHarness h(options);
        h.launch();
        std::set<std::string> drawn;
        for (double t = 0; t < o.seconds; t += HeadlessDriver::kFrame) {
            h.frames(1);
            ASSERT_EQ(h.sceneName(), o.screen);
            auto now = drawnPictures();
            drawn.insert(now.begin(), now.end());
        }
        const auto named = o.pictures();
        const std::set<std::string> listed(named.begin(), named.end());
        for (const auto& name : drawn) EXPECT_TRUE(listed.count(name)) << name << " is drawn and not named";
        // A name never drawn would only cost memory until the pictures are let go.
        for (const auto& name : named) EXPECT_TRUE(drawn.count(name)) << name << " is named and not drawn";
    }
}

// The dressing room in battle mode, from the connecting screen that has its pictures decoded ahead (the
// single-player room from the level screen: play_pictures_test).
TEST(OpeningPictures, TheConnectingScreenNamesWhatTheBattleRoomShowsAsItOpens) {
    HarnessOptions options;
    options.firstScene = [] { return Battle_Connecting::createScene(); };
    GameHarness h(options);
    h.launch();
    const auto named = play::dressingRoomPictures(true);  // the opponent is chosen by now
    h.wait(4.6);
    ASSERT_EQ(h.sceneName(), "PlayArea");
    std::set<std::string> drawn;
    // The panels and the opponent's markers come in; the clock starts.
    for (int i = 0; i < 6 * 60; ++i) {
        h.frames(1);
        auto now = drawnPictures();
        drawn.insert(now.begin(), now.end());
    }
    const std::set<std::string> listed(named.begin(), named.end());
    for (const auto& name : drawn) EXPECT_TRUE(listed.count(name)) << name << " is drawn and not named";
    for (const auto& name : named) {
        if (Director::get().textures().resolve(name).empty()) continue;  // outfits without a bare picture
        EXPECT_TRUE(drawn.count(name)) << name << " is named and not drawn";
    }
}
