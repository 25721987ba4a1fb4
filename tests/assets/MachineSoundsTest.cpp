// Each machine's own music: every machine of the table has its loop, 8-20 s, seamless and clear of clipping,
// and no two machines' loops are the same music in another key or at another pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>

#include "assets/GeneratedSounds.h"
#include "assets/MachineMusic.h"
#include "core/MachineTable.h"

namespace {
constexpr int kRate = GeneratedSounds::SampleRate;

void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const float angle = -6.28318530718f / float(length);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length) {
            std::complex<float> w(1);
            for (size_t j = 0; j < length / 2; ++j, w *= step) {
                const auto x = a[i + j], y = a[i + j + length / 2] * w;
                a[i + j] = x + y;
                a[i + j + length / 2] = x - y;
            }
        }
    }
}

// Magnitude spectra of Hann-windowed frames.
std::vector<std::vector<float>> Frames(const AudioClip& clip, size_t size, size_t hop) {
    std::vector<float> window(size);
    for (size_t i = 0; i < size; ++i) window[i] = (0.5f - 0.5f * std::cos(6.28318530718f * float(i) / float(size))) / 32768.0f;
    std::vector<std::vector<float>> frames;
    for (size_t at = 0; at + size <= clip.samples.size(); at += hop) {
        std::vector<std::complex<float>> a(size);
        for (size_t i = 0; i < size; ++i) a[i] = float(clip.samples[at + i]) * window[i];
        Fft(a);
        std::vector<float> magnitude(size / 2);
        for (size_t k = 0; k < size / 2; ++k) magnitude[k] = std::abs(a[k]);
        frames.push_back(std::move(magnitude));
    }
    return frames;
}

double Pearson(const std::vector<double>& x, const std::vector<double>& y) {
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
    mx /= double(x.size()), my /= double(y.size());
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        xy += (x[i] - mx) * (y[i] - my);
        xx += (x[i] - mx) * (x[i] - mx);
        yy += (y[i] - my) * (y[i] - my);
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

// What a loop sounds like, with its key and its pace taken out: the long-term spectrum in semitone bands
// (its instruments and register), and the autocorrelation of its note onsets (its rhythm and metre).
struct Fingerprint {
    static constexpr int kBands = 72;  // six octaves of semitones up from 110 Hz
    std::vector<double> spectrum;
    std::vector<double> rhythm;

    explicit Fingerprint(const AudioClip& clip) {
        std::vector<double> bands(kBands, 1e-12);
        for (const auto& frame : Frames(clip, 4096, 2048))
            for (size_t k = 1; k < frame.size(); ++k) {
                const int band = int(std::lround(12.0 * std::log2(double(k) * kRate / 4096.0 / 110.0)));
                if (band >= 0 && band < kBands) bands[size_t(band)] += double(frame[k]) * frame[k];
            }
        for (double b : bands) spectrum.push_back(10.0 * std::log10(b));

        // Onset strength: the rise of the log spectrum from one 23 ms frame to the next.
        std::vector<double> onsets;
        std::vector<float> previous;
        for (auto& frame : Frames(clip, 1024, 512)) {
            for (float& m : frame) m = std::log1p(100.0f * m);
            double rise = 0;
            for (size_t k = 0; k < frame.size() && !previous.empty(); ++k) rise += std::max(0.0f, frame[k] - previous[k]);
            onsets.push_back(rise);
            previous = std::move(frame);
        }
        double mean = 0;
        for (double o : onsets) mean += o;
        mean /= double(onsets.size());
        for (double& o : onsets) o -= mean;
        for (size_t lag = 0; lag < 140; ++lag) {  // up to 3.2 s; the loop wraps around
            double sum = 0;
            for (size_t i = 0; i < onsets.size(); ++i) sum += onsets[i] * onsets[(i + lag) % onsets.size()];
            rhythm.push_back(sum);
        }
        for (size_t lag = rhythm.size(); lag-- > 0;) rhythm[lag] /= rhythm[0];
    }

    // The best match of the two spectra moved against each other by up to an octave.
    static double SpectrumLikeness(const Fingerprint& a, const Fingerprint& b) {
        double best = -1;
        for (int shift = -12; shift <= 12; ++shift) {
            std::vector<double> x, y;
            for (int i = 0; i < kBands; ++i)
                if (i + shift >= 0 && i + shift < kBands) x.push_back(a.spectrum[size_t(i)]), y.push_back(b.spectrum[size_t(i + shift)]);
            best = std::max(best, Pearson(x, y));
        }
        return best;
    }
    // The best match of the rhythms with one stretched by 0.78-1.28 (a quarter faster or slower).
    static double RhythmLikeness(const Fingerprint& a, const Fingerprint& b) {
        double best = -1;
        for (const auto& [p, q] : {std::pair{&a, &b}, std::pair{&b, &a}})
            for (double scale = 0.78; scale <= 1.28; scale += 0.01) {
                std::vector<double> x, y;
                for (size_t lag = 2; lag < 120; ++lag) {
                    const double at = double(lag) * scale;
                    const size_t k = size_t(at);
                    if (k + 1 >= q->rhythm.size()) break;
                    x.push_back(p->rhythm[lag]);
                    y.push_back(q->rhythm[k] + (q->rhythm[k + 1] - q->rhythm[k]) * (at - double(k)));
                }
                best = std::max(best, Pearson(x, y));
            }
        return best;
    }
    static double Likeness(const Fingerprint& a, const Fingerprint& b) {
        return 0.5 * (SpectrumLikeness(a, b) + RhythmLikeness(a, b));
    }
};

// Above this two loops count as the same music.
constexpr double kSameMusic = 0.88;

const std::map<std::string, AudioClipPtr>& MachineLoops() {
    static const std::map<std::string, AudioClipPtr> loops = [] {
        std::map<std::string, AudioClipPtr> out;
        for (const MachineInfo& row : MachineTable::All()) out[row.Name()] = GeneratedSounds::Make(row.Music());
        return out;
    }();
    return loops;
}
}  // namespace

TEST(MachineSounds, EveryMachineHasItsOwnSeamlessLoopThatNeverClips) {
    EXPECT_EQ(MachineMusic::Machines().size(), MachineTable::All().size());
    for (const auto& [name, clip] : MachineLoops()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(MachineMusic::Has(name));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, kRate);
        EXPECT_GE(clip->Length(), 8.0f);
        EXPECT_LE(clip->Length(), 20.0f);
        double sum = 0;
        int peak = 0, largestStep = 0;
        for (size_t i = 0; i < clip->samples.size(); ++i) {
            sum += double(clip->samples[i]) * clip->samples[i];
            peak = std::max(peak, std::abs(int(clip->samples[i])));
            if (i > 0) largestStep = std::max(largestStep, std::abs(int(clip->samples[i]) - int(clip->samples[i - 1])));
        }
        // As loud as the other loops (peak at half scale, RMS 0.08-0.15), with headroom for the effects.
        const double rms = std::sqrt(sum / double(clip->samples.size())) / 32768.0;
        EXPECT_GT(rms, 0.06);
        EXPECT_LT(rms, 0.22);
        EXPECT_LE(peak, 32767 * 6 / 10);
        // The join from its end to its start is smaller than steps inside the music.
        EXPECT_LT(std::abs(int(clip->samples.back()) - int(clip->samples.front())), largestStep / 4);
    }
}

// The machines used to play their family's tune moved up or down and sped up or slowed down; those pairs
// score 0.91-0.98 here. The twelve composed loops score at most 0.82 against each other.
TEST(MachineSounds, NoTwoMachinesPlayTheSameMusicInAnotherKeyOrPace) {
    std::vector<std::pair<std::string, Fingerprint>> prints;
    for (const auto& [name, clip] : MachineLoops()) {
        ASSERT_NE(clip, nullptr) << name;
        prints.emplace_back(name, Fingerprint(*clip));
    }
    for (size_t i = 0; i < prints.size(); ++i)
        for (size_t j = i + 1; j < prints.size(); ++j)
            EXPECT_LT(Fingerprint::Likeness(prints[i].second, prints[j].second), kSameMusic)
                << prints[i].first << " and " << prints[j].first;
}

TEST(MachineSounds, AKeyOrPaceChangeAloneIsRecognisedAsTheSameMusic) {
    // The measure itself: the same loop a few semitones up and a tenth faster (resampled) stays alike.
    const AudioClipPtr loop = MachineLoops().at("Old18200B7TinderBox");
    ASSERT_NE(loop, nullptr);
    AudioClip moved = *loop;
    const double ratio = std::pow(2.0, 3.0 / 12.0);
    moved.samples.resize(size_t(double(loop->samples.size()) / ratio));
    for (size_t i = 0; i < moved.samples.size(); ++i) moved.samples[i] = loop->samples[size_t(double(i) * ratio)];
    EXPECT_GT(Fingerprint::Likeness(Fingerprint(*loop), Fingerprint(moved)), kSameMusic);
}
