/*
 * Passes a button's request for a coin video on to ADManager; without a manager the request does
 * nothing.
 */
#include "lobby/ADManagerRend.h"

#include "lobby/ADManager.h"

ADManagerRend* ADManagerRend::instance = nullptr;

void ADManagerRend::Awake() { instance = this; }

void ADManagerRend::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ADManagerRend::ManagerShowRewardVideo() {
    if (ADManager::instance) ADManager::instance->ShowRewardVideo(VideoType::coins);
}
