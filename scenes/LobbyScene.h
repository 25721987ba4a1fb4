#pragma once
// Builders of the two lobby pages and of the loading scene.
void BuildLobbyScene();
void BuildLobbyScene2();
void BuildLoadScene();
