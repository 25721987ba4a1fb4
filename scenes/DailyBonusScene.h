#pragma once
// The daily bonus panel of a lobby page.
class GameObject;
class LobbyManager;

// Builds the daily bonus panel on a lobby canvas (hidden from its first frame), opens it from the lobby's
// "btnDailyBonus" and lets the lobby ask it whether today's bonus is still to collect. Call it after the
// lobby's button is made.
void BuildDailyBonusPanel(GameObject* canvas, LobbyManager* lobby);
