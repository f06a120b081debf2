#include "automation/ScriptRunner.h"

#include <signal.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "automation/AtelierCommands.h"
#include "automation/ChallengeCommands.h"
#include "common/Json.h"
#include "automation/LookCommands.h"
#include "automation/PaletteCommands.h"
#include "platform/DataFolder.h"
#include "platform/Settings.h"

namespace {
using Needs = ScriptCommand::Needs;
using namespace script_limits;

// Held inside a function so that it exists as soon as it is asked for, whatever the order in which
// static objects are initialized. It is empty until a renderer is installed.
ScreenshotRenderer& renderer() {
    static ScreenshotRenderer r;
    return r;
}

bool fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

// A command that cannot fail.
template <class F>
std::function<bool(ScriptCall&, std::string*)> always(F f) {
    // f is captured by copy, because the returned function outlives this call.
    return [f](ScriptCall& c, std::string*) {
        f(c.harness, c.line);
        return true;
    };
}

// A command that prints one JSON line.
template <class F>
std::function<bool(ScriptCall&, std::string*)> printing(F f) {
    return [f](ScriptCall& c, std::string*) {
        c.out.push_back(f(c.harness, c.line));
        return true;
    };
}

// The readers bound x and y (1e6 for a point, 8192 for a device side), so narrowing to float can
// cost precision but not range.
float xOf(const ScriptLine& l) { return static_cast<float>(l.x); }
float yOf(const ScriptLine& l) { return static_cast<float>(l.y); }

bool wait(ScriptCall& c, std::string* error) {
    // The wall clock moves with simulated time; past its limit the game's seconds would not fit.
    const double end = double(c.harness.nowMillis()) + c.line.x * 1000;
    // The limit is 2147483647000 ms. With the clock at 2147483600000, `wait 47` lands exactly on
    // it and runs, while `wait 60` is refused before the harness is asked to wait.
    if (end > double(kMaxClockMs))
        return fail(error, stage::format("wait would move the clock past %lld ms (the game counts seconds in "
                                         "32 bits)", kMaxClockMs));
    c.harness.wait(c.line.x);
    return true;
}

bool screenshot(ScriptCall& c, std::string* error) {
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (!renderer()) return fail(error, "rendering unavailable");
    const std::string& file = c.line.words[0];
    int w = 0, h = 0;
    std::string why;
    // A renderer may fail without giving a reason; the script still gets a message.
    if (!renderer()(file, &w, &h, &why)) return fail(error, why.empty() ? "screenshot failed" : why);
    JsonWriter j;
    j.beginObject().key("screenshot").value(file).key("width").value(w).key("height").value(h).endObject();
    c.out.push_back(j.str());
    return true;
}

bool runLook(ScriptCall& c, std::string* error) { return runLookCommand(c.harness, c.line, c.out, error); }

std::vector<ScriptCommand> builtInCommands() {
    return {
        {"device", Needs::Setup,
         [](ScriptCall& c, std::string* e) {
             return c.harness.setDevice(xOf(c.line), yOf(c.line)) || fail(e, "device must come before launch");
         }},
        {"seed", Needs::Setup,
         [](ScriptCall& c, std::string* e) {
             return c.harness.setSeed(static_cast<uint64_t>(c.line.n)) || fail(e, "seed must come before launch");
         }},
        {"clock", Needs::Setup,
         [](ScriptCall& c, std::string* e) {
             return c.harness.setClock(c.line.n) || fail(e, "clock must come before launch");
         }},
        // The implicit launch before every Game command does the work.
        {"launch", Needs::Game, always([](GameHarness&, const ScriptLine&) {})},
        {"wait", Needs::Game, wait},
        {"tap", Needs::Game, always([](GameHarness& h, const ScriptLine& l) { h.tap(xOf(l), yOf(l)); })},
        {"down", Needs::Game, always([](GameHarness& h, const ScriptLine& l) { h.down(xOf(l), yOf(l)); })},
        {"move", Needs::Game, always([](GameHarness& h, const ScriptLine& l) { h.move(xOf(l), yOf(l)); })},
        {"up", Needs::Game, always([](GameHarness& h, const ScriptLine& l) { h.up(xOf(l), yOf(l)); })},
        {"tappic", Needs::Game,
         [](ScriptCall& c, std::string* e) {
             const std::string& name = c.line.words[0];
             if (c.harness.tappic(name, static_cast<int>(c.line.n))) return true;
             return fail(e, "no visible node shows " + stage::quoteForMessage(name) +
                                (c.line.n > 1 ? " (#" + std::to_string(c.line.n) + ")" : ""));
         }},
        {"key", Needs::Game, always([](GameHarness& h, const ScriptLine& l) {
             if (l.words[0] == "back") h.keyBack(); else h.keyOther();
         })},
        {"background", Needs::Game, always([](GameHarness& h, const ScriptLine&) { h.background(); })},
        {"foreground", Needs::Game, always([](GameHarness& h, const ScriptLine&) { h.foreground(); })},
        {"restart", Needs::Game,
         [](ScriptCall& c, std::string* e) {
             c.harness.restart();
             // The store is opened again: another program may have taken it in the meantime.
             if (settingsStore().status() != stage::StoreStatus::Locked) return true;
             return fail(e, settingsStore().statusText());
         }},
        // The runner ends the script after it.
        {"quit", Needs::World, always([](GameHarness&, const ScriptLine&) {})},
        {"online", Needs::World, always([](GameHarness& h, const ScriptLine& l) { h.online(l.yes); })},
        {"iconad", Needs::World, always([](GameHarness& h, const ScriptLine& l) { h.iconAd(l.yes); })},
        {"xpromo", Needs::World, always([](GameHarness& h, const ScriptLine& l) {
             const std::string& event = l.words[0];
             if (event == "reward-loaded") h.xpromoRewardLoaded();
             else if (event == "reward-failed") h.xpromoRewardFailed();
             else h.xpromoRewardEarned();
         })},
        {"native", Needs::World,
         [](ScriptCall& c, std::string* e) {
             const auto& w = c.line.words;
             // String results (the ad keys) are never printed.
             return c.harness.native(w[0], std::vector<std::string>(w.begin() + 1, w.end()), nullptr, e);
         }},
        {"set", Needs::World,
         [](ScriptCall& c, std::string* e) {
             const auto& w = c.line.words;
             return c.harness.set(w[0], w[1], c.line.value, e);
         }},
        {"get", Needs::Game, printing([](GameHarness& h, const ScriptLine& l) { return h.get(l.words[0]); })},
        {"nodes", Needs::Game, printing([](GameHarness& h, const ScriptLine&) { return h.nodes(); })},
        // The dump describes the game before its launch too (no scene yet).
        {"dump", Needs::World, printing([](GameHarness& h, const ScriptLine&) { return h.dump(); })},
        {"screenshot", Needs::Game, screenshot},
        // The lookbook's own file: the command launches the game for the looks that need one.
        {"look", Needs::World, runLook},
        {"looks", Needs::World, runLook},
        // What a look can be coloured with: plain data, the same before and after the launch.
        {"swatches", Needs::World, printing([](GameHarness&, const ScriptLine&) { return swatchesJson(); })},
        {"skins", Needs::World, printing([](GameHarness&, const ScriptLine&) { return skinsJson(); })},
    };
}

// Every command by name. Commands defined in other files join the built-in list here.
const std::map<std::string, ScriptCommand>& scriptCommands() {
    static const std::map<std::string, ScriptCommand> table = [] {
        std::map<std::string, ScriptCommand> t;
        for (auto& c : builtInCommands()) t.emplace(c.name, std::move(c));
        for (auto& c : atelierCommands()) t.emplace(c.name, std::move(c));
        for (auto& c : challengeCommands()) t.emplace(c.name, std::move(c));
        return t;
    }();
    return table;
}

// The table is not changed once built, so the returned pointer stays valid.
const ScriptCommand* findCommand(const std::string& name) {
    auto it = scriptCommands().find(name);
    return it == scriptCommands().end() ? nullptr : &it->second;
}

// Handed to readScriptLine() as its lookup, so the table here decides which commands exist. An
// entry's own reader goes before the built-in one.
ScriptWordsReader wordsReaderOf(const std::string& name) {
    const ScriptCommand* c = findCommand(name);
    if (!c) return nullptr;
    return c->read ? c->read : builtInWordsReader(name);
}
} // namespace

// Replaces the renderer in use; passing an empty function makes `screenshot` unavailable again.
void setScreenshotRenderer(ScreenshotRenderer r) { renderer() = std::move(r); }

ScriptSession::ScriptSession(HarnessOptions options) : harness_(std::make_unique<GameHarness>(std::move(options))) {}

ScriptSession::Result ScriptSession::execute(const std::string& rawLine, std::vector<std::string>& out,
                                             std::string& error) {
    ScriptLine line;
    // The form of the line is checked before anything touches the game, so a malformed line
    // launches nothing.
    if (!readScriptLine(rawLine, &line, &error, wordsReaderOf)) return Result::Error;
    if (line.command.empty()) return Result::Ok;
    const ScriptCommand* command = findCommand(line.command);
    if (!command) {
        error = "unknown command " + stage::quoteForMessage(line.command);
        return Result::Error;
    }
    // A store another program holds was neither read nor may be written: the game cannot start on it.
    if (command->needs != Needs::Setup && line.command != "quit" &&
        settingsStore().status() == stage::StoreStatus::Locked) {
        // Setup commands and `quit` get past this check, so a script can still end normally while
        // the store is held.
        error = settingsStore().statusText();
        return Result::Error;
    }
    GameHarness& h = *harness_;
    // launch() is called for every Game command, not just the first, so it has to return true when
    // the game already runs. Launching here means the command's function can count on a running
    // game.
    if (command->needs == Needs::Game && !h.launch()) {
        error = "the launch failed";
        return Result::Error;
    }
    ScriptCall call{h, line, out};
    // Lines the command added to out before failing stay there, and run() prints them.
    if (!command->run(call, &error)) return Result::Error;
    // A command's function can report only success or failure, so `quit` is recognized by its
    // name.
    return line.command == "quit" ? Result::Quit : Result::Ok;
}

int ScriptSession::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int n = 0;
    // n is captured by reference, so the message names the line read last. The return value is the
    // exit status to pass on.
    auto failed = [&](const std::string& why) {
        err << "line " << n << ": " << why << '\n' << std::flush;
        return 2;
    };
    while (std::getline(in, line)) {
        // Blank lines and comments count too, so the number matches the script file.
        ++n;
        std::vector<std::string> lines;
        std::string error;
        Result r = execute(line, lines, error);
        // Printed before the result is looked at, so that output made by a failing line is not
        // lost. Flushing each line lets a program at the other end of a pipe follow along, and
        // brings a write error to light at this line.
        for (const auto& l : lines) out << l << '\n' << std::flush;
        // A reader that went away or a full disk: what the script printed is lost, so it failed.
        if (!out) return failed("cannot write standard output");
        if (r == Result::Quit) return 0;
        if (r == Result::Error) return failed(error);
    }
    // getline() stops at the end of the input and at a read error alike; bad() tells the error
    // apart.
    if (in.bad()) return failed("cannot read the script");
    return 0;
}

int runHeadless(int argc, char** argv) {
    std::string script, dataDir, contentDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A missing value and an empty one alike: an unset variable in a caller's script must not
        // quietly mean the player's own folder.
        auto next = [&](std::string* into) {
            if (i + 1 >= argc || !*argv[i + 1]) return false;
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
            std::cerr << "unknown argument " << stage::quoteForMessage(a)
                      << " (usage: lookbook --headless --script FILE [--data-dir DIR] [--content DIR])\n";
            return 2;
        }
    }
    if (script.empty()) {
        std::cerr << "usage: lookbook --headless --script FILE [--data-dir DIR] [--content DIR]\n";
        return 2;
    }
    // A closed pipe on standard output is a failed write to report, not a signal that ends the program.
    signal(SIGPIPE, SIG_IGN);
    HarnessOptions o;
    o.dataDir = dataDir.empty() ? defaultDataDir() : dataDir;
    o.contentDir = contentDir;
    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "cannot read script " << stage::quoteForMessage(script, 200) << '\n';
            return 2;
        }
        in = &file;
    }
    // The whole run holds the data folder: another copy of the game on it would save over this one.
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    std::unique_ptr<stage::FileLock> folderLock;
    if (std::string refusal; !holdDataFolder(o.dataDir, &folderLock, &refusal)) {
        std::cerr << "lookbook: " << refusal << '\n';
        return 2;
    }
    ScriptSession session(std::move(o));
    return session.run(*in, std::cout, std::cerr);
}
