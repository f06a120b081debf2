/*
 * Carries calls from C++ to the page's JavaScript object. Each public function wraps one EM_JS
 * function, because only numbers and pointers cross that border: strings go over as C pointers and
 * are decoded there, and yes-or-no answers come back as 1 or 0. Nothing is cached, so every query
 * asks the page afresh.
 */
#include "Page.h"

#include <emscripten.h>

namespace web {

namespace {
// clang-format off
EM_JS(int, js_device_w, (), { return LookbookPage.device[0]; });
EM_JS(int, js_device_h, (), { return LookbookPage.device[1]; });
EM_JS(int, js_automation, (), { return LookbookPage.automation ? 1 : 0; });
EM_JS(int, js_online, (), { return LookbookPage.online() ? 1 : 0; });
EM_JS(void, js_show, (const char* name, float a, float b, float c, float d),
      { LookbookPage.show(UTF8ToString(name), [a, b, c, d]); });
EM_JS(void, js_hide, (const char* name), { LookbookPage.hide(UTF8ToString(name)); });
EM_JS(int, js_shown, (const char* name), { return LookbookPage.isShown(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, js_message, (const char* title, const char* text),
      { LookbookPage.message(UTF8ToString(title), UTF8ToString(text)); });
EM_JS(void, js_toast, (const char* text), { LookbookPage.toast(UTF8ToString(text)); });
EM_JS(void, js_open, (const char* url), { LookbookPage.openTab(UTF8ToString(url)); });
EM_JS(void, js_log, (const char* line), { console.info(UTF8ToString(line)); });
EM_JS(void, js_ended, (), { LookbookPage.ended(); });
// clang-format on
} // namespace

// The sizes cross as whole numbers, so a fraction in the page's device array would be cut off.
stage::Size pageDevice() { return {(float)js_device_w(), (float)js_device_h()}; }
bool pageAutomation() { return js_automation() != 0; }
bool pageOnline() { return js_online() != 0; }
// The pointer from c_str() is good only during the call; UTF8ToString makes a JavaScript string of
// it before the page's object sees it, so the page keeps no pointer into C++ memory.
void pageShow(const std::string& name, float a, float b, float c, float d) { js_show(name.c_str(), a, b, c, d); }
void pageHide(const std::string& name) { js_hide(name.c_str()); }
bool pageIsShown(const std::string& name) { return js_shown(name.c_str()) != 0; }
void pageMessage(const std::string& title, const std::string& text) { js_message(title.c_str(), text.c_str()); }
void pageToast(const std::string& text) {
    js_toast(text.c_str());
}
void pageOpen(const std::string& url) { js_open(url.c_str()); }
void pageLog(const std::string& line) { js_log(line.c_str()); }
void pageEnded() { js_ended(); }

} // namespace web
