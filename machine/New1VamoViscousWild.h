#pragma once
// The New1Vamo machines' free-spin pictures and their sticky wilds: during New1VamoFreeSpin every wild
// that lands stays in place for the rest of the series. Its overlay shows once the spin's wins have been
// shown, the card under it is hidden from the next spin on, and the machine's evaluation counts the cell
// as Wild (the machine copies Rell into the evaluation before every spin).
#include <utility>
#include <vector>

#include "core/SpinEvaluator.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class GameObject;

class New1VamoViscousWild : public Component {
public:
    COMPONENT(New1VamoViscousWild)

    static New1VamoViscousWild* instance;

    SpritePtr Normal_FreeSpin, Normal_Bonus, Normal_Wild;
    SpritePtr Normal_Type_A1, Normal_Type_A2, Normal_Type_A3, Normal_Type_A4;
    SpritePtr Normal_Type_B1, Normal_Type_B2, Normal_Type_B3, Normal_Type_B4, Normal_Type_B5;
    SpritePtr Special_FreeSpin, Special_Bonus, Special_Wild;
    SpritePtr Special_Type_A1, Special_Type_A2, Special_Type_A3, Special_Type_A4;
    SpritePtr Special_Type_B1, Special_Type_B2, Special_Type_B3, Special_Type_B4, Special_Type_B5;

    // Sticky-wild overlays of columns 1-5, one per window row (top to bottom).
    std::vector<GameObject*> WildRell1, WildRell2, WildRell3, WildRell4, WildRell5;
    std::vector<std::vector<GameObject*>> Wilds;
    // Marks by [column][row]; the machine copies them into its evaluation before every free spin.
    StickyMarks Rell{};
    std::vector<GameObject*> AllWild;

    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;

    // New1VamoFreeSpin: the free-spin pictures; New1Vamo: the normal ones; any other mode: nothing.
    void ChangeImages(GameMode mode);
    // Mark a cell sticky (once) and queue its overlay.
    void AddWild(int x, int y);
    // Show the overlays of every marked cell with a little shake.
    void ShowWildRell();
    // The series is over: no marks, no overlays, every card shown again.
    void ClearWildRell();
    // Every marked cell of the grid becomes Wild.
    ResultGrid ReplaceRell(ResultGrid grid) const;
    // Hide the cards under the overlays and mark the wilds this spin brings.
    void OnSpinStart();
    // Mark every Wild of a result (first five columns).
    void MarkWilds(const ResultGrid& grid);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void ShowCards(bool underMarks);
};
