#pragma once
// The game clock. Game time runs at timeScale (the developer speed keys change it); unscaled time is the
// wall clock of the frame loop (fixed 1/60 s frames when headless). Fixed-rate steps run at 60 Hz of game time.
class Time {
public:
    static float deltaTime;          // game seconds of this frame
    static float unscaledDeltaTime;  // real seconds of this frame
    static float time;               // game seconds since start
    static float unscaledTime;
    static double timeAsDouble;
    static double unscaledTimeAsDouble;
    static float timeScale;
    static float fixedDeltaTime;     // 1/60
    static long long frameCount;
    static void Reset();
};
