#include "Pack.h"

#include <stdexcept>

namespace contentgen {

namespace {

const PainterMap& painters() {
    static const PainterMap m = [] {
        PainterMap p;
        addInterfacePainters(p);
        addSceneryPainters(p);
        addCharacterPainters(p);
        addParticlePainters(p);
        return p;
    }();
    return m;
}

int costOf(const Picture& p) {
    // Pixels in units of a thumbnail, so the character and the long gowns are scheduled first.
    return 1 + p.w * p.h / 10000;
}

} // namespace

Product paintPicture(const Picture& p) {
    auto it = painters().find(p.style);
    if (it == painters().end()) throw std::runtime_error("no painter for style " + p.style + " of " + p.name);
    Surface s(p.w, p.h);
    it->second(p, s);
    Product out;
    out.bytes = s.png();
    out.isPicture = true;
    out.preview = s.preview(96);
    return out;
}

std::vector<Job> pictureJobs() {
    std::vector<Job> jobs;
    for (const Picture& p : pictures()) {
        const Picture* pic = &p;
        jobs.push_back({p.name, [pic] { return paintPicture(*pic); }, true, costOf(p)});
    }
    return jobs;
}

} // namespace contentgen
