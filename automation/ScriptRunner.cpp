#include "automation/ScriptRunner.h"

#include <fstream>
#include <iostream>

#include "automation/Json.h"
#include "automation/LookCommands.h"
#include "automation/ScriptLine.h"
#include "platform/Settings.h"

namespace {
ScreenshotRenderer& renderer() {
    static ScreenshotRenderer r;
    return r;
}
} // namespace

void setScreenshotRenderer(ScreenshotRenderer r) { renderer() = std::move(r); }

ScriptSession::ScriptSession(HarnessOptions options) : harness_(std::make_unique<GameHarness>(std::move(options))) {}

ScriptSession::Result ScriptSession::execute(const std::string& rawLine, std::vector<std::string>& out,
                                             std::string& error) {
    ScriptLine c;
    if (!readScriptLine(rawLine, &c, &error)) return Result::Error;
    const std::string& cmd = c.command;
    if (cmd.empty()) return Result::Ok;
    const auto& words = c.words;
    GameHarness& h = *harness_;
    auto fail = [&](const std::string& why) {
        error = why;
        return Result::Error;
    };
    const float x = static_cast<float>(c.x), y = static_cast<float>(c.y);
    // A store another program holds was neither read nor may be written: the game cannot start on it.
    if (cmd != "device" && cmd != "seed" && cmd != "clock" && cmd != "quit" &&
        settingsStore().status() == stage::StoreStatus::Locked)
        return fail(settingsStore().statusText());

    if (cmd == "device") {
        if (!h.setDevice(x, y)) return fail("device must come before launch");
    } else if (cmd == "seed") {
        if (!h.setSeed(static_cast<uint64_t>(c.n))) return fail("seed must come before launch");
    } else if (cmd == "clock") {
        if (!h.setClock(c.n)) return fail("clock must come before launch");
    } else if (cmd == "launch") {
        if (!h.launch()) return fail("the launch failed");
    } else if (cmd == "wait") {
        h.wait(c.x);
    } else if (cmd == "tap") {
        h.tap(x, y);
    } else if (cmd == "down") {
        h.down(x, y);
    } else if (cmd == "move") {
        h.move(x, y);
    } else if (cmd == "up") {
        h.up(x, y);
    } else if (cmd == "tappic") {
        if (!h.tappic(words[0], static_cast<int>(c.n)))
            return fail("no visible node shows " + words[0] + (c.n > 1 ? " (#" + std::to_string(c.n) + ")" : ""));
    } else if (cmd == "key") {
        if (words[0] == "back") h.keyBack(); else h.keyOther();
    } else if (cmd == "background") {
        h.background();
    } else if (cmd == "foreground") {
        h.foreground();
    } else if (cmd == "restart") {
        h.restart();
        // The store is opened again: another program may have taken it in the meantime.
        if (settingsStore().status() == stage::StoreStatus::Locked) return fail(settingsStore().statusText());
    } else if (cmd == "quit") {
        return Result::Quit;
    } else if (cmd == "online") {
        h.online(c.yes);
    } else if (cmd == "iconad") {
        h.iconAd(c.yes);
    } else if (cmd == "xpromo") {
        if (words[0] == "reward-loaded") h.xpromoRewardLoaded();
        else if (words[0] == "reward-failed") h.xpromoRewardFailed();
        else h.xpromoRewardEarned();
    } else if (cmd == "native") {
        std::vector<std::string> args(words.begin() + 1, words.end());
        std::string why;
        // String results (the ad keys) are never printed.
        if (!h.native(words[0], args, nullptr, &why)) return fail(why);
    } else if (cmd == "set") {
        std::string why;
        if (!h.set(words[0], words[1], c.value, &why)) return fail(why);
    } else if (cmd == "get") {
        out.push_back(h.get(words[0]));
    } else if (cmd == "nodes") {
        out.push_back(h.nodes());
    } else if (cmd == "dump") {
        out.push_back(h.dump());
    } else if (cmd == "look" || cmd == "looks") {
        if (!runLookCommand(h, c, out, &error)) return Result::Error;
    } else if (cmd == "screenshot") {
        if (!renderer()) return fail("rendering unavailable");
        h.launch();
        int w = 0, hh = 0;
        std::string why;
        if (!renderer()(words[0], &w, &hh, &why)) return fail(why.empty() ? "screenshot failed" : why);
        JsonWriter j;
        j.beginObject().key("screenshot").value(words[0]).key("width").value(w).key("height").value(hh).endObject();
        out.push_back(j.str());
    }
    return Result::Ok;
}

int ScriptSession::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::vector<std::string> lines;
        std::string error;
        Result r = execute(line, lines, error);
        for (const auto& l : lines) out << l << '\n' << std::flush;
        if (r == Result::Quit) return 0;
        if (r == Result::Error) {
            err << "line " << n << ": " << error << '\n' << std::flush;
            return 2;
        }
    }
    return 0;
}

int runHeadless(int argc, char** argv) {
    std::string script, dataDir, contentDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
            std::cerr << "unknown argument '" << a
                      << "' (usage: lookbook --headless --script FILE [--data-dir DIR] [--content DIR])\n";
            return 2;
        }
    }
    if (script.empty()) {
        std::cerr << "usage: lookbook --headless --script FILE [--data-dir DIR] [--content DIR]\n";
        return 2;
    }
    HarnessOptions o;
    o.dataDir = dataDir.empty() ? defaultDataDir() : dataDir;
    o.contentDir = contentDir;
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
    ScriptSession session(std::move(o));
    return session.run(*in, std::cout, std::cerr);
}
