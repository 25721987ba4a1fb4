#pragma once
// One playing sound effect of the audio manager: the player made for it, and what it was started with.
#include <string>

#include "engine/AudioSource.h"
#include "engine/Object.h"

struct EffectAudio {
    // The resource path the effect was loaded from; empty for an effect started from a clip object, so
    // stopping effects by path never reaches those.
    std::string key;
    bool loop = false;
    // The player of this effect alone; destroyed by the manager's clean-up once it has stopped.
    Handle<AudioSource> source;
};
