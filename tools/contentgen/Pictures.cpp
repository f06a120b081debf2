#include "Pack.h"

#include <stdexcept>

namespace contentgen {

namespace {

int costOf(const Picture& p) {
    // Pixels in units of a thumbnail, so the character and the long gowns are scheduled first.
    return 1 + p.w * p.h / 10000;
}

} // namespace

Product paintPicture(const Picture& p) {
    if (!p.paint) throw std::runtime_error("no painter for " + p.name);
    Surface s(p.w, p.h);
    p.paint(p, s);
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
