#pragma once
// Pictures by file name from the content search path. A texture knows its size from the PNG header at
// once and decodes its pixels on first use; the pixels live as long as some node holds the texture, or
// until a renderer that keeps its own copy has uploaded them (decoded again when asked for again).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "../base/Geometry.h"
#include "Arrivals.h"
#include "Picture.h"

namespace stage {

class Texture {
public:
    // Picture textures: a name resolved through the cache's search path.
    Texture(std::string name, std::string path, Size size, bool missing);
    // Generated textures (label rasters, placeholders): pixels given.
    Texture(std::string name, Image pixels);
    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    bool isMissing() const { return missing_; }
    // Decodes on first call; a failed decode yields the placeholder checker.
    const Image& pixels() const { return pixelsFor(0, nullptr); }
    // The pixels as an output whose longer side is `longest` pixels shows them: halved as fitWithin
    // halves them (none for 0). `reduced` holds the halved copy when one is made; pixels decoded ahead
    // at that size are returned as they are. Pixels decoded ahead for a smaller output are decoded again
    // in full, so the result never depends on how the decoding ahead went.
    const Image& pixelsFor(int longest, Image* reduced) const;
    bool isDecoded() const { return decoded_; }
    // Drops the decoded pixels of a picture that can be decoded again from its file (a renderer that
    // keeps its own copy calls this, so that a picture is held once); the next use decodes anew.
    // Generated and replaced pixels, and pictures that failed to decode, are kept.
    void releasePixels() const;
    // True once releasePixels dropped the pixels (a renderer keeps them) and until they are decoded again:
    // there is nothing to decode ahead for it.
    bool isReleased() const { return released_; }
    // Called by a renderer that dropped its copy: the pixels are nowhere until decoded again.
    void rendererDropped() const { released_ = false; }
    // For a renderer that keeps its own copy: true when the next use would decode the file at its full
    // size (nothing decoded or decoded ahead, the picture a file's); the renderer may then decode it with
    // decodeInto straight into its own memory, and the texture keeps nothing, as after releasePixels.
    bool decodesIntoRenderer(int longest) const;
    // Decodes the file into `rows` (size() pixels, rows `pitch` bytes apart); false on any failure, after
    // which pixelsFor decodes as always (and shows the placeholder for a file that cannot be read).
    bool decodeInto(uint8_t* rows, size_t pitch) const;
    // For a renderer that keeps its own copy: when the next use would decode the file and halve it for an
    // output of `longest` pixels, decodes it straight at that size into `out` (the pixels pixelsFor would
    // give, never held whole) and keeps nothing, as after releasePixels. False when that is not so or on
    // any failure (pixelsFor then does as always).
    bool decodeFitting(int longest, Image* out) const;
    // Bumped whenever the pixels change (renderers re-upload).
    uint64_t generation() const { return generation_; }
    // Unique per texture object, for renderer caches.
    uint64_t id() const { return id_; }
    void replacePixels(Image img);
    // A picture whose file is still coming (Arrivals.h): its size is known, it has no pixels (a renderer
    // draws nothing for it) until arrive() gives it the file it now has.
    bool isComing() const { return coming_; }
    void arrive(std::string path);

    // Pixels being decoded ahead of the first draw (TextureCache::prefetch). The first use takes them
    // over when they are ready and decodes as usual when they are not, so what is drawn never depends on
    // how far the decoding got.
    struct Ahead;
    const std::string& path() const { return path_; }
    void decodeAhead(std::shared_ptr<Ahead> ahead) const { ahead_ = std::move(ahead); }
    bool isDecodingAhead() const { return ahead_ != nullptr; }
    // Takes over pixels decoded ahead when they are ready: their size in bytes, 0 when there were none
    // (the pixels are then decoded at first use).
    size_t takeAhead() const;

private:
    void decodeFile() const;
    mutable std::shared_ptr<Ahead> ahead_;
    std::string name_, path_;
    Size size_;
    bool missing_ = false;
    bool replaced_ = false;
    bool coming_ = false;
    friend class TextureCache;
    mutable bool decoded_ = false, failed_ = false, released_ = false;
    mutable Image pixels_;
    // How many times pixels_ was halved (decoded ahead for a small output), and the size it was halved
    // from.
    mutable int halvings_ = 0, fullWidth_ = 0, fullHeight_ = 0;
    uint64_t generation_ = 1;
    uint64_t id_;
};

// True for a relative content name that stays inside its folder: not empty, not absolute, no ".."
// component, no backslash. Content names come from files anyone can edit, so every lookup checks this.
bool isSafeContentName(const std::string& file);

// Memory of freed pictures goes back to the system: the large ones at once (set for the process by the
// first cache made), the rest when a renderer that let pictures go calls the second at a frame's end.
void returnLargeBuffersWhenFreed();
void returnFreedPictureMemory();

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    // Folders searched in order for a bare file name.
    void setSearchPath(std::vector<std::string> dirs);
    const std::vector<std::string>& searchPath() const { return dirs_; }
    // Full path of a content file, empty when not found. Names that leave the content folder ("..",
    // absolute paths) are refused.
    std::string resolve(const std::string& file) const;
    // The texture for a picture name (size from its header; missing files give the placeholder and log
    // one line per name). Where a found picture lives and its size are read from disk once per search
    // path: purges drop textures and pixels, not that; setSearchPath and clear forget it.
    std::shared_ptr<Texture> get(const std::string& file);
    // Drops textures no node holds.
    void purgeUnused();
    // Drops the cache's table: nodes keep the textures they show, later requests load anew.
    void purgeAll();
    size_t size() const { return map_.size(); }

    // ---- a pack whose files come while the program runs (nullptr, the default: every file is there)
    void setArrivals(ContentArrivals* arrivals) { arrivals_ = arrivals; }
    ContentArrivals* arrivals() const { return arrivals_; }
    // The file of `name` has come into the search path: a texture made while it was coming gets its
    // pixels at its next draw (decoded ahead first where that is on).
    void arrived(const std::string& name);

    // ---- decoding ahead (off by default: headless runs and tests stay on one thread)
    // Where the build has threads, pictures are decoded ahead by worker threads; without them (a browser
    // build without threads) takeReady() decodes one picture per call on the calling thread.
    void setDecodeAhead(bool on);
    bool decodesAhead() const { return aheadOn_; }
    // Starts decoding the named pictures that are not decoded yet, in order, for a screen that is about
    // to open. Names that are missing or unreadable are skipped without a word (asking for them later
    // reports them as usual). Pictures already decoded, or handed to a renderer that keeps them, are
    // not decoded again.
    void prefetch(const std::vector<std::string>& names);
    // The same for the screen that follows the one being built, and the cache keeps the named pictures,
    // through purges, until the third scene replacement after the call: asked for as a screen is built,
    // they are kept while the next screen runs, so that neither a screen that purges as it opens nor
    // one that purges and then asks for a picture by name again drops them or decodes them anew.
    void prefetchForNextScene(const std::vector<std::string>& names);
    // The same for pictures that nodes already show or hold (a view inside the running screen that is
    // yet to appear): nothing needs keeping.
    void prefetch(const std::vector<std::shared_ptr<Texture>>& textures);
    // Called by the director whenever a scene replaces the running one (or the first one runs).
    void sceneReplaced();
    // Called by the host once a frame: the pictures decoded ahead since the last call become their
    // textures' pixels, whole pictures of at most `budgetBytes` together (or a single larger one), and
    // are returned so that a renderer can upload them in the same bounded slice.
    std::vector<std::shared_ptr<Texture>> takeReady(size_t budgetBytes);
    // The longer side, in pixels, of the output that pictures decoded ahead will be shown on (0, the
    // default: whole). The workers halve them for it as a renderer would at upload, so that taking them
    // over does nothing heavy on the main thread; set by the renderer each frame.
    void setAheadFit(int longest) { aheadFit_->store(longest); }
    // Pictures asked for ahead and not yet taken.
    size_t aheadPending() const { return waiting_.size(); }
    // Names that were asked for and not found (for content checks).
    const std::vector<std::string>& missingNames() const { return missing_; }
    void clear();

private:
    std::vector<std::string> dirs_;
    ContentArrivals* arrivals_ = nullptr;
    std::unordered_map<std::string, std::shared_ptr<Texture>> map_;
    std::vector<std::string> missing_;
    std::unordered_set<std::string> reported_;  // missing names already logged (survives purges)
    struct Header {
        std::string path;
        int width = 0, height = 0;
    };
    std::unordered_map<std::string, Header> headers_;  // found, readable pictures only
    // Decoding ahead: the pictures asked for, in order, and the workers (threaded builds).
    struct Waiting {
        std::weak_ptr<Texture> texture;
        std::shared_ptr<Texture::Ahead> ahead;
    };
    std::vector<Waiting> waiting_;
    // Pictures asked for ahead by name, kept until the replacement numbered `until`.
    struct Kept {
        std::shared_ptr<Texture> texture;
        unsigned until;
    };
    std::vector<Kept> kept_;
    unsigned replacements_ = 0;
    void decodeAhead(const std::shared_ptr<Texture>& tex);
    void prefetchNamed(const std::vector<std::string>& names, bool keep);
    class Workers;
    std::unique_ptr<Workers> workers_;
    bool aheadOn_ = false;
    std::shared_ptr<std::atomic<int>> aheadFit_ = std::make_shared<std::atomic<int>>(0);
    void forgetAhead();
};

} // namespace stage
