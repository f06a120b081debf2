// The automation in the page: the script runner on the page's saved-data folder, one line per call of
// Module.lookbook(). Time is simulated and moves only through commands, no sound plays, and the canvas
// shows the current frame; `screenshot FILE` writes into the page's file system (read it back with
// Module.FS.readFile).
#include <sstream>

#include "Content.h"
#include "WebShell.h"
#include "app/GameState.h"
#include "automation/ScriptRunner.h"
#include "frontend/Screenshot.h"

namespace web {

namespace {

class ScriptFace : public Face {
public:
    bool start() {
        HarnessOptions o;
        o.dataDir = "/data";
        o.contentDir = "/content";
        session_ = std::make_unique<ScriptSession>(std::move(o));
        setScreenshotRenderer([](const std::string& file, int* w, int* h, std::string* error) {
            return frontend::saveFrame(file, nullptr, w, h, error);
        });
        device_ = session_->harness().options().device;
        // Simulated time does not wait for files: a picture still coming is drawn once it is there.
        startPageContent();
        fetchTheRest();
        pageStarted();
        return canvas_.open(device_);
    }

    void frame() override {
        stage::Size d = session_->harness().options().device;
        if (d.width != device_.width || d.height != device_.height) {
            device_ = d;
            canvas_.resize(d);
        }
        canvas_.draw();
    }

    int command(const std::string& line, std::string& out) override {
        std::vector<std::string> lines;
        std::string error;
        ScriptSession::Result r = session_->execute(line, lines, error);
        if (r == ScriptSession::Result::Error) {
            out = error;
            return 2;
        }
        for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
        return r == ScriptSession::Result::Quit ? 1 : 0;
    }

    // Background and foreground are the script's to say.
    void visibility(bool) override {}
    void back() override {}
    // The canvas is the device's frame, and nothing of ours is drawn around it.
    std::string front() override {
        const std::string w = std::to_string((int)device_.width), h = std::to_string((int)device_.height);
        return "{\"frame\":[0,0," + w + "," + h + "],\"canvas\":[" + w + "," + h +
               "],\"panel\":false,\"overlays\":[],\"tray\":[],\"lookbook\":{\"open\":false,\"looks\":0,\"card\":false}}";
    }

private:
    std::unique_ptr<ScriptSession> session_;
    stage::Size device_;
    Canvas canvas_;
};

} // namespace

std::unique_ptr<Face> makeScriptFace() {
    auto f = std::make_unique<ScriptFace>();
    if (!f->start()) return nullptr;
    return f;
}

} // namespace web
