#pragma once
// The rate prompt on the machines' shared interface.
class GameObject;
class RateApp;

RateApp* BuildRatePrompt(GameObject* root);
