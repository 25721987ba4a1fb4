/*
 * Casts across from the store interface to Component, giving null for a store that is not one.
 */
#include "hud/StorePanel.h"

#include "engine/Component.h"

Component* StorePanel::AsComponent() { return dynamic_cast<Component*>(this); }
