#pragma once
// The game's instruments: the voices its effects and music are played on. Each is a Synth Voice tuned to
// sound like what it is named after; the music of the machines adds a few played by the synth directly
// (plucked strings, sleigh bells), found in assets/MachineMusic.cpp.
#include <vector>

#include "assets/Synth.h"

namespace Instruments {
// The scales tunes are written in, as semitones above the key note.
inline const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
inline const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
inline const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
inline const std::vector<int> kPentatonic = {0, 2, 4, 7, 9};
inline const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
inline const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
inline const std::vector<int> kLydian = {0, 2, 4, 6, 7, 9, 11};
inline const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

inline Voice Bell(float decay = 0.9f) {
    Voice v;
    v.envelope = Envelope::Pluck(decay);
    v.fmRatio = 3.5f;
    v.fmIndex = 2.2f;
    return v;
}
inline Voice Chime(float decay = 0.7f) {
    Voice v;
    v.envelope = Envelope::Pluck(decay);
    v.harmonics = 0.5f;
    v.fmRatio = 2.0f;
    v.fmIndex = 0.6f;
    return v;
}
inline Voice Pluck(float decay = 0.25f, float cutoff = 2600) {
    Voice v;
    v.wave = Wave::Saw;
    v.envelope = Envelope::Pluck(decay);
    v.cutoffHz = cutoff;
    return v;
}
inline Voice Brass(float attack = 0.03f) {
    Voice v;
    v.wave = Wave::Saw;
    v.envelope = {attack, 0.2f, 0.75f, 0.15f};
    v.detuneCents = 9;
    v.cutoffHz = 1900;
    v.vibratoHz = 5.5f;
    v.vibratoSemitones = 0.06f;
    return v;
}
inline Voice Blip(float decay = 0.06f) {
    Voice v;
    v.wave = Wave::Square;
    v.envelope = Envelope::Pluck(decay);
    v.cutoffHz = 4000;
    return v;
}
inline Voice Marimba(float decay = 0.35f) {
    Voice v;
    v.envelope = Envelope::Pluck(decay);
    v.fmRatio = 4.0f;
    v.fmIndex = 1.2f;
    return v;
}
inline Voice Organ() {
    Voice v;
    v.envelope = Envelope::Pad(0.02f, 0.12f);
    v.harmonics = 1.0f;
    v.vibratoHz = 6;
    v.vibratoSemitones = 0.04f;
    return v;
}
inline Voice Pad(float attack = 0.4f, float cutoff = 1300) {
    Voice v;
    v.wave = Wave::Saw;
    v.envelope = Envelope::Pad(attack, 0.6f);
    v.detuneCents = 12;
    v.cutoffHz = cutoff;
    return v;
}
inline Voice Strings() {
    Voice v;
    v.wave = Wave::Saw;
    v.envelope = Envelope::Pad(0.15f, 0.35f);
    v.detuneCents = 10;
    v.cutoffHz = 2300;
    v.vibratoHz = 5;
    v.vibratoSemitones = 0.08f;
    return v;
}
inline Voice Lead(float cutoff = 3200) {
    Voice v;
    v.wave = Wave::Pulse;
    v.pulseWidth = 0.3f;
    v.envelope = {0.01f, 0.12f, 0.6f, 0.08f};
    v.cutoffHz = cutoff;
    v.vibratoHz = 5.5f;
    v.vibratoSemitones = 0.1f;
    return v;
}
inline Voice Bass(Wave wave = Wave::Triangle) {
    Voice v;
    v.wave = wave;
    v.envelope = {0.005f, 0.15f, 0.6f, 0.06f};
    v.cutoffHz = 700;
    return v;
}
inline Voice Harpsichord() {
    Voice v;
    v.wave = Wave::Saw;
    v.envelope = Envelope::Pluck(0.5f);
    v.cutoffHz = 3800;
    v.detuneCents = 4;
    return v;
}
inline Voice Zither() {
    Voice v;
    v.wave = Wave::Triangle;
    v.envelope = Envelope::Pluck(0.7f);
    v.fmRatio = 1.0f;
    v.fmIndex = 1.4f;
    v.vibratoHz = 4.5f;
    v.vibratoSemitones = 0.12f;
    return v;
}
inline Voice Celesta() {
    Voice v;
    v.envelope = Envelope::Pluck(0.8f);
    v.fmRatio = 2.0f;
    v.fmIndex = 1.0f;
    return v;
}
inline Voice Chip(float width = 0.25f) {
    Voice v;
    v.wave = Wave::Pulse;
    v.pulseWidth = width;
    v.envelope = {0.002f, 0.06f, 0.55f, 0.03f};
    return v;
}
inline Voice Flute() {
    Voice v;
    v.envelope = Envelope::Pad(0.05f, 0.12f);
    v.harmonics = 0.2f;
    v.vibratoHz = 5;
    v.vibratoSemitones = 0.12f;
    return v;
}
inline Voice Whistle(float decay) {
    Voice v;
    v.envelope = {0.01f, decay, 0.3f, 0.03f};
    v.fmRatio = 1.0f;
    v.fmIndex = 0.3f;
    return v;
}


// ---- Voices of the machines' music ----

// A music box's comb: a bright tine that rings long.
inline Voice MusicBox(float decay = 1.3f) {
    Voice v;
    v.envelope = Envelope::Pluck(decay);
    v.fmRatio = 6.0f;
    v.fmIndex = 0.9f;
    return v;
}
// A double reed: thin, nasal, with a singer's vibrato.
inline Voice Oboe() {
    Voice v;
    v.wave = Wave::Pulse;
    v.pulseWidth = 0.16f;
    v.envelope = {0.05f, 0.1f, 0.85f, 0.1f};
    v.cutoffHz = 2000;
    v.vibratoHz = 5.2f;
    v.vibratoSemitones = 0.1f;
    return v;
}
// A low reed for a clumsy, friendly tune.
inline Voice Bassoon() {
    Voice v;
    v.wave = Wave::Pulse;
    v.pulseWidth = 0.3f;
    v.envelope = {0.02f, 0.08f, 0.7f, 0.06f};
    v.cutoffHz = 850;
    v.vibratoHz = 4.5f;
    v.vibratoSemitones = 0.05f;
    return v;
}
// A hollow, woody reed (odd partials).
inline Voice Clarinet() {
    Voice v;
    v.wave = Wave::Square;
    v.envelope = {0.04f, 0.1f, 0.8f, 0.1f};
    v.cutoffHz = 1300;
    v.vibratoHz = 4.8f;
    v.vibratoSemitones = 0.06f;
    return v;
}
// A solo violin.
inline Voice Violin() {
    Voice v;
    v.wave = Wave::Saw;
    v.envelope = {0.08f, 0.15f, 0.8f, 0.2f};
    v.cutoffHz = 2600;
    v.vibratoHz = 5.6f;
    v.vibratoSemitones = 0.14f;
    return v;
}
// Glass bells with partials that are not harmonics: cold and clear.
inline Voice IceBell(float decay = 2.2f) {
    Voice v;
    v.envelope = Envelope::Pluck(decay);
    v.fmRatio = 2.76f;
    v.fmIndex = 1.6f;
    return v;
}
// A wordless singing voice.
inline Voice Siren() {
    Voice v;
    v.envelope = Envelope::Pad(0.25f, 0.5f);
    v.harmonics = 0.35f;
    v.vibratoHz = 4.8f;
    v.vibratoSemitones = 0.18f;
    return v;
}
// A bamboo flute: breathy, with a quick, wide vibrato.
inline Voice BambooFlute() {
    Voice v;
    v.envelope = {0.03f, 0.08f, 0.75f, 0.08f};
    v.harmonics = 0.15f;
    v.fmRatio = 1.0f;
    v.fmIndex = 0.25f;
    v.vibratoHz = 6.5f;
    v.vibratoSemitones = 0.22f;
    return v;
}
// A tuba's oom-pa.
inline Voice Tuba() {
    Voice v;
    v.wave = Wave::Saw;
    v.envelope = {0.02f, 0.1f, 0.6f, 0.08f};
    v.cutoffHz = 500;
    return v;
}
}  // namespace Instruments
