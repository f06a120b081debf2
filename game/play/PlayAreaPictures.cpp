#include "play/PlayAreaPictures.h"

#include "play/PlayAreaModel.h"

namespace play {

std::vector<std::string> dressingRoomPictures() {
    // Largest first: the character and her bare layers are most of the first frame's decoding.
    std::vector<std::string> out = {"PlayAreaCharcter.png", "PlayAreaCharcterHand.png",
                                    "PlayAreaCharcterEyeBackPart.png", backgroundPicture(1)};
    // Of the outfits that exclude each other the room opens showing the first.
    for (int c = 1; c <= catalogue::kOutfits; ++c)
        if (c == 1 || !isExclusiveOutfit(c)) out.push_back(dressupPicture(c, 0));
    for (int m = 1; m <= catalogue::kMakeupParts; ++m) out.push_back(makeupPicture(m, 0));
    for (const char* name : {"Preview_BG.png", "Transprant_Image.png", "InfoPopup.png", "PlayAreaSubPenal.png",
                             "PlayMainIconPenal.png", "PlayareaDownPenal.png", "PlayThumb_1.png", "InfoBtn.png",
                             "DownBackBtn.png", "SubmitLookBtn.png", "Score_Title.png", "InfoCloseBtn.png"})
        out.push_back(name);
    // The outfit panel that comes in once the info popup is closed (a category's strip opens on a tap).
    for (int i = 1; i <= 10; ++i) out.push_back(mainThumbPicture(1, i, false));
    return out;
}

} // namespace play
