/*
 * Hides the panel at Start and flips it with key B, in developer mode only and while no input
 * field has the focus, so typing a b leaves it alone.
 */
#include "store/PurchaseDesk.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/References.h"

void PurchaseDesk::References(ReferenceVisitor& v) { REFERENCES(v, panel); }

void PurchaseDesk::Start() {
    if (panel) panel->SetActive(false);
}

void PurchaseDesk::Toggle() {
    if (panel && Application::developerMode) panel->SetActive(!panel->activeSelf());
}

void PurchaseDesk::Update() {
    if (!Application::developerMode || InputField::AnyFocused()) return;
    if (Input::GetKeyDown(KeyCode::B)) Toggle();
}
