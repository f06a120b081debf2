#pragma once
// The audio engine interface and its silent and recording backends (the SDL_mixer one is in media/sdl,
// installed by the hosts that play sound). Effect ids are never 0.
#include <cstdint>
#include <string>
#include <vector>

namespace stage {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual float backgroundMusicVolume() const = 0;
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                                float gain = 1) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float effectsVolume() const = 0;
    virtual void end() {}
    // A sound file that was still coming (Arrivals.h) is there now: music asked for meanwhile starts.
    virtual void arrived(const std::string&) {}
};

class SilentAudio : public AudioEngine {
public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return playing_; }
    void setBackgroundMusicVolume(float v) override { musicVolume_ = v; }
    float backgroundMusicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    float effectsVolume() const override { return effectsVolume_; }

protected:
    std::string music_;
    bool playing_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned nextId_ = 1;
};

// Keeps every call in order with its arguments, and the state a real engine would have.
class RecordingAudio : public SilentAudio {
public:
    struct Call {
        std::string op;    // "playMusic", "stopMusic", "musicVolume", "playEffect", "stopEffect",
                           // "stopAll", "effectsVolume"
        std::string file;  // for play calls, and stopEffect (the effect's file)
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1, value = 0;
        unsigned id = 0;
    };
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    const std::vector<Call>& calls() const { return calls_; }
    // Hands over the calls since the last take.
    std::vector<Call> take();
    const std::string& musicFile() const { return music_; }
    // Effects still sounding (looping ones not stopped), by id.
    std::vector<std::pair<unsigned, std::string>> activeLoops() const;

private:
    std::vector<Call> calls_;
    std::vector<std::pair<unsigned, std::string>> loops_;
    std::vector<std::pair<unsigned, std::string>> effects_;
};

} // namespace stage
