// The program's icon for desktops and software centres: the game's own avatar art, painted afresh at
// each size a desktop asks for (so the small ones are drawn, not shrunk). The window and the install
// read them from the pack; the game never asks for them.
#include "Pack.h"

#include <cstdio>
#include <stdexcept>

namespace contentgen {

std::vector<Job> iconJobs() {
    const Picture* avatar = findPicture("Avatar_P_1.png");
    if (!avatar) throw std::runtime_error("the icon is drawn from Avatar_P_1.png, which the pack no longer has");
    std::vector<Job> jobs;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        char name[48];
        std::snprintf(name, sizeof name, "lookbook-icon-%d.png", size);
        Picture p = *avatar;
        p.name = name;
        p.w = p.h = size;
        jobs.push_back({name, [p] { return paintPicture(p); }, false, 1 + size / 64});
    }
    return jobs;
}

} // namespace contentgen
