/*
 * Keeps a portrait number from 0 to 5 in the preferences and shows its picture. Awake wires the
 * clicks, and Start hides the chooser and shows the saved portrait. A choice runs ClosePop, which
 * closes the chooser and stores the number; SaveYourHead then reads it back from the preferences,
 * so a fresh choice and a restored one take the same path.
 */
#include "services/Headportrait.h"

#include "engine/References.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "services/AnimTool.h"

void Headportrait::References(ReferenceVisitor& v) {
    REFERENCES(v, MyHead, Headportraits, Backdrop, btnOpen, Tou, Tou1, Tou2, Tou3, Tou4, Tou5);
}

void Headportrait::Awake() {
    GameObject* choices[] = {Tou, Tou1, Tou2, Tou3, Tou4, Tou5};
    for (int k = 0; k < 6; ++k) {
        // An empty slot is skipped but still uses up its number, so the order of the slots must
        // match that of kPictures.
        if (!choices[k]) continue;
        GameObject* g = choices[k]->FindDeep(kChoiceButtonName);
        Button* b = g ? g->GetComponent<Button>() : nullptr;
        if (b) b->onClick.Add([this, k] { ClosePop(KindofPopups(k)); }, this);
    }
    if (btnOpen) btnOpen->onClick.Add([this] { HeadportraitOn(); }, this);
}

void Headportrait::Start() {
    if (Headportraits) Headportraits->SetActive(false);
    if (Backdrop) Backdrop->SetActive(false);
    SaveYourHead();
}

void Headportrait::HeadportraitOn() {
    if (!Headportraits) return;
    // Over everything else of the bar: the backdrop, then the chooser on it.
    for (GameObject* g : {Backdrop, Headportraits})
        if (g && g->parent()) g->SetSiblingIndex(static_cast<int>(g->parent()->children().size()) - 1);
    if (Backdrop) Backdrop->SetActive(true);
    // Without an AnimTool the chooser is switched on directly, with no animation.
    if (AnimTool::instance)
        AnimTool::instance->ScaleOpen(Headportraits, 0, true);
    else
        Headportraits->SetActive(true);
}

void Headportrait::HeadportraitOff() {
    if (!Headportraits) return;
    if (Backdrop) Backdrop->SetActive(false);
    if (AnimTool::instance)
        AnimTool::instance->ScaleClose(Headportraits, 0);
    else
        Headportraits->SetActive(false);
}

void Headportrait::ClosePop(KindofPopups kind) {
    const int value = static_cast<int>(kind);
    if (value < 0 || value > 5) return;
    HeadportraitOff();
    PlayerPrefs::SetInt(kTouxiangKey, value);
    SaveYourHead();
}

void Headportrait::SaveYourHead() {
    const int64_t value = PlayerPrefs::GetInt(kTouxiangKey, 0);
    // A stored number outside 0 to 5 would index past kPictures; it leaves both the picture and
    // the stored value as they are.
    if (value < 0 || value > 5) return;
    if (MyHead)
        if (SpritePtr picture = Resources::LoadSprite(kPictures[size_t(value)])) MyHead->SetSprite(picture);
    // With nothing stored yet, this writes the default 0 explicitly.
    PlayerPrefs::SetInt(kTouxiangKey, value);
}
