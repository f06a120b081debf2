#pragma once
// The staged search for a battle opponent: the player's avatar, a spinning reel of avatars behind an
// avatar-shaped window, two filling bars, "Connected" and a three-step start count, then a dressing room
// in battle mode. Nothing is looked up anywhere; the opponent is drawn here.
#include <memory>
#include <string>
#include <vector>
#include <string>

#include "stage.h"

class Battle_Connecting : public stage::Layer {
public:
    static std::unique_ptr<stage::Scene> createScene();
    // The pictures the screen shows as it opens: the screens before it have them decoded ahead.
    static std::vector<std::string> openingPictures();
    bool init() override;
    std::string className() const override { return "Battle_Connecting"; }

    // Builds avatarWindow: a copy of `picture` drawn everywhere except inside the opaque shape of
    // `maskPicture`, so that what lies below (the avatar reel) shows through that shape only.
    void MaskSprite(const std::string& maskPicture, stage::Vec2 maskPosition, const std::string& picture,
                    stage::Vec2 position);
    // Starts the 4.6 s timeline that ends in the dressing room.
    void viewStart();

    // The opponent's number as shown (drawn once per visit).
    int opponentNumber() const { return oppNumber; }

    // Nodes (owned by their parents).
    stage::Vec2 touchPoint;
    stage::Node* connectLayer = nullptr;
    stage::Sprite* connectBg = nullptr;
    stage::Label* statusLabel = nullptr;
    stage::Sprite* myAvatar = nullptr;
    stage::Sprite* myIdPlate = nullptr;
    stage::Sprite* oppAvatarSlot = nullptr;
    stage::Sprite* oppIdPlate = nullptr;
    stage::Label* oppNumberLabel = nullptr;
    stage::Sprite* versusMark = nullptr;
    stage::Sprite* startPanel = nullptr;
    stage::Label* startLabel = nullptr;
    stage::Sprite* progressBars[3] = {};          // 1..2
    stage::ProgressTimer* progressFills[3] = {};  // 1..2
    stage::Sprite* sidePanel = nullptr;
    stage::ScrollView* avatarReel = nullptr;
    stage::Sprite* reelAvatars[16] = {};  // 1..15
    stage::ClippingNode* avatarWindow = nullptr;

private:
    void buildNodes();
    void buildReelAndBars();
    void registerInput();
    // The timeline's steps, each started by the end of the previous one.
    void barsIn();
    void reelShows();
    void reelSpins();
    void connected();
    void startCount();
    void enterDressingRoom();

    int oppNumber = 0;
};
