#include "WindowPlacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "UserFiles.h"
#include "stage.h"

namespace desktop {

namespace {

// The whole string must be a number within lo..hi: "12px" fails because end stops at the p. errno
// is cleared first since strtol sets it on overflow but never resets it. On failure *out is left
// untouched.
bool parseInt(const std::string& s, long lo, long hi, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    *out = (int)v;
    return true;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Shared area of two rectangles, 0 when they merely touch. Both sides are tested before
// multiplying, as two negative ones would give a positive area.
long overlap(const Rect4& a, const Rect4& b) {
    long w = std::min<long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    long h = std::min<long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

std::string windowPlacementPath() {
    std::string dir = stateFolder();
    return dir.empty() ? std::string() : dir + "/window.ini";
}

std::optional<WindowPlacement> readWindowPlacement(const std::string& path, std::string* why) {
    // The file this program writes is a few lines; anything far larger is not it.
    std::string text, reason;
    if (stage::readRegularFile(path, 64 * 1024, &text, &reason) != stage::FileRead::Ok) {
        if (why && reason != "missing") *why = path + ": " + reason;
        return std::nullopt;
    }
    std::istringstream in(text);
    std::map<std::string, std::string> keys;
    std::string line, section;
    int lines = 0;
    while (std::getline(in, line)) {
        if (++lines > 100) return std::nullopt;  // not a file this program wrote
        line = trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') return std::nullopt;
            section = line.substr(1, line.size() - 2);
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        if (section == "window") keys[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    WindowPlacement p;
    const long far = 1L << 20;  // positions beyond a million points are damage, not a desktop
    if (!parseInt(keys["x"], -far, far, &p.window.x) || !parseInt(keys["y"], -far, far, &p.window.y) ||
        !parseInt(keys["width"], kMinWindowWidth, kMaxWindowSide, &p.window.w) ||
        !parseInt(keys["height"], kMinWindowHeight, kMaxWindowSide, &p.window.h))
        return std::nullopt;
    const std::string& fs = keys["fullscreen"];
    if (fs == "true")
        p.fullscreen = true;
    else if (fs != "false")
        return std::nullopt;
    return p;
}

bool writeWindowPlacement(const std::string& path, const WindowPlacement& p, std::string* why) {
    std::string reason;
    if (path.empty()) reason = "no home folder to keep it in";
    size_t slash = path.rfind('/');
    if (reason.empty() && slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash)))
        reason = "cannot make the folder of " + path;
    std::ostringstream out;
    out << "# The Lookbook window as it was last closed.\n[window]\n"
        << "x=" << p.window.x << "\ny=" << p.window.y << "\nwidth=" << p.window.w << "\nheight=" << p.window.h
        << "\nfullscreen=" << (p.fullscreen ? "true" : "false") << "\n";
    const std::string text = out.str();
    if (reason.empty() && stage::writeFileReplacing(path, text.data(), text.size(), &reason)) return true;
    if (why) *why = reason;
    return false;
}

Rect4 ontoDisplays(Rect4 r, const std::vector<Rect4>& displays) {
    if (displays.empty()) return r;
    // The display it overlaps most.
    const Rect4* best = &displays.front();
    long most = 0;
    for (const Rect4& d : displays)
        if (long o = overlap(r, d); o > most) most = o, best = &d;
    const Rect4& d = *best;
    // Well placed: it fits, and its top edge (where the title bar is) lies on the display over a width
    // a pointer can grab.
    long grabbable = std::min<long>(r.x + r.w, d.x + d.w) - std::max(r.x, d.x);
    bool fits = r.w <= d.w && r.h <= d.h;
    // On a 1920x1080 display at 0,0, an 800x600 window at 1900,100 shows only 20 across, under 96,
    // so it is moved to x = 1120.
    if (most > 0 && fits && r.y >= d.y && r.y + 48 <= d.y + d.h && grabbable >= std::min(r.w, 96)) return r;
    Rect4 out = r;
    out.w = std::min(r.w, d.w);
    out.h = std::min(r.h, d.h);
    if (most == 0) {
        // Nowhere near a display: centred on the first.
        out.x = d.x + (d.w - out.w) / 2;
        out.y = d.y + (d.h - out.h) / 2;
    } else {
        // The size was cut to the display's first, so clamp's upper bound is never below its lower
        // one.
        out.x = std::clamp(r.x, d.x, d.x + d.w - out.w);
        out.y = std::clamp(r.y, d.y, d.y + d.h - out.h);
    }
    return out;
}

} // namespace desktop
