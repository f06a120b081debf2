// contentgen: writes the whole content pack of the game into one flat folder.
//   contentgen --out DIR [--jobs N] [--only PATTERN]
//   contentgen --styles
// Besides the files the game asks for it writes manifest.txt (name, bytes, CRC-32), names.txt (every
// name the game may ask for, sorted) and gallery.png (a contact sheet of the pictures). With --only
// just the files whose names match the shell pattern are written, plus a manifest of them. --styles lists
// the style tags of every item (the game's table, as the pictures are drawn from the same catalogue).

#include "Generator.h"
#include "model/ItemStyles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

struct Options {
    fs::path out;
    int jobs = 0;
    std::string only;
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr, "contentgen: %s\nusage: contentgen --out DIR [--jobs N] [--only PATTERN] | --styles\n", why);
    std::exit(2);
}

// One line per item: "category item kind: style, style".
void printStyles() {
    for (int c = 1; c <= catalogue::kCategories; ++c) {
        if (!catalogue::isItemCategory(c)) continue;
        const char* kind = catalogue::isOutfitCategory(c) ? catalogue::kOutfitKinds[c]
                                                          : catalogue::kMakeupKinds[c - catalogue::kBackgroundCategory];
        for (int i = 1; i <= catalogue::kItemCount[c]; ++i) {
            std::printf("%d %d %s:", c, i, kind);
            const char* sep = " ";
            for (int s = 0; s < catalogue::kStyleCount; ++s)
                if (catalogue::stylesOf(c, i) & catalogue::styleBit(s)) {
                    std::printf("%s%s", sep, catalogue::kStyleNames[s]);
                    sep = ", ";
                }
            std::printf("\n");
        }
    }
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--styles") {
        printStyles();
        return 0;
    }
    const Options opt = parse(argc, argv);
    try {
        const GenerateReport r = generatePack({opt.out, opt.jobs, opt.only, true});
        std::fprintf(stderr, "contentgen: %zu files, %.1f MB in %s (%.1f s, %d threads)\n", r.files, double(r.bytes) / 1e6, opt.out.c_str(),
                     r.seconds, opt.jobs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
