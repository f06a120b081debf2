// The shell both front ends hand their input to, with the real game (its main screen) behind it: a
// click on the side panel, on a message in the tray and on the frame each reach what is there
// (output pixels, y down, against the tray's y up); the back key closes our topmost overlay before the
// game hears it; the front end's own keys come back as its actions, also while the game is paused, when
// the game hears nothing.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "frontend/AdServices.h"
#include "frontend/Shell.h"
#include "screens/MainScreen.h"
#include "support/screens_support.h"

using namespace frontend;
using namespace screens_test;

namespace {

struct Front {
    GameHarness h{startingAt([] { return MainScreen::createScene(); })};
    Overlays overlays;
    Tray tray;
    int screenshots = 0, fullscreens = 0, pauses = 0;
    std::unique_ptr<Shell> shell;
    Front() {
        overlays.setTray(&tray);
        ShellActions a;
        a.screenshot = [this] { ++screenshots; };
        a.fullscreen = [this] { ++fullscreens; };
        a.pause = [this] { ++pauses; };
        h.launch();
        shell = std::make_unique<Shell>(stage::Size{640, 1136}, overlays, tray, h.dataDir(), std::move(a));
        h.wait(2.6);  // the main screen's start lock
    }
    MainScreen* main() { return screen<MainScreen>(h); }
    void click(stage::Vec2 out) {
        shell->pointerDown(out);
        shell->pointerUp(out);
    }
    void press(SDL_Keycode k, Uint16 mod = 0) {
        shell->key(k, mod, true);
        shell->key(k, mod, false);
    }
    // Draws the tray once, as a frame would, so that it knows its area.
    void layOut() {
        const WindowLayout l = shell->layout();
        tray.setArea({float(l.tray.w), float(l.tray.h)}, l.unit, l.panel);
    }
};

stage::Vec2 centre(const Box& b) { return {b.x + b.w / 2.0f, b.y + b.h / 2.0f}; }

} // namespace

TEST(Shell, ClicksReachThePanelTheTrayAndTheFrame) {
    Front f;
    f.shell->setOutput(1400, 900);
    const WindowLayout wide = f.shell->layout();
    ASSERT_TRUE(wide.panel);
    const auto buttons = f.shell->panel().layout(wide);
    ASSERT_GE(buttons.size(), 5u);
    f.click(centre(buttons[1]));
    EXPECT_TRUE(f.shell->lookbook().isOpen()) << "the panel's Lookbook button";
    f.click(centre(buttons[1]));
    EXPECT_FALSE(f.shell->lookbook().isOpen());
    f.click(centre(buttons[2]));
    f.click(centre(buttons[4]));
    EXPECT_EQ(f.screenshots, 1);
    EXPECT_EQ(f.fullscreens, 1);

    // A choice of a message in the tray's column under the buttons is pressed where it shows (the
    // tray's space is y up from its bottom left).
    f.layOut();
    int answered = 0;
    TrayMessage question{"A question", "with one answer", {}, {}, 0};
    question.choices.push_back({"yes", "YES", palette::kRose, [&] { ++answered; }});
    f.tray.show("question", Tray::Question, std::move(question));
    const Overlay::Button* yes = f.tray.overlays().find("question")->findButton("yes");
    ASSERT_NE(yes, nullptr);
    f.click({wide.tray.x + yes->box.midX(), wide.tray.y + wide.tray.h - yes->box.midY()});
    EXPECT_EQ(answered, 1);

    // Too narrow for the panel: the frame leaves a strip under it, and a click on the frame is the
    // game's touch at the same place.
    f.shell->setOutput(600, 1000);
    const WindowLayout narrow = f.shell->layout();
    ASSERT_FALSE(narrow.panel);
    const stage::Vec2 play = centreOf(f.main()->playButton);
    const stage::Vec2 px = stage::Director::get().view()->worldToPixel(play);
    const float s = narrow.frame.w / 640.0f;
    f.click({narrow.frame.x + px.x * s, narrow.frame.y + px.y * s});
    f.h.wait(1.5);
    EXPECT_EQ(f.h.sceneName(), "LevelScreen") << "the tap on PLAY through the frame";
}

TEST(Shell, TheBackKeyClosesOurOverlayFirstAndAPausedGameHearsNoKeys) {
    Front f;
    f.shell->setOutput(1400, 900);
    f.press(SDLK_l);
    ASSERT_TRUE(f.shell->lookbook().isOpen());
    f.press(SDLK_ESCAPE);
    EXPECT_FALSE(f.shell->lookbook().isOpen()) << "Escape closes the lookbook";
    EXPECT_FALSE(f.main()->quitPopupOpen) << "and the game does not hear it";

    // Paused: the window's own keys still work, the game hears neither keys nor touches.
    f.shell->setPaused(true);
    f.press(SDLK_F12);
    f.press(SDLK_p);
    f.press(SDLK_RETURN, KMOD_ALT);
    EXPECT_EQ(f.screenshots, 1);
    EXPECT_EQ(f.pauses, 1);
    EXPECT_EQ(f.fullscreens, 1);
    f.press(SDLK_ESCAPE);
    EXPECT_FALSE(f.main()->quitPopupOpen) << "a paused game hears no back key";
    f.shell->setPaused(false);
    f.press(SDLK_BACKSPACE);
    EXPECT_TRUE(f.main()->quitPopupOpen) << "Backspace is the game's back key";
}
