// The easing curves at their key points. The expected values are worked out from the curves' formulas
// (polynomials and bounces exactly; sines, roots, powers and elastic swings to nine figures).
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr float kTolerance = 2e-6f;

struct KeyPoints {
    Ease ease;
    const char* name;
    std::array<float, 3> at;  // values at t = 0.25, 0.5 and 0.75 of a 1 s tween
};

const std::vector<KeyPoints>& DefaultCurves() {
    static const std::vector<KeyPoints> table = {
        {Ease::Linear, "Linear", {0.25f, 0.5f, 0.75f}},
        // 1 - cos(tπ/2), sin(tπ/2), (1 - cos(πt)) / 2
        {Ease::InSine, "InSine", {0.0761204675f, 0.292893219f, 0.617316568f}},
        {Ease::OutSine, "OutSine", {0.382683432f, 0.707106781f, 0.923879533f}},
        {Ease::InOutSine, "InOutSine", {0.146446609f, 0.5f, 0.853553391f}},
        // t², 1 - (1 - t)², 2t² then mirrored
        {Ease::InQuad, "InQuad", {0.0625f, 0.25f, 0.5625f}},
        {Ease::OutQuad, "OutQuad", {0.4375f, 0.75f, 0.9375f}},
        {Ease::InOutQuad, "InOutQuad", {0.125f, 0.5f, 0.875f}},
        // t³, 1 - (1 - t)³, 4t³ then mirrored
        {Ease::InCubic, "InCubic", {0.015625f, 0.125f, 0.421875f}},
        {Ease::OutCubic, "OutCubic", {0.578125f, 0.875f, 0.984375f}},
        {Ease::InOutCubic, "InOutCubic", {0.0625f, 0.5f, 0.9375f}},
        // t⁴, 1 - (1 - t)⁴, 8t⁴ then mirrored
        {Ease::InQuart, "InQuart", {0.00390625f, 0.0625f, 0.31640625f}},
        {Ease::OutQuart, "OutQuart", {0.68359375f, 0.9375f, 0.99609375f}},
        {Ease::InOutQuart, "InOutQuart", {0.03125f, 0.5f, 0.96875f}},
        // t⁵, 1 - (1 - t)⁵, 16t⁵ then mirrored
        {Ease::InQuint, "InQuint", {0.0009765625f, 0.03125f, 0.2373046875f}},
        {Ease::OutQuint, "OutQuint", {0.7626953125f, 0.96875f, 0.9990234375f}},
        {Ease::InOutQuint, "InOutQuint", {0.015625f, 0.5f, 0.984375f}},
        // 2^(10(t - 1)), 1 - 2^(-10t); in-out at 0.25 is 2^(-5) / 2
        {Ease::InExpo, "InExpo", {0.00552427173f, 0.03125f, 0.176776695f}},
        {Ease::OutExpo, "OutExpo", {0.823223305f, 0.96875f, 0.994475728f}},
        {Ease::InOutExpo, "InOutExpo", {0.015625f, 0.5f, 0.984375f}},
        // 1 - √(1 - t²), √(1 - (t - 1)²)
        {Ease::InCirc, "InCirc", {0.0317541634f, 0.133974596f, 0.338562172f}},
        {Ease::OutCirc, "OutCirc", {0.661437828f, 0.866025404f, 0.968245837f}},
        {Ease::InOutCirc, "InOutCirc", {0.0669872981f, 0.5f, 0.933012702f}},
        // amplitude 1.70158, period 0.3 (0.45 for in-out), shift s = p/2π asin(1/a)
        {Ease::InElastic, "InElastic", {-0.00552427173f, -0.0528837405f, -0.122378917f}},
        {Ease::OutElastic, "OutElastic", {0.700844388f, 0.97836626f, 1.00552427f}},
        {Ease::InOutElastic, "InOutElastic", {0.0257966697f, 0.5f, 1.00185778f}},
        // overshoot s = 1.70158: t²((s + 1)t - s); in-out with 1.525 s
        {Ease::InBack, "InBack", {-0.0641365625f, -0.0876975f, 0.182590312f}},
        {Ease::OutBack, "OutBack", {0.817409688f, 1.0876975f, 1.06413656f}},
        {Ease::InOutBack, "InOutBack", {-0.0996818437f, 0.5f, 1.09968184f}},
        // 7.5625 t² parabolas: 0.75 lies on the third (0.75 - 2.25/2.75 = -0.0681818…)
        {Ease::InBounce, "InBounce", {0.02734375f, 0.234375f, 0.52734375f}},
        {Ease::OutBounce, "OutBounce", {0.47265625f, 0.765625f, 0.97265625f}},
        {Ease::InOutBounce, "InOutBounce", {0.1171875f, 0.5f, 0.8828125f}},
        // 1.70158 rounds to 2 flashes: three legs of a third each, up 0→1, down 1→0, up 0→1
        {Ease::Flash, "Flash", {0.75f, 0.5f, 0.25f}},
        // the flash on t², on 1 - (1 - t)² and on the in-out-quad curve
        {Ease::InFlash, "InFlash", {0.1875f, 0.75f, 0.3125f}},
        {Ease::OutFlash, "OutFlash", {0.6875f, 0.25f, 0.8125f}},
        {Ease::InOutFlash, "InOutFlash", {0.375f, 0.5f, 0.625f}},
    };
    return table;
}

std::vector<Ease> AllEases() {
    std::vector<Ease> eases{Ease::Unset};
    for (const auto& row : DefaultCurves()) eases.push_back(row.ease);
    return eases;
}

TEST(EaseTest, KeyPointsWithDefaultParameters) {
    const float points[] = {0.25f, 0.5f, 0.75f};
    for (const auto& row : DefaultCurves()) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(EaseEvaluate(row.ease, points[i], 1.0f), row.at[i], kTolerance) << row.name << " at " << points[i];
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseEvaluate(ease, 0.0f, 1.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 1.0f, 1.0f), 1.0f);
        EXPECT_EQ(EaseEvaluate(ease, 0.7f, 0.7f), 1.0f);
        // Time outside the tween is held at its ends.
        EXPECT_EQ(EaseEvaluate(ease, -0.5f, 1.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 3.0f, 1.0f), 1.0f);
        // A tween of no length is already finished.
        EXPECT_EQ(EaseEvaluate(ease, 0.0f, 0.0f), 1.0f);
        EXPECT_EQ(EaseEvaluate(ease, 0.0f, -1.0f), 1.0f);
    }
}

TEST(EaseTest, CurvesDependOnlyOnTheElapsedFraction) {
    // The elastic default period is a share of the duration, so it scales too.
    for (Ease ease : AllEases()) {
        for (float t : {0.1f, 0.25f, 0.5f, 0.8f})
            EXPECT_NEAR(EaseEvaluate(ease, t * 2.0f, 2.0f), EaseEvaluate(ease, t, 1.0f), kTolerance)
                << static_cast<int>(ease) << " at " << t;
    }
}

TEST(EaseTest, OutCurvesMirrorInCurvesAndInOutJoinsTheirHalves) {
    // out(t) = 1 - in(1 - t); in-out(t) = in(2t) / 2 on the first half and 1 - in(2 - 2t) / 2 on the second.
    // A slip in one formula of a family breaks these. (Elastic swings are not mirror images; InOutBack
    // deliberately uses a larger overshoot.)
    struct Family { Ease in, out, inOut; };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},   {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},   {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InBack, Ease::OutBack, Ease::InBack},
    };
    for (const auto& f : families) {
        for (int i = 1; i < 20; ++i) {
            const float t = i / 20.0f;
            EXPECT_NEAR(EaseEvaluate(f.out, t, 1), 1 - EaseEvaluate(f.in, 1 - t, 1), 1e-5f) << static_cast<int>(f.in) << " at " << t;
            if (f.inOut == f.in) continue;
            const float joined = t < 0.5f ? EaseEvaluate(f.in, 2 * t, 1) / 2 : 1 - EaseEvaluate(f.in, 2 - 2 * t, 1) / 2;
            EXPECT_NEAR(EaseEvaluate(f.inOut, t, 1), joined, 1e-5f) << static_cast<int>(f.inOut) << " at " << t;
        }
    }
}

TEST(EaseTest, UnsetPlaysTheDefaultEaseOutQuad) {
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    for (float t : {0.25f, 0.5f, 0.75f}) EXPECT_EQ(EaseEvaluate(Ease::Unset, t, 1), EaseEvaluate(Ease::OutQuad, t, 1));
}

TEST(EaseTest, BackOvershootParameter) {
    // With no overshoot the back curves are plain cubics; a larger overshoot dips further.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        EXPECT_NEAR(EaseEvaluate(Ease::InBack, t, 1, 0.0f), EaseEvaluate(Ease::InCubic, t, 1), kTolerance);
        EXPECT_NEAR(EaseEvaluate(Ease::OutBack, t, 1, 0.0f), EaseEvaluate(Ease::OutCubic, t, 1), kTolerance);
    }
    // s = 3 at t = 0.5: 0.25 × (4 × 0.5 - 3) = -0.25
    EXPECT_NEAR(EaseEvaluate(Ease::InBack, 0.5f, 1, 3.0f), -0.25f, kTolerance);
}

TEST(EaseTest, ElasticAmplitudeAndPeriodParameters) {
    // An amplitude below 1 is raised to 1 with a quarter-period shift: out at 0.5 is 2^(-5) × sin(2π × 0.425/0.3) + 1.
    const float low[] = {0.911611652f, 1.015625f, 1.00552427f};
    // A period given in seconds: 0.2 s of a 2 s tween is a tenth of it.
    const float tenth[] = {-0.00552427173f, 0.03125f, -0.176776695f};
    const float points[] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(EaseEvaluate(Ease::OutElastic, points[i], 1, 0.5f, 0.3f), low[i], kTolerance) << points[i];
        EXPECT_NEAR(EaseEvaluate(Ease::InElastic, points[i] * 2, 2, 1.70158f, 0.2f), tenth[i], kTolerance) << points[i];
    }
    // The default period is 0.3 of the tween (0.45 for in-out, whose halves each swing the full period).
    for (float t : {0.2f, 0.5f, 0.9f}) {
        EXPECT_FLOAT_EQ(EaseEvaluate(Ease::OutElastic, t, 1, 1.70158f, 0.0f), EaseEvaluate(Ease::OutElastic, t, 1, 1.70158f, 0.3f));
        EXPECT_FLOAT_EQ(EaseEvaluate(Ease::InOutElastic, t, 1, 1.70158f, 0.0f), EaseEvaluate(Ease::InOutElastic, t, 1, 1.70158f, 0.45f));
    }
}

TEST(EaseTest, FlashCountAndDecay) {
    struct Case {
        const char* what;
        float flashes, decay;
        std::vector<std::pair<float, float>> points;  // (t, value)
    };
    const Case cases[] = {
        // One flash is a straight rise.
        {"one flash", 1, 0, {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}}},
        // No or a negative count still flashes once.
        {"zero flashes", 0, 0, {{0.25f, 0.25f}, {0.75f, 0.75f}}},
        {"negative flashes", -4, 0, {{0.25f, 0.25f}, {0.75f, 0.75f}}},
        // 2.6 rounds to 3: five legs of 0.2, each fall back to 0.
        {"three flashes", 2.6f, 0, {{0.1f, 0.5f}, {0.2f, 1}, {0.3f, 0.5f}, {0.4f, 0}, {0.6f, 1}, {0.8f, 0}, {0.9f, 0.5f}}},
        // Fading out: the falls are 2/3 and 1/3 deep.
        {"fading", 3, 1, {{0.3f, 2 / 3.0f}, {0.4f, 1 / 3.0f}, {0.6f, 1}, {0.7f, 5 / 6.0f}, {0.8f, 2 / 3.0f}, {0.9f, 5 / 6.0f}}},
        // Building up: the falls are 1/3 and 2/3 deep.
        {"building", 3, -1, {{0.3f, 5 / 6.0f}, {0.4f, 2 / 3.0f}, {0.7f, 2 / 3.0f}, {0.8f, 1 / 3.0f}}},
        // Half decay: the first fall 1 - 0.5/3 deep.
        {"half fading", 3, 0.5f, {{0.4f, 0.5f / 3}, {0.8f, 1 / 3.0f}}},
        // A decay beyond ±1 is held at ±1.
        {"decay clamped", 3, 7, {{0.4f, 1 / 3.0f}, {0.8f, 2 / 3.0f}}},
    };
    for (const auto& c : cases) {
        for (auto [t, value] : c.points)
            EXPECT_NEAR(EaseEvaluate(Ease::Flash, t, 1, c.flashes, c.decay), value, 1e-5f) << c.what << " at " << t;
        EXPECT_EQ(EaseEvaluate(Ease::Flash, 1, 1, c.flashes, c.decay), 1.0f) << c.what;
    }
}

TEST(EaseTest, FlashWithAnEvenCountStillArrives) {
    // A card stepping with the flash ease must land one step down, whatever the count: the last leg rises.
    for (float flashes : {1.70158f, 2.0f, 4.0f, 10.0f}) {
        EXPECT_NEAR(EaseEvaluate(Ease::Flash, 0.999f, 1, flashes), 1.0f, 0.05f) << flashes;
        EXPECT_EQ(EaseEvaluate(Ease::Flash, 1, 1, flashes), 1.0f) << flashes;
    }
}

}  // namespace
