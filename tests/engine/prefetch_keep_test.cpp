// Pictures asked for ahead of the next screen are kept through the purges of the screens in between (the
// level screen purges as it opens, the dressing room before every category it opens), so that the screen
// they are for finds the same decoded pictures; and let go once that screen has been replaced in turn.
#include <gtest/gtest.h>
#include <unistd.h>

#include "media/Texture.h"
#include "support/temp_dir.h"

using namespace stage;
using testsupport::TempDir;

namespace {
Image plain(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 200);
    return img;
}

// Waits for the workers and takes what they decoded, as a frame would.
void takeAll(TextureCache& cache) {
    for (int tries = 0; tries < 2000 && cache.aheadPending() > 0; ++tries) {
        cache.takeReady(1 << 20);
        if (cache.aheadPending() > 0) usleep(1000);
    }
}
} // namespace

TEST(TextureCache, PicturesForTheNextScreenOutlivePurgesUntilThatScreenIsReplaced) {
    TempDir dir;
    for (const char* name : {"next.png", "plain.png"}) writePng(dir.file(name), plain(30, 20));
    TextureCache cache;
    cache.setSearchPath({dir.path()});
    cache.setDecodeAhead(true);
    cache.prefetchForNextScene({"next.png", "nowhere.png"});
    cache.prefetch({"plain.png"});
    takeAll(cache);
    const auto next = cache.get("next.png");
    const auto plainBefore = cache.get("plain.png");
    ASSERT_TRUE(next->isDecoded());

    // Asked for as a screen is built: that screen, then the one asked for replace the running one; the
    // pictures stay through the purges of both.
    for (int replaced = 0; replaced < 2; ++replaced) {
        cache.sceneReplaced();
        cache.purgeUnused();
        cache.purgeAll();
        EXPECT_EQ(cache.get("next.png"), next) << "after " << replaced + 1 << " replacements";
    }
    EXPECT_TRUE(next->isDecoded());
    // A picture asked for without keeping goes with the first purge, as any picture no node shows.
    EXPECT_NE(cache.get("plain.png"), plainBefore);

    // The screen after the one they were for replaces it: they go as the rest.
    cache.sceneReplaced();
    cache.purgeAll();
    EXPECT_NE(cache.get("next.png"), next);

    // Switched off, nothing is kept.
    cache.prefetchForNextScene({"next.png"});
    const auto again = cache.get("next.png");
    cache.setDecodeAhead(false);
    cache.purgeAll();
    EXPECT_NE(cache.get("next.png"), again);
}
