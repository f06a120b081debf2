#include "play/PlayAreaPictures.h"

#include "app/GameState.h"
#include "battle/BattleAvatar.h"
#include "play/PlayAreaModel.h"
#include "ui/Kit.h"

namespace play {

std::vector<std::string> dressingRoomPictures(bool battle) {
    // Largest first: the character and her bare layers are most of the first frame's decoding.
    std::vector<std::string> out = {"PlayAreaCharcter.png", "PlayAreaCharcterHand.png",
                                    "PlayAreaCharcterEyeBackPart.png", backgroundPicture(1)};
    // Of the outfits that exclude each other the room opens showing the first.
    for (int c = 1; c <= catalogue::kOutfits; ++c)
        if (c == 1 || !isExclusiveOutfit(c)) out.push_back(dressupPicture(c, 0));
    for (int m = 1; m <= catalogue::kMakeupParts; ++m) out.push_back(makeupPicture(m, 0));
    for (const char* name : {"Preview_BG.png", "PlayAreaSubPenal.png", "PlayMainIconPenal.png",
                             "PlayareaDownPenal.png", "PlayThumb_1.png", "InfoBtn.png", "DownBackBtn.png",
                             "SubmitLookBtn.png", "Score_Title.png", "PlayareaUpPenal.png", "BackBtn.png",
                             "Coin_Panle.png", "Coin_PanleAddBtn.png"})
        out.push_back(name);
    // The outfit panel that comes in (a category's strip opens on a tap), its round icons lit one after
    // another as they arrive.
    for (int i = 1; i <= 10; ++i) {
        out.push_back(mainThumbPicture(1, i, false));
        out.push_back(mainThumbPicture(1, i, true));
    }
    if (battle) {
        // The opponent's markers and the clock, which start at once.
        for (const std::string& name : {battle::avatarPicture(OppositeBattleAvatar), std::string("Timing_Panle.png"),
                                        std::string("Opposite_Time_Progress_1.png"),
                                        std::string("Opposite_Time_Progress_2.png"), std::string("Clock_Green.png")})
            out.push_back(name);
    } else {
        // The single-player room explains itself first.
        for (const char* name : {"Transprant_Image.png", "InfoPopup.png", "InfoCloseBtn.png"}) out.push_back(name);
    }
    return ui::withBottomStrip(std::move(out));
}

} // namespace play
