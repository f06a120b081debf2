// Label text: measured and rasterised with outline, bold, shadow and colour from the faces the font
// rasteriser opens. A font that cannot be found falls back to a system sans (one log line per name); with
// no font at all (or no rasteriser) labels still get a plausible size and a blank raster, so a missing file
// never stops the game.
#include "Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <tuple>
#include <vector>

#include "../base/Log.h"
#include "Texture.h"

namespace stage {

namespace {

// Empty text gives one empty line and a trailing newline adds one more ("a\n" becomes "a" and ""),
// so the result has at least one entry. measurePx relies on that when it computes lines.size() -
// 1.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 count
// as one character. The input is not validated.
size_t codepoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The sans used when a named font is missing: the usual Debian place first, then any TrueType file.
std::string findSystemFont() {
    const char* known[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    std::error_code ec;
    for (const char* k : known)
        if (std::filesystem::is_regular_file(k, ec)) return k;
    // The error_code overloads make a missing or unreadable directory end the search instead of
    // throwing.
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string ext = it->path().extension().string();
        if (ext == ".ttf" || ext == ".TTF") return it->path().string();
    }
    return {};
}

// Draws a line's raster over the image at (x, y), "over" compositing on straight alpha.
void compositeOver(Image& dst, Image src, int x0, int y0, float boxBlur = 0) {
    int w = src.width, h = src.height;
    std::vector<uint8_t> px = std::move(src.rgba);

    // A radius that rounds to 0 skips the blur, so 0.4 draws a hard-edged layer and 0.6 blurs with
    // r = 1.
    int r = int(std::lround(boxBlur));
    if (r > 0) {
        // Grow the surface by the blur radius so the soft edge is not cut, then blur alpha both ways.
        int W = w + 2 * r, H = h + 2 * r;
        std::vector<float> a(size_t(W) * H, 0), tmp(size_t(W) * H, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                a[size_t(y + r) * W + x + r] = px[(size_t(y) * w + x) * 4 + 3];
        // Each box covers 2r + 1 samples, and those outside the surface count as 0, so alpha fades
        // towards the border. With r = 1, a lone alpha of 255 becomes 85, 85, 85 after one
        // horizontal run.
        float norm = 1.0f / float(2 * r + 1);
        // Each pass blurs rows from a into tmp, then columns from tmp back into a. The second
        // buffer is needed because blurring in place would feed already blurred samples into the
        // next sums. Repeating the box gives a smoother falloff than its flat average.
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    float sum = 0;
                    for (int k = -r; k <= r; ++k) {
                        int xx = x + k;
                        if (xx >= 0 && xx < W) sum += a[size_t(y) * W + xx];
                    }
                    tmp[size_t(y) * W + x] = sum * norm;
                }
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    float sum = 0;
                    for (int k = -r; k <= r; ++k) {
                        int yy = y + k;
                        if (yy >= 0 && yy < H) sum += tmp[size_t(yy) * W + x];
                    }
                    a[size_t(y) * W + x] = sum * norm;
                }
        }
        // Colour of the shadow is uniform: take it from any covered pixel.
        uint8_t cr = 0, cg = 0, cb = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i + 3]) {
                cr = px[i], cg = px[i + 1], cb = px[i + 2];
                break;
            }
        // Colour is written to every pixel, even where alpha was 0 before the blur, since those
        // pixels may now be partly covered and would otherwise blend in as black.
        std::vector<uint8_t> out(size_t(W) * H * 4);
        for (size_t i = 0; i < a.size(); ++i) {
            out[i * 4] = cr, out[i * 4 + 1] = cg, out[i * 4 + 2] = cb;
            out[i * 4 + 3] = uint8_t(std::clamp(a[i], 0.0f, 255.0f));
        }
        px.swap(out);
        // The origin moves back by the radius to make up for the grown border: with r = 3 and x0 =
        // 10 the surface starts at 7, and its old first column, now column 3, still lands on 10.
        w = W, h = H, x0 -= r, y0 -= r;
    }

    for (int y = 0; y < h; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* sp = &px[(size_t(y) * w + x) * 4];
            uint8_t* dp = &dst.rgba[(size_t(dy) * dst.width + dx) * 4];
            float sa = sp[3] / 255.0f, da = dp[3] / 255.0f;
            // With both alphas at 0.5 the result is 0.5 + 0.5 * 0.5 = 0.75. Because the image
            // holds straight alpha, the weighted colours must be divided by this: 255 over 0 gives
            // 127.5 / 0.75 = 170. Where both are transparent the pixel is skipped, which also
            // avoids dividing by zero.
            float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c)
                dp[c] = uint8_t(std::lround((sp[c] * sa + dp[c] * da * (1 - sa)) / oa));
            dp[3] = uint8_t(std::lround(oa * 255));
        }
    }
}

} // namespace

// Holds the state behind FontCache. A lookup goes from style to font name, to a path through
// pathFor, to an open face through font. Paths and faces are cached separately, so a setter drops
// just what its change makes stale.
struct FontCache::Impl {
    using Key = std::tuple<std::string, int, bool, int>; // path, pixel size, bold, outline pixels
    std::shared_ptr<FontRasteriser> rasteriser = defaultFontRasteriser();
    bool started = false, startOk = false;
    std::map<Key, std::unique_ptr<FontFace>> fonts;  // null where the file would not open
    std::map<std::string, std::string> paths; // font name -> path in use ("" = none at all)
    // Not emptied by clear or the setters, so a missing font is logged once per name for the life
    // of the cache.
    std::set<std::string> reported;
    bool fallbackSearched = false;
    std::string fallback;
    Resolver resolver;
    float scale = 1;

    ~Impl() { closeAll(); }
    void closeAll() { fonts.clear(); }

    // Starts the rasteriser on first use. The attempt is marked before it is made and its outcome
    // kept, so a failure is logged once and not retried until setRasteriser resets the flag.
    bool ready() {
        if (!started) {
            started = true;
            // Preset for the case of a null rasteriser, where start is not called and cannot fill
            // in a reason.
            std::string why = "no font rasteriser in this build";
            startOk = rasteriser && rasteriser->start(&why);
            if (!startOk) log("fonts unavailable (%s); text is measured by estimate", why.c_str());
        }
        return startOk;
    }

    std::string resolve(const std::string& name) {
        // No search path given: the name is the file.
        return resolver ? resolver(name) : name;
    }

    // The file used for a font name, falling back (with one log line per name) when it cannot be opened.
    const std::string& pathFor(const std::string& name) {
        auto it = paths.find(name);
        if (it != paths.end()) return it->second;
        // Tests a file by opening it at a small size and dropping the face at once. It
        // dereferences the rasteriser unchecked, so pathFor may be called only after ready() has
        // returned true, as font does.
        auto opens = [this](const std::string& path) {
            return !path.empty() && rasteriser->open(path, 12, false, 0) != nullptr;
        };
        std::string p = resolve(name);
        if (!opens(p)) p.clear();
        if (p.empty()) {
            if (!fallbackSearched) {
                fallbackSearched = true;
                fallback = findSystemFont();
            }
            // A fallback that will not open is cleared for good, so later missing names neither
            // test it nor search again.
            if (!fallback.empty() && !opens(fallback)) fallback.clear();
            p = fallback;
            if (reported.insert(name).second) {
                if (p.empty())
                    log("font %s not found and no system font either; text is measured by estimate",
                        name.c_str());
                else
                    log("font %s not found; using %s", name.c_str(), p.c_str());
            }
        }
        // An empty path is cached too, so a name without any usable font is not looked up again.
        // The returned reference stays valid while other names are added, but not once paths is
        // cleared.
        return paths[name] = p;
    }

    // The returned pointer belongs to the cache and dies with closeAll, which setRasteriser,
    // setRasterScale and clear call. Null means the text must be measured by estimate.
    const FontFace* font(const LabelStyle& st, int outlinePx) {
        if (!ready()) return nullptr;
        const std::string& path = pathFor(st.font);
        if (path.empty()) return nullptr;
        int px = std::max(1, int(std::lround(st.size * scale)));
        // Keyed by path rather than name, so names that share the fallback file share its faces. A
        // face that failed to open is stored as null and not tried again.
        Key key{path, px, st.bold, outlinePx};
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second.get();
        return (fonts[key] = rasteriser->open(path, px, st.bold, outlinePx)).get();
    }

    // A requested outline keeps at least one pixel however small the scale: width 1 at scale 0.4
    // rounds to 0 and is raised to 1.
    int outlinePx(const LabelStyle& st) const {
        return st.outlineWidth > 0 ? std::max(1, int(std::lround(st.outlineWidth * scale))) : 0;
    }

    // Pixel size of the text box (outline included) at the raster scale, and each line's width.
    bool measurePx(const std::string& text, const LabelStyle& st, int* w, int* h, std::vector<int>* widths) {
        // Widths come from the face without outline, and the outline is added once per side below.
        // On failure the outputs are left untouched.
        const FontFace* f = font(st, 0);
        if (!f) return false;
        int o = outlinePx(st);
        auto lines = splitLines(text);
        int maxW = 0;
        for (const auto& line : lines) {
            int lw = line.empty() ? 0 : f->width(line);
            if (widths) widths->push_back(lw);
            maxW = std::max(maxW, lw);
        }
        // Taking the larger value keeps lines from overlapping when a face reports a skip below
        // its height. Three lines of height 20 and skip 24 with a 2 pixel outline make 20 + 24 * 2
        // + 4 = 72. Text with no visible width stays 0 wide but keeps its height.
        int lineSkip = std::max(f->lineSkip(), f->height());
        *w = maxW + (maxW > 0 ? 2 * o : 0);
        *h = f->height() + lineSkip * int(lines.size() - 1) + 2 * o;
        return true;
    }
};

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
FontCache::~FontCache() = default;

// The old faces are closed before their rasteriser is let go. Paths are forgotten because the new
// one may open different files, and it is started on the next lookup.
void FontCache::setRasteriser(std::shared_ptr<FontRasteriser> r) {
    impl_->closeAll();
    impl_->paths.clear();
    impl_->rasteriser = std::move(r);
    impl_->started = false;
}

// Open faces can stay, since they are keyed by path; only the mapping from names to paths is
// stale.
void FontCache::setResolver(Resolver r) {
    impl_->resolver = std::move(r);
    impl_->paths.clear();
}

// Marking the search as done keeps the system directories from being scanned. The file is tested
// when a name first needs it.
void FontCache::setFallbackFont(const std::string& path) {
    impl_->fallbackSearched = true;
    impl_->fallback = path;
    impl_->paths.clear();
}

void FontCache::setRasterScale(float s) {
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(s > 0) || s == impl_->scale) return;
    impl_->closeAll();
    impl_->scale = s;
}

float FontCache::rasterScale() const {
    return impl_->scale;
}

FontCache::Padding FontCache::padding(const LabelStyle& st) {
    Padding p;
    if (!st.shadow) return p;
    float blur = float(std::max(0, st.shadowBlur));
    // Offsets are y up: a shadow below the text needs room at the bottom.
    p.left = std::max(0.0f, -st.shadowOffset.x) + blur;
    // An offset of (2, -3) with blur 4 gives left 4, right 6, top 4 and bottom 7, in label units;
    // render converts them to pixels.
    p.right = std::max(0.0f, st.shadowOffset.x) + blur;
    p.top = std::max(0.0f, st.shadowOffset.y) + blur;
    p.bottom = std::max(0.0f, -st.shadowOffset.y) + blur;
    return p;
}

// Returns label units without the shadow padding, so a shadow does not change layout.
Size FontCache::measure(const std::string& text, const LabelStyle& st) {
    int w = 0, h = 0;
    if (impl_->measurePx(text, st, &w, &h, nullptr))
        return {float(w) / impl_->scale, float(h) / impl_->scale};
    auto lines = splitLines(text);
    size_t longest = 0;
    for (const auto& l : lines)
        longest = std::max(longest, codepoints(l));
    float o = float(std::max(0, st.outlineWidth));
    // Assumes 0.55 of the font size per character of the longest line and 1.2 per line.
    // "Hello\nyou" at size 20 with outline 1 gives 55 + 2 = 57 by 48 + 2 = 50.
    return {longest ? 0.55f * st.size * float(longest) + 2 * o : 0,
            1.2f * st.size * float(lines.size()) + 2 * o};
}

Image FontCache::render(const std::string& text, const LabelStyle& st) {
    float s = impl_->scale;
    Padding pad = padding(st);
    // Rounded up so that a fractional padding does not cost the shadow its last pixel.
    int padL = int(std::ceil(pad.left * s)), padR = int(std::ceil(pad.right * s));
    int padT = int(std::ceil(pad.top * s)), padB = int(std::ceil(pad.bottom * s));
    int w = 0, h = 0;
    std::vector<int> widths;
    bool haveFont = impl_->measurePx(text, st, &w, &h, &widths);
    if (!haveFont) {
        Size est = measure(text, st);
        w = int(std::ceil(est.width * s));
        h = int(std::ceil(est.height * s));
    }
    Image img;
    // Text without visible width yields an empty image, even if a shadow would add padding.
    if (w <= 0 || h <= 0) return img;
    img.width = w + padL + padR;
    img.height = h + padT + padB;
    img.rgba.assign(size_t(img.width) * img.height * 4, 0);
    if (!haveFont) return img;

    // Not null here, because measurePx has just succeeded with this same cached face. The outlined
    // face may still fail to open, and the text is then drawn without its outline.
    const FontFace* inner = impl_->font(st, 0);
    int o = impl_->outlinePx(st);
    const FontFace* outer = o > 0 ? impl_->font(st, o) : nullptr;
    int lineSkip = std::max(inner->lineSkip(), inner->height());
    auto lines = splitLines(text);

    // Draws all lines in one face and colour, left-aligned, with dx and dy counted from the corner
    // inside the padding.
    auto drawLayer = [&](const FontFace* f, Color4B c, int dx, int dy, float blur) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            Image line = f->render(lines[i], c);
            if (line.empty()) continue;
            // The colour's alpha scales coverage.
            if (c.a != 255)
                for (size_t p = 3; p < line.rgba.size(); p += 4)
                    line.rgba[p] = uint8_t(line.rgba[p] * c.a / 255);
            compositeOver(img, std::move(line), padL + dx, padT + dy + int(i) * lineSkip, blur);
        }
    };

    if (st.shadow && st.shadowColor.a > 0) {
        // The vertical offset is negated because image rows run downwards: -3 at scale 2 becomes 6
        // rows lower.
        int sx = int(std::lround(st.shadowOffset.x * s)), sy = int(std::lround(-st.shadowOffset.y * s));
        float blur = float(std::max(0, st.shadowBlur)) * s;
        if (outer)
            drawLayer(outer, st.shadowColor, sx, sy, blur);
        else
            drawLayer(inner, st.shadowColor, sx, sy, blur);
    }
    // Layers go from back to front: shadow, outline, then fill. The fill moves in by o on both
    // axes, into the margin measurePx reserved, so that it sits centred on the outline.
    if (outer && st.outlineColor.a > 0) drawLayer(outer, st.outlineColor, 0, 0, 0);
    drawLayer(inner, st.textColor, o, o, 0);
    return img;
}

#if !STAGE_SDL
// With no rasteriser, ready() fails and labels get estimated sizes and blank rasters.
std::shared_ptr<FontRasteriser> defaultFontRasteriser() {
    return nullptr;
}
#endif

// The rasteriser, fallback, resolver and scale stay, so the next use resolves names and opens
// faces afresh under the same settings.
void FontCache::clear() {
    impl_->closeAll();
    impl_->paths.clear();
}

} // namespace stage
