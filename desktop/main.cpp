// lookbook: the game in a window; with --headless --script FILE the automation mode; with
// --storyboard DIR a headless tour of every screen written as pictures; `lookbook looks` the saved looks.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ContentLocation.h"
#include "frontend/Screenshot.h"
#include "Storyboard.h"
#include "Window.h"
#include "automation/LookCommands.h"
#include "automation/ScriptRunner.h"

namespace {

void usage(FILE* to) {
    std::fprintf(to,
                 "usage: lookbook [--device WxH] [--data-dir DIR] [--content DIR] [--offline] [--frame-stats]\n"
                 "                [--frames N] [--keep-running-unfocused]\n"
                 "       lookbook --headless --script FILE [--data-dir DIR] [--content DIR]\n"
                 "       lookbook --storyboard DIR [--content DIR]\n"
                 "       lookbook looks [export ID FILE] [--data-dir DIR]\n"
                 "       lookbook --version | --help\n"
                 "  --device WxH    the simulated device frame in pixels (default 1080x2340)\n"
                 "  --data-dir DIR  where the settings store, analytics log and screenshots go\n"
                 "                  (default $XDG_DATA_HOME/lookbook)\n"
                 "  --content DIR   the content pack (default: $LOOKBOOK_CONTENT, or the one installed or built\n"
                 "                  with the program)\n"
                 "  --offline       behave as a machine without a network (no ads, no connection)\n"
                 "  --frame-stats   print frame times (update plus draw): median and 99th percentile\n"
                 "  --frames N      quit after N frames\n"
                 "  --keep-running-unfocused\n"
                 "                  go on playing while another window has the keyboard (default: pause)\n"
                 "  --version       print the name and version\n"
                 "  looks           the saved looks as JSON; export ID FILE writes a look's card as a PNG\n"
                 "In the window:\n"
                 "  mouse           the finger; the wheel scrolls the item strip under the pointer\n"
                 "  Escape, Backspace  the back key\n"
                 "  F11, Alt+Enter  full screen on and off\n"
                 "  M               sound off and on (the game's own sound settings stay as they are)\n"
                 "  P               pause and play on (as when the window loses the keyboard)\n"
                 "  F12             a screenshot into the data folder's screenshots/\n"
                 "  S               save the look on screen into the lookbook (looks.sqlite in the data folder)\n"
                 "  L               the lookbook: arrows choose, Enter opens, W wears, R restyles, E exports, D deletes\n"
                 "  A               the atelier: restyle a look in any colour and skin tone; Escape goes back\n"
                 "The window's size, place and full screen are kept in $XDG_STATE_HOME/lookbook/window.ini.\n");
}

// Every mistake on the command line ends the program with one line and status 2.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "lookbook: %s (lookbook --help lists the options)\n", message.c_str());
    std::exit(2);
}

// A whole number in [lo, hi] written with digits only, read up to `end` (the next character must be
// `stop`); nothing out of range wraps round.
bool parseNumber(const char* s, long lo, long hi, char stop, long* out, const char** end = nullptr) {
    if (*s < '0' || *s > '9') return false;
    char* e = nullptr;
    errno = 0;
    long v = std::strtol(s, &e, 10);
    if (errno || *e != stop || v < lo || v > hi) return false;
    *out = v;
    if (end) *end = e;
    return true;
}

bool parseSize(const char* s, stage::Size* out) {
    long w = 0, h = 0;
    const char* x = nullptr;
    if (!parseNumber(s, 64, 8192, 'x', &w, &x) && !parseNumber(s, 64, 8192, 'X', &w, &x)) return false;
    if (!parseNumber(x + 1, 64, 8192, '\0', &h)) return false;
    *out = {(float)w, (float)h};
    return true;
}

bool parseCount(const char* s, int* out) {
    long v = 0;
    if (!parseNumber(s, 1, 1000000000, '\0', &v)) return false;
    *out = (int)v;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The lookbook without a window.
    if (argc > 1 && std::strcmp(argv[1], "looks") == 0) return runLooksCommandLine(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) {
            setScreenshotRenderer([](const std::string& file, int* w, int* h, std::string* error) {
                return frontend::saveFrame(file, nullptr, w, h, error);
            });
            // The script runner is given the content pack this program finds (installed or built)
            // unless the command line names one.
            std::vector<std::string> args(argv, argv + argc);
            bool named = false;
            for (const auto& a : args) named |= a == "--content";
            if (!named) args.insert(args.end(), {"--content", desktop::locateContent()});
            std::vector<char*> ptrs;
            for (auto& a : args) ptrs.push_back(a.data());
            ptrs.push_back(nullptr);
            return runHeadless((int)args.size(), ptrs.data());
        }

    desktop::WindowOptions opt;
    std::string storyboard;
    opt.contentDir = desktop::locateContent();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) fail(a + " needs " + what);
            // An empty value is a mistake (an unset variable in a script), never "the default".
            if (!*argv[i + 1]) fail(a + " needs " + what + ", not an empty value");
            return argv[++i];
        };
        if (a == "--device") {
            if (!parseSize(value("a size such as 1080x2340"), &opt.device))
                fail("--device wants WIDTHxHEIGHT in pixels from 64 to 8192, such as 1080x2340");
        } else if (a == "--data-dir") {
            opt.dataDir = value("a folder");
        } else if (a == "--content") {
            opt.contentDir = value("a folder");
        } else if (a == "--offline") {
            opt.offline = true;
        } else if (a == "--keep-running-unfocused") {
            opt.keepRunningUnfocused = true;
        } else if (a == "--frame-stats") {
            opt.frameStats = true;
        } else if (a == "--frames") {
            if (!parseCount(value("a number"), &opt.maxFrames)) fail("--frames wants a whole number above 0");
        } else if (a == "--storyboard") {
            storyboard = value("a folder");
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("lookbook %s\n", LOOKBOOK_VERSION);
            return 0;
        } else {
            fail("unknown option " + a);
        }
    }
    if (!storyboard.empty()) return desktop::runStoryboard(storyboard, opt.contentDir);
    return desktop::runWindow(opt);
}
