// Validation of one foundation type (texts character for character) and the derived geometry.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "MKNumbers.h"
#include "PLBearingPileType.h"

namespace {
// Absorbs the rounding of the square roots and divisions by pi. The message texts are compared
// exactly and have no such margin.
constexpr double kLengthTolerance = 1e-9; // [m]
}

TEST(PileTypeValidation, TypeWithoutNameReportsOnlyThat)
{
    TPLBearingPileType t;
    t.SetName("");
    t.PileType = 99; // not reported: nothing else is checked
    // Validate has to replace this text, not append to it. The tests below that run Validate twice
    // on one string rely on the same rule.
    std::string messages = "stale";
    t.Validate(messages);
    EXPECT_EQ(messages, "Each type must have a name!\r");
}

// The expected text follows the order of the checks, not of the assignments: the limit on the
// taper value comes before the zero check of the chosen shape, and factor s comes last. A value
// without a unit keeps the space before its bracket, as in "(30 )".
TEST(PileTypeValidation, BearingPileMessagesInOrder)
{
    TPLBearingPileType t;
    t.SetName("Rect 0x0");
    t.PileType = 30;
    t.ElasticityModulus = -1;
    t.RectWidth = 0.0;
    // Shape keeps its default, which the width message shows to be one that uses the Rect fields.
    // With the length filled in, the width alone is reported as zero.
    t.RectLength = 0.4;
    t.TaperIncrease = 12.5; // another shape's value is checked too
    t.FactorS = 10.5;
    t.Qc3ReductionPercentage = 100; // a limit passes
    std::string messages;
    t.Validate(messages);
    EXPECT_EQ(messages, "Foundation Type : Rect 0x0\r"
                        " - Pile type (30 ) is outside its limits (0 - 27)\r"
                        " - Elasticity modulus (-1 kN/m2) is outside its limits (0 - 1E25)\r"
                        " - Increase in diameter (12.5 m/m) is outside its limits (0 - 10)\r"
                        " - Width can not be zero!\r"
                        " - Factor s (10.5 ) is outside its limits (0 - 10)\r");
}

// ValidateShape runs on its own here, so the texts lack the "Foundation Type" heading that
// Validate puts first. A fresh type has zero dimensions, so the rows with a real shape list the
// fields that shape can't do without, in checking order. The double space in "Cross section  can"
// is part of the text.
TEST(PileTypeValidation, ShapeNonZeroNamesOfTheChosenShape)
{
    struct Case {
        // An int is printed as a number when a row fails; a std::uint8_t would be streamed as a
        // character.
        int shape;
        const char* expected;
    } cases[] = {
        {psHShaped, " - H-Shape height can not be zero!\r - H-Shape width can not be zero!\r"
                    " - Thickness web can not be zero!\r - Thickness flange can not be zero!\r"},
        {psUser, " - Circumference can not be zero!\r - Cross section  can not be zero!\r"},
        {psTaper, " - Diameter can not be zero!\r - Increase in diameter can not be zero!\r"},
        {psRectEnl,
         " - Base width can not be zero!\r - Base length can not be zero!\r - Base height can not be zero!\r"
         " - Shaft width can not be zero!\r - Shaft length can not be zero!\r"},
        {12, " - Shape (12 ) is outside its limits (0 - 11)\r"},
    };
    for (const Case& c : cases) {
        TPLBearingPileType t;
        // Shape accepts a plain byte, so it can hold 12, one past the upper limit. That row
        // expects the limit message alone, with no zero checks after it.
        t.Shape = static_cast<std::uint8_t>(c.shape);
        std::string messages;
        t.ValidateShape(messages);
        EXPECT_EQ(messages, c.expected) << c.shape;
    }
    TPLBearingPileType area;
    area.Shape = psUser;
    // With the circumference filled in, the area is the one value left to report. The limit check
    // calls it "Pile Area" where the zero check calls it "Cross section ", so the two texts differ
    // for one field.
    area.UserCircumference = 1.0;
    area.UserArea = 101;
    std::string messages;
    area.ValidateShape(messages);
    EXPECT_EQ(messages, " - Pile Area (101 m2) is outside its limits (0 - 100)\r");
}

TEST(PileTypeValidation, TensionPileLimits)
{
    TPLBearingPileType t;
    t.SetName("TP");
    t.Kind = tkTensionPile;
    t.RectWidth = t.RectLength = 0.3;
    // Exactly on the limit, so it passes; 100001 below does not.
    t.UnitWeightFillingMaterial = 100000;
    t.PileType = 99; // a bearing-pile field: not checked for a tension pile
    std::string messages;
    t.Validate(messages);
    EXPECT_EQ(messages, "");
    t.UnitWeightFillingMaterial = 100001;
    t.TensionClayExecutionFactor = 9.5;
    t.Validate(messages);
    EXPECT_EQ(messages,
              "Foundation Type : TP\r"
              " - Execution factor clay/loam/peat (9.5 ) is outside its limits (0 - 9)\r"
              " - Unit weight filling material (100001 kN/m3) is outside its limits (0 - 100000)\r");
}

TEST(PileTypeValidation, ShallowFoundationChecksTheChosenShapeForZero)
{
    TPLBearingPileType t;
    t.SetName("Round");
    t.Kind = tkShallowFoundation;
    t.FoundationShape = fsRound;
    // Limits are checked for this width although a round footing does not use it. The zero check
    // looks at the chosen shape, hence the diameter message.
    t.FoundationWidth = 1001;
    std::string messages;
    t.Validate(messages);
    EXPECT_EQ(messages, "Foundation Type : Round\r"
                        " - Width (1001 m) is outside its limits (0 - 1000)\r"
                        " - Diameter can not be zero!\r");
    // With a strip chosen, neither the zero FoundationWidth nor the diameter reported just before
    // matters any more; StripWidth alone has to be filled in.
    t.FoundationShape = fsStrip;
    t.FoundationWidth = 0;
    t.StripWidth = 0.8;
    t.Validate(messages);
    EXPECT_EQ(messages, "");
}

TEST(PileTypeValidation, MessagesUseTheProcessDecimalSeparator)
{
    // Has to be alive while Validate turns the number into text. A factor without a fraction would
    // read the same with either separator and prove nothing.
    TDecimalSeparatorScope comma(',');
    TPLBearingPileType t;
    t.SetName("A");
    t.RectWidth = t.RectLength = 0.3;
    t.FactorBeta = 10.25;
    std::string messages;
    t.Validate(messages);
    EXPECT_EQ(messages, "Foundation Type : A\r - Factor beta (10,25 ) is outside its limits (0 - 10)\r");
}

TEST(PileTypeValidation, EquivalentDiametersByShape)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything. Each one
        // fills a few fields of a fresh type and leaves the rest at their defaults.
        void (*set)(TPLBearingPileType&);
        double base;
        double shaft;
        double baseHeight;
    } cases[] = {
        {"rect 0.4 x 0.8",
         [](TPLBearingPileType& t) {
             // The long side counts for at most 1.5 times the short one: 0.8 is cut to 0.6, which
             // gives 1.13 * 0.4 * sqrt(1.5) = 0.5536.
             t.Shape = psRect;
             t.RectWidth = 0.4;
             t.RectLength = 0.8;
         },
         1.13 * 0.4 * std::sqrt(0.6 / 0.4), 1.13 * 0.4 * std::sqrt(0.6 / 0.4), 0.0},
        {"square 0.25",
         [](TPLBearingPileType& t) {
             t.Shape = psRect;
             t.RectWidth = 0.25;
             t.RectLength = 0.25;
         },
         0.2825, 0.2825, 0.0},
        {"rect 0.5 x 0.6 (within 1.5)",
         [](TPLBearingPileType& t) {
             // The larger side is in RectWidth this time, yet 0.5 is the factor: the shorter side
             // is found by size, not by field. The ratio 1.2 is below 1.5 and is used uncut.
             t.Shape = psRect;
             t.RectWidth = 0.6;
             t.RectLength = 0.5;
         },
         1.13 * 0.5 * std::sqrt(1.2), 1.13 * 0.5 * std::sqrt(1.2), 0.0},
        {"rect without width",
         [](TPLBearingPileType& t) {
             // A missing side gives 0, not an infinity or NaN from dividing by it.
             t.Shape = psRect;
             t.RectLength = 0.4;
         },
         0.0, 0.0, 0.0},
        {"round enlarged",
         [](TPLBearingPileType& t) {
             t.Shape = psRoundEnl;
             t.RoundEnlBaseDiameter = 0.6;
             t.RoundEnlPileDiameter = 0.4;
             t.RoundEnlBaseHeight = 0.3;
         },
         0.6, 0.4, 0.3},
        {"rect enlarged, no shaft",
         [](TPLBearingPileType& t) {
             // Without shaft sizes the shaft takes the diameter of the base: 1.13 * 0.5 = 0.565
             // for both.
             t.Shape = psRectEnl;
             t.RectEnlBaseWidth = 0.5;
             t.RectEnlBaseLength = 0.5;
             t.RectEnlBaseHeight = 0.2;
         },
         0.565, 0.565, 0.2},
        {"rect enlarged with shaft",
         [](TPLBearingPileType& t) {
             // With its own sizes the shaft follows the same rule as the base: 1.13 * 0.3 = 0.339.
             t.Shape = psRectEnl;
             t.RectEnlBaseWidth = 0.5;
             t.RectEnlBaseLength = 0.5;
             t.RectEnlShaftWidth = 0.3;
             t.RectEnlShaftLength = 0.3;
         },
         0.565, 0.339, 0.0},
        {"lost tip",
         [](TPLBearingPileType& t) {
             t.Shape = psLostTip;
             t.LostTipBaseDiameter = 0.45;
             t.LostTipPileDiameter = 0.38;
         },
         0.45, 0.38, 0.0},
        {"driven base",
         [](TPLBearingPileType& t) {
             t.Shape = psDrivenBase;
             t.DrivenBaseBaseDiameter = 0.55;
             t.DrivenBasePileDiameter = 0.4;
             t.DrivenBaseBaseHeight = 0.6;
         },
         0.55, 0.4, 0.6},
        {"open hollow",
         [](TPLBearingPileType& t) {
             t.Shape = psHolOpen;
             t.HolOpenExternalDiameter = 0.508;
         },
         0.508, 0.508, 0.0},
        {"H-shaped",
         [](TPLBearingPileType& t) {
             // Counted as its enclosing rectangle: 0.3 * 0.3 = 0.09 m2, and a circle of that area
             // is about 0.339 m across. The web and flange thicknesses stay unset and play no
             // part.
             t.Shape = psHShaped;
             t.HShapedHeight = 0.3;
             t.HShapedWidth = 0.3;
         },
         2.0 * std::sqrt(0.09 / std::numbers::pi), 2.0 * std::sqrt(0.09 / std::numbers::pi), 0.0},
        {"user",
         [](TPLBearingPileType& t) {
             // The diameter comes from the circumference alone, 1 / pi = 0.318; the area is left
             // unset.
             t.Shape = psUser;
             t.UserCircumference = 1.0;
         },
         1.0 / std::numbers::pi, 1.0 / std::numbers::pi, 0.0},
    };
    for (const Case& c : cases) {
        TPLBearingPileType t;
        t.Kind = tkShallowFoundation; // the pile fields count whatever the kind
        c.set(t);
        EXPECT_NEAR(t.GetEquivalentBaseDiameter(), c.base, kLengthTolerance) << c.what;
        EXPECT_NEAR(t.GetEquivalentShaftDiameter(), c.shaft, kLengthTolerance) << c.what;
        EXPECT_NEAR(t.GetBaseHeight(), c.baseHeight, kLengthTolerance) << c.what;
    }
    TPLBearingPileType rect;
    rect.RectWidth = 0.4;
    rect.RectLength = 0.8;
    // A rounded number beside the formula of the first row, so a mistake shared by formula and
    // code would still show. The tolerance is half a unit of its last decimal.
    EXPECT_NEAR(rect.GetEquivalentBaseDiameter(), 0.5536, 5e-5);
}

TEST(PileTypeValidation, ShallowFoundationWidthAndLength)
{
    TPLBearingPileType t;
    t.FoundationDiameter = 2.0;
    t.FoundationShape = fsRound;
    EXPECT_DOUBLE_EQ(t.GetFoundationWidth(), 0.0); // not a shallow foundation
    t.Kind = tkShallowFoundation;
    // A round footing counts as the square of equal area: sqrt(pi * 2.0 * 2.0 / 4) = 1.772 m.
    EXPECT_NEAR(t.GetFoundationWidth(), std::sqrt(std::numbers::pi), kLengthTolerance);
    EXPECT_NEAR(t.GetFoundationLength(), std::sqrt(std::numbers::pi), kLengthTolerance);
    t.FoundationShape = fsRect;
    t.FoundationWidth = 1.5;
    // A size below zero is replaced by 1.0.
    t.FoundationLength = -2.0;
    EXPECT_DOUBLE_EQ(t.GetFoundationWidth(), 1.5);
    EXPECT_DOUBLE_EQ(t.GetFoundationLength(), 1.0);
    t.FoundationShape = fsStrip;
    // Zero also gives 1.0, not the 1.5 still held in FoundationWidth, which belongs to the
    // rectangle.
    t.StripWidth = 0.0;
    EXPECT_DOUBLE_EQ(t.GetFoundationWidth(), 1.0);
    EXPECT_DOUBLE_EQ(t.GetFoundationLength(), 1.0);
    t.StripWidth = 0.7;
    EXPECT_DOUBLE_EQ(t.GetFoundationWidth(), 0.7);
}

TEST(PileTypeValidation, HalfExtents)
{
    // Negative start values can't pass for a result, so an output left unwritten shows up.
    double hx = -1, hy = -1;
    TPLBearingPileType h;
    h.Shape = psHShaped;
    h.HShapedWidth = 0.2;
    h.HShapedHeight = 0.4;
    // The width lies along x and the height along y. This shape needs no pixel conversion, so the
    // callback may be null.
    h.GetHalfExtents(nullptr, hx, hy);
    EXPECT_DOUBLE_EQ(hx, 0.1);
    EXPECT_DOUBLE_EQ(hy, 0.2);

    TPLBearingPileType u;
    u.Kind = tkTensionPile;
    u.Shape = psUser;
    // The size drawn is 30 pixels converted to metres, but at least 1.5 m: 3 m gives a half of
    // 1.5, while 0.3 m is raised to 1.5 m and gives 0.75.
    u.GetHalfExtents([](double pixels) { return pixels * 0.1; }, hx, hy); // 30 px = 3 m
    EXPECT_DOUBLE_EQ(hx, 1.5);
    EXPECT_DOUBLE_EQ(hy, 1.5);
    u.GetHalfExtents([](double pixels) { return pixels * 0.01; }, hx, hy); // 30 px = 0.3 m < 1.5 m
    EXPECT_DOUBLE_EQ(hx, 0.75);

    TPLBearingPileType f;
    f.Kind = tkShallowFoundation;
    // A pile field, which a footing ignores; otherwise hx would become 1.0.
    f.RectWidth = 2.0;
    f.GetHalfExtents(nullptr, hx, hy);
    EXPECT_DOUBLE_EQ(hx, 0.0);
    EXPECT_DOUBLE_EQ(hy, 0.0);
}
