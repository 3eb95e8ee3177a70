// The load-settlement curve's rules: the settlement axis limit, the curve tables by curve class,
// the curve points and the limit states that cannot be drawn.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "PLBearingPileType.h"
#include "PLLoadSettlementCurve.h"

// Deq is in metres and the limit in whole millimetres. As the cases show, a quarter of Deq is
// first rounded to a whole millimetre. A result above 25 then goes up to a multiple of ten, and
// anything else becomes 25. So 0.164 gives 41 and then 50, while 0.13 gives 32.5, then 32, then
// 40. Zero, negative and not-a-number diameters also end at 25, so a curve still has a length.
TEST(LoadSettlementCurve, SettlementLimitIsAQuarterOfDeqRoundedUpToCentimetres)
{
    const struct {
        double deq;
        int limit;
    } cases[] = {
        {0.1, 25},  // 25 stays 25
        {0.09, 25}, // 22.5 rounds to 22 (half to even), at least 25
        {0.4, 100}, {0.5, 130}, // 125 is rounded up
        {0.12, 30}, {0.13, 40}, {0.156, 40}, // 32.5 and 39 become 40
        {0.164, 50}, {0.0, 25}, {-1.0, 25},
        {std::numeric_limits<double>::quiet_NaN(), 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSettlementLimit(c.deq), c.limit) << c.deq;
}

// The tip table is entered with the settlement as a percentage of Deq, the shaft table with the
// settlement in millimetres. Both return a percentage of the maximum force. An x outside a table
// takes the value of the nearest end, and a class without a table gives 0 rather than an error.
TEST(LoadSettlementCurve, TablesByCurveClass)
{
    const struct {
        const char* what;
        bool tip;
        std::uint8_t curveClass;
        double x;
        double percent;
    } cases[] = {
        {"class 0 tip between the first two points", true, 0, 0.125, 12.5},
        {"class 0 tip at its end", true, 0, 10.6, 100},
        {"class 0 tip beyond its end", true, 0, 50, 100},
        {"class 0 tip before its start", true, 0, -1, 0},
        {"class 0 shaft uses the same table in mm", false, 0, 0.125, 12.5},
        {"class 1 tip", true, 1, 16, 94.5},
        {"class 1 tip at 20", true, 1, 20, 100},
        {"class 2 tip", true, 2, 0.5, 7},
        {"class 2 tip at 17", true, 2, 17, 94},
        {"class 1 shaft", false, 1, 16.5, 92.75},
        {"class 2 shaft is class 1's", false, 2, 16.5, 92.75},
        {"class 1 shaft between 17 and 21", false, 1, 19, 95.75},
        {"class 1 shaft at 24", false, 1, 24, 100},
        {"another class has no table", true, 3, 5, 0},
        {"another class has no shaft table", false, 7, 5, 0},
    };
    for (const auto& c : cases) {
        const double got =
            c.tip ? GetTipCurvePercentage(c.curveClass, c.x) : GetShaftCurvePercentage(c.curveClass, c.x);
        // The tolerance leaves room for the rounding of interpolated values, and the case's text
        // tells which row failed.
        EXPECT_NEAR(got, c.percent, 1e-9) << c.what;
    }
    // The points are unevenly spaced, so a mix-up of position and index would show. For x = 2 the
    // segment from 1 to 3 gives 10 + (2 - 1) / (3 - 1) * 40 = 30.
    const double x[] = {0, 1, 3};
    const double y[] = {0, 10, 50};
    EXPECT_DOUBLE_EQ(InterpolateCurveTable(3, x, y, 1), 10);   // on a point: the point's y
    EXPECT_DOUBLE_EQ(InterpolateCurveTable(3, x, y, 2), 30);
    EXPECT_DOUBLE_EQ(InterpolateCurveTable(0, x, y, 2), 0);    // an empty table
    // Not a number must give a finite result: the last point's y, 50.
    EXPECT_DOUBLE_EQ(InterpolateCurveTable(3, x, y, std::numeric_limits<double>::quiet_NaN()), 50);
}

TEST(LoadSettlementCurve, CurveEndsAtTheLimitWithBothMaxima)
{
    for (std::uint8_t curveClass : {0, 1, 2}) {
        SCOPED_TRACE(int(curveClass));
        LoadSettlementCurvePointsArrs points;
        // A Deq of 0.4 makes the limit 100 mm. The two forces differ so that swapped tip and shaft
        // arguments would be noticed.
        BuildCurve(curveClass, 0.4, 800.0, 600.0, points);
        ASSERT_GE(points.size(), 3u);
        EXPECT_EQ(points[0].S, 0.0);
        EXPECT_EQ(points[0].Tip, 0.0);
        EXPECT_EQ(points[0].Shaft, 0.0);
        // Steps of 0.1 mm with the tables' forces.
        EXPECT_DOUBLE_EQ(points[10].S, 1.0);
        // Index 10 is ten steps of 0.1 mm, so S is 1 mm, which is 0.25 % of the 400 mm diameter.
        // One percent of the 800 kN tip maximum is 8 kN, hence the factor.
        EXPECT_NEAR(points[10].Tip, GetTipCurvePercentage(curveClass, 0.25) * 8.0, 1e-9);
        // The shaft takes the settlement itself, 1.0 mm, without dividing by Deq, and one percent
        // of 600 kN is 6 kN.
        EXPECT_NEAR(points[10].Shaft, GetShaftCurvePercentage(curveClass, 1.0) * 6.0, 1e-9);
        const TPLCurvePoint& last = points.back();
        // These are exact comparisons: the closing point carries the limit and the given maxima
        // themselves, not the outcome of stepping and interpolating.
        EXPECT_EQ(last.S, 100.0);
        EXPECT_EQ(last.Tip, 800.0);
        EXPECT_EQ(last.Shaft, 600.0);
        // The point before the end is the first one with both maxima, well before the limit.
        const TPLCurvePoint& full = points[points.size() - 2];
        EXPECT_LT(full.S, 100.0);
        EXPECT_NEAR(full.Tip, 800.0, 0.001);
        EXPECT_NEAR(full.Shaft, 600.0, 0.001);
        const TPLCurvePoint& before = points[points.size() - 3];
        // At least one force must still be short of its maximum here. Together with the checks on
        // the next point this proves that stepping stops at the first full point and adds no flat
        // stretch before the closing one.
        EXPECT_FALSE(std::abs(before.Tip - 800.0) < 0.001 && std::abs(before.Shaft - 600.0) < 0.001);
        // S must grow strictly, so the closing point may not repeat the one before it. The forces
        // may stay level, because tip and shaft can fill at different settlements and the last
        // segment is flat.
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_GT(points[i].S, points[i - 1].S) << i;
            EXPECT_GE(points[i].Tip, points[i - 1].Tip) << i;
            EXPECT_GE(points[i].Shaft, points[i - 1].Shaft) << i;
        }
    }
    // Class 0 with Deq 0.4: the tip is full at s/Deq = 10.6 %, at 42.4 mm.
    LoadSettlementCurvePointsArrs points;
    BuildCurve(0, 0.4, 800.0, 600.0, points);
    // 10.6 % of 400 mm is 42.4 mm. The class 0 shaft is already full at 10.6 mm, so the tip
    // decides where stepping stops. The full point may lie one step of 0.1 mm away, and 1e-9
    // covers the rounding of S.
    EXPECT_NEAR(points[points.size() - 2].S, 42.4, 0.1 + 1e-9);
}

TEST(LoadSettlementCurve, CurveThatNeverFillsEndsAtTheFirstStepAtTheLimit)
{
    // No table for the class: the forces stay 0 and the maxima are never reached.
    LoadSettlementCurvePointsArrs points;
    BuildCurve(5, 0.1, 100.0, 100.0, points);
    ASSERT_EQ(points.size(), 251u); // (0, 0, 0) and 250 steps of 0.1 mm up to 25 mm
    // Here the last point comes from stepping, so S is compared with a tolerance. No closing point
    // with the maxima is added, which is why the tip force below stays 0 instead of jumping to
    // 100.
    EXPECT_NEAR(points.back().S, 25.0, 1e-9);
    EXPECT_EQ(points.back().Tip, 0.0);
    // Without shaft resistance the curve still fills when the tip does.
    BuildCurve(1, 0.1, 100.0, 0.0, points);
    // The shaft maximum of 0 is met from the start, so the tip alone decides. Class 1 is full at
    // 20 % of 100 mm, which is 20 mm and before the 25 mm limit, so an exact closing point
    // follows.
    EXPECT_EQ(points.back().S, 25.0);
    EXPECT_EQ(points.back().Shaft, 0.0);
    EXPECT_EQ(points.back().Tip, 100.0);
    // A refilled list starts again at (0, 0, 0).
    EXPECT_EQ(points.front().S, 0.0);
    EXPECT_EQ(points.front().Tip, 0.0);
}

// Sb is in metres, so 99 is no real settlement but the mark of a load beyond the resistance. The
// check keeps a small margin below it: 98.9998 is still drawn, 98.99995 already counts as 99.
// Larger values are refused as well.
TEST(LoadSettlementCurve, DesignLoadBeyondTheResistanceIsNotDrawn)
{
    const struct {
        double sb;
        bool drawable;
    } cases[] = {{0.012, true}, {98.9998, true}, {98.99995, false}, {99.0, false}, {1000.0, false}};
    for (const auto& c : cases) {
        TPLCurveValues v;
        v.Sb = c.sb;
        EXPECT_EQ(IsCurveDrawable(v), c.drawable) << c.sb;
    }
    // The argument is the limit state: 1 is STR/GEO and 2 is SLS. The \r is the line break inside
    // the text and takes part in the comparison.
    EXPECT_EQ(EnglishText(GetNotDrawableMessage(1)),
              "As Fc;tot;i > (Rs;max;i + Rb;max,i) drawing a load settlement\rcurve for this limitstate (STR/GEO) is "
              "not possible!");
    EXPECT_EQ(EnglishText(GetNotDrawableMessage(2)),
              "As Fc;tot;i > (Rs;max;i + Rb;max;i) drawing a load settlement\rcurve for this limitstate (SLS) is not "
              "possible!");
    EXPECT_EQ(EnglishText(SPLNotDrawableLabel1), "As Fc;tot;i > (Rs;max;i + Rb;max,i), the");
    EXPECT_EQ(EnglishText(SPLNotDrawableLabel2), "load settlement curve can not be drawn.");
    EXPECT_EQ(SLText(SPLNoResultsToDraw, lnDutch),
              "No results available to draw!\rPerform a complete verification calculation first.");
}

TEST(LoadSettlementCurve, DesignLoadSplitAndLabels)
{
    // The labels follow the decimal separator in force, so it is set to a point for this test.
    TDecimalSeparatorScope point('.');
    // The shaft part in the label is not one of these values: it is the design load less the tip
    // force, 1000 - 400 = 600. The 700 and 900 appear in neither label. The settlement 0.01234 m
    // is printed as 12.3 mm.
    TPLCurveValues v{1000.0, 700.0, 900.0, 400.0, 0.01234};
    std::string l1, l2;
    GetCurveLabels(v, l1, l2);
    EXPECT_EQ(l1, "Fc;tot;i;d = 1000.0 kN    sb = 12.3 mm");
    EXPECT_EQ(l2, "Rs;i;d = 600.0 kN   Rb;i;d = 400.0 kN");
    // A tip force above the design load: no shaft part, the tip carries the design load.
    v.Rbd = 1200.0;
    // The plain difference would be 1000 - 1200 = -200, so the shaft part is held at 0 and the tip
    // part at the load. The two parts still add up to 1000.
    GetCurveLabels(v, l1, l2);
    EXPECT_EQ(l2, "Rs;i;d = 0.0 kN   Rb;i;d = 1000.0 kN");
}

TEST(LoadSettlementCurve, TextsFollowTheLimitStateThePileKindAndTheRigidity)
{
    // The output language is shared by the whole program, so it is put back at the end. The checks
    // here are EXPECT, which carry on after a failure. An ASSERT would return before the restore
    // and leave later tests in the wrong language.
    const int saved = GetOutputLanguage();
    struct Case {
        int language;
        std::uint8_t limitState;
        bool tension;
        int pileCount;
        const char* title;
        const char* caseText;
    };
    // The rigidity follows from the pile count: more than one pile gives the rigid title and the
    // worst case text. Tension turns settlement into rise. German has no texts here and must give
    // empty strings.
    const Case cases[] = {
        {lnEnglish, 1, false, 1, "Load / Settlement Curve : Limit state STR/GEO, Non-rigid superstructure",
         "decisive case"},
        {lnEnglish, 2, true, 6, "Load / Rise Curve : Serviceability Limit State, Rigid superstructure", "worst case"},
        // A rigid superstructure of one pile reads as non-rigid.
        {lnEnglish, 2, false, 1, "Load / Settlement Curve : Serviceability Limit State, Non-rigid superstructure",
         "decisive case"},
        {lnDutch, 1, true, 3, "Last / Rijzing Diagram : Grenstoestand STR/GEO, Stijf bouwwerk", "slechtste situatie"},
        {lnGerman, 1, false, 1, "", ""},
    };
    for (const Case& c : cases) {
        SetOutputLanguageCell(c.language);
        const TPLCurveTexts t = GetCurveTexts(c.limitState, c.tension, c.pileCount);
        EXPECT_EQ(t.Title, c.title);
        EXPECT_EQ(t.CaseText, c.caseText);
    }
    SetOutputLanguageCell(lnDutch);
    const TPLCurveTexts nl = GetCurveTexts(1, false, 1);
    // Joining the five names checks them in one comparison, and the bars keep a text that slipped
    // into the neighbouring field from going unnoticed.
    EXPECT_EQ(nl.PileWord + "|" + nl.CPTWord + "|" + nl.ShaftName + "|" + nl.TipName + "|" + nl.SettlementName,
              "Paal|Sond.|Rs;i;d|Rb;i;d|sb");
    SetOutputLanguageCell(saved);
}

TEST(LoadSettlementCurve, PileTypeDescription)
{
    const int saved = GetOutputLanguage();
    TDecimalSeparatorScope point('.');
    SetOutputLanguageCell(lnEnglish);
    TPLBearingPileType t;
    t.PileType = 2;
    t.Shape = psRound;
    t.RoundDiameter = 0.4;
    TPLPileTypeTexts d = GetPileTypeTexts(t, -12.346);
    // The expected name comes from the same lookup, so this checks which code and language are
    // used, not the wording of the name.
    EXPECT_EQ(d.TypeText, ",  pile type : " + TPLBearingPileType::GetPileTypeName(2, lnEnglish));
    // The level is rounded to two decimals, -12.346 to -12.35, while dimensions in metres get
    // three.
    EXPECT_EQ(d.ShapeText, "Round pile, pile tip level = -12.35 [m],");
    EXPECT_EQ(d.DimensionText, " D = 0.400 [m]");
    EXPECT_EQ(d.ExtraText, "");
    // A design calculation has no pile tip level.
    EXPECT_EQ(GetPileTypeTexts(t, kNoPileTipLevel).ShapeText, "Round pile,");

    // A tension pile is named after its tension-pile type code.
    t.Kind = tkTensionPile;
    // PileType is still 2, so the name of code 5 can only appear if the tension code is the one
    // read.
    t.TensionPileType = 5;
    EXPECT_EQ(GetPileTypeTexts(t, kNoPileTipLevel).TypeText,
              ",  pile type : " + TPLBearingPileType::GetPileTypeName(5, lnEnglish));

    SetOutputLanguageCell(lnDutch);
    t.Shape = psHShaped;
    t.HShapedHeight = 0.3;
    t.HShapedWidth = 0.305;
    // Thicknesses are stored in metres but printed in millimetres: 0.0111 becomes 11.1.
    t.HShapedWebThickness = 0.0111;
    t.HShapedFlangeThickness = 0.0167;
    d = GetPileTypeTexts(t, kNoPileTipLevel);
    EXPECT_EQ(d.ShapeText, "Stalen H-profiel");
    EXPECT_EQ(d.DimensionText, "H = 0.300 [m], W = 0.305 [m] ");
    EXPECT_EQ(d.ExtraText, "tw = 11.1 [mm]  tf = 16.7 [mm] ");

    t.Shape = psRectEnl;
    t.RectEnlBaseHeight = 0.2;
    t.RectEnlBaseWidth = 0.5;
    t.RectEnlBaseLength = 0.6;
    t.RectEnlShaftWidth = 0.3;
    t.RectEnlShaftLength = 0.35;
    d = GetPileTypeTexts(t, 1.0);
    EXPECT_EQ(d.ShapeText, "Rechthoekig met verzwaarde punt, paalpuntniveau = 1.00 [m],");
    // The base height stands alone in the dimension text. The four plan sizes go to the extra text
    // as av and bv for the base, as and bs for the shaft.
    EXPECT_EQ(d.DimensionText, " Heff voet = 0.200 [m]");
    EXPECT_EQ(d.ExtraText, "Afmetingen : av = 0.500 [m],bv = 0.600 [m], as = 0.300 [m], bs = 0.350 [m] ");

    t.Shape = psUser;
    d = GetPileTypeTexts(t, kNoPileTipLevel);
    // The joined text is empty only if all three parts are, so a user-defined shape may not show
    // sizes left over from the shapes set before.
    EXPECT_EQ(d.ShapeText + d.DimensionText + d.ExtraText, "");
    SetOutputLanguageCell(saved);
}
