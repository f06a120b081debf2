/*
 * Drives the game from a text script with one command per line. runHeadless() reads the arguments,
 * opens the script or standard input and builds a ScriptSession, which owns the harness. run()
 * feeds it line by line to execute(), which checks the words, calls the harness and returns output
 * lines or an error. The first error ends the run with exit code 2 and its line number; quit or
 * the end of the input gives 0. Screenshots need a renderer registered beforehand through
 * setScreenshotRenderer().
 */
#include "automation/Headless.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "automation/Json.h"
#include "platform/Settings.h"

namespace {
// Built on first use, so a renderer can be registered even while other static objects are being
// set up. It is empty until then, which execute() tests for.
ScreenshotRenderer& renderer() {
    static ScreenshotRenderer r;
    return r;
}

// Runs of white space vanish here, so a text value with its own spacing is cut from the raw line
// by restAfterWords() instead.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The whole word must be a number: "1.5s" stops at the s and is refused. `out` is left alone on
// failure.
bool toDouble(const std::string& s, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // "inf" and "nan" parse, but no time, point or size is made of them ("wait inf" would never end).
    if (*end || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Decimal only: "0x10" stops at the x and is refused, as is "1.5" at the point.
bool toInt64(const std::string& s, long long* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end) return false;
    *out = v;
    return true;
}

// The rest of the line after the first `n` words (for text values that hold spaces).
std::string restAfterWords(const std::string& line, int n) {
    // For "set title text Hello  you" and n = 3, i ends on the space after "text"; one step
    // further gives "Hello  you" with both spaces kept.
    size_t i = 0;
    for (int k = 0; k < n; ++k) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string::npos) return {};
        i = line.find_first_of(" \t", i);
        // The line ends with the n-th word, so "set title text" yields an empty text.
        if (i == std::string::npos) return {};
    }
    if (i < line.size()) ++i;  // the one separator; the rest is the text as written
    return line.substr(i);
}
} // namespace

void setScreenshotRenderer(ScreenshotRenderer r) { renderer() = std::move(r); }

// Building the harness already installs its services and opens the store; the game itself starts
// with the first command that needs it.
ScriptSession::ScriptSession(HarnessOptions options) : harness_(std::make_unique<GameHarness>(std::move(options))) {}

// `error` is written only when Error is returned, and `out` only gains lines. Commands that act on
// the running game launch it themselves, so a script needs "launch" only to fix the moment or to
// check that it works.
ScriptSession::Result ScriptSession::execute(const std::string& rawLine, std::vector<std::string>& out,
                                             std::string& error) {
    // The line end is stripped from a copy because getline leaves the '\r' of a Windows file,
    // which would otherwise end up in a text value.
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    auto words = split(line);
    // Only a '#' opening the first word makes a comment; in "tap 5 5 # here" the extra words fail
    // the argument count.
    if (words.empty() || words[0][0] == '#') return Result::Ok;
    const std::string& cmd = words[0];
    const size_t argc = words.size() - 1;
    GameHarness& h = *harness_;
    auto fail = [&](const std::string& why) {
        error = why;
        return Result::Error;
    };
    auto needArgs = [&](size_t n) { return argc == n; };
    // Negative points are accepted; only the count and the number format are checked.
    auto point = [&](float* x, float* y) {
        double a, b;
        if (!needArgs(2) || !toDouble(words[1], &a) || !toDouble(words[2], &b)) return false;
        *x = static_cast<float>(a);
        *y = static_cast<float>(b);
        return true;
    };
    auto yesNo = [&](bool* v) {
        if (!needArgs(1) || (words[1] != "yes" && words[1] != "no")) return false;
        *v = words[1] == "yes";
        return true;
    };

    if (cmd == "device") {
        double w, hh;
        // Sizes are checked first, so a false from setDevice() can only mean that the game was
        // already launched.
        if (!needArgs(2) || !toDouble(words[1], &w) || !toDouble(words[2], &hh) || w <= 0 || hh <= 0)
            return fail("device needs a width and a height in pixels");
        if (!h.setDevice(static_cast<float>(w), static_cast<float>(hh))) return fail("device must come before launch");
    } else if (cmd == "seed") {
        long long n;
        if (!needArgs(1) || !toInt64(words[1], &n)) return fail("seed needs a whole number");
        // A negative seed is allowed and wraps: -1 becomes 18446744073709551615.
        if (!h.setSeed(static_cast<uint64_t>(n))) return fail("seed must come before launch");
    } else if (cmd == "clock") {
        long long ms;
        if (!needArgs(1) || !toInt64(words[1], &ms)) return fail("clock needs milliseconds since the epoch");
        if (!h.setClock(ms)) return fail("clock must come before launch");
    } else if (cmd == "launch") {
        if (!needArgs(0)) return fail("launch takes no arguments");
        if (!h.launch()) return fail("the launch failed");
    } else if (cmd == "wait") {
        double s;
        if (!needArgs(1) || !toDouble(words[1], &s) || s < 0) return fail("wait needs seconds (not negative)");
        h.wait(s);
    } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
        float x, y;
        if (!point(&x, &y)) return fail(cmd + " needs X Y");
        if (cmd == "tap") h.tap(x, y);
        else if (cmd == "down") h.down(x, y);
        else if (cmd == "move") h.move(x, y);
        else h.up(x, y);
    } else if (cmd == "tappic") {
        // Without a count the topmost match is tapped.
        long long k = 1;
        if (argc < 1 || argc > 2 || (argc == 2 && (!toInt64(words[2], &k) || k < 1)))
            return fail("tappic needs a picture name and an optional count from 1");
        if (!h.tappic(words[1], static_cast<int>(k)))
            return fail("no visible node shows " + words[1] + (k > 1 ? " (#" + std::to_string(k) + ")" : ""));
    } else if (cmd == "key") {
        if (!needArgs(1) || (words[1] != "back" && words[1] != "other")) return fail("key needs back or other");
        if (words[1] == "back") h.keyBack(); else h.keyOther();
    } else if (cmd == "background") {
        if (!needArgs(0)) return fail("background takes no arguments");
        h.background();
    } else if (cmd == "foreground") {
        if (!needArgs(0)) return fail("foreground takes no arguments");
        h.foreground();
    } else if (cmd == "restart") {
        if (!needArgs(0)) return fail("restart takes no arguments");
        h.restart();
    } else if (cmd == "quit") {
        // Nothing is closed here; run() returns 0 and the harness closes the game when the session
        // is destroyed.
        return Result::Quit;
    } else if (cmd == "online") {
        bool v;
        if (!yesNo(&v)) return fail("online needs yes or no");
        // Only sets the flag that the host reads, so it can come before the launch without causing
        // one.
        h.online(v);
    } else if (cmd == "iconad") {
        bool v;
        if (!yesNo(&v)) return fail("iconad needs yes or no");
        h.iconAd(v);
    } else if (cmd == "xpromo") {
        if (!needArgs(1)) return fail("xpromo needs an event");
        if (words[1] == "reward-loaded") h.xpromoRewardLoaded();
        else if (words[1] == "reward-failed") h.xpromoRewardFailed();
        else if (words[1] == "reward-earned") h.xpromoRewardEarned();
        else return fail("unknown xpromo event '" + words[1] + "'");
    } else if (cmd == "native") {
        if (argc < 1) return fail("native needs a callback name");
        // At least two words are present here, so begin() + 2 is at most end() and gives an empty
        // list when no arguments follow.
        std::vector<std::string> args(words.begin() + 2, words.end());
        std::string why;
        // String results (the ad keys) are never printed.
        if (!h.native(words[1], args, nullptr, &why)) return fail(why);
    } else if (cmd == "set") {
        if (argc < 2) return fail("set needs KEY TYPE VALUE");
        const std::string& type = words[2];
        // A missing or surplus word becomes "\x01", which is no valid int, bool or float, so set()
        // refuses it like any other bad value. Text takes the rest of the line, spaces included.
        std::string value = type == "text" ? restAfterWords(line, 3) : (argc == 3 ? words[3] : std::string("\x01"));
        if (!h.set(words[1], type, value)) return fail("set: bad type or value for " + words[1]);
    } else if (cmd == "get") {
        if (!needArgs(1)) return fail("get needs a key");
        out.push_back(h.get(words[1]));
    } else if (cmd == "nodes") {
        if (!needArgs(0)) return fail("nodes takes no arguments");
        out.push_back(h.nodes());
    } else if (cmd == "dump") {
        if (!needArgs(0)) return fail("dump takes no arguments");
        out.push_back(h.dump());
    } else if (cmd == "screenshot") {
        if (!needArgs(1)) return fail("screenshot needs a file name");
        // Tested before the launch, so without a renderer the command fails without starting the
        // game.
        if (!renderer()) return fail("rendering unavailable");
        h.launch();
        int w = 0, hh = 0;
        std::string why;
        if (!renderer()(words[1], &w, &hh, &why)) return fail(why.empty() ? "screenshot failed" : why);
        JsonWriter j;
        // The size is the one the renderer reported, as in {"screenshot": "a.png", "width": 640,
        // "height": 1136}.
        j.beginObject().key("screenshot").value(words[1]).key("width").value(w).key("height").value(hh).endObject();
        out.push_back(j.str());
    } else {
        return fail("unknown command '" + cmd + "'");
    }
    return Result::Ok;
}

// Blank and comment lines are counted too, so the number in an error message matches the script
// file.
int ScriptSession::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::vector<std::string> lines;
        std::string error;
        Result r = execute(line, lines, error);
        // Written before the result is looked at and flushed line by line, so a program reading
        // through a pipe gets each answer at once.
        for (const auto& l : lines) out << l << '\n' << std::flush;
        if (r == Result::Quit) return 0;
        if (r == Result::Error) {
            err << "line " << n << ": " << error << '\n' << std::flush;
            return 2;
        }
    }
    return 0;
}

// Returns the process exit code: 2 for bad arguments or an unreadable script, otherwise what run()
// returns.
int runHeadless(int argc, char** argv) {
    std::string script, dataDir, contentDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value, so the loop does not take it for an option. The next argument is
        // taken as it is, even when it starts with dashes.
        auto next = [&](std::string* into) {
            if (i + 1 >= argc) return false;
            *into = argv[++i];
            return true;
        };
        if (a == "--headless") continue;
        if (a == "--script") {
            if (!next(&script)) { std::cerr << "--script needs a file (or -)\n"; return 2; }
        } else if (a == "--data-dir") {
            if (!next(&dataDir)) { std::cerr << "--data-dir needs a folder\n"; return 2; }
        } else if (a == "--content") {
            if (!next(&contentDir)) { std::cerr << "--content needs a folder\n"; return 2; }
        } else {
            std::cerr << "unknown argument '" << a << "'\n"
                      << "usage: lookbook --headless --script FILE [--data-dir DIR] [--content DIR]\n";
            return 2;
        }
    }
    // Also catches a script name given as an empty string.
    if (script.empty()) {
        std::cerr << "usage: lookbook --headless --script FILE [--data-dir DIR] [--content DIR]\n";
        return 2;
    }
    HarnessOptions o;
    // An empty folder name would make the harness use a temporary folder and delete it afterwards,
    // so defaultDataDir() is put in its place. An empty content folder is passed on, as the
    // harness resolves that itself.
    o.dataDir = dataDir.empty() ? defaultDataDir() : dataDir;
    o.contentDir = contentDir;
    // Declared outside the branch because `in` may point to it until run() has finished.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "cannot read script " << script << '\n';
            return 2;
        }
        in = &file;
    }
    // Built only after the script has opened, so a wrong file name ends the program before the
    // data folder or the store is touched.
    ScriptSession session(std::move(o));
    return session.run(*in, std::cout, std::cerr);
}
