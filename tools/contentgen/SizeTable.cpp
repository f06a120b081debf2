/*
 * Lists the pictures of the pack as rows of name, size, painter, words, colours and two numbers,
 * and finds a row by its name. The rows are put together once, on first use, and stay unchanged
 * after that, so pointers to them can be kept by the jobs and by the name index. What the two
 * numbers mean depends on the painter: a frame, a category and item, a background and its band
 * height. Layer sizes and item counts are taken from the wardrobe data, so a change there changes
 * the rows without an edit here.
 */
#include "SizeTable.h"

#include "Body.h"
#include "Catalogue.h"
#include "Painters.h"
#include "Wardrobe.h"

#include <map>

namespace contentgen {

namespace {

// Builds a file name from a pattern with exactly one integer conversion; a mismatch between
// pattern and arguments is undefined behaviour. Names of 128 characters or more would be cut to
// 127, since snprintf stays within the buffer and ends it with a zero.
std::string fmt(const char* pattern, int a) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

// The same for patterns with two integers, such as category and item, filled in the order they are
// passed.
std::string fmt(const char* pattern, int a, int b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// Profile titles, one per level tag 1..13.
const char* const tagTitles[13] = {"NEWCOMER", "ROOKIE",   "STYLIST",   "TRENDSETTER", "FASHIONISTA", "STYLE STAR", "RUNWAY PRO",
                                   "DESIGNER", "TOP MODEL", "STYLE ICON", "CELEBRITY", "SUPERSTAR", "LEGEND"};

// Full-screen pictures are taller than the 640 x 1136 design frame: tall phones (up to 1080 x 2400, a
// visible area of 640 x 1422 units) see past it, the more so while a bottom banner squeezes the scene
// about its centre (to 15/16 of its height on such a phone, a 50-point banner). The frame stays the
// picture's middle band (the painter's last parameter); the scenery continues above and below it.
constexpr int tallHeight = 1520;
// The difference to tallHeight is split evenly: 192 rows of scenery lie above the frame and 192
// below.
constexpr int designHeight = 1136;

// A new file needs a name of its own here: with a repeated name pictureJobs would make two jobs
// for it, and findPicture would see only the later row.
std::vector<Picture> build() {
    std::vector<Picture> t;
    // The arguments go by position, so a row that needs a or b must also spell out the words and
    // both colours, with {} for no words. Rows that leave them out get rose, violet and zeros.
    auto add = [&](std::string name, int w, int h, Painter paint, std::string words = {}, Colour base = pal::rose,
                   Colour accent = pal::violet, int a = 0, int b = 0) {
        // The braces fill Picture in the order of its fields, so this line has to follow a change
        // of that order.
        t.push_back({std::move(name), w, h, paint, std::move(words), base, accent, a, b});
    };
    using namespace pal;

    // Publisher loading screen (laid out on the 768 x 1024 grid; the background is shown at 1.5x).
    // Shown at 1.5x on the root layer around (320, 568), below the middle of a tall screen: 1204 rows
    // reach 903 units up, past the top of a squeezed 1422-unit screen; the old 780 rows stay the band.
    add("bg_lumivo.png", 440, 1204, paintScene, {}, lilac, violet, 101, 780);
    // A bar in the words separates pieces of text that share one string, here two parts of a
    // title.
    add("title_lumivo.png", 600, 220, paintPublisher, "LUMIVO|GAMES", deepRose, violet);
    add("progress_bar_back_part_lumivo.png", 520, 44, paintBarBack, {}, cream, violet);
    // The fill is 20 narrower and 16 lower than its back, which leaves a rim of 10 at the sides
    // and 8 above and below when the two are centred on each other. A new size for one needs a
    // matching change in the other.
    add("progress_bar_up_part_lumivo.png", 500, 28, paintBarFill, {}, rose, deepRose);
    // The frames have the same size and words and differ only in the number passed as a. The
    // pattern pads it to two digits, giving loading_01_lumivo.png, unlike the frames of the later
    // loading screen.
    for (int f = 1; f <= 4; ++f) add(fmt("loading_%02d_lumivo.png", f), 320, 70, paintLoadingDots, "LOADING", white, violet, f);
    add("play_button_lumivo.png", 300, 110, paintPill, "PLAY", rose);
    // Centred at design x 578 and shown at 0.97: 124 keeps it inside the screen's right edge.
    add("more_games_lumivo.png", 124, 124, paintRoundWords, "MORE|GAMES", mint);

    // Main screen and quit popup.
    add("MS_BG.png", 640, tallHeight, paintScene, {}, rose, lilac, 102, designHeight);
    add("MS_Girl.png", 470, 820, paintGirl);
    add("MS_Title.png", 540, 240, paintGameTitle, "LOOKBOOK|FASHION DRESS UP", deepRose, violet);
    add("MS_Play.png", 300, 110, paintPill, "PLAY", rose);
    // Centred at design x 608: 62 keeps the sound button inside the right edge.
    add("SettingItem3.png", 62, 62, paintRoundIcon, "soundOn", violet);
    // The same size as the soundOn icon, so either can stand in the other's place.
    add("SettingItem4.png", 62, 62, paintRoundIcon, "soundOff", violet);
    add("QT_more-games.png", 120, 120, paintRoundWords, "MORE|GAMES", mint);
    add("YoutubeButton.png", 180, 130, paintSponsor, "VIDEO", violet);
    add("Ad_icon.png", 56, 34, paintAdMark, "AD", gold);
    // The made-up games and apps the desktop host's simulated ads show (the game never asks for these).
    for (int n = 1; n <= 4; ++n) {
        // The icon and the larger shot of one made-up product share the number n, which both
        // painters receive as a.
        add(fmt("Promo_Icon_%d.png", n), 192, 192, paintPromoIcon, {}, rose, violet, n);
        add(fmt("Promo_Shot_%d.png", n), 576, 324, paintPromoShot, {}, rose, violet, n);
    }
    add("DDBlack_Part.png", 720, 300, paintBlack);
    add("QuitPopup.png", 520, 420, paintPopup, "QUIT|Do you really want|to leave the game?", violet, deepRose, 165);
    add("QuitPopupBtn_1.png", 180, 78, paintPill, "YES", rose);
    add("QuitPopupBtn_2.png", 180, 78, paintPill, "NO", violet);

    // Loading screen after play.
    add("lodingscreen.png", 640, tallHeight, paintScene, {}, lilac, rose, 103, designHeight);
    add("Loading_Title.png", 480, 150, paintGameTitleSmall, "LOOKBOOK", deepRose, violet);
    for (int f = 1; f <= 4; ++f) add(fmt("Loading_Img_%d.png", f), 360, 110, paintLoadingHanger, "LOADING", white, violet, f);
    for (int f = 1; f <= 4; ++f) add(fmt("Loading_Ads_Img_%d.png", f), 360, 110, paintLoadingDots, "AD COMING UP", white, deepRose, f);
    add("Loading_Progress_1.png", 96, 420, paintVBarBack, {}, cream, violet);
    // Upright counterpart of the publisher's bar: 20 smaller in both directions, so a rim of 10
    // remains all round.
    add("Loading_Progress_2.png", 76, 400, paintVBarFill, {}, rose, deepRose);

    // Level screen and its popups.
    add("LS_BG.png", 640, tallHeight, paintScene, {}, mint, lilac, 104, designHeight);
    add("LS_Level_Popup.png", 640, 1136, paintModePopup, "SELECT MODE", violet, deepRose);
    // The words hold a heading and a line below it; the last number tells the painter which of the
    // two cards to draw.
    add("LS_Level_1.png", 440, 220, paintModeCard, "SINGLE PLAY|Dress up and get a score", rose, deepRose, 1);
    add("LS_Level_2.png", 440, 220, paintModeCard, "BATTLE|Beat a rival against the clock", lilac, violet, 2);
    add("PlayareaUpPenal.png", 640, 64, paintBar, {}, violet, lilac);
    add("BackBtn.png", 54, 54, paintRoundIcon, "back", violet);
    add("LS_SettingBtn.png", 54, 54, paintRoundIcon, "gear", violet);
    add("LS_Profile.png", 150, 54, paintProfileButton, "PROFILE", rose);
    add("Coin_Panle.png", 196, 52, paintCoinPanel, {}, cream, goldShade);
    add("Coin_PanleAddBtn.png", 42, 42, paintRoundIcon, "plus", mint);
    add("SettingPopup.png", 520, 600, paintSettingsPopup, "SETTINGS|SOUND|MUSIC", violet, deepRose);
    add("SoundProgress.png", 280, 20, paintSliderFill, {}, rose, deepRose);
    add("SoundProgressBtn.png", 44, 44, paintKnob, {}, deepRose);
    add("SP_RateUs.png", 240, 80, paintPill, "RATE US", rose);
    add("BtnClose.png", 64, 64, paintRoundIcon, "close", violet);
    // As tall as the backgrounds, so that it can cover them fully. No band height is passed
    // because paintDim reads nothing from its row.
    add("Transprant_Image.png", 640, tallHeight, paintDim);
    add("MoreCoinPopup.png", 540, 620, paintCoinPopup, "MORE COINS|Watch a video|and get 100 coins!", deepRose, violet);
    add("MoreCoinPopup_1.png", 540, 620, paintUnlockPopup, "UNLOCK ITEM|Watch a video to|unlock this item!", deepRose, violet);
    add("TimeUPPopupWatchVideoBtn.png", 354, 128, paintWatchVideo, "WATCH|VIDEO", mint);
    add("TimeUPPopupBtnAnm_1.png", 84, 64, paintVideoSign, {}, deepRose, white, 1);
    add("TimeUPPopupBtnAnm_2.png", 84, 64, paintVideoSign, {}, deepRose, white, 2);
    add("RatePopup.png", 520, 480, paintRatePopup, "RATE US|Enjoying Lookbook?|Give us five stars!", violet, gold);
    add("RatePopupBtn.png", 200, 76, paintPill, "RATE NOW", rose);
    add("RatePopupBtn1.png", 200, 76, paintPill, "LATER", violet);

    // User profile.
    add("Profile_Popup.png", 600, 900, paintProfilePopup, "PROFILE", violet, deepRose);
    // The large avatars run from 1 to 12, the small ones further down from 1 to 15. Both sets use
    // the same painter and numbering, so a number stands for the same avatar at either size.
    for (int i = 1; i <= 12; ++i) add(fmt("Avatar_P_%d.png", i), 200, 200, paintAvatar, {}, rose, violet, i);
    add("Avatar_Edit.png", 56, 56, paintRoundIcon, "pencil", mint);
    // Tags count from 1 and the titles from 0, hence i - 1. The upper limit has to stay equal to
    // the length of tagTitles, or the loop would read past its end.
    for (int i = 1; i <= 13; ++i) add(fmt("Profile_Tag_%d.png", i), 220, 56, paintTag, tagTitles[i - 1], rose, gold, i);
    // The profile re-reads a stored tag of 0 (saved after the first won battle) for 15 to 17 wins and
    // from 23 wins on without normalising it, so tag 0 can be asked for: it is the first title again.
    add("Profile_Tag_0.png", 220, 56, paintTag, tagTitles[0], rose, gold, 1);
    add("Avtar_Popup.png", 580, 660, paintPopup, "CHOOSE AVATAR", violet, deepRose);
    for (int i = 1; i <= 15; ++i) add(fmt("Avatar_%d.png", i), 110, 110, paintAvatar, {}, rose, violet, i);
    add("Avtar_SaveBtn.png", 200, 76, paintPill, "SAVE", rose);
    add("Avtar_Selected.png", 48, 48, paintRoundIcon, "tick", mint);

    // Dressing room: bars, panels and thumbnails.
    for (int i = 1; i <= 27; ++i) add(fmt("PlayAreaBg_%d.png", i), 640, tallHeight, paintScene, {}, rose, lilac, i, designHeight);
    add("PlayareaDownPenal.png", 640, 66, paintBar, {}, violet, lilac);
    add("DownBackBtn.png", 150, 54, paintPill, "BACK", violet);
    add("SubmitLookBtn.png", 200, 58, paintPill, "SUBMIT", rose);
    add("InfoBtn.png", 54, 54, paintRoundIcon, "info", mint);
    add("Preview_Button.png", 130, 50, paintPill, "PREVIEW", mint);
    add("Timing_Panle.png", 140, 52, paintTimerPanel, {}, cream, violet);
    add("Clock_Green.png", 42, 42, paintClock, {}, mint);
    add("PlayMainIconPenal.png", 136, 840, paintIconPanel, {}, violet, lilac);
    add("PlayThumb_1.png", 112, 88, paintRowHead, "MAKEUP", deepRose, rose, 1);
    add("PlayThumb_2.png", 112, 88, paintRowHead, "DRESS UP", violet, lilac, 2);
    // Dress-up categories keep their own number as a, 1 to 10, and s tells the two pictures of one
    // category apart.
    for (int i = 1; i <= 10; ++i) {
        for (int s = 1; s <= 2; ++s) add(fmt("DressupPenalThumb_%d_%d.png", i, s), 64, 64, paintMainThumb, {}, rose, violet, i, s);
    }
    for (int i = 1; i <= 10; ++i) {
        // The file name counts makeup categories from 1, but the painter gets them as 11 to 20,
        // the numbering shared by all dressing-room categories. MakeupPenalThumb_3_2.png, for
        // example, is drawn with a = 13 and b = 2.
        for (int s = 1; s <= 2; ++s) add(fmt("MakeupPenalThumb_%d_%d.png", i, s), 64, 64, paintMainThumb, {}, lilac, violet, 10 + i, s);
    }
    add("PlayAreaSubPenal.png", 116, 880, paintSubPanel, {}, violet, lilac);
    // An extra thumbnail with category 0 and item 0, a pair that the loop below does not produce.
    add("PlayAreaSubPenalThumb_0_0.png", 96, 96, paintItemThumb, {}, cream, rose, 0, 0);
    for (int c = 1; c <= 20; ++c) {
        // Category 10 is the background. It has no entry among the outfits, which end at 9, nor
        // among the makeup, which starts at 11, so it must be skipped before a count is looked up.
        if (c == 10) continue;
        // Categories above 10 are looked up in the makeup list after taking off 10, so 12 reads
        // makeup(2).
        const int count = c < 10 ? outfit(c).count : makeup(c - 10).count;
        // Thumbnails start at item 1, whereas the layers further down start at 0, so a category
        // has one layer picture more than it has thumbnails.
        for (int l = 1; l <= count; ++l) add(fmt("PlayAreaSubPenalThumb_%d_%d.png", c, l), 96, 96, paintItemThumb, {}, cream, rose, c, l);
    }
    add("ThumbCoinPenal.png", 84, 30, paintCoinBadge, {}, gold, goldShade);
    add("ThumbCoinPenal_1.png", 72, 30, paintVideoBadge, {}, violet, lilac);

    // The character and her layers. A layer is as big as what its category's items cover, padded so
    // that its centre is the category's spot.
    add("PlayAreaCharcter.png", characterWidth, characterHeight, paintCharacter);
    // The same full size as the character herself, so this picture and the hand line up with her
    // when their centres match.
    add("PlayAreaCharcterNotSkin.png", characterWidth, characterHeight, paintBodyNotSkin);
    add("PlayAreaCharcterHand.png", characterWidth, characterHeight, paintHand);
    {
        // The size follows from the spot and from what the eye whites cover. Typed in by hand, it
        // would stop fitting as soon as the drawing changed.
        const PixelSize s = layerSize(eyeBack().spot, eyeWhitesExtent());
        add("PlayAreaCharcterEyeBackPart.png", s.w, s.h, paintEyeBack);
    }
    for (int d = 1; d <= 9; ++d) {
        // Worked out once per category, so all its items have equal size and the same centre, and
        // one can be swapped for another without moving the layer.
        const PixelSize s = layerSize(outfit(d).spot, outfitExtent(d));
        // Item 0 gets a picture too, so a category with a count of 12 would yield 13 layers,
        // numbered 0 to 12.
        for (int l = 0; l <= outfit(d).count; ++l) {
            add(fmt("DressupItem_%d_%d.png", d, l), s.w, s.h, paintOutfitLayer, {}, rose, violet, d, l);
            // Only some items have a second picture, marked by _2 at the end of the name. It has
            // the size of the first, so both can be placed at the same point.
            if (hasOverlay(d, l)) add(fmt("DressupItem_%d_%d_2.png", d, l), s.w, s.h, paintOutfitOverlay, {}, rose, violet, d, l);
        }
    }
    for (int m = 1; m <= 10; ++m) {
        const PixelSize s = layerSize(makeup(m).spot, makeupExtent(m));
        // Here the painter receives the makeup category as 1 to 10, not as 11 to 20 like the
        // thumbnails: paintMakeupLayer serves makeup alone and needs no shared numbering.
        for (int l = 0; l <= makeup(m).count; ++l) add(fmt("MakeupItem_%d_%d.png", m, l), s.w, s.h, paintMakeupLayer, {}, rose, violet, m, l);
    }

    // Dressing-room popups.
    add("InfoPopup.png", 560, 700, paintInfoPopup,
        "HOW TO PLAY|Tap a round icon|to open a category.|Tap an item|to put it on.|Locked items cost coins|or a short video.|"
        "Pick a dress, top or gown,|then press PREVIEW.|Like it? Press SUBMIT!|In a battle, PREVIEW sends it.",
        violet, deepRose);
    add("InfoCloseBtn.png", 220, 78, paintPill, "GOT IT!", violet);
    add("OpPoDP_Popup.png", 600, 300, paintPopup, "WAIT!|Your rival is still dressing up.", violet, deepRose, 112);
    add("OpPoDP_Popup_Restyle.png", 240, 76, paintPill, "RESTYLE", violet);
    add("OpPoDP_Popup_Submit_Anyway.png", 260, 76, paintPill, "SUBMIT ANYWAY", rose);
    // Kept square because paintRays takes its radius from the width; a lower picture would cut the
    // rays off. Of the two colours only the first is used for them.
    add("ScoreRoundAnimation.png", 420, 420, paintRays, {}, gold, white);
    add("DressNotComplatePopup.png", 500, 440, paintPopup, "OOPS!|Choose a dress, a top|or a gown first!", deepRose, violet, 200);
    add("DressNotComplatePopupBtn.png", 200, 78, paintPill, "OK", rose);
    add("TimeUPPopup.png", 520, 600, paintPopup, "TIME'S UP!|Watch a video for|20 more seconds,|or submit your look.", deepRose, violet, 235);
    add("TimeUPPopupSubmitBtn.png", 240, 84, paintPill, "SUBMIT", rose);
    add("TackTimePopup.png", 500, 440, paintPopup, "OUT OF TIME!|No outfit was chosen|in time. Try again!", deepRose, violet, 200);
    add("TackTimePopupBtn.png", 220, 78, paintPill, "CONTINUE", rose);

    // Score board.
    add("Preview_BG.png", 640, tallHeight, paintScene, {}, violet, deepRose, 105, designHeight);
    // Same size and band as the score background, so the beams lie correctly over it. The 0 merely
    // fills the place before the band height.
    add("Preview_BGLight.png", 640, tallHeight, paintLight, {}, white, gold, 0, designHeight);
    add("Score_Title.png", 480, 130, paintScoreTitle, "YOUR SCORE", deepRose, gold);
    add("preview_Score_Panel.png", 600, 330, paintScorePanel, "SCORE|COINS EARNED", violet, deepRose);
    add("preview_Score_PanelCoin.png", 56, 56, paintCoin, {}, gold);
    add("preview_GetExtraCoinBtn_1.png", 320, 90, paintExtraCoins, "2X COINS", mint);
    add("ScoreContinueBtn.png", 280, 84, paintPill, "CONTINUE", rose);

    // Battle view.
    add("BettleVSBg.png", 640, tallHeight, paintScene, {}, rose, violet, 106, designHeight);
    add("BettleVS.png", 200, 150, paintVs, "VS", gold, deepRose);
    add("ScoreStar_Panel_1.png", 300, 104, paintStarPanel, "YOU", rose, deepRose, 1);
    add("ScoreStar_Panel_2.png", 300, 104, paintStarPanel, "RIVAL", lilac, violet, 2);
    add("ScoreStar.png", 44, 44, paintStar, {}, gold, goldShade);
    add("Bettle_CompareBtn_1.png", 260, 120, paintRoundCard, "ROUND 1|MAKEUP", rose, deepRose, 1);
    add("Bettle_CompareBtn_2.png", 260, 120, paintRoundCard, "ROUND 2|OUTFIT", lilac, violet, 2);
    add("Bettle_CompareBtn_3.png", 260, 120, paintRoundCard, "ROUND 3|ACCESSORIES", mint, violet, 3);
    add("Char_Win.png", 200, 90, paintMark, "WIN", gold, goldShade);
    add("Char_Lose.png", 200, 90, paintMark, "LOSE", lilac, violet);
    add("Point_Box_1.png", 94, 82, paintPointBox, {}, deepRose, cream);
    const char* letters[5] = {"W", "I", "N", "E", "R"};
    // One picture per letter, so that they can be placed one by one. The names count from 1 and
    // the array from 0; the position is also passed on as a.
    for (int i = 1; i <= 5; ++i) add(fmt("Winner_Word_%d.png", i), 100, 116, paintLetter, letters[i - 1], gold, deepRose, i);
    add("Bettle_Next.png", 240, 84, paintPill, "NEXT", rose);
    add("Opp_TimingPopup.png", 300, 320, paintOppTiming, "STILL DRESSING|TIME", violet, deepRose);
    add("Opposite_Time_Progress_1.png", 84, 84, paintRingTrack, {}, cream, lilac);
    add("Opposite_Time_Progress_2.png", 84, 84, paintRingSpinner, {}, deepRose, rose);
    // Track, spinner and finished ring share one size, so they cover each other exactly at the
    // same centre.
    add("Opposite_Time_Done.png", 84, 84, paintRingDone, "DONE", mint, violet);

    // Battle connecting screen.
    add("Cunncting_Bg.png", 640, tallHeight, paintScene, {}, violet, lilac, 107, designHeight);
    add("BattleConn_Title.png", 520, 150, paintGameTitleSmall, "FASHION BATTLE", deepRose, violet);
    add("ConnectingPenal.png", 580, 44, paintSlimPanel, {}, cream, violet);
    add("UserIdSprite.png", 200, 50, paintIdPlate, "ID", violet, lilac);
    add("BattleConn_VS.png", 150, 120, paintVs, "VS", gold, deepRose);
    add("BettleStart_Panle.png", 400, 100, paintStartPanel, {}, cream, deepRose);
    add("MD_Side_Panel.png", 200, 830, paintSidePanel, {}, lilac, violet);
    add("Connect_Progress_1.png", 200, 26, paintBarBack, {}, cream, violet);
    // Again smaller than its back by an even amount: 10 in both directions, a rim of 5.
    add("Connect_Progress_2.png", 190, 16, paintBarFill, {}, rose, deepRose);

    // Particle textures (named by the particle files).
    add("particle_star.png", 64, 64, paintTexture, "star");
    // For these rows the words name the shape to draw and are not text to be shown.
    add("particle_sparkle.png", 64, 64, paintTexture, "sparkle");
    add("particle_glow.png", 64, 64, paintTexture, "glow");
    add("particle_heart.png", 64, 64, paintTexture, "heart");
    add("particle_confetti.png", 32, 20, paintTexture, "confetti");
    return t;
}

} // namespace

// The table is built on the first call, and the language makes sure that this happens once even if
// several threads call at the same time. The vector does not change afterwards, so pointers to its
// rows stay valid until the program ends; pictureJobs and findPicture both rely on that.
const std::vector<Picture>& pictures() {
    static const std::vector<Picture> table = build();
    return table;
}

// Returns the row with exactly this name, upper and lower case included, or null if there is none,
// so callers must test the result. The pointer belongs to the table and must not be deleted.
const Picture* findPicture(const std::string& name) {
    // The index is built on the first lookup and calls pictures() itself, so no earlier call is
    // needed to prepare the table.
    static const std::map<std::string, const Picture*> index = [] {
        std::map<std::string, const Picture*> m;
        // The loop has to take rows by reference: the address of a copy would be dead after each
        // round. If a name occurred twice, the later row would replace the earlier one.
        for (const Picture& p : pictures()) m[p.name] = &p;
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

} // namespace contentgen
