/*
 * Holds the clock's shared static values; Reset puts each back to its initial value here, so the
 * two lists must be changed together.
 */
#include "engine/Time.h"

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::time = 0;
float Time::unscaledTime = 0;
double Time::timeAsDouble = 0;
double Time::unscaledTimeAsDouble = 0;
float Time::timeScale = 1;
float Time::fixedDeltaTime = 1.0f / 60.0f;
long long Time::frameCount = 0;

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
    timeAsDouble = unscaledTimeAsDouble = 0;
    timeScale = 1;
    fixedDeltaTime = 1.0f / 60.0f;
    frameCount = 0;
}
