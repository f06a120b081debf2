#pragma once
// A seeded random player over the whole game, headless, in simulated time. Every move it makes is an
// automation command line, carried out by the script runner itself, so the lines written so far are a
// script that replays the run exactly (`lookbook --headless --script FILE`). After every move it checks
// what must always hold: the coins only move by the game's rules, at most one of the three outfit slots
// is worn, an unlocked item stays unlocked, the saved globals equal their stored values, and the scene
// stack stays bounded. With the lookbook on it also saves, wears and deletes looks: a saved look is the
// one on screen, the list holds what was saved and not deleted, newest first, and wearing buys and
// unlocks nothing (the coin and unlock checks above see to that).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameHarness;

struct SoakOptions {
    uint64_t seed = 1;
    double simulatedSeconds = 3600;
    std::string dataDir;     // empty: a fresh temporary folder
    std::string contentDir;  // empty: the build's content pack
    // Lines run before the random play starts (a store edited by hand, a device size, ...). Checks start
    // from the state they leave.
    std::vector<std::string> prelude;
    // Lines run after launch with every check on, before the random moves (a route to some screen); a
    // line that cannot be carried out is skipped.
    std::vector<std::string> opening;
    // Called after every line with the harness (to read what the game put out).
    std::function<void(GameHarness&)> observe;
    // Where the replay script is written as it grows (flushed per line, so a crash leaves it complete);
    // empty: kept in memory only.
    std::string scriptFile;
    // Also save, wear, list and delete looks. The lookbook's moves draw from their own random numbers, so
    // a seed's game moves stay the same until a look is worn.
    bool lookbook = false;
    // Called now and then with a line of progress.
    std::function<void(const std::string&)> progress;
};

struct SoakResult {
    bool ok = true;
    std::string failure;             // what went wrong, with the step
    std::vector<std::string> script; // every line carried out, replayable
    uint64_t steps = 0;
    double simulated = 0;            // seconds
    std::vector<std::string> scenesSeen;
    int restarts = 0, purchases = 0, videoCoins = 0, continues = 0, videoUnlocks = 0, battlesWon = 0;
    int looksSaved = 0, looksWorn = 0, looksDeleted = 0;
};

SoakResult runSoak(const SoakOptions& options);
