// The pictures the level screen has decoded ahead for the dressing room: each is one the room draws as it
// opens and its panels come in (a stale name would only cost memory, so nothing else would notice), and together they are most
// of what its first frame draws.
#include <set>

#include "play/PlayAreaPictures.h"
#include "support/drawn_pictures.h"
#include "screens/LevelScreen.h"
#include "support/play_support.h"

using namespace stage;

namespace {
} // namespace

TEST(PlayPictures, TheLevelScreenDecodesAheadWhatTheRoomDrawsAsItOpens) {
    HarnessOptions o;
    o.firstScene = [] { return LevelScreen::createScene(); };
    GameHarness h(o);
    Director::get().textures().setDecodeAhead(true);
    h.launch();
    const auto listed = play::dressingRoomPictures();
    EXPECT_GT(Director::get().textures().aheadPending(), listed.size() / 2);
    h.wait(2.8);
    ASSERT_TRUE(h.tappic("LS_Level_1.png"));
    std::set<std::string> first, opening;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        // The player closes the info popup as soon as it lets her; the panels come in after it.
        if (frame == 4 * 60) {
            ASSERT_TRUE(h.tappic("InfoCloseBtn.png"));
        }
        h.frames(1);
        if (h.sceneName() != "PlayArea") continue;
        auto drawn = drawnPictures();
        if (first.empty()) first = drawn;
        opening.insert(drawn.begin(), drawn.end());
    }
    ASSERT_FALSE(first.empty());
    for (const auto& name : listed) {
        if (Director::get().textures().resolve(name).empty()) continue;  // outfits without a bare picture
        EXPECT_TRUE(opening.count(name)) << name;
    }
    // Most of the first frame's pixels, counted by picture size.
    double all = 0, covered = 0;
    const std::set<std::string> ahead(listed.begin(), listed.end());
    for (const auto& name : first) {
        const Size s = Director::get().textures().get(name)->size();
        all += double(s.width) * s.height;
        if (ahead.count(name)) covered += double(s.width) * s.height;
    }
    EXPECT_GT(covered, 0.9 * all);
    Director::get().textures().setDecodeAhead(false);
}
