// Lazily decoded textures and the texture cache.
// A sprite needs only its picture's size when it is made, so the cache reads the 24-byte header and leaves
// the pixels for the first draw; a screen of a thousand pictures is made without decoding any.
#include "Texture.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <system_error>

#include "../base/Log.h"
#include "Downscale.h"

namespace stage {

namespace {

std::atomic<uint64_t> g_nextTextureId{1};

} // namespace

// Freed pictures are large blocks that glibc keeps for reuse, so their pages stay resident: after the
// first one is freed it raises its mapping threshold to that size and serves the next ones from the heap
// (the peak with every picture decoded grew by half). A fixed threshold of 16 MB keeps the large layers
// in mappings of their own, handed back when freed, while the renderer's per-frame scratch (smaller)
// stays in the heap, warm; a trim after pictures were let go hands back the rest.
void returnLargeBuffersWhenFreed() {
#if defined(__GLIBC__)
    static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 16 << 20) == 1; }();
    (void)once;
#endif
}

void returnFreedPictureMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// ---- Texture

Texture::Texture(std::string name, std::string path, Size size, bool missing)
    : name_(std::move(name)), path_(std::move(path)), size_(size), missing_(missing), id_(g_nextTextureId++) {
}

Texture::Texture(std::string name, Image pixels)
    : name_(std::move(name)), size_(float(pixels.width), float(pixels.height)), decoded_(true),
      pixels_(std::move(pixels)), fullWidth_(pixels_.width), fullHeight_(pixels_.height), id_(g_nextTextureId++) {}

void Texture::decodeFile() const {
    // Nothing to draw yet, and nothing failed: asked again at the next draw.
    if (coming_) return;
    decoded_ = true;
    halvings_ = 0;
    failed_ = missing_ || !decodePng(path_, &pixels_);
    if (failed_) {
        if (!missing_) log("picture %s could not be decoded; showing the placeholder", name_.c_str());
        pixels_ = placeholderImage();
    }
    fullWidth_ = pixels_.width;
    fullHeight_ = pixels_.height;
}

const Image& Texture::pixelsFor(int longest, Image* reduced) const {
    if (!decoded_ && !takeAhead()) decodeFile();
    if (halvings_ > halvingsToFit(fullWidth_, fullHeight_, longest)) decodeFile();
    // Halving goes on from where the decoding ahead stopped: the same steps as from the full picture.
    const int more = halvingsToFit(pixels_.width, pixels_.height, longest);
    if (more == 0 || !reduced) return pixels_;
    *reduced = halve(pixels_);
    for (int i = 1; i < more; ++i) *reduced = halve(*reduced);
    return *reduced;
}

bool Texture::decodesIntoRenderer(int longest) const {
    if (path_.empty() || missing_ || replaced_ || failed_ || decoded_ || takeAhead()) return false;
    return halvingsToFit(int(size_.width), int(size_.height), longest) == 0;
}

bool Texture::decodeInto(uint8_t* rows, size_t pitch) const {
    // The renderer keeps the only copy, as after releasePixels.
    released_ = decodePngInto(path_, int(size_.width), int(size_.height), rows, pitch);
    return released_;
}

bool Texture::decodeFitting(int longest, Image* out) const {
    if (path_.empty() || missing_ || replaced_ || failed_ || decoded_ || takeAhead()) return false;
    if (halvingsToFit(int(size_.width), int(size_.height), longest) == 0) return false;
    int w = 0, h = 0;
    // A file whose size changed since its header was read is left to the usual path.
    released_ = decodePngFitting(path_, longest, out, &w, &h) && w == int(size_.width) && h == int(size_.height);
    return released_;
}

void Texture::releasePixels() const {
    if (path_.empty() || missing_ || replaced_ || failed_ || !decoded_) return;
    pixels_ = Image();
    decoded_ = false;
    released_ = true;
    halvings_ = 0;
}

void Texture::replacePixels(Image img) {
    size_ = Size(float(img.width), float(img.height));
    pixels_ = std::move(img);
    decoded_ = true;
    replaced_ = true;
    failed_ = false;
    halvings_ = 0;
    fullWidth_ = pixels_.width;
    fullHeight_ = pixels_.height;
    ++generation_;
}

void Texture::arrive(std::string path) {
    if (!coming_) return;
    coming_ = false;
    path_ = std::move(path);
    missing_ = path_.empty();
    decoded_ = released_ = failed_ = false;
    pixels_ = Image();
    ++generation_;
}

// ---- TextureCache



void TextureCache::setSearchPath(std::vector<std::string> dirs) {
    dirs_ = std::move(dirs);
    headers_.clear();
}

bool isSafeContentName(const std::string& file) {
    if (file.empty() || file[0] == '/' || file.find('\\') != std::string::npos ||
        file.find('\0') != std::string::npos)
        return false;
    // No ".." component anywhere: "a/../../b" leaves the folder as surely as "../b".
    size_t start = 0;
    while (start <= file.size()) {
        size_t end = file.find('/', start);
        if (end == std::string::npos) end = file.size();
        if (file.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string TextureCache::resolve(const std::string& file) const {
    if (!isSafeContentName(file)) return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const std::string& dir : dirs_) {
        // Links are followed, and the file they lead to must still lie inside the folder and be a regular
        // file: a link out of the pack, a FIFO or a device is never opened.
        fs::path p = fs::path(dir) / file;
        fs::path real = fs::canonical(p, ec);
        if (ec) continue;
        fs::path root = fs::canonical(dir, ec);
        if (ec) continue;
        auto [rootEnd, at] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (rootEnd != root.end() || at == real.end()) continue;
        if (fs::is_regular_file(real, ec)) return p.string();
    }
    return {};
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = map_.find(file);
    if (it != map_.end()) return it->second;
    std::shared_ptr<Texture> tex;
    int w = 0, h = 0;
    if (arrivals_ && isSafeContentName(file) && arrivals_->comingPictureSize(file, &w, &h)) {
        arrivals_->want(file);
        tex = std::make_shared<Texture>(file, std::string(), Size(float(w), float(h)), false);
        tex->coming_ = true;
        map_.emplace(file, tex);
        return tex;
    }
    if (auto known = headers_.find(file); known != headers_.end()) {
        const Header& k = known->second;
        tex = std::make_shared<Texture>(file, k.path, Size(float(k.width), float(k.height)), false);
        map_.emplace(file, tex);
        return tex;
    }
    // A missing or unreadable name is looked for again on each request after a purge: it may have
    // appeared since.
    std::string path = resolve(file);
    if (!path.empty() && readPngSize(path, &w, &h)) {
        tex = std::make_shared<Texture>(file, path, Size(float(w), float(h)), false);
        headers_[file] = Header{path, w, h};
    } else {
        // One line per name for the whole run, however often the picture is asked for or the cache purged.
        if (reported_.insert(file).second) {
            missing_.push_back(file);
            if (path.empty())
                log("missing picture: %s", file.c_str());
            else
                log("picture %s is not a readable PNG", file.c_str());
        }
        tex = std::make_shared<Texture>(file, std::string(), Size(64, 64), true);
    }
    map_.emplace(file, tex);
    return tex;
}

void TextureCache::arrived(const std::string& name) {
    auto it = map_.find(name);
    if (it == map_.end() || !it->second->isComing()) return;  // found on disk when it is asked for
    std::string path = resolve(name);
    int w = 0, h = 0;
    const std::shared_ptr<Texture>& tex = it->second;
    // A file whose header disagrees with the pack's list is treated as any unreadable picture.
    if (path.empty() || !readPngSize(path, &w, &h) || w != int(tex->size().width) || h != int(tex->size().height)) {
        if (reported_.insert(name).second) {
            missing_.push_back(name);
            log("picture %s came but is not the readable PNG its list promised", name.c_str());
        }
        tex->arrive(std::string());
        return;
    }
    headers_[name] = Header{path, w, h};
    tex->arrive(path);
    if (aheadOn_) decodeAhead(tex);
}

void TextureCache::purgeUnused() {
    for (auto it = map_.begin(); it != map_.end();) {
        if (it->second.use_count() == 1)
            it = map_.erase(it);
        else
            ++it;
    }
}

void TextureCache::purgeAll() {
    // Pictures asked for ahead stay findable by name: the screen they are for has not taken them yet.
    std::unordered_map<std::string, std::shared_ptr<Texture>> kept;
    for (const Kept& k : kept_) kept.emplace(k.texture->name(), k.texture);
    map_ = std::move(kept);
}

void TextureCache::clear() {
    forgetAhead();
    kept_.clear();
    map_.clear();
    headers_.clear();
    missing_.clear();
    reported_.clear();
}

} // namespace stage
