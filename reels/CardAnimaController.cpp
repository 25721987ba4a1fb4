/*
 * Collects the symbol animation templates and starts the screen effects that go with them. Awake
 * publishes the instance and gathers the templates that are set, then Start subscribes to the
 * current machine's win event, which leads to OnSpinWinAnim. The two lookups turn a symbol type
 * into a template, and CreateAnima turns a template into a hidden copy ready to be shown.
 */
#include "reels/CardAnimaController.h"

#include "core/MachineTable.h"

#include "machine/MachineController.h"
#include "engine/AnimatedPicture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/References.h"
#include "engine/SceneManager.h"

CardAnimaController* CardAnimaController::instance = nullptr;

void CardAnimaController::Awake() {
    instance = this;
    InitAnima();
}

void CardAnimaController::Start() {
    // The subscription is made once, here, so a machine that becomes current later is not listened
    // to by this component.
    if (MachineController* mc = MachineController::curMachine)
        mc->Dele_OnSpinWinAnim.Add(this, [this] { OnSpinWinAnim(); });
    // The machines that greet the player with a water drop (the machine table says which).
    if (const MachineInfo* row = MachineTable::Find(SceneManager::ActiveSceneName()); row && row->waterDrop)
        if (Camera* camera = Camera::main()) camera->WaterDrop({0, 0}, kEffectDuration, kEffectSize);
}

void CardAnimaController::References(ReferenceVisitor& v) {
    REFERENCES(v, A1, A2, A3, A4, Scatter, FreeSpin, Jackpot, Wild, Bonus, BonusA, BonusB, FA1, FA2, FA3, FA4, FScatter,
               FWild, AnimaList);
}

// Cleared only if it still points here, so a newer controller that has already taken over stays
// registered.
void CardAnimaController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Hands out the template itself, not a copy. Null means either a kind without an animation or a
// field that was left unset, and CreateAnima accepts it.
const GameObject* CardAnimaController::GetSpecialAnima(CardType ct) const {
    switch (ct) {
        case CardType::FreeSpin: return FreeSpin;
        case CardType::Bonus: return Bonus;
        case CardType::BonusA: return BonusA;
        case CardType::BonusB: return BonusB;
        case CardType::Jackpot: return Jackpot;
        case CardType::Wild: return Wild;
        case CardType::Scatter: return Scatter;
        case CardType::A1: return A1;
        case CardType::A2: return A2;
        case CardType::A3: return A3;
        case CardType::A4: return A4;
        default: return nullptr;
    }
}

// There is no fallback to the normal reels: Bonus or Jackpot gives null here even when
// GetSpecialAnima has a template for it.
const GameObject* CardAnimaController::GetFreeSpinSpecialAnima(CardType ct) const {
    switch (ct) {
        case CardType::Wild: return FWild;
        case CardType::Scatter: return FScatter;
        case CardType::A1: return FA1;
        case CardType::A2: return FA2;
        case CardType::A3: return FA3;
        case CardType::A4: return FA4;
        default: return nullptr;
    }
}

// Unset templates are skipped, so a position in the list does not identify a kind: with just A2
// and Wild set, A2 is appended first and Wild directly after it.
void CardAnimaController::InitAnima() {
    for (const GameObject* templ : {A1, A2, A3, A4, Scatter, FreeSpin, Jackpot, Wild, Bonus, BonusA, BonusB, FA1, FA2,
                                    FA3, FA4, FScatter, FWild})
        if (templ) AnimaList.push_back(templ);
}

bool CardAnimaController::IsShockWaveKind(CardType ct) {
    return ct == CardType::FreeSpin || ct == CardType::Bonus || ct == CardType::BonusB || ct == CardType::Jackpot ||
           ct == CardType::Scatter;
}

void CardAnimaController::OnSpinWinAnim() {
    MachineController* mc = MachineController::curMachine;
    if (!mc) return;
    for (const SpinWinLine& win : mc->WinResultList) {
        if (!IsShockWaveKind(win.WinType)) continue;
        if (Camera* camera = Camera::main()) camera->ShockWave({0, 0}, kEffectDuration, kEffectSize);
        // Leaving at the first match keeps it to one wave per call, however many feature symbols
        // won.
        return;
    }
}

// Returns null when either argument is missing, so callers must check the result before showing
// it.
GameObject* CardAnimaController::CreateAnima(const GameObject* templ, GameObject* parent) {
    if (!templ || !parent) return nullptr;
    GameObject* anim = GameObject::Instantiate(templ, parent);
    // The copy is placed by its parent alone; any offset, turn or scale kept in the template is
    // dropped.
    anim->localPosition = Vector3::zero();
    anim->localEulerAngles = Vector3::zero();
    anim->localScale = Vector3::one();
    // Hidden before the pictures are set up, which is why the search below passes true to take in
    // inactive objects.
    anim->SetActive(false);
    // The stand-in of a skeletal animation plays its first animation for as long as it is shown.
    for (AnimatedPicture* picture : anim->GetComponentsInChildren<AnimatedPicture>(true))
        if (!picture->clips.empty()) picture->SetAnimation(picture->clips.begin()->first, true);
    return anim;
}
