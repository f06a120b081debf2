// The automation in the page: the script runner on the page's saved-data folder, one line per call of
// Module.lookbook(). Time is simulated and moves only through commands, no sound plays, and the canvas
// shows the current frame; `screenshot FILE` writes into the page's file system (read it back with
// Module.FS.readFile).
#include <sstream>

#include "WebShell.h"
#include "app/GameState.h"
#include "automation/ScriptRunner.h"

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
            stage::Image img = capture();
            if (img.empty()) {
                if (error) *error = "no software renderer available";
                return false;
            }
            if (!stage::writePng(file, img)) {
                if (error) *error = "cannot write " + file;
                return false;
            }
            *w = img.width;
            *h = img.height;
            return true;
        });
        device_ = session_->harness().options().device;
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

    // The page's overlays are not shown in automation; nothing reports from them.
    bool pageEvent(const std::string&, float) override { return false; }
    // Background and foreground are the script's to say.
    void visibility(bool) override {}
    void back() override {}

private:
    static stage::Image capture() {
        auto& director = stage::Director::get();
        stage::Size frame = director.view() ? director.view()->frameSize() : kDesignSize;
        stage::DrawList list;
        if (director.runningScene()) director.buildDrawList(list);
        stage::SoftwareCanvas canvas((int)frame.width, (int)frame.height);
        if (!canvas.ok()) return {};
        canvas.draw(list, director.visibleSize());
        return canvas.capture();
    }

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
