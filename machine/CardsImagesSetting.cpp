/*
 * Looks up a symbol's picture in two stages. Slot ties each symbol to its sprite field, and
 * InitImagesList copies the filled fields into a map. GetSprite reads only that map, so a picture
 * put into a slot shows up only after InitImagesList runs again.
 */
#include "machine/CardsImagesSetting.h"

CardsImagesSetting* CardsImagesSetting::instance = nullptr;

void CardsImagesSetting::Awake() {
    instance = this;
    InitImagesList();
}

void CardsImagesSetting::OnDestroy() {
    // If another instance has woken since, it stays registered when this one goes.
    if (instance == this) instance = nullptr;
}

SpritePtr* CardsImagesSetting::Slot(CardType type) {
    switch (type) {
        case CardType::FreeSpin: return &s_FreeSpin;
        case CardType::Bonus: return &s_Bonus;
        case CardType::BonusA: return &s_BonusA;
        case CardType::BonusB: return &s_BonusB;
        case CardType::Jackpot: return &s_Jackpot;
        case CardType::Wild: return &s_Wild;
        case CardType::Scatter: return &s_Scatter;
        case CardType::A1: return &s_Type_A1;
        case CardType::A2: return &s_Type_A2;
        case CardType::A3: return &s_Type_A3;
        case CardType::A4: return &s_Type_A4;
        case CardType::B1: return &s_Type_B1;
        case CardType::B2: return &s_Type_B2;
        case CardType::B3: return &s_Type_B3;
        case CardType::B4: return &s_Type_B4;
        case CardType::B5: return &s_Type_B5;
        case CardType::Null: return &s_Type_Null;
        case CardType::None: return nullptr;
    }
    return nullptr;
}

void CardsImagesSetting::InitImagesList() {
    CardsImagesList.clear();
    // The range runs by symbol index, so a symbol indexed outside FreeSpin to Null never enters
    // the map, even with a case in Slot.
    for (int i = CardTypeIndex(CardType::FreeSpin); i <= CardTypeIndex(CardType::Null); ++i) {
        CardType type = CardTypeFromIndex(i);
        if (SpritePtr* slot = Slot(type); slot && *slot) CardsImagesList[type] = *slot;
    }
}

SpritePtr CardsImagesSetting::GetSprite(CardType type) const {
    auto it = CardsImagesList.find(type);
    return it == CardsImagesList.end() ? nullptr : it->second;
}
