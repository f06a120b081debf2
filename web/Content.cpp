#include "Content.h"

#include <emscripten.h>

#include <filesystem>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "stage.h"

namespace web {

namespace {
// clang-format off
EM_JS(void, js_want, (const char* name), { LookbookContent.want(UTF8ToString(name)); });
EM_JS(void, js_fetch_rest, (), { LookbookContent.fetchTheRest(); });
EM_JS(void, js_started, (), { LookbookContent.started(); });
// clang-format on

class PageContent : public stage::ContentArrivals {
public:
    struct Entry {
        int width = 0, height = 0;  // 0 for files that are not pictures
    };
    std::unordered_map<std::string, Entry> coming_;
    std::unordered_set<std::string> wanted_;

    bool coming(const std::string& name) const override { return coming_.count(name) != 0; }
    bool comingPictureSize(const std::string& name, int* width, int* height) const override {
        auto it = coming_.find(name);
        if (it == coming_.end() || it->second.width <= 0) return false;
        *width = it->second.width;
        *height = it->second.height;
        return true;
    }
    void want(const std::string& name) override {
        if (coming_.count(name) && wanted_.insert(name).second) js_want(name.c_str());
    }
    void arrived(const std::string& name) {
        if (!coming_.erase(name)) return;
        wanted_.erase(name);
        auto& director = stage::Director::get();
        director.textures().arrived(name);
        director.audio().arrived(name);
    }
};

PageContent content;
} // namespace

bool startPageContent() {
    // One line a file: name, bytes, crc, width, height (the last two 0 for files that are not pictures),
    // and "first" for the first screen's pictures, which the page has fetched before the program ran;
    // the program's own line has two fields and is not a file of the pack.
    std::string text, why;
    if (stage::readRegularFile("/content/index.txt", 1 << 20, &text, &why) != stage::FileRead::Ok) {
        stage::log("content: the page has no list of the pack (%s); playing the pack as it stands", why.c_str());
        return false;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, bytes, crc, w, h;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, bytes, '\t') ||
            !std::getline(fields, crc, '\t') || !std::getline(fields, w, '\t') || !std::getline(fields, h, '\t'))
            continue;
        std::error_code ec;
        if (!stage::isSafeContentName(name) || std::filesystem::exists("/content/" + name, ec)) continue;  // fetched before the program ran
        PageContent::Entry e;
        e.width = std::atoi(w.c_str());
        e.height = std::atoi(h.c_str());
        content.coming_.emplace(name, e);
    }
    stage::Director::get().textures().setArrivals(&content);
    return true;
}

bool anyComing(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (content.coming(n)) return true;
    return false;
}

void fetchTheRest() { js_fetch_rest(); }
void pageStarted() { js_started(); }

} // namespace web

extern "C" {
// The page has written the file `name` into /content.
EMSCRIPTEN_KEEPALIVE void lookbook_arrived(const char* name) {
    if (name) web::content.arrived(name);
}

// 1 when the running screen shows `picture` with its pixels: a node showing it is visible, not fully
// transparent and on the screen, and its file has come (for the page's load measurements).
EMSCRIPTEN_KEEPALIVE int lookbook_shown(const char* picture) {
    auto& director = stage::Director::get();
    stage::Scene* scene = director.runningScene();
    if (!picture || !scene || web::content.coming(picture)) return 0;
    const stage::Rect screen(0, 0, director.visibleSize().width, director.visibleSize().height);
    for (const stage::Node* n : scene->drawSequence())
        if (n->picture() == picture && n->isEffectivelyVisible() && n->opacity() > 0 &&
            n->worldBoundingBox().intersects(screen))
            return 1;
    return 0;
}
}
