/*
 * Carries the program's questions and requests to the page's script. The EM_JS functions hold the
 * JavaScript, and the plain functions below wrap them in C++ types. Strings cross as pointers into
 * the program's memory and are decoded there before the page uses them.
 */
#include "Page.h"

#include <emscripten.h>

namespace web {

namespace {
// clang-format off
EM_JS(int, js_device_w, (), { return LookbookPage.device[0]; });
EM_JS(int, js_device_h, (), { return LookbookPage.device[1]; });
EM_JS(int, js_canvas_w, (), { return LookbookPage.canvasSize()[0]; });
EM_JS(int, js_canvas_h, (), { return LookbookPage.canvasSize()[1]; });
EM_JS(int, js_automation, (), { return LookbookPage.automation ? 1 : 0; });
EM_JS(int, js_online, (), { return LookbookPage.online() ? 1 : 0; });
EM_JS(void, js_open, (const char* url), { LookbookPage.openTab(UTF8ToString(url)); });
// The slice copies the bytes out of the program's memory, so the caller's vector may go once the
// call returns.
EM_JS(void, js_download, (const char* name, const uint8_t* bytes, int size),
      { LookbookPage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, js_fullscreen, (), { LookbookPage.toggleFullscreen(); });
EM_JS(void, js_log, (const char* line), { console.info(UTF8ToString(line)); });
EM_JS(void, js_ended, (), { LookbookPage.ended(); });
// clang-format on
} // namespace

// An EM_JS int function hands back one number, so width and height take a call each.
stage::Size pageDevice() { return {(float)js_device_w(), (float)js_device_h()}; }
stage::Size pageCanvasSize() { return {(float)js_canvas_w(), (float)js_canvas_h()}; }
bool pageAutomation() { return js_automation() != 0; }
bool pageOnline() { return js_online() != 0; }
void pageOpen(const std::string& url) { js_open(url.c_str()); }
void pageDownload(const std::string& name, const std::vector<uint8_t>& bytes) {
    js_download(name.c_str(), bytes.data(), (int)bytes.size());
}
void pageToggleFullscreen() { js_fullscreen(); }
void pageLog(const std::string& line) { js_log(line.c_str()); }
void pageEnded() { js_ended(); }

} // namespace web
