#pragma once
// The life of a machine at rest: the special and high symbols in the window breathe (a slow, small swell,
// a wave running across the reels), the side lamps chase around the frame, and over the background motes
// float up, glints twinkle and two soft lights drift. The breathing and the lamps wait until the machine has
// rested a moment with no win on show, fade in, and step aside at once when a spin starts (the lamps blink
// for a win themselves); the background moves always.
//
// Everything is a function of this component's own clock of game seconds, so the same moment looks the same
// at any frame rate; the motes' places and speeds come from the presentation stream once. It redraws at most
// kRedrawRate times a second.
#include <cstdint>
#include <vector>

#include "core/CardType.h"
#include "engine/Component.h"
#include "engine/Math.h"

class Image;
class LightScript;
class MachineController;

class IdleLife : public Component {
public:
    COMPONENT(IdleLife)

    static IdleLife* instance;

    MachineController* MC = nullptr;
    std::vector<LightScript*> Lamps;  // in chase order, around the frame
    // The background pieces may hang in strips under this object; their places are given from its centre,
    // and piece i floats on the left side when i is even.
    std::vector<Image*> Motes;        // small dots that float up the background
    std::vector<Image*> Glints;       // sparkles that twinkle in place
    std::vector<Image*> Glows;        // soft lights that drift slowly up and down
    Vector2 Area{1280, 720};          // the part of the canvas the motes rise through, centred on the holder
    float SideInner = 440;            // the motes keep this far left and right of the centre (the reels' side)

    static constexpr float kSettle = 0.8f;     // seconds of rest before the breathing and the lamps come back
    static constexpr float kFadeIn = 1.0f;     // seconds they take to come back
    static constexpr float kFadeOut = 0.25f;   // seconds the lamps take to go
    static constexpr float kBreathPeriod = 2.4f;
    static constexpr float kSpecialSwell = 0.06f;  // specials and wilds swell by this part of their size
    static constexpr float kHighSwell = 0.03f;     // the high symbols (class A) by this
    static constexpr float kChaseSpeed = 6.0f;     // lamps a second
    static constexpr float kChaseTail = 3.0f;      // lamps lit behind the head
    static constexpr float kLampFloor = 0.25f;     // a chasing lamp never goes quite dark
    static constexpr float kRedrawRate = 30.0f;

    // The machine rests: idle, no spin coming (auto spin, free spins) and no win on show.
    bool Resting() const;
    // How far the breathing and the lamps are in (0 gone, 1 fully).
    float Presence() const { return presence_; }
    // Game seconds this life has run: the clock of every pattern.
    float Clock() const { return float(clock_); }
    // The swell of a symbol at a window cell at a given clock, before the presence (1 = its own size).
    static float BreathScale(CardType type, int column, int row, float clock);
    // The glow of lamp `index` of `count` in the chase at a given clock, before the presence.
    static float ChaseGlow(int index, int count, float clock);
    // Cards that breathe right now (their scale is ours).
    int BreathingCount() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    struct Drift {
        Vector2 origin;
        float speed = 0, sway = 0, swayPeriod = 1, phase = 0, alpha = 1;
    };
    // `resting` is this frame's Resting(), asked once.
    void Redraw(bool resting);
    void DrawBackground();
    void DrawBreathing(bool resting);
    void DrawLamps();
    // Every card we scaled goes back to its own size, and we let go of it.
    void ReleaseCards();
    void ReleaseLamps();

    std::vector<Drift> moteDrift_, glintDrift_, glowDrift_;
    // The scale we last gave each window cell, column by column (0: the cell is not ours).
    std::vector<float> breathScale_;
    double clock_ = 0;
    float rest_ = 0;
    float presence_ = 0;
    int64_t drawnAt_ = -1;  // the redraw tick last drawn
    bool lampsOurs_ = false;
};
