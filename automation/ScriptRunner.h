#pragma once
// The script runner of the automation mode: `lookbook --headless --script FILE [--data-dir DIR] [--content DIR]`.
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "automation/Harness.h"
#include "automation/ScriptLine.h"

// Entry point for main(): parses the arguments, runs the script, returns the exit status.
int runHeadless(int argc, char** argv);

// Renders the running scene's current frame into a PNG; false with a reason when it cannot. The desktop
// build installs its software renderer here; until then `screenshot` reports rendering unavailable.
using ScreenshotRenderer = std::function<bool(const std::string& file, int* width, int* height, std::string* error)>;
void setScreenshotRenderer(ScreenshotRenderer r);

// One script's commands against one harness, line by line. The runner, the JNI test natives and the
// browser front end use it.
class ScriptSession {
public:
    enum class Result { Ok, Quit, Error };
    explicit ScriptSession(HarnessOptions options = {});
    // Carries out one line; JSON lines it prints go to `out`, a failure's reason to `error`.
    Result execute(const std::string& line, std::vector<std::string>& out, std::string& error);
    // Runs a whole script; prints JSON lines to `out` (flushed per line), `line N: ...` to `err`.
    // Returns the exit status: 0, or 2 on a failure (a failed write of `out` included).
    int run(std::istream& in, std::ostream& out, std::ostream& err);
    GameHarness& harness() { return *harness_; }

private:
    std::unique_ptr<GameHarness> harness_;
};

// What a command is given: the harness, its line read into values, where its JSON lines go.
struct ScriptCall {
    GameHarness& harness;
    const ScriptLine& line;
    std::vector<std::string>& out;
};

// One command of the script language. A new command is one entry in the runner's table
// (scriptCommands() in ScriptRunner.cpp).
struct ScriptCommand {
    enum class Needs {
        Setup,  // only before the launch (device, seed, clock)
        World,  // the world around the game: runs before or after the launch, launches nothing
        Game,   // a running game: the first such command launches it
    };
    std::string name;
    Needs needs;
    // Carries out the command; false with the reason in `error`. Result::Quit is the runner's alone.
    std::function<bool(ScriptCall& call, std::string* error)> run;
    // Checks and converts the words; nullptr for a built-in command (ScriptLine.cpp reads those).
    ScriptWordsReader read = nullptr;
};
