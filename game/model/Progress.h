#pragma once
// What the player has earned and counted up: coins, the statistics of each mode, wins and the level. Each
// tally is a value the game reads while it plays and a key in the settings store; every change goes
// through here, which writes it through to the store at once.
#include <array>

#include "store/SettingsStore.h"

namespace model {

enum class Tally {
    Coins,          // the coins to spend
    SingleEarned,   // coins earned in single play
    SinglePlayed,   // single games scored
    BattleEarned,   // coins earned in battles
    BattlePlayed,   // battles judged
    BattleWins,     // battles won
    ScoreSum,       // the scores of single games, added up (the profile shows their average)
    EarlyBattles,   // battles judged, counted for the first ones' opponent choice
    Level,          // the player's level
    LevelTag,       // the profile's level tag
};
inline constexpr int kTallies = static_cast<int>(Tally::LevelTag) + 1;

// The coins one watched coin video pays.
inline constexpr int kVideoCoins = 100;

// Tally sums stay in range even when a stored value was edited to the edge of an int.
constexpr int saturatingAdd(int a, int b) {
    const long long sum = (long long)a + b;
    return sum > 2147483647LL ? 2147483647 : sum < -2147483647LL - 1 ? -2147483647 - 1 : int(sum);
}

// Where one tally lives: its key in the store and the value in memory.
struct TallySlot {
    const char* key;
    int* value;
};
using TallySlots = std::array<TallySlot, kTallies>;  // in the order of Tally

class Progress {
public:
    Progress(stage::SettingsStore& store, const TallySlots& slots) : store_(store), slots_(slots) {}

    int operator[](Tally t) const { return *slot(t).value; }
    // Sets a tally and writes it through. The value in memory changes even when the store refuses (the
    // result says whether it was stored), so that what was earned stands for the run.
    [[nodiscard]] bool set(Tally t, int value);
    // Adds to a tally (saturating at the ends of the int range) and writes it through, as set().
    [[nodiscard]] bool add(Tally t, int amount) { return set(t, saturatingAdd((*this)[t], amount)); }
    // Sets a tally in memory only, for this run: the store keeps what it holds.
    void setForRun(Tally t, int value) { *slot(t).value = value; }
    // Reads a tally's stored value into memory and returns it.
    int reload(Tally t);
    void reloadAll();
    const char* keyOf(Tally t) const { return slot(t).key; }

private:
    const TallySlot& slot(Tally t) const { return slots_[static_cast<size_t>(t)]; }
    stage::SettingsStore& store_;
    TallySlots slots_;
};

} // namespace model
