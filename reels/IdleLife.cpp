/*
 * Turns one clock into the background, breathing and lamp patterns. Awake draws the random drift
 * tables and Start hooks the spin start; after that Update advances the clock, moves the presence
 * towards 1 or 0 and calls Redraw. The drawing methods work from the tick number instead of adding
 * to the last picture, so skipped ticks do no harm. Cards and lamps are shared with other code, so
 * breathScale_ and lampsOurs_ record what was set here and has to be given back.
 */
#include "reels/IdleLife.h"

#include <algorithm>
#include <cmath>

#include "core/CardType.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/References.h"
#include "engine/StateReport.h"
#include "engine/Time.h"
#include "machine/CardScript.h"
#include "machine/MachineController.h"
#include "reels/LightScript.h"

IdleLife* IdleLife::instance = nullptr;

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr int kRows = 3;

// How much a symbol swells at most: specials and wilds most, the high symbols a little, the rest not at all.
float SwellOf(CardType type) {
    if (IsSpecialType(type) || type == CardType::Wild) return IdleLife::kSpecialSwell;
    if (IsClassA(type)) return IdleLife::kHighSwell;
    return 0;
}

// fmod keeps the sign of its first argument, so a negative remainder is lifted by one length:
// Wrap(-1, 10) gives 9. The length must not be zero.
float Wrap(float value, float length) {
    const float r = std::fmod(value, length);
    return r < 0 ? r + length : r;
}

// Puts a piece at a point given from the centre of the life's holder, whatever strip it hangs in.
void Place(GameObject* holder, GameObject* piece, Vector2 at) {
    // Subtracts the positions of the parents between piece and holder: with a strip at x 100, a
    // target of 540 becomes local x 440. Only positions are added up, so the strips must not be
    // scaled or rotated.
    Vector3 offset{};
    for (GameObject* p = piece->parent(); p && p != holder; p = p->parent()) offset = offset + p->localPosition;
    piece->localPosition = {at.x - offset.x, at.y - offset.y, 0};
}

// An S-curve that is flat at both ends: 0.25 gives about 0.16 and 0.5 gives 0.5. Input outside
// 0..1 is clamped, so callers may pass any ratio.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void IdleLife::Awake() {
    instance = this;
    // The background's motion is drawn once: where each piece starts, how fast and how far it sways.
    // Piece i floats on the left when i is even.
    auto side = [this](size_t i) {
        // With the default area this is 628, so pieces start 440 to 628 from the centre. The max
        // keeps a band at least 20 wide when the area is narrow.
        const float outer = std::max(SideInner + 20, Area.x * 0.5f - 12);
        const float x = Random::PresentationRange(SideInner, outer);
        return i % 2 == 0 ? -x : x;
    };
    moteDrift_.clear();
    for (size_t i = 0; i < Motes.size(); ++i) {
        Drift d;
        d.origin = {side(i), Random::PresentationRange(0.0f, Area.y)};
        d.speed = Random::PresentationRange(14.0f, 34.0f);
        d.sway = Random::PresentationRange(6.0f, 22.0f);
        d.swayPeriod = Random::PresentationRange(3.0f, 7.0f);
        d.phase = Random::PresentationRange(0.0f, kTwoPi);
        d.alpha = Random::PresentationRange(0.3f, 0.7f);
        moteDrift_.push_back(d);
    }
    glintDrift_.clear();
    for (size_t i = 0; i < Glints.size(); ++i) {
        Drift d;
        d.origin = {side(i), Random::PresentationRange(-Area.y * 0.4f, Area.y * 0.4f)};
        d.swayPeriod = Random::PresentationRange(2.5f, 4.5f);
        d.phase = Random::PresentationRange(0.0f, kTwoPi);
        d.alpha = Random::PresentationRange(0.6f, 0.95f);
        glintDrift_.push_back(d);
    }
    glowDrift_.clear();
    for (size_t i = 0; i < Glows.size(); ++i) {
        Drift d;
        const float x = std::min(SideInner + 110, Area.x * 0.5f - 60);
        d.origin = {i % 2 == 0 ? -x : x, Random::PresentationRange(-60.0f, 60.0f)};
        d.sway = Random::PresentationRange(90.0f, 150.0f);
        d.swayPeriod = Random::PresentationRange(14.0f, 22.0f);
        d.phase = Random::PresentationRange(0.0f, kTwoPi);
        d.alpha = Random::PresentationRange(0.16f, 0.24f);
        glowDrift_.push_back(d);
    }
    StateReport::Add("idleLife", this, [this] {
        return nlohmann::json{{"resting", Resting()}, {"presence", presence_}, {"breathing", BreathingCount()},
                              {"clock", clock_}};
    });
}

void IdleLife::Start() {
    if (!MC) MC = MachineController::curMachine;
    if (MC) MC->AddDele_OnSpinStart([this] { ReleaseCards(); }, this);
    // Draws the first tick at once, so the pieces take their places without waiting for Update. It
    // needs the drift tables from Awake.
    Redraw(Resting());
}

void IdleLife::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void IdleLife::References(ReferenceVisitor& v) { REFERENCES(v, MC, Lamps, Motes, Glints, Glows); }

bool IdleLife::Resting() const {
    if (!MC || !MC->isReady) return false;
    // Idle alone is not enough: a spin may already be scheduled or its routine running while the
    // state still says Idle. The two names must match those the machine uses for them.
    return MC->StateOfSpin() == SpinStates::Idle && !MC->IsAutoSpin && MC->FreeSpinTime <= 0 &&
           !MC->IsInvoking("OneSpin") && !MC->IsRunning("DoOneSpin") && MC->WinResultList.empty();
}

float IdleLife::BreathScale(CardType type, int column, int row, float clock) {
    const float swell = SwellOf(type);
    // Exactly 1 is returned for symbols that do not swell; DrawBreathing compares against it to
    // leave such cards alone.
    if (swell <= 0) return 1;
    // A wave across the window: each column a little after the one on its left, each row after the one above.
    const float delay = 0.3f * float(column) + 0.15f * float(row);
    // A special at column 2, row 1 lags 0.75 s: at clock 0.75 the phase is 0 and the scale 1, and
    // half a period later, at 1.95, it peaks at 1.06.
    const float phase = kTwoPi * (clock - delay) / kBreathPeriod;
    return 1 + swell * 0.5f * (1 - std::cos(phase));
}

float IdleLife::ChaseGlow(int index, int count, float clock) {
    if (count <= 0) return 0;
    const float head = Wrap(clock * kChaseSpeed, float(count));
    // How far the lamp is behind the head, around the loop.
    const float behind = Wrap(head - float(index), float(count));
    // With 10 lamps at clock 0.5 the head is at 3: lamp 3 glows at 1, lamp 2 at about 0.58, lamp 1
    // at about 0.33, and lamp 4, which is 9 behind, stays at the floor of 0.25. Squaring makes the
    // tail drop off quickly.
    const float lit = behind < kChaseTail ? 1 - behind / kChaseTail : 0;
    return kLampFloor + (1 - kLampFloor) * lit * lit;
}

int IdleLife::BreathingCount() const {
    return int(std::count_if(breathScale_.begin(), breathScale_.end(), [](float s) { return s > 0; }));
}

void IdleLife::Update() {
    const float dt = Time::deltaTime;
    clock_ += dt;
    const bool resting = Resting();
    // Any frame without rest starts the wait again, so from nothing the presence is full about 1.8
    // s after the machine comes to rest: 0.8 to settle and 1 to fade in.
    rest_ = resting ? rest_ + dt : 0;
    if (resting && rest_ >= kSettle)
        presence_ = std::min(1.0f, presence_ + dt / kFadeIn);
    else
        presence_ = std::max(0.0f, presence_ - dt / kFadeOut);
    // Done outside Redraw, which may skip this frame because its tick is already drawn; the cards
    // must not stay swollen until the next tick.
    if (!resting) ReleaseCards();
    Redraw(resting);
}

void IdleLife::Redraw(bool resting) {
    // Whole ticks of the redraw rate; the small allowance keeps a tick that sums of frame times reach a
    // hair late on time, so every frame rate draws the same ticks.
    const int64_t tick = int64_t(std::floor(clock_ * double(kRedrawRate) + 1e-3));
    // At 60 frames a second about every other frame ends here. drawnAt_ starts at -1, so tick 0 is
    // drawn too.
    if (tick == drawnAt_) return;
    drawnAt_ = tick;
    DrawBackground();
    DrawBreathing(resting);
    DrawLamps();
}

void IdleLife::DrawBackground() {
    // Time comes from the tick, not from clock_, so frames that land anywhere inside a tick give
    // the same picture.
    const float t = float(double(drawnAt_) / double(kRedrawRate));
    // The path is 40 longer than the area, so a mote wraps 20 beyond the top and bottom edges.
    const float height = Area.y + 40;
    for (size_t i = 0; i < Motes.size() && i < moteDrift_.size(); ++i) {
        Image* mote = Motes[i];
        if (!mote) continue;
        const Drift& d = moteDrift_[i];
        const float climbed = Wrap(d.origin.y + d.speed * t, height);
        const float y = climbed - height * 0.5f;
        const float x = d.origin.x + d.sway * std::sin(kTwoPi * t / d.swayPeriod + d.phase);
        Place(gameObject, mote->gameObject, {x, y});
        // Born at the bottom, gone at the top.
        const float edge = std::min(climbed, height - climbed) / (height * 0.18f);
        mote->color.a = d.alpha * Smooth(edge);
    }
    for (size_t i = 0; i < Glints.size() && i < glintDrift_.size(); ++i) {
        Image* glint = Glints[i];
        if (!glint) continue;
        const Drift& d = glintDrift_[i];
        // The negative half of the sine is cut to 0, so a glint is dark for half of each period;
        // the fourth power narrows the rest to a short flash.
        const float wave = std::max(0.0f, std::sin(kTwoPi * t / d.swayPeriod + d.phase));
        const float twinkle = wave * wave * wave * wave;
        Place(gameObject, glint->gameObject, d.origin);
        glint->gameObject->localScale = {0.5f + 0.5f * twinkle, 0.5f + 0.5f * twinkle, 1};
        glint->color.a = d.alpha * twinkle;
    }
    for (size_t i = 0; i < Glows.size() && i < glowDrift_.size(); ++i) {
        Image* glow = Glows[i];
        if (!glow) continue;
        const Drift& d = glowDrift_[i];
        const float wave = std::sin(kTwoPi * t / d.swayPeriod + d.phase);
        Place(gameObject, glow->gameObject, {d.origin.x, d.origin.y + d.sway * wave});
        // Brightness moves between half and full alpha, at twice the rate of the sway.
        glow->color.a = d.alpha * (0.75f + 0.25f * std::cos(kTwoPi * t / (d.swayPeriod * 0.5f) + d.phase));
    }
}

void IdleLife::DrawBreathing(bool resting) {
    if (!MC || !resting || presence_ <= 0) return;
    const float t = float(double(drawnAt_) / double(kRedrawRate));
    const auto& columns = MC->AllCardsList;
    // New cells start at 0, not ours, while the scales already recorded are kept.
    breathScale_.resize(columns.size() * kRows, 0.0f);
    for (size_t c = 0; c < columns.size(); ++c)
        for (int r = 0; r < kRows; ++r) {
            const size_t slot = c * kRows + size_t(r);
            // Window row r is entry r + 1 of its column; entry 0 is left alone. Short columns and
            // empty places are passed over.
            if (size_t(r + 1) >= columns[c].size() || !columns[c][size_t(r + 1)]) continue;
            CardScript* card = columns[c][size_t(r + 1)];
            GameObject* g = card->gameObject;
            float& ours = breathScale_[slot];
            // A card scaled by someone else since (a sticky wild hides the card under it) is theirs.
            if (ours > 0 && g->localScale != Vector3(ours, ours, 1)) ours = 0;
            const float swell = BreathScale(card->TypeOfCard, int(c), r, t);
            // The presence scales only the swell, not the whole size: a swell of 1.06 at presence
            // 0.5 gives 1.03.
            const float scale = 1 + (swell - 1) * presence_;
            if (ours == 0) {
                // Only a card at its own size starts to breathe.
                if (swell == 1 || g->localScale != Vector3::one()) continue;
            }
            g->localScale = {scale, scale, 1};
            ours = scale;
            // Back at its own size the card is let go, and it is taken again on a later tick if it
            // swells and still has scale one. This also frees a cell whose new symbol does not
            // breathe.
            if (swell == 1) ours = 0;
        }
}

void IdleLife::DrawLamps() {
    if (presence_ <= 0) {
        ReleaseLamps();
        return;
    }
    const float t = float(double(drawnAt_) / double(kRedrawRate));
    const int count = int(Lamps.size());
    // A null entry keeps its place in the chase, so the head takes its time to pass it. A lamp
    // that is blinking refuses the glow.
    for (int i = 0; i < count; ++i)
        if (LightScript* lamp = Lamps[size_t(i)]) lamp->SetIdleGlow(presence_ * ChaseGlow(i, count, t));
    lampsOurs_ = true;
}

void IdleLife::ReleaseCards() {
    if (MC) {
        const auto& columns = MC->AllCardsList;
        for (size_t slot = 0; slot < breathScale_.size(); ++slot) {
            const float ours = breathScale_[slot];
            const size_t c = slot / kRows;
            // Undoes the slot numbering of DrawBreathing: slot 7 is column 2, entry 2.
            const size_t k = slot % kRows + 1;
            if (ours <= 0 || c >= columns.size() || k >= columns[c].size() || !columns[c][k]) continue;
            GameObject* g = columns[c][k]->gameObject;
            // A scale that no longer matches was set by someone else and is left as it is.
            if (g->localScale == Vector3(ours, ours, 1)) g->localScale = Vector3::one();
        }
    }
    std::fill(breathScale_.begin(), breathScale_.end(), 0.0f);
}

void IdleLife::ReleaseLamps() {
    if (!lampsOurs_) return;
    // The flag makes this run once per chase, so the calls that follow while the presence is 0 do
    // not keep darkening lamps that others may light.
    lampsOurs_ = false;
    for (LightScript* lamp : Lamps)
        if (lamp) lamp->SetIdleGlow(0);
}
