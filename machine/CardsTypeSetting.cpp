#include "machine/CardsTypeSetting.h"

#include "machine/CardsImagesSetting.h"
#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "machine/AnimEnd.h"
#include "machine/StackScript.h"

CardsTypeSetting* CardsTypeSetting::instance = nullptr;

void CardsTypeSetting::Awake() {
    instance = this;
    InitAllCardTypes();
}

void CardsTypeSetting::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CardsTypeSetting::RemapReferences(const CloneMap& map) {
    for (auto*& s : listStacks) s = map.Remap(s);
}

void CardsTypeSetting::InitAllCardTypes() {
    listAllCardTypes.clear();
    MachineController* mc = MachineController::curMachine;
    CardsImagesSetting* images = mc ? mc->_cardsImageSetting : nullptr;
    if (!images) return;
    for (const auto& [type, sprite] : images->CardsImagesList)
        if (type != CardType::Null) listAllCardTypes.push_back(type);
}

bool CardsTypeSetting::GetData() {
    // The columns stand under the machine, or, when the scene has an end-of-spin view, under the parent
    // of that view's first column.
    GameObject* root = gameObject;
    if (AnimEnd::instance && !AnimEnd::instance->Stacks.empty() && AnimEnd::instance->Stacks.front() &&
        AnimEnd::instance->Stacks.front()->parent())
        root = AnimEnd::instance->Stacks.front()->parent();
    listStacks = root->GetComponentsInChildren<StackScript>(true);
    listStackTypes.clear();
    MachineController* mc = MachineController::curMachine;
    if (!mc) return false;
    auto strips = LevelData::instance().ReadCardsType(mc->NowUseGameMode);
    if (!strips) return false;
    for (size_t i = 0; i < listStacks.size() && i < strips->size(); ++i) listStackTypes.push_back((*strips)[i]);
    return !listStackTypes.empty();
}
