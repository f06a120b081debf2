// What the generator makes: one job per file of the pack. Each part of the generator contributes its jobs.
#pragma once

#include "Canvas.h"
#include "SizeTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace contentgen {

struct Product {
    std::vector<uint8_t> bytes;
    bool isPicture = false;
    Preview preview; // pictures only
};

struct Job {
    std::string name;
    std::function<Product()> make;
    bool requested = true; // a name the game may ask for (false for licence texts)
    int cost = 1;          // rough relative effort, so that big jobs start first
};

// Draws one picture of the size table and encodes it.
Product paintPicture(const Picture& p);

// Jobs of every file of the pack.
std::vector<Job> pictureJobs();
std::vector<Job> particleJobs();
std::vector<Job> soundJobs();
std::vector<Job> fontJobs();
std::vector<Job> iconJobs();  // the program's icon in several sizes (not asked for by the game)

} // namespace contentgen
