/*
 * Records requests and leaves each callback to be triggered by hand. The network's list shares
 * ownership of its units, so the plain pointer from Last stays valid while the unit is listed.
 */
#include "services/ScriptedAdvertNetwork.h"

void ScriptedAdvertUnit::Show() {
    if (!IsLoaded()) return;
    // A fill is used up by one showing; another Show needs a new Fill.
    loaded = false;
    ++shows;
    Call(OnAdOpening);
}

void ScriptedAdvertUnit::Fill() {
    if (destroyed) return;
    loaded = true;
    Call(OnAdLoaded);
}

// An earlier fill stays in force, as loaded is not touched.
void ScriptedAdvertUnit::Fail(const std::string& error) {
    if (destroyed) return;
    if (OnAdFailedToLoad) OnAdFailedToLoad(error);
}

std::shared_ptr<AdvertUnit> ScriptedAdvertNetwork::CreateUnit(AdvertKind kind, const std::string& unitId) {
    units.push_back(std::make_shared<ScriptedAdvertUnit>(kind, unitId));
    return units.back();
}

ScriptedAdvertUnit* ScriptedAdvertNetwork::Last(AdvertKind kind) const {
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        if ((*it)->kind == kind) return it->get();
    return nullptr;
}

int ScriptedAdvertNetwork::Count(AdvertKind kind) const {
    int n = 0;
    for (const auto& u : units) n += u->kind == kind;
    return n;
}
