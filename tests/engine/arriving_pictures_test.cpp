// A pack whose pictures come while the game runs (the browser page fetches them one by one): a picture
// still coming is laid out at its listed size, draws nothing and is asked for; once its file has come it
// is drawn as any other picture. Asking for the next screen's pictures asks for those still coming, also
// where pictures are not decoded ahead.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "media/Texture.h"
#include "support/temp_dir.h"

using namespace stage;
using testsupport::TempDir;

namespace {
Image plain(int w, int h, uint8_t v) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, v);
    return img;
}

// The page's list: pictures with their sizes, taken off once they have come.
struct Listed : ContentArrivals {
    std::map<std::string, std::pair<int, int>> coming_;
    std::set<std::string> wanted;  // asking again is allowed: it only moves the file forward
    bool coming(const std::string& name) const override { return coming_.count(name) != 0; }
    bool comingPictureSize(const std::string& name, int* w, int* h) const override {
        auto it = coming_.find(name);
        if (it == coming_.end()) return false;
        *w = it->second.first;
        *h = it->second.second;
        return true;
    }
    void want(const std::string& name) override { wanted.insert(name); }
};
} // namespace

TEST(ArrivingPictures, AreLaidOutAtOnceDrawnOnceTheyHaveComeAndAskedForAhead) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoding ahead" : "decoding at the draw");
        TempDir dir;
        writePng(dir.file("here.png"), plain(8, 6, 90));
        Listed list;
        list.coming_ = {{"late.png", {30, 20}}, {"next.png", {4, 4}}};
        TextureCache cache;
        cache.setSearchPath({dir.path()});
        cache.setArrivals(&list);
        cache.setDecodeAhead(ahead);

        // The next screen's pictures: those still coming are asked for, the rest decode as always.
        cache.prefetchForNextScene({"here.png", "next.png", "nowhere.png"});
        EXPECT_EQ(list.wanted, std::set<std::string>{"next.png"});

        const auto late = cache.get("late.png");
        const auto next = cache.get("next.png");
        EXPECT_EQ(list.wanted, (std::set<std::string>{"late.png", "next.png"}));
        EXPECT_FALSE(late->isMissing());
        EXPECT_TRUE(late->isComing());
        EXPECT_EQ(late->size().width, 30);
        EXPECT_EQ(late->size().height, 20);
        // Nothing to draw, nothing failed, nothing logged as missing; asked again, still nothing.
        EXPECT_TRUE(late->pixels().empty());
        EXPECT_TRUE(late->pixels().empty());
        EXPECT_TRUE(cache.missingNames().empty());
        const uint64_t before = late->generation();

        // It comes: the same texture now has the file's pixels, and a renderer sees a new generation.
        writePng(dir.file("late.png"), plain(30, 20, 200));
        list.coming_.erase("late.png");
        cache.arrived("late.png");
        EXPECT_FALSE(late->isComing());
        EXPECT_GT(late->generation(), before);
        for (int i = 0; i < 2000 && cache.aheadPending() > 0; ++i) cache.takeReady(1 << 20);
        ASSERT_EQ(late->pixels().width, 30);
        EXPECT_EQ(late->pixels().rgba[0], 200);
        EXPECT_EQ(cache.get("late.png"), late);

        // One that comes at another size than its list said is an unreadable picture: the placeholder,
        // reported once.
        writePng(dir.file("next.png"), plain(5, 4, 10));
        list.coming_.erase("next.png");
        cache.arrived("next.png");
        EXPECT_TRUE(next->isMissing());
        EXPECT_FALSE(next->pixels().empty());
        EXPECT_EQ(cache.missingNames(), std::vector<std::string>{"next.png"});
        // A name that was never asked for is found on disk when it is.
        cache.arrived("here.png");
        EXPECT_EQ(cache.get("here.png")->pixels().rgba[0], 90);
    }
}
