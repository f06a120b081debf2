/*
 * Turns named SVG texts into librsvg handles and renders either one layer or a whole page onto the
 * caller's Cairo context. Both drawing functions get their handle from handleFor, which on a miss
 * has parse fetch the text, splice in extra style rules and build the handle. Handles stay cached
 * until their thread ends, so the raw pointers used for drawing are borrowed. Missing sources,
 * parse errors and drawing errors are thrown with the source's name.
 */
#include "Svg.h"

#include "ArtSources.h"
#include "Catalogue.h"

#include <librsvg/rsvg.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace contentgen {

namespace {

std::string sourceText(const std::string& name) {
    for (const ArtSource& a : artSources()) {
        if (a.name == name) return std::string(a.text);
    }
    throw std::runtime_error("no art source " + name + " in art/");
}

struct HandleFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleFree>;

Handle parse(const std::string& name, const std::string& css) {
    std::string text = sourceText(name);
    if (!css.empty()) {
        // Extra rules go in just before the first closing style tag, so they follow the rules
        // already there and win at equal specificity.
        const size_t end = text.find("</style>");
        if (end == std::string::npos) throw std::runtime_error("art/" + name + " has no style sheet to recolour");
        text.insert(end, "\n" + css + "\n");
    }
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!h) {
        const std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("art/" + name + " does not parse: " + why);
    }
    return Handle(h);
}

// Parsing is the slow part and a source is drawn many times (the body under every thumbnail), so each
// worker thread keeps what it parsed; handles are not shared between threads.
RsvgHandle* handleFor(const std::string& name, const std::string& css) {
    thread_local std::map<std::pair<std::string, std::string>, Handle> parsed;
    auto key = std::make_pair(name, css);
    auto it = parsed.find(key);
    // The CSS is part of the key, so each recolouring of a source has its own handle. When parse
    // throws, nothing is added and the next request tries again.
    if (it == parsed.end()) it = parsed.emplace(key, parse(name, css)).first;
    return it->second.get();
}

} // namespace

void drawArtLayer(cairo_t* cr, const std::string& source, const std::string& layer, const std::string& css) {
    RsvgHandle* h = handleFor(source, css);
    const std::string id = "#" + layer;
    if (!rsvg_handle_has_sub(h, id.c_str())) throw std::runtime_error("art/" + source + " has no layer " + layer);
    cairo_save(cr);
    // Her space is y up from the bottom left; the source's is y down from the top left.
    cairo_translate(cr, 0, characterHeight);
    // With the translation this maps source y to characterHeight - y, so the source's top edge
    // lands at her top.
    cairo_scale(cr, 1, -1);
    const RsvgRectangle viewport{0, 0, double(characterWidth), double(characterHeight)};
    GError* error = nullptr;
    const gboolean ok = rsvg_handle_render_layer(h, cr, id.c_str(), &viewport, &error);
    // Restored before the result is checked, so the caller gets its own mapping back even when
    // drawing fails.
    cairo_restore(cr);
    if (!ok) {
        const std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("art/" + source + ": layer " + layer + " does not draw: " + why);
    }
}

void drawArtPage(cairo_t* cr, const std::string& source, double w, double h) {
    RsvgHandle* handle = handleFor(source, {});
    const RsvgRectangle viewport{0, 0, w, h};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        const std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("art/" + source + " does not draw: " + why);
    }
}

} // namespace contentgen
