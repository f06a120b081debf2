// The game in a browser page. The page (web/page/) chooses the canvas's size, mounts the saved-data
// folder and loads the content pack before main() runs; main() sets up one of two faces and hands the
// frame loop to the browser:
//  - play (the default): the game in real time with sound, touches, and around it what the window
//    draws around it too (frontend/);
//  - automation (`index.html?automation`): the script runner, driven by Module.lookbook(LINE) exactly as
//    `lookbook --headless --script` is driven by its script, the frame drawn on the canvas.
// Both keep the settings store (and every other file of the player) in /data, which the page persists.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Page.h"
#include "WebServices.h"
#include "WebShell.h"
#include "automation/ScriptRunner.h"
#include "stage.h"

extern "C" void lookbook_sdl_needs();

namespace {
std::unique_ptr<web::Face> face;
std::string output;

void frame() {
    if (face) face->frame();
}
} // namespace

extern "C" {

// One script line (automation only): 0 done, 1 quit, 2 failed. What it printed, or why it failed, is
// then in lookbook_output().
EMSCRIPTEN_KEEPALIVE int lookbook_command(const char* line) {
    output.clear();
    if (!face) {
        output = "the game is not running";
        return 2;
    }
    return face->command(line ? line : "", output);
}

EMSCRIPTEN_KEEPALIVE const char* lookbook_output() { return output.c_str(); }

// Class name of the running scene's layer; empty before the first scene.
EMSCRIPTEN_KEEPALIVE const char* lookbook_scene() {
    static std::string name;
    stage::Scene* s = stage::Director::exists() ? stage::Director::get().runningScene() : nullptr;
    name = s ? s->className() : std::string();
    return name.c_str();
}

// What shows around the game (see Face::front); empty before the game runs.
EMSCRIPTEN_KEEPALIVE const char* lookbook_front() {
    static std::string text;
    text = face ? face->front() : std::string();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void lookbook_visibility(int hidden) {
    if (face) face->visibility(hidden != 0);
}

// The browser's back button.
EMSCRIPTEN_KEEPALIVE void lookbook_back() {
    if (face) face->back();
}

} // extern "C"

int main() {
    lookbook_sdl_needs();
    face = web::pageAutomation() ? web::makeScriptFace() : web::makePlayFace();
    if (!face) return 1;
    // The browser calls frame() before each repaint; main() returns and the program stays.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
