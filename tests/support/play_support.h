#pragma once
// A dressing room on the harness, entered straight from launch, with the moves a player makes: close the
// first info popup, open a category, tap an item. Waits are a little longer than the touch locks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/GameState.h"
#include "automation/Harness.h"
#include "play/PlayArea.h"

// Scrolls the open category's strip so that item l is in view (as a drag would) and taps it.
inline void tapStripItem(GameHarness& h, PlayArea* p, int l) {
    stage::ScrollView* strip = p->itemStrips[p->currentCategory];
    stage::Node* thumb = p->itemThumbs[p->currentCategory][l];
    const float viewH = strip->viewSize().height;
    const float minY = viewH - strip->container()->contentSize().height;
    strip->setContentOffset({0, std::min(0.0f, std::max(minY, viewH * 0.5f - thumb->positionY()))});
    const stage::Rect b = thumb->worldBoundingBox();
    h.tap(b.midX(), b.midY());
}

class PlayFixture : public ::testing::Test {
public:
    std::unique_ptr<GameHarness> h;

    // Launches into a new dressing room; `beforeScene` runs after the launch has loaded the saved state,
    // just before the scene is built (set globals there).
    void start(bool single = true, std::function<void()> beforeScene = {}, HarnessOptions options = {}) {
        options.firstScene = [single, beforeScene] {
            Playsingal = single;
            if (beforeScene) beforeScene();
            return PlayArea::createScene();
        };
        h = std::make_unique<GameHarness>(std::move(options));
        h->launch();
        h->frames(1);
    }

    PlayArea* pa() const {
        stage::Scene* s = h->scene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<PlayArea*>(s->children().front().get());
    }

    static stage::Vec2 centre(const stage::Node* n) {
        const stage::Rect b = n->worldBoundingBox();
        return {b.midX(), b.midY()};
    }
    void tapNode(const stage::Node* n) {
        const stage::Vec2 c = centre(n);
        h->tap(c.x, c.y);
    }

    // Single play: the info popup opens at 1 s; its close button has grown at 2.8 s; closing it brings
    // the panels in, whose row animation ends about 3.7 s later.
    void enterSingle() {
        h->wait(3.0);
        tapNode(pa()->infoCloseButton);
        h->wait(4.0);
    }

    // Opens category c from the shown panels (switching rows when needed).
    void openCategory(int c) {
        PlayArea* p = pa();
        const int row = c > 10 ? 2 : 1;
        if (p->currentRow != row) {
            tapNode(p->rowHeads[p->currentRow]);
            h->wait(3.5);
        }
        tapNode(p->mainThumbs[row][row == 1 ? c : c - 10]);
        h->wait(2.1);
    }

    // Scrolls the open strip so that item l is in view (as a drag would) and taps it.
    void tapItem(int l, double after = 0.8) {
        tapStripItem(*h, pa(), l);
        h->wait(after);
    }

    // Calls that the cross-promotion service recorded since the last take, by name.
    int xpromoCount(const std::string& name) {
        int n = 0;
        for (const auto& c : h->xpromo().calls())
            if (c.call == name) ++n;
        return n;
    }
    bool loggedEvent(const std::string& name) {
        for (const auto& e : h->analytics().entries())
            if (!e.isScreen && e.name == name) return true;
        return false;
    }
    int soundCount(const std::string& file) {
        int n = 0;
        for (const auto& c : h->audio().calls())
            if (c.op == "playEffect" && c.file == file) ++n;
        return n;
    }
};
