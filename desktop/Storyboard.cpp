/*
 * Plays the game headless through a scripted list of chapters, saves a numbered PNG for each
 * moment it reaches, then joins the pictures into a captioned contact sheet. runStoryboard builds
 * the desktop and the harness and hands every chapter the same Tour, which drives both, keeps the
 * pictures and remembers why the last step failed. The game's state carries over from one chapter
 * to the next, so their order matters: many start by checking for the scene an earlier one should
 * have left running. A chapter that returns false is noted and the next one still runs.
 */
#include "Storyboard.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "Desktop.h"
#include "CardExport.h"
#include "frontend/LookbookOverlay.h"
#include "frontend/Screenshot.h"
#include "frontend/SidePanel.h"
#include "frontend/Tray.h"
#include "UserFiles.h"
#include "WardrobeSheet.h"
#include "atelier/AtelierScene.h"
#include "automation/Harness.h"
#include "atelier/AtelierScene.h"
#include "challenge/BriefPicker.h"
#include "challenge/ChallengePanel.h"
#include "challenge/Runway.h"
#include "render/sdl/SdlRenderer.h"

namespace desktop {

using namespace frontend;

namespace {

// Half of the 1080 x 2340 device that runStoryboard sets; the two have to change together or the
// shots lose the device's aspect.
constexpr int kShotW = 540, kShotH = 1170;  // half the default device frame
// A thumbnail is exactly half a shot each way, so shrink averages blocks of 2 x 2. A size that
// does not divide the shot would crop it instead of fitting it.
constexpr int kThumbW = 270, kThumbH = 585, kCaptionH = 56, kColumns = 6, kGap = 16;

// One kept picture. `file` is the bare name without the folder, which is the form the manifest
// needs.
struct Moment {
    std::string file, caption;
    stage::Image picture;
};

// The tour's vocabulary: every step says what it needs, and a chapter stops at the first step that
// cannot be taken (the screen or button is not there yet).
class Tour {
public:
    // Holds references only: the harness, the desktop and the lookbook must outlive the tour.
    Tour(GameHarness& h, Desktop& d, std::string dir, LookbookOverlay& lookbook)
        : h_(h), d_(d), dir_(std::move(dir)), lookbook_(lookbook) {}

    // Looks once and does not wait. On a mismatch it leaves the reason for why(), as the other
    // steps do.
    bool at(const std::string& scene) {
        if (h_.sceneName() == scene) return true;
        why_ = "the running scene is " + (h_.sceneName().empty() ? std::string("none") : h_.sceneName()) +
               ", not " + scene;
        return false;
    }
    bool tap(const std::string& picture, int k = 1) {
        if (h_.tappic(picture, k)) return true;
        why_ = "no " + picture + " to tap";
        return false;
    }
    bool press(const std::string& overlay, const std::string& button) {
        if (d_.overlays().press(overlay, button)) return true;
        why_ = "no " + button + " button on " + overlay;
        return false;
    }
    bool inTray(const std::string& message) {
        if (d_.tray().isOpen(message)) return true;
        why_ = message + " is not in the tray";
        return false;
    }
    bool showing(const std::string& overlay) {
        if (d_.overlays().isOpen(overlay)) return true;
        why_ = overlay + " is not shown";
        return false;
    }
    void wait(double s) { h_.wait(s); }
    // Waits up to `s` seconds for an overlay to appear.
    bool waitFor(const std::string& overlay, double s) {
        // Steps of 0.1 s, so 2.0 s is about twenty looks; an overlay that is already open costs no
        // waiting. The closing showing() decides the result and writes the reason after a timeout.
        for (double t = 0; t < s && !d_.overlays().isOpen(overlay); t += 0.1) h_.wait(0.1);
        return showing(overlay);
    }
    // Waits up to `s` seconds for a scene to be the running one.
    bool waitForScene(const std::string& scene, double s) {
        // Works as waitFor does, with at() giving the final answer and the reason.
        for (double t = 0; t < s && h_.sceneName() != scene; t += 0.1) h_.wait(0.1);
        return at(scene);
    }
    void back() { h_.keyBack(); }
    bool shot(const std::string& name, const std::string& caption) {
        return keep(name, caption, captureFrame(&d_.overlays(), kShotW, kShotH));
    }
    // Writes the picture and then adds it to the list. The number is the list's length plus one,
    // so a failed write uses none up: main-screen is 05 after three publisher pictures and the
    // overlay ad, but 04 when no ad came. Names can therefore differ between tours, which is why
    // the manifest lists them.
    bool keep(const std::string& name, const std::string& caption, stage::Image img) {
        char file[256];
        std::snprintf(file, sizeof file, "%02zu-%s.png", moments_.size() + 1, name.c_str());
        std::string path = dir_ + "/" + file;
        // An empty capture is reported in the same way as a failed write. The image is moved into
        // the list only after this, since writePng still needs its pixels.
        if (img.empty() || !stage::writePng(path, img)) {
            why_ = "cannot write " + path;
            return false;
        }
        std::printf("  %s  %s\n", path.c_str(), caption.c_str());
        moments_.push_back({file, caption, std::move(img)});
        return true;
    }
    // The window around the frame as it shows at `w` x `h` pixels (the side panel when it fits, the tray
    // with our messages), centred on the picture.
    bool windowShot(const std::string& name, const std::string& caption, int w, int h) {
        stage::DrawList list;
        buildFrame(list, &d_.overlays());
        // The canvas keeps the shot size whatever the window measures, so these pictures shrink by
        // the same whole factor as the others on the contact sheet.
        stage::SoftwareCanvas canvas(kShotW, kShotH);
        if (!canvas.ok()) return false;
        WindowLayout l = layoutWindow(stage::Director::get().view()->frameSize(), w, h);
        // For a window of 540 x 690 this gives dx = 0 and dy = (1170 - 690) / 2 = 240.
        const int dx = (kShotW - w) / 2, dy = (kShotH - h) / 2;
        // Column, tray and frame move by the same offset; leaving one out would pull the window's
        // parts away from each other.
        for (Box* b : {&l.column, &l.tray}) b->x += dx, b->y += dy;
        l.frame.x += dx, l.frame.y += dy;
        // The panel is only drawn here, never clicked, so its actions can stay empty. It is
        // declared after the canvas and so destroyed before it, which keeps its text textures from
        // outliving their renderer.
        SidePanel panel(windowPanelItems({}));
        drawWindow(canvas.backend(), list, l, &panel, d_.tray());
        // SDL may hold draw commands back in a batch; flushing puts them on the canvas before its
        // pixels are read.
        SDL_RenderFlush(canvas.sdl());
        return keep(name, caption, canvas.capture());
    }
    LookbookOverlay& lookbook() { return lookbook_; }
    // For steps that do not go through the tour's own checks, such as the atelier's wear(): stores
    // their reason where why() finds it and returns false, so a chapter can return the call
    // directly.
    bool fail(std::string why) {
        why_ = std::move(why);
        return false;
    }
    const std::string& why() const { return why_; }
    std::vector<Moment>& moments() { return moments_; }
    GameHarness& harness() { return h_; }

private:
    GameHarness& h_;
    Desktop& d_;
    // A failed step overwrites why_ and a successful one does not clear it, so it means something
    // only right after a failure.
    std::string dir_, why_;
    LookbookOverlay& lookbook_;
    std::vector<Moment> moments_;
};

// `run` returns true when the chapter got to its end and false at the step that could not be
// taken; pictures kept before that step stay in the tour.
struct Chapter {
    const char* name;
    std::function<bool(Tour&)> run;
};

// The tour, in the order a player meets the screens. Add a chapter for each new screen or moment.
std::vector<Chapter> chapters() {
    namespace O = overlay;
    return {
        {"publisher loading screen",
         [](Tour& t) {
             t.wait(1.3);
             // Each comma expression waits and then yields the shot's result, and && keeps later
             // waits from running after a failure. The waits place the pictures 1.3, 4.3 and 8.9 s
             // into the chapter.
             return t.at("LodingScreen_PortraitLumivo") && t.shot("publisher-title", "Publisher screen: the title folds") &&
                    (t.wait(3.0), t.shot("publisher-counting", "Counting to 100 percent")) &&
                    (t.wait(4.6), t.shot("publisher-ready", "Play and more games slide in; ads start"));
         }},
        {"overlay ad and main screen",
         [](Tour& t) {
             if (!t.tap("play_button_lumivo.png")) return false;
             t.wait(0.4);
             // The ad is optional: when none is showing the chapter simply goes on. One that does
             // show must be both pictured and closed, or it would cover the main screen.
             if (t.showing(O::kOverlayAd) && !(t.shot("overlay-ad", "Play shows the cross-promotion overlay ad") &&
                                              t.press(O::kOverlayAd, "close")))
                 return false;
             t.wait(3.0);
             return t.at("MainScreen") && t.shot("main-screen", "Main screen, banner at the bottom");
         }},
        {"sponsor clip",
         [](Tour& t) {
             if (!t.at("MainScreen") || !t.tap("YoutubeButton.png")) return false;
             t.wait(1.5);
             return t.showing(O::kSponsor) && t.shot("sponsor-clip", "The sponsor clip") && t.press(O::kSponsor, "close");
         }},
        {"more games",
         [](Tour& t) {
             if (!t.at("MainScreen")) return false;
             t.harness().launch();
             crossPromo().showMoreApps();
             t.wait(0.2);
             return t.showing(O::kMoreApps) && t.shot("more-games", "More games from the cross-promotion service") &&
                    t.press(O::kMoreApps, "close");
         }},
        {"level screen",
         [](Tour& t) {
             if (!t.at("MainScreen") || !t.tap("MS_Play.png")) return false;
             t.wait(2.5);
             return t.at("LevelScreen") && t.shot("level-screen", "Level screen: single play or battle");
         }},
        {"profile",
         [](Tour& t) {
             if (!t.at("LevelScreen") || !t.tap("LS_Profile.png")) return false;
             t.wait(1.5);
             if (!t.at("UserProfile") || !t.shot("profile", "The player's profile")) return false;
             if (!t.tap("BtnClose.png")) return false;
             t.wait(1.5);
             // The single play chapter starts on the level screen, so this one succeeds only once
             // the profile has really closed.
             return t.at("LevelScreen");
         }},
        {"single play",
         [](Tour& t) {
             if (!t.at("LevelScreen") || !t.tap("LS_Level_1.png")) return false;
             // An interstitial may or may not come. Without one, the two seconds pass and the
             // chapter goes on to the play area.
             if (t.waitFor(O::kInterstitial, 2.0)) {
                 if (!t.shot("interstitial", "An interstitial (closable after 2 s)")) return false;
                 // Just longer than the two seconds during which the ad cannot be closed.
                 t.wait(2.1);
                 if (!t.press(O::kInterstitial, "close")) return false;
             }
             if (!t.waitForScene("PlayArea", 3.0)) return false;
             t.wait(2.5);
             if (!t.shot("how-to-play", "The dressing room explains itself")) return false;
             if (!t.tap("InfoCloseBtn.png")) return false;
             t.wait(4.0);  // the round icons fan in
             return t.shot("dressing-room", "The dressing room");
         }},
        {"dressing up",
         [](Tour& t) {
             if (!t.at("PlayArea")) return false;
             // The first outfit category whose round icon is showing.
             int category = 0;
             // The tap itself is the test: the first one that succeeds opens the category and ends
             // the loop. If icons 1 and 2 are not there but 3 is, category becomes 3 and the item
             // tapped below is PlayAreaSubPenalThumb_3_2.png. Zero means that none of the nine was
             // found.
             for (int c = 1; c <= 9 && !category; ++c)
                 if (t.tap(stage::format("DressupPenalThumb_%d_1.png", c))) category = c;
             if (!category) return false;
             t.wait(2.0);
             if (!t.shot("category-open", "A category opens its strip of items")) return false;
             if (!t.tap(stage::format("PlayAreaSubPenalThumb_%d_2.png", category))) return false;
             t.wait(2.0);
             return t.shot("dressed", "An item bought with coins goes on");
         }},
        {"lookbook",
         [](Tour& t) {
             if (!t.at("PlayArea")) return false;
             t.lookbook().saveLook();
             if (!t.inTray(overlay::kLookSaved) ||
                 !t.windowShot("look-saved", "A look saved: its card in the strip under the frame", kShotW, kShotH))
                 return false;
             t.wait(3.0);
             t.lookbook().saveLook();
             if (!t.windowShot("side-panel", "A wide window: the side panel, the card beside the frame", kShotW, 690))
                 return false;
             t.wait(3.0);
             t.wait(3.0);
             t.lookbook().toggle();
             if (!t.showing(overlay::kLookbook) || !t.shot("lookbook-grid", "The lookbook: saved cards, newest first"))
                 return false;
             t.lookbook().key(SDLK_RETURN);
             if (!t.shot("lookbook-card", "A card opened large: wear, export, delete")) return false;
             t.lookbook().key(SDLK_d);
             if (!t.inTray(overlay::kLookQuestion) ||
                 !t.windowShot("lookbook-delete", "Delete asks first, beside the frame", kShotW, 690))
                 return false;
             // Answers the open question before the book is closed, so that it does not stay in
             // the tray for the next chapter.
             t.lookbook().key(SDLK_n);
             // The same toggle that opened the book above closes it again, leaving the dressing
             // room free for the atelier chapter.
             t.lookbook().toggle();
             return true;
         }},
        {"atelier",
         [](Tour& t) {
             if (!t.at("PlayArea")) return false;
             // A, as the panel's Atelier: the look on screen, restyled over the paused room.
             t.lookbook().openAtelier();
             t.wait(0.5);
             // The pointer is checked together with the scene name below, before its first use.
             atelier::AtelierScene* a = atelier::AtelierScene::current();
             std::string why;
             if (!t.at("AtelierScene") || !a) return false;
             // Each colour follows the wear() with the same first number, so the piece is on
             // before it is coloured. The || chain stops at the first refusal, and `why` then
             // holds that call's reason.
             if (!a->wear(1, 3, &why) || !a->colour(1, 18, &why) || !a->wear(4, 2, &why) || !a->colour(4, 5, &why) ||
                 !a->wear(12, 4, &why) || !a->colour(12, 3, &why))
                 return t.fail(why);
             if (!t.shot("atelier", "The atelier: the look restyled in new colours")) return false;
             for (const auto& [tone, caption] : {std::pair{3, "The same look with a honey skin tone"},
                                                 std::pair{7, "And with a deep skin tone"}}) {
                 if (!a->skin(tone, &why)) return t.fail(why);
                 if (!t.shot(stage::format("atelier-skin-%d", tone), caption)) return false;
             }
             t.back();
             t.wait(0.5);
             // The popup chapter goes on in the same dressing room, so Back has to lead there.
             return t.at("PlayArea");
         }},
        {"dressing room popups",
         [](Tour& t) {
             if (!t.at("PlayArea") || !t.tap("Coin_PanleAddBtn.png")) return false;
             t.wait(2.2);  // the close button grows last
             if (!t.shot("more-coins", "More coins for a video")) return false;
             if (!t.tap("BtnClose.png")) return false;
             t.wait(2.2);
             // Take the outfit off again and submit: a look needs a dress, a top or a gown.
             if (!t.tap("PlayAreaSubPenalThumb_0_0.png")) return false;
             t.wait(1.0);
             if (!t.tap("SubmitLookBtn.png")) return false;
             t.wait(2.2);
             if (!t.shot("dress-not-complete", "Submitting without an outfit")) return false;
             if (!t.tap("DressNotComplatePopupBtn.png")) return false;
             t.wait(2.2);
             return true;
         }},
        {"leaving the dressing room",
         [](Tour& t) {
             if (!t.at("PlayArea") || !t.tap("BackBtn.png")) return false;
             if (!t.waitForScene("LoadingScreen", 3.0)) return false;
             t.wait(1.0);
             if (!t.shot("loading-screen", "Loading screen after play")) return false;
             // Nothing is tapped here: the loading screen has up to six seconds to give way by
             // itself to the level screen, where the battle chapter starts.
             return t.waitForScene("LevelScreen", 6.0);
         }},
        {"battle",
         [](Tour& t) {
             if (!t.at("LevelScreen")) return false;
             t.wait(4.5);  // the mode popup comes in
             if (!t.tap("LS_Level_2.png")) return false;
             if (t.waitFor(O::kInterstitial, 2.0)) {
                 // Outlasts the time in which the ad cannot be closed, as in single play; no
                 // second picture of it is taken.
                 t.wait(2.1);
                 if (!t.press(O::kInterstitial, "close")) return false;
             }
             if (!t.waitForScene("Battle_Connecting", 2.0)) return false;
             if (!t.shot("battle-connecting", "Connecting to an opponent")) return false;
             t.wait(1.3);
             if (!t.shot("battle-found", "The reels stop: an opponent")) return false;
             if (!t.waitForScene("PlayArea", 4.0)) return false;
             t.wait(3.0);
             return t.shot("battle-dressing-room", "Dressing against the clock");
         }},
        {"battle view",
         [](Tour& t) {
             if (!t.at("PlayArea")) return false;
             t.wait(3.5);  // the round icons are in
             if (!t.tap("DressupPenalThumb_1_1.png")) return false;
             t.wait(2.2);
             if (!t.tap("PlayAreaSubPenalThumb_1_3.png")) return false;
             t.wait(1.5);
             if (!t.tap("Preview_Button.png")) return false;
             t.wait(2.1);  // the rival is still dressing: submit anyway once the buttons take taps
             if (!t.shot("battle-wait-popup", "The rival is still dressing")) return false;
             // From this tap the waits put the next three pictures at 2.0, 13.0 and 38.5 s. They
             // add up, so changing an earlier wait moves every later picture of the battle.
             if (!t.tap("OpPoDP_Popup_Submit_Anyway.png")) return false;
             t.wait(2.0);
             if (!t.shot("battle-rival-timing", "Waiting for the rival to finish")) return false;
             t.wait(11.0);
             if (!t.shot("battle-round", "Round 1: the cards turn, a star flies")) return false;
             t.wait(25.5);
             if (!t.shot("battle-winner", "The winner")) return false;
             if (!t.tap("Bettle_Next.png")) return false;
             t.wait(5.0);
             return t.shot("battle-score-board", "A won battle's score board");
         }},
        {"reward video",
         [](Tour& t) {
             // No scene is checked first: the video is asked for directly, so this chapter does
             // not depend on how far the earlier ones got.
             t.harness().launch();
             crossPromo().showRewardAd();
             t.wait(2.0);
             return t.showing(O::kReward) && t.shot("reward-video", "A reward video counts down") &&
                    t.press(O::kReward, "close");
         }},
        {"style challenge",
         [](Tour& t) {
             t.harness().launch();
             atelier::AtelierScene* a = atelier::AtelierScene::open({});
             t.wait(0.5);
             // open() may give no scene, so the pointer is tested before anything is called on it.
             if (!a || !a->openBriefs()) return false;
             a->briefPicker()->browse(7);  // Festival Weekend
             t.wait(0.2);
             if (!t.shot("challenge-brief", "A style challenge: the brief, its dress code and clock")) return false;
             a->briefPicker()->choose();
             t.wait(1.0);
             std::string why;
             // Puts the pieces on one at a time; the first one refused ends the chapter.
             for (auto [c, i] : {std::pair{1, 4}, {4, 2}, {6, 2}, {18, 1}, {12, 3}, {5, 1}})
                 if (!a->wear(c, i, &why)) return false;
             t.wait(4.0);
             if (!t.shot("challenge-dressing", "Dressing against the clock, the dress code ticked as it is met")) return false;
             if (!a->challenge() || !a->challenge()->submit().show) return false;
             t.wait(3.0);
             if (!t.at("Runway") || !t.shot("runway", "Five looks walk the runway")) return false;
             // Three seconds of the walk have already passed, so they come off, and one is added
             // to land after its end: a walk of 20 s would give 18 more, 21 in all. Taking the
             // lengths from Runway keeps the pictures in step when its timing changes.
             t.wait(challenge::Runway::walkSeconds() - 3 + 1);
             if (!t.shot("judges", "Every judge's stars and reason")) return false;
             t.wait(challenge::Runway::verdictSeconds());
             if (!t.shot("podium", "The podium and the player's ribbon")) return false;
             // Leaves in the reverse order of opening: first the runway on top, then the atelier
             // that this chapter opened.
             t.harness().keyBack();
             t.wait(0.5);
             a->close();
             t.wait(0.5);
             return true;
         }},
        {"exit dialog",
         [](Tour& t) {
             t.harness().launch();
             // The signature is in JNI form: one int argument, here 0, and no result.
             hostCallVoidInt("AlertDialougeBox", "(I)V", 0);
             t.wait(0.2);
             return t.showing(O::kExit) && t.shot("exit-dialog", "The host's exit confirmation") &&
                    t.press(O::kExit, "stay");
         }},
    };
}

// Box-filtered downscale (whole factors only, which is what the sheet uses).
stage::Image shrink(const stage::Image& in, int w, int h) {
    // The result is always w x h and starts fully transparent; an empty input is returned as just
    // that.
    stage::Image out;
    out.width = w;
    out.height = h;
    out.rgba.assign((size_t)w * h * 4, 0);
    if (in.empty()) return out;
    // Source pixels per output pixel, at least 1: 540 x 1170 down to 270 x 585 gives 2 and 2. An
    // input smaller than the output keeps its size in the top left corner, and the rest stays
    // transparent.
    int fx = std::max(1, in.width / w), fy = std::max(1, in.height / h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int j = 0; j < fy; ++j)
                for (int i = 0; i < fx; ++i) {
                    int sx = x * fx + i, sy = y * fy + j;
                    // Blocks that reach past the input's edge average only the pixels that exist,
                    // which is why n is counted and not taken as fx * fy.
                    if (sx >= in.width || sy >= in.height) continue;
                    const uint8_t* p = &in.rgba[((size_t)sy * in.width + sx) * 4];
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
                    ++n;
                }
            // Whole-number average, rounded down: 10, 20, 30 and 41 add up to 101 and give 25. The
            // test on n avoids a division by zero for blocks wholly outside the input.
            for (int k = 0; k < 4; ++k) out.rgba[((size_t)y * w + x) * 4 + k] = (uint8_t)(n ? sum[k] / n : 0);
        }
    return out;
}

// Draws `src` over `dst` at (x, y) with alpha blending.
void blit(stage::Image& dst, const stage::Image& src, int x, int y) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            int dx = x + i, dy = y + j;
            // Clips pixel by pixel, so a caption wider than its place or a negative position
            // cannot write outside dst.
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const uint8_t* s = &src.rgba[((size_t)j * src.width + i) * 4];
            uint8_t* d = &dst.rgba[((size_t)dy * dst.width + dx) * 4];
            int a = s[3];
            // Alpha 255 replaces the pixel and 0 keeps it. A value of 200 at alpha 128 over 59
            // gives (200 * 128 + 59 * 127) / 255 = 129.
            for (int k = 0; k < 3; ++k) d[k] = (uint8_t)((s[k] * a + d[k] * (255 - a)) / 255);
            // The result is marked opaque whatever it was before, so this suits a filled
            // background like the sheet and not a transparent layer.
            d[3] = 255;
        }
}

stage::Image contactSheet(const std::vector<Moment>& moments) {
    stage::Image sheet;
    int n = (int)moments.size();
    // At most six columns, fewer for a short tour, and never zero, because the row count divides
    // by it.
    int cols = std::min(kColumns, std::max(1, n));
    // Rounds up, so a part-filled last row gets its space: 20 pictures in 6 columns make 25 / 6 =
    // 4 rows, and a sheet of 1732 x 2644 pixels.
    int rows = (n + cols - 1) / cols;
    sheet.width = kGap + cols * (kThumbW + kGap);
    sheet.height = kGap + rows * (kThumbH + kCaptionH + kGap);
    sheet.rgba.resize((size_t)sheet.width * sheet.height * 4);
    // Fills the sheet with its opaque background colour, on which the captions' soft edges are
    // blended.
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        sheet.rgba[i] = 59;
        sheet.rgba[i + 1] = 42;
        sheet.rgba[i + 2] = 74;
        sheet.rgba[i + 3] = 255;
    }
    stage::LabelStyle style;
    style.font = "BRITANIC.TTF";
    style.size = 17;
    style.textColor = {255, 244, 230, 255};
    for (int i = 0; i < n; ++i) {
        int x = kGap + (i % cols) * (kThumbW + kGap);
        int y = kGap + (i / cols) * (kThumbH + kCaptionH + kGap);
        blit(sheet, shrink(moments[i].picture, kThumbW, kThumbH), x, y);
        // The number equals the one at the front of the picture's file name, so a cell can be
        // traced to its file.
        std::string caption = std::to_string(i + 1) + ". " + moments[i].caption;
        stage::Image text;
        // Tries smaller sizes until the caption is no wider than the thumbnail. If even 11 is too
        // wide, that rendering is used as it is.
        for (float size : {17.0f, 15.0f, 13.0f, 11.0f}) {
            style.size = size;
            text = stage::Director::get().fonts().render(caption, style);
            if (text.width <= kThumbW) break;
        }
        // Centres the caption: a text 200 wide starts 35 in. One that is too wide starts at the
        // thumbnail's left edge, not before it. The 10 pixels above it come out of kCaptionH.
        blit(sheet, text, x + std::max(0, (kThumbW - text.width) / 2), y + kThumbH + 10);
    }
    return sheet;
}

// Pictures of an earlier tour would mix with this one's. Only files an earlier tour listed as its own
// are removed: the folder may be one the player also keeps other pictures in.
constexpr const char* kManifest = ".storyboard-files";

// Deletes what the last tour listed. Without a readable manifest, as on the first run, nothing is
// removed.
void removeOldMoments(const std::string& dir) {
    std::string text, why;
    // Only a regular file of limited size is accepted, so something else standing at that path
    // ends the cleaning up.
    if (stage::readRegularFile(dir + "/" + kManifest, 64 * 1024, &text, &why) != stage::FileRead::Ok) return;
    std::istringstream in(text);
    for (std::string name; std::getline(in, name);) {
        while (!name.empty() && name.back() == '\r') name.pop_back();
        // Plain names only: a hand-edited list must not reach outside the folder.
        if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') continue;
        // The result is ignored on purpose: a picture the player has already deleted is no error.
        unlink((dir + "/" + name).c_str());
    }
}

void writeManifest(const std::string& dir, const std::vector<Moment>& moments) {
    std::string text;
    for (auto& m : moments) text += m.file + "\n";
    // Both sheets are listed before they are written; a name whose file never came to be does no
    // harm when the next tour unlinks it.
    text += "storyboard.png\nwardrobe.png\n";
    std::string why;
    if (!stage::writeFileReplacing(dir + "/" + kManifest, text.data(), text.size(), &why))
        std::fprintf(stderr, "lookbook: %s\n", why.c_str());
}

} // namespace

// Returns 0 when the pictures and both sheets are written, and 1 when the folder, all pictures or
// a sheet failed. Chapters cut short are reported but do not change the result.
int runStoryboard(const std::string& dir, const std::string& contentDir, WardrobeItems wardrobe) {
    if (!makeFolders(dir)) {
        std::fprintf(stderr, "lookbook: cannot create %s\n", dir.c_str());
        return 1;
    }
    // Has to come before the first picture: names repeat from tour to tour, so cleaning up later
    // would delete new files.
    removeOldMoments(dir);

    DesktopOptions dopt;
    dopt.opener.clear();  // a tour opens no browser
    // Always online, so that the pictures do not depend on the network of the machine that runs
    // the tour.
    dopt.networkCheck = [] { return true; };
    // Made before the harness, which takes its host from here, and therefore destroyed after it.
    Desktop desk(dopt);

    HarnessOptions hopt;
    hopt.device = {1080, 2340};
    hopt.contentDir = contentDir;
    hopt.host = desk.host();
    GameHarness harness(hopt);
    desk.install();

    std::printf("storyboard: every moment of the tour, at %dx%d:\n", kShotW, kShotH);
    // The tour's looks stay in its own data folder; an export would go beside the pictures.
    LookbookOverlay lookbook(desk.overlays(), harness.dataDir(), exportToPictures(dir));
    Tour tour(harness, desk, dir, lookbook);
    int skipped = 0;
    for (auto& c : chapters()) {
        if (!c.run(tour)) {
            ++skipped;
            std::printf("  (skipped the rest of \"%s\": %s)\n", c.name, tour.why().c_str());
        }
    }
    // Stops before the manifest is rewritten, so a tour without pictures leaves the earlier list
    // as it was.
    if (tour.moments().empty()) {
        std::fprintf(stderr, "lookbook: the tour took no pictures\n");
        return 1;
    }
    // Written before the two sheets, so that if one of them fails the next tour still knows which
    // pictures to remove.
    writeManifest(dir, tour.moments());
    std::string sheet = dir + "/storyboard.png";
    if (!stage::writePng(sheet, contactSheet(tour.moments()))) {
        std::fprintf(stderr, "lookbook: cannot write %s\n", sheet.c_str());
        return 1;
    }
    std::printf("storyboard: %zu pictures and the contact sheet %s\n", tour.moments().size(), sheet.c_str());
    // Comes last: when it fails, the pictures and the contact sheet are already on disk and stay
    // there.
    if (!writeWardrobeSheet(dir + "/wardrobe.png", wardrobe)) return 1;
    std::printf("storyboard: every item on the character in %s/wardrobe.png\n", dir.c_str());
    if (skipped) std::printf("storyboard: %d chapter(s) cut short (screens not there yet)\n", skipped);
    return 0;
}

} // namespace desktop
