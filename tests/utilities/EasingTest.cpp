/*
 * Tests the easing curves mostly through relations between them instead of tables of numbers:
 * shared end points, mirrored In and Out, symmetric InOut. Loops reach the curves by computing
 * enumerators from a family and a direction, so they depend on the order of the Ease enumeration.
 * A few known midpoints then anchor the shapes, since a relation alone could hold for the wrong
 * curve. The back curve's overshoot and the curve names are checked last.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "utilities/Easing.h"

namespace bellhop::utilities {
namespace {

// The curves after Linear come in families of three: In, Out, InOut.
constexpr int kFamilies = (Easing::Count - 1) / 3;

// Linear takes 0, so families start at 1, and direction 0, 1 or 2 picks In, Out or InOut. Kind(1,
// 2) is 1 + 3 + 2 = 6, the InOut of the second family. Reordering Ease would make the tests below
// compare unrelated curves.
Ease Kind(int family, int direction) {
    return static_cast<Ease>(1 + family * 3 + direction);
}

const float kSamples[] = {0.05f, 0.1f, 0.2f, 0.3f, 0.45f, 0.5f, 0.55f, 0.7f, 0.85f, 0.95f};

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < Easing::Count; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << Easing::Name(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << Easing::Name(ease);
    }
}

TEST(EasingTest, OutIsInPlayedBackwards) {
    for (int family = 0; family < kFamilies; ++family) {
        // Both time and value are mirrored. For the quadratic curve at k = 0.3, In(0.7) is 0.49,
        // so Out(0.3) has to be 0.51.
        for (const float k : kSamples) {
            EXPECT_NEAR(Easing::Evaluate(Kind(family, 1), k),
                        1.0f - Easing::Evaluate(Kind(family, 0), 1.0f - k), 1e-5f)
                << Easing::Name(Kind(family, 1)) << " at " << k;
        }
    }
}

TEST(EasingTest, InOutIsPointSymmetricAboutTheMiddle) {
    for (int family = 0; family < kFamilies; ++family) {
        const Ease inOut = Kind(family, 2);
        EXPECT_NEAR(Easing::Evaluate(inOut, 0.5f), 0.5f, 1e-6f) << Easing::Name(inOut);
        for (const float k : kSamples) {
            EXPECT_NEAR(Easing::Evaluate(inOut, k) + Easing::Evaluate(inOut, 1.0f - k), 1.0f, 1e-5f)
                << Easing::Name(inOut) << " at " << k;
        }
    }
}

TEST(EasingTest, InStartsSlowAndOutStartsFast) {
    for (int family = 0; family < kFamilies; ++family) {
        // A straight line would give 0.25 here. Back's In curve even dips below zero at this
        // point, which still counts as slow.
        EXPECT_LT(Easing::Evaluate(Kind(family, 0), 0.25f), 0.25f) << Easing::Name(Kind(family, 0));
        EXPECT_GT(Easing::Evaluate(Kind(family, 1), 0.25f), 0.25f) << Easing::Name(Kind(family, 1));
    }
}

// Families whose in-out curve is just their in curve, then their out curve,
// each at double speed (back and elastic tune their in-out curve apart).
TEST(EasingTest, InOutJoinsInAndOutAtDoubleSpeed) {
    for (const Ease in : {Ease::InQuad, Ease::InCubic, Ease::InQuart, Ease::InQuint, Ease::InSine,
                          Ease::InExpo, Ease::InCirc, Ease::InBounce}) {
        // Relies on Out and InOut directly following their In enumerator.
        const auto out = static_cast<Ease>(static_cast<int>(in) + 1);
        const auto inOut = static_cast<Ease>(static_cast<int>(in) + 2);
        for (const float k : kSamples) {
            // Each half is squeezed into half the time and half the height. For quad, k = 0.2
            // gives 0.5 * In(0.4) = 0.08, and k = 0.7 gives 0.5 + 0.5 * Out(0.4) = 0.82. At
            // exactly 0.5 the second branch applies, and Out(0) = 0 leaves 0.5.
            const float expected = k < 0.5f ? 0.5f * Easing::Evaluate(in, 2.0f * k)
                                            : 0.5f + 0.5f * Easing::Evaluate(out, 2.0f * k - 1.0f);
            EXPECT_NEAR(Easing::Evaluate(inOut, k), expected, 1e-5f)
                << Easing::Name(inOut) << " at " << k;
        }
    }
}

TEST(EasingTest, KnownValuesAtTheMiddle) {
    struct Case {
        Ease ease;
        float value;
    };
    // The power curves can be checked by hand: InQuad is 0.5 squared, OutCubic is 1 - 0.5 cubed =
    // 0.875. OutElastic lies above 1 and InBack below 0, so Evaluate must not clamp its result.
    for (const Case& c :
         {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutCubic, 0.875f},
          Case{Ease::InQuart, 0.0625f}, Case{Ease::OutQuint, 0.96875f},
          Case{Ease::OutSine, 0.70710678f}, Case{Ease::InExpo, 0.03125f},
          Case{Ease::InCirc, 0.13397460f}, Case{Ease::OutElastic, 1.015625f},
          Case{Ease::InBack, -0.0876975f}, Case{Ease::OutBounce, 0.765625f}}) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.value, 1e-5f) << Easing::Name(c.ease);
    }
}

TEST(EasingTest, BackOvershootsByTheGivenAmount) {
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, Easing::Back::Out(static_cast<float>(i) / 1000.0f));
    }
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);  // the default pulls about 10% past the end
    for (const float k : kSamples) {
        // Without overshoot the back curve is the cubic one.
        EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, k, 0.0f), Easing::Cubic::Out(k), 1e-6f);
        // Compared exactly, because Evaluate has to hand the overshoot on unchanged to the same
        // curve.
        EXPECT_EQ(Easing::Evaluate(Ease::InOutBack, k, 2.0f), Easing::Back::InOut(k, 2.0f));
    }
}

TEST(EasingTest, NamesAreDistinct) {
    std::set<std::string> names;
    for (int i = 0; i < Easing::Count; ++i) {
        names.emplace(Easing::Name(static_cast<Ease>(i)));
    }
    // The set drops duplicates, so a full count means that no two curves share a name. One curve
    // with an empty name would still be distinct, hence the separate check below.
    EXPECT_EQ(names.size(), static_cast<size_t>(Easing::Count));
    EXPECT_EQ(names.count(""), 0u);
    EXPECT_EQ(Easing::Name(Ease::OutBack), "OutBack");
    EXPECT_EQ(Easing::Name(Ease::InOutBounce), "InOutBounce");
}

}  // namespace
}  // namespace bellhop::utilities
