// The text form of one foundation type: the written lines, the version branches of the reader with
// their code conversions, the shape check and the refusals.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLInputFileEvents.h"

namespace {

// Ends every line with \r\n, the last one too, because the writer does the same and its text is
// compared as a whole.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

// The kind is an argument of its own and decides which block is written; the Kind field of the
// record does not have to be set for it. The tension and shallow foundation tests write from
// records whose Kind they leave alone.
std::string Written(TPLBearingPileType& type, int kind)
{
    TKTextWriter w = TKTextWriter::ToMemory();
    type.WriteItem(w, kind);
    return w.Text();
}

// Reads one block and checks that exactly the block was consumed.
void ReadAll(TPLBearingPileType& type, const std::string& text, int kind, int version)
{
    TKTextReader r = TKTextReader::FromString(text);
    // The version selects the lines the reader expects. A branch that takes too few leaves text
    // behind and fails the check below; one that takes too many runs past the end and throws.
    type.ReadItem(r, kind, version);
    EXPECT_TRUE(r.SeekEof()) << "lines left after the block (version " << version << ")";
}

// The lines of a bearing-pile block as a program of the given version wrote them.
std::string BearingBlock(int version, int code, bool userLines, int shape, int dims)
{
    // The conditions below follow the order of the block, not the order of the versions: the
    // name-kind line is the oldest of the optional lines and still comes last.
    std::vector<std::string> l = {"Old type", FormatPoint("%2d : Pile type", {code})};
    // The five choices of a user-defined type. All are 0, so no factor or modulus line has to
    // follow any of them.
    if (userLines) l.insert(l.end(), {" 0 : sand", " 0 : clay", " 0 : class", " 0 : curve", " 0 : material"});
    l.push_back(" 0 : Slip Layer");
    l.push_back(FormatPoint("%2d : Shape", {shape}));
    // dims must equal the number of dimensions that the shape has, for example 1 for psRound and 2
    // for psHollow. Otherwise the reader takes the wrong lines for everything that follows.
    for (int i = 0; i < dims; ++i)
        l.push_back("       0.300 : dimension");
    // Version 590 has none of the lines of these three conditions, 1009 has beta and s, 1010 also
    // the pre 2016 line, and 1011 and later have all of them.
    if (version > 611) l.insert(l.end(), {"0 : beta", "0 : s"});
    if (version > 1009) l.push_back("0 : pre 2016");
    if (version > 1010) l.insert(l.end(), {"1 : overig", "0 : manual qc3", " 25.00 : perc"});
    if (version >= 520) l.push_back(" 0 : Program defined name");
    return Join(l);
}

} // namespace

TEST(PileTypeIO, DefaultBearingPileTypeBlockIsByteExact)
{
    TPLBearingPileTypeList list;
    list.AddDefaultTypes();
    // Code 0 is not user-defined, so the lines for the execution factors, the pile class, the
    // curve and the material are absent. The unit texts and the leading spaces are part of the
    // comparison: a changed label in the writer fails here.
    const std::string expected = Join({
        "Rect 220x220",
        " 0 : Pile type = Prefabricated concrete pile",
        " 0 : Slip Layer = None",
        " 1 : Shape = Rectangular pile",
        "       0.220 : Width [m)",
        "       0.220 : Length [m)",
        "0 : Factor beta overruled = FALSE",
        "0 : Factor s overruled = FALSE",
        "0 : Use Pre 2016 Alpha P Factor = FALSE",
        "1 : User Defined piletype as Overig = TRUE",
        "0 : Use manual reduction for qc;III = FALSE",
        " 25.00 : Reduction percentage qc;III",
        " 0 : Program defined name",
    });
    EXPECT_EQ(Written(list.GetType(0), tkBearingPile), expected);
}

// The values are picked so that each conditional line of the bearing block appears: every choice
// is set to its user-defined option, which brings the line with its value right behind it.
TEST(PileTypeIO, UserDefinedBearingPileWritesEveryOptionLine)
{
    TPLBearingPileType t;
    t.SetName("Own");
    t.PileType = 26;
    // 27 means user-defined for the sand and the pile class choice and makes the factor line
    // follow. For clay that option is 1.
    t.SandExecutionPileType = 27;
    t.SandExecutionFactor = 0.85;
    t.ClayExecutionKind = 1;
    t.ClayExecutionFactor = 0.5;
    t.PileClassPileType = 27;
    t.PileClassFactor = 0.7;
    // The curve is stored from 0 but named from 1, so 2 is written as " 2 : ... = 3".
    t.LoadSettlementCurve = 2;
    t.Material = pmUserDefined;
    // Written in scientific form with a four-digit exponent, " 3.500E+0007", unlike the lengths
    // and factors.
    t.ElasticityModulus = 3.5E7;
    t.SlipLayer = slUserDefined;
    t.CharacteristicAdhesion = 12.5;
    t.Shape = psHShaped;
    t.HShapedHeight = 0.3;
    t.HShapedWidth = 0.15;
    // Both thicknesses are written with four decimals and the height and width with three. With
    // three, 0.0071 would come back as 0.007.
    t.HShapedWebThickness = 0.0071;
    t.HShapedFlangeThickness = 0.0107;
    // The factor line follows its overrule line only when the flag is set; the default block above
    // has the flag at 0 and no factor.
    t.OverruleBeta = true;
    t.FactorBeta = 0.9;
    t.OverruleS = true;
    t.FactorS = 1.1;
    t.UserDefinedName = true;
    EXPECT_EQ(Written(t, tkBearingPile),
              Join({"Own",
                    "26 : Pile type = User defined (low vibrating)",
                    "27 : Pile type for execution factor sand/gravel = User defined",
                    "      0.8500 : Execution factor sand/gravel [-)",
                    " 1 : Pile type for execution factor clay/loam/peat = User defined",
                    "      0.5000 : Execution factor clay/loam/peat [-)",
                    "27 : Pile type for pile class factor = User defined",
                    "      0.7000 : Pile class factor [-)",
                    " 2 : Pile type for load-settlement curve = 3",
                    " 3 : Material = User defined material type",
                    " 3.500E+0007 : Elasticity modulus [kN/m2]",
                    " 4 : Slip Layer = User defined",
                    "       12.50 : Characteristic adhesion [kN/m2]",
                    "10 : Shape = H-shaped profile",
                    "       0.300 : Height H-shape [m)",
                    "       0.150 : Width H-shape [m)",
                    "      0.0071 : Thickness web [m)",
                    "      0.0107 : Thickness flange [m)",
                    "1 : Factor beta overruled = TRUE",
                    "        0.90 : Factor beta user defined",
                    "1 : Factor s overruled = TRUE",
                    "        1.10 : Factor s user defined",
                    "0 : Use Pre 2016 Alpha P Factor = FALSE",
                    "1 : User Defined piletype as Overig = TRUE",
                    "0 : Use manual reduction for qc;III = FALSE",
                    " 25.00 : Reduction percentage qc;III",
                    " 1 : User defined name"}));
}

// The same record type gives quite different blocks per kind. The tension block has its own code,
// factor and material fields and none of the beta, s or qc;III lines; the shallow foundation block
// has no pile code at all.
TEST(PileTypeIO, TensionAndShallowFoundationBlocks)
{
    TPLBearingPileType t;
    t.SetName("TP");
    t.TensionPileType = 25;
    t.TensionSandExecutionFactor = 0.012;
    // A user-defined material adds the unit weight and the modulus. ElasticityModulusTP is not set
    // here, so the expected 2.000E+0007 is its default.
    t.TensionMaterial = pmUserDefined;
    t.UnitWeightPileMaterial = 20;
    t.UnitWeightFillingMaterial = 18.5;
    t.Shape = psHolOpen;
    // Needs the four decimals this shape is written with: 0.3239 would lose its last digit with
    // three.
    t.HolOpenExternalDiameter = 0.3239;
    t.HolOpenInternalDiameter = 0.3;
    EXPECT_EQ(
        Written(t, tkTensionPile),
        Join({"TP", "25 : Pile type for execution factor sand/gravel = User defined (vibrating)",
              "      0.0120 : Execution factor sand/gravel, vibrating [-]",
              " 0 : Pile type for execution factor clay/peat/loam = According to standard",
              " 3 : Material = User defined material type",
              "       20.00 : Unit weight pile material [kN/m3]", " 2.000E+0007 : Elasticity modulus [kN/m2]",
              "       18.50 : Unit weight filling material [kN/m3]",
              " 9 : Shape = Round open-ended hollow pile", "      0.3239 : External diameter [m)",
              "      0.3000 : Internal diameter [m)", " 0 : Program defined name"}));

    TPLBearingPileType f;
    f.SetName("Strip 800");
    f.FoundationKind = 1;
    // The strip has a single dimension, StripWidth, so one width line stands between the shape and
    // the name kind.
    f.FoundationShape = fsStrip;
    f.StripWidth = 0.8;
    EXPECT_EQ(Written(f, tkShallowFoundation),
              Join({"Strip 800", " 1 : Foundation type = Cast in place", " 2 : Shape = Strip",
                    "       0.800 : Width [m)", " 0 : Program defined name"}));
}

TEST(PileTypeIO, BearingPileCodesOfOlderVersions)
{
    struct Case {
        int version;
        int code;     // as in the file
        int expected; // after conversion
        int shape;    // a shape the converted code allows
        int dims;
    } cases[] = {
        {1001, 14, 25, psRound, 1},                                // 14 -> 15 -> 23 -> 25
        {1001, 13, 13, psRound, 1},                                // below every threshold
        {1006, 15, 25, psRound, 1},                                // 15 -> 23 -> 25
        {1006, 14, 14, psHolOpen, 2},                              // 1002..1006: 14 stays
        {1007, 23, 25, psRound, 1},                                // 23 -> 25
        {1008, 23, 25, psRound, 1},   {1009, 23, 23, psHollow, 2}, // the current table
        {1024, 14, 14, psHolOpen, 2}, {590, 2, 11, psRound, 1},    // old table: continuous flight auger pile
        {590, 4, 1, psHollow, 2},     {590, 6, 3, psRound, 1},
        {591, 2, 2, psRound, 1}, // from 591 on the codes are the current ones
        {519, 1, 4, psTaper, 2}, // before 520 no name-kind line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " code " << c.code);
        // Collects the messages of the reader while it is in scope. An empty list later shows that
        // the shape was accepted for the converted code and the type was not reset.
        TPLFoundationReadEventsScope relay;
        TPLBearingPileType t;
        // The converted code decides, not the one in the file: 14 in version 1001 becomes 25 and
        // therefore has the five choice lines. The reader has to convert the code before it can
        // know which lines come next.
        const bool user = c.expected == 25 || c.expected == 26;
        ReadAll(t, BearingBlock(c.version, c.code, user, c.shape, c.dims), tkBearingPile, c.version);
        EXPECT_EQ(t.PileType, c.expected);
        EXPECT_EQ(t.Shape, c.shape);
        EXPECT_TRUE(relay.Messages().empty());
        // Without a name-kind line, before version 520, the name counts as the user's own. From
        // 520 on the block holds 0 and the flag is false.
        EXPECT_EQ(t.UserDefinedName, c.version < 520);
        EXPECT_EQ(t.Kind, tkBearingPile);
    }
    // The continuous flight auger pile of the old table takes its curve from the code.
    TPLBearingPileType cfa;
    // Old code 2 becomes 11. The block has no curve line, yet the record ends with curve 1.
    ReadAll(cfa, BearingBlock(590, 2, false, psRound, 1), tkBearingPile, 590);
    EXPECT_EQ(cfa.LoadSettlementCurve, 1);
}

TEST(PileTypeIO, OldUserDefinedBearingPileMapsItsChoices)
{
    // Version 500: old code 9 is user defined; sand 5 -> 8, class 0 with steel -> 1.
    const std::string text =
        Join({"Old own", " 9", " 5", " 0", " 0", " 1", " 1", " 0", " 0", "       0.300"});
    TPLBearingPileType t;
    // After the name the lines are the type, sand, clay, class, curve, material, slip layer, shape
    // and one diameter. Steel is 1 in the material line, and class 0 turns into 1 because of it,
    // so the class can be settled only once the material is known.
    ReadAll(t, text, tkBearingPile, 500);
    EXPECT_EQ(t.PileType, 25);
    EXPECT_EQ(t.SandExecutionPileType, 8);
    EXPECT_EQ(t.PileClassPileType, 1);
    EXPECT_EQ(t.LoadSettlementCurve, 1);
    EXPECT_EQ(t.Material, pmSteel);
    // The file has no modulus; this value follows from steel.
    EXPECT_DOUBLE_EQ(t.ElasticityModulus, 2.0E8);
    // Version 500 has no name-kind line, so the name is taken as the user's.
    EXPECT_TRUE(t.UserDefinedName);

    // Old sand code 12 has no counterpart: the user value follows.
    const std::string own =
        Join({"Old own", " 9", "12", "      0.9000", " 0", " 3", " 0", " 0", " 0", " 0", "       0.300"});
    TPLBearingPileType u;
    // The 0.9000 directly after the 12 is the sand factor. Class 3 becomes 8 here, with concrete
    // as the material.
    ReadAll(u, own, tkBearingPile, 500);
    EXPECT_EQ(u.SandExecutionPileType, 27);
    EXPECT_DOUBLE_EQ(u.SandExecutionFactor, 0.9);
    EXPECT_EQ(u.PileClassPileType, 8);
    EXPECT_EQ(u.Material, pmConcrete);
}

TEST(PileTypeIO, TensionPileCodesOfOlderVersions)
{
    // Up to version 1006 an old table applies, in which material 2 is user-defined and becomes 3.
    // In version 1009 the same 2 stays 2. Code 23 becomes 25 in 1007 but is kept in 1009.
    struct Case {
        int version;
        int code;
        int expected;
        int material;         // as in the file
        int expectedMaterial; // after conversion
    } cases[] = {
        {1006, 9, 26, 2, 3},  {1006, 4, 25, 0, 0},  {1006, 5, 7, 1, 1},
        {1006, 12, 25, 0, 0}, {1007, 23, 25, 0, 0}, {1009, 23, 23, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " code " << c.code);
        std::vector<std::string> l = {"TP", FormatPoint("%2d", {c.code})};
        // Only the converted codes 25 and 26 have a sand factor line, so old code 12, which
        // becomes 25, has one and old code 5, which becomes 7, has none.
        if (c.expected == 25 || c.expected == 26) l.push_back("      0.0100");
        l.push_back(" 0");
        l.push_back(FormatPoint("%2d", {c.material}));
        if (c.expectedMaterial == 3) l.push_back("       21.00"); // unit weight; no modulus before 1015
        // After 1006 the shape line uses the current numbers. Code 23 gets the hollow shape 5,
        // which it allows, with a second dimension added below; the others are round with one
        // diameter.
        if (c.version > 1006)
            l.insert(l.end(), {c.expected == 23 ? " 5" : " 0", "       0.300"});
        else
            l.insert(l.end(), {" 0", "       0.300"}); // old shape code 0: Round
        if (c.expected == 23) l.push_back("       0.200");
        // Name kind 1, which is why UserDefinedName is expected to be true in each case.
        l.push_back(" 1");
        TPLFoundationReadEventsScope relay;
        TPLBearingPileType t;
        ReadAll(t, Join(l), tkTensionPile, c.version);
        EXPECT_EQ(t.TensionPileType, c.expected);
        EXPECT_EQ(t.TensionMaterial, c.expectedMaterial);
        EXPECT_TRUE(relay.Messages().empty());
        EXPECT_TRUE(t.UserDefinedName);
    }
}

TEST(PileTypeIO, TensionPileModulusAndFillingByVersion)
{
    // 1014: a user-defined material has no modulus line; 1015 reads it; 1018 reads the filling.
    TPLBearingPileType t;
    // After material 3 and its weight 21.5 comes the shape, 1 for a rectangle. A reader that
    // expected a modulus in this version would take that 1 for it and shift all lines behind it,
    // so the modulus has to stay at its default.
    ReadAll(t, Join({"TP", "25", "0.01", " 0", " 3", "21.5", " 1", "0.3", "0.3", " 0"}), tkTensionPile, 1014);
    EXPECT_DOUBLE_EQ(t.ElasticityModulusTP, 2.0E7);
    EXPECT_DOUBLE_EQ(t.UnitWeightPileMaterial, 21.5);
    EXPECT_EQ(t.Shape, psRect);

    TPLBearingPileType u;
    // The same block with the modulus in its place, between the unit weight and the shape.
    ReadAll(u, Join({"TP", "25", "0.01", " 0", " 3", "21.5", " 3.100E+0007", " 1", "0.3", "0.3", " 0"}),
            tkTensionPile, 1015);
    EXPECT_DOUBLE_EQ(u.ElasticityModulusTP, 3.1E7);

    TPLBearingPileType v;
    // Clay choice 1 brings its factor 0.6. Steel brings neither weight nor modulus, so 16.5 is the
    // filling weight, which is read for a material that is not user-defined too.
    ReadAll(v, Join({"TP", " 0", " 1", "0.6", " 1", "16.5", " 1", "0.3", "0.3", " 0"}), tkTensionPile, 1018);
    EXPECT_DOUBLE_EQ(v.TensionClayExecutionFactor, 0.6);
    EXPECT_DOUBLE_EQ(v.UnitWeightPileMaterial, 78.5); // steel: from the material
    EXPECT_DOUBLE_EQ(v.UnitWeightFillingMaterial, 16.5);
}

TEST(PileTypeIO, OldTensionShapesReadTheirValues)
{
    // Version 1006 shape codes: 3 H-shaped (four values), 4 user (two), 7 unknown (nothing).
    TPLBearingPileType h;
    // Old code 6 becomes 10, which allows the H shape, so the type is not reset. The four values
    // are height, width, web and flange thickness; the last is checked because it is wrong if any
    // of them is skipped.
    ReadAll(h, Join({"TP", " 6", " 0", " 1", " 3", "0.3", "0.15", "0.007", "0.011", " 0"}), tkTensionPile,
            1006);
    EXPECT_EQ(h.TensionPileType, 10);
    EXPECT_EQ(h.Shape, psHShaped);
    EXPECT_DOUBLE_EQ(h.HShapedFlangeThickness, 0.011);

    TPLBearingPileType u;
    // A shape other than the default, to show that an unknown shape code leaves the field as it
    // was. The block has no dimension lines, so the 0 after the 7 is the name kind.
    u.Shape = psTaper;
    ReadAll(u, Join({"TP", " 4", "0.01", " 0", " 0", " 7", " 0"}), tkTensionPile, 1006);
    EXPECT_EQ(u.Shape, psTaper);
}

TEST(PileTypeIO, ShapeNotAllowedForItsCodeIsResetWithMessage)
{
    // The interface language is shared by all tests in the program and the messages are compared
    // in English; the last line of the test puts Dutch back.
    SetInterfaceLanguageCell(lnEnglish);
    TPLFoundationReadEventsScope relay;
    TPLBearingPileType t;
    // Code 0, a prefabricated concrete pile, does not go with a round shape, so the type becomes
    // 25 after its block has been read.
    ReadAll(t, BearingBlock(1024, 0, false, psRound, 1), tkBearingPile, 1024);
    EXPECT_EQ(t.PileType, 25);
    EXPECT_EQ(t.Shape, psRound);
    // The shape and the diameter of 0.300 from the block are kept; what changes is the code.
    EXPECT_DOUBLE_EQ(t.RoundDiameter, 0.3);
    // The relay gets two entries: the heading with the kind of pile, then the text, whose
    // sentences are separated by a single \r.
    ASSERT_EQ(relay.Messages().size(), 2u);
    EXPECT_EQ(relay.Messages()[0], "Bearing Piles (EC7-NL)");
    EXPECT_EQ(relay.Messages()[1], "The combination of piletype Prefabricated concrete pile and pileshape "
                                   "Round pile is no longer allowed.\r"
                                   "The type is therefore reset to User Defined and all parameters to 0.\r"
                                   "Please review this type using Pile Types.");

    TPLFoundationReadEventsScope tensionRelay;
    TPLBearingPileType tp;
    // Tension code 14 goes with the open-ended hollow shape, not with the rectangle 1 given here.
    // The third 0 is the filling weight that version 1024 has after the material.
    ReadAll(tp, Join({"TP", "14", " 0", " 0", " 0", " 1", "0.3", "0.3", " 0"}), tkTensionPile, 1024);
    EXPECT_EQ(tp.TensionPileType, 25);
    ASSERT_EQ(tensionRelay.Messages().size(), 2u);
    EXPECT_EQ(tensionRelay.Messages()[0], "Tension Piles (EC7-NL)");

    // Without a relay the reset still happens and nothing fails.
    TPLBearingPileType quiet;
    ReadAll(quiet, BearingBlock(1024, 0, false, psRound, 1), tkBearingPile, 1024);
    EXPECT_EQ(quiet.PileType, 25);
    SetInterfaceLanguageCell(lnDutch);
}

TEST(PileTypeIO, MalformedOrUnstorableValuesAreRefused)
{
    // A real where a code belongs, a code that fits no byte, a name Windows-1252 cannot hold.
    struct Case {
        // The first two fail as numbers: 0.5 where a code is due and 0.3x as the width. The next
        // two are whole numbers out of range, 300 for the pile type and -1 for the shape. The last
        // name holds the Greek letter alpha.
        std::string text;
        bool format; // the text layer's number error (else the type's own)
    } cases[] = {
        {Join({"A", " 0.5 : Pile type"}), true},
        {Join({"A", " 0", " 0", " 1", "0.3x", "0.3", "0", "0", "0", "1", "0", "25", " 0"}), true},
        {Join({"A", "300"}), false},
        {Join({"A", " 0", " 0", "-1"}), false},
        {Join({"Pile \xCE\xB1", " 0"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TPLBearingPileType t;
        TKTextReader r = TKTextReader::FromString(c.text, "types.pli");
        if (c.format)
            EXPECT_THROW(t.ReadItem(r, tkBearingPile, 1024), ETextFileFormatError);
        else
            EXPECT_THROW(t.ReadItem(r, tkBearingPile, 1024), EPLBearingPileTypeError);
    }
    // A block cut short.
    TPLBearingPileType t;
    // The text ends after the slip layer, where the shape line is due. This has an exception type
    // of its own, so a short block can be told from a bad value.
    TKTextReader r = TKTextReader::FromString(Join({"A", " 0", " 0"}));
    EXPECT_THROW(t.ReadItem(r, tkBearingPile, 1024), ETextFileEndError);
}
