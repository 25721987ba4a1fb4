#include "assets/MachineMusic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "assets/GeneratedSounds.h"
#include "assets/Instruments.h"
#include "assets/Synth.h"
#include "base/Xoshiro256.h"

namespace {
using namespace Instruments;

// ---- How a part is written ----
//
// A part is a line of tokens, one per step (a fraction of a beat): a scale degree ("0" the key's root, "7"
// an octave up in a seven-note scale, "-1" the degree below the root), optionally sharpened or flattened
// ("3#", "6b"), several struck together ("0/2/4"); "-" holds the note before, "." is a rest, "|" marks a bar
// for the reader. A part shorter than the piece repeats. A part "on the chord" counts its degrees from the
// root of the bar's chord, so one bar of accompaniment follows the harmony.

struct Pitch {
    int degree = 0;
    int alter = 0;
};

struct Token {
    enum Kind { Note, Hold, Rest } kind = Rest;
    std::vector<Pitch> pitches;
};

std::vector<Token> Parse(std::string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '|') {
            ++i;
            continue;
        }
        Token token;
        if (c == '-' && (i + 1 >= text.size() || text[i + 1] == ' ' || text[i + 1] == '|')) {
            token.kind = Token::Hold;
            ++i;
        } else if (c == '.') {
            token.kind = Token::Rest;
            ++i;
        } else {
            token.kind = Token::Note;
            while (i < text.size() && text[i] != ' ' && text[i] != '|') {
                const size_t from = i;
                Pitch pitch;
                int sign = 1;
                if (text[i] == '-') sign = -1, ++i;
                while (i < text.size() && text[i] >= '0' && text[i] <= '9') pitch.degree = pitch.degree * 10 + (text[i++] - '0');
                pitch.degree *= sign;
                while (i < text.size() && (text[i] == '#' || text[i] == 'b')) pitch.alter += text[i++] == '#' ? 1 : -1;
                token.pitches.push_back(pitch);
                if (i < text.size() && text[i] == '/') ++i;
                if (i == from) ++i;  // a stray character is skipped, never looped on
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

// How a note of a part sounds: at `start` for `length` seconds, a MIDI pitch, a gain.
using Play = std::function<void(Synth&, float start, float length, float midi, float gain)>;

Play On(const Voice& voice) {
    return [voice](Synth& s, float start, float length, float midi, float gain) { s.Note(voice, start, length, Synth::Midi(midi), gain); };
}
// A plucked string that rings on past its written length, as a harp's or a lute's does.
Play String(float decay, float brightness) {
    return [decay, brightness](Synth& s, float start, float, float midi, float gain) {
        s.PluckString(start, Synth::Midi(midi), gain, decay, brightness);
    };
}

struct Part {
    std::string notes;
    Play play;
    float gain = 0.5f;
    int octave = 0;
    float step = 0.5f;     // beats per token
    bool onChord = false;  // degrees count from the bar's chord root
    float hold = 0.92f;    // sounding share of the written length
    int fromBar = 0, toBar = 1 << 20;  // the bars it plays in (toBar excluded)
};

struct Score;
// Sounds that follow no notes: drums, sleigh bells, birds, bubbles. Called once per bar.
using Extras = std::function<void(Synth&, Xoshiro256&, const Score&, float barStart, int bar)>;

struct Score {
    float bpm = 100;
    int beatsPerBar = 4;
    int bars = 8;
    int root = 60;
    std::vector<int> scale = kMajor;
    std::vector<int> chords = {0};  // the chord root (a scale degree) of each bar, repeated
    std::vector<Part> parts;
    Extras extras = nullptr;
    float swing = 0;  // how late every second eighth comes, as a share of an eighth (a shuffle at 1/3)
    float room = 0.5f, reverb = 0.25f;
    float echoSeconds = 0, echoFeedback = 0, echoWet = 0;

    float Beat() const { return 60.0f / bpm; }
    float BarLength() const { return Beat() * float(beatsPerBar); }
    float Length() const { return BarLength() * float(bars); }
    int Midi(int degree, int alter, int octave) const {
        const int n = int(scale.size());
        const int octaves = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
        return root + scale[size_t(degree - octaves * n)] + 12 * (octaves + octave) + alter;
    }
};

void PlayPart(Synth& s, const Score& score, const Part& part) {
    const std::vector<Token> tokens = Parse(part.notes);
    if (tokens.empty()) return;
    const float stepSeconds = part.step * score.Beat();
    const int steps = int(std::lround(score.Length() / stepSeconds));
    for (int at = 0; at < steps; ++at) {
        const Token& token = tokens[size_t(at) % tokens.size()];
        if (token.kind != Token::Note) continue;
        const int bar = int(float(at) * stepSeconds / score.BarLength() + 1e-3f);
        if (bar < part.fromBar || bar >= part.toBar) continue;
        int held = 1;
        while (at + held < steps && tokens[size_t(at + held) % tokens.size()].kind == Token::Hold) ++held;
        const int chord = part.onChord ? score.chords[size_t(bar) % score.chords.size()] : 0;
        const float each = part.gain / std::sqrt(float(token.pitches.size()));
        float start = float(at) * stepSeconds;
        const float eighths = start / (score.Beat() * 0.5f);
        if (score.swing > 0 && std::fabs(eighths - std::round(eighths)) < 1e-3f && int(std::lround(eighths)) % 2 == 1)
            start += score.swing * score.Beat() * 0.5f;
        for (const Pitch& pitch : token.pitches)
            part.play(s, start, float(held) * stepSeconds * part.hold,
                      float(score.Midi(chord + pitch.degree, pitch.alter, part.octave)), each);
    }
}

// ---- Sounds without notes ----

// A strap of sleigh bells shaken once: a few small bells at once, each its own pitch, over a jingle of noise.
void SleighBells(Synth& s, Xoshiro256& rng, float at, float gain) {
    for (int i = 0; i < 4; ++i) {
        Voice bell;
        bell.envelope = Envelope::Pluck(0.12f + 0.1f * float(rng.Unit()));
        bell.fmRatio = 1.41f;
        bell.fmIndex = 0.8f;
        s.Note(bell, at + 0.006f * float(i), 0.02f, 2600.0f + 2800.0f * float(rng.Unit()), gain * 0.35f);
    }
    s.Noise(at, 0.02f, Envelope::Pluck(0.09f), gain * 0.5f, FilterKind::BandPass, 6500, 7500, 2.0f);
}

void WoodBlock(Synth& s, float at, float gain, float pitch = 950) {
    Voice v;
    v.envelope = Envelope::Pluck(0.05f);
    v.fmRatio = 2.3f;
    v.fmIndex = 0.7f;
    s.Note(v, at, 0.02f, pitch, gain);
    s.Noise(at, 0.003f, Envelope::Pluck(0.01f), gain * 0.4f, FilterKind::BandPass, pitch * 2, pitch * 2, 2.0f);
}

void Chirp(Synth& s, Xoshiro256& rng, float at, float gain) {
    const float low = 2400.0f + 900.0f * float(rng.Unit());
    const int notes = 1 + int(rng.Below(4));
    for (int i = 0; i < notes; ++i) {
        const bool up = rng.Below(2) == 0;
        s.Glide(Whistle(0.05f), at + 0.07f * float(i), 0.05f, up ? low : low * 1.6f, up ? low * 1.6f : low, gain);
    }
}

void Bubble(Synth& s, Xoshiro256& rng, float at, float gain) {
    Voice v;
    v.envelope = Envelope::Pluck(0.07f);
    const float from = 250.0f + 350.0f * float(rng.Unit());
    s.Glide(v, at, 0.06f, from, from * 2.6f, gain);
}

void Wind(Synth& s, float at, float length, float gain, float from, float to) {
    s.Noise(at, length * 0.5f, {length * 0.5f, length * 0.2f, 0.6f, length * 0.5f}, gain, FilterKind::BandPass, from, to, 3.0f);
}

// ---- The scores ----

const std::map<std::string, Score, std::less<>>& Scores() {
    static const std::map<std::string, Score, std::less<>> scores = [] {
        std::map<std::string, Score, std::less<>> out;

        // The elf in the rose: a tender, sorrowing romance in 6/8 — a violin over a lute.
        out["New1VamoTheElfOfTheRose"] = {
            .bpm = 168, .beatsPerBar = 6, .bars = 8, .root = 62, .scale = kMinor, .chords = {0, 3, 4, 0, 5, 3, 4, 0},
            .parts = {
                {"4 - - 5 4 2 | 3 - - 5 4 3 | 1 - 2 3 - 1 | 0 - - . . 4 | 5 - - 7 6 5 | 3 - - 5 4 3 | 4 - 3 2 - 1 | 0 - - - - .",
                 On(Violin()), 0.5f, 1, 1.0f},
                {"0 4 7 9 7 4", String(1.6f, 0.45f), 0.45f, -1, 1.0f, true},
                {"0 - - - - -", On(Bass()), 0.4f, -2, 1.0f, true},
                {"0/2/4 - - - - -", On(Pad(0.6f, 900)), 0.16f, 0, 1.0f, true, 1.0f},
            },
            .room = 0.6f, .reverb = 0.3f};

        // The girl who trod on the loaf sinks to the marsh wife's brewery: a low reed in Phrygian, a tolling
        // bell, heavy steps and the marsh bubbling.
        out["New1VamoTrodOnTheLoaf"] = {
            .bpm = 76, .beatsPerBar = 4, .bars = 4, .root = 52, .scale = kPhrygian, .chords = {0, 1, 0, -1},
            .parts = {
                {"0 - 1 - 0 - -1 - | 1 - 2 1 0 - - - | 4 - 3 - 2 1 2 - | 1 - 0 - - - . .", On(Bassoon()), 0.6f, 1},
                {"0/4 - - - - - - -", On(Pad(1.0f, 600)), 0.3f, -1, 0.5f, true, 1.0f},
                {"0 - - - - - - -", On(Tuba()), 0.35f, -1, 0.5f, true, 0.7f},
            },
            .extras = [](Synth& s, Xoshiro256& rng, const Score& score, float barStart, int) {
                s.Note(Bell(2.5f), barStart, 0.1f, Synth::Midi(float(score.root)), 0.3f);
                for (int b : {0, 2}) s.Kick(barStart + score.Beat() * float(b), 0.35f);
                for (int i = 0; i < 3; ++i) Bubble(s, rng, barStart + score.BarLength() * float(rng.Unit()), 0.12f);
            },
            .room = 0.7f, .reverb = 0.35f};

        // The nightingale sings for the emperor: a pentatonic bamboo flute over a plucked zither, birds in
        // the palace garden and a temple block.
        out["New2FishmanTheNightingale"] = {
            .bpm = 100, .beatsPerBar = 4, .bars = 6, .root = 62, .scale = kPentatonic, .chords = {0, 0, 3, 0, 3, 0},
            .parts = {
                {"5 - 4 3 4 - . . | 6 5 4 - 3 - . . | 5 - 7 - 6 5 4 3 | 2 - 3 - - - . . | 3 4 5 - 4 3 2 1 | 0 - - - . . . .",
                 On(BambooFlute()), 0.5f, 1},
                // The bird's own trills in the flute's pauses, an octave up.
                {". . . . . . . . . . . . 7 8 7 8 | . . . . . . . . . . . . 8 9 8 7 | . . . . . . . . . . . . . . . . | "
                 ". . . . . . . . . . . . 7 8 10 - | . . . . . . . . . . . . . . . . | . . . . . . . . 5 6 5 6 5 6 7 -",
                 On(BambooFlute()), 0.22f, 1, 0.25f, false, 0.8f},
                {"0 . 3 . 5 . 3 2", String(1.2f, 0.8f), 0.4f, 0, 0.5f, true},
                {"0 - - - 3 - - -", String(2.0f, 0.5f), 0.4f, -1, 0.5f, true},
            },
            .extras = [](Synth& s, Xoshiro256& rng, const Score& score, float barStart, int bar) {
                WoodBlock(s, barStart, 0.25f, 700);
                WoodBlock(s, barStart + score.Beat() * 2, 0.18f, 900);
                const int calls = 1 + bar % 2;
                for (int i = 0; i < calls; ++i) Chirp(s, rng, barStart + score.BarLength() * (0.5f + 0.45f * float(rng.Unit())), 0.14f);
            },
            .room = 0.65f, .reverb = 0.3f};

        // The steadfast tin soldier on the music box: a waltz on its comb, the mechanism ticking.
        out["New2FishmanTheTinSoldier"] = {
            .bpm = 150, .beatsPerBar = 3, .bars = 12, .root = 72, .scale = kMajor,
            .chords = {0, 0, 4, 4, 4, 4, 0, 0, 3, 0, 4, 0},
            .parts = {
                {"4 - 2 - 4 - | 7 - - - 6 5 | 4 - 3 - 1 - | 6 - - - 4 - | 3 - 1 - 3 - | 6 - - - 5 4 | 2 - 4 - 7 - | 9 - - - . . | "
                 "5 - - 7 5 3 | 4 - - - 2 - | 3 - 1 - 6 - | 7 - - - . .",
                 On(MusicBox(1.4f)), 0.55f, 0},
                {"0 2/4 2/4", On(MusicBox(0.7f)), 0.32f, -1, 1.0f, true},
            },
            .extras = [](Synth& s, Xoshiro256&, const Score& score, float barStart, int) {
                for (int b = 0; b < score.beatsPerBar; ++b)
                    s.Noise(barStart + score.Beat() * float(b), 0.002f, Envelope::Pluck(0.01f), b == 0 ? 0.12f : 0.06f,
                            FilterKind::BandPass, 3500, 3500, 3.0f);
            },
            .room = 0.35f, .reverb = 0.2f};

        // The little mermaid under the sea: a harp rippling up through a Lydian shimmer, a wordless voice,
        // bubbles rising.
        out["New3atkTheLittleMermaid"] = {
            .bpm = 66, .beatsPerBar = 4, .bars = 4, .root = 57, .scale = kLydian, .chords = {0, 1, 5, 0},
            .parts = {
                {"4 - - 6 | 5 - 3 - | 2 - - 4 | 3 - 4 -", On(Siren()), 0.45f, 1, 1.0f},
                {"0 2 4 7 9 11 14 11 9 7 4 2 0 2 4 7", String(2.5f, 0.55f), 0.3f, -1, 0.25f, true},
                {"0/2/4/7 - - - - - - - - - - - - - - -", On(Pad(1.2f, 1100)), 0.25f, 0, 0.25f, true, 1.0f},
                {"0 - - -", On(Bass(Wave::Sine)), 0.35f, -1, 1.0f},  // a pedal: the sea floor stays put
            },
            .extras = [](Synth& s, Xoshiro256& rng, const Score& score, float barStart, int) {
                for (int i = 0; i < 5; ++i) Bubble(s, rng, barStart + score.BarLength() * float(rng.Unit()), 0.1f);
            },
            .room = 0.9f, .reverb = 0.45f, .echoSeconds = 0.41f, .echoFeedback = 0.35f, .echoWet = 0.25f};

        // The little match girl on New Year's Eve: a wistful minor carol on the oboe, sleighs passing, the
        // wind in the street.
        out["New3atkTheLittleMatchGirl"] = {
            .bpm = 96, .beatsPerBar = 3, .bars = 8, .root = 57, .scale = kHarmonicMinor, .chords = {0, 3, 4, 0, 5, 3, 4, 0},
            .parts = {
                {"0 - 2 - 4 - | 3 - 2 - 1 - | 1 - 2 1 -1 - | 0 - - - . . | 5 - 4 - 2 - | 3 - 2 - 0 - | 1 - -1 - 1 2 | 0 - - - . .",
                 On(Oboe()), 0.5f, 1},
                {"0/2/4 - - - - -", On(Strings()), 0.3f, 0, 0.5f, true, 0.95f},
                {"0 - - - - -", On(Bass()), 0.35f, -1, 0.5f, true},
            },
            .extras = [](Synth& s, Xoshiro256& rng, const Score& score, float barStart, int bar) {
                for (int b = 0; b < score.beatsPerBar; ++b) SleighBells(s, rng, barStart + score.Beat() * float(b), b == 0 ? 0.3f : 0.18f);
                if (bar % 2 == 0) Wind(s, barStart, score.BarLength() * 2, 0.12f, 500, 1100);
            },
            .room = 0.6f, .reverb = 0.3f};

        // The snow man longs for the stove: a clumsy, friendly shuffle on the bassoon, a glockenspiel
        // answering, a tuba's oom-pa under pizzicato chords and a woodblock.
        out["New3atkTheSnowMan"] = {
            .bpm = 120, .beatsPerBar = 4, .bars = 8, .root = 55, .scale = kMajor, .chords = {0, 4, 0, 4, 3, 0, 4, 0},
            .parts = {
                {"0 . 2 . 4 - 2 . | 3 . 1 . 4 - . . | 0 . 2 . 4 - 7 . | 6 - 4 . 1 - . . | 5 - 3 . 0 - 3 . | 4 - 2 . 0 - . . | "
                 "1 . 3 . 6 . 4 . | 0 - - . . . . .",
                 On(Bassoon()), 0.6f, 0, 0.5f, false, 0.6f},
                {". . . . . . . . | . . . . . . 4 2 | . . . . . . . . | . . . . . . 4 6 | . . . . . . . . | . . . . . . 2 4 | "
                 ". . . . . . . . | . . . 4 2 4 7 -",
                 On(Celesta()), 0.35f, 2},
                {"0 . . . -3 . . .", On(Tuba()), 0.45f, -1, 0.5f, true, 0.6f},
                {". . 2/4 . . . 2/4 .", String(0.3f, 0.5f), 0.3f, 0, 0.5f, true},
            },
            .extras = [](Synth& s, Xoshiro256&, const Score& score, float barStart, int) {
                for (int b = 0; b < score.beatsPerBar; ++b) WoodBlock(s, barStart + score.Beat() * (float(b) + 0.5f + 0.5f / 3), 0.14f, 1100);
            },
            .swing = 1.0f / 3, .room = 0.3f, .reverb = 0.15f};

        // The snow queen's palace: glass bells falling slowly through the cold, echoing; ice glittering.
        out["New4HexbreaTheSnowQueen"] = {
            .bpm = 60, .beatsPerBar = 4, .bars = 4, .root = 64, .scale = kMinor, .chords = {0, 5, 3, 4},
            .parts = {
                {"7 . 4 . 6 . 2 . | 4 - - - 3 . 1 . | 5 . 2 . 4 . 0 . | 1 - - - 4 . . .", On(IceBell(2.4f)), 0.5f, 1},
                {"0/2/4 - - - - - - -", On(Pad(1.5f, 2400)), 0.14f, 1, 0.5f, true, 1.0f},
                {"0 - - - - - - -", On(Bass(Wave::Sine)), 0.2f, -2, 0.5f, true},
            },
            .extras = [](Synth& s, Xoshiro256& rng, const Score& score, float barStart, int) {
                for (int i = 0; i < 6; ++i)
                    s.Note(Celesta(), barStart + score.BarLength() * float(rng.Unit()), 0.05f,
                           Synth::Midi(float(score.root + 24 + kMinor[rng.Below(7)])), 0.08f);
                Wind(s, barStart, score.BarLength(), 0.05f, 1800, 3200);
            },
            .room = 0.85f, .reverb = 0.4f, .echoSeconds = 0.75f, .echoFeedback = 0.45f, .echoWet = 0.35f};

        // Thumbelina in the fields: a light pastoral in 6/8, a shepherd's oboe over a dulcimer and a drone of
        // fifths.
        out["New4HexbreaThumbelina"] = {
            .bpm = 200, .beatsPerBar = 6, .bars = 8, .root = 65, .scale = kMajor, .chords = {0, 3, 4, 0, 0, 3, 4, 0},
            .parts = {
                {"4 - 5 4 - 2 | 3 - 2 1 - 0 | 1 - 2 3 - 4 | 2 - - 0 - . | 4 - 5 7 - 5 | 5 - 3 5 - 3 | 6 - 4 1 - 4 | 0 - - - - .",
                 On(Oboe()), 0.5f, 1, 1.0f},
                {"0 - 4 7 - 4", On(Marimba(0.5f)), 0.32f, -1, 1.0f, true},
                {"0/4 - - - - - - - - - - -", On(Pad(0.8f, 700)), 0.2f, -1, 1.0f, false, 1.0f},
            },
            .extras = [](Synth& s, Xoshiro256&, const Score& score, float barStart, int) {
                s.Shaker(barStart, 0.3f);
                s.Shaker(barStart + score.Beat() * 3, 0.22f);
            },
            .room = 0.5f, .reverb = 0.25f};

        // The princess and the pea at court: a minuet on the harpsichord.
        out["Old18200B7PeaPrincess"] = {
            .bpm = 132, .beatsPerBar = 3, .bars = 12, .root = 67, .scale = kMajor,
            .chords = {0, 0, 3, 0, 3, 0, 4, 0, 0, 1, 4, 0},
            .parts = {
                {"4 - 2 3 4 - | 7 - 0 - 0 - | 5 - 3 4 5 6 | 7 - 0 - 0 - | 3 - 4 3 2 1 | 2 - 3 2 1 0 | 1 - 2 1 0 -1 | 0 - - - . . | "
                 "4 - 2 - 0 - | 5 - 3 - 1 - | 1 - 2 - -1 - | 0 - - - . .",
                 On(Harpsichord()), 0.5f, 0},
                {"0 - 4 - 2 -", On(Harpsichord()), 0.35f, -1, 0.5f, true, 0.8f},
                {"0/2/4 - - - - -", On(Strings()), 0.12f, -1, 0.5f, true, 0.95f},
            },
            .room = 0.45f, .reverb = 0.2f};

        // The ugly duckling: alone on a clarinet in E minor, until the strings swell and the swan rises in
        // the relative major.
        out["Old18200B7TheUglyDuckling"] = {
            .bpm = 92, .beatsPerBar = 4, .bars = 6, .root = 64, .scale = kMinor, .chords = {0, 5, 3, 4, 2, 6},
            .parts = {
                {"0 - - 2 1 - 0 - | -2 - - - . . . . | 0 - 2 - 3 - 2 - | 1 - - - 4 - - -", On(Clarinet()), 0.55f, 0, 0.5f, false,
                 0.92f, 0, 4},
                {". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . | 2 - 4 - 6 - - 7 | 8 - - 6 4 - - -",
                 On(Strings()), 0.5f, 1, 0.5f, false, 0.95f, 4},
                {"0 . . 4 . . 7 .", String(1.4f, 0.5f), 0.35f, -1, 0.5f, true, 0.92f, 0, 4},
                {"0/2/4 - - - - - - -", On(Strings()), 0.3f, 0, 0.5f, true, 1.0f, 4},
                {"0 - - - - - - -", On(Bass()), 0.4f, -1, 0.5f, true},
            },
            .extras = [](Synth& s, Xoshiro256&, const Score& score, float barStart, int bar) {
                if (bar != 3) return;
                for (int i = 0; i < 16; ++i) s.Kick(barStart + score.Beat() * 2 + score.Beat() * 0.125f * float(i), 0.1f + 0.02f * float(i));
            },
            .room = 0.6f, .reverb = 0.3f};

        // The tinderbox's soldier marching home: brass, a tuba's oom-pa, snare and bass drum.
        out["Old18200B7TinderBox"] = {
            .bpm = 116, .beatsPerBar = 4, .bars = 8, .root = 58, .scale = kMajor, .chords = {0, 4, 0, 4, 3, 0, 4, 0},
            .parts = {
                {"0 - 2 4 7 - 4 - | 5 - 4 3 4 - . . | 0 - 2 4 7 - 9 - | 8 - 7 6 8 - . . | 3 - 5 7 - 5 3 - | 2 - 4 7 - 4 2 - | "
                 "1 - 4 6 - 4 1 - | 0 - 0 0 0 - . .",
                 On(Brass()), 0.55f, 1, 0.5f, false, 0.8f},
                {"0 . 4 . -3 . 4 .", On(Tuba()), 0.45f, -1, 0.5f, true, 0.7f},
                {". . 2/4 . . . 2/4 .", On(Brass(0.01f)), 0.2f, 0, 0.5f, true, 0.5f},
            },
            .extras = [](Synth& s, Xoshiro256&, const Score& score, float barStart, int bar) {
                const float beat = score.Beat();
                s.Kick(barStart, 0.6f);
                s.Kick(barStart + beat * 2, 0.5f);
                // Snare: a rudiment on the off-beats, a roll into every second bar.
                for (int i = 0; i < 8; ++i) s.Snare(barStart + beat * 0.5f * float(i), i % 2 ? 0.3f : 0.14f);
                if (bar % 2 == 1)
                    for (int i = 0; i < 6; ++i) s.Snare(barStart + beat * 3 + beat * 0.125f * float(i), 0.12f + 0.03f * float(i));
            },
            .room = 0.4f, .reverb = 0.18f};
        return out;
    }();
    return scores;
}

}  // namespace

AudioClipPtr MachineMusic::Make(const std::string& path, std::string_view machine) {
    auto it = Scores().find(machine);
    if (it == Scores().end()) return nullptr;
    const Score& score = it->second;
    const float length = score.Length();
    // Room past the end for what still rings (strings, bells, echo, reverb); it is folded back onto the start.
    Synth s(length + 4.0f, GeneratedSounds::SampleRate, Xoshiro256::SeedOf(machine));
    Xoshiro256 rng(Xoshiro256::SeedOf(machine) ^ 0x9e3779b97f4a7c15ull);
    for (const Part& part : score.parts) PlayPart(s, score, part);
    if (score.extras)
        for (int bar = 0; bar < score.bars; ++bar) score.extras(s, rng, score, score.BarLength() * float(bar), bar);
    if (score.echoWet > 0) s.Echo(score.echoSeconds, score.echoFeedback, score.echoWet);
    s.Reverb(score.room, score.reverb);
    // Music sits under the effects: its peak leaves room for a fanfare on top without clipping.
    return s.ToLoop(path, length, 0.5f);
}

bool MachineMusic::Has(std::string_view machine) { return Scores().count(machine) > 0; }

std::vector<std::string> MachineMusic::Machines() {
    std::vector<std::string> names;
    for (const auto& [name, score] : Scores()) names.push_back(name);
    return names;
}
