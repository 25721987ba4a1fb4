/*
 * Shows a machine's interstitial unless the ADCD hook answers false; the ADManager is taken from
 * this same game object, not from its static instance.
 */
#include "lobby/ADmanagerManager.h"

#include "engine/GameObject.h"
#include "lobby/ADManager.h"

ADmanagerManager* ADmanagerManager::instance = nullptr;

void ADmanagerManager::Awake() { instance = this; }

void ADmanagerManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ADmanagerManager::PlayShowInterstitial() {
    if (ADCD && !ADCD()) return;
    if (ADManager* manager = gameObject->GetComponent<ADManager>()) manager->ShowInterstitial();
}
