/*
 * Turns landed wilds into marks that last across spins. OnSpinStart hides the cards under marks
 * already made, then MarkWilds reads the result and AddWild records each new cell in Rell and
 * queues its overlay in AllWild, which ShowWildRell later displays. ReplaceRell applies the same
 * marks to a result grid, and ClearWildRell resets marks, overlays and cards together.
 */
#include "machine/New1VamoViscousWild.h"

#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "engine/References.h"
#include "engine/Tween.h"
#include "machine/CardScript.h"
#include "machine/New3atkFreeSpin.h"

New1VamoViscousWild* New1VamoViscousWild::instance = nullptr;

// Wilds has to be filled before ClearWildRell, which walks it to hide overlays left active in the
// scene.
void New1VamoViscousWild::Awake() {
    instance = this;
    Wilds = {WildRell1, WildRell2, WildRell3, WildRell4, WildRell5};
    ClearWildRell();
}

void New1VamoViscousWild::Start() {
    if (MachineController* mc = MachineController::curMachine)
        mc->AddDele_OnSpinStart([this] { OnSpinStart(); }, this);
}

void New1VamoViscousWild::OnDestroy() {
    // A newer component may have taken over instance in its own Awake; the check leaves that one
    // in place.
    if (instance == this) instance = nullptr;
}

void New1VamoViscousWild::References(ReferenceVisitor& v) {
    REFERENCES(v, WildRell1, WildRell2, WildRell3, WildRell4, WildRell5, Wilds, AllWild);
}

void New1VamoViscousWild::ChangeImages(GameMode mode) {
    const bool special = mode == GameMode::New1VamoFreeSpin;
    if (!special && mode != GameMode::New1Vamo) return;
    auto pick = [special](const SpritePtr& normal, const SpritePtr& free) { return special ? free : normal; };
    WritePictureSlots({
        {CardType::FreeSpin, pick(Normal_FreeSpin, Special_FreeSpin)},
        {CardType::Bonus, pick(Normal_Bonus, Special_Bonus)},
        {CardType::Wild, pick(Normal_Wild, Special_Wild)},
        {CardType::A1, pick(Normal_Type_A1, Special_Type_A1)},
        {CardType::A2, pick(Normal_Type_A2, Special_Type_A2)},
        {CardType::A3, pick(Normal_Type_A3, Special_Type_A3)},
        {CardType::A4, pick(Normal_Type_A4, Special_Type_A4)},
        {CardType::B1, pick(Normal_Type_B1, Special_Type_B1)},
        {CardType::B2, pick(Normal_Type_B2, Special_Type_B2)},
        {CardType::B3, pick(Normal_Type_B3, Special_Type_B3)},
        {CardType::B4, pick(Normal_Type_B4, Special_Type_B4)},
        {CardType::B5, pick(Normal_Type_B5, Special_Type_B5)},
    });
}

void New1VamoViscousWild::AddWild(int x, int y) {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return;
    // A sticky cell can be Wild again in a later result. Returning here keeps its overlay from
    // being queued twice.
    if (Rell[size_t(x)][size_t(y)]) return;
    Rell[size_t(x)][size_t(y)] = true;
    // A cell without an overlay still counts as marked. AddWild(2, 1) sets Rell[2][1] and queues
    // the second entry of WildRell3.
    GameObject* overlay = size_t(x) < Wilds.size() && size_t(y) < Wilds[size_t(x)].size() ? Wilds[size_t(x)][size_t(y)] : nullptr;
    if (overlay) AllWild.push_back(overlay);
}

void New1VamoViscousWild::ShowWildRell() {
    for (GameObject* overlay : AllWild) {
        if (!overlay) continue;
        overlay->SetActive(true);
        // A shake still running would go on changing the scale, so it is stopped before the size
        // is reset and the new shake starts from full size.
        DOTween::Kill(overlay);
        overlay->localScale = Vector3::one();
        DOShakeScale(overlay, 0.5f, 0.2f, 10, 90, true);
    }
}

void New1VamoViscousWild::ClearWildRell() {
    Rell = {};
    for (const auto& column : Wilds)
        for (GameObject* overlay : column)
            if (overlay) overlay->SetActive(false);
    AllWild.clear();
    // The cards that hid under overlays show again at once, not only from the next spin's start.
    ShowCards(false);
}

ResultGrid New1VamoViscousWild::ReplaceRell(ResultGrid grid) const {
    for (int c = 0; c < kColumns && c < int(grid.size()); ++c)
        for (int r = 0; r < kRows; ++r)
            if (Rell[size_t(c)][size_t(r)]) grid[size_t(c)][size_t(r)] = CardType::Wild;
    return grid;
}

void New1VamoViscousWild::ShowCards(bool underMarks) {
    MachineController* mc = MachineController::curMachine;
    if (!mc) return;
    for (int c = 0; c < int(mc->AllCardsList.size()); ++c) {
        const auto& cards = mc->AllCardsList[size_t(c)];
        // Card 0 stands above the window, so card k covers row k - 1: a mark at [2][0] hides card
        // 1 of column 2.
        for (int k = 1; k < int(cards.size()); ++k) {
            if (!cards[size_t(k)]) continue;
            const bool hidden = underMarks && c < kColumns && k - 1 < kRows && Rell[size_t(c)][size_t(k - 1)];
            cards[size_t(k)]->gameObject->localScale = hidden ? Vector3::zero() : Vector3::one();
        }
    }
}

void New1VamoViscousWild::MarkWilds(const ResultGrid& grid) {
    for (int c = 0; c < kColumns && c < int(grid.size()); ++c)
        for (int r = 0; r < kRows; ++r)
            if (grid[size_t(c)][size_t(r)] == CardType::Wild) AddWild(c, r);
}

void New1VamoViscousWild::OnSpinStart() {
    // Must come before MarkWilds: a wild that this spin brings is not marked yet, so its card
    // stays visible while it lands.
    ShowCards(true);
    MachineController* mc = MachineController::curMachine;
    if (mc && HasStickyWilds(mc->NowUseGameMode)) MarkWilds(mc->SlotsList_Result);
}
