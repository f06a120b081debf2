/*
 * Collects frame times in milliseconds and sorts a copy for each percentile asked, so that adding
 * a sample stays cheap.
 */
#pragma once
// Frame times (update plus draw) and their median and 99th percentile.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace desktop {

class FrameStats {
public:
    void add(double ms) { samples_.push_back(ms); }
    size_t count() const { return samples_.size(); }
    void clear() { samples_.clear(); }
    // The p-th percentile (0..100) by nearest rank; 0 when empty.
    double percentile(double p) const {
        if (samples_.empty()) return 0;
        std::vector<double> s = samples_;
        std::sort(s.begin(), s.end());
        // With 10 samples, p = 50 gives rank 5 and so s[4], the lower of the two middle values; p
        // = 99 gives rank 10, the largest. The lower limit of 1 keeps p = 0 from indexing before
        // the first sample.
        size_t rank = (size_t)std::max(1.0, std::ceil(p / 100.0 * s.size()));
        return s[std::min(rank, s.size()) - 1];
    }
    double median() const { return percentile(50); }
    double p99() const { return percentile(99); }
    double max() const { return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end()); }
    std::string summary() const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "frames=%zu median_ms=%.2f p99_ms=%.2f max_ms=%.2f", count(), median(), p99(), max());
        return buf;
    }

private:
    std::vector<double> samples_;
};

} // namespace desktop
