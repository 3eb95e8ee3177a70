// The foundation type record: defaults, names, labels, copying, the properties of the pile type
// codes and the kind conversion.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "PLBearingPileType.h"

TEST(PileType, DefaultsOfTheRecord)
{
    TPLBearingPileType t;
    EXPECT_EQ(t.GetName(), "Type (1)");
    // A record has no number until SetIndex gives it one.
    EXPECT_EQ(t.GetIndex(), -1);
    EXPECT_EQ(t.Shape, psRect);
    EXPECT_EQ(t.FoundationShape, fsRect);
    EXPECT_TRUE(t.UserDefinedAsOverig);
    EXPECT_DOUBLE_EQ(t.Qc3ReductionPercentage, 25.0);
    EXPECT_DOUBLE_EQ(t.ElasticityModulus, 2.0E7);
    EXPECT_DOUBLE_EQ(t.LabelMaxWidth, -1.0);
    EXPECT_EQ(t.ForegroundColor, 0x808000u);
    EXPECT_EQ(t.LineWidth, 2);

    // Three changes before the reset: a code, a dimension and the number. The first two go back to
    // 0 while the number stays.
    t.PileType = 12;
    t.RectWidth = 0.5;
    t.SetIndex(4);
    t.SetDefaults();
    EXPECT_EQ(t.PileType, 0);
    EXPECT_DOUBLE_EQ(t.RectWidth, 0.0);
    EXPECT_EQ(t.GetIndex(), 4); // the number is the list's, not a default
}

// The order of the steps matters: the name is cut to 97 characters, trimmed, and then gets its two
// dots, so a cut name has at most 99 characters.
TEST(PileType, NamesAreCutTrimmedAndMustBeStorable)
{
    TPLBearingPileType t;
    // 95 letters, two spaces and 23 letters make 120 characters. The cut at 97 ends right after
    // the spaces, the trim removes them, and the dots follow the 95 letters directly.
    const std::string long120 = std::string(95, 'a') + "  " + std::string(23, 'b');
    t.SetName(long120);
    EXPECT_EQ(t.GetName(), std::string(95, 'a') + "..");
    t.SetName(std::string(120, 'x'));
    EXPECT_EQ(t.GetName(), std::string(97, 'x') + "..");
    EXPECT_EQ(t.GetName().size(), 99u);
    t.SetName("  Rect 220x220 ");
    EXPECT_EQ(t.GetName(), "Rect 220x220");

    // Characters count, not bytes: 100 "é" become 97 of them and "..".
    std::string accents;
    // Each of these takes two bytes in UTF-8, 200 in all. A cut by bytes would keep 48 whole ones
    // and half of the next.
    for (int i = 0; i < 100; ++i)
        accents += "\xC3\xA9";
    t.SetName(accents);
    std::string expected;
    for (int i = 0; i < 97; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(t.GetName(), expected + "..");

    // The message text is checked in English, so the shared interface language is switched here
    // and set back at the end.
    SetInterfaceLanguageCell(lnEnglish);
    t.SetName("Pile A");
    try {
        // These two bytes are U+03C6, the code point that the message has to name.
        t.SetName("Pile \xCF\x86 (phi)");
        FAIL() << "a name Windows-1252 cannot hold was accepted";
    } catch (const EPLBearingPileTypeError& e) {
        EXPECT_NE(e.Message().find("U+03C6"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("cannot be stored"), std::string::npos) << e.Message();
    }
    // The check comes before the assignment: a refused name leaves the old one in place.
    EXPECT_EQ(t.GetName(), "Pile A");
    SetInterfaceLanguageCell(lnDutch);
}

TEST(PileType, CopyHasEveryFieldAndTheNumberButNoEvents)
{
    TPLBearingPileType source;
    source.SetName("Source");
    source.SetIndex(7);
    source.PileType = 26;
    source.HolOpenInternalDiameter = 0.25;
    source.FactorS = 0.8;
    int fired = 0;
    // The handler counts through a reference to fired, so a copy that took it along would raise
    // the same counter.
    source.OnNameChanged = [&](TPLBearingPileType*, const std::string&) { ++fired; };
    auto copy = TPLBearingPileType::CreateCopy(&source);
    EXPECT_EQ(copy->GetName(), "Source");
    EXPECT_EQ(copy->GetIndex(), 7);
    EXPECT_EQ(copy->PileType, 26);
    EXPECT_DOUBLE_EQ(copy->HolOpenInternalDiameter, 0.25);
    EXPECT_DOUBLE_EQ(copy->FactorS, 0.8);
    EXPECT_FALSE(copy->OnNameChanged);
    // An unassigned event is skipped. The count of 1 below therefore comes from source alone.
    copy->DoNameChanged("x"); // nothing while unassigned
    source.DoNameChanged("y");
    EXPECT_EQ(fired, 1);

    std::string proposed = "Rect 220x220";
    // The handler changes the proposed name in place, and DoMakeNameUnique hands that change back
    // through its argument.
    source.OnMakeUniqueName = [](TPLBearingPileType*, std::string& name) { name += " (2)"; };
    source.DoMakeNameUnique(proposed);
    EXPECT_EQ(proposed, "Rect 220x220 (2)");
    // A null source gives a record with the defaults.
    EXPECT_EQ(TPLBearingPileType::CreateCopy(nullptr)->GetName(), "Type (1)");
}

TEST(PileType, NamesOfCodedValues)
{
    EXPECT_EQ(TPLBearingPileType::GetPileTypeName(11, lnEnglish), "Continuous flight auger pile");
    EXPECT_EQ(TPLBearingPileType::GetPileTypeName(26, lnDutch), "Eigen paaltype (trillings-arm)");
    // Codes 0 to 27 have names. 28 and -1 lie outside the table and give an empty string, as does
    // German, which has no texts here. A number that is no language at all throws.
    EXPECT_EQ(TPLBearingPileType::GetPileTypeName(28, lnEnglish), "");
    EXPECT_EQ(TPLBearingPileType::GetPileTypeName(-1, lnEnglish), "");
    EXPECT_EQ(TPLBearingPileType::GetPileTypeName(3, lnGerman), "");
    EXPECT_THROW(TPLBearingPileType::GetPileTypeName(3, 5), ELanguageRangeError);
    EXPECT_EQ(TPLBearingPileType::GetShapeName(psDrivenBase, lnEnglish),
              "Round pile with in situ formed base");
    EXPECT_EQ(TPLBearingPileType::GetShapeName(psUser, lnDutch), "Eigen paaltype");
    EXPECT_EQ(TPLBearingPileType::GetClayExecutionChoiceName(0, lnDutch), "alpha_s  klei/leem/veen");
    EXPECT_EQ(TPLBearingPileType::GetClayExecutionKindName(0, lnDutch), "Volgens NEN 9997-1+C2:2017");
    EXPECT_EQ(TPLBearingPileType::GetSlipLayerName(3, lnDutch), "Asfalt mastiek");
    EXPECT_EQ(TPLBearingPileType::GetMaterialName(3, lnEnglish), "User defined material type");
    EXPECT_EQ(TPLBearingPileType::GetFoundationShapeName(fsRect, lnEnglish), "Rectangular elem.");
    EXPECT_EQ(TPLBearingPileType::GetFoundationKindName(1, lnDutch), "In het werk gestort");
    // Curves are counted from 0 and shown from 1, so 2 is "3" and 3 is already past the end.
    EXPECT_EQ(TPLBearingPileType::GetLoadSettlementCurveName(2, lnEnglish), "3");
    EXPECT_EQ(TPLBearingPileType::GetLoadSettlementCurveName(3, lnEnglish), "");
}

TEST(PileType, ProgramDefinedLabels)
{
    TPLBearingPileType t;
    t.RectWidth = 0.29;
    t.RectLength = 0.29;
    EXPECT_EQ(t.GetShapeLabel(psRect), "Rect 290x290");
    // The label puts the width first: height 0.3 and width 0.15 give 150x300.
    t.HShapedHeight = 0.3;
    t.HShapedWidth = 0.15;
    EXPECT_EQ(t.GetShapeLabel(psHShaped), "HShaped 150x300");
    // Labels are in whole millimetres and rounded, not cut: 449.9 becomes 450.
    t.DrivenBaseBaseDiameter = 0.4499;
    EXPECT_EQ(t.GetShapeLabel(psDrivenBase), "DrivenBase 450");
    t.UserCircumference = 1.2;
    EXPECT_EQ(t.GetShapeLabel(psUser), "User 1200");
    // The shapes run from 0 to 11, so 12 gives no label.
    EXPECT_EQ(t.GetShapeLabel(12), "");
    t.FoundationDiameter = 2.0;
    t.FoundationWidth = 1.5;
    t.FoundationLength = 2.25;
    // FoundationWidth stays at 1.5, but a strip uses its own width and gives 800.
    t.StripWidth = 0.8;
    EXPECT_EQ(t.GetFoundationShapeLabel(fsRound), "Round 2000");
    EXPECT_EQ(t.GetFoundationShapeLabel(fsRect), "Rect 1500x2250");
    EXPECT_EQ(t.GetFoundationShapeLabel(fsStrip), "Strip 800");
}

TEST(PileType, PropertiesThatFollowFromTheCode)
{
    // Expected values per code: material, load-settlement curve, sand factor for tension and low
    // vibration. The rows include codes on either side of a change, such as 14 and 15 or 23 and
    // 24.
    struct Case {
        int code;
        int material;
        int curve;
        double alphaT;
        bool lowVibration;
    } cases[] = {
        {0, pmConcrete, 0, 0.007, false},  {1, pmSteel, 0, 0.007, false},
        {4, pmTimber, 0, 0.007, true},     {9, pmConcrete, 0, 0.0045, true},
        {10, pmSteel, 0, 0.004, true},     {11, pmConcrete, 1, 0.0045, true},
        {12, pmConcrete, 2, 0.0045, true}, {13, pmConcrete, 2, 0.0, true},
        {14, pmSteel, 0, 0.004, true},     {15, pmConcrete, 0, 0.012, false},
        {22, pmConcrete, 1, 0.006, false}, {23, pmSteel, 0, 0.012, false},
        {24, pmSteel, 0, 0.009, true},     {27, pmConcrete, 0, 0.0125, true},
    };
    TPLBearingPileType t;
    t.TensionSandExecutionFactor = 0.0125; // the stored value for codes above 24
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(t.GetMaterialKindOfCode(c.code), c.material);
        EXPECT_EQ(t.GetLoadSettlementCurveOfPileType(c.code), c.curve);
        EXPECT_DOUBLE_EQ(t.GetExecutionFactorSandTPOfCode(c.code), c.alphaT);
        EXPECT_EQ(TPLBearingPileType::IsLowVibrationCode(c.code), c.lowVibration);
    }
    EXPECT_FALSE(TPLBearingPileType::IsLowVibrationCode(25));
    EXPECT_TRUE(TPLBearingPileType::IsLowVibrationCode(26));

    // Codes 25 and 26 take the type's own choices; the curve is 0 for a tension pile.
    t.Material = pmTimber;
    t.LoadSettlementCurve = 2;
    EXPECT_EQ(t.GetMaterialKindOfCode(25), pmTimber);
    EXPECT_EQ(t.GetLoadSettlementCurveOfPileType(25), 2);
    // The same code 25 and stored curve 2 as above, but as a tension pile the type reports 0.
    t.Kind = tkTensionPile;
    EXPECT_EQ(t.GetLoadSettlementCurveOfPileType(25), 0);
    t.TensionPileType = 26;
    t.TensionMaterial = pmSteel;
    EXPECT_EQ(t.GetMaterialKindTP(), pmSteel);
    EXPECT_TRUE(t.IsLowVibrationPileType());
    // The result does not tell whether the field changed, since both calls change it: code 26 sets
    // 2 to 0 and returns true, code 12 sets 0 to 2 and returns false.
    EXPECT_TRUE(t.UpdateLoadSettlementCurveTP());
    EXPECT_EQ(t.LoadSettlementCurve, 0);
    t.TensionPileType = 12;
    EXPECT_FALSE(t.UpdateLoadSettlementCurveTP());
    EXPECT_EQ(t.LoadSettlementCurve, 2);
    // TensionPileType still is 12, a low-vibration code in the table above; for a shallow
    // foundation it does not count.
    t.Kind = tkShallowFoundation;
    EXPECT_FALSE(t.IsLowVibrationPileType());

    // The options of codes 25 and 26 count only for them.
    TPLBearingPileType b;
    // With code 11 the stored choices are passed over: sand and class give the pile's own code and
    // clay gives 0. They are kept in the record, so after the switch to 25 the same 3, 1 and 27
    // come out.
    b.PileType = 11;
    b.SandExecutionPileType = 3;
    b.ClayExecutionKind = 1;
    b.PileClassPileType = 27;
    EXPECT_EQ(b.GetSandExecutionPileType(), 11);
    EXPECT_EQ(b.GetClayExecutionPileType(), 0);
    EXPECT_EQ(b.GetPileClassFactorPileType(), 11);
    b.PileType = 25;
    EXPECT_EQ(b.GetSandExecutionPileType(), 3);
    EXPECT_EQ(b.GetClayExecutionPileType(), 1);
    EXPECT_EQ(b.GetPileClassFactorPileType(), 27);
}

TEST(PileType, MaterialValues)
{
    struct Case {
        int material;
        double modulus;
        double unitWeight;
    } cases[] = {{pmConcrete, 2.0E7, 24.0},
                 {pmSteel, 2.0E8, 78.5},
                 {pmTimber, 3.6E6, 4.6},
                 {pmUserDefined, 4.4E7, 19.0}};
    for (const Case& c : cases) {
        TPLBearingPileType t;
        // Own values that differ from those of the three fixed materials, so they may appear for
        // pmUserDefined alone. The other materials must return their constants without looking at
        // these fields.
        t.ElasticityModulus = 4.4E7;
        t.ElasticityModulusTP = 4.4E7;
        t.UnitWeightPileMaterial = 19.0;
        t.Material = static_cast<std::uint8_t>(c.material);
        t.TensionMaterial = static_cast<std::uint8_t>(c.material);
        EXPECT_DOUBLE_EQ(t.GetElasticityModulus(), c.modulus);
        EXPECT_DOUBLE_EQ(t.GetElasticityModulusTP(), c.modulus);
        EXPECT_DOUBLE_EQ(t.GetUnitWeightPileMaterial(), c.unitWeight);
    }
    // Indexed by slip layer. Only layer 4, the user-defined one, returns the stored 33.
    const double adhesion[] = {0, 50, 20, 10, 33};
    for (int layer = 0; layer <= 4; ++layer) {
        TPLBearingPileType t;
        t.CharacteristicAdhesion = 33;
        t.SlipLayer = static_cast<std::uint8_t>(layer);
        EXPECT_DOUBLE_EQ(t.GetCharacteristicAdhesion(), adhesion[layer]) << layer;
    }
}

TEST(PileType, KindConversionCopiesOnlyTheCode)
{
    TPLBearingPileType t;
    t.PileType = 11;
    t.TensionPileType = 3;
    t.Material = pmSteel;
    // Text left from an earlier call must be cleared when there is nothing to report.
    std::string message = "stale";
    t.ConvertKind(tkBearingPile, tkTensionPile, message);
    EXPECT_EQ(message, "");
    EXPECT_EQ(t.TensionPileType, 11);
    // The steel set in Material is not carried over: the tension material stays at its default,
    // concrete.
    EXPECT_EQ(t.TensionMaterial, pmConcrete);
    // The conversion fills the code field of the target kind but leaves Kind alone; changing that
    // is up to the caller.
    EXPECT_EQ(t.Kind, tkBearingPile);
    t.TensionPileType = 20;
    t.ConvertKind(tkTensionPile, tkBearingPile, message);
    EXPECT_EQ(t.PileType, 20);
    t.ConvertKind(tkTensionPile, tkTensionPile, message);
    EXPECT_EQ(t.PileType, 20);
}

TEST(PileType, ShapeCombinationTable)
{
    // Lists the allowed codes per shape. The user-defined codes 25 and 26 are in every row, which
    // is why a type with a refused combination can be reset to 25 and keep its shape.
    struct Case {
        int shape;
        std::vector<int> codes;
    } cases[] = {
        {psRound, {2, 3, 5, 7, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 25, 26}},
        {psRect, {0, 12, 25, 26}},
        {psRoundEnl, {0, 25, 26}},
        {psRectEnl, {0, 25, 26}},
        {psTaper, {4, 25, 26}},
        {psHollow, {1, 8, 9, 23, 24, 25, 26}},
        {psLostTip, {6, 25, 26}},
        {psDrivenBase, {2, 3, 25, 26}},
        {psSection, {10, 25, 26}},
        {psHolOpen, {14, 25, 26}},
        {psHShaped, {10, 25, 26}},
        {psUser, {10, 15, 25, 26}},
    };
    for (const Case& c : cases)
        for (int code = 0; code <= 28; ++code) {
            const bool allowed = std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
            EXPECT_EQ(TPLBearingPileType::IsShapeAllowed(code, c.shape), allowed) << c.shape << " " << code;
        }
    TPLBearingPileType f;
    f.Kind = tkShallowFoundation;
    // 14 is no shape at all. The check leaves a shallow foundation alone, as it has its own shape
    // field, and just clears the message.
    f.Shape = 14;
    std::string message = "stale";
    f.CheckShapeCombination(message);
    EXPECT_EQ(message, "");
}
