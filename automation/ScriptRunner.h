#pragma once
// The script runner of the automation mode: `lookbook --headless --script FILE [--data-dir DIR] [--content DIR]`.
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "automation/Harness.h"

// Entry point for main(): parses the arguments, runs the script, returns the exit status.
int runHeadless(int argc, char** argv);

// Renders the running scene's current frame into a PNG; false with a reason when it cannot. The desktop
// build installs its software renderer here; until then `screenshot` reports rendering unavailable.
using ScreenshotRenderer = std::function<bool(const std::string& file, int* width, int* height, std::string* error)>;
void setScreenshotRenderer(ScreenshotRenderer r);

// One script's commands against one harness, line by line. The runner and the JNI test natives use it.
class ScriptSession {
public:
    enum class Result { Ok, Quit, Error };
    explicit ScriptSession(HarnessOptions options = {});
    // Carries out one line; JSON lines it prints go to `out`, a failure's reason to `error`.
    Result execute(const std::string& line, std::vector<std::string>& out, std::string& error);
    // Runs a whole script; prints JSON lines to `out` (flushed per line), `line N: ...` to `err`.
    // Returns the exit status (0, or 2 on a failure).
    int run(std::istream& in, std::ostream& out, std::ostream& err);
    GameHarness& harness() { return *harness_; }

private:
    std::unique_ptr<GameHarness> harness_;
};
