/*
 * Plays one background music track and a set of short effects through SDL_mixer, and keeps working
 * silently when no audio device opens. File names go through the resolver given at construction; a
 * file still on its way is requested, and music waiting for it starts from arrived(). Loaded
 * effects are cached by name until end(), while the music is freed and loaded anew at each play.
 * The entry of channels_ at index n describes mixer channel n, holding the id and gain of the
 * effect last started there.
 */
#include "MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "../../base/Log.h"
#include "../Texture.h"
#include "SdlFile.h"

namespace stage {

namespace {

// No sound of the pack comes near this size.
constexpr uint64_t kMaxSoundFileBytes = uint64_t(256) << 20;

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.5 gives 64, and 1.7 is clamped to 128.
int mixVolume(float v) { return (int)std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

} // namespace

MixerAudio::MixerAudio(Resolver resolve, int channels, Arrivals arrivals)
    : resolve_(std::move(resolve)), arrivals_(std::move(arrivals)) {
    channels_.resize(std::max(1, channels));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio subsystem (%s); playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open an audio device (%s); playing silently", Mix_GetError());
        // end() returns at once while open_ is false, so the audio subsystem is given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The mixer gets as many channels as channels_ has entries, so a channel number it returns can
    // index the vector.
    Mix_AllocateChannels((int)channels_.size());
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

MixerAudio::~MixerAudio() { end(); }

// Playback halts before the music and chunks it reads are freed, and those go before the device
// closes. Clearing open_ makes a second call, such as the destructor's after an explicit one, do
// nothing.
void MixerAudio::end() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    musicWanted_ = false;
}

bool MixerAudio::stillComing(const std::string& file) const {
    ContentArrivals* arrivals = arrivals_ ? arrivals_() : nullptr;
    if (!arrivals || !arrivals->coming(file)) return false;
    arrivals->want(file);
    return true;
}

// Starts the music if it is still the latest request and has not loaded; an effect skipped while
// its file was coming is not replayed.
void MixerAudio::arrived(const std::string& file) {
    if (musicWanted_ && !music_ && file == musicFile_) playBackgroundMusic(file, musicLoops_);
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicWanted_ = true;
    musicLoops_ = loop;
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    // Wanted still: it starts when its file has come.
    if (stillComing(file)) return;
    std::string path = resolve_(file);
    SDL_RWops* rw = path.empty() ? nullptr : openRegularRW(path, kMaxSoundFileBytes);
    // The argument 1 hands rw to the mixer, which closes it.
    if (!rw || !(music_ = Mix_LoadMUS_RW(rw, 1))) {
        if (std::find(missing_.begin(), missing_.end(), file) == missing_.end()) {
            missing_.push_back(file);
            log("audio: cannot play music %s", file.c_str());
        }
        musicWanted_ = false;
        return;
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // Loop counts differ between the two calls: here 1 means one play, while for Mix_PlayChannel 0
    // does; -1 repeats endlessly in both.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::stopBackgroundMusic() {
    musicWanted_ = false;
    if (open_) Mix_HaltMusic();
}

bool MixerAudio::isBackgroundMusicPlaying() const {
    // Without a device, requested music counts as playing until it is stopped, even when it was
    // not meant to loop.
    if (!open_) return musicWanted_;
    return Mix_PlayingMusic() != 0;
}

void MixerAudio::setBackgroundMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

// A cached null is returned like any other entry, so a failed file is not tried again.
Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    // Silent this once, and not remembered as missing.
    if (stillComing(file)) return nullptr;
    std::string path = resolve_(file);
    SDL_RWops* rw = path.empty() ? nullptr : openRegularRW(path, kMaxSoundFileBytes);
    if (rw) c = Mix_LoadWAV_RW(rw, 1);
    if (!c) log("audio: cannot play effect %s", file.c_str());
    // A missing sound is remembered as missing, so it logs once.
    chunks_[file] = c;
    return c;
}

void MixerAudio::applyChannelVolume(int ch) {
    // The two levels multiply: gain 0.5 with effects volume 0.5 gives 0.25, or 32 of 128.
    Mix_Volume(ch, mixVolume(channels_[ch].gain * effectsVolume_));
}

// Returns a fresh id even when nothing sounds; stopping such an id is harmless.
unsigned MixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // ids are never 0
    if (!open_) return id;
    Mix_Chunk* c = chunk(file);
    if (!c) return id;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= (int)channels_.size()) return id;  // every channel busy: dropped
    channels_[ch] = {id, std::clamp(gain, 0.0f, 1.0f)};
    applyChannelVolume(ch);
    // Pan -1 (left) .. 1 (right); the centre leaves both sides at full level.
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan is lowered: pan 0.5 gives left 128, right 255.
    Uint8 left = (Uint8)std::lround(255 * std::min(1.0f, 1 - p));
    Uint8 right = (Uint8)std::lround(255 * std::min(1.0f, 1 + p));
    Mix_SetPanning(ch, left, right);
    return id;
}

void MixerAudio::stopEffect(unsigned id) {
    // Id 0 marks a channel entry without an effect, so it must not be searched for.
    if (!open_ || id == 0) return;
    for (size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].id == id) {
            // A channel reused by a later effect carries that effect's id, so stale ids stop nothing.
            if (Mix_Playing((int)ch)) Mix_HaltChannel((int)ch);
            channels_[ch].id = 0;
        }
}

void MixerAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& c : channels_) c.id = 0;
}

void MixerAudio::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (!open_) return;
    for (size_t ch = 0; ch < channels_.size(); ++ch) applyChannelVolume((int)ch);
}

std::vector<unsigned> MixerAudio::playingEffects() const {
    std::vector<unsigned> out;
    if (!open_) return out;
    // An effect that ends by itself leaves its id in the entry, hence the Mix_Playing check. Ids
    // come in channel order, not starting order.
    for (size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].id && Mix_Playing((int)ch)) out.push_back(channels_[ch].id);
    return out;
}

} // namespace stage
