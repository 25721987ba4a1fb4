// The easing curves. Below, t is the elapsed fraction time / duration in [0, 1], and every formula gives the
// fraction of the change reached at t (Penner's equations with start 0 and change 1). The in-out curves run the
// in-curve over the first half and the out-curve over the second, each squeezed into its half: with T = 2t,
// f(t) = in(T) / 2 for T < 1, and 1 - in(2 - T) / 2 otherwise, which is what the formulas below expand to.
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Penner's bounce: four parabolas of shrinking height, the last landing at 1.
//   t < 1/2.75      7.5625 t²
//   t < 2/2.75      7.5625 (t - 1.5/2.75)²   + 0.75
//   t < 2.5/2.75    7.5625 (t - 2.25/2.75)²  + 0.9375
//   otherwise       7.5625 (t - 2.625/2.75)² + 0.984375
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// in-bounce is the out-bounce played backwards: 1 - out(1 - t).
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Penner's elastic swing. p is the period as a fraction of the tween, a the amplitude. An amplitude below 1
// cannot reach the end value, so it is raised to 1 with the swing shifted by a quarter period (s = p / 4);
// otherwise the shift is s = p / 2π × asin(1 / a), which makes the swing pass through the end value at t = 1.
//   in:  -(a × 2^(10 (t - 1)) × sin((t - 1 - s) × 2π / p))
//   out:    a × 2^(-10 t)     × sin((t - s) × 2π / p) + 1
struct ElasticShape {
    float a, p, s;
    ElasticShape(float amplitude, float period) : a(amplitude), p(period) {
        if (!(a >= 1)) {
            a = 1;
            s = p / 4;
        } else {
            s = p / kTwoPi * std::asin(1 / a);
        }
    }
    float In(float t) const { return -(a * std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * kTwoPi / p)); }
    float Out(float t) const { return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1; }
};

// The flash: the value goes to the end value `flashes` times, falling back towards the start value between
// two visits, on straight legs of equal length: up, down, up, … up (2 × flashes - 1 legs, so the last leg
// always arrives). The j-th fall (j = 1 … flashes - 1) drops by a depth set by the decay d in [-1, 1]:
//   d >= 0:  depth = 1 - d × j / flashes         (later flashes fall back less: the flashing fades out)
//   d <  0:  depth = 1 + d × (1 - j / flashes)   (earlier flashes fall back less: the flashing builds up)
// so with d = 0 every fall goes back to the start value.
float FlashCurve(float t, float flashCount, float decay) {
    const int flashes = flashCount >= 1 ? static_cast<int>(std::lround(std::min(flashCount, 100000.0f))) : 1;
    const float d = std::isnan(decay) ? 0.0f : std::clamp(decay, -1.0f, 1.0f);
    const int legs = 2 * flashes - 1;
    const float x = t * static_cast<float>(legs);
    const int leg = std::min(static_cast<int>(x), legs - 1);
    const float u = x - static_cast<float>(leg);
    auto depth = [&](int j) {
        const float f = static_cast<float>(j) / static_cast<float>(flashes);
        return d >= 0 ? 1 - d * f : 1 + d * (1 - f);
    };
    if (leg % 2 == 1) return 1 - depth((leg + 1) / 2) * u;   // falling from the end value
    const float low = leg == 0 ? 0.0f : 1 - depth(leg / 2);  // rising from the bottom of the last fall
    return low + (1 - low) * u;
}

float InOutQuad(float t) {
    const float T = t * 2;
    if (T < 1) return 0.5f * T * T;
    const float r = T - 1;
    return -0.5f * (r * (r - 2) - 1);
}

}  // namespace

Ease DefaultEase() { return Ease::OutQuad; }

float EaseEvaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    if (!(duration > 0)) return 1;
    const float t = std::clamp(time / duration, 0.0f, 1.0f);
    if (std::isnan(t)) return 1;
    // Every curve starts and ends exactly, whatever rounding its formula does at the ends.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float T = t * 2;  // the in-out curves' time within their halves
    const float s = overshootOrAmplitude;

    switch (ease) {
        case Ease::Unset:
            return EaseEvaluate(DefaultEase(), time, duration, overshootOrAmplitude, period);
        case Ease::Linear:
            return t;  // t

        case Ease::InSine: return 1 - std::cos(t * kHalfPi);             // 1 - cos(t π/2)
        case Ease::OutSine: return std::sin(t * kHalfPi);                // sin(t π/2)
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);    // -(cos(π t) - 1) / 2

        case Ease::InQuad: return t * t;                                 // t²
        case Ease::OutQuad: return -t * (t - 2);                         // -t (t - 2)
        case Ease::InOutQuad: return InOutQuad(t);                       // T²/2 | -((T-1)(T-3) - 1)/2

        case Ease::InCubic: return t * t * t;                            // t³
        case Ease::OutCubic: { const float r = t - 1; return r * r * r + 1; }       // (t - 1)³ + 1
        case Ease::InOutCubic: {                                                     // T³/2 | ((T-2)³ + 2)/2
            if (T < 1) return 0.5f * T * T * T;
            const float r = T - 2;
            return 0.5f * (r * r * r + 2);
        }

        case Ease::InQuart: return t * t * t * t;                                    // t⁴
        case Ease::OutQuart: { const float r = t - 1; return -(r * r * r * r - 1); } // -((t - 1)⁴ - 1)
        case Ease::InOutQuart: {                                                     // T⁴/2 | -((T-2)⁴ - 2)/2
            if (T < 1) return 0.5f * T * T * T * T;
            const float r = T - 2;
            return -0.5f * (r * r * r * r - 2);
        }

        case Ease::InQuint: return t * t * t * t * t;                                // t⁵
        case Ease::OutQuint: { const float r = t - 1; return r * r * r * r * r + 1; }// (t - 1)⁵ + 1
        case Ease::InOutQuint: {                                                     // T⁵/2 | ((T-2)⁵ + 2)/2
            if (T < 1) return 0.5f * T * T * T * T * T;
            const float r = T - 2;
            return 0.5f * (r * r * r * r * r + 2);
        }

        case Ease::InExpo: return std::exp2(10 * (t - 1));                           // 2^(10 (t - 1))
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);                           // 1 - 2^(-10 t)
        case Ease::InOutExpo:                                                        // 2^(10 (T-1))/2 | (2 - 2^(-10 (T-1)))/2
            if (T < 1) return 0.5f * std::exp2(10 * (T - 1));
            return 0.5f * (2 - std::exp2(-10 * (T - 1)));

        case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);                      // 1 - √(1 - t²)
        case Ease::OutCirc: { const float r = t - 1; return std::sqrt(1 - r * r); } // √(1 - (t - 1)²)
        case Ease::InOutCirc: {                                          // (1 - √(1 - T²))/2 | (√(1 - (T-2)²) + 1)/2
            if (T < 1) return -0.5f * (std::sqrt(1 - T * T) - 1);
            const float r = T - 2;
            return 0.5f * (std::sqrt(1 - r * r) + 1);
        }

        case Ease::InElastic:
        case Ease::OutElastic: {
            // The period is given in seconds; the curve works in fractions of the tween.
            const ElasticShape shape(s, period > 0 ? period / duration : 0.3f);
            return ease == Ease::InElastic ? shape.In(t) : shape.Out(t);
        }
        case Ease::InOutElastic: {
            // Each half swings with the whole period, and the default period is half as long again.
            // T < 1: in-swing at T, halved; otherwise out-swing at T - 1, halved and lifted by a half:
            //   -(a × 2^(10 (T - 1)) × sin((T - 1 - s) 2π / p)) / 2  |  a × 2^(-10 (T - 1)) × sin((T - 1 - s) 2π / p) / 2 + 1
            const ElasticShape shape(s, period > 0 ? period / duration : 0.45f);  // 0.3 × 1.5
            if (T < 1) return 0.5f * shape.In(T);
            const float r = T - 1;
            return shape.a * std::exp2(-10 * r) * std::sin((r - shape.s) * kTwoPi / shape.p) * 0.5f + 1;
        }

        case Ease::InBack: return t * t * ((s + 1) * t - s);                         // t² ((s + 1) t - s)
        case Ease::OutBack: { const float r = t - 1; return r * r * ((s + 1) * r + s) + 1; }  // (t-1)² ((s+1)(t-1) + s) + 1
        case Ease::InOutBack: {
            // The overshoot is raised by 1.525 so each half overshoots about as far as the whole in-back does.
            // T²((k+1)T - k)/2 | ((T-2)²((k+1)(T-2) + k) + 2)/2 with k = 1.525 s
            const float k = s * 1.525f;
            if (T < 1) return 0.5f * (T * T * ((k + 1) * T - k));
            const float r = T - 2;
            return 0.5f * (r * r * ((k + 1) * r + k) + 2);
        }

        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:                                                      // in(T)/2 | out(T - 1)/2 + 1/2
            if (T < 1) return InBounce(T) * 0.5f;
            return OutBounce(T - 1) * 0.5f + 0.5f;

        // The flash played on eased time: in-flash on t² (the flashes crowd towards the end), out-flash on the
        // out-quad curve (they crowd towards the start), in-out-flash on the in-out-quad curve.
        case Ease::Flash: return FlashCurve(t, s, period);
        case Ease::InFlash: return FlashCurve(t * t, s, period);
        case Ease::OutFlash: return FlashCurve(-t * (t - 2), s, period);
        case Ease::InOutFlash: return FlashCurve(InOutQuad(t), s, period);
    }
    return t;
}
