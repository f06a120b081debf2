/*
 * Draws the notices, dialogs and ad screens that lie over the game. Apart from toasts and notes,
 * which go to the Tray, a screen is an Overlay opened by name from Overlays and filled back to
 * front, so later shapes cover earlier ones. Coordinates start at the bottom left and y grows
 * upward. The caller passes in Actions for the taps it wants to handle, while plain dismissals
 * close the overlay by its name here. Screens that move set a tick, which works from the overlay's
 * age and updates nodes made at opening; the bottom banner instead rebuilds its content when its
 * height changes.
 */
#include "AdServices.h"

#include <algorithm>
#include <cmath>

#include "Tray.h"

namespace frontend {

using stage::Color4B;
using stage::Rect;
using stage::Vec2;
namespace P = palette;

namespace {

// A centred panel on a dimmed screen; returns the panel's rectangle.
Rect dimmedPanel(Overlay& o, stage::Size world, float w, float h, Color4B fill = P::kCream, Color4B rim = P::kDeepRose) {
    o.rect({0, 0, world.width, world.height}, P::kDim);
    Rect panel{(world.width - w) / 2, (world.height - h) / 2, w, h};
    // The rim is a larger rectangle, 6 wider on each side, and must be drawn before the panel,
    // which covers all but its edge. The returned rectangle leaves the rim out, so callers place
    // their content against the panel itself.
    o.rect({panel.minX() - 6, panel.minY() - 6, w + 12, h + 12}, rim);
    o.rect(panel, fill);
    return panel;
}

// The round violet close button's square, at a panel's top right corner.
Rect closeBox(Rect panel, float size = 64) {
    // Leaves 14 free to the right and above. With a panel ending at x = 648 and a size of 60, the
    // box runs from 574 to 634.
    return {panel.maxX() - size - 14, panel.maxY() - size - 14, size, size};
}

} // namespace

void showToast(Overlays& overlays, const std::string& text, float seconds) {
    // Without a tray the text is dropped silently. All toasts share one name, whereas showNote
    // takes its name from the caller.
    if (Tray* tray = overlays.tray()) tray->show(overlay::kToast, Tray::Toast, {{}, text, {}, {}, seconds});
}

void showNote(Overlays& overlays, const std::string& name, const std::string& text) {
    if (Tray* tray = overlays.tray()) tray->show(name, Tray::State, {{}, text, {}, {}, 0});
}

void showMessage(Overlays& overlays, const std::string& title, const std::string& text) {
    stage::Size world = overlays.world();
    Overlay& o = overlays.open(overlay::kMessage, true);
    Rect p = dimmedPanel(o, world, world.width * 0.8f, 300);
    o.text(title, {p.midX(), p.maxY() - 50}, 34, P::kInk, true);
    o.text(text, {p.midX(), p.midY()}, 26, P::kInk);
    // The handler keeps a reference to overlays, so that object must outlive the message. The box
    // starts 90 left of the middle because the button is 180 wide.
    o.button("ok", {p.midX() - 90, p.minY() + 24, 180, 70}, "OK", P::kRose, [&overlays] { overlays.close(overlay::kMessage); });
}

// ---- the host's dialogs

void AdOverlays::showExitDialog(Action quit) {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kExit, true);
    o.rect({0, 0, world.width, world.height}, P::kDim);
    float w = world.width * 0.82f, h = 330;
    Rect p{(world.width - w) / 2, (world.height - h) / 2, w, h};
    o.rect({p.minX() - 6, p.minY() - 6, w + 12, h + 12}, P::kViolet);
    o.rect(p, P::kCream);
    o.rect({p.minX(), p.maxY() - 90, w, 90}, P::kViolet);
    o.text("EXIT", {p.midX(), p.maxY() - 45}, 40, {255, 255, 255, 255}, true);
    o.text("Do you want to leave the game?", {p.midX(), p.midY() + 10}, 28, P::kInk);
    // Two buttons of 0.38 and three gaps of 0.08 make up exactly the panel's width, so changing
    // one share means changing the others.
    float bw = w * 0.38f;
    // QUIT runs only the caller's action; the dialog is not closed here, as it is for STAY.
    o.button("quit", {p.minX() + w * 0.08f, p.minY() + 30, bw, 80}, "QUIT", P::kDeepRose, std::move(quit));
    o.button("stay", {p.maxX() - w * 0.08f - bw, p.minY() + 30, bw, 80}, "STAY", P::kMint,
             [this] { overlays_.close(overlay::kExit); });
}

void AdOverlays::showSponsorClip(float length) {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kSponsor, true);
    o.rect({0, 0, world.width, world.height}, P::kInk);
    o.text("SPONSORED", {world.width / 2, world.height * 0.82f}, 42, P::kGold, true);
    // Keeps the picture at 16:9 with a margin of 40 on both sides: a world 720 wide gives 640 by
    // 360.
    float screenW = world.width - 80, screenH = screenW * 9 / 16;
    Rect screen{40, world.height * 0.5f - screenH / 2, screenW, screenH};
    o.rect(screen, P::kLilac);
    o.picture("Promo_Shot_1.png", screen);
    // The "clip": a ribbon sweeping across the screen and a playback bar.
    stage::ColorLayer* ribbon =
        o.rect({screen.minX(), screen.minY(), screenW * 0.25f, screenH}, {255, 255, 255, 255});
    ribbon->setOpacity(50); // a sheen sweeping over the shot
    stage::Label* caption =
        o.text("Sparkle Salon", {screen.midX(), screen.maxY() + 50}, 44, {255, 255, 255, 255}, true);
    o.rect({40, screen.minY() - 40, screenW, 12}, P::kViolet);
    stage::ColorLayer* bar = o.rect({40, screen.minY() - 40, 1, 12}, P::kGold);
    o.button("close", {world.width - 100, world.height - 100, 80, 80}, "X", P::kViolet,
             [this] { overlays_.close(overlay::kSponsor); });
    // The tick holds plain pointers to the ribbon, caption and bar, so these nodes must stay in
    // the overlay for as long as it ticks.
    o.tick = [this, ribbon, caption, bar, screen, length](Overlay& self, float) {
        // Checked before anything is drawn, and left at once after closing, so that no node of a
        // closed overlay is touched. It also guards the division below: a length of zero ends the
        // clip on the first tick.
        if (self.age >= length) {
            overlays_.close(overlay::kSponsor);
            return;
        }
        float t = self.age / length;
        // The phase runs from 0 to 1 every 1.25 seconds and then jumps back. The ribbon is a
        // quarter of the screen wide, so moving it by at most 0.75 of the width keeps it inside
        // the picture.
        float phase = std::fmod(self.age * 0.8f, 1.0f);
        ribbon->setPositionX(screen.minX() + phase * screen.size.width * 0.75f);
        // Swings between 55 and 255, which just fits the byte; a larger base or swing would wrap
        // round.
        caption->setOpacity((uint8_t)(155 + 100 * std::sin(self.age * 3)));
        bar->setContentSize({std::max(1.0f, screen.size.width * t), 12});
    };
}

// ---- the host's ad networks

// The banner fills the strip the squeezed scene leaves free at the bottom, growing with it: it is laid
// out again whenever the strip's height changes, so its words keep their shape.
void AdOverlays::showBanner(float, Action tap) {
    // The height argument is ignored: the tick below measures the strip from the running scene.
    // The tap is copied, not moved, because every new layout needs it again.
    Overlay& o = overlays_.open(overlay::kBanner, false);
    auto layout = [this, tap](Overlay& self, float h) {
        stage::Size world = overlays_.world();
        // Old nodes and buttons go first, even when the strip is too thin to show, so that layouts
        // do not pile up and a hidden banner keeps no buttons.
        self.root->removeAllChildren();
        self.buttons.clear();
        self.area = {0, 0, world.width, h};
        self.root->setVisible(h >= 2);
        if (h < 2) return;
        float pad = std::max(2.0f, h * 0.15f);
        self.rect({0, 0, world.width, h}, P::kCream);
        self.rect({0, h - std::max(1.0f, h * 0.06f), world.width, std::max(1.0f, h * 0.06f)}, P::kDeepRose);
        // Sizes follow the strip up to a limit. At a height of 100 the pad is 15 and 70 is left,
        // which is capped at 60, so the badge is 84 wide and the button 134.4.
        float badge = std::min(h - 2 * pad, 60.0f) * 1.4f;
        self.rect({12, pad, badge, h - 2 * pad}, P::kGold);
        if (h >= 16) self.text("AD", {12 + badge / 2, h / 2}, (h - 2 * pad) * 0.55f, P::kInk, true);
        float buttonW = badge * 1.6f;
        // The words are centred in the room between badge and button, not in the whole strip.
        float textLeft = 12 + badge + 10, textRight = world.width - 12 - buttonW - 10;
        if (h >= 16)
            self.text("Sparkle Salon: try it free", {(textLeft + textRight) / 2, h / 2},
                      std::min(26.0f, h * 0.4f), P::kInk);
        // The whole strip is the ad: a tap anywhere on it opens the page.
        self.buttons.push_back({"banner", {0, 0, world.width, h}, tap});
        // This button lies inside the strip's own tap area and runs the same action, so it makes
        // no difference to the result which of the two takes the tap.
        self.button("open", {world.width - 12 - buttonW, pad, buttonW, h - 2 * pad}, h >= 16 ? "OPEN" : "",
                    P::kRose, tap);
    };
    // Starts at -1 so that the first tick lays the banner out even when the strip is 0. It is
    // shared so that the tick can change it and every copy of the tick sees the same value.
    auto laidOut = std::make_shared<float>(-1.0f);
    o.tick = [layout, laidOut](Overlay& self, float) {
        float strip = 0;
        stage::Size world = stage::Director::get().visibleSize();
        if (stage::Scene* s = stage::Director::get().runningScene()) {
            Rect box = s->nodeToWorldTransform().applyRect({0, 0, world.width, world.height});
            // The strip is as high as the scene's lower edge stands above the bottom: a scene
            // whose box starts at y = 128 leaves 128. With no running scene it stays 0 and the
            // banner hides.
            strip = std::clamp(box.minY(), 0.0f, world.height);
        }
        // Compares with the height last laid out, not with the last tick's, so slow movement still
        // adds up: at 0.3 a tick, the second tick reaches 0.6 and lays out again.
        if (std::abs(strip - *laidOut) < 0.5f) return;
        *laidOut = strip;
        layout(self, strip);
    };
    // Runs once by hand so that the banner has its content and area before the first regular tick.
    o.tick(o, 0);
}

void AdOverlays::showBannerPage(Action close) {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kBannerPage, true);
    o.rect({0, 0, world.width, world.height}, P::kCream);
    o.rect({0, world.height - 140, world.width, 140}, P::kDeepRose);
    o.text("Sparkle Salon", {world.width / 2, world.height - 70}, 44, {255, 255, 255, 255}, true);
    o.text("The advertiser's page", {world.width / 2, world.height * 0.55f}, 32, P::kInk);
    o.text("(a phone opens it in the browser)", {world.width / 2, world.height * 0.5f}, 24, P::kInk);
    // Closing is left wholly to the caller's action; nothing here closes the page.
    o.button("close", {world.width - 90, world.height - 110, 70, 70}, "X", P::kViolet, std::move(close));
}

// ---- the cross-promotion service

Overlay& AdOverlays::fullScreen(const std::string& name, Color4B top, Color4B bottom) {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(name, true);
    // The bottom colour fills the whole screen first, then the top colour covers the upper 55
    // percent.
    o.rect({0, 0, world.width, world.height}, bottom);
    o.rect({0, world.height * 0.45f, world.width, world.height * 0.55f}, top);
    return o;
}

void AdOverlays::showIconAd(Rect r, Action tap) {
    Overlay& o = overlays_.open(overlay::kIcon, false);
    o.area = r;
    // A made-up game's icon from the content pack.
    o.picture("Promo_Icon_2.png", r);
    // Added straight to the list, without button() and its caption and colour, so the tap area
    // covers the icon without hiding it.
    o.buttons.push_back({"icon", r, std::move(tap)});
}

void AdOverlays::showMoreApps(Action get) {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kMoreApps, true);
    o.rect({0, 0, world.width, world.height}, P::kLilac);
    o.rect({0, world.height - 150, world.width, 150}, P::kViolet);
    o.text("MORE GAMES", {world.width / 2, world.height - 75}, 46, {255, 255, 255, 255}, true);
    const char* games[] = {"Sparkle Salon", "Runway Stars", "Nail Studio", "Bake & Dress"};
    float rowH = 170, top = world.height - 200;
    for (int i = 0; i < 4; ++i) {
        // Rows are placed by their lower edge, 190 apart. In a world 1280 high they start at 890,
        // 700, 510 and 320.
        float y = top - (i + 1) * (rowH + 20);
        o.rect({30, y, world.width - 60, rowH}, P::kCream);
        o.picture("Promo_Icon_" + std::to_string(i + 1) + ".png", {50, y + 15, rowH - 30, rowH - 30});
        o.text(games[i], {world.width * 0.5f, y + rowH * 0.62f}, 32, P::kInk, true);
        o.text("Free", {world.width * 0.5f, y + rowH * 0.3f}, 24, P::kInk);
        // All four buttons get a copy of the same action, which is not told which game was chosen.
        o.button(std::string("get") + std::to_string(i + 1), {world.width - 190, y + 45, 140, 80}, "GET",
                 P::kMint, get);
    }
    o.button("close", {world.width - 100, world.height - 115, 80, 80}, "X", P::kDeepRose,
             [this] { overlays_.close(overlay::kMoreApps); });
}

void AdOverlays::showOverlayAd(Action play) {
    stage::Size world = overlays_.world();
    Overlay& o = overlays_.open(overlay::kOverlayAd, true);
    Rect p = dimmedPanel(o, world, world.width * 0.8f, world.height * 0.45f);
    o.rect({p.minX(), p.maxY() - 110, p.size.width, 110}, P::kDeepRose);
    o.text("Sparkle Salon", {p.midX(), p.maxY() - 55}, 40, {255, 255, 255, 255}, true);
    // The picture fills the room between the line of text and the title band, at most 220 square
    // (a short screen leaves less than that).
    float low = p.minY() + 200, high = p.maxY() - 130;
    // The room is the panel's height less 330. A world 1280 high has a panel of 576 and room for
    // 246, so the side is 220; at 960 the room is 102 and so is the side. A negative room gives 0.
    float side = std::max(0.0f, std::min(220.0f, high - low));
    o.picture("Promo_Icon_1.png", {p.midX() - side / 2, (low + high - side) / 2, side, side});
    o.text("Style your own salon", {p.midX(), p.minY() + 160}, 28, P::kInk);
    o.button("play", {p.midX() - 130, p.minY() + 30, 260, 90}, "PLAY FREE", P::kMint, std::move(play));
    o.button("close", closeBox(p, 60), "X", P::kViolet, [this] { overlays_.close(overlay::kOverlayAd); });
}

void AdOverlays::showInterstitial(float lock, Action install, Action close) {
    stage::Size world = overlays_.world();
    Overlay& o = fullScreen(overlay::kInterstitial, P::kRose, P::kCream);
    o.text("Runway Stars", {world.width / 2, world.height * 0.75f}, 54, {255, 255, 255, 255}, true);
    o.text("Walk the runway tonight", {world.width / 2, world.height * 0.68f}, 30, {255, 255, 255, 255});
    o.picture("Promo_Shot_2.png", {world.width / 2 - 270, world.height * 0.25f, 540, 304});
    o.button("install", {world.width / 2 - 150, world.height * 0.12f, 300, 90}, "INSTALL", P::kDeepRose,
             std::move(install));
    o.button("close", {world.width - 100, world.height - 100, 80, 80}, "2", P::kViolet, std::move(close));
    // Locked straight away, so the button cannot be used before the first tick has compared the
    // age with the lock.
    o.setEnabled("close", false);
    // The close button counts down and only works once the lock is over.
    o.tick = [lock](Overlay& self, float) {
        Overlay::Button* b = self.findButton("close");
        if (!b) return;
        bool open = self.age >= lock;
        // Switches the button only when its state has to change, though the tick runs on after the
        // lock is over.
        if (open != b->enabled) self.setEnabled("close", open);
        // Rounding up means the count never shows 0 while locked: with a lock of 2, an age of 0.1
        // shows 2 and an age of 1.2 shows 1.
        if (b->label) b->label->setString(open ? "X" : std::to_string((int)std::ceil(lock - self.age)));
    };
}

void AdOverlays::showRewardVideo(float length, Action ended, Action closedEarly) {
    stage::Size world = overlays_.world();
    Overlay& o = fullScreen(overlay::kReward, P::kViolet, P::kInk);
    o.text("REWARD VIDEO", {world.width / 2, world.height * 0.8f}, 46, {255, 255, 255, 255}, true);
    o.text("Watch to the end to earn your reward", {world.width / 2, world.height * 0.74f}, 26, {255, 255, 255, 255});
    o.picture("Promo_Shot_3.png", {world.width / 2 - 270, world.height * 0.35f, 540, 320});
    // Centred on the picture, whose middle is 160 above its lower edge, and partly see-through so
    // that the picture shows behind the number.
    o.rect({world.width / 2 - 75, world.height * 0.35f + 160 - 75, 150, 150}, {59, 42, 74, 190});
    stage::Label* count = o.text(std::to_string((int)length), {world.width / 2, world.height * 0.35f + 160},
                                 120, {255, 255, 255, 255}, true);
    float barW = world.width - 120;
    o.rect({60, world.height * 0.25f, barW, 16}, P::kLilac);
    stage::ColorLayer* bar = o.rect({60, world.height * 0.25f, 1, 16}, P::kGold);
    o.button("close", {world.width - 100, world.height - 100, 80, 80}, "X", P::kDeepRose,
             std::move(closedEarly));
    o.tick = [count, bar, barW, length, ended](Overlay& self, float) {
        float left = length - self.age;
        if (left <= 0) {
            // Nothing here closes the overlay or remembers that the end was reached, so the action
            // has to close it; otherwise the next tick would call it again. Returning at once
            // leaves the count and bar alone afterwards.
            ended();
            return;
        }
        count->setString(std::to_string((int)std::ceil(left)));
        // The bar grows with the time watched: at an age of 10 out of 30, a full width of 600
        // gives 200. It starts at 1 rather than 0.
        bar->setContentSize({std::max(1.0f, barW * self.age / length), 16});
    };
}

void AdOverlays::showTopBanner(Action tap) {
    stage::Size world = overlays_.world();
    float h = standins::kTopBannerHeight;
    Overlay& o = overlays_.open(overlay::kTopBanner, false);
    Rect r{0, world.height - h, world.width, h};
    // Limits the overlay's area to the strip it draws. Unlike the bottom banner, the height is
    // fixed, so one layout is enough and no tick is set.
    o.area = r;
    o.rect(r, P::kViolet);
    o.text("Nail Studio: paint, polish, shine", {world.width / 2, r.midY()}, 28, {255, 255, 255, 255}, true);
    o.buttons.push_back({"banner", r, std::move(tap)});
}

void AdOverlays::toast(const std::string& text) {
    showToast(overlays_, text);
}

} // namespace frontend
