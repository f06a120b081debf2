// Our messages never cover the game: on the score boards, in the dressing room and over the lookbook,
// at the five sample devices and in a wide, a phone-shaped and a short window, every box of the tray
// (the look-saved card, notices, toasts, the window's notes, the delete question) lies off every
// button of the game and of the phone's banner, inside the window, with its words inside it.
#include <gtest/gtest.h>

#include <cmath>

#include "Desktop.h"
#include "frontend/Letterbox.h"
#include "CardExport.h"
#include "frontend/LookbookOverlay.h"
#include "frontend/Tray.h"
#include "app/GameState.h"
#include "support/battle_support.h"
#include "support/desktop_support.h"

using namespace desktop;
using namespace frontend;

namespace {

[[maybe_unused]] const stage::Size kDevices[] = {{640, 1136}, {720, 1280}, {1080, 1920}, {1080, 2340}, {1536, 2048}};

bool shows(const stage::Node* n) {
    if (!n || n->opacity() == 0) return false;
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

struct Control {
    std::string name;
    stage::Rect world;
};

// The game's buttons on screen now, as the dressing room keeps them, and the phone's banner and icon ad.
std::vector<Control> gameControls(PlayArea* p, Overlays& overlays) {
    std::vector<std::pair<std::string, const stage::Node*>> nodes = {
        {"back", p->backButton},          {"info", p->infoButton},         {"preview", p->previewButton},
        {"add coins", p->coinAddButton},  {"down back", p->downBackButton}, {"submit", p->submitButton},
        {"continue", p->continueButton},  {"extra coins", p->extraCoinButton}, {"next", p->nextButton},
        {"compare", p->compareButton},    {"info close", p->infoCloseButton}};
    for (int r = 1; r <= 2; ++r) {
        nodes.push_back({"row head", p->rowHeads[r]});
        for (int t = 1; t <= 10; ++t) nodes.push_back({"thumb", p->mainThumbs[r][t]});
    }
    for (int c = 1; c <= play::kCategories; ++c)
        for (int l = 0; l < play::kItemSlots; ++l) nodes.push_back({"item", p->itemThumbs[c][l]});
    std::vector<Control> out;
    for (auto& [name, n] : nodes)
        if (shows(n)) out.push_back({name, n->worldBoundingBox()});
    for (const char* ad : {overlay::kBanner, overlay::kIcon})
        if (Overlay* o = overlays.find(ad); o && o->root->isVisible() && !o->area.empty()) out.push_back({ad, o->area});
    return out;
}

// A world rectangle of the game in the window's output pixels.
Box toWindow(const Letterbox& frame, stage::Size device, stage::Rect world) {
    auto* view = stage::Director::get().view();
    const stage::Vec2 a = view->worldToPixel({world.minX(), world.maxY()});
    const stage::Vec2 b = view->worldToPixel({world.maxX(), world.minY()});
    const float sx = frame.w / device.width, sy = frame.h / device.height;
    return {int(std::floor(frame.x + a.x * sx)), int(std::floor(frame.y + a.y * sy)), int(std::ceil((b.x - a.x) * sx)),
            int(std::ceil((b.y - a.y) * sy))};
}

// A tray rectangle (its space, y up) in the window's output pixels.
Box trayToWindow(const WindowLayout& l, stage::Rect r) {
    return {int(l.tray.x + r.minX()), int(l.tray.y + l.tray.h - r.maxY()), int(std::ceil(r.size.width)),
            int(std::ceil(r.size.height))};
}

struct Check {
    Desktop& desk;
    GameHarness& h;
    stage::Size device;

    void operator()(const std::string& where, std::initializer_list<const char*> expected) {
        PlayArea* p = battleflow::room(h);
        ASSERT_NE(p, nullptr) << where;
        const std::vector<Control> controls = gameControls(p, desk.overlays());
        ASSERT_FALSE(controls.empty()) << where;
        const int phoneW = int(std::lround(1000 * device.width / device.height));
        for (auto [w, hgt] : {std::pair{1600, 1000}, std::pair{phoneW, 1000}, std::pair{600, 400}}) {
            SCOPED_TRACE(testing::Message() << where << " in a " << w << " x " << hgt << " window");
            const WindowLayout l = layoutWindow(device, w, hgt);
            Tray& tray = desk.tray();
            tray.setArea({float(l.tray.w), float(l.tray.h)}, l.unit, l.panel);
            const auto shown = tray.shown();
            ASSERT_FALSE(shown.empty());
            // The first waits for none; a tall column has room for every one.
            EXPECT_EQ(shown.front().name, *expected.begin());
            if (l.panel && hgt >= 1000) {
                for (const char* name : expected)
                    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](auto& s) { return s.name == name; })) << name;
            }
            for (auto& s : shown) {
                const Box ours = trayToWindow(l, s.box);
                EXPECT_TRUE(ours.x >= 0 && ours.y >= 0 && ours.x + ours.w <= w && ours.y + ours.h <= hgt) << s.name;
                for (const Control& c : controls)
                    EXPECT_FALSE(ours.overlaps(toWindow(l.frame, device, c.world))) << s.name << " covers " << c.name;
                // Every word inside its box.
                Overlay* o = tray.overlays().find(s.name);
                ASSERT_NE(o, nullptr);
                for (auto& n : o->root->children()) {
                    if (n->kind() != std::string("label")) continue;
                    const stage::Rect b = n->worldBoundingBox();
                    EXPECT_TRUE(b.minX() >= s.box.minX() - 0.5f && b.maxX() <= s.box.maxX() + 0.5f &&
                                b.minY() >= s.box.minY() - 0.5f && b.maxY() <= s.box.maxY() + 0.5f)
                        << s.name << ": \"" << n->text() << "\" spans x " << b.minX() << ".." << b.maxX() << ", y "
                        << b.minY() << ".." << b.maxY() << " in a box x " << s.box.minX() << ".." << s.box.maxX()
                        << ", y " << s.box.minY() << ".." << s.box.maxY();
                }
            }
        }
    }
};

DesktopOptions quietDesktop() {
    DesktopOptions o;
    o.opener.clear();
    o.networkCheck = [] { return true; };
    return o;
}

void tapNode(GameHarness& h, const stage::Node* n) {
    const stage::Rect b = n->worldBoundingBox();
    h.tap(b.midX(), b.midY());
}

} // namespace

// A battle walks every board: the dressing room, the result with NEXT, the score board with CONTINUE,
// and the lookbook over it. The sanitizer build walks the default device alone (every device decodes
// the whole pack at its own size).
TEST(OverlayPlacement, NoBoxOfOursCoversAButtonOfTheGame) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOOKBOOK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LOOKBOOK_SANITIZED)
    const std::vector<stage::Size> devices = {{1080, 2340}};
#else
    const std::vector<stage::Size> devices(std::begin(kDevices), std::end(kDevices));
#endif
    for (stage::Size device : devices) {
        SCOPED_TRACE(testing::Message() << device.width << " x " << device.height);
        fixtures::TempDir pictures;
        Desktop desk(quietDesktop());
        HarnessOptions ho = battletest::battleRoom(40);
        ho.device = device;
        ho.host = desk.host();
        GameHarness h(ho);
        desk.install();
        h.launch();
        LookbookOverlay book(desk.overlays(), h.dataDir(), exportToPictures(pictures.path()));
        Check check{desk, h, device};
        PlayArea* p = battleflow::room(h);
        battletest::dressOutfit(h);
        h.wait(1.0);
        book.saveLook();
        showToast(desk.overlays(), "Screenshot saved");
        showNote(desk.overlays(), overlay::kMutedNote, "Sound off: M to turn it on");
        showNote(desk.overlays(), overlay::kPausedNote, "Paused: P to play on");
        check("the dressing room", {overlay::kLookSaved, overlay::kToast});
        desk.tray().close(overlay::kPausedNote);
        desk.tray().close(overlay::kMutedNote);

        p->BettleViewOpen();
        ASSERT_TRUE(battletest::runToWinner(h, p).finished);
        book.saveLook();
        check("the battle's result", {overlay::kLookSaved});
        h.wait(3.0);
        tapNode(h, p->nextButton);
        h.wait(3.0);
        ASSERT_TRUE(p->state().scoreOpen);
        book.saveLook();
        check("the score board", {overlay::kLookSaved});
        h.wait(3.0);

        book.toggle();
        ASSERT_TRUE(book.key(SDLK_RETURN));
        ASSERT_TRUE(book.key(SDLK_e));
        check("the lookbook's card", {overlay::kLookNotice});
        ASSERT_TRUE(book.key(SDLK_d));
        check("the lookbook's question", {overlay::kLookQuestion, overlay::kLookNotice});
    }
}
