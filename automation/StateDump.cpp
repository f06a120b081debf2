// What the automation prints about the game in-process: the state dump, the node list and stored values,
// as JSON lines.
#include <variant>

#include "app/GameState.h"
#include "automation/Harness.h"
#include "common/Json.h"

namespace {
// Fallback for a value that JsonWriter::value() takes as it is. The overloads below win over it: a
// plain function beats a template on an equal match, and the array form is the more specialised
// template. A new type of game global that value() can't take needs its own overload here.
template <class T>
void writeValue(JsonWriter& w, const T& v) {
    w.value(v);
}
// A size becomes a two-element array, so 1080 by 2340 is written as [1080,2340].
void writeValue(JsonWriter& w, stage::Size s) { w.beginArray().value(s.width).value(s.height).endArray(); }
// Takes the array by reference, which keeps its length N in the type. The elements go straight to
// value(), not back through writeValue, so an array of sizes would not be handled here.
template <class T, size_t N>
void writeValue(JsonWriter& w, const T (&a)[N]) {
    w.beginArray();
    for (const T& v : a) w.value(v);
    w.endArray();
}
// The generic lambda is compiled for each type the variant can hold, so value() must accept them
// all.
void writeValue(JsonWriter& w, const stage::SettingValue& v) {
    std::visit([&](const auto& x) { w.value(x); }, v);
}
} // namespace

std::string GameHarness::nodes() const {
    JsonWriter w;
    w.beginObject().key("nodes").beginArray();
    for (const NodeInfo& n : nodeList()) {
        w.beginObject();
        w.key("kind").value(n.kind);
        w.key("picture");
        // The key is already written, so a value has to follow; null keeps the same fields on
        // every node.
        if (n.hasPicture) w.value(n.picture); else w.null();
        w.key("text");
        if (n.hasText) w.value(n.text); else w.null();
        // Flattened to x, y, width, height: origin (10, 20) with size 300 by 40 gives
        // [10,20,300,40].
        w.key("box").beginArray().value(n.box.origin.x).value(n.box.origin.y).value(n.box.size.width)
            .value(n.box.size.height).endArray();
        w.key("visible").value(n.visible);
        w.key("opacity").value(n.opacity);
        w.key("scale").beginArray().value(n.scaleX).value(n.scaleY).endArray();
        w.key("actions").value(static_cast<uint64_t>(n.actions));
        w.endObject();
    }
    w.endArray().endObject();
    return w.str();
}

std::string GameHarness::get(const std::string& key) const {
    JsonWriter w;
    w.beginObject().key("key").value(key).key("value");
    // A local copy, so that find() and end() below refer to the same container.
    auto entries = settingsStore().entries();
    auto it = entries.find(key);
    // An unknown key still gives a complete object, with null as its value.
    if (it == entries.end()) w.null(); else writeValue(w, it->second);
    w.endObject();
    return w.str();
}

// Not a plain read: audio calls, messages and URLs are cleared once written, so a second dump
// lists only later ones.
std::string GameHarness::dump() {
    JsonWriter w;
    w.beginObject();
    w.key("t").value(time());
    w.key("scene");
    // launched() is tested first, so scene() is not asked before the launch.
    if (launched() && scene()) w.value(sceneName()); else w.null();
    w.key("stack").beginArray();
    for (const auto& s : stack()) w.value(s);
    w.endArray();

    w.key("globals").beginObject();
    // The lambda receives each global with its own static type, arrays included, and that type
    // picks the writeValue overload.
    forEachGameGlobal([&](const char* name, const auto& value, bool /*saved*/) {
        w.key(name);
        writeValue(w, value);
    });
    w.endObject();

    w.key("store").beginObject();
    for (const auto& [k, v] : settingsStore().entries()) {
        w.key(k);
        writeValue(w, v);
    }
    w.endObject();

    w.key("music").beginObject();
    w.key("file").textOrNull(audio_->musicFile());
    w.key("playing").value(audio_->isBackgroundMusicPlaying());
    w.key("volume").value(audio_->backgroundMusicVolume());
    w.endObject();
    w.key("effectsVolume").value(audio_->effectsVolume());

    drainAudio();
    w.key("sounds").beginArray();
    for (const auto& c : audioCalls_)
        if (c.op == "playEffect") w.beginObject().key("file").value(c.file).key("loop").value(c.loop).endObject();
    w.endArray();
    w.key("stops").beginArray();
    // A second pass over the same calls, hence the clear only after it. Play a, stop a, play b
    // gives sounds a, b and stops a: the order between plays and stops is lost.
    for (const auto& c : audioCalls_) {
        if (c.op == "stopEffect") w.beginObject().key("file").value(c.file).endObject();
        if (c.op == "stopAll") w.beginObject().key("all").value(true).endObject();
    }
    w.endArray();
    audioCalls_.clear();

    w.key("analytics").beginArray();
    for (const auto& e : analytics_->take()) {
        if (e.isScreen)
            w.beginObject().key("screen").value(e.name).key("class").value(e.cls).endObject();
        else
            w.beginObject().key("event").value(e.name).endObject();
    }
    w.endArray();

    w.key("host").beginArray();
    for (const auto& c : host_->take()) {
        w.beginObject().key("method").value(c.method).key("signature").value(c.signature).key("args").beginArray();
        for (int a : c.args) w.value(a);
        w.endArray().endObject();
    }
    w.endArray();

    w.key("xpromo").beginArray();
    for (const auto& c : xpromo_->take()) {
        w.beginObject().key("call").value(c.call).key("args").beginArray();
        for (float a : c.args) w.value(a);
        w.endArray().endObject();
    }
    w.endArray();

    w.key("messages").beginArray();
    for (const auto& m : system_->messages) w.beginObject().key("title").value(m.title).key("text").value(m.text).endObject();
    w.endArray();
    system_->messages.clear();
    w.key("urls").beginArray();
    for (const auto& u : system_->urls) w.value(u);
    w.endArray();
    system_->urls.clear();

    // Read before takeLogs() below, so the count is the one from before the lines were taken.
    const size_t dropped = droppedLogs();
    w.key("logs").beginArray();
    for (const auto& l : takeLogs()) w.value(l);
    w.endArray();
    w.key("logsDropped").value(static_cast<uint64_t>(dropped));
    w.key("quit").value(quitRequested());
    w.endObject();
    return w.str();
}
