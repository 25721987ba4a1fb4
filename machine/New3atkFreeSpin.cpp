/*
 * Swaps the current machine's symbol pictures between two sets. GetInFreeSpin and OutFreeSpin each
 * pick one side of the pairs from PictureSets and pass the list to WritePictureSlots, which finds
 * the picture setting and overwrites its slots.
 */
#include "machine/New3atkFreeSpin.h"

#include "machine/CardsImagesSetting.h"
#include "machine/MachineController.h"
#include "engine/Log.h"

New3atkFreeSpin* New3atkFreeSpin::instance = nullptr;

void New3atkFreeSpin::Awake() { instance = this; }

void New3atkFreeSpin::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WritePictureSlots(const std::vector<std::pair<CardType, SpritePtr>>& pictures, CardsImagesSetting* setting) {
    // The setting is looked for in order: the one passed in, the current machine's, then the
    // shared instance. With none of them an error is logged and no slot changes.
    if (!setting && MachineController::curMachine) setting = MachineController::curMachine->_cardsImageSetting;
    if (!setting) setting = CardsImagesSetting::instance;
    if (!setting) {
        Debug::LogError("No CardsImagesSetting for the free-spin pictures");
        return;
    }
    for (const auto& [type, sprite] : pictures)
        if (SpritePtr* slot = setting->Slot(type)) *slot = sprite;
}

// The pointers lead into this component's own fields, so they show later changes to a field and
// must not be kept beyond the component's life.
std::vector<std::pair<CardType, std::pair<SpritePtr*, SpritePtr*>>> New3atkFreeSpin::PictureSets() {
    return {
        {CardType::Wild, {&Normal_Wild, &Special_Wild}},         {CardType::Scatter, {&Normal_Scatter, &Special_Scatter}},
        {CardType::A1, {&Normal_Type_A1, &Special_Type_A1}},     {CardType::A2, {&Normal_Type_A2, &Special_Type_A2}},
        {CardType::A3, {&Normal_Type_A3, &Special_Type_A3}},     {CardType::A4, {&Normal_Type_A4, &Special_Type_A4}},
        {CardType::B1, {&Normal_Type_B1, &Special_Type_B1}},     {CardType::B2, {&Normal_Type_B2, &Special_Type_B2}},
        {CardType::B3, {&Normal_Type_B3, &Special_Type_B3}},     {CardType::B4, {&Normal_Type_B4, &Special_Type_B4}},
        {CardType::B5, {&Normal_Type_B5, &Special_Type_B5}},
    };
}

void New3atkFreeSpin::GetInFreeSpin() {
    std::vector<std::pair<CardType, SpritePtr>> pictures;
    // second is the free-spin picture and first the normal one, in the order PictureSets builds
    // each pair.
    for (auto& [type, set] : PictureSets()) pictures.emplace_back(type, *set.second);
    WritePictureSlots(pictures);
}

void New3atkFreeSpin::OutFreeSpin() {
    std::vector<std::pair<CardType, SpritePtr>> pictures;
    for (auto& [type, set] : PictureSets()) pictures.emplace_back(type, *set.first);
    WritePictureSlots(pictures);
}
