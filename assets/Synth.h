#pragma once
// A small synthesizer for the game's sound effects and music loops. A Synth is a buffer of float samples
// (mono, 22050 Hz unless told) that notes, glides, noise bursts and drums are mixed into; filters, echo and
// a small reverb then shape the whole buffer, and ToClip / ToLoop turn it into the engine's 16-bit clip.
// Everything is deterministic: noise comes from the synth's own seeded generator, never from the game's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Resources.h"

enum class Wave { Sine, Triangle, Square, Saw, Pulse, Noise };

// Attack, decay to the sustain level, hold while the note lasts, release after it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.08f;
    // Gain at `t` seconds into a note held for `length` seconds.
    float At(float t, float length) const;
    // A percussive shape: instant attack, exponential-looking fall over `decay`.
    static Envelope Pluck(float decay) { return {0.002f, decay, 0.0f, decay * 0.5f}; }
    static Envelope Pad(float attack, float release) { return {attack, 0.2f, 0.85f, release}; }
};

struct Voice {
    Wave wave = Wave::Sine;
    Envelope envelope;
    float pulseWidth = 0.5f;     // Pulse
    float detuneCents = 0;       // a second oscillator this many cents above, for width
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    float fmRatio = 0;           // frequency modulation: modulator at ratio x frequency ...
    float fmIndex = 0;           // ... with this depth, decaying with the envelope (bells, plucks)
    float cutoffHz = 0;          // a one-pole low-pass on the voice; 0 = none
    float harmonics = 0;         // Sine: add the 2nd and 3rd partials by this amount (organs, chimes)
};

enum class FilterKind { LowPass, HighPass, BandPass };

class Synth {
public:
    explicit Synth(float seconds, int sampleRate = 22050, uint64_t seed = 1);

    int SampleRate() const { return sampleRate_; }
    size_t Size() const { return samples_.size(); }
    float Seconds() const { return float(samples_.size()) / float(sampleRate_); }
    const std::vector<float>& Samples() const { return samples_; }
    std::vector<float>& Samples() { return samples_; }

    static float Midi(float note);  // frequency of a MIDI note number (69 = A4 = 440 Hz)

    // One note from `start` for `length` seconds (plus its release).
    void Note(const Voice& voice, float start, float length, float frequency, float gain = 1);
    // A note whose pitch moves from one frequency to another (exponentially) over its length.
    void Glide(const Voice& voice, float start, float length, float fromHz, float toHz, float gain = 1);
    // Notes of MIDI numbers struck together.
    void Chord(const Voice& voice, float start, float length, const std::vector<float>& midiNotes, float gain = 1);
    // Notes one after another, `step` seconds apart, each `noteLength` long.
    void Arpeggio(const Voice& voice, float start, float step, float noteLength, const std::vector<float>& midiNotes,
                  float gain = 1);
    // A plucked string (Karplus-Strong): a burst of noise ringing in a tuned delay line, so it sounds like a
    // harp, a lute or a pizzicato string. `decay` is the time it takes to fade by 60 dB; `brightness` (0..1)
    // is how bright the pluck is.
    void PluckString(float start, float frequency, float gain = 1, float decay = 1.5f, float brightness = 0.6f);
    // Filtered noise; the filter's centre moves from fromHz to toHz over the burst.
    void Noise(float start, float length, const Envelope& envelope, float gain, FilterKind kind, float fromHz,
               float toHz, float q = 0.7f);

    // Drums of the music and of several effects.
    void Kick(float start, float gain = 1);
    void Snare(float start, float gain = 1);
    void HiHat(float start, float gain = 1, bool open = false);
    void Clap(float start, float gain = 1);
    void Shaker(float start, float gain = 1);

    // Add another synth's buffer at `start`.
    void Mix(const Synth& other, float start, float gain = 1);
    // Shape the whole buffer.
    void Filter(FilterKind kind, float cutoffHz, float q = 0.7f);
    void Echo(float delaySeconds, float feedback, float wet);
    void Reverb(float roomSize, float wet);
    // Soft saturation, for grit; 1 = gentle.
    void Drive(float amount);

    // A one-shot clip: normalised to `peak`, with short fades at both ends so it never clicks.
    AudioClipPtr ToClip(const std::string& name, float peak = 0.85f) const;
    // A loop of `loopSeconds`: whatever rings past the end is folded back onto the start, so the clip can
    // repeat without a seam.
    AudioClipPtr ToLoop(const std::string& name, float loopSeconds, float peak = 0.8f) const;

private:
    float NoiseSample();
    void Render(const Voice& voice, float start, float length, float fromHz, float toHz, float gain);

    int sampleRate_;
    std::vector<float> samples_;
    Xoshiro256 rng_;
};
