#pragma once
// The easing curves of the tween package: Robert Penner's standard set and the flashing eases.
//
// Every curve maps the elapsed fraction of a tween to the fraction of the way from its start value to its end
// value. Every curve starts at exactly 0 and ends at exactly 1, so a finished tween always lands on its end
// value; in between, the elastic and back curves leave [0, 1] (overshoot) and the flash curves come back
// towards the start value between their flashes.

enum class Ease {
    Unset,  // no ease chosen: behaves as DefaultEase()
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

// The fraction reached by `ease` after `time` seconds of a tween lasting `duration` seconds.
// `time` is clamped to [0, duration]; a tween of no length (duration <= 0) is already at its end (1).
//
// overshootOrAmplitude:
//   back eases    — the overshoot s (1.70158 gives Penner's classic 10 % overshoot);
//   elastic eases — the amplitude a of the swing (values below 1 are raised to 1, as in Penner's equations);
//   flash eases   — the number of flashes, rounded to the nearest whole number, at least 1.
// period:
//   elastic eases — the period of the swing in seconds; 0 means duration × 0.3 (duration × 0.45 for
//                   InOutElastic, whose two halves each take half the time);
//   flash eases   — the decay, -1 … 1: 0 makes every flash fall all the way back to the start value, towards 1
//                   the flashes fade out (each falls back less than the one before), towards -1 they grow.
float EaseEvaluate(Ease ease, float time, float duration, float overshootOrAmplitude = 1.70158f, float period = 0.0f);

// The tween package's default ease, used when a tween is given none.
Ease DefaultEase();
