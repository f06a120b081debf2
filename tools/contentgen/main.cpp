// contentgen: writes the whole content pack of the game into one flat folder.
//   contentgen --out DIR [--jobs N] [--only PATTERN]
// Besides the files the game asks for it writes manifest.txt (name, bytes, CRC-32), names.txt (every
// name the game may ask for, sorted) and gallery.png (a contact sheet of the pictures). With --only
// just the files whose names match the shell pattern are written, plus a manifest of them.

#include "Gallery.h"
#include "Pack.h"

#include <fnmatch.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

struct Options {
    fs::path out;
    int jobs = 0;
    std::string only;
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr, "contentgen: %s\nusage: contentgen --out DIR [--jobs N] [--only PATTERN]\n", why);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(("missing value after " + a).c_str());
            return argv[++i];
        };
        if (a == "--out") o.out = value();
        else if (a == "--jobs") {
            const std::string v = value();
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || n < 1 || n > 256) usage("--jobs takes a number from 1 to 256");
            o.jobs = int(n);
        } else if (a == "--only") o.only = value();
        else if (a == "--help" || a == "-h") usage("writes the content pack");
        else usage(("unknown argument " + a).c_str());
    }
    if (o.out.empty()) usage("--out DIR is required");
    if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
    return o;
}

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
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

uint32_t crcOf(const std::vector<uint8_t>& bytes) { return uint32_t(crc32(0, bytes.data(), uInt(bytes.size()))); }

class Progress {
public:
    explicit Progress(size_t total) : total_(total), shown_(isatty(STDERR_FILENO) != 0) {}
    void step() {
        const size_t n = ++done_;
        if (!shown_) return;
        std::lock_guard<std::mutex> g(lock_);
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

int main(int argc, char** argv) {
    const Options opt = parse(argc, argv);
    const auto start = std::chrono::steady_clock::now();
    try {
        std::vector<Job> jobs;
        for (auto* part : {pictureJobs, particleJobs, soundJobs, fontJobs}) {
            for (Job& j : part()) jobs.push_back(std::move(j));
        }
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.name < b.name; });
        for (size_t i = 1; i < jobs.size(); ++i) {
            if (jobs[i].name == jobs[i - 1].name) throw std::runtime_error("two jobs write " + jobs[i].name);
        }
        std::vector<std::string> requested;
        for (const Job& j : jobs) {
            if (j.requested) requested.push_back(j.name);
        }
        if (!opt.only.empty()) {
            std::erase_if(jobs, [&](const Job& j) { return fnmatch(opt.only.c_str(), j.name.c_str(), 0) != 0; });
        }

        fs::create_directories(opt.out);
        // Big jobs first so that no thread is left with the character at the end.
        std::vector<size_t> order(jobs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return jobs[a].cost > jobs[b].cost; });

        std::vector<Done> done(jobs.size());
        std::atomic<size_t> next{0};
        Progress progress(std::max<size_t>(1, jobs.size()));
        auto worker = [&] {
            for (;;) {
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

        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "contentgen: %zu files in %s (%.1f s, %d threads)\n", lines.size() + 1, opt.out.c_str(), secs, opt.jobs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
