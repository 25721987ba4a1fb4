#include "machine/CardsTypeSetting.h"

#include "core/MachineTable.h"

#include "machine/CardsImagesSetting.h"
#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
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

void CardsTypeSetting::References(ReferenceVisitor& v) { REFERENCES(v, listStacks); }

void CardsTypeSetting::InitAllCardTypes() {
    listAllCardTypes.clear();
    MachineController* mc = MachineController::curMachine;
    ERR_FAIL_NULL(mc);
    ERR_FAIL_NULL(mc->_cardsImageSetting);
    for (const auto& [type, sprite] : mc->_cardsImageSetting->CardsImagesList)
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
    ERR_FAIL_NULL_V(mc, false);
    // A machine with strips of its own plays them in the mode it starts in.
    const MachineInfo* row = MachineTable::Find(mc->activeScene);
    const std::string_view own = row && row->mode == mc->NowUseGameMode ? row->strips : std::string_view{};
    auto strips = LevelData::instance().ReadCardsType(mc->NowUseGameMode, own);
    if (!strips) return false;
    for (size_t i = 0; i < listStacks.size() && i < strips->size(); ++i) listStackTypes.push_back((*strips)[i]);
    return !listStackTypes.empty();
}
