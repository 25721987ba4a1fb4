#pragma once
// The machine's symbol pictures: one slot per symbol, filled by the scene, and the map from symbol to
// picture built from the filled slots in symbol order. The free-spin modes put other pictures into some
// slots and rebuild the map.
#include <map>

#include "core/CardType.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class CardsImagesSetting : public Component {
public:
    COMPONENT(CardsImagesSetting)

    static CardsImagesSetting* instance;

    SpritePtr s_FreeSpin, s_Bonus, s_BonusA, s_BonusB, s_Jackpot, s_Wild, s_Scatter;
    SpritePtr s_Type_A1, s_Type_A2, s_Type_A3, s_Type_A4;
    SpritePtr s_Type_B1, s_Type_B2, s_Type_B3, s_Type_B4, s_Type_B5;
    SpritePtr s_Type_Null;

    // Only the symbols whose slot is filled; a map keyed by symbol keeps the symbol order.
    std::map<CardType, SpritePtr> CardsImagesList;

    // Empties and rebuilds CardsImagesList from the slots.
    void InitImagesList();
    // The slot of a symbol (null for None), for the free-spin picture sets.
    SpritePtr* Slot(CardType type);
    // The picture of a symbol, or null when the machine has none.
    SpritePtr GetSprite(CardType type) const;

    void Awake() override;
    void OnDestroy() override;
};
