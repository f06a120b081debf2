// Every painter of the pack, by the file that holds it. The size table names a picture's painter
// directly; a painter draws the picture of its row (size, words, colours, parameters) on a surface.
#pragma once

#include "SizeTable.h"

namespace contentgen {

// ui/Controls.cpp: buttons, icons, plain popups, bars
void paintPill(const Picture& p, Surface& s);
void paintRoundWords(const Picture& p, Surface& s);
void paintRoundIcon(const Picture& p, Surface& s);
void paintPopup(const Picture& p, Surface& s);
void paintBarBack(const Picture& p, Surface& s);
void paintBarFill(const Picture& p, Surface& s);
void paintVBarBack(const Picture& p, Surface& s);
void paintVBarFill(const Picture& p, Surface& s);
void paintBar(const Picture& p, Surface& s);

// ui/FrontScreens.cpp: publisher, main and loading screens
void paintLoadingDots(const Picture& p, Surface& s);
void paintLoadingHanger(const Picture& p, Surface& s);
void paintPublisher(const Picture& p, Surface& s);
void paintGameTitle(const Picture& p, Surface& s);
void paintGameTitleSmall(const Picture& p, Surface& s);
void paintSponsor(const Picture& p, Surface& s);
void paintAdMark(const Picture& p, Surface& s);

// ui/LevelScreen.cpp: level screen, settings, profile
void paintModePopup(const Picture& p, Surface& s);
void paintModeCard(const Picture& p, Surface& s);
void paintProfileButton(const Picture& p, Surface& s);
void paintCoinPanel(const Picture& p, Surface& s);
void paintSettingsPopup(const Picture& p, Surface& s);
void paintSliderFill(const Picture& p, Surface& s);
void paintKnob(const Picture& p, Surface& s);
void paintCoinPopup(const Picture& p, Surface& s);
void paintRatePopup(const Picture& p, Surface& s);
void paintProfilePopup(const Picture& p, Surface& s);
void paintTag(const Picture& p, Surface& s);

// ui/DressingRoom.cpp: the dressing room
void paintUnlockPopup(const Picture& p, Surface& s);
void paintWatchVideo(const Picture& p, Surface& s);
void paintVideoSign(const Picture& p, Surface& s);
void paintTimerPanel(const Picture& p, Surface& s);
void paintClock(const Picture& p, Surface& s);
void paintIconPanel(const Picture& p, Surface& s);
void paintRowHead(const Picture& p, Surface& s);
void paintMainThumb(const Picture& p, Surface& s);
void paintSubPanel(const Picture& p, Surface& s);
// The price and video tags of the item thumbnails: the dressing room puts their centre on the bottom edge
// of the thumbnail, so they reach this far up into it (and a little less below it); thumbnails keep
// their item above that band.
inline constexpr double thumbTagRise = 12, thumbTagDrop = 9;
void paintCoinBadge(const Picture& p, Surface& s);
void paintVideoBadge(const Picture& p, Surface& s);
void paintInfoPopup(const Picture& p, Surface& s);

// ui/ScoreBoard.cpp: the score board
void paintScoreTitle(const Picture& p, Surface& s);
void paintScorePanel(const Picture& p, Surface& s);
void paintCoin(const Picture& p, Surface& s);
void paintExtraCoins(const Picture& p, Surface& s);

// ui/Battle.cpp: the battle and the connecting screen
void paintVs(const Picture& p, Surface& s);
void paintStarPanel(const Picture& p, Surface& s);
void paintStar(const Picture& p, Surface& s);
void paintRoundCard(const Picture& p, Surface& s);
void paintMark(const Picture& p, Surface& s);
void paintPointBox(const Picture& p, Surface& s);
void paintLetter(const Picture& p, Surface& s);
void paintOppTiming(const Picture& p, Surface& s);
void paintRingTrack(const Picture& p, Surface& s);
void paintRingSpinner(const Picture& p, Surface& s);
void paintRingDone(const Picture& p, Surface& s);
void paintSlimPanel(const Picture& p, Surface& s);
void paintIdPlate(const Picture& p, Surface& s);
void paintStartPanel(const Picture& p, Surface& s);
void paintSidePanel(const Picture& p, Surface& s);

// ui/Ads.cpp: the made-up games and apps of the simulated ads
void paintPromoIcon(const Picture& p, Surface& s);
void paintPromoShot(const Picture& p, Surface& s);

// Scenery.cpp: full-screen backgrounds and lights
void paintScene(const Picture& p, Surface& s);
void paintBlack(const Picture& p, Surface& s);
void paintDim(const Picture& p, Surface& s);
void paintLight(const Picture& p, Surface& s);
void paintRays(const Picture& p, Surface& s);

// Character.cpp: the character, her layers, thumbnails, the girl, avatars
void paintCharacter(const Picture& p, Surface& s);
void paintBodyNotSkin(const Picture& p, Surface& s);
void paintHand(const Picture& p, Surface& s);
void paintEyeBack(const Picture& p, Surface& s);
void paintOutfitLayer(const Picture& p, Surface& s);
void paintOutfitOverlay(const Picture& p, Surface& s);
void paintMakeupLayer(const Picture& p, Surface& s);
void paintItemThumb(const Picture& p, Surface& s);
void paintGirl(const Picture& p, Surface& s);
void paintAvatar(const Picture& p, Surface& s);

// Particles.cpp: particle textures
void paintTexture(const Picture& p, Surface& s);

} // namespace contentgen
