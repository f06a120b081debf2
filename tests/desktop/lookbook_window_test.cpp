// The lookbook in the window, with the real game in its dressing room behind it: Save look's
// confirmation, the grid newest first and its keys, a card opened large with Wear, Export (into the
// pictures folder, named by date) and Delete (which asks), the side panel's buttons, and where the
// pictures folder is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>

#include "Desktop.h"
#include "CardExport.h"
#include "frontend/LookbookOverlay.h"
#include "frontend/SidePanel.h"
#include "frontend/Tray.h"
#include "app/GameState.h"
#include "automation/Harness.h"
#include "looks/Card.h"
#include "looks/LookStore.h"
#include "looks/Lookbook.h"
#include "play/PlayArea.h"
#include "screens/LevelScreen.h"
#include "support/desktop_support.h"

using namespace desktop;
using namespace frontend;

namespace {

struct Room {
    Desktop desk;
    std::unique_ptr<GameHarness> h;
    fixtures::TempDir pictures;
    std::unique_ptr<LookbookOverlay> book;
    explicit Room(std::function<std::unique_ptr<stage::Scene>()> first = [] { return PlayArea::createScene(); })
        : desk([] {
                 DesktopOptions o;
                 o.opener.clear();
                 o.networkCheck = [] { return true; };
                 return o;
             }()) {
        HarnessOptions ho;
        ho.firstScene = std::move(first);
        ho.host = desk.host();
        h = std::make_unique<GameHarness>(ho);
        desk.install();
        h->launch();
        book = std::make_unique<LookbookOverlay>(desk.overlays(), h->dataDir(), exportToPictures(pictures.path()));
    }
    PlayArea* pa() { return dynamic_cast<PlayArea*>(h->scene()->children().front().get()); }
    // What the look notice in the tray says: its title and its words.
    std::string notice() {
        const TrayMessage* m = desk.tray().find(overlay::kLookNotice);
        return m ? m->title + " " + m->text : std::string();
    }
};

} // namespace

TEST(LookbookWindow, SaveBrowseOpenExportWearAndDelete) {
    Room r;
    r.h->wait(1.5);
    r.book->saveLook();
    EXPECT_FALSE(r.desk.tray().isOpen(overlay::kLookSaved)) << "the info popup is open at first";
    EXPECT_TRUE(r.desk.tray().isOpen(overlay::kLookNotice));
    r.h->wait(1.5);
    r.h->tappic("InfoCloseBtn.png");
    r.h->wait(4);
    DressupSetItem[4] = 2;  // (as if tapped: the look on screen is what DressupSetItem holds)
    r.book->saveLook();
    EXPECT_TRUE(r.desk.tray().isOpen(overlay::kLookSaved));
    EXPECT_TRUE(r.desk.tray().find(overlay::kLookSaved)->picture) << "the confirmation shows the card";
    r.h->wait(3);
    EXPECT_FALSE(r.desk.tray().isOpen(overlay::kLookSaved)) << "the confirmation goes by itself";
    DressupSetItem[4] = 3;
    r.book->saveLook();
    DressupSetItem[4] = 0;

    r.book->toggle();
    ASSERT_TRUE(r.book->isOpen());
    ASSERT_EQ(r.book->shown().size(), 2u);
    EXPECT_EQ(r.book->shown()[0].items[4], 3) << "newest first";
    Overlay* o = r.desk.overlays().find(overlay::kLookbook);
    ASSERT_TRUE(o && o->findButton("card-0") && o->findButton("card-1"));
    EXPECT_TRUE(r.book->key(SDLK_RIGHT));
    EXPECT_EQ(r.book->selected(), 1);
    EXPECT_TRUE(r.book->key(SDLK_RETURN));
    EXPECT_TRUE(r.book->showingCard());

    // Export: into the pictures folder under the look's date, a second one beside it.
    EXPECT_TRUE(r.book->key(SDLK_e));
    EXPECT_TRUE(r.book->key(SDLK_e));
    EXPECT_TRUE(std::filesystem::exists(r.pictures.file("Lookbook-2026-01-01-1.png")));
    EXPECT_TRUE(std::filesystem::exists(r.pictures.file("Lookbook-2026-01-01-2.png")));
    stage::Image card;
    ASSERT_TRUE(stage::decodePng(r.pictures.file("Lookbook-2026-01-01-1.png"), &card));
    EXPECT_EQ(card.width, 720);

    // Wear: the lookbook steps aside and the older look goes on.
    EXPECT_TRUE(r.desk.overlays().press(overlay::kLookbook, "wear"));
    EXPECT_FALSE(r.book->isOpen());
    EXPECT_EQ(r.notice(), "Look put on every item of the look is on, and its background");
    r.h->wait(2);
    EXPECT_EQ(DressupSetItem[4], 2);

    // Delete asks first, in the tray; Keep, or Escape (the overlays' back), keeps the look.
    r.book->toggle();
    r.book->key(SDLK_RETURN);
    EXPECT_TRUE(r.desk.overlays().press(overlay::kLookbook, "delete"));
    EXPECT_TRUE(r.desk.tray().isOpen(overlay::kLookQuestion));
    EXPECT_FALSE(r.desk.overlays().press(overlay::kLookbook, "export")) << "the card's buttons wait for the answer";
    EXPECT_TRUE(r.desk.tray().press(overlay::kLookQuestion, "keep"));
    EXPECT_FALSE(r.desk.tray().isOpen(overlay::kLookQuestion));
    EXPECT_EQ(r.book->shown().size(), 2u);
    EXPECT_TRUE(r.desk.overlays().press(overlay::kLookbook, "delete"));
    EXPECT_TRUE(r.desk.overlays().press(overlay::kLookbook, "close"));
    EXPECT_FALSE(r.desk.tray().isOpen(overlay::kLookQuestion));
    EXPECT_TRUE(r.book->showingCard());
    EXPECT_EQ(r.book->shown().size(), 2u);
    EXPECT_TRUE(r.desk.overlays().press(overlay::kLookbook, "delete"));
    EXPECT_TRUE(r.desk.tray().press(overlay::kLookQuestion, "yes"));
    EXPECT_FALSE(r.desk.tray().isOpen(overlay::kLookQuestion));
    EXPECT_EQ(r.book->shown().size(), 1u);
    EXPECT_FALSE(r.book->showingCard());
    // Back from the grid closes it.
    EXPECT_TRUE(r.desk.overlays().press(overlay::kLookbook, "close"));
    EXPECT_FALSE(r.book->isOpen());
    EXPECT_FALSE(r.book->key(SDLK_RIGHT)) << "closed, the keys are the game's";
}

// Away from the dressing room, Wear and W answer with where a look is worn; the lookbook stays open.
TEST(LookbookWindow, WearElsewhereSaysWhereToGo) {
    Room r([] { return LevelScreen::createScene(); });
    {
        looks::Look look;
        look.items[1] = 2;
        std::vector<uint8_t> png;
        ASSERT_TRUE(looks::drawCardPng(look, &png));
        looks::Lookbook b(r.h->dataDir());
        looks::StoreError err;
        ASSERT_TRUE(b.store().save(look, png, &err)) << err.message;
    }
    r.book->toggle();
    ASSERT_TRUE(r.book->key(SDLK_RETURN));
    ASSERT_TRUE(r.book->showingCard());
    const std::string where =
        "Not worn wear it in the dressing room: choose single play or battle on the level screen";
    EXPECT_TRUE(r.book->key(SDLK_w));
    EXPECT_EQ(r.notice(), where);
    r.desk.tray().close(overlay::kLookNotice);
    EXPECT_TRUE(r.desk.overlays().press(overlay::kLookbook, "wear"));
    EXPECT_EQ(r.notice(), where);
    EXPECT_TRUE(r.book->isOpen());
    EXPECT_TRUE(r.book->showingCard());
}

// The panel scales with the window and shows whenever its narrowest form fits beside the frame (the
// frame moving left to make room); below that the tray takes a strip under the frame. Nothing of ours
// lies on the frame or outside the window, and the frame is as large as the room left allows.
// A card damaged in the database shows the placeholder and a notice that says so; its look is still in
// the grid, its card is not exported, and the look still goes on.
TEST(LookbookWindow, ADamagedCardIsSaidSoNotExportedAndItsLookStillGoesOn) {
    Room r;
    r.h->wait(3);
    r.h->tappic("InfoCloseBtn.png");
    r.h->wait(4);
    looks::Look look;
    look.items[4] = 2;
    look.savedMs = 1767225600000;
    std::vector<uint8_t> card;
    ASSERT_TRUE(looks::drawCardPng(look, &card));
    card[card.size() / 2] ^= 0x10;
    {
        auto store = looks::LookStore::open(looks::looksPathIn(r.h->dataDir()));
        looks::StoreError err;
        ASSERT_TRUE(store->save(look, card, &err)) << err.message;
    }

    r.book->toggle();
    ASSERT_EQ(r.book->shown().size(), 1u) << "the look is still listed";
    const std::string damaged =
        "The card of look 1 is damaged (a checksum does not match its data); the look can still be worn.";
    EXPECT_EQ(r.notice(), "Card not shown " + damaged);
    r.book->key(SDLK_RETURN);
    r.book->key(SDLK_e);
    EXPECT_TRUE(std::filesystem::is_empty(r.pictures.path())) << "nothing exported";
    EXPECT_EQ(r.notice(), "Not exported " + damaged);
    EXPECT_TRUE(r.desk.overlays().press(overlay::kLookbook, "wear"));
    r.h->wait(2);
    EXPECT_EQ(DressupSetItem[4], 2);
}

// A disk that takes no more: the lookbook still shows its looks and says once that new ones cannot be
// saved; once there is room again, S saves.
TEST(LookbookWindow, ALookbookThatCannotBeWrittenIsShownAndSaysSoOnce) {
    Room r;
    r.h->wait(3);
    r.h->tappic("InfoCloseBtn.png");
    r.h->wait(4);
    DressupSetItem[4] = 2;
    r.book->saveLook();
    ASSERT_TRUE(r.desk.tray().isOpen(overlay::kLookSaved));
    r.desk.tray().close(overlay::kLookSaved);
    r.book.reset();

    // A file-size limit stands in for the full disk.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit low = old;
    low.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    r.book = std::make_unique<LookbookOverlay>(r.desk.overlays(), r.h->dataDir(), exportToPictures(r.pictures.path()));
    r.book->toggle();
    EXPECT_EQ(r.book->shown().size(), 1u);
    EXPECT_EQ(r.notice(), "Looks cannot be saved The lookbook cannot be written: the disk is full or cannot be "
                          "written. Its looks can still be seen and exported.");
    r.desk.tray().close(overlay::kLookNotice);
    r.book->toggle();
    r.book->toggle();
    EXPECT_FALSE(r.desk.tray().isOpen(overlay::kLookNotice)) << "once";
    r.book->toggle();
    r.book->saveLook();
    EXPECT_FALSE(r.desk.tray().isOpen(overlay::kLookSaved));
    EXPECT_EQ(r.notice().rfind("Not saved The lookbook", 0), 0u) << r.notice();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    r.book->saveLook();
    EXPECT_TRUE(r.desk.tray().isOpen(overlay::kLookSaved)) << "room again: saved";
    r.book->toggle();
    EXPECT_EQ(r.book->shown().size(), 2u);
    DressupSetItem[4] = 0;
}

TEST(LookbookWindow, TheSidePanelShowsWheneverItFitsBesideTheFrame) {
    int pressed = -1;
    std::vector<SidePanel::Item> items;
    for (int i = 0; i < frontend::column::kButtons; ++i)
        items.push_back({[] { return std::string("Button"); }, "K", [&pressed, i] { pressed = i; }});
    SidePanel panel(std::move(items));
    struct Case {
        stage::Size device;
        int w, h;
        bool panel;
    } cases[] = {
        {{1080, 2340}, 600, 400, true},    // short: small buttons, all of them inside
        {{1080, 2340}, 700, 1000, true},   // a little wider than the phone: the frame moves left
        {{1080, 2340}, 1600, 900, true},   // wide: the frame stays in the middle
        {{1080, 2340}, 462, 1000, false},  // just the phone: the strip under it
        {{1080, 2340}, 120, 200, false},   // the smallest window
        {{1536, 2048}, 1000, 800, true},   // a tablet's frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const WindowLayout l = layoutWindow(c.device, c.w, c.h);
        const Box window{0, 0, c.w, c.h}, frame{l.frame.x, l.frame.y, l.frame.w, l.frame.h};
        auto inside = [&](const Box& b) {
            return b.x >= window.x && b.y >= window.y && b.x + b.w <= c.w && b.y + b.h <= c.h;
        };
        EXPECT_EQ(l.panel, c.panel);
        EXPECT_TRUE(inside(frame));
        EXPECT_FALSE(l.tray.empty());
        EXPECT_TRUE(inside(l.tray));
        EXPECT_FALSE(l.tray.overlaps(frame));
        const std::vector<Box> buttons = panel.layout(l);
        if (!c.panel) {
            EXPECT_TRUE(buttons.empty());
            // The frame gives up only the strip's height.
            EXPECT_NEAR(std::max(l.frame.w * 1.0 / c.w, (l.frame.h + l.tray.h) * 1.0 / c.h), 1.0, 0.01);
            EXPECT_EQ(l.tray.y, l.frame.y + l.frame.h);
            continue;
        }
        // With the panel the frame keeps the size it would have alone.
        const Letterbox alone = fitDevice(c.device, c.w, c.h);
        EXPECT_EQ(l.frame.w, alone.w);
        EXPECT_EQ(l.frame.h, alone.h);
        if (alone.x >= l.column.w) {
            EXPECT_EQ(l.frame.x, alone.x) << "centred when the bar has room";
        }
        ASSERT_EQ(buttons.size(), size_t(frontend::column::kButtons));
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(inside(buttons[i])) << i;
            EXPECT_FALSE(buttons[i].overlaps(frame)) << i;
            EXPECT_FALSE(buttons[i].overlaps(l.tray)) << i;
            EXPECT_GE(buttons[i].h, column::kButtonHeight * column::kNarrowestUnit - 1) << i;
            if (i) {
                EXPECT_FALSE(buttons[i].overlaps(buttons[i - 1])) << i;
            }
        }
        pressed = -1;
        EXPECT_TRUE(panel.click(buttons[4].x + 2, buttons[4].y + buttons[4].h - 2, l));
        EXPECT_EQ(pressed, 4);
        EXPECT_FALSE(panel.click(l.frame.x + 5, l.frame.y + 5, l));
    }
    // The panel grows with the window.
    EXPECT_GT(panel.layout(layoutWindow({1080, 2340}, 1200, 1000))[0].h, panel.layout(layoutWindow({1080, 2340}, 600, 400))[0].h);
}

TEST(LookbookWindow, ThePicturesFolderComesFromUserDirs) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/pics\"\r\n", "/data/pics"},
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(picturesDirFromUserDirs(c.text, "/home/ann"), c.want) << c.text;

    fixtures::TempDir home;
    std::filesystem::create_directories(home.file(".config"));
    {
        std::FILE* f = std::fopen(home.file(".config/user-dirs.dirs").c_str(), "w");
        std::fputs("XDG_PICTURES_DIR=\"$HOME/Photos\"\n", f);
        std::fclose(f);
    }
    const char* saved[] = {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
    std::vector<std::string> before;
    for (const char* k : saved) before.push_back(std::getenv(k) ? std::getenv(k) : std::string("\x01"));
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(picturesFolder(), home.path() + "/Photos");
    std::remove(home.file(".config/user-dirs.dirs").c_str());
    EXPECT_EQ(picturesFolder(), home.path() + "/Pictures");
    for (size_t i = 0; i < 3; ++i) {
        if (before[i] == "\x01")
            unsetenv(saved[i]);
        else
            setenv(saved[i], before[i].c_str(), 1);
    }
}
