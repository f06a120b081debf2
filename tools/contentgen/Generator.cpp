/*
 * Builds the pack in one call: it gathers jobs from five sources, runs them on worker threads that
 * share an atomic counter, and writes each product into the output folder. Jobs are sorted by name
 * first and each result is kept at its job's index, so the manifest and gallery keep the same
 * order however the threads interleave. Once the threads are joined, the first stored error is
 * thrown. Without one, a full run adds the name list and gallery, and the manifest comes last
 * because it holds the size and checksum of the files before it.
 */
#include "Generator.h"

#include "Gallery.h"
#include "Pack.h"

#include <fnmatch.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace contentgen {

namespace fs = std::filesystem;

namespace {

// One slot per job: a worker fills only the slot of the job it claimed, so no lock is needed, and
// the main thread reads the slots after the joins.
struct Done {
    uint64_t size = 0;
    uint32_t crc = 0;
    Preview preview;
    bool isPicture = false;
    std::string error;
};

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also leaves the stream in an error state, so this check reports that case too.
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

uint32_t crcOf(const std::vector<uint8_t>& bytes) { return uint32_t(crc32(0, bytes.data(), uInt(bytes.size()))); }

class Progress {
public:
    Progress(size_t total, bool wanted) : total_(total), shown_(wanted && isatty(STDERR_FILENO) != 0) {}
    void step() {
        const size_t n = ++done_;
        if (!shown_) return;
        std::lock_guard<std::mutex> g(lock_);
        // With 5 of 20 jobs done, 10 marks are printed and the other 30 columns are padded with
        // spaces.
        const int width = 40, filled = int(width * n / total_);
        std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu", filled, "########################################", width - filled, "", n, total_);
        if (n == total_) std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }

private:
    size_t total_;
    bool shown_;
    std::atomic<size_t> done_{0};
    std::mutex lock_;
};

} // namespace

GenerateReport generatePack(const GenerateOptions& opt) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<Job> jobs;
    for (auto* part : {pictureJobs, particleJobs, soundJobs, fontJobs, iconJobs}) {
        for (Job& j : part()) jobs.push_back(std::move(j));
    }
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.name < b.name; });
    // Sorting puts equal names side by side, so comparing neighbours finds every clash before two
    // threads could write the same file.
    for (size_t i = 1; i < jobs.size(); ++i) {
        if (jobs[i].name == jobs[i - 1].name) throw std::runtime_error("two jobs write " + jobs[i].name);
    }
    std::vector<std::string> requested;
    for (const Job& j : jobs) {
        if (j.requested) requested.push_back(j.name);
    }
    if (!opt.only.empty()) {
        // fnmatch returns 0 on a match, so a nonzero result drops the job.
        std::erase_if(jobs, [&](const Job& j) { return fnmatch(opt.only.c_str(), j.name.c_str(), 0) != 0; });
    }

    fs::create_directories(opt.out);
    // Big jobs first so that no thread is left with the character at the end.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Equal costs keep their name order because the sort is stable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return jobs[a].cost > jobs[b].cost; });

    std::vector<Done> done(jobs.size());
    std::atomic<size_t> next{0};
    Progress progress(std::max<size_t>(1, jobs.size()), opt.progress);
    auto worker = [&] {
        for (;;) {
            // The atomic increment hands each position to exactly one worker; a number past the
            // end tells the worker to stop.
            const size_t k = next++;
            if (k >= order.size()) return;
            const size_t i = order[k];
            try {
                Product p = jobs[i].make();
                writeFile(opt.out / jobs[i].name, p.bytes);
                done[i].size = p.bytes.size();
                done[i].crc = crcOf(p.bytes);
                done[i].isPicture = p.isPicture;
                done[i].preview = std::move(p.preview);
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the program, so its text is kept and
                // thrown again after the joins.
                done[i].error = e.what();
            }
            progress.step();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::min<int>(opt.jobs, int(jobs.size())); ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!done[i].error.empty()) throw std::runtime_error(jobs[i].name + ": " + done[i].error);
    }

    std::vector<std::pair<std::string, std::vector<uint8_t>>> extras;
    if (opt.only.empty()) {
        std::string names;
        for (const std::string& n : requested) names += n + "\n";
        extras.push_back({"names.txt", std::vector<uint8_t>(names.begin(), names.end())});
        std::vector<std::pair<std::string, const Preview*>> sheet;
        for (size_t i = 0; i < jobs.size(); ++i) {
            // The sheet points into done, which must not be resized until contactSheet has
            // returned.
            if (done[i].isPicture) sheet.push_back({jobs[i].name, &done[i].preview});
        }
        extras.push_back({"gallery.png", contactSheet(sheet)});
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < jobs.size(); ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "\t%llu\t%08x", static_cast<unsigned long long>(done[i].size), done[i].crc);
        lines.push_back(jobs[i].name + buf);
    }
    for (auto& [name, bytes] : extras) {
        writeFile(opt.out / name, bytes);
        char buf[64];
        std::snprintf(buf, sizeof buf, "\t%zu\t%08x", bytes.size(), crcOf(bytes));
        lines.push_back(name + buf);
    }
    std::sort(lines.begin(), lines.end());
    std::string manifest;
    for (const std::string& l : lines) manifest += l + "\n";
    writeFile(opt.out / "manifest.txt", std::vector<uint8_t>(manifest.begin(), manifest.end()));

    GenerateReport report;
    // The extra one is the manifest, which has no line about itself.
    report.files = lines.size() + 1;
    for (const Done& d : done) report.bytes += d.size;
    for (auto& [name, bytes] : extras) report.bytes += bytes.size();
    report.bytes += manifest.size();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

} // namespace contentgen
