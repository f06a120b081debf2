#pragma once
// The AudioEngine over SDL_mixer: one music stream and a pool of effect channels. Files are resolved
// through the content search path. SDL_mixer is one per process: keep one engine at a time. When no audio device can be opened the engine keeps its state (ids,
// volumes, what would be playing) and stays silent, so the game behaves the same.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "../Arrivals.h"
#include "../Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace stage {

class MixerAudio : public AudioEngine {
public:
    // Maps a content file name to a path (empty when it does not exist).
    using Resolver = std::function<std::string(const std::string& file)>;
    // The pack's files still coming (null: every file is there).
    using Arrivals = std::function<ContentArrivals*()>;
    // `resolve` is the content search path and `arrivals` the pack's arrivals (Director::contentResolver()
    // and contentArrivals()).
    static constexpr int kChannels = 32;
    explicit MixerAudio(Resolver resolve, int channels = kChannels, Arrivals arrivals = {});
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    // True when an audio device is open.
    bool isOpen() const { return open_; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float v) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    // Pitch is accepted for the interface and ignored: every sound in this game plays at pitch 1.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return effectsVolume_; }
    void end() override;
    void arrived(const std::string& file) override;

    // The id sounding on each busy channel (for tests).
    std::vector<unsigned> playingEffects() const;
    const std::string& musicFile() const { return musicFile_; }

private:
    Mix_Chunk* chunk(const std::string& file);
    // True (and the file asked for) while it is a file of the pack still coming.
    bool stillComing(const std::string& file) const;
    void applyChannelVolume(int channel);

    Resolver resolve_;
    Arrivals arrivals_;
    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    bool musicWanted_ = false, musicLoops_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned nextId_ = 1;
    struct Channel {
        unsigned id = 0;
        float gain = 1;
    };
    std::vector<Channel> channels_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> missing_;
};

} // namespace stage
