// The synthesized sounds: every effect the game plays by path exists, is audible and short; every music
// loop is 8-20 s and joins its end to its start without a click; unknown names stay missing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "assets/GeneratedSounds.h"
#include "assets/Synth.h"
#include "engine/Log.h"

namespace {
// Loudness as the root of the mean squared sample, scaled so that full scale is about 1. An empty
// clip gives 0, which fails the loudness checks instead of dividing by zero.
double Rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples) sum += double(s) * s;
    return clip.samples.empty() ? 0 : std::sqrt(sum / double(clip.samples.size())) / 32768.0;
}

// Registers the generators before each test, since the tests load by path through Resources, and
// turns the log's error output back on afterwards.
class GeneratedSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetStdErr(false);
        RegisterGeneratedSounds();
        Resources::ResetReports();
    }
    void TearDown() override { Debug::SetStdErr(true); }
};

// Every effect path the game plays, written out here so a renamed recipe cannot slip through.
const char* const kGameEffects[] = {
    "Sound/Clip/btnSpin",        "Sound/Clip/Sound/Spin1",     "Sound/Clip/freespin",      "Sound/Clip/Loop",
    "Sound/Clip/cardStop",       "Sound/Clip/alienCardStop",   "Sound/Clip/animWinText",   "Sound/Clip/animCoin",
    "Sound/Clip/animFiveOfKind", "Sound/Clip/animMegaWin",     "Sound/Clip/animSuperWin",  "Sound/Clip/bonusBigwin",
    "Sound/Clip/fastBonus",      "Sound/Clip/findDiamondBox",  "Sound/Clip/btnFastBonus",  "Sound/Clip/btnLogoClick",
    "Sound/Clip/birdVoice0",     "Sound/Clip/birdVoice1",      "Sound/Clip/birdVoice2",    "Sound/Clip/birdVoice3",
    "Sound/Clip/birdVoice4",     "Sound/Clip/findTreasureMap", "Sound/Clip/zhuanpan",      "Sound/Clip/btnMenu",
    "Sound/Clip/Sound/pa",       "Sound/Clip/levelUp",         "Sound/Clip/大升级图标出现", "Sound/Clip/AutoSpinOn",
    "Sound/Clip/AutoSpinOff",    "Sound/Clip/btnCollect",      "Sound/Clip/panelShow",     "Sound/Clip/btnLucky",
    "Sound/Clip/幸运牌猜对",     "Sound/Clip/幸运牌猜错",      "Sound/Clip/panelStore",    "Sound/Clip/longWild",
    "Sound/Clip/SmallButton",
};

// Also written out by hand: the music test looks each of these up in the generators' own list, so
// a renamed loop is noticed.
const char* const kGameMusic[] = {
    "Sound/Bgm/freeSpinBg",     "Sound/Bgm/HappyHour",      "Sound/Bgm/HotWeekend",     "Sound/Bgm/LimitedTimeOffer",
    "Sound/Bgm/WelcomeOffer",   "Sound/Bgm/DealOfTheMonth", "Sound/Bgm/StPatricksDay",  "Sound/Bgm/EasterDay",
    "Sound/Bgm/Halloween",      "Sound/Bgm/ThanksgivingDay", "Sound/Bgm/MerryChristmas", "Sound/Bgm/ValentinesDay",
    "Sound/Bgm/NewYear",        "Sound/Bgm/Lobby",          "Sound/Bgm/New1Vamo",       "Sound/Bgm/New2Fishman",
    "Sound/Bgm/New3atk",        "Sound/Bgm/New4Hexbrea",    "Sound/Bgm/Old18200B7",
};
}  // namespace

// Loads through Resources, the way a path is resolved by name, and sets bounds on length and
// loudness.
TEST_F(GeneratedSoundsTest, EveryGameEffectIsAnAudibleShortClip) {
    for (const char* path : kGameEffects) {
        SCOPED_TRACE(path);
        AudioClipPtr clip = Resources::LoadAudioClip(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 22050);
        // At 22050 samples a second, 0.02 s is 441 samples.
        EXPECT_GE(clip->Length(), 0.02f);
        EXPECT_LE(clip->Length(), 5.0f);
        // Equals a root mean square of about 655 out of 32768, enough to rule out silence.
        EXPECT_GT(Rms(*clip), 0.02);
    }
}

// Works from the generators' list and calls Make directly, then checks that the hand-written list
// is contained in it.
TEST_F(GeneratedSoundsTest, EveryListedPathIsMadeAndNoTwoEffectsSoundTheSame) {
    std::set<std::vector<int16_t>> distinct;
    const auto paths = GeneratedSounds::EffectPaths();
    for (const std::string& path : paths) {
        AudioClipPtr clip = GeneratedSounds::Make(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(Rms(*clip), 0.02) << path;
        distinct.insert(clip->samples);
    }
    // Identical clips merge in the set, so the sizes match only if no two effects share their
    // samples; a path listed twice would fail as well.
    EXPECT_EQ(distinct.size(), paths.size());
    for (const char* path : kGameEffects)
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
}

TEST_F(GeneratedSoundsTest, MusicLoopsLastEightToTwentySecondsAndJoinWithoutAClick) {
    auto paths = GeneratedSounds::MusicPaths();
    // The lookup goes one way: the generators may list more music than the game's names here.
    for (const char* path : kGameMusic) EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        AudioClipPtr clip = Resources::LoadAudioClip(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), 8.0f);
        EXPECT_LE(clip->Length(), 20.0f);
        EXPECT_GT(Rms(*clip), 0.05);
        // Music never clips: it peaks well under full scale, leaving room for the effects.
        int peak = 0;
        // Widening to int before taking the absolute value matters for -32768, whose positive
        // counterpart does not fit in 16 bits.
        for (int16_t v : clip->samples) peak = std::max(peak, std::abs(int(v)));
        // Integer arithmetic makes the limit 19660, six tenths of full scale.
        EXPECT_LE(peak, 32767 * 6 / 10);
        // The jump from the last sample back to the first is no bigger than steps inside the music.
        int largestStep = 0;
        for (size_t i = 1; i < clip->samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(int(clip->samples[i]) - int(clip->samples[i - 1])));
        // On repeat the first sample directly follows the last, so that pair is one more step in
        // the waveform and is held to the largest step found inside the loop.
        EXPECT_LE(std::abs(int(clip->samples.back()) - int(clip->samples.front())), largestStep);
    }
}

// Makes one effect and one loop twice each and compares every sample, so any randomness in a
// recipe has to repeat exactly.
TEST_F(GeneratedSoundsTest, SoundsAreTheSameEveryTime) {
    for (const char* path : {"Sound/Clip/animCoin", "Sound/Bgm/Lobby"}) {
        AudioClipPtr a = GeneratedSounds::Make(path), b = GeneratedSounds::Make(path);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->samples, b->samples) << path;
    }
}

TEST_F(GeneratedSoundsTest, UnknownNamesStayMissing) {
    // Includes near misses: a voice one past the last (birdVoice4), "btnspin" in the wrong case,
    // folders with no name after them and a valid path with an extra part.
    for (const char* path : {"Sound/Clip/noSuchEffect", "Sound/Clip/birdVoice5", "Sound/Clip/", "Sound/Clip/btnspin",
                             "Sound/Bgm/Null", "Sound/Bgm/", "Sound/Bgm/NoSuchMachine", "Sound/Clip/Scene/Nothing",
                             "Sound/Bgm/freeSpinBg/extra"}) {
        LogCapture log;
        EXPECT_EQ(Resources::LoadAudioClip(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(std::string("Resource not found: ") + path)) << path;
    }
}

TEST(Synth, EnvelopeRisesHoldsAndReleases) {
    // Rise 0.1 s, fall 0.1 s to a level of 0.5, release 0.2 s; the second argument of At is how
    // long the note is held.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(e.At(0, 1), 0);
    EXPECT_FLOAT_EQ(e.At(0.05f, 1), 0.5f);
    EXPECT_FLOAT_EQ(e.At(0.1f, 1), 1.0f);
    EXPECT_FLOAT_EQ(e.At(0.5f, 1), 0.5f);
    // Halfway through the release the level is a quarter of the held 0.5, that is 0.125, so the
    // fade is not a straight line, which would give half.
    EXPECT_NEAR(e.At(1.1f, 1), 0.5f * 0.25f, 1e-5f);
    // A note held for 1 s with a 0.2 s release is over at 1.2 s; times before the start are silent
    // too.
    EXPECT_FLOAT_EQ(e.At(1.3f, 1), 0);
    EXPECT_FLOAT_EQ(e.At(-1, 1), 0);
}

TEST(Synth, LoopFoldsItsTailOntoTheStart) {
    // Two seconds at 1000 samples a second, twice the loop's length, which leaves a tail to fold.
    Synth s(2.0f, 1000);
    s.Samples()[1500] = 1.0f;  // rings past a one-second loop
    s.Samples()[200] = 0.5f;
    AudioClipPtr loop = s.ToLoop("loop", 1.0f, 1.0f);
    ASSERT_EQ(loop->samples.size(), 1000u);
    // Sample 1500 lies 500 past the loop's end at 1000, so it lands on 500; full level becomes
    // 32767.
    EXPECT_EQ(loop->samples[500], 32767);
    // Half of 32767 is 16383.5, rounded up to 16384.
    EXPECT_EQ(loop->samples[200], 16384);
}

TEST(Synth, NotesLandWhereTheyAreStruck) {
    Synth s(1.0f, 22050);
    s.Note(Voice{}, 0.5f, 0.1f, 440.0f);
    float before = 0, during = 0;
    // The note starts at 0.5 s, sample 11025. The search stops shortly before it, and everything
    // there must be exactly zero.
    for (size_t i = 0; i < 11000; ++i) before = std::max(before, std::fabs(s.Samples()[i]));
    // These 2275 samples span the whole 0.1 s note, which is 2205 samples long.
    for (size_t i = 11025; i < 13300; ++i) during = std::max(during, std::fabs(s.Samples()[i]));
    EXPECT_EQ(before, 0.0f);
    EXPECT_GT(during, 0.5f);
    EXPECT_NEAR(Synth::Midi(69), 440.0f, 1e-3f);
    // Twelve steps up from 69 is one octave, which doubles the frequency.
    EXPECT_NEAR(Synth::Midi(81), 880.0f, 1e-2f);
}

// A plucked string rings at the pitch it is asked for (found from its waveform's period) and dies away.
TEST(Synth, PluckedStringsAreInTuneAndFade) {
    for (float hz : {110.0f, 220.0f, 440.0f, 880.0f}) {
        SCOPED_TRACE(hz);
        Synth s(1.5f, 22050);
        s.PluckString(0, hz, 1.0f, 1.2f, 0.6f);
        const std::vector<float>& x = s.Samples();
        // Starts about 0.18 s in, past the pluck itself, where the tone has settled.
        const size_t from = 4000, window = 4000;
        // Multiplies the wave by a copy of itself shifted by lag samples; the sum is largest when
        // the shift equals a whole period.
        auto correlation = [&](size_t lag) {
            double sum = 0;
            for (size_t i = from; i < from + window; ++i) sum += double(x[i]) * x[i + lag];
            return sum;
        };
        size_t best = 0;
        // Searches within a fifth of the expected period, which keeps out double the period, where
        // the match would be just as good. For 440 Hz the period is about 50.1 samples and the
        // lags run from 40 to 60.
        for (size_t lag = size_t(22050 / hz * 0.8f); lag <= size_t(22050 / hz * 1.2f); ++lag)
            if (best == 0 || correlation(lag) > correlation(best)) best = lag;
        // Between samples: the peak of a parabola through the best lag and its neighbours.
        const double l = correlation(best - 1), c = correlation(best), r = correlation(best + 1);
        // Whole lags are too coarse for the 1% tolerance: at 880 Hz, lags of 25 and 26 mean 882
        // and 848 Hz. Equal neighbours give no shift.
        const double period = double(best) + 0.5 * (l - r) / (l - 2 * c + r);
        EXPECT_NEAR(22050.0 / period, hz, hz * 0.01);
        float early = 0, late = 0;
        for (size_t i = 0; i < 4410; ++i) early = std::max(early, std::fabs(x[i]));
        // Compares the loudest sample in the first 0.2 s with the loudest from 1.0 to 1.2 s, which
        // must have dropped below a fifth.
        for (size_t i = 22050; i < 26460; ++i) late = std::max(late, std::fabs(x[i]));
        EXPECT_GT(early, 0.1f);
        EXPECT_LT(late, early * 0.2f);
        EXPECT_EQ(x.back(), 0.0f);  // silent once its time is up
    }
}

// A narrow pulse is centred on zero, so a loop of them does not drift off centre.
TEST(Synth, NarrowPulsesHaveNoOffset) {
    Voice reed;
    reed.wave = Wave::Pulse;
    // High for 16% of a cycle and low for the rest: swinging between 1 and -1 without centring, it
    // would average 0.16 - 0.84 = -0.68.
    reed.pulseWidth = 0.16f;
    // A flat envelope, with no rise, fall or release, so that the average reflects the wave alone.
    reed.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    Synth s(1.0f, 22050);
    s.Note(reed, 0, 1.0f, 220.0f);
    double sum = 0;
    for (float v : s.Samples()) sum += v;
    // One second at 220 Hz holds 220 whole cycles, so no part of a cycle is left over to tilt the
    // average.
    EXPECT_NEAR(sum / double(s.Size()), 0.0, 0.02);
}
