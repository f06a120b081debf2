// Decoding pictures ahead of a screen that is about to open, so that its first frame does not decode them
// all at once. Worker threads decode into a side slot of the texture; the main thread takes the pixels
// over in bounded slices per frame (takeReady) or at the first draw, whichever comes first. A picture
// whose decoding has not begun by its first draw is decoded there as it always was, and one a worker is
// decoding is waited for: what is drawn never depends on timing, only how long a frame takes does.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#if STAGE_THREADS
#include <thread>
#endif

#include "Downscale.h"
#include "Texture.h"

namespace stage {

struct Texture::Ahead {
    Ahead(std::string p, std::shared_ptr<const std::atomic<int>> f) : path(std::move(p)), fit(std::move(f)) {}
    const std::string path;
    // The longer side of the output the picture will be shown on, read as its decoding starts (the
    // window may have drawn its first frame since it was asked for); 0 keeps it whole.
    const std::shared_ptr<const std::atomic<int>> fit;
    std::mutex m;
    std::condition_variable done;
    bool started = false, finished = false, ok = false;
    bool wanted = true;  // false once the texture decoded by itself or went away: skip it
    Image image;
    int halvings = 0, fullWidth = 0, fullHeight = 0;

    // Decodes (and halves for the output) unless nobody wants it any more; safe on any thread.
    void run() {
        {
            std::lock_guard<std::mutex> lock(m);
            if (!wanted || finished || started) return;
            started = true;
        }
        Image img;
        int w = 0, h = 0;
        const int longest = fit ? fit->load() : 0;
        const bool decoded = decodePngFitting(path, longest, &img, &w, &h);
        const int n = decoded ? halvingsToFit(w, h, longest) : 0;
        {
            std::lock_guard<std::mutex> lock(m);
            finished = true;
            ok = decoded;
            if (wanted && decoded) {
                image = std::move(img);
                halvings = n;
                fullWidth = w;
                fullHeight = h;
            }
        }
        done.notify_all();
    }
    bool isFinished() {
        std::lock_guard<std::mutex> lock(m);
        return finished;
    }
    // Bytes of the pixels ready to be taken (0 while decoding).
    size_t readyBytes() {
        std::lock_guard<std::mutex> lock(m);
        return finished && ok ? image.rgba.size() : 0;
    }
    void abandon() {
        std::lock_guard<std::mutex> lock(m);
        wanted = false;
        image = Image();
    }
};

size_t Texture::takeAhead() const {
    if (!ahead_) return 0;
    std::shared_ptr<Ahead> a = std::move(ahead_);
    ahead_.reset();
    std::unique_lock<std::mutex> lock(a->m);
    // A worker already at it finishes sooner than a decoding begun here would; one not yet begun is
    // told to skip it, and the caller decodes.
    if (a->started) a->done.wait(lock, [&a] { return a->finished; });
    a->wanted = false;
    if (!a->finished || !a->ok) return 0;
    pixels_ = std::move(a->image);
    decoded_ = true;
    failed_ = false;
    released_ = false;
    halvings_ = a->halvings;
    fullWidth_ = a->fullWidth;
    fullHeight_ = a->fullHeight;
    return pixels_.rgba.size();
}

#if STAGE_THREADS
// A small pool: decoding is the only work, so a couple of threads keep the main thread's core free.
class TextureCache::Workers {
public:
    Workers() {
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        const unsigned n = std::min(2u, cores - 1);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { loop(); });
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
            jobs_.clear();
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void add(std::shared_ptr<Texture::Ahead> job) {
        {
            std::lock_guard<std::mutex> lock(m_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }
    void drop() {
        std::lock_guard<std::mutex> lock(m_);
        jobs_.clear();
    }

private:
    void loop() {
        for (;;) {
            std::shared_ptr<Texture::Ahead> job;
            {
                std::unique_lock<std::mutex> lock(m_);
                cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job->run();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<Texture::Ahead>> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};
#else
// Without threads the jobs wait for takeReady(), which decodes one per call.
class TextureCache::Workers {
public:
    void add(std::shared_ptr<Texture::Ahead>) {}
    void drop() {}
};
#endif

// Here, where the workers are a complete type.
TextureCache::TextureCache() { returnLargeBuffersWhenFreed(); }
TextureCache::~TextureCache() { forgetAhead(); }

void TextureCache::forgetAhead() {
    if (workers_) workers_->drop();
    for (auto& w : waiting_) w.ahead->abandon();
    waiting_.clear();
}

void TextureCache::setDecodeAhead(bool on) {
    aheadOn_ = on;
    if (!on) {
        forgetAhead();
        kept_.clear();
        workers_.reset();
    }
}

void TextureCache::prefetch(const std::vector<std::string>& names) { prefetchNamed(names, false); }

void TextureCache::prefetchForNextScene(const std::vector<std::string>& names) { prefetchNamed(names, true); }

void TextureCache::prefetchNamed(const std::vector<std::string>& names, bool keep) {
    // Files still coming are fetched ahead whether or not pictures are decoded ahead here.
    if (arrivals_)
        for (const std::string& name : names)
            if (isSafeContentName(name) && arrivals_->coming(name)) arrivals_->want(name);
    if (!aheadOn_) return;
    for (const std::string& name : names) {
        if (!isSafeContentName(name)) continue;
        if (arrivals_ && arrivals_->coming(name)) {
            // Decoded once it has come; kept as any other picture asked for.
            std::shared_ptr<Texture> tex = get(name);
            if (keep) kept_.push_back({tex, replacements_ + 3});
            continue;
        }
        auto known = headers_.find(name);
        if (known == headers_.end() && map_.find(name) == map_.end()) {
            // Only pictures that get() would find without a word: a missing name is reported when the
            // game asks for it, not before.
            int w = 0, h = 0;
            std::string path = resolve(name);
            if (path.empty() || !readPngSize(path, &w, &h)) continue;
        }
        std::shared_ptr<Texture> tex = get(name);
        if (tex->isMissing()) continue;
        // Asked for while a screen is built (before it replaces the one running): kept while the screen
        // asked for runs, until the one after it replaces it.
        if (keep) kept_.push_back({tex, replacements_ + 3});
        decodeAhead(tex);
    }
}

void TextureCache::prefetch(const std::vector<std::shared_ptr<Texture>>& textures) {
    if (!aheadOn_) return;
    for (const auto& tex : textures)
        if (tex && !tex->isMissing()) decodeAhead(tex);
}

void TextureCache::decodeAhead(const std::shared_ptr<Texture>& tex) {
    if (tex->path().empty() || tex->isDecoded() || tex->isDecodingAhead() || tex->isReleased()) return;
    const Size s = tex->size();
    if (int64_t(s.width) * int64_t(s.height) > int64_t(8192) * 8192) return;  // refused at decode
    if (!workers_) workers_ = std::make_unique<Workers>();
    auto job = std::make_shared<Texture::Ahead>(tex->path(), aheadFit_);
    tex->decodeAhead(job);
    waiting_.push_back({tex, job});
    workers_->add(job);
}

void TextureCache::sceneReplaced() {
    ++replacements_;
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [this](const Kept& k) { return k.until <= replacements_; }),
                kept_.end());
}

std::vector<std::shared_ptr<Texture>> TextureCache::takeReady(size_t budgetBytes) {
    std::vector<std::shared_ptr<Texture>> out;
    size_t bytes = 0;
#if !STAGE_THREADS
    // One picture per frame decoded here, the first one still wanted.
    for (auto& w : waiting_) {
        if (w.texture.expired() || w.ahead->isFinished()) continue;
        w.ahead->run();
        break;
    }
#endif
    size_t kept = 0;
    for (size_t i = 0; i < waiting_.size(); ++i) {
        Waiting& w = waiting_[i];
        std::shared_ptr<Texture> tex = w.texture.lock();
        const bool gone = !tex || tex->isDecoded() || !tex->isDecodingAhead();
        if (gone) {
            w.ahead->abandon();
            continue;
        }
        // Whole pictures only, and no more than the budget unless a single one is larger.
        if (w.ahead->isFinished() && (out.empty() || bytes + w.ahead->readyBytes() <= budgetBytes)) {
            bytes += tex->takeAhead();
            out.push_back(std::move(tex));
            continue;
        }
        if (kept != i) waiting_[kept] = std::move(w);
        ++kept;
    }
    waiting_.resize(kept);
    return out;
}

} // namespace stage
