// The rules of the type editors: shape pictures and the pile types each offers, the list-code
// mapping, the dimension rows with their unit conversions, the dimension checks, the standard
// factors, what the two sides show, and the program-defined name in a list.
#include <cmath>

#include <gtest/gtest.h>

#include "MKGraphSurface.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLTypeEditorRules.h"
#include "PLTypeShapeDrawing.h"

namespace {
constexpr double kFactorTolerance = 1e-9;
constexpr double kLengthTolerance = 1e-9;

// Collects the captions the editor would show for a shape, since CheckPileTypeInput puts them in
// its messages. Rows the shape does not use keep an empty text, so the indexes still match the
// dimension rows.
std::array<std::string, kDimensionRowCount> Labels(int Shape)
{
    std::array<std::string, kDimensionRowCount> labels;
    const TPLDimensionRows rows = PileDimensionRows(Shape);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Used) labels[i] = UIText(*rows[i].Caption);
    return labels;
}
} // namespace

TEST(TypeEditorRules, EveryPictureStandsForItsShapeAndBack)
{
    struct Case {
        int Tag, Shape, TensionShape;
    };
    // Tag 2 is the one picture whose shape depends on the project: psSection for bearing piles,
    // psUser for tension piles. The other tags give the same shape in both.
    const Case cases[] = {{0, psRect, psRect},         {1, psRectEnl, psRectEnl},       {2, psSection, psUser},
                          {3, psRound, psRound},       {4, psTaper, psTaper},           {5, psHollow, psHollow},
                          {6, psRoundEnl, psRoundEnl}, {7, psLostTip, psLostTip},       {8, psDrivenBase, psDrivenBase},
                          {9, psHolOpen, psHolOpen},   {10, psHShaped, psHShaped}};
    for (const Case& c : cases) {
        EXPECT_EQ(PileShapeOfTag(c.Tag, false), c.Shape) << c.Tag;
        EXPECT_EQ(PileShapeOfTag(c.Tag, true), c.TensionShape) << c.Tag;
        // The way back does not ask for the kind of project. That works because both shapes of tag
        // 2 lead to the same tag.
        EXPECT_EQ(ShapeTagOfPileShape(c.Shape), c.Tag);
    }
    // The user-defined shape has no picture of its own in a bearing-pile project.
    EXPECT_EQ(ShapeTagOfPileShape(psUser), 2);
    // The tags end at 10, and a tag or shape outside the known ones gives -1. Callers must check
    // for that before using the result as an index.
    EXPECT_EQ(PileShapeOfTag(11, false), -1);
    EXPECT_EQ(ShapeTagOfPileShape(12), -1);
}

TEST(TypeEditorRules, EachShapeOffersItsPileTypesThenTheTwoUserTypes)
{
    struct Case {
        int Tag;
        bool Tension;
        std::vector<int> Codes;
    };
    // The order counts as well as the content, because a list position is turned into a code by
    // its place here. Code 15 appears only for tag 2 in a tension pile project.
    const Case cases[] = {
        {0, false, {0, 12, 25, 26}},
        {1, false, {0, 25, 26}},
        {2, false, {10, 25, 26}},
        {2, true, {10, 15, 25, 26}},
        {3, false, {2, 3, 5, 7, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 25, 26}},
        {4, false, {4, 25, 26}},
        {5, false, {1, 8, 9, 23, 24, 25, 26}},
        {6, false, {0, 25, 26}},
        {7, false, {6, 25, 26}},
        {8, false, {2, 3, 25, 26}},
        {9, false, {14, 25, 26}},
        {10, false, {10, 25, 26}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PileTypeListCodes(c.Tag, c.Tension), c.Codes) << c.Tag;
        // Every code the list offers must allow the shape, or the file reader resets it.
        for (int code : c.Codes)
            EXPECT_TRUE(TPLBearingPileType::IsShapeAllowed(code, PileShapeOfTag(c.Tag, c.Tension)))
                << "tag " << c.Tag << " code " << code;
    }
}

TEST(TypeEditorRules, ListPositionsAndCodes)
{
    // Rectangular: "Select type...", 0, 12, 25, 26.
    struct Case {
        int Index, Code;
    };
    // Position 0 is the prompt, so the codes start at position 1. Positions outside the list, such
    // as -1 and 5, give 27 as the prompt does, which means that no type is chosen.
    for (const Case c : {Case{0, 27}, Case{1, 0}, Case{2, 12}, Case{3, 25}, Case{4, 26}, Case{5, 27}, Case{-1, 27}})
        EXPECT_EQ(PileTypeCodeOfListIndex(0, false, c.Index), c.Code) << c.Index;
    // Code 12 is second in the list 0, 12, 25, 26, and with the prompt before it its position is
    // 2.
    EXPECT_EQ(ListIndexOfPileTypeCode(0, false, 12), 2);
    EXPECT_EQ(ListIndexOfPileTypeCode(0, false, 26), 4);
    // A code the shape does not offer shows "Select type..." (and reads back as 27).
    EXPECT_EQ(ListIndexOfPileTypeCode(0, false, 2), 0);
    // Going to a position and back is not lossless: code 2 is not offered for this shape and comes
    // back as 27.
    EXPECT_EQ(PileTypeCodeOfListIndex(0, false, ListIndexOfPileTypeCode(0, false, 2)), 27);
    // The same code sits at position 2 for tension piles and is not offered for bearing piles, so
    // the kind of project must be passed along with the tag.
    EXPECT_EQ(ListIndexOfPileTypeCode(2, true, 15), 2);
    EXPECT_EQ(ListIndexOfPileTypeCode(2, false, 15), 0);
    // The factor lists: codes 0..24, then "User defined" for 25..27.
    EXPECT_EQ(FactorListIndexOfCode(11), 11);
    // Several codes share the user position, and reading that position back gives 27. A stored 25
    // or 26 does not survive the way through this list.
    EXPECT_EQ(FactorListIndexOfCode(26), kFactorListUserIndex);
    EXPECT_EQ(FactorListIndexOfCode(27), kFactorListUserIndex);
    EXPECT_EQ(FactorCodeOfListIndex(kFactorListUserIndex), 27);
    EXPECT_EQ(FactorCodeOfListIndex(24), 24);
}

TEST(TypeEditorRules, DimensionRowsKeepEachShapesOwnValuesWithTheirUnits)
{
    TPLBearingPileType t;
    t.RectWidth = 0.3;
    t.RectLength = 0.4;
    SetPileDimensions(t, psRound, {0.5, 9, 9, 9, 9});
    // A round pile has one dimension, so the four nines are ignored. Five values are always
    // passed, whatever the shape uses.
    EXPECT_EQ(t.RoundDiameter, 0.5);
    EXPECT_EQ(t.RectWidth, 0.3); // the other shape keeps its values
    EXPECT_EQ(GetPileDimensions(t, psRect)[1], 0.4);

    // Hollow: the wall thickness in mm, the internal diameter stored.
    SetPileDimensions(t, psHollow, {0.5, 12.5, 0, 0, 0});
    // The wall is taken off on both sides: 0.5 - 2 x 0.0125 = 0.475. Reading back reverses this,
    // (0.5 - 0.475) / 2 x 1000 = 12.5. The factor of 1000 also enlarges the rounding error, hence
    // the wider tolerance on the next line.
    EXPECT_NEAR(t.HollowInternalDiameter, 0.475, kLengthTolerance);
    EXPECT_NEAR(GetPileDimensions(t, psHollow)[1], 12.5, 1e-6);
    SetPileDimensions(t, psHolOpen, {0.6, 20, 0, 0, 0});
    // The open hollow pile follows the same rule: 0.6 - 2 x 0.02 = 0.56.
    EXPECT_NEAR(t.HolOpenInternalDiameter, 0.56, kLengthTolerance);
    // H-shape: web and flange in mm on screen, m in the type.
    SetPileDimensions(t, psHShaped, {0.3, 0.31, 11, 17, 0});
    EXPECT_NEAR(t.HShapedWebThickness, 0.011, kLengthTolerance);
    EXPECT_NEAR(t.HShapedFlangeThickness, 0.017, kLengthTolerance);
    EXPECT_NEAR(GetPileDimensions(t, psHShaped)[3], 17, 1e-9);
    // The lost tip never stores a base height and shows a disabled row of 0.
    t.RoundEnlBaseHeight = 0.7;
    SetPileDimensions(t, psLostTip, {0.5, 0.4, 3.0, 0, 0});
    EXPECT_EQ(GetPileDimensions(t, psLostTip)[2], 0);
    // The 3.0 passed above was dropped. The height set earlier must survive, because it belongs to
    // a shape with an enlarged base that the user may switch back to.
    EXPECT_EQ(t.RoundEnlBaseHeight, 0.7);
    EXPECT_FALSE(PileDimensionRows(psLostTip)[2].Enabled);

    struct Case {
        int Shape;
        int Rows;
        int Row2Digits;
        double Row2Max;
    };
    // The second row shows which unit it is in: a hollow pile's wall is entered in mm, with one
    // decimal and a limit of 10000, while the other shapes enter metres with three decimals.
    const Case cases[] = {{psRound, 1, 3, 100},   {psRect, 2, 3, 100},   {psRoundEnl, 3, 3, 100},
                          {psRectEnl, 5, 3, 100}, {psTaper, 2, 3, 10},   {psHollow, 2, 1, 10000},
                          {psHShaped, 4, 3, 100}, {psUser, 2, 3, 100},   {psSection, 2, 3, 100}};
    for (const Case& c : cases) {
        const TPLDimensionRows rows = PileDimensionRows(c.Shape);
        int used = 0;
        for (const auto& r : rows)
            used += r.Used ? 1 : 0;
        EXPECT_EQ(used, c.Rows) << c.Shape;
        // A round pile has no second row, so the digits and the limit in its table entry are not
        // checked.
        if (c.Rows > 1) {
            EXPECT_EQ(rows[1].MaxDigit, c.Row2Digits) << c.Shape;
            EXPECT_EQ(rows[1].MaxValue, c.Row2Max) << c.Shape;
        }
    }
    // The third row of the H-shape is the web thickness, entered in mm, so it has the larger limit
    // too.
    EXPECT_EQ(PileDimensionRows(psHShaped)[2].MaxValue, 10000);

    // Shallow foundations: the rectangular width and the strip width are separate values.
    TPLBearingPileType f;
    SetFoundationDimensions(f, fsRect, {2, 3, 0, 0, 0});
    SetFoundationDimensions(f, fsStrip, {1.2, 0, 0, 0, 0});
    EXPECT_EQ(GetFoundationDimensions(f, fsRect)[0], 2);
    // The strip was set after the rectangle, and both read back their own width. Writing one must
    // not overwrite the other.
    EXPECT_EQ(GetFoundationDimensions(f, fsStrip)[0], 1.2);
    EXPECT_EQ(FoundationDimensionRows(fsRect)[1].MaxValue, 1000);
}

TEST(TypeEditorRules, DimensionChecksNameBothLabels)
{
    // Equal values are refused, since the first must be truly smaller. The first letter of the
    // second label is made lower case because it stands in the middle of the sentence.
    EXPECT_EQ(DimensionCheckMessage(0.4, 0.4, "Pile diameter (deq)", "Base diameter (Deq)", false),
              "Pile diameter (deq) must be smaller than base diameter (Deq).");
    EXPECT_EQ(DimensionCheckMessage(0.39, 0.4, "a", "b", false), "");
    // The last argument compares a value in mm with half of one in metres: 250 mm against 0.5 / 2
    // = 0.25 m is equal and so refused, while 249.9 passes. The "&" marks are taken out of the
    // labels before they go into the message.
    EXPECT_EQ(DimensionCheckMessage(250, 0.5, "&Wall thickness (t)", "E&xternal diameter (Deq)", true),
              "Wall thickness (t) must be smaller than half of external diameter (Deq).");
    EXPECT_EQ(DimensionCheckMessage(249.9, 0.5, "t", "D", true), "");

    struct Case {
        int Shape, Code;
        TPLDimensionValues Values;
        int Row;
        const char* Message;
    };
    // Row is the index of the dimension at fault. The rectangle with all zeros passes, so zero
    // dimensions are not reported by this check. The flange of 150 mm equals half of the 0.3 m
    // height and is refused, and the 300 mm web equals the full 0.3 m width. A missing pile type
    // has no row, hence -1.
    const Case cases[] = {
        {psHollow, 1, {0.5, 250, 0, 0, 0}, 1,
         "Wall thickness (t) must be smaller than half of external diameter (Deq)."},
        {psHollow, 1, {0.5, 249.9, 0, 0, 0}, -1, ""},
        {psHollow, 24, {0.299, 10, 0, 0, 0}, 0, "The (outer) diameter for this pile type must be at least 300 mm"},
        {psHollow, 24, {0.3, 10, 0, 0, 0}, -1, ""},
        // The wall is checked before the 300 mm minimum.
        {psHollow, 24, {0.2, 100, 0, 0, 0}, 1,
         "Wall thickness (t) must be smaller than half of external diameter (Deq)."},
        {psHolOpen, 14, {0.4, 200, 0, 0, 0}, 1,
         "Wall thickness (t) must be smaller than half of external diameter (Deq)."},
        {psRoundEnl, 0, {0.5, 0.5, 0.2, 0, 0}, 1, "Pile diameter (deq) must be smaller than base diameter (Deq)."},
        {psLostTip, 6, {0.5, 0.45, 0, 0, 0}, -1, ""},
        {psDrivenBase, 2, {0.4, 0.5, 0, 0, 0}, 1, "Pile diameter (deq) must be smaller than base diameter (Deq)."},
        {psRectEnl, 0, {0.5, 0.6, 0.2, 0.5, 0.3}, 3, "Shaft width (as) must be smaller than base width (av)."},
        {psRectEnl, 0, {0.5, 0.6, 0.2, 0.3, 0.7}, 4, "Shaft length (bs) must be smaller than base length (bv)."},
        {psHShaped, 10, {0.3, 0.3, 10, 150, 0}, 3,
         "Thickness flange (tf) must be smaller than half of height H-shape (H)."},
        // The web in mm against the width in m.
        {psHShaped, 10, {0.3, 0.3, 10, 20, 0}, -1, ""},
        {psHShaped, 10, {0.3, 0.3, 300, 20, 0}, 2, "Thickness web (tw) must be smaller than width H-shape (W)."},
        {psRect, 0, {0, 0, 0, 0, 0}, -1, ""},
        // All dimensions valid, no pile type chosen.
        {psRect, 27, {0.3, 0.3, 0, 0, 0}, -1, "A pile type must be selected."},
    };
    for (const Case& c : cases) {
        const TPLInputFault f = CheckPileTypeInput(c.Shape, c.Code, c.Values, Labels(c.Shape));
        EXPECT_EQ(f.Message, c.Message) << c.Shape << "/" << c.Values[0] << "/" << c.Values[1];
        // The row means something only when there is a fault, so it is not compared for the valid
        // cases.
        if (f.Failed()) {
            EXPECT_EQ(f.Row, c.Row) << c.Message;
        }
    }
}

TEST(TypeEditorRules, StandardFactorsOfThePileTypes)
{
    struct Case {
        int Code;
        double AlphaS, AlphaP, AlphaPPre2016;
    };
    // In each row the current alpha_p is 0.7 times the one before 2016, for example 0.9 x 0.7 =
    // 0.63 and 0.5 x 0.7 = 0.35. A row that is changed should keep that ratio, while alpha_s has
    // one value for both.
    const Case cases[] = {
        {0, 0.010, 0.7, 1.0},  {1, 0.010, 0.7, 1.0},  {2, 0.014, 0.7, 1.0},   {3, 0.012, 0.7, 1.0},
        {4, 0.012, 0.7, 1.0},  {6, 0.009, 0.63, 0.9}, {8, 0.009, 0.56, 0.8},  {9, 0.006, 0.56, 0.8},
        {10, 0.006, 0.7, 1.0}, {11, 0.006, 0.56, 0.8}, {12, 0.006, 0.35, 0.5}, {13, 0.005, 0.35, 0.5},
        {14, 0.006, 0.7, 1.0}, {16, 0.011, 0.35, 0.5}, {17, 0.008, 0.35, 0.5}, {22, 0.006, 0.35, 0.5},
        {23, 0.014, 0.7, 1.0}, {24, 0.009, 0.63, 0.9},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(StandardAlphaS(c.Code), c.AlphaS, kFactorTolerance) << c.Code;
        // The second argument selects the factors from before 2016 and the third is the time order
        // of the CPT.
        EXPECT_NEAR(StandardAlphaP(c.Code, false, 0), c.AlphaP, kFactorTolerance) << c.Code;
        EXPECT_NEAR(StandardAlphaP(c.Code, true, 0), c.AlphaPPre2016, kFactorTolerance) << c.Code;
    }
    // A CPT before and after installation: codes 11, 12 and 13 get 1.0, with or without Pre 2016.
    for (int code : {11, 12, 13}) {
        EXPECT_NEAR(StandardAlphaP(code, false, toBeforeAndAfter), 1.0, kFactorTolerance) << code;
        EXPECT_NEAR(StandardAlphaP(code, true, toBeforeAndAfter), 1.0, kFactorTolerance) << code;
    }
    // The exception covers neither other codes nor other time orders: code 8 keeps 0.56 with a CPT
    // before and after, and code 11 keeps 0.56 with toCIE.
    EXPECT_NEAR(StandardAlphaP(8, false, toBeforeAndAfter), 0.56, kFactorTolerance);
    EXPECT_NEAR(StandardAlphaP(11, false, toCIE), 0.56, kFactorTolerance);
    // A code without a standard factor gives 0, both for "no type chosen" and for a code out of
    // range. A caller must not take that 0 for a real factor.
    EXPECT_EQ(StandardAlphaS(27), 0.0);
    EXPECT_EQ(StandardAlphaP(-1, false, 0), 0.0);
}

TEST(TypeEditorRules, TheFirstProfilesCPTGivesTheTimeOrder)
{
    // -1 means that no time order is known, here because there is no project and on the line after
    // next because the project has no profiles.
    EXPECT_EQ(FirstProfileTimeOrder(nullptr), -1);
    TPLGlobals p;
    EXPECT_EQ(FirstProfileTimeOrder(&p), -1);
    p.Profiles->AddNew(-1);
    p.Profiles->AddNew(-1);
    ASSERT_TRUE(p.Profiles->GetCPT(0));
    p.Profiles->GetCPT(1)->TimeOrderType = toBeforeAndAfter;
    // The second profile already has the special order, yet the answer is still that of the first.
    // Only profile 0 is looked at, so the order of the profiles has an effect on the factors.
    EXPECT_EQ(FirstProfileTimeOrder(&p), 0);
    p.Profiles->GetCPT(0)->TimeOrderType = toBeforeAndAfter;
    EXPECT_EQ(FirstProfileTimeOrder(&p), toBeforeAndAfter);
}

TEST(TypeEditorRules, WhatTheSidesShow)
{
    TPLBearingPileType t;
    t.PileType = 11;
    TPLBearingSideState s = GetBearingSideState(t);
    // With a standard code such as 11 the factors follow from the pile type, so the separate lists
    // are locked and no user values are shown.
    EXPECT_FALSE(s.FactorListsEnabled);
    EXPECT_FALSE(s.UserOptionsVisible);
    EXPECT_FALSE(s.SandUser);
    EXPECT_TRUE(s.Pre2016Enabled);
    // A user-defined pile type frees the lists; a user alpha_p disables "Use Pre 2016".
    t.PileType = 25;
    t.PileClassPileType = 27;
    t.SandExecutionPileType = 3;
    t.Material = pmUserDefined;
    s = GetBearingSideState(t);
    EXPECT_TRUE(s.FactorListsEnabled);
    // The tip list is on 27, so its value is the user's own. The sand list is on standard code 3
    // and therefore is not, although the pile type itself is user-defined.
    EXPECT_TRUE(s.TipUser);
    EXPECT_FALSE(s.SandUser);
    EXPECT_TRUE(s.MaterialUser);
    EXPECT_FALSE(s.Pre2016Enabled);
    // Back to a standard code: the stored choices no longer count.
    t.PileType = 0;
    s = GetBearingSideState(t);
    // The 27 and the user material are still stored in the type. They are ignored while the pile
    // type is a standard one, so switching back to a user type can bring them up again.
    EXPECT_FALSE(s.TipUser);
    EXPECT_FALSE(s.MaterialUser);

    TPLBearingPileType tp;
    tp.Shape = psHollow;
    tp.TensionPileType = 1;
    // The filling applies to hollow shapes: the shape decides whether it is visible and the pile
    // type whether it can be changed. Type 1 leaves the choice open and type 8 fixes it.
    EXPECT_TRUE(GetTensionSideState(tp).FillingEnabled);
    tp.TensionPileType = 8;
    EXPECT_TRUE(GetTensionSideState(tp).FillingVisible);
    EXPECT_FALSE(GetTensionSideState(tp).FillingEnabled);
    tp.Shape = psRound;
    EXPECT_FALSE(GetTensionSideState(tp).FillingVisible);
    tp.TensionPileType = 26;
    EXPECT_TRUE(GetTensionSideState(tp).SandUser);
}

TEST(TypeEditorRules, ProgramDefinedNamesFollowShapeAndStayUnique)
{
    TPLBearingPileTypeList list;
    list.AddDefaultTypes(); // Rect 220x220, 250x250, 290x290, 320x320
    // Index 3 is the 320x320 type. Making it 250x250 gives it the same program-defined name as the
    // second type, so a number has to be added.
    TPLBearingPileType& t = list.GetType(3);
    t.RectWidth = t.RectLength = 0.25;
    EXPECT_TRUE(RenameProgramDefinedType(t, false, &list));
    EXPECT_EQ(t.GetName(), "Rect 250x250 (1)");
    // Its own name again: nothing changes.
    EXPECT_FALSE(RenameProgramDefinedType(t, false, &list));
    // The type's own name must not count as taken when a unique one is sought. Otherwise the
    // number would go up each time the editor is refreshed.
    EXPECT_EQ(t.GetName(), "Rect 250x250 (1)");
    t.Shape = psRound;
    t.RoundDiameter = 0.4;
    EXPECT_TRUE(RenameProgramDefinedType(t, false, &list));
    // Names give dimensions in mm, so 0.4 m becomes 400. No other type has this name, so there is
    // no number after it.
    EXPECT_EQ(t.GetName(), "Round 400");
    // A name the user gave stays.
    t.UserDefinedName = true;
    t.RoundDiameter = 0.5;
    EXPECT_FALSE(RenameProgramDefinedType(t, false, &list));
    EXPECT_EQ(t.GetName(), "Round 400");
    // The main window's events take over when given.
    t.UserDefinedName = false;
    std::string announced;
    t.OnMakeUniqueName = [](TPLBearingPileType*, std::string& Name) { Name += " (7)"; };
    // When this event is set, the handler has to store the name itself, as it does here. The test
    // checks both the announced name and the one the type ends up with.
    t.OnNameChanged = [&](TPLBearingPileType* Sender, const std::string& Name) {
        announced = Name;
        Sender->SetName(Name);
    };
    EXPECT_TRUE(RenameProgramDefinedType(t, false, &list));
    // The name comes from the diameter of 0.5 set above while the user's name was being kept. The
    // suffix is the one from the handler, so the list's own numbering was not used.
    EXPECT_EQ(announced, "Round 500 (7)");
    EXPECT_EQ(t.GetName(), "Round 500 (7)");

    TPLBearingPileType sf;
    sf.FoundationShape = fsStrip;
    sf.StripWidth = 0.8;
    // Without a list there is nothing to be unique against, so the plain name is used. The second
    // argument asks for the name of a foundation shape instead of a pile shape.
    EXPECT_TRUE(RenameProgramDefinedType(sf, true, nullptr));
    EXPECT_EQ(sf.GetName(), "Strip 800");
}

TEST(TypeEditorRules, PicturesAreDrawnForEveryShapeEvenWithoutDimensions)
{
    for (int shape = 0; shape < kPileShapeCount; ++shape) {
        for (bool empty : {false, true}) {
            // Each shape is drawn once with example dimensions and once with the values of a new
            // type. Missing dimensions must not lead to a division by zero in the scaling.
            TPLBearingPileType t = empty ? TPLBearingPileType() : ExampleTypeOfShape(shape, false);
            TKGraphSurface g;
            g.SetCanvasSize(200, 160);
            DrawTypeShapePicture(g, t, shape, false);
            EXPECT_GE(g.Primitives().size(), 2u) << shape; // side view and plan
            const TKWorldRect& l = g.Limits;
            // Left must lie strictly before right, because limits of zero width could not be
            // scaled to the canvas.
            EXPECT_LT(l.Left, l.Right) << shape;
            for (const TKWorldPoint& p : g.Points()) {
                // An infinite or undefined coordinate would not make the drawing call fail, so
                // each point is checked here.
                EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << shape;
            }
        }
    }
    // The side view is drawn at the entered proportions: a wider base is wider on the canvas.
    TPLBearingPileType t = ExampleTypeOfShape(psRoundEnl, false);
    TKGraphSurface g;
    g.SetCanvasSize(200, 160);
    DrawTypeShapePicture(g, t, psRoundEnl, false);
    double maxX = -1e9;
    // This relies on the outline of the side view being drawn first. Drawing anything before it
    // would make the check below measure the wrong primitive.
    const TKPrimitive& outline = g.Primitives().front();
    // All primitives share one list of points, and each refers to its part by First and Count.
    for (std::uint32_t i = 0; i < outline.Count; ++i)
        maxX = std::max(maxX, g.Points()[outline.First + i].X);
    // The view is centred on x = 0, so the furthest point to the right is half the base diameter.
    // The base is wider than the shaft and sets the limit.
    EXPECT_NEAR(maxX, t.RoundEnlBaseDiameter / 2, kLengthTolerance);
    for (int shape = 0; shape < 3; ++shape) {
        TKGraphSurface f;
        f.SetCanvasSize(200, 200);
        // The last argument selects the foundation shapes, of which there are three. They too must
        // give a picture for a type with no dimensions entered.
        DrawTypeShapePicture(f, TPLBearingPileType(), shape, true);
        EXPECT_FALSE(f.Primitives().empty()) << shape;
    }
}
