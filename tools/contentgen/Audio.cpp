// Sounds of the pack, synthesised: bright, soft effects from sine and triangle tones with short
// envelopes, inharmonic bells, rising sparkles, swishes and a cheer from filtered noise, and two
// looping pop tunes. Everything is mono 44.1 kHz, peaks at -1.5 dBFS, encoded as constant-rate MP3.

#include "Pack.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace contentgen {

namespace {

// Synthesis, encoder input and encoder output share this rate, so nothing is resampled; 0.5 s is
// 22050 samples.
constexpr int rate = 44100;

enum class Wave { Sine, Triangle };

// Deterministic noise source (xorshift), one per sound.
struct Noise {
    uint32_t state;
    // A xorshift state of zero would stay zero for good, so seed 0 becomes 1.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 2^32 - 1, so dividing by 2^31 and taking 1 gives values
        // strictly between -1 and 1.
        return double(state) / 2147483648.0 - 1.0;
    }
};

// Equal temperament with note 69 at 440 Hz: twelve notes up doubles the frequency, so 81 gives 880
// Hz. Fractional notes work too.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The phase counts cycles, not radians. The triangle starts at its lowest point: phase 0 gives -1,
// 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again. The sine starts at 0, so the two shapes are a
// quarter cycle apart.
double osc(Wave w, double phase) {
    if (w == Wave::Sine) return std::sin(2 * M_PI * phase);
    const double f = phase - std::floor(phase);
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

// A mono mixing buffer of fixed length. The tone and noise methods add into it through add, so
// layers may overlap in any order; finish comes last, because it fades and scales the sum.
struct Track {
    std::vector<float> s;
    bool wrap = false; // loops: tails that run past the end continue at the start

    explicit Track(double seconds, bool loops = false) : s(size_t(seconds * rate), 0.f), wrap(loops) {}

    void add(long i, double v) {
        const long n = long(s.size());
        // The second modulo brings negative positions into range: with n = 100, -1 becomes 99 and
        // 103 becomes 3. The length must not be zero here. Without wrap, samples outside the track
        // are dropped, so a tone that is too long is simply cut.
        if (wrap) i = ((i % n) + n) % n;
        else if (i < 0 || i >= n) return;
        s[size_t(i)] += float(v);
    }

    // A tone gliding from f0 to f1, with a linear attack and an exponential decay that ends at zero.
    void tone(double t0, double dur, double f0, double f1, double amp, Wave w = Wave::Sine, double attack = 0.005,
              double decay = 4.0, double vibrato = 0) {
        const long start = long(t0 * rate), n = long(dur * rate);
        double phase = 0;
        for (long k = 0; k < n; ++k) {
            const double t = double(k) / rate, x = double(k) / n;
            // The glide is geometric, so equal times cover equal musical intervals: from 300 to
            // 900 Hz the midpoint is about 520 Hz, not 600. Both frequencies must be above zero.
            // Vibrato sways the pitch 5.5 times a second by the given fraction.
            const double f = f0 * std::pow(f1 / f0, x) * (1 + vibrato * std::sin(2 * M_PI * 5.5 * t));
            // The phase is summed sample by sample because the frequency changes; computing it
            // from the time and the current frequency would bend the glide away from f0 and f1.
            phase += f / rate;
            // The decay is measured against the duration, so one decay value gives about the same
            // shape to short and long tones. With decay 4 the exponential alone would still be
            // near 0.018 at the end, and the factor below takes that away.
            double env = t < attack ? t / attack : std::exp(-decay * (t - attack) / dur);
            env *= 1 - x * x * x; // always lands on zero
            add(start + k, amp * env * osc(w, phase));
        }
    }

    // A bell: a few inharmonic partials, the higher ones dying sooner.
    void bell(double t0, double f, double dur, double amp) {
        // The partials lie at 1, 2.76 and 5.4 times f and last for all, 70% and 40% of dur, so the
        // sound grows plainer as it rings out. Their peaks can add up to more than amp, which
        // finish evens out.
        tone(t0, dur, f, f, amp, Wave::Sine, 0.002, 5);
        tone(t0, dur * 0.7, f * 2.76, f * 2.76, amp * 0.45, Wave::Sine, 0.002, 7);
        tone(t0, dur * 0.4, f * 5.4, f * 5.4, amp * 0.2, Wave::Sine, 0.001, 9);
    }

    // Band-limited noise with a swell-and-fall envelope (peak at `peak` of the duration).
    void noise(double t0, double dur, double amp, double low, double high, double peak, uint32_t seed) {
        Noise rng(seed);
        const long start = long(t0 * rate), n = long(dur * rate);
        // Coefficients of one-pole filters: the nearer to 1, the slower the filter follows its
        // input. The one named aLow is set by the upper limit `high`, and aHigh by the lower limit
        // `low`.
        const double aLow = std::exp(-2 * M_PI * high / rate);  // low-pass at `high`
        const double aHigh = std::exp(-2 * M_PI * low / rate);  // high-pass at `low`
        double lp = 0, hpState = 0;
        for (long k = 0; k < n; ++k) {
            const double x = double(k) / n;
            lp = (1 - aLow) * rng.next() + aLow * lp;
            hpState = (1 - aHigh) * lp + aHigh * hpState;
            // Taking the slow part away from the low-passed signal leaves what lies between the
            // two limits.
            const double band = lp - hpState;
            // A linear rise, then a squared fall. With peak 0.2, a tenth of the way in gives 0.5,
            // and six tenths gives (0.4 / 0.8) squared, or 0.25.
            const double env = x < peak ? x / peak : std::pow((1 - x) / (1 - peak), 2);
            // The factor 3 sets how loud noise is beside the tones of the same track; the final
            // level comes from finish.
            add(start + k, amp * env * band * 3);
        }
    }

    void arpeggio(double t0, const std::vector<double>& notes, double step, double len, double amp, Wave w = Wave::Triangle) {
        // Notes start `step` apart and each lasts `len`, so they ring over one another when len is
        // longer than step.
        for (size_t i = 0; i < notes.size(); ++i) tone(t0 + step * double(i), len, midi(notes[i]), midi(notes[i]), amp, w, 0.003, 4);
    }

    // Scales the peak to -1.5 dBFS and, for loops, eases the two ends so the join never clicks.
    std::vector<float> finish(double edgeFade = 0.004) {
        // The cap at half the length keeps the two fades from overlapping in a very short track.
        // At 44.1 kHz, 0.004 s is 176 samples and 0.001 s is 44.
        const long n = long(s.size()), fade = std::min<long>(long(edgeFade * rate), n / 2);
        // The first and last samples become exactly zero. The fade comes before the peak is
        // measured, so a peak near an edge cannot leave the result below the target.
        for (long k = 0; k < fade; ++k) {
            const float g = float(k) / float(fade);
            s[size_t(k)] *= g;
            s[size_t(n - 1 - k)] *= g;
        }
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        // -1.5 dB as a factor is about 0.841. As the whole track is scaled to it, the amplitudes
        // given to tones and noises matter only relative to one another.
        const float target = float(std::pow(10.0, -1.5 / 20));
        // A silent track is returned as it is, since there is no peak to divide by.
        if (peak > 0) {
            for (float& v : s) v *= target / peak;
        }
        // Returns a copy, but the track itself has been faded and scaled too, so a second call
        // would fade the edges again.
        return s;
    }
};

// Encodes mono samples in the range -1 to 1. A failure throws, after closing the encoder if there
// is one, so callers never get a partial stream.
std::vector<uint8_t> encodeMp3(const std::vector<float>& pcm, int kbps) {
    static std::mutex setup; // LAME fills shared tables while it is set up
    lame_global_flags* g = nullptr;
    {
        // The lock covers only the setup block; the encoding below runs outside it, so several
        // sounds can be encoded at once.
        std::lock_guard<std::mutex> lock(setup);
        g = lame_init();
        if (!g) throw std::runtime_error("LAME could not start");
        lame_set_in_samplerate(g, rate);
        lame_set_out_samplerate(g, rate);
        lame_set_num_channels(g, 1);
        lame_set_mode(g, MONO);
        lame_set_VBR(g, vbr_off);
        lame_set_brate(g, kbps);
        lame_set_quality(g, 3);
        // No information frame is written ahead of the sound, and the next call keeps ID3 tags
        // out, so the output holds audio frames only.
        lame_set_bWriteVbrTag(g, 0);
        lame_set_write_id3tag_automatic(g, 0);
        if (lame_init_params(g) < 0) {
            lame_close(g);
            throw std::runtime_error("LAME rejected its settings");
        }
    }
    // LAME's worst case for one call is 1.25 bytes a sample plus 7200; the second 7200 leaves room
    // for the flush. One second of sound gets 55125 + 14400 = 69525 bytes.
    std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200 * 2);
    // The same samples are passed for both sides, as the call takes two channels even for a mono
    // encoder.
    int n = lame_encode_buffer_ieee_float(g, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    if (n < 0) {
        lame_close(g);
        throw std::runtime_error("LAME failed to encode");
    }
    // The encoder holds back samples until a frame is full, so without the flush the end of the
    // sound would be missing. It writes right after the first n bytes.
    const int tail = lame_encode_flush(g, out.data() + n, int(out.size()) - n);
    // Closed before the flush result is checked, so both outcomes release it.
    lame_close(g);
    if (tail < 0) throw std::runtime_error("LAME failed to flush");
    out.resize(size_t(n + tail));
    return out;
}

// Peak of the decoded stream: MP3 coding can push sharp noisy sounds above their input peak.
float decodedPeak(std::vector<uint8_t> bytes) {
    // The decoder keeps shared state, so one stream at a time; decoding is quick next to encoding.
    static std::mutex one;
    std::lock_guard<std::mutex> lock(one);
    hip_t hip = hip_decode_init();
    // Room for 64 frames of 1152 samples. At 96 kbps a frame takes about 313 bytes, so the 1024
    // bytes fed at a time complete only a few.
    std::vector<short> left(1152 * 64), right(left.size());
    float peak = 0;
    auto take = [&](int n) {
        for (int i = 0; i < n; ++i) peak = std::max(peak, std::fabs(left[size_t(i)] / 32768.0f));
    };
    for (size_t pos = 0; pos < bytes.size(); pos += 1024) {
        // The decoder gives 0 samples while it waits for the rest of a frame, and take then
        // changes nothing. 16-bit output cannot read above 1.0, so a clipped stream shows a peak
        // of about 1, however far it overshot.
        take(hip_decode(hip, bytes.data() + pos, std::min<size_t>(1024, bytes.size() - pos), left.data(), right.data()));
    }
    // A call with no new bytes draws out frames that are still buffered, until none are left.
    for (int n; (n = hip_decode(hip, bytes.data(), 0, left.data(), right.data())) > 0;) take(n);
    hip_decode_exit(hip);
    return peak;
}

// Encodes, then scales down and encodes again until the decoded peak is at most -1.5 dBFS.
std::vector<uint8_t> encodeWithin(std::vector<float> pcm, int kbps, bool loops) {
    // One-shot sounds get a little silence at the end so that every decoder plays their last frame.
    if (!loops) pcm.resize(pcm.size() + rate / 16, 0.f);
    const float limit = float(std::pow(10.0, -1.5 / 20));
    std::vector<uint8_t> bytes = encodeMp3(pcm, kbps);
    // At most six further encodings, which bounds the work for one sound; the sixth is returned
    // without being measured.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const float peak = decodedPeak(bytes);
        if (peak <= limit) break;
        // Aims 3% under the limit, because the new encoding overshoots slightly differently. A
        // peak of 0.9 gives 0.97 * 0.841 / 0.9, or about 0.907. The scaling builds up over the
        // attempts, as pcm keeps it.
        for (float& v : pcm) v *= 0.97f * limit / peak;
        bytes = encodeMp3(pcm, kbps);
    }
    return bytes;
}

// ---- effects ----

using Synth = std::function<std::vector<float>()>;

// One sound and the recipe for it. Entries that stop after the recipe are one-shots at 96 kbps.
// `loops` decides whether encodeWithin adds end silence, so it must agree with the flag given to
// the Track inside the recipe, or the loop would have a gap.
struct Effect {
    const char* name;
    Synth make;
    bool loops = false;
    int kbps = 96;
};

std::vector<float> blip(double dur, double f0, double f1, Wave w, double amp = 0.8) {
    // The extra 0.02 s keeps the end fade in silence, clear of the tone.
    Track t(dur + 0.02);
    t.tone(0, dur, f0, f1, amp, w, 0.002, 5);
    return t.finish(0.001);
}

std::vector<float> sparkle(double dur, const std::vector<double>& notes, double step, uint32_t seed) {
    Track t(dur);
    t.arpeggio(0, notes, step, std::min(0.35, dur * 0.6), 0.5, Wave::Sine);
    // The quieter second layer plays the same notes half a step later, filling the gaps between
    // those of the first.
    t.arpeggio(step * 0.5, notes, step, std::min(0.25, dur * 0.5), 0.18, Wave::Triangle);
    t.noise(0, dur * 0.8, 0.12, 5000, 12000, 0.2, seed);
    return t.finish(0.001);
}

std::vector<float> swish(double dur, bool rising, uint32_t seed) {
    Track t(dur);
    // A rising swish swells late, at 70% of its length, in a lower band; a falling one peaks at
    // 30% in a higher band. The sine below glides the same way.
    t.noise(0, dur, 0.9, rising ? 700 : 1500, rising ? 4000 : 6000, rising ? 0.7 : 0.3, seed);
    t.tone(0, dur, rising ? 300 : 900, rising ? 900 : 300, 0.25, Wave::Sine, 0.02, 2);
    return t.finish(0.001);
}

// Builds recipes only; no sound is made until one is called. Each makes its own Track and uses
// fixed seeds, so the result does not depend on which recipes ran before.
std::vector<Effect> effects() {
    std::vector<Effect> e;
    // Taps and buttons.
    e.push_back({"TapSFX2.mp3", [] { return blip(0.07, 900, 650, Wave::Sine); }});
    e.push_back({"TapSFX3.mp3", [] { return blip(0.08, 1046.5, 1046.5, Wave::Triangle); }});
    e.push_back({"TapSFX9.mp3", [] {
                     Track t(0.16);
                     t.tone(0, 0.07, 784, 784, 0.6, Wave::Triangle);
                     // Starts 10 ms before the first note ends, so there is no gap between them.
                     t.tone(0.06, 0.09, 1175, 1175, 0.6, Wave::Triangle);
                     return t.finish(0.001);
                 }});
    e.push_back({"BtnPress.mp3", [] {
                     Track t(0.08);
                     t.tone(0, 0.06, 620, 300, 0.8, Wave::Sine, 0.001, 6);
                     t.noise(0, 0.02, 0.3, 2000, 8000, 0.1, 11);
                     return t.finish(0.001);
                 }});
    e.push_back({"TapSFX4.mp3", [] { return blip(0.09, 700, 1050, Wave::Sine); }});
    e.push_back({"TapSFX5.mp3", [] {
                     Track t(0.14);
                     t.tone(0, 0.12, midi(72), midi(72), 0.5, Wave::Triangle);
                     t.tone(0, 0.12, midi(76), midi(76), 0.4, Wave::Sine);
                     return t.finish(0.001);
                 }});
    e.push_back({"TapSFX11.mp3", [] {
                     Track t(0.14);
                     t.tone(0, 0.06, midi(88), midi(88), 0.5, Wave::Triangle);
                     t.tone(0.05, 0.08, midi(93), midi(93), 0.5, Wave::Triangle);
                     return t.finish(0.001);
                 }});
    // The third note starts at 0.11 s and lasts min(0.35, 0.18) s, so it ends at 0.29 s, just
    // inside the 0.3 s track.
    e.push_back({"TapSFX13.mp3", [] { return sparkle(0.3, {79, 84, 88}, 0.055, 13); }});
    e.push_back({"Tap Button.mp3", [] { return blip(0.08, 988, 880, Wave::Sine); }});
    e.push_back({"button_sound.mp3", [] { return blip(0.11, 660, 990, Wave::Triangle, 0.7); }});
    e.push_back({"click_btn.mp3", [] {
                     Track t(0.05);
                     t.tone(0, 0.035, 2000, 1400, 0.6, Wave::Sine, 0.0005, 8);
                     t.noise(0, 0.015, 0.25, 3000, 9000, 0.1, 21);
                     return t.finish(0.0005);
                 }});
    e.push_back({"chat.mp3", [] {
                     Track t(0.24);
                     t.tone(0, 0.08, 1200, 1350, 0.6, Wave::Sine);
                     t.tone(0.11, 0.1, 1500, 1700, 0.6, Wave::Sine);
                     return t.finish(0.001);
                 }});
    // Popups and panels.
    e.push_back({"pop up Window open.mp3", [] {
                     Track t(0.28);
                     t.tone(0, 0.2, 320, 900, 0.7, Wave::Sine, 0.005, 2);
                     t.tone(0.12, 0.15, midi(88), midi(88), 0.25, Wave::Triangle);
                     return t.finish(0.001);
                 }});
    e.push_back({"pop up Window close.mp3", [] {
                     Track t(0.24);
                     t.tone(0, 0.2, 900, 300, 0.7, Wave::Sine, 0.003, 3); // a pop: falling sine sweep
                     return t.finish(0.001);
                 }});
    e.push_back({"Panel Entry.mp3", [] { return swish(0.38, true, 31); }});
    e.push_back({"Panel Exit.mp3", [] { return swish(0.36, false, 32); }});
    e.push_back({"Tool Entry & Exit 1.mp3", [] { return swish(0.26, true, 33); }});
    e.push_back({"PageMoveSFX.mp3", [] {
                     Track t(0.3);
                     t.noise(0, 0.28, 0.9, 1200, 7000, 0.35, 41);
                     return t.finish(0.001);
                 }});
    e.push_back({"TapCardFlip.mp3", [] {
                     Track t(0.16);
                     t.noise(0, 0.04, 0.9, 1500, 9000, 0.15, 42);
                     // The second burst begins 20 ms after the first has ended, so the flip is
                     // heard as two separate flicks.
                     t.noise(0.06, 0.05, 0.7, 1000, 7000, 0.15, 43);
                     t.tone(0.06, 0.06, 500, 350, 0.3, Wave::Sine);
                     return t.finish(0.0005);
                 }});
    // Sparkles and rewards.
    e.push_back({"particle 1.mp3", [] { return sparkle(0.4, {84, 88, 91, 96}, 0.045, 51); }});
    e.push_back({"Sparkle_4.mp3", [] { return sparkle(0.7, {79, 83, 86, 91, 95, 98}, 0.06, 52); }});
    e.push_back({"Sparkle_5.mp3", [] { return sparkle(0.9, {84, 91, 88, 96, 93, 100, 96}, 0.07, 53); }});
    e.push_back({"Sparkle_WinSFX.mp3", [] {
                     Track t(1.4);
                     t.arpeggio(0, {72, 76, 79, 84, 88, 91, 96}, 0.06, 0.5, 0.4, Wave::Triangle);
                     // Enters at 0.42 s, the next 0.06 s step after the seven notes, so the bell
                     // carries on the run.
                     t.bell(0.42, midi(96), 0.9, 0.35);
                     t.noise(0, 1.2, 0.1, 6000, 14000, 0.3, 54);
                     return t.finish(0.001);
                 }});
    e.push_back({"CoinBonus.mp3", [] { // coin: two quick high notes
                     Track t(0.4);
                     t.tone(0, 0.08, midi(83), midi(83), 0.5, Wave::Triangle, 0.001, 2);
                     t.tone(0.07, 0.3, midi(88), midi(88), 0.5, Wave::Triangle, 0.001, 4);
                     return t.finish(0.001);
                 }});
    e.push_back({"BonuseSFX.mp3", [] {
                     Track t(0.6);
                     t.tone(0, 0.35, midi(72), midi(84), 0.4, Wave::Sine, 0.01, 1);
                     t.bell(0.25, midi(91), 0.35, 0.35);
                     return t.finish(0.001);
                 }});
    e.push_back({"ScoreCount.mp3", [] { return blip(0.07, 1250, 1500, Wave::Triangle, 0.6); }});
    e.push_back({"EntrySFX.mp3", [] {
                     Track t(0.55);
                     t.noise(0, 0.3, 0.5, 900, 5000, 0.7, 61);
                     t.bell(0.2, midi(86), 0.35, 0.4);
                     return t.finish(0.001);
                 }});
    e.push_back({"NewEntrySFX.mp3", [] { return sparkle(0.8, {72, 76, 79, 83, 86, 91}, 0.07, 62); }});
    e.push_back({"LevelIncreaseSFX.mp3", [] {
                     Track t(1.1);
                     t.arpeggio(0, {72, 76, 79, 84}, 0.1, 0.4, 0.45, Wave::Triangle);
                     t.bell(0.4, midi(88), 0.7, 0.35);
                     return t.finish(0.001);
                 }});
    e.push_back({"LvlFinishSFX_1.mp3", [] { // a bright win jingle
                     Track t(1.6);
                     t.arpeggio(0, {72, 76, 79}, 0.12, 0.3, 0.4, Wave::Triangle);
                     // The three notes lead in at 0, 0.12 and 0.24 s, and the full chord lands on
                     // the next step, 0.36 s.
                     for (double n : {72.0, 76.0, 79.0, 84.0}) t.tone(0.36, 1.1, midi(n), midi(n), 0.22, Wave::Triangle, 0.01, 3);
                     t.bell(0.36, midi(96), 1.0, 0.25);
                     return t.finish(0.001);
                 }});
    e.push_back({"LvlFinishSFX_2.mp3", [] { // soft and kind after a lost battle
                     Track t(1.4);
                     t.arpeggio(0, {79, 76, 72}, 0.16, 0.35, 0.4, Wave::Triangle);
                     for (double n : {65.0, 69.0, 72.0}) t.tone(0.48, 0.85, midi(n), midi(n), 0.2, Wave::Sine, 0.02, 3);
                     return t.finish(0.001);
                 }});
    e.push_back({"TimeUPSound.mp3", [] {
                     Track t(1.0);
                     t.arpeggio(0, {84, 79, 76}, 0.15, 0.25, 0.45, Wave::Triangle);
                     t.bell(0.45, midi(72), 0.55, 0.5);
                     return t.finish(0.001);
                 }});
    e.push_back({"cheer.mp3", [] { // filtered noise swelling and falling, with a few rising voices
                     Track t(2.6);
                     t.noise(0, 2.6, 0.9, 400, 3500, 0.35, 71);
                     t.noise(0.1, 2.2, 0.4, 1500, 6000, 0.3, 72);
                     Noise rng(73);
                     for (int i = 0; i < 9; ++i) {
                         // next() + 1 lies between 0 and 2, so the voices start between 420 and
                         // 860 Hz; each then glides up by half its frequency again.
                         const double start = 0.1 + 0.12 * i, f = 420 + 220 * (rng.next() + 1);
                         t.tone(start, 0.6, f, f * 1.5, 0.06, Wave::Triangle, 0.05, 1.5, 0.02);
                     }
                     return t.finish(0.01);
                 }});
    // Loops: their tails wrap round, so the end runs straight into the start.
    e.push_back({"BellSfx.mp3", [] {
                     // Two strokes, one second apart in a two-second loop, so the beat stays even
                     // across the join.
                     Track t(2.0, true);
                     t.bell(0, midi(91), 0.9, 0.5);
                     t.bell(1.0, midi(86), 0.9, 0.4);
                     return t.finish(0.0005);
                 }, true});
    e.push_back({"TimeCountDownSFX.mp3", [] {
                     Track t(1.0, true);
                     t.tone(0, 0.05, 1800, 1700, 0.6, Wave::Sine, 0.0005, 6);
                     t.tone(0.5, 0.05, 1300, 1250, 0.5, Wave::Sine, 0.0005, 6);
                     return t.finish(0.0005);
                 }, true});
    e.push_back({"SpineSFX.mp3", [] {
                     Track t(0.8, true);
                     for (int i = 0; i < 8; ++i) {
                         // Eight clicks 0.1 s apart fill the 0.8 s exactly, so the rhythm survives
                         // the join. Their starting pitch climbs 2400, 2460, 2520, 2580 Hz, twice
                         // over.
                         t.tone(0.1 * i, 0.03, 2400 + 60 * (i % 4), 2000, 0.5, Wave::Sine, 0.0005, 6);
                         t.noise(0.1 * i, 0.02, 0.15, 3000, 9000, 0.1, uint32_t(80 + i));
                     }
                     return t.finish(0.0005);
                 }, true});
    e.push_back({"CoinAdSFX.mp3", [] {
                     Track t(0.48, true);
                     for (int i = 0; i < 4; ++i) {
                         t.tone(0.12 * i, 0.05, midi(88 + (i % 2) * 3), midi(88 + (i % 2) * 3), 0.45, Wave::Triangle, 0.001, 3);
                     }
                     return t.finish(0.0005);
                 }, true});
    return e;
}

// ---- music ----

// A chord as three semitone offsets from the tonic.
std::vector<int> triad(int root, bool minor) { return {root, root + (minor ? 3 : 4), root + 7}; }

// Writes drums, bass, chords and melody bar by bar into one looping track. `key` is the tonic as a
// note number, and the progression, which must not be empty, holds semitone offsets with a minor
// flag and repeats as often as the bars need. At 110 bpm a bar lasts 2.18 s.
std::vector<float> music(double bpm, int key, const std::vector<std::pair<int, bool>>& progression, int bars, uint32_t seed) {
    const double beat = 60.0 / bpm, bar = 4 * beat;
    Track t(bars * bar, true);
    Noise rng(seed);
    const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
    // A two-bar melody rhythm (in eighths), varied every second phrase.
    const int rhythmA[16] = {1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0};
    const int rhythmB[16] = {1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0};
    int degree = 4; // current melody scale degree (0-based, can run above 7)
    for (int b = 0; b < bars; ++b) {
        const auto [root, minor] = progression[size_t(b) % progression.size()];
        const double t0 = b * bar;
        const std::vector<int> ch = triad(root, minor);
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on eighths.
        for (int q = 0; q < 4; ++q) {
            const double tq = t0 + q * beat;
            if (q % 2 == 0) t.tone(tq, 0.18, 130, 45, 0.55, Wave::Sine, 0.001, 4);
            else {
                // The seed changes with each bar and beat, so the snare hits are not exact copies,
                // yet every run gives the same tune.
                t.noise(tq, 0.14, 0.28, 900, 6000, 0.05, uint32_t(seed + b * 4 + q));
                t.tone(tq, 0.08, 220, 180, 0.12, Wave::Sine, 0.001, 5);
            }
            for (int h = 0; h < 2; ++h) t.noise(tq + h * beat / 2, 0.035, 0.07, 7000, 14000, 0.05, uint32_t(seed * 7 + b * 8 + q * 2 + h));
        }
        // Bass: root on the beat, fifth on the "and" of 2 and 4.
        for (int q = 0; q < 4; ++q) {
            // q counts from zero, so the root falls on beats 1 and 3 and the fifth on beats 2 and
            // 4. With key 60 and root 7 the notes are 43 and 50.
            const int n = key - 24 + (q % 2 ? ch[2] : ch[0]);
            t.tone(t0 + q * beat, beat * 0.9, midi(n), midi(n), 0.3, Wave::Triangle, 0.005, 3);
        }
        // Chords: off-beat stabs.
        for (int q = 0; q < 4; ++q) {
            for (int n : ch) t.tone(t0 + q * beat + beat / 2, beat * 0.45, midi(key + n), midi(key + n), 0.07, Wave::Sine, 0.004, 3);
        }
        // Melody: chord tones on strong eighths, steps between.
        const int* rhythm = (b / 4) % 2 ? rhythmB : rhythmA;
        for (int e8 = 0; e8 < 8; ++e8) {
            if (!rhythm[(b % 2) * 8 + e8]) continue;
            const double te = t0 + e8 * beat / 2;
            if (e8 % 2 == 0) {
                // Nearest chord tone to where the melody is.
                int best = degree, bestDist = 99;
                // Degrees 2 to 11 are the melody's range. Degree 9 is scale[2] plus an octave, 16
                // semitones above the tonic.
                for (int d = 2; d <= 11; ++d) {
                    const int semis = scale[d % 7] + 12 * (d / 7);
                    // Chord notes can lie above the octave, so both forms are compared: the minor
                    // chord on 9 is {9, 12, 16}, and a tonic of 0 is found only as 12.
                    const bool inChord = std::find(ch.begin(), ch.end(), semis % 12) != ch.end() ||
                                         std::find(ch.begin(), ch.end(), semis % 12 + 12) != ch.end();
                    // A strict comparison, so the lower degree wins a tie: from 4, over the chord
                    // {5, 9, 12}, degrees 3 and 5 are equally near and 3 is taken.
                    if (inChord && std::abs(d - degree) < bestDist) {
                        best = d;
                        bestDist = std::abs(d - degree);
                    }
                }
                degree = best;
            } else {
                degree += rng.next() > 0 ? 1 : -1;
                // A step beyond either end of the range repeats the note instead.
                degree = std::clamp(degree, 2, 11);
            }
            const int semis = scale[degree % 7] + 12 * (degree / 7);
            // A note fills half a beat when another follows on the next eighth, and nearly a whole
            // beat when a rest does.
            const double len = beat * (rhythm[(b % 2) * 8 + (e8 + 1) % 8] ? 0.5 : 0.95);
            t.tone(te, len, midi(key + 12 + semis), midi(key + 12 + semis), 0.2, Wave::Triangle, 0.01, 2.5, 0.004);
        }
    }
    return t.finish(0.008);
}

} // namespace

// Lists the work without doing it: synthesis and encoding happen when a job's function is called.
std::vector<Job> soundJobs() {
    std::vector<Job> jobs;
    for (const Effect& e : effects()) {
        // The recipe and its settings are copied into the job, because the list from effects() is
        // gone once this loop ends.
        Synth make = e.make;
        const int kbps = e.kbps;
        const bool loops = e.loops;
        jobs.push_back({e.name, [make, kbps, loops] { return Product{encodeWithin(make(), kbps, loops), false, {}}; }, true, 2});
    }
    // Menu music: C major, I-V-vi-IV at 110 bpm, 16 bars (about 35 s).
    jobs.push_back({"BGMusic.mp3",
                    [] { return Product{encodeWithin(music(110, 60, {{0, false}, {7, false}, {9, true}, {5, false}}, 16, 101), 112, true), false, {}}; },
                    true, 60});
    // Dressing-room music: F major, I-vi-IV-V at 118 bpm, 16 bars (about 33 s).
    jobs.push_back({"BG.mp3",
                    [] { return Product{encodeWithin(music(118, 65, {{0, false}, {9, true}, {5, false}, {7, false}}, 16, 202), 112, true), false, {}}; },
                    true, 60});
    return jobs;
}

} // namespace contentgen
