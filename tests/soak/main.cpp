// soak [--seed N] [--hours H | --seconds S] [--script FILE] [--content DIR] [--prelude FILE]
// Plays the game at random for the given simulated time. On a broken rule it prints the seed, the rule and
// how to replay the moves, and exits 1. The script is written as it grows, so even a crash leaves it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "soak.h"

int main(int argc, char** argv) {
    SoakOptions o;
    o.scriptFile = "soak-replay.txt";
    o.lookbook = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) {
            std::cerr << "usage: soak [--seed N] [--hours H | --seconds S] [--script FILE] [--content DIR] [--prelude FILE]\n";
            return 2;
        }
        ++i;
        if (a == "--seed") o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--hours") o.simulatedSeconds = std::atof(v) * 3600;
        else if (a == "--seconds") o.simulatedSeconds = std::atof(v);
        else if (a == "--script") o.scriptFile = v;
        else if (a == "--content") o.contentDir = v;
        else if (a == "--prelude") {
            // Lines to run before the random play (a store edited by hand, say).
            std::ifstream f(v);
            for (std::string l; std::getline(f, l);) o.prelude.push_back(l);
        }
        else {
            std::cerr << "unknown argument " << a << '\n';
            return 2;
        }
    }
    std::cerr << "soak: seed " << o.seed << ", " << o.simulatedSeconds << " simulated seconds; moves written to "
              << o.scriptFile << std::endl;
    o.progress = [](const std::string& line) { std::cerr << "soak: " << line << std::endl; };
    SoakResult r = runSoak(o);
    std::cerr << "soak: " << r.steps << " moves, " << r.simulated << " simulated s, " << r.restarts << " restarts, "
              << r.purchases << " purchases, " << r.videoCoins << " video coins, " << r.continues
              << " games' coins, " << r.videoUnlocks << " items unlocked by video, " << r.battlesWon
              << " battles won, " << r.looksSaved << " looks saved, " << r.looksWorn << " worn, " << r.looksDeleted
              << " deleted; lines per scene:";
    for (const auto& s : r.scenesSeen) std::cerr << ' ' << s;
    std::cerr << std::endl;
    if (!r.ok) {
        std::cerr << "the last moves:\n";
        for (size_t i = r.script.size() > 20 ? r.script.size() - 20 : 0; i < r.script.size(); ++i)
            std::cerr << "  " << r.script[i] << '\n';
        std::cerr << "soak FAILED (seed " << o.seed << "): " << r.failure << "\n"
                  << "replay: lookbook --headless --script " << o.scriptFile << " --data-dir $(mktemp -d)\n";
        return 1;
    }
    std::cerr << "soak: every check held" << std::endl;
    return 0;
}
