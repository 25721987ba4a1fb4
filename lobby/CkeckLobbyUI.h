#pragma once
// A lobby page's guard: when the page has no lobby user interface of its own (no lobby manager), it makes
// one from the template the persistent object holds.
#include "engine/Component.h"

class GameObject;

class CkeckLobbyUI : public Component {
public:
    COMPONENT(CkeckLobbyUI)

    const GameObject* lobbyUI = nullptr;

    void Start() override;
    void References(ReferenceVisitor& v) override;
};
