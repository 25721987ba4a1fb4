/*
 * Builds sounds by adding voices, plucked strings and filtered noise into one float buffer whose
 * length is fixed at construction. Start times are in seconds, sounds may overlap, and whatever
 * falls outside the buffer is dropped. Filter, Echo, Reverb and Drive rework the whole buffer in
 * place, so they affect only what was added before them and their order matters. Noise and plucked
 * strings draw from one shared random generator, which makes their exact samples depend on the
 * seed and on the order of calls. ToClip and ToLoop leave the buffer as it is and return a
 * levelled 16-bit copy.
 */
#include "assets/Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Band-limited step correction for the square and saw (PolyBLEP), so high notes do not alias harshly.
float PolyBlep(float t, float dt) {
    // Here t is the phase in cycles and dt its step per sample, so only the samples next to the
    // wrap are corrected. The result is -1 just after the wrap and nears +1 just before it: a saw
    // at phase 0 gives -1 - (-1) = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Expects phase within 0 to 1; callers wrap it first.
float Oscillator(Wave wave, float phase, float dt, float pulseWidth) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Saw: return (2.0f * phase - 1.0f) - PolyBlep(phase, dt);
        case Wave::Square:
        case Wave::Pulse: {
            const float width = wave == Wave::Square ? 0.5f : pulseWidth;
            float v = phase < width ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // Shifts the phase so the falling edge at width lands on the wrap. The same correction
            // then serves that edge, subtracted because the step goes down.
            float shifted = phase + (1.0f - width);
            if (shifted >= 1.0f) shifted -= 1.0f;
            v -= PolyBlep(shifted, dt);
            // A narrow pulse sits off centre; taking its mean out keeps the mix from drifting off zero.
            return v - (2.0f * width - 1.0f);
        }
        // Noise has no phase; Render draws it from NoiseSample instead of coming here.
        case Wave::Noise: return 0.0f;
    }
    return 0.0f;
}

// Topology-preserving state-variable filter; its cutoff may change every sample.
struct StateVariableFilter {
    // The filter's memory between samples. Each sound needs its own instance, fed in time order,
    // or one sound would ring into another.
    float ic1 = 0, ic2 = 0;
    float Process(float x, float cutoff, float q, float sampleRate, FilterKind kind) {
        // Staying under half the sample rate keeps the tangent below finite and positive.
        const float fc = std::clamp(cutoff, 10.0f, sampleRate * 0.45f);
        const float g = std::tan(3.14159265f * fc / sampleRate);
        // Higher q means less damping and a sharper resonance; the floor prevents a division by
        // zero.
        const float k = 1.0f / std::max(q, 0.05f);
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float a2 = g * a1, a3 = g * a2;
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        // The states may change only after v1 and v2 are computed, since both use the old values.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case FilterKind::LowPass: return v2;
            case FilterKind::BandPass: return v1;
            // The high-pass is what remains of the input once the band and low parts are taken
            // out.
            case FilterKind::HighPass: return x - k * v1 - v2;
        }
        return v2;
    }
};
}  // namespace

// Gives the loudness at time t of a note held for length seconds. While held, it follows attack,
// decay and sustain; afterwards it falls to zero over the release.
float Envelope::At(float t, float length) const {
    if (t < 0) return 0;
    auto held = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) {
            const float k = decay > 0 ? u / decay : 1.0f;
            // Curved fall: quick at first, as struck sounds do.
            return sustain + (1.0f - sustain) * (1.0f - k) * (1.0f - k);
        }
        return sustain;
    };
    if (t <= length) return held(t);
    // The release starts from the level actually reached, so a short note doesn't jump. With an
    // attack of 0.1 and a length of 0.05 it starts at 0.5, and halfway through the release it is
    // 0.5 * 0.25 = 0.125.
    const float level = held(length);
    const float r = t - length;
    if (release <= 0 || r >= release) return 0;
    const float k = 1.0f - r / release;
    return level * k * k;
}

// The rate is floored at 1000 in both places so that buffer length and rate agree. Negative
// seconds give an empty buffer.
Synth::Synth(float seconds, int sampleRate, uint64_t seed)
    : sampleRate_(std::max(sampleRate, 1000)),
      samples_(size_t(std::max(0.0f, seconds) * float(std::max(sampleRate, 1000))), 0.0f),
      rng_(seed) {}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880.
float Synth::Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Synth::NoiseSample() { return float(rng_.Unit() * 2.0 - 1.0); }

// The common path of Note and Glide, and through Note of Chord and Arpeggio. It adds one voice to
// the buffer, sliding from fromHz to toHz over length and holding toHz during the release.
void Synth::Render(const Voice& voice, float start, float length, float fromHz, float toHz, float gain) {
    const float sr = float(sampleRate_);
    const long first = long(std::lround(start * sr));
    const long count = long((length + voice.envelope.release) * sr);
    const float detune = voice.detuneCents != 0 ? std::pow(2.0f, voice.detuneCents / 1200.0f) : 1.0f;
    const float ratio = toHz / std::max(fromHz, 1.0f);
    // The second oscillator starts a quarter cycle ahead, so a detuned pair doesn't begin in step.
    float phase = 0, phase2 = 0.25f, modPhase = 0, lowpass = 0;
    // Coefficient of a one-pole low-pass, worked out once because a voice's cutoff doesn't change
    // during the note.
    const float lowpassK = voice.cutoffHz > 0 ? 1.0f - std::exp(-kTwoPi * voice.cutoffHz / sr) : 1.0f;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        // A start before zero skips these samples, but t still counts them, so the envelope and
        // glide stay on time.
        if (at < 0) continue;
        if (at >= long(samples_.size())) break;
        const float t = float(i) / sr;
        const float env = voice.envelope.At(t, length);
        // The envelope is also zero at the start of an attack, so silence ends the loop only once
        // the note's length has passed.
        if (env <= 0 && t > length) break;
        // Slides by equal ratios in equal times, which the ear hears as an even glide: from 150 to
        // 45 Hz the halfway point is about 82 Hz, not 97.5.
        float freq = fromHz * (ratio == 1.0f ? 1.0f : std::pow(ratio, std::min(t / std::max(length, 1e-3f), 1.0f)));
        if (voice.vibratoHz > 0)
            freq *= std::pow(2.0f, voice.vibratoSemitones / 12.0f * std::sin(kTwoPi * voice.vibratoHz * t));
        float value;
        if (voice.wave == Wave::Noise) {
            value = NoiseSample();
        } else {
            float p = phase;
            if (voice.fmIndex > 0) {
                // The modulation depth follows the envelope, so the tone grows duller as it fades.
                // Dividing by two pi turns radians into cycles, the unit of the phase.
                p += voice.fmIndex * env * std::sin(kTwoPi * modPhase) / kTwoPi;
                // The offset can push the phase below 0 or above 1, outside what Oscillator
                // accepts.
                p -= std::floor(p);
                modPhase += freq * voice.fmRatio / sr;
                modPhase -= std::floor(modPhase);
            }
            const float dt = freq / sr;
            value = Oscillator(voice.wave, p, dt, voice.pulseWidth);
            if (voice.wave == Wave::Sine && voice.harmonics > 0)
                value += voice.harmonics * (0.5f * std::sin(kTwoPi * 2 * p) + 0.25f * std::sin(kTwoPi * 3 * p));
            if (voice.detuneCents != 0) {
                // Averaging the pair keeps the level near that of one oscillator. The second runs
                // on its own phase, without the frequency modulation or the added harmonics.
                value = 0.5f * (value + Oscillator(voice.wave, phase2, dt * detune, voice.pulseWidth));
                phase2 += dt * detune;
                phase2 -= std::floor(phase2);
            }
            // Adding up steps, rather than multiplying frequency by time, keeps the wave
            // continuous while glide or vibrato changes the pitch.
            phase += dt;
            phase -= std::floor(phase);
        }
        if (voice.cutoffHz > 0) {
            lowpass += (value - lowpass) * lowpassK;
            value = lowpass;
        }
        samples_[size_t(at)] += value * env * gain;
    }
}

void Synth::Note(const Voice& voice, float start, float length, float frequency, float gain) {
    Render(voice, start, length, frequency, frequency, gain);
}

void Synth::Glide(const Voice& voice, float start, float length, float fromHz, float toHz, float gain) {
    Render(voice, start, length, fromHz, toHz, gain);
}

void Synth::Chord(const Voice& voice, float start, float length, const std::vector<float>& midiNotes, float gain) {
    // Divides by the root of the note count so big chords don't get much louder: four notes get
    // half the gain each. The floor of 1 covers an empty list.
    const float each = gain / std::sqrt(float(std::max<size_t>(midiNotes.size(), 1)));
    for (float note : midiNotes) Note(voice, start, length, Midi(note), each);
}

void Synth::Arpeggio(const Voice& voice, float start, float step, float noteLength, const std::vector<float>& midiNotes,
                     float gain) {
    // Notes keep the full gain, and they overlap when noteLength is longer than step.
    for (size_t i = 0; i < midiNotes.size(); ++i) Note(voice, start + step * float(i), noteLength, Midi(midiNotes[i]), gain);
}

void Synth::PluckString(float start, float frequency, float gain, float decay, float brightness) {
    const float sr = float(sampleRate_);
    // The loop's delay is the whole period: the line, half a sample of the two-point average and a
    // fractional all-pass that tunes it between samples.
    const float period = sr / std::clamp(frequency, 20.0f, sr * 0.25f);
    // At 44100 Hz a 440 Hz string has a period of 100.23 samples, which splits into a line of 99
    // and a fraction of 0.73.
    int length = int(period - 0.5f);
    float fraction = period - 0.5f - float(length);
    // Borrowing a whole sample keeps the fraction between 0.1 and 1.1, so the all-pass coefficient
    // stays well away from 1, where it would respond sluggishly.
    if (fraction < 0.1f) {
        --length;
        fraction += 1.0f;
    }
    length = std::max(length, 2);
    const float allpass = (1.0f - fraction) / (1.0f + fraction);
    // The loss per trip round the loop, chosen so that the trips made in decay seconds multiply to
    // 0.001, a fall of 60 dB.
    const float loss = std::pow(0.001f, period / (std::max(decay, 0.01f) * sr));
    const float smooth = std::clamp(brightness, 0.05f, 1.0f);
    std::vector<float> line(static_cast<size_t>(length));
    float low = 0, mean = 0;
    for (float& v : line) {
        // Smooths the starting noise: at brightness 1 it passes unchanged, and lower values give a
        // softer pluck.
        low += (NoiseSample() - low) * smooth;
        v = low;
        mean += low;
    }
    mean /= float(length);
    // The two-point average passes a constant offset untouched, so it would linger in the loop as
    // long as the note.
    for (float& v : line) v -= mean;
    const long first = long(std::lround(start * sr));
    const long count = long(std::max(decay, 0.01f) * sr);
    const long fade = std::max(1L, long(sr * 0.01f));
    size_t index = 0;
    float previous = 0, apIn = 0, apOut = 0;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at >= long(samples_.size())) break;
        const float out = line[index];
        const float averaged = loss * 0.5f * (out + previous);
        previous = out;
        apOut = allpass * averaged + apIn - allpass * apOut;
        apIn = averaged;
        // The filtered sample replaces the one just read and returns one trip later, a little
        // duller and weaker.
        line[index] = apOut;
        if (++index == line.size()) index = 0;
        // A millisecond or two of rise: the finger leaves the string without a click.
        const float rise = std::min(1.0f, float(i) / (sr * 0.0015f));
        const float tail = (i > count - fade ? float(count - i) / float(fade) : 1.0f) * rise;
        // Samples before the buffer's start are computed but not written, because the string's
        // state has to advance through them.
        if (at >= 0) samples_[size_t(at)] += out * gain * tail;
    }
}

// Adds filtered noise whose cutoff moves from fromHz to toHz by equal ratios over length, then
// stays there for the release.
void Synth::Noise(float start, float length, const Envelope& envelope, float gain, FilterKind kind, float fromHz,
                  float toHz, float q) {
    const float sr = float(sampleRate_);
    const long first = long(std::lround(start * sr));
    const long count = long((length + envelope.release) * sr);
    StateVariableFilter filter;
    const float ratio = toHz / std::max(fromHz, 1.0f);
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at >= long(samples_.size())) break;
        const float t = float(i) / sr;
        const float cutoff = fromHz * std::pow(ratio, std::min(t / std::max(length, 1e-3f), 1.0f));
        const float value = filter.Process(NoiseSample(), cutoff, q, sr, kind);
        if (at >= 0) samples_[size_t(at)] += value * envelope.At(t, length) * gain;
    }
}

void Synth::Kick(float start, float gain) {
    Voice body;
    body.envelope = Envelope::Pluck(0.28f);
    // The fast drop in pitch makes the thump; the short high-passed noise after it adds the click
    // of the beater.
    Glide(body, start, 0.12f, 150, 45, gain);
    Noise(start, 0.01f, Envelope::Pluck(0.01f), gain * 0.3f, FilterKind::HighPass, 2000, 2000);
}

void Synth::Snare(float start, float gain) {
    Voice tone;
    tone.envelope = Envelope::Pluck(0.08f);
    // A falling tone at half gain gives the drum its body under the louder band of noise.
    Glide(tone, start, 0.05f, 240, 170, gain * 0.5f);
    Noise(start, 0.02f, Envelope::Pluck(0.16f), gain * 1.2f, FilterKind::BandPass, 2500, 1800, 0.6f);
}

void Synth::HiHat(float start, float gain, bool open) {
    Noise(start, 0.005f, Envelope::Pluck(open ? 0.22f : 0.045f), gain * 0.9f, FilterKind::HighPass, 7500, 7500, 0.7f);
}

void Synth::Clap(float start, float gain) {
    // Three bursts 11 ms apart sound like several hands; only the last gets the longer tail.
    for (int i = 0; i < 3; ++i)
        Noise(start + i * 0.011f, 0.004f, Envelope::Pluck(i == 2 ? 0.12f : 0.02f), gain, FilterKind::BandPass, 1400, 1200, 0.9f);
}

void Synth::Shaker(float start, float gain) {
    Noise(start, 0.03f, {0.015f, 0.03f, 0.0f, 0.03f}, gain * 0.6f, FilterKind::HighPass, 5000, 6000, 0.7f);
}

// Samples are added one for one without resampling, so other needs the same sample rate to keep
// its pitch and speed.
void Synth::Mix(const Synth& other, float start, float gain) {
    const long first = long(std::lround(start * float(sampleRate_)));
    for (size_t i = 0; i < other.samples_.size(); ++i) {
        const long at = first + long(i);
        if (at < 0) continue;
        if (at >= long(samples_.size())) break;
        samples_[size_t(at)] += other.samples_[i] * gain;
    }
}

void Synth::Filter(FilterKind kind, float cutoffHz, float q) {
    // One filter runs through the whole buffer, so its state carries over from each sample to the
    // next.
    StateVariableFilter filter;
    for (float& s : samples_) s = filter.Process(s, cutoffHz, q, float(sampleRate_), kind);
}

void Synth::Echo(float delaySeconds, float feedback, float wet) {
    const size_t delay = size_t(std::max(1.0f, delaySeconds * float(sampleRate_)));
    std::vector<float> line(samples_.size(), 0.0f);
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float delayed = i >= delay ? line[i - delay] : 0.0f;
        // The line must take the dry sample before the wet echo is added below. With feedback 0.5
        // and wet 0.4 the repeats come at 0.4, 0.2 and 0.1; feedback has to stay below 1 for them
        // to die away.
        line[i] = samples_[i] + delayed * feedback;
        samples_[i] += delayed * wet;
    }
}

void Synth::Reverb(float roomSize, float wet) {
    // Schroeder's reverberator: four parallel combs, then two all-passes in series.
    const float scale = float(sampleRate_) / 44100.0f;
    // The unequal lengths keep the combs' echoes from piling up on the same moments.
    const int combLengths[] = {1557, 1617, 1491, 1422};
    const int allpassLengths[] = {225, 556};
    // A room size of 0.5 gives 0.84. The cap keeps each comb's loop below 1, so the tail always
    // fades.
    const float feedback = std::clamp(0.7f + roomSize * 0.28f, 0.0f, 0.97f);
    std::vector<float> out(samples_.size(), 0.0f);
    for (int length : combLengths) {
        std::vector<float> buffer(size_t(std::max(1, int(length * scale))), 0.0f);
        size_t index = 0;
        float damp = 0;
        for (size_t i = 0; i < samples_.size(); ++i) {
            const float y = buffer[index];
            // A low-pass inside the loop makes high tones die sooner than low ones, as in a real
            // room.
            damp = y * 0.6f + damp * 0.4f;
            buffer[index] = samples_[i] + damp * feedback;
            out[i] += y * 0.25f;
            if (++index == buffer.size()) index = 0;
        }
    }
    for (int length : allpassLengths) {
        std::vector<float> buffer(size_t(std::max(1, int(length * scale))), 0.0f);
        size_t index = 0;
        for (float& s : out) {
            const float y = buffer[index];
            // The buffer has to be written before s is overwritten, since it stores the incoming
            // sample. Working in place feeds the first all-pass into the second.
            buffer[index] = s + y * 0.5f;
            s = y - s * 0.5f;
            if (++index == buffer.size()) index = 0;
        }
    }
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i] += out[i] * wet;
}

void Synth::Drive(float amount) {
    const float k = std::max(amount, 0.01f);
    // Scales the curve so an input of 1 still gives 1. With k = 2, a sample of 0.5 rises to about
    // 0.79, so quiet parts gain more than loud ones.
    const float norm = 1.0f / std::tanh(k);
    for (float& s : samples_) s = std::tanh(s * k) * norm;
}

namespace {
AudioClipPtr Quantize(const std::string& name, const std::vector<float>& samples, int sampleRate, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Brings the loudest sample to peak; a practically silent buffer gets gain 0 instead of a
    // division by almost nothing.
    const float gain = loudest > 1e-6f ? peak / loudest : 0.0f;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->samples.resize(samples.size());
    // Clamping to 1 and scaling by 32767 keeps both signs within 16 bits.
    for (size_t i = 0; i < samples.size(); ++i)
        clip->samples[i] = int16_t(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return clip;
}
}  // namespace

AudioClipPtr Synth::ToClip(const std::string& name, float peak) const {
    std::vector<float> shaped = samples_;
    // Trim the silent tail, then fade the last few milliseconds and the first one.
    size_t end = shaped.size();
    float loudest = 0;
    // The threshold below is relative to this level, and the comparison is strict, so a fully
    // silent buffer isn't trimmed.
    for (float s : shaped) loudest = std::max(loudest, std::fabs(s));
    while (end > 0 && std::fabs(shaped[end - 1]) < loudest * 0.0015f) --end;
    // Gives back 10 ms after the last audible sample, room for the 5 ms fade-out to fall mostly on
    // near silence.
    end = std::min(shaped.size(), end + size_t(sampleRate_ / 100));
    // Keeps at least one sample, so the clip is never empty.
    shaped.resize(std::max<size_t>(end, 1));
    const size_t fadeIn = std::min(shaped.size(), size_t(sampleRate_ / 1000));
    const size_t fadeOut = std::min(shaped.size(), size_t(sampleRate_ / 200));
    for (size_t i = 0; i < fadeIn; ++i) shaped[i] *= float(i) / float(fadeIn);
    // Counts back from the end, so the very last sample is multiplied by 0 and the clip stops
    // without a click.
    for (size_t i = 0; i < fadeOut; ++i) shaped[shaped.size() - 1 - i] *= float(i) / float(fadeOut);
    return Quantize(name, shaped, sampleRate_, peak);
}

AudioClipPtr Synth::ToLoop(const std::string& name, float loopSeconds, float peak) const {
    // The loop can't be longer than the buffer. To keep the tails of its last notes, the buffer
    // should run past loopSeconds.
    const size_t length = std::min(samples_.size(), size_t(std::max(0.01f, loopSeconds) * float(sampleRate_)));
    std::vector<float> loop(samples_.begin(), samples_.begin() + long(length));
    // Folds what rings on after the loop point back onto the start, so the seam sounds continuous.
    // With a loop of 100 samples, sample 250 lands on 50. No fades are applied here, as they would
    // leave a dip at each repeat.
    for (size_t i = length; i < samples_.size(); ++i) loop[(i - length) % length] += samples_[i];
    return Quantize(name, loop, sampleRate_, peak);
}
