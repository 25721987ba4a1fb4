#pragma once
// The calls between parts of the game that cannot see each other (the adverts sit beside the lobby, the
// rewards above the bars): made once, when the scenes are registered.
void ConnectServiceHooks();
