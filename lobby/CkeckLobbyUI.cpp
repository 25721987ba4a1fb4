/*
 * Instantiates the lobbyUI template and activates the copy, only when LobbyManager::instance is
 * null and a template is set.
 */
#include "lobby/CkeckLobbyUI.h"

#include "engine/References.h"

#include "engine/GameObject.h"
#include "lobby/LobbyManager.h"

void CkeckLobbyUI::References(ReferenceVisitor& v) { REFERENCES(v, lobbyUI); }

void CkeckLobbyUI::Start() {
    if (LobbyManager::instance || !lobbyUI) return;
    if (GameObject* ui = GameObject::Instantiate(lobbyUI, nullptr)) ui->SetActive(true);
}
