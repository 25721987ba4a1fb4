#pragma once
// The New1Vamo machines' free-spin pictures and their sticky wilds: during New1VamoFreeSpin every wild
// that lands stays in place for the rest of the series. The marks are read by the machine's evaluation.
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

    void ChangeImages(GameMode mode);
    void AddWild(int x, int y);
    void ShowWildRell();
    void ClearWildRell();
    ResultGrid ReplaceRell(ResultGrid grid) const;
    void OnSpinStart();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
};
