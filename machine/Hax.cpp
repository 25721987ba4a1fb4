#include "machine/Hax.h"

#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

Hax* Hax::instance = nullptr;

void Hax::Awake() {
    instance = this;
    AllRell = {Rell0, Rell1, Rell2, Rell3, Rell4};
}

void Hax::Start() {
    // The fields may be set after the panel woke (a builder fills them in after adding the panel).
    AllRell = {Rell0, Rell1, Rell2, Rell3, Rell4};
    if (tglOpen) {
        tglOpen->SetIsOn(Open);
        tglOpen->onValueChanged.Add(this, [this](bool on) {
            Open = on;
            OpenBG();
        });
    }
    if (tglReplace) {
        tglReplace->SetIsOn(Replace);
        tglReplace->onValueChanged.Add(this, [this](bool on) { Replace = on; });
    }
    OpenBG();
}

void Hax::Update() {
    // It stays out of sight until the developer asks for it.
    if (!hideAfterFirstFrame_) return;
    hideAfterFirstFrame_ = false;
    gameObject->SetActive(false);
}

void Hax::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Hax::References(ReferenceVisitor& v) {
    REFERENCES(v, tglOpen, tglReplace, BG, Rell0, Rell1, Rell2, Rell3, Rell4, AllRell, txtPayBack);
}

void Hax::OpenBG() {
    if (BG) BG->SetActive(Open);
}

void Hax::ShowPayBack(const std::string& text) {
    if (txtPayBack) txtPayBack->text = text;
}

ResultGrid Hax::ReplaceRell(ResultGrid grid) const {
    if (!Replace) return grid;
    const auto& names = LevelData::instance().StringToCardType;
    for (size_t c = 0; c < grid.size() && c < AllRell.size(); ++c)
        for (int r = 0; r < 3; ++r) {
            const InputField* field = AllRell[c][size_t(r)];
            if (!field) continue;
            // Symbol names exactly as the strip texts spell them; anything else leaves the drawn symbol.
            if (auto it = names.find(field->text); it != names.end()) grid[c][size_t(r)] = it->second;
        }
    return grid;
}
