/*
 * Synthesises the game's sound effects and looping background music from code, with no recorded
 * audio. A path under "Sound/Clip/" picks a recipe that draws into a Synth of a set length; a path
 * under "Sound/Bgm/" picks a style for the shared composer here or, failing that, goes to
 * MachineMusic. Random choices come from seeds made of the path or of fixed values, so the same
 * path leads to the same choices. RegisterGeneratedSounds must run before Resources can reach any
 * of this by path, and the two path lists name what can be asked for.
 */
#include "assets/GeneratedSounds.h"

#include "core/MachineTable.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "assets/Instruments.h"
#include "assets/MachineMusic.h"
#include "assets/Synth.h"
#include "base/Xoshiro256.h"

namespace {
constexpr int kRate = GeneratedSounds::SampleRate;


using namespace Instruments;

// ---- Effect pieces ------------------------------------------------------------------------------------

void CoinPing(Synth& s, float at, float gain = 1, float transpose = 0) {
    // A short blip leads into a bell five semitones higher, which starts 50 ms later, just as the
    // blip's held part ends. The transpose is in semitones and moves both notes, so the interval
    // stays the same.
    Voice v = Blip(0.05f);
    v.cutoffHz = 6000;
    s.Note(v, at, 0.05f, Synth::Midi(83 + transpose), gain * 0.6f);
    s.Note(Bell(0.35f), at + 0.05f, 0.2f, Synth::Midi(88 + transpose), gain);
}

// The held part and three of the envelope's values scale with the length, so a long and a short
// whoosh keep the same shape. The band-pass filter sweeps between the two frequencies; passing
// from above to reverses the sweep, as the scene transition does.
void Whoosh(Synth& s, float at, float length, float from, float to, float gain = 1) {
    s.Noise(at, length * 0.6f, {length * 0.4f, length * 0.3f, 0.3f, length * 0.4f}, gain, FilterKind::BandPass, from, to, 1.2f);
}

void Sparkle(Synth& s, float at, float length, int count, float gain = 0.4f, float low = 84, float high = 100) {
    // The scatter has its own generator, seeded from the start in milliseconds plus the count: a
    // start of 0.6 with 14 notes adds 614. The start must not be negative, because it is cast to
    // an unsigned number. Changing either value reshuffles the notes, and calls whose sums agree
    // get the same random sequence.
    Xoshiro256 rng(Xoshiro256::SeedOf("sparkle") + uint64_t(at * 1000) + uint64_t(count));
    for (int i = 0; i < count; ++i) {
        const float t = at + float(rng.Unit()) * length;
        // The pitch is a fractional MIDI number, not rounded to a semitone, so the notes shimmer
        // without suggesting a key. Time, pitch and loudness are drawn in that order for each
        // note; reordering the draws changes every sound that uses this.
        const float note = low + float(rng.Unit()) * (high - low);
        s.Note(Chime(0.25f), t, 0.05f, Synth::Midi(note), gain * float(0.5 + 0.5 * rng.Unit()));
    }
}

// The body is a tone that drops to 40 percent of its starting pitch in 60 ms, 170 Hz to 68 Hz by
// default. The few milliseconds of band-passed noise on top supply the attack, which so low a tone
// lacks.
void Thud(Synth& s, float at, float gain = 1, float pitch = 170) {
    Voice v;
    v.envelope = Envelope::Pluck(0.09f);
    s.Glide(v, at, 0.06f, pitch, pitch * 0.4f, gain);
    s.Noise(at, 0.006f, Envelope::Pluck(0.012f), gain * 0.35f, FilterKind::BandPass, 3000, 3000, 0.8f);
}

// A click of narrow noise at the given pitch, with a quiet tone an octave below it to give it some
// body: 2200 Hz noise goes with an 1100 Hz tone.
void Tick(Synth& s, float at, float gain = 1, float pitch = 2200) {
    s.Noise(at, 0.002f, Envelope::Pluck(0.012f), gain, FilterKind::BandPass, pitch, pitch, 3.0f);
    Voice v;
    v.envelope = Envelope::Pluck(0.015f);
    s.Note(v, at, 0.01f, pitch * 0.5f, gain * 0.25f);
}

// Each note is doubled an octave below at half the gain. All but the last fill 90 percent of a
// step, and the last is held, so the figure lasts step * (count - 1) + hold. The mega win's five
// notes take 4 * 0.12 + 1.2 = 1.68 s, which must fit in the recipe's length along with the
// ring-out. An empty list plays nothing.
void Fanfare(Synth& s, float at, const std::vector<float>& notes, float step, float hold, float gain = 1) {
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        s.Note(Brass(), at + step * float(i), last ? hold : step * 0.9f, Synth::Midi(notes[i]), gain);
        s.Note(Brass(), at + step * float(i), last ? hold : step * 0.9f, Synth::Midi(notes[i] - 12), gain * 0.5f);
    }
}

void Cymbal(Synth& s, float at, float gain = 0.5f, float length = 1.2f) {
    s.Noise(at, 0.01f, Envelope::Pluck(length), gain, FilterKind::HighPass, 6000, 4000, 0.5f);
}

// The kind picks the call, and any value outside 0 to 3 gets the last one. The reverb is applied
// to the whole Synth after the notes, so this is meant to be a recipe's entire content rather than
// one layer among others.
void BirdCall(Synth& s, int kind) {
    // Five different calls: a trill, a double chirp, a warble, a falling whistle and a rising question.
    switch (kind) {
        case 0:
            // Nine chirps of 40 ms start 55 ms apart, so the last one ends at about 0.53 s, inside
            // the 0.65 s given to birdVoice0.
            for (int i = 0; i < 9; ++i) s.Glide(Whistle(0.04f), 0.05f + i * 0.055f, 0.04f, 3200, 4300, 0.8f);
            break;
        case 1:
            for (int i = 0; i < 2; ++i) {
                s.Glide(Whistle(0.08f), 0.05f + i * 0.2f, 0.09f, 2400, 5200, 1.0f);
                s.Glide(Whistle(0.05f), 0.15f + i * 0.2f, 0.05f, 5000, 3800, 0.6f);
            }
            break;
        case 2: {
            Voice v = Whistle(0.5f);
            v.vibratoHz = 22;
            v.vibratoSemitones = 1.5f;
            s.Glide(v, 0.05f, 0.55f, 2800, 3600, 0.9f);
            break;
        }
        case 3:
            s.Glide(Whistle(0.3f), 0.05f, 0.35f, 5200, 2600, 1.0f);
            s.Glide(Whistle(0.1f), 0.45f, 0.12f, 3000, 2500, 0.6f);
            break;
        default:
            s.Glide(Whistle(0.1f), 0.05f, 0.12f, 3000, 3000, 0.8f);
            s.Glide(Whistle(0.2f), 0.2f, 0.25f, 2800, 4800, 1.0f);
            break;
    }
    s.Reverb(0.3f, 0.2f);
}

// The length sizes the Synth that Make creates before calling the function, and times inside the
// function are seconds from the start of the clip. When lengthening a recipe's notes, raise its
// length too, leaving room for decay and reverb.
struct EffectRecipe {
    float seconds;
    std::function<void(Synth&)> make;
};

// Keys are the part of the path after "Sound/Clip/", so some contain a folder of their own, such
// as "Scene/". The table is built on first use and lives until the program ends, which is why
// callers may hold iterators into it. Renaming a key changes the path and with it the seed of the
// Synth.
const std::map<std::string, EffectRecipe>& Effects() {
    static const std::map<std::string, EffectRecipe> effects = {
        // Reels and spins.
        {"btnSpin", {0.55f, [](Synth& s) {
             Whoosh(s, 0.0f, 0.35f, 500, 4000, 0.8f);
             s.Note(Pluck(0.12f), 0.0f, 0.05f, Synth::Midi(67), 0.6f);
             s.Note(Pluck(0.15f), 0.06f, 0.05f, Synth::Midi(74), 0.6f);
         }}},
        {"Sound/Spin1", {0.15f, [](Synth& s) {
             s.Note(Blip(0.05f), 0, 0.03f, Synth::Midi(81), 0.7f);
             s.Note(Blip(0.04f), 0.04f, 0.03f, Synth::Midi(88), 0.5f);
         }}},
        {"freespin", {1.9f, [](Synth& s) {
             s.Arpeggio(Bell(1.0f), 0, 0.08f, 0.3f, {72, 76, 79, 83, 84, 88, 91, 95, 96}, 0.7f);
             s.Chord(Pad(0.05f, 2400), 0.7f, 0.8f, {72, 76, 79, 83}, 0.6f);
             Sparkle(s, 0.6f, 1.0f, 14);
             s.Reverb(0.6f, 0.35f);
         }}},
        {"Loop", {1.3f, [](Synth& s) {
             // Tension while a column is held back: a rising tremolo over quickening ticks.
             Voice v = Lead(2000);
             v.vibratoHz = 14;
             v.vibratoSemitones = 0.4f;
             v.envelope = Envelope::Pad(0.1f, 0.15f);
             s.Glide(v, 0, 1.1f, Synth::Midi(62), Synth::Midi(74), 0.45f);
             float t = 0;
             // The step runs after i goes up, so the gaps are 0.106, 0.102, 0.098 s and so on,
             // giving 14 ticks with the last near 1.07 s. The gap reaches zero and turns negative
             // after 27 steps, when t has peaked at about 1.46 s. A limit above that would never
             // be reached and the loop would not end.
             for (int i = 0; t < 1.1f; ++i, t += 0.11f - i * 0.004f) Tick(s, t, 0.6f, 1800);
         }}},
        {"cardStop", {0.2f, [](Synth& s) { Thud(s, 0, 1.0f, 160); }}},
        {"alienCardStop", {0.35f, [](Synth& s) {
             Thud(s, 0, 0.9f, 140);
             Voice zap;
             zap.wave = Wave::Square;
             zap.envelope = Envelope::Pluck(0.18f);
             zap.cutoffHz = 3000;
             s.Glide(zap, 0.0f, 0.18f, 1400, 220, 0.35f);
         }}},
        // Wins.
        {"animWinText", {0.9f, [](Synth& s) {
             Fanfare(s, 0, {72, 76, 79}, 0.09f, 0.45f, 0.7f);
             Cymbal(s, 0.18f, 0.25f, 0.6f);
         }}},
        {"animCoin", {1.4f, [](Synth& s) {
             // A fixed seed keeps the spill of coins the same on each run. The coins start 65 ms
             // apart with up to 20 ms of jitter, so they never swap order, and each is raised by 0
             // to 4 semitones.
             Xoshiro256 rng(7);
             for (int i = 0; i < 16; ++i) CoinPing(s, i * 0.065f + float(rng.Unit()) * 0.02f, 0.7f, float(rng.Below(5)));
         }}},
        {"animFiveOfKind", {1.7f, [](Synth& s) {
             s.Arpeggio(Marimba(0.3f), 0, 0.1f, 0.1f, {72, 74, 76, 79, 81}, 0.8f);
             Fanfare(s, 0.55f, {84}, 0.1f, 0.8f, 0.7f);
             s.Chord(Strings(), 0.55f, 0.8f, {72, 76, 79}, 0.5f);
             Cymbal(s, 0.55f, 0.35f);
         }}},
        {"animMegaWin", {2.6f, [](Synth& s) {
             s.Kick(0);
             Fanfare(s, 0, {67, 72, 76, 79, 84}, 0.12f, 1.2f, 0.8f);
             s.Chord(Strings(), 0.5f, 1.4f, {60, 67, 72, 76}, 0.6f);
             Cymbal(s, 0.5f, 0.45f, 1.6f);
             for (int i = 0; i < 10; ++i) CoinPing(s, 0.6f + i * 0.12f, 0.45f, float(i % 3));
             s.Reverb(0.5f, 0.25f);
         }}},
        {"animSuperWin", {3.2f, [](Synth& s) {
             // A snare roll of 12 hits, 40 ms apart, grows from gain 0.3 to 0.74 and stops at 0.44
             // s. The kick and fanfare enter at 0.5 s, and the fanfare's held top note at 0.98 s
             // meets the strings and cymbal at 1.0 s. Moving one of these times means moving the
             // others.
             for (int i = 0; i < 12; ++i) s.Snare(i * 0.04f, 0.3f + i * 0.04f);
             s.Kick(0.5f);
             Fanfare(s, 0.5f, {69, 74, 78, 81, 86}, 0.12f, 1.5f, 0.85f);
             s.Chord(Strings(), 1.0f, 1.7f, {62, 69, 74, 78, 81}, 0.65f);
             Cymbal(s, 1.0f, 0.5f, 2.0f);
             Sparkle(s, 1.0f, 1.8f, 24, 0.35f);
             s.Reverb(0.6f, 0.3f);
         }}},
        {"bonusBigwin", {2.2f, [](Synth& s) {
             // The roll's 16 hits end at 0.525 s, just ahead of the kick, brass chord and cymbal
             // that land together at 0.58 s.
             for (int i = 0; i < 16; ++i) s.Snare(i * 0.035f, 0.2f + i * 0.03f);
             s.Kick(0.58f);
             s.Chord(Brass(0.02f), 0.58f, 1.1f, {65, 69, 72, 77}, 0.8f);
             Cymbal(s, 0.58f, 0.45f, 1.4f);
             s.Reverb(0.5f, 0.25f);
         }}},
        // Bonus games.
        {"fastBonus", {1.4f, [](Synth& s) {
             // The same four-note run is played three times, each four semitones higher, from 60,
             // 64 and 68. A fourth run would begin at 0.9 s, and the brass chord comes in there
             // instead.
             for (int r = 0; r < 3; ++r) s.Arpeggio(Chip(0.25f), r * 0.3f, 0.05f, 0.04f, {60.0f + r * 4, 64.0f + r * 4, 67.0f + r * 4, 72.0f + r * 4}, 0.55f);
             s.Chord(Brass(0.01f), 0.9f, 0.35f, {72, 76, 79, 84}, 0.7f);
         }}},
        {"findDiamondBox", {1.5f, [](Synth& s) {
             s.Arpeggio(Celesta(), 0, 0.07f, 0.2f, {84, 88, 91, 96, 100}, 0.7f);
             Sparkle(s, 0.3f, 0.9f, 18, 0.4f, 90, 104);
             s.Reverb(0.55f, 0.35f);
         }}},
        {"btnFastBonus", {0.3f, [](Synth& s) {
             s.Note(Pluck(0.12f, 3500), 0, 0.05f, Synth::Midi(79), 0.7f);
             Voice pop;
             pop.envelope = Envelope::Pluck(0.1f);
             s.Glide(pop, 0.0f, 0.08f, 400, 1200, 0.6f);
         }}},
        {"btnLogoClick", {0.3f, [](Synth& s) {
             Thud(s, 0, 0.6f, 300);
             s.Note(Blip(0.06f), 0.0f, 0.05f, Synth::Midi(64), 0.45f);
             s.Note(Blip(0.08f), 0.08f, 0.06f, Synth::Midi(60), 0.45f);
         }}},
        {"birdVoice0", {0.65f, [](Synth& s) { BirdCall(s, 0); }}},
        {"birdVoice1", {0.55f, [](Synth& s) { BirdCall(s, 1); }}},
        {"birdVoice2", {0.75f, [](Synth& s) { BirdCall(s, 2); }}},
        {"birdVoice3", {0.7f, [](Synth& s) { BirdCall(s, 3); }}},
        {"birdVoice4", {0.6f, [](Synth& s) { BirdCall(s, 4); }}},
        {"findTreasureMap", {1.6f, [](Synth& s) {
             s.Arpeggio(Harpsichord(), 0, 0.11f, 0.3f, {69, 72, 76, 81, 84}, 0.6f);
             s.Chord(Pad(0.1f, 1600), 0.4f, 0.8f, {57, 64, 69, 72}, 0.45f);
             s.Reverb(0.7f, 0.4f);
         }}},
        {"zhuanpan", {4.3f, [](Synth& s) {
             // The big wheel: ticks that slow down as it comes to rest.
             float t = 0, gap = 0.045f;
             // Each gap is 4.5 percent longer than the one before. With a first gap of 0.045 s,
             // tick n falls at 1.045^n - 1 seconds, which gives 37 ticks, the last near 3.9 s
             // after a gap of about 0.21 s. Changing the first gap or the factor changes where the
             // ticks stop relative to the 4.3 s clip.
             while (t < 4.0f) {
                 Tick(s, t, 0.8f, 2600);
                 Thud(s, t, 0.12f, 500);
                 t += gap;
                 gap *= 1.045f;
             }
         }}},
        // Panels and buttons.
        {"btnMenu", {0.25f, [](Synth& s) {
             Whoosh(s, 0, 0.15f, 1500, 5000, 0.4f);
             Tick(s, 0.12f, 0.6f, 1500);
         }}},
        {"Sound/pa", {0.18f, [](Synth& s) {
             s.Noise(0, 0.01f, Envelope::Pluck(0.07f), 1.0f, FilterKind::BandPass, 1800, 900, 1.5f);
             Voice v;
             v.envelope = Envelope::Pluck(0.06f);
             s.Glide(v, 0, 0.05f, 500, 180, 0.5f);
         }}},
        {"levelUp", {1.8f, [](Synth& s) {
             s.Arpeggio(Bell(0.8f), 0, 0.09f, 0.25f, {67, 72, 76, 79, 84, 88}, 0.7f);
             s.Chord(Brass(), 0.55f, 0.8f, {72, 76, 79, 84}, 0.6f);
             Sparkle(s, 0.5f, 1.0f, 14);
             s.Reverb(0.5f, 0.3f);
         }}},
        {"大升级图标出现", {1.8f, [](Synth& s) {
             Whoosh(s, 0, 0.5f, 300, 5000, 0.7f);
             s.Kick(0.45f, 1.2f);
             s.Chord(Strings(), 0.45f, 0.9f, {60, 67, 72, 76, 79}, 0.7f);
             Cymbal(s, 0.45f, 0.4f, 1.2f);
             Sparkle(s, 0.5f, 1.1f, 20, 0.35f);
         }}},
        {"AutoSpinOn", {0.25f, [](Synth& s) { s.Arpeggio(Blip(0.07f), 0, 0.07f, 0.05f, {76, 83}, 0.6f); }}},
        {"AutoSpinOff", {0.25f, [](Synth& s) { s.Arpeggio(Blip(0.07f), 0, 0.07f, 0.05f, {83, 76}, 0.6f); }}},
        {"btnCollect", {0.8f, [](Synth& s) {
             s.Note(Bell(0.5f), 0, 0.3f, Synth::Midi(84), 0.7f);
             for (int i = 0; i < 6; ++i) CoinPing(s, 0.08f + i * 0.06f, 0.5f, float(i % 2) * 2);
         }}},
        {"panelShow", {0.45f, [](Synth& s) {
             Whoosh(s, 0, 0.3f, 300, 3000, 0.7f);
             s.Note(Marimba(0.2f), 0.22f, 0.1f, Synth::Midi(79), 0.5f);
         }}},
        {"btnLucky", {0.22f, [](Synth& s) {
             s.Noise(0, 0.03f, Envelope::Pluck(0.05f), 0.8f, FilterKind::HighPass, 2500, 5000, 0.8f);
             Tick(s, 0.06f, 0.7f, 1200);
         }}},
        {"幸运牌猜对", {0.9f, [](Synth& s) {
             s.Arpeggio(Marimba(0.3f), 0, 0.1f, 0.1f, {72, 76, 79}, 0.8f);
             s.Chord(Bell(0.6f), 0.3f, 0.4f, {84, 88, 91}, 0.6f);
         }}},
        {"幸运牌猜错", {1.1f, [](Synth& s) {
             // One voice plays a slow slump: notes 55 and 54, then a slide from 53 down to 50. The
             // low cutoff dulls the brass and the vibrato makes it wobble.
             Voice wah = Brass(0.04f);
             wah.cutoffHz = 900;
             wah.vibratoHz = 6;
             wah.vibratoSemitones = 0.25f;
             s.Note(wah, 0, 0.22f, Synth::Midi(55), 0.8f);
             s.Note(wah, 0.25f, 0.22f, Synth::Midi(54), 0.8f);
             s.Glide(wah, 0.5f, 0.45f, Synth::Midi(53), Synth::Midi(50), 0.8f);
         }}},
        {"panelStore", {0.9f, [](Synth& s) {
             // "Ka-ching": the drawer and the bell.
             s.Noise(0, 0.05f, Envelope::Pluck(0.08f), 0.8f, FilterKind::BandPass, 900, 600, 1.0f);
             s.Chord(Bell(0.7f), 0.08f, 0.4f, {93, 98}, 0.8f);
             CoinPing(s, 0.25f, 0.4f);
         }}},
        {"longWild", {1.4f, [](Synth& s) {
             Voice sweep = Pad(0.05f, 3000);
             s.Glide(sweep, 0, 1.0f, Synth::Midi(48), Synth::Midi(72), 0.5f);
             Whoosh(s, 0, 1.0f, 400, 6000, 0.4f);
             Sparkle(s, 0.3f, 0.9f, 16, 0.35f);
             s.Reverb(0.5f, 0.3f);
         }}},
        {"SmallButton", {0.1f, [](Synth& s) { Tick(s, 0, 1.0f, 1700); }}},
        // Clips of the scene data.
        {"Scene/OpenChestAC", {1.2f, [](Synth& s) {
             // The fast, wide vibrato roughens a rising low tone into a creak. It lasts 0.35 s,
             // exactly until the thud of the lid, and the sparkle follows 50 ms later.
             Voice creak = Bass(Wave::Saw);
             creak.cutoffHz = 1200;
             creak.vibratoHz = 30;
             creak.vibratoSemitones = 1.0f;
             s.Glide(creak, 0, 0.35f, 180, 260, 0.4f);
             Thud(s, 0.35f, 0.8f, 120);
             Sparkle(s, 0.4f, 0.7f, 12, 0.4f);
         }}},
        {"Scene/ChooseAC", {0.25f, [](Synth& s) { s.Note(Pluck(0.15f, 3000), 0, 0.08f, Synth::Midi(76), 0.8f); }}},
        {"Scene/FlipCardAC", {0.2f, [](Synth& s) {
             s.Noise(0, 0.04f, Envelope::Pluck(0.05f), 0.9f, FilterKind::BandPass, 4000, 1500, 0.9f);
         }}},
        {"Scene/LightAC", {0.8f, [](Synth& s) { s.Chord(Chime(0.6f), 0, 0.3f, {81, 88}, 0.7f); }}},
        {"Scene/DiamondAC", {1.2f, [](Synth& s) {
             s.Arpeggio(Celesta(), 0, 0.06f, 0.2f, {88, 91, 96, 100}, 0.7f);
             Sparkle(s, 0.2f, 0.8f, 16, 0.45f, 92, 106);
         }}},
        {"Scene/PenguinAC", {0.2f, [](Synth& s) {
             Voice boop;
             boop.envelope = Envelope::Pluck(0.1f);
             s.Glide(boop, 0, 0.08f, 330, 260, 0.8f);
         }}},
        {"Scene/FrogAC", {0.35f, [](Synth& s) {
             // A frog's croak: two low gliding blips.
             Voice croak;
             croak.envelope = Envelope::Pluck(0.12f);
             s.Glide(croak, 0, 0.1f, 180, 120, 0.8f);
             s.Glide(croak, 0.14f, 0.12f, 200, 110, 0.7f);
         }}},
        {"Scene/PenguinWinAC", {1.0f, [](Synth& s) { s.Arpeggio(Marimba(0.3f), 0, 0.09f, 0.1f, {67, 72, 76, 79, 84}, 0.8f); }}},
        {"Scene/RotatingAC", {2.2f, [](Synth& s) {
             float t = 0, gap = 0.05f;
             // Same slowing scheme as the big wheel, but with gaps growing 6 percent from 0.05 s
             // to about 0.16 s within two seconds.
             while (t < 2.0f) {
                 Tick(s, t, 0.7f, 2000);
                 t += gap;
                 gap *= 1.06f;
             }
         }}},
        {"Scene/WoodGearAC", {0.2f, [](Synth& s) {
             s.Note(Marimba(0.08f), 0, 0.03f, Synth::Midi(60), 0.8f);
             Tick(s, 0, 0.4f, 900);
         }}},
        {"Scene/clipTransition", {0.8f, [](Synth& s) {
             Whoosh(s, 0, 0.6f, 5000, 300, 0.8f);
             s.Chord(Pad(0.1f, 2000), 0.1f, 0.4f, {60, 67, 72}, 0.4f);
         }}},
    };
    return effects;
}

// ---- Music ---------------------------------------------------------------------------------------------

enum class Beat { None, Soft, Pop, Swing, March, Waltz, Chip, Jingle, Jig };

// Everything the composer needs to know about a tune. The defaults make a complete style, so an
// entry in Style sets only what differs. The scale and the progression must not be empty, since
// both sizes are used as divisors, and beatsPerBar and leadPerBeat must be at least 1.
struct MusicStyle {
    float bpm = 120;
    int beatsPerBar = 4;
    // MIDI note of scale degree 0; chords are built upwards from here, the bass goes below and the
    // lead an octave or more above.
    int root = 60;
    // Semitones above the root within one octave, in rising order from 0. The number of entries is
    // also the number of degrees in an octave, so a shorter scale changes what a given progression
    // number means.
    std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};
    std::vector<int> progression = {0, 5, 3, 4};  // scale degree of each bar's chord, repeated
    Voice pad = Pad();
    Voice bass = Bass();
    Voice lead = Lead();
    Voice arp = Pluck();
    float padGain = 0.3f, bassGain = 0.55f, leadGain = 0.4f, arpGain = 0.18f;
    bool useArp = true;
    int leadPerBeat = 2;   // lead notes per beat at most
    float leadRest = 0.3f; // chance of a rest in a lead slot
    Beat beat = Beat::Pop;
    float swing = 0;       // delay of every second eighth, as a fraction of an eighth
    float reverb = 0.25f;
};


// Turns a scale degree into a MIDI note, with degrees beyond the scale moving to other octaves.
// Negative degrees need a division that rounds down, or the index would be negative. With seven
// notes and root 60, degree 7 gives octave 1, index 0 and note 72; degree -1 gives octave -1,
// index 6 and note 60 + 11 - 12 = 59.
int Degree(const MusicStyle& m, int degree) {
    const int n = int(m.scale.size());
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    return m.root + m.scale[size_t(degree - octave * n)] + 12 * octave;
}

// Takes every second scale step from the degree. In the default scale with root 60, degree 4 uses
// degrees 4, 6 and 8, which are notes 67, 71 and 74. The composer relies on there being exactly
// three notes, the root first.
std::vector<int> ChordOf(const MusicStyle& m, int degree) { return {Degree(m, degree), Degree(m, degree + 2), Degree(m, degree + 4)}; }

void DrumsOfBar(Synth& s, const MusicStyle& m, float barStart, float beat, int bar) {
    const float eighth = beat * 0.5f;
    // Start time of an eighth, with the odd ones delayed by the swing. At 104 bpm an eighth is
    // about 0.288 s, so a swing of 0.33 delays them by about 0.095 s. The arpeggio and the lead
    // use the same delay, which keeps the parts together.
    auto swung = [&](int i) { return barStart + eighth * float(i) + (i % 2 ? m.swing * eighth : 0.0f); };
    const int eighths = m.beatsPerBar * 2;
    switch (m.beat) {
        case Beat::None: break;
        case Beat::Soft:
            s.Kick(barStart, 0.6f);
            for (int i = 0; i < eighths; ++i) s.Shaker(swung(i), i % 2 ? 0.25f : 0.4f);
            // The clap sits on the fourth beat, so this pattern expects four-beat bars; with three
            // beats it would fall on the next bar's first beat.
            s.Clap(barStart + beat * 3, 0.25f);
            break;
        case Beat::Pop:
            for (int b = 0; b < m.beatsPerBar; ++b) {
                if (b % 2 == 0) s.Kick(barStart + beat * b, 0.9f);
                else s.Snare(barStart + beat * b, 0.6f);
            }
            // Every second bar gets an extra kick halfway through the third beat, so that the
            // pattern repeats over two bars rather than one.
            if (bar % 2 == 1) s.Kick(barStart + beat * 2.5f, 0.6f);
            for (int i = 0; i < eighths; ++i) s.HiHat(swung(i), i % 2 ? 0.2f : 0.35f);
            break;
        case Beat::Swing:
            s.Kick(barStart, 0.5f);
            s.Kick(barStart + beat * 2, 0.4f);
            for (int b = 1; b < m.beatsPerBar; b += 2) s.Noise(barStart + beat * b, 0.02f, Envelope::Pluck(0.12f), 0.25f, FilterKind::BandPass, 3000, 2500, 0.5f);
            for (int i = 0; i < eighths; ++i) s.HiHat(swung(i), i % 2 ? 0.15f : 0.3f, i % 4 == 0);
            break;
        case Beat::March:
            s.Kick(barStart, 0.7f);
            s.Kick(barStart + beat * 2, 0.6f);
            for (int i = 0; i < m.beatsPerBar * 4; ++i) s.Snare(barStart + beat * 0.25f * float(i), i % 4 == 0 ? 0.45f : 0.15f);
            break;
        case Beat::Waltz:
            // Three hits for three beats, independent of beatsPerBar: styles that choose this
            // pattern must also set three beats to the bar, or the end of each bar has no drums.
            s.Kick(barStart, 0.6f);
            s.HiHat(barStart + beat, 0.25f);
            s.HiHat(barStart + beat * 2, 0.25f);
            break;
        case Beat::Chip:
            for (int b = 0; b < m.beatsPerBar; ++b) {
                // Built from a square-like effect voice instead of the drum methods: a tone
                // falling from 180 to 60 Hz stands in for the kick on even beats, and a short
                // high-passed noise for the snare on odd ones.
                Voice k = Chip(0.5f);
                k.envelope = Envelope::Pluck(0.08f);
                if (b % 2 == 0) s.Glide(k, barStart + beat * b, 0.06f, 180, 60, 0.5f);
                else s.Noise(barStart + beat * b, 0.01f, Envelope::Pluck(0.08f), 0.4f, FilterKind::HighPass, 3000, 3000, 0.7f);
            }
            for (int i = 0; i < eighths; ++i) s.Noise(swung(i), 0.003f, Envelope::Pluck(0.025f), 0.2f, FilterKind::HighPass, 8000, 8000, 0.7f);
            break;
        case Beat::Jingle:
            s.Kick(barStart, 0.6f);
            s.Kick(barStart + beat * 2, 0.5f);
            // Runs in sixteenths, 16 to a four-beat bar, with those that fall on an eighth played
            // louder.
            for (int i = 0; i < eighths * 2; ++i)
                s.Noise(barStart + eighth * 0.5f * float(i), 0.01f, Envelope::Pluck(0.06f), i % 2 ? 0.2f : 0.35f, FilterKind::BandPass, 7000, 7000, 2.5f);
            break;
        case Beat::Jig:
            for (int b = 0; b < m.beatsPerBar; ++b) {
                s.Kick(barStart + beat * b, b == 0 ? 0.7f : 0.4f);
                // Each beat is split into three, so a four-beat bar has twelve hi-hats with the
                // first of each three accented.
                for (int t = 0; t < 3; ++t) s.HiHat(barStart + beat * b + beat / 3 * t, t == 0 ? 0.3f : 0.15f);
            }
            break;
    }
}

// A loop of whole bars in 8..20 s: a pad chord per bar, a bass line, an arpeggio and a lead melody that
// states a four-bar phrase and answers it with a variation that resolves home.
AudioClipPtr Compose(const std::string& name, const MusicStyle& m) {
    const float beat = 60.0f / m.bpm;
    const float barLength = beat * float(m.beatsPerBar);
    // Lengths grow by four bars because the melody phrase is four bars long and must be complete
    // when the loop restarts. At 120 bpm in four beats a bar lasts 2 s, so 8 bars make 16 s, as 12
    // would take 24 s. At 76 bpm a bar lasts about 3.16 s and the loop stays at 4 bars, about 12.6
    // s.
    int bars = 4;
    while ((bars + 4) * barLength <= 20.0f) bars += 4;
    while (bars * barLength < 8.0f) bars += 4;
    const float total = float(bars) * barLength;
    // The buffer is three seconds longer than the loop so the last notes and the reverb have room
    // to ring out. ToLoop is then told the musical length, not the buffer's.
    Synth s(total + 3.0f, kRate, Xoshiro256::SeedOf(name));
    // The melody draws from its own generator, with a seed that differs from the one given to the
    // Synth, so the notes chosen do not depend on how much randomness the instruments use.
    Xoshiro256 rng(Xoshiro256::SeedOf(name) ^ 0x9e3779b97f4a7c15ull);

    // The phrase: per slot, a rest or a step of the melody.
    const int slots = m.beatsPerBar * m.leadPerBeat;
    // One entry per lead slot of a four-bar phrase: with four beats and two notes per beat that is
    // 8 slots a bar and 32 entries.
    std::vector<int> rhythm(size_t(slots * 4)), steps(size_t(slots * 4));
    for (size_t i = 0; i < rhythm.size(); ++i) {
        // The first slot of each bar always sounds, and the code below relies on that to place
        // chord tones and the closing note. The test skips the random draw for those slots, so
        // altering it shifts all later draws and changes every tune.
        rhythm[i] = (i % size_t(slots) == 0) || rng.Unit() > m.leadRest ? 1 : 0;
        const int r = int(rng.Below(10));
        // Out of ten equal chances, three go up a step, three go down a step, two go up two, one
        // goes down two and one repeats the note. This leans slightly upwards, and the clamp in
        // the bar loop keeps the line from climbing away.
        steps[i] = r < 3 ? 1 : r < 6 ? -1 : r < 8 ? 2 : r < 9 ? -2 : 0;
    }
    const float slot = beat / float(m.leadPerBeat);
    // Kept outside the bar loop so the line carries on from bar to bar; a repeated phrase
    // therefore starts from where the last one ended rather than from the same note.
    int melody = int(m.scale.size());  // scale index an octave above the root
    for (int bar = 0; bar < bars; ++bar) {
        const float start = bar * barLength;
        const int degree = m.progression[size_t(bar) % m.progression.size()];
        const std::vector<int> chord = ChordOf(m, degree);
        const bool lastBar = bar == bars - 1;

        std::vector<float> padNotes;
        for (int n : chord) padNotes.push_back(float(n));
        s.Chord(m.pad, start, barLength * 0.92f, padNotes, m.padGain);

        for (int b = 0; b < m.beatsPerBar; ++b) {
            // In four-beat bars the bass alternates between the chord's root an octave down and
            // its fifth two octaves down: for chord 60, 64, 67 it plays 48, 43, 48, 43. Three-beat
            // bars stay on the root.
            const int note = (b % 2 == 0 || m.beatsPerBar == 3) ? chord[0] - 12 : chord[2] - 24;
            s.Note(m.bass, start + beat * b, beat * 0.8f, Synth::Midi(float(note)), m.bassGain);
        }
        if (m.useArp)
            for (int i = 0; i < m.beatsPerBar * 2; ++i) {
                // Cycles through the three chord notes, one octave up and then two. For chord 60,
                // 64, 67 the eight notes are 72, 76, 79, 84, 88, 91, 72, 76.
                const int note = chord[size_t(i) % 3] + 12 * (1 + (i / 3) % 2);
                s.Note(m.arp, start + beat * 0.5f * float(i) + (i % 2 ? m.swing * beat * 0.5f : 0), beat * 0.4f,
                       Synth::Midi(float(note)), m.arpGain);
            }

        // Lead: phrase A over bars 0-3, its variation over bars 4-7, and so on.
        const int phraseBar = bar % 4;
        for (int k = 0; k < slots; ++k) {
            const size_t at = size_t(phraseBar * slots + k);
            if (!rhythm[at]) continue;
            // Steps of silent slots are skipped, not added up. In every second phrase the first
            // note of each bar moves one step higher than written, which is what makes it a
            // variation.
            melody += steps[at] + ((bar / 4) % 2 ? (k == 0 ? 1 : 0) : 0);
            // Limits the line to a range that depends on the scale: for seven notes it is degrees
            // 5 to 16, which is notes 69 to 88 for the default scale on root 60.
            melody = std::clamp(melody, int(m.scale.size()) - 2, int(m.scale.size()) * 2 + 2);
            int note = Degree(m, melody);
            if (k == 0) {
                // Strong beats land on the nearest chord tone an octave up.
                int best = chord[0] + 12;
                // Tries each chord note one and two octaves up. A tie keeps the earlier candidate:
                // over 60, 64, 67, a melody note of 74 is as far from 72 as from 76 and becomes
                // 72. Only the sounding note changes; the melody index stays, so later steps
                // continue from the unsnapped position.
                for (int c : chord)
                    for (int o : {12, 24})
                        if (std::abs(c + o - note) < std::abs(best - note)) best = c + o;
                note = best;
            }
            // A note lasts through the rests that follow it, up to the next sounding slot or the
            // end of the bar, so rests lengthen notes instead of leaving holes.
            int length = 1;
            while (k + length < slots && !rhythm[at + size_t(length)]) ++length;
            // The final bar holds the root an octave up for its whole length, which settles the
            // tune before the loop starts again. The remaining slots are dropped after this note,
            // while the drums of the bar still play.
            if (lastBar && k == 0) {
                note = m.root + 12;
                length = slots;
            }
            // The swing applies only when there are two slots to a beat, because only then is an
            // odd slot the second eighth that the drums and arpeggio delay.
            s.Note(m.lead, start + slot * float(k) + ((k % 2 && m.leadPerBeat == 2) ? m.swing * slot : 0.0f),
                   slot * float(length) * 0.9f, Synth::Midi(float(note)), m.leadGain);
            if (lastBar && k == 0) break;
        }
        DrumsOfBar(s, m, start, beat, bar);
    }
    s.Reverb(0.5f, m.reverb);
    // Music sits under the effects: its peak leaves room for a fanfare on top without clipping.
    return s.ToLoop(name, total, 0.5f);
}

// Starts from the defaults and overrides what the key needs. Each key here must also be listed in
// MusicKeys: a key missing there never reaches this function, and one listed only there would play
// the default style.
MusicStyle Style(const std::string& key) {
    MusicStyle m;
    if (key == "Lobby") {
        m.bpm = 104, m.root = 57, m.scale = kDorian, m.progression = {0, 3, 0, 4};
        m.lead = Flute(), m.beat = Beat::Swing, m.swing = 0.33f, m.arp = Marimba(0.25f), m.leadRest = 0.45f;
    } else if (key == "freeSpinBg") {
        m.bpm = 132, m.root = 62, m.progression = {0, 4, 5, 3}, m.lead = Bell(0.4f), m.arp = Pluck(0.12f, 4000);
        m.leadGain = 0.35f, m.beat = Beat::Pop;
    } else if (key == "New1Vamo") {
        // The three-beat bar and the waltz drums belong together. At this tempo a bar lasts about
        // 1.3 s, so the loop has 12 bars and the eight-chord progression is played one and a half
        // times.
        m.bpm = 138, m.beatsPerBar = 3, m.root = 57, m.scale = kHarmonicMinor, m.progression = {0, 3, 4, 0, 5, 3, 4, 4};
        m.pad = Organ(), m.padGain = 0.22f, m.lead = Harpsichord(), m.arp = Harpsichord(), m.beat = Beat::Waltz, m.reverb = 0.35f;
    } else if (key == "New2Fishman") {
        m.bpm = 96, m.root = 62, m.scale = kPentatonic, m.progression = {0, 3, 1, 4};
        m.lead = Zither(), m.arp = Zither(), m.arpGain = 0.14f, m.pad = Pad(0.6f, 900), m.beat = Beat::Soft, m.leadRest = 0.4f;
    } else if (key == "New3atk") {
        m.bpm = 84, m.root = 60, m.progression = {0, 5, 3, 4}, m.lead = Celesta(), m.arp = Chime(0.5f);
        m.pad = Pad(0.8f, 1000), m.padGain = 0.35f, m.beat = Beat::Soft, m.reverb = 0.45f, m.leadRest = 0.45f;
    } else if (key == "New4Hexbrea") {
        m.bpm = 100, m.root = 64, m.scale = kMinor, m.progression = {0, 5, 2, 6};
        m.lead = Celesta(), m.arp = Bell(0.5f), m.arpGain = 0.12f, m.pad = Strings(), m.beat = Beat::Soft, m.reverb = 0.5f;
    } else if (key == "Old18200B7") {
        m.bpm = 140, m.root = 60, m.progression = {0, 3, 4, 0}, m.lead = Chip(0.25f), m.arp = Chip(0.5f);
        m.bass = Chip(0.5f), m.bassGain = 0.35f, m.pad = Chip(0.125f), m.padGain = 0.12f, m.beat = Beat::Chip, m.reverb = 0.1f;
    } else if (key == "HappyHour") {
        m.bpm = 112, m.root = 65, m.scale = kMixolydian, m.progression = {0, 3, 0, 4}, m.lead = Brass();
        m.beat = Beat::Swing, m.swing = 0.33f, m.arp = Marimba(0.2f);
    } else if (key == "HotWeekend") {
        m.bpm = 118, m.root = 57, m.scale = kDorian, m.progression = {0, 3}, m.lead = Lead(2500), m.bass = Bass(Wave::Saw);
        m.beat = Beat::Pop, m.leadPerBeat = 2, m.leadRest = 0.35f;
    } else if (key == "LimitedTimeOffer") {
        m.bpm = 140, m.root = 62, m.scale = kMinor, m.progression = {0, 5, 6, 4}, m.lead = Lead(3500);
        m.beat = Beat::Pop, m.arp = Pluck(0.1f, 3500), m.arpGain = 0.22f;
    } else if (key == "WelcomeOffer") {
        m.bpm = 100, m.root = 60, m.progression = {0, 4, 5, 3}, m.lead = Flute(), m.arp = Marimba(0.3f), m.beat = Beat::Soft;
    } else if (key == "DealOfTheMonth") {
        m.bpm = 124, m.root = 67, m.progression = {0, 3, 4, 4}, m.lead = Bell(0.35f), m.beat = Beat::Pop;
    } else if (key == "StPatricksDay") {
        m.bpm = 116, m.beatsPerBar = 4, m.root = 62, m.scale = kMixolydian, m.progression = {0, 0, 6, 6};
        m.lead = Flute(), m.leadPerBeat = 2, m.leadRest = 0.1f, m.arp = Zither(), m.beat = Beat::Jig;
    } else if (key == "EasterDay") {
        m.bpm = 92, m.root = 65, m.progression = {0, 3, 4, 0}, m.lead = Flute(), m.arp = Celesta(), m.beat = Beat::Soft;
    } else if (key == "Halloween") {
        m.bpm = 90, m.beatsPerBar = 3, m.root = 50, m.scale = kHarmonicMinor, m.progression = {0, 5, 3, 4};
        m.pad = Organ(), m.padGain = 0.25f, m.lead = Organ(), m.arp = Celesta(), m.beat = Beat::Waltz, m.reverb = 0.5f;
    } else if (key == "ThanksgivingDay") {
        m.bpm = 96, m.root = 55, m.progression = {0, 3, 0, 4}, m.lead = Zither(), m.arp = Pluck(0.3f, 2000), m.beat = Beat::Soft;
    } else if (key == "MerryChristmas") {
        m.bpm = 120, m.root = 67, m.progression = {0, 3, 4, 0}, m.lead = Bell(0.5f), m.arp = Celesta(), m.beat = Beat::Jingle;
    } else if (key == "ValentinesDay") {
        // One lead slot per beat halves the phrase to 16 slots, giving the strings long notes at
        // this slow tempo.
        m.bpm = 76, m.root = 63, m.progression = {0, 5, 1, 4}, m.lead = Strings(), m.leadPerBeat = 1, m.arp = Chime(0.6f);
        m.beat = Beat::Soft, m.reverb = 0.45f;
    } else if (key == "NewYear") {
        m.bpm = 128, m.root = 62, m.progression = {0, 4, 5, 3}, m.lead = Brass(), m.arp = Pluck(0.12f, 4000), m.beat = Beat::Pop;
    } else {
        return {};
    }
    return m;
}

// Decides which names are composed here and which are passed on to MachineMusic. The order is also
// the order of the first part of MusicPaths.
const std::vector<std::string>& MusicKeys() {
    static const std::vector<std::string> keys = {
        "freeSpinBg",      "HappyHour",     "HotWeekend", "LimitedTimeOffer", "WelcomeOffer", "DealOfTheMonth",
        "StPatricksDay",   "EasterDay",     "Halloween",  "ThanksgivingDay",  "MerryChristmas", "ValentinesDay",
        "NewYear",         "Lobby",         "New1Vamo",   "New2Fishman",      "New3atk",      "New4Hexbrea",
        "Old18200B7"};
    return keys;
}

// The key selects the style, while the full path seeds the composer and names the clip. Two keys
// with identical styles would therefore still get different melodies.
AudioClipPtr MakeMusic(const std::string& path, const std::string& key) {
    if (std::find(MusicKeys().begin(), MusicKeys().end(), key) != MusicKeys().end()) return Compose(path, Style(key));
    return MachineMusic::Make(path, key);  // null for a name that is not a machine
}
}  // namespace

AudioClipPtr GeneratedSounds::Make(const std::string& path) {
    static const std::string clip = "Sound/Clip/", bgm = "Sound/Bgm/";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the rest of the path. An unknown effect name, like a path under neither
    // prefix, gives null.
    if (path.rfind(clip, 0) == 0) {
        auto it = Effects().find(path.substr(clip.size()));
        if (it == Effects().end()) return nullptr;
        // Each request synthesises the sound afresh; nothing is kept here. Seeding from the path
        // makes a repeated request start from the same random state.
        Synth s(it->second.seconds, kRate, Xoshiro256::SeedOf(path));
        it->second.make(s);
        return s.ToClip(path);
    }
    if (path.rfind(bgm, 0) == 0) return MakeMusic(path, path.substr(bgm.size()));
    return nullptr;
}

// The names come out in the map's sorted order, not the order of the table above, and each path is
// one that Make has a recipe for.
std::vector<std::string> GeneratedSounds::EffectPaths() {
    std::vector<std::string> paths;
    for (auto& [name, recipe] : Effects()) paths.push_back("Sound/Clip/" + name);
    return paths;
}

std::vector<std::string> GeneratedSounds::MusicPaths() {
    std::vector<std::string> paths;
    for (const std::string& key : MusicKeys()) paths.push_back("Sound/Bgm/" + key);
    // A machine row supplies its path as it stands, so no prefix is added here, unlike for the
    // keys above.
    for (const MachineInfo& row : MachineTable::All()) paths.push_back(row.Music());
    return paths;
}

// The flag makes repeated calls harmless by registering the two prefixes once. Both generators
// forward to Make, which tests the prefix again and so needs the complete path, not just the name
// after it.
void RegisterGeneratedSounds() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Resources::RegisterClipGenerator("Sound/Clip/", [](const std::string& path) { return GeneratedSounds::Make(path); });
    Resources::RegisterClipGenerator("Sound/Bgm/", [](const std::string& path) { return GeneratedSounds::Make(path); });
}
