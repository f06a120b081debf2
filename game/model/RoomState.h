#pragma once
// The dressing room's state as values: the mode it was entered in, the countdown, the battle's round,
// which popups are open, the reward a video would pay and where the look stands. The scene draws from
// this; nothing here is read back out of a sprite.
#include <array>

namespace model {

enum class RoomMode { Single, Battle };

// The dressing room's six popups. Two can be open at once for a moment (the take-time popup opens while
// the time-up popup is still closing).
enum class RoomPopup { Info, TimeUp, TakeTime, MoreCoins, NotComplete, OpponentDone };
inline constexpr int kRoomPopups = static_cast<int>(RoomPopup::OpponentDone) + 1;

// What the reward video being watched pays.
enum class Reward {
    None,
    MoreTime,     // the time-up popup's video: 20 more seconds
    CoinsOrItem,  // the more-coins popup's video: 100 coins, or the video-locked item it was opened from
    DoubleCoins,  // the score board's video: the round's coins once more
};

// The countdown's start and the seconds a time video adds.
inline constexpr int kRoomSeconds = 120;
inline constexpr int kExtraSeconds = 20;
// The second at which the battle's opponent has finished dressing.
inline constexpr int kOpponentDoneAt = 50;

struct RoomState {
    RoomMode mode = RoomMode::Single;
    int timeLeft = 0;  // seconds on the battle's countdown
    int round = 0;     // the battle's comparison round, 1..3 (4 once the three are over)
    bool opponentDone = false;
    bool scoreOpen = false;         // the score board of a submitted look is up
    bool battleResultOpen = false;  // the battle's comparison is up
    bool battleJudged = false;  // the battle's winner is shown, with the Next button
    bool battleWon = false;
    int battleTotal = 0;  // the player's total of the battle, out of 10, once the totals are drawn
    Reward pendingReward = Reward::None;

    bool isSingle() const { return mode == RoomMode::Single; }
    bool isOpen(RoomPopup p) const { return open_[index(p)]; }
    void setOpen(RoomPopup p, bool on) { open_[index(p)] = on; }
    bool anyPopupOpen() const {
        for (bool o : open_)
            if (o) return true;
        return false;
    }

private:
    static constexpr size_t index(RoomPopup p) { return static_cast<size_t>(p); }
    std::array<bool, kRoomPopups> open_{};
};

} // namespace model
