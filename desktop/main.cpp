// lookbook: the game in a window; with --headless --script FILE the automation mode; with
// --storyboard DIR a headless tour of every screen written as pictures.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Screenshot.h"
#include "Storyboard.h"
#include "Window.h"
#include "automation/Harness.h"
#include "automation/ScriptRunner.h"

namespace {

void usage(FILE* to) {
    std::fprintf(to,
                 "usage: lookbook [--device WxH] [--data-dir DIR] [--content DIR] [--offline] [--frame-stats]\n"
                 "       lookbook --headless --script FILE [--data-dir DIR] [--content DIR]\n"
                 "       lookbook --storyboard DIR [--content DIR]\n"
                 "  --device WxH    the simulated device frame in pixels (default 1080x2340)\n"
                 "  --data-dir DIR  where the settings store, analytics log and screenshots go\n"
                 "                  (default $XDG_DATA_HOME/lookbook)\n"
                 "  --content DIR   the content pack (default: the one the build generated, or $LOOKBOOK_CONTENT)\n"
                 "  --offline       behave as a machine without a network (no ads, no connection)\n"
                 "  --frame-stats   print frame times (update plus draw): median and 99th percentile\n"
                 "  --frames N      quit after N frames\n"
                 "In the window: the mouse is the finger, Escape or Backspace the back key, F12 a screenshot.\n");
}

bool parseSize(const char* s, stage::Size* out) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(s, "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    *out = {(float)w, (float)h};
    return true;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) {
            setScreenshotRenderer([](const std::string& file, int* w, int* h, std::string* error) {
                return desktop::saveFrame(file, nullptr, w, h, error);
            });
            return runHeadless(argc, argv);
        }

    desktop::WindowOptions opt;
    std::string storyboard;
    opt.contentDir = defaultContentDir();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lookbook: %s needs %s\n", a.c_str(), what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--device") {
            if (!parseSize(value("a size such as 1080x2340"), &opt.device)) {
                std::fprintf(stderr, "lookbook: --device wants WIDTHxHEIGHT in pixels, such as 1080x2340\n");
                return 2;
            }
        } else if (a == "--data-dir") {
            opt.dataDir = value("a folder");
        } else if (a == "--content") {
            opt.contentDir = value("a folder");
        } else if (a == "--offline") {
            opt.offline = true;
        } else if (a == "--frame-stats") {
            opt.frameStats = true;
        } else if (a == "--frames") {
            opt.maxFrames = std::atoi(value("a number"));
        } else if (a == "--storyboard") {
            storyboard = value("a folder");
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "lookbook: unknown option %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (!storyboard.empty()) return desktop::runStoryboard(storyboard, opt.contentDir);
    return desktop::runWindow(opt);
}
