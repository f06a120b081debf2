// The silent and recording audio backends. Both keep the state a real engine reports (music playing,
// volumes, fresh effect ids), so game code behaves the same with or without sound.
#include "Audio.h"

#include <algorithm>

namespace stage {

namespace {
// Ids wrap past 2^32 - 1 back to 1: 0 means "no effect" to callers.
unsigned nextEffectId(unsigned& next) {
    unsigned id = next++;
    if (next == 0) next = 1;
    return id;
}
} // namespace

void SilentAudio::playBackgroundMusic(const std::string& file, bool) {
    music_ = file;
    playing_ = true;
}

void SilentAudio::stopBackgroundMusic() {
    playing_ = false;
}

unsigned SilentAudio::playEffect(const std::string&, bool, float, float, float) {
    return nextEffectId(nextId_);
}

// ---- RecordingAudio

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    SilentAudio::playBackgroundMusic(file, loop);
    Call c;
    c.op = "playMusic";
    c.file = file;
    c.loop = loop;
    calls_.push_back(c);
}

void RecordingAudio::stopBackgroundMusic() {
    SilentAudio::stopBackgroundMusic();
    Call c;
    c.op = "stopMusic";
    c.file = music_;
    calls_.push_back(c);
}

void RecordingAudio::setBackgroundMusicVolume(float v) {
    SilentAudio::setBackgroundMusicVolume(v);
    Call c;
    c.op = "musicVolume";
    c.value = v;
    calls_.push_back(c);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = SilentAudio::playEffect(file, loop, pitch, pan, gain);
    Call c;
    c.op = "playEffect";
    c.file = file;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    c.id = id;
    calls_.push_back(c);
    // Remembered so that stopEffect can name the file; long runs keep the most recent few thousand.
    if (effects_.size() >= 8192) effects_.erase(effects_.begin(), effects_.begin() + 4096);
    effects_.emplace_back(id, file);
    if (loop) loops_.emplace_back(id, file);
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    Call c;
    c.op = "stopEffect";
    c.id = id;
    auto byId = [id](const std::pair<unsigned, std::string>& e) { return e.first == id; };
    auto it = std::find_if(effects_.begin(), effects_.end(), byId);
    if (it != effects_.end()) c.file = it->second;
    calls_.push_back(c);
    loops_.erase(std::remove_if(loops_.begin(), loops_.end(), byId), loops_.end());
}

void RecordingAudio::stopAllEffects() {
    Call c;
    c.op = "stopAll";
    calls_.push_back(c);
    loops_.clear();
}

void RecordingAudio::setEffectsVolume(float v) {
    SilentAudio::setEffectsVolume(v);
    Call c;
    c.op = "effectsVolume";
    c.value = v;
    calls_.push_back(c);
}

std::vector<RecordingAudio::Call> RecordingAudio::take() {
    std::vector<Call> out;
    out.swap(calls_);
    return out;
}

std::vector<std::pair<unsigned, std::string>> RecordingAudio::activeLoops() const {
    return loops_;
}

} // namespace stage
