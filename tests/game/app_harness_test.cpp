// The harness itself: picture taps, the node list, and the dump's "since the previous dump" lists.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/NativeBridge.h"
#include "support/app_support.h"
#include "platform/Analytics.h"

namespace {
// Three buttons showing the same picture, one hidden and one at scale 0, over a label.
class ButtonsScreen : public stage::Layer {
public:
    // The buttons stand at x = 100, 250, 400 and 550, with tag and draw order both i, so a later
    // button lies above an earlier one and a hit can be told by its tag.
    bool init() override {
        auto label = stage::Label::create("Hello", "BRITANIC.TTF", 30);
        label->setPosition(320, 100);
        add(std::move(label));
        for (int i = 0; i < 4; ++i) {
            auto s = stage::Sprite::create("Button.png");
            s->setPosition(100 + 150 * i, 500);
            s->setTag(i);
            buttons.push_back(add(std::move(s), i));
        }
        // Two different ways of not being seen: button 2 is switched invisible, while button 3
        // counts as visible but has an empty box.
        buttons[2]->setVisible(false);
        buttons[3]->setScale(0);
        stage::TouchListener l;
        l.began = [this](const stage::Touch& t) {
            // Records the tag of each visible button under the touch, in the order of the taps, so
            // a test can read which node the harness really aimed at.
            for (auto* b : buttons)
                if (b->isEffectivelyVisible() && b->boundingBox().containsPoint(t.location)) hits.push_back(b->tag());
            return true;
        };
        stage::Director::get().dispatcher().addTouchListener(this, l);
        return true;
    }
    std::string className() const override { return "ButtonsScreen"; }
    // The layer owns the buttons as its children; these pointers are for access alone.
    std::vector<stage::Sprite*> buttons;
    std::vector<int> hits;
};

// Set when the first scene is built, so it is null before the first launch. It points into that
// scene and must not be used once the scene is gone.
ButtonsScreen* g_screen = nullptr;

HarnessOptions buttonsOptions() {
    HarnessOptions o;
    // Puts the button scene in place of the game's first one. It runs when the scene is needed, so
    // every harness gets new buttons and g_screen moves on to the latest.
    o.firstScene = [] {
        auto scene = stage::Scene::create();
        auto layer = std::make_unique<ButtonsScreen>();
        // Constructing the layer does not fill it; init has to be called by hand or the scene
        // would have no buttons and no touch listener.
        layer->init();
        g_screen = scene->add(std::move(layer));
        return scene;
    };
    return o;
}
} // namespace

// Number 1, the default, is the topmost match. Buttons 3 and 2 drop out, so the first tap hits
// button 1 and the second, with number 2, hits button 0. A third match does not exist, and the tap
// is refused.
TEST(AppHarness, TappicCountsFromTheTopmostVisibleNode) {
    GameHarness h(buttonsOptions());
    h.launch();
    ASSERT_TRUE(h.tappic("Button.png"));
    ASSERT_TRUE(h.tappic("Button.png", 2));
    EXPECT_FALSE(h.tappic("Button.png", 3)) << "the hidden and the scale-0 buttons do not count";
    EXPECT_FALSE(h.tappic("Nothing.png"));
    EXPECT_EQ(g_screen->hits, (std::vector<int>{1, 0}));
}

// The list holds the layer, the label and four buttons, so button i is nodes[2 + i]. Unseen nodes
// are listed too: nodes[4] is marked invisible and nodes[5] has an empty box.
TEST(AppHarness, NodeListInDrawOrder) {
    GameHarness h(buttonsOptions());
    h.launch();
    auto nodes = h.nodeList();
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(nodes[0].kind, "layer");
    EXPECT_EQ(nodes[1].kind, "label");
    EXPECT_EQ(nodes[1].text, "Hello");
    EXPECT_FALSE(nodes[1].hasPicture);
    EXPECT_EQ(nodes[2].picture, "Button.png");
    EXPECT_TRUE(nodes[2].visible);
    EXPECT_FALSE(nodes[4].visible);
    EXPECT_TRUE(nodes[5].box.empty());
    EXPECT_EQ(nodes[2].opacity, 255);
    const std::string json = h.nodes();
    // A sprite has no text and a label no picture; the missing part is written as null, not as an
    // empty string.
    EXPECT_NE(json.find("\"kind\": \"sprite\", \"picture\": \"Button.png\", \"text\": null"), std::string::npos);
    EXPECT_NE(json.find("\"kind\": \"label\", \"picture\": null, \"text\": \"Hello\""), std::string::npos);
}

// The first dump uses up whatever the launch recorded. Then each list gets an entry, the next dump
// shows it, and the dump after that must find all the lists empty.
TEST(AppHarness, DumpListsHoldOnlyWhatCameSinceTheLastDump) {
    GameHarness h(buttonsOptions());
    h.launch();
    h.dump();
    analytics().setScreen("Mainscreen", "Mainscreen");
    analytics().logEvent("Mainscreen");
    playEffect("particle 1.mp3");
    stage::Director::get().audio().stopAllEffects();
    stage::system().openURL("https://example.org/app");
    // This address must not turn up: the list expected below holds the https one and nothing else.
    stage::system().openURL("file:///etc/passwd");
    stage::system().messageBox("Title", "Text");
    crossPromo().showIconAd(1, 2, 3, 4);
    std::string d = h.dump();
    EXPECT_NE(d.find("\"analytics\": [{\"screen\": \"Mainscreen\", \"class\": \"Mainscreen\"}, {\"event\": \"Mainscreen\"}]"),
              std::string::npos);
    EXPECT_NE(d.find("\"sounds\": [{\"file\": \"particle 1.mp3\", \"loop\": false}]"), std::string::npos);
    EXPECT_NE(d.find("\"stops\": [{\"all\": true}]"), std::string::npos);
    EXPECT_NE(d.find("\"urls\": [\"https://example.org/app\"]"), std::string::npos);
    EXPECT_NE(d.find("\"messages\": [{\"title\": \"Title\", \"text\": \"Text\"}]"), std::string::npos);
    EXPECT_NE(d.find("\"xpromo\": [{\"call\": \"showIconAd\", \"args\": [1, 2, 3, 4]}]"), std::string::npos);
    std::string again = h.dump();
    for (const char* k : {"analytics", "sounds", "stops", "urls", "messages", "xpromo", "host"})
        EXPECT_NE(again.find(std::string("\"") + k + "\": []"), std::string::npos) << k;
}

TEST(AppHarness, TheLogKeepsItsNewestLinesAndCountsTheDroppedOnes) {
    GameHarness h(buttonsOptions());
    h.launch();
    // Empties the log, so that the lines of the launch take no room and do not change the count.
    h.dump();
    const size_t extra = 5;
    for (size_t i = 0; i < GameHarness::kMaxLogLines + extra; ++i) stage::log("line %zu", i);
    EXPECT_EQ(h.droppedLogs(), extra);
    std::string d = h.dump();
    EXPECT_NE(d.find("\"logs\": [\"line 5\", \"line 6\""), std::string::npos) << "the oldest go first";
    // The closing bracket in the pattern makes sure the newest line is also the last one in the
    // list.
    EXPECT_NE(d.find("\"line " + std::to_string(GameHarness::kMaxLogLines + extra - 1) + "\"]"), std::string::npos);
    EXPECT_NE(d.find("\"logsDropped\": 5"), std::string::npos);
    // A dump takes the lines and sets the dropped count back to 0, so each dump reports its own
    // losses.
    EXPECT_NE(h.dump().find("\"logs\": [], \"logsDropped\": 0"), std::string::npos);
}

TEST(AppHarness, QuitHoldsUntilTheApplicationIsStartedAgain) {
    // Both ways of ending: the host's quit and the engine's end; a restart is a new application.
    for (bool viaHost : {true, false}) {
        SCOPED_TRACE(viaHost ? "QuitGame" : "engine end");
        GameHarness h(testOptions());
        h.launch();
        EXPECT_FALSE(h.quitRequested());
        if (viaHost)
            NativeBridge::getInstance()->QuitGame();
        else
            stage::Director::get().end();
        // Time runs on a little after the quit, to show that the request holds and is not cleared
        // by later frames; the restart is what clears it.
        h.wait(0.1);
        EXPECT_TRUE(h.quitRequested());
        h.restart();
        EXPECT_FALSE(h.quitRequested());
    }
}
