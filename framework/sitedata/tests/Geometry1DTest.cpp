// The one-dimensional soil profile: defaults and text form, boundary operations, layer ids,
// soil kinds and colours, and the profile bound to a soil collection.
#include <string>
#include <vector>

#include "MKGeometry1D.h"
#include "MKLayers.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PyloraTest.h"

namespace {

constexpr double kLevelTol = 1e-9;

std::vector<std::string> Lines(TKGeometry1DBase& g)
{
    TKTextWriter w = TKTextWriter::ToMemory();
    g.WriteToText(w);
    return w.Lines();
}

// Tops 0, -2, -5 and bottom -10; materials A, B, C.
void ThreeLayers(TKGeometry1DBase& g)
{
    // Layers added here get an empty id. On a new profile only layer 0 has one, "L0", until
    // RenumberLayerIds or SetLayerId is called.
    g.SetLayerCount(3);
    const double tops[] = {0.0, -2.0, -5.0};
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        g.SetTopLevel(i, tops[i]);
        g.SetMaterialName(i, names[i]);
        g.ClearLayerData(i);
    }
    // Set after the tops, because SetTopLevel moves the bottom when a top comes to lie at or below
    // it.
    g.SetBottomLevel(-10.0);
}

// The interface language is shared by all profiles and decides their default names. TearDown also
// runs after a failed assertion, so a test may switch the language halfway and the next one still
// starts from a known state.
class Geometry1DTest : public ::testing::Test {
protected:
    void SetUp() override { SetInterfaceLanguageCell(lnEnglish); }
    void TearDown() override { SetInterfaceLanguageCell(lnDutch); }
};

TEST_F(Geometry1DTest, NewProfileAndItsTextForm)
{
    TKGeometry1DBase g;
    EXPECT_EQ(g.GetName(), "New Profile");
    ASSERT_EQ(g.GetLayerCount(), 1);
    EXPECT_EQ(g.GetLayerId(0), "L0");
    EXPECT_FALSE(g.HasPhreaticLevel);
    // Layer count, top and material, then a code: 4 means no phreatic level but a block per layer.
    // Phreatic level, bottom and two more numbers follow, then the block: two line numbers, the
    // pore pressures and the OCR, 1 by default. Widths and the four-digit exponent count, as whole
    // strings are compared.
    const std::vector<std::string> expected = {"1",
                                               "        0.000",
                                               "Undetermined",
                                               "4",
                                               "        0.000",
                                               "      -10.000",
                                               "        0.000",
                                               "        0.000",
                                               "0",
                                               "0",
                                               " 0.00000000000000E+0000",
                                               " 0.00000000000000E+0000",
                                               " 1.00000000000000E+0000"};
    EXPECT_EQ(Lines(g), expected);

    // The default material name is taken when a profile is built, so the switch has to come before
    // the constructor.
    SetInterfaceLanguageCell(lnDutch);
    TKGeometry1DBase nl;
    EXPECT_EQ(nl.GetMaterialName(0), "Onbepaald");
}

TEST_F(Geometry1DTest, TextFormRoundTripAndOldCodes)
{
    TKGeometry1DBase a;
    ThreeLayers(a);
    a.HasPhreaticLevel = true;
    a.PhreaticLevel = -1.25;
    a.XCoordinate = 155000.5;
    a.SetPlAtTop(1, 3);
    a.SetPlAtBottom(2, -4);
    a.SetExcessPorePressureAtTop(1, 12.5);
    a.SetOCRValue(2, 1.75);
    TKTextWriter w = TKTextWriter::ToMemory();
    a.WriteToText(w);
    // The count takes one line and three layers take two each (top and material), so the code
    // stands at index 1 + 3 * 2 = 7. With a phreatic level it is 5 instead of 4.
    EXPECT_EQ(w.Lines()[7], "5");

    TKGeometry1DBase b;
    TKTextReader r = TKTextReader::FromString(w.Text());
    b.ReadFromText(r);
    ASSERT_EQ(b.GetLayerCount(), 3);
    EXPECT_EQ(b.GetMaterialName(2), "C");
    EXPECT_NEAR(b.GetTopLevel(1), -2.0, kLevelTol);
    EXPECT_TRUE(b.HasPhreaticLevel);
    EXPECT_NEAR(b.PhreaticLevel, -1.25, kLevelTol);
    EXPECT_NEAR(b.XCoordinate, 155000.5, kLevelTol);
    EXPECT_EQ(b.GetPlAtTop(1), 3);
    EXPECT_EQ(b.GetPlAtBottom(2), -4);
    EXPECT_NEAR(b.GetExcessPorePressureAtTop(1), 12.5, kLevelTol);
    EXPECT_NEAR(b.GetOCRValue(2), 1.75, kLevelTol);

    // Code 1: phreatic level, no per-layer block.
    TKGeometry1DBase c;
    // Count, top, material, code, phreatic level -0.5, bottom -8 and two more numbers. SeekEof
    // below shows that the read stops there and asks for no layer block.
    TKTextReader r1 = TKTextReader::FromString("1\r\n0.0\r\nSand\r\n1\r\n-0.5\r\n-8\r\n0\r\n0\r\n");
    c.ReadFromText(r1);
    EXPECT_TRUE(c.HasPhreaticLevel);
    EXPECT_NEAR(c.GetBottomLevel(), -8.0, kLevelTol);
    EXPECT_TRUE(r1.SeekEof());

    // Code 3: the two line numbers only; pore pressures and OCR stay.
    TKGeometry1DBase d;
    // Set before the read, to show that a field the code leaves out keeps the value the profile
    // already had.
    d.SetOCRValue(0, 2.5);
    TKTextReader r3 = TKTextReader::FromString("1\r\n0.0\r\nSand\r\n3\r\n0\r\n-8\r\n0\r\n0\r\n7\r\n8\r\n");
    d.ReadFromText(r3);
    EXPECT_TRUE(d.HasPhreaticLevel);
    EXPECT_EQ(d.GetPlAtTop(0), 7);
    EXPECT_EQ(d.GetPlAtBottom(0), 8);
    EXPECT_NEAR(d.GetOCRValue(0), 2.5, kLevelTol);

    // Each fault has its own exception: a level that is no number, a negative layer count, and a
    // text that ends before the second of its two announced layers.
    TKGeometry1DBase e;
    TKTextReader bad = TKTextReader::FromString("1\r\nhigh\r\nSand\r\n");
    EXPECT_THROW(e.ReadFromText(bad), ETextFileFormatError);
    TKTextReader negative = TKTextReader::FromString("-3\r\n");
    EXPECT_THROW(e.ReadFromText(negative), EGeometryError);
    TKTextReader cut = TKTextReader::FromString("2\r\n0.0\r\nSand\r\n");
    EXPECT_THROW(e.ReadFromText(cut), ETextFileEndError);
}

TEST_F(Geometry1DTest, TopsAndBoundaries)
{
    TKGeometry1DBase g;
    ThreeLayers(g);
    // Three layers have four boundaries: 0 to 2 are the tops and 3 is the bottom of the profile.
    // An inner layer has no bottom of its own but ends at the next top, so layer 0 ends at -2.
    EXPECT_EQ(g.GetBoundaryCount(), 4);
    EXPECT_NEAR(g.GetBoundaryLevel(3), -10.0, kLevelTol);
    EXPECT_NEAR(g.GetLayerBottom(0), -2.0, kLevelTol);
    EXPECT_NEAR(g.GetLayerBottom(2), -10.0, kLevelTol);
    g.SetTopLevel(2, -12.0); // at or below the bottom: the bottom moves up to it
    EXPECT_NEAR(g.GetBottomLevel(), -12.0, kLevelTol);
    EXPECT_NEAR(g.GetLowestLevel(), -12.0, kLevelTol);
    EXPECT_NEAR(g.GetHighestLevel(), 0.0, kLevelTol);
    // Index 3 is valid as a boundary but not as a layer.
    EXPECT_THROW(g.GetTopLevel(3), EGeometryRangeError);
    EXPECT_THROW(g.SetMaterialName(-1, "x"), EGeometryRangeError);
    // Unlike the other accessors here, GetLayerId answers an index out of range with an empty text
    // and does not throw.
    EXPECT_EQ(g.GetLayerId(7), "");
}

TEST_F(Geometry1DTest, MoveBoundaryStopsShortOfItsNeighbours)
{
    struct Case {
        int Index;
        double Level;
        bool Result;
        double Used;
    };
    // A boundary stops 0.001 short of its neighbours. Boundary 1 lies between 0 and -5, so 3.0
    // becomes -0.001 and -7.0 becomes -4.999. The result is false when the boundary already lies
    // at the level asked for.
    const Case cases[] = {
        {1, 3.0, true, -0.001},                            // dragged past the boundary above
        {1, -7.0, true, -4.999},                           // dragged past the boundary below
        {0, -2.0, true, -1.999},                           // the top: only the boundary below limits it
        {0, 50.0, true, 50.0},    {3, -1.0, true, -5.001}, // the bottom stays below the last top
        {3, -20.0, true, -20.0},  {2, -5.0, false, -5.0},  // already there
        {1, -1e12, true, -4.999},
    };
    for (const Case& k : cases) {
        // A new profile for each case, since an earlier move would shift the limits of the next.
        TKGeometry1DBase g;
        ThreeLayers(g);
        double level = k.Level;
        // The level goes in as the wish and comes back as the level used.
        EXPECT_EQ(g.MoveBoundary(k.Index, level), k.Result) << k.Index << " " << k.Level;
        EXPECT_NEAR(level, k.Used, kLevelTol) << k.Index << " " << k.Level;
        EXPECT_NEAR(g.GetBoundaryLevel(k.Index), k.Used, kLevelTol) << k.Index << " " << k.Level;
    }
    TKGeometry1DBase g;
    ThreeLayers(g);
    // The top boundary has no neighbour above it; UpperLimit is what stops it, here at 10 instead
    // of 50.
    g.UpperLimit = 10.0;
    double high = 50.0;
    EXPECT_TRUE(g.MoveBoundary(0, high));
    EXPECT_NEAR(high, 10.0, kLevelTol);

    // Index -2 stands for the phreatic level. A level out of range is refused and the old one
    // stays; it is not cut back to a limit as a layer boundary is.
    double phreatic = 200000000.0;
    EXPECT_FALSE(g.MoveBoundary(-2, phreatic));
    EXPECT_NEAR(g.PhreaticLevel, 0.0, kLevelTol);
    phreatic = -1.5;
    EXPECT_TRUE(g.MoveBoundary(-2, phreatic));
    EXPECT_NEAR(g.PhreaticLevel, -1.5, kLevelTol);
    double any = 0;
    EXPECT_THROW(g.MoveBoundary(4, any), EGeometryRangeError);
}

TEST_F(Geometry1DTest, InsertBoundary)
{
    {
        TKGeometry1DBase g;
        ThreeLayers(g);
        // The result is the index of the new layer. -3.0 falls within B (-2 to -5), so B now ends
        // there, D runs from -3 to -5 and C moves up to index 3.
        EXPECT_EQ(g.InsertBoundary("D", "x", -3.0), 2);
        ASSERT_EQ(g.GetLayerCount(), 4);
        EXPECT_EQ(g.GetMaterialName(2), "D");
        EXPECT_EQ(g.GetMaterialName(3), "C");
        EXPECT_NEAR(g.GetTopLevel(3), -5.0, kLevelTol);
        EXPECT_EQ(g.GetLayerId(2), "x");
        EXPECT_NEAR(g.GetOCRValue(2), 1.0, kLevelTol);
    }
    {
        TKGeometry1DBase g;
        ThreeLayers(g);
        EXPECT_EQ(g.InsertBoundary("Top", "", 1.0), 0);
        EXPECT_EQ(g.GetMaterialName(1), "A");
        EXPECT_NEAR(g.GetTopLevel(0), 1.0, kLevelTol);
    }
    {
        TKGeometry1DBase g;
        ThreeLayers(g);
        // Below the profile the level becomes the new bottom, and the new layer starts at the old
        // bottom, -10.
        EXPECT_EQ(g.InsertBoundary("Deep", "", -12.0), 3);
        EXPECT_NEAR(g.GetTopLevel(3), -10.0, kLevelTol);
        EXPECT_NEAR(g.GetBottomLevel(), -12.0, kLevelTol);
    }
    {
        // The last layer has zero thickness: the new layer is at least 0.01 thick.
        TKGeometry1DBase g;
        ThreeLayers(g);
        g.SetBottomLevel(-5.0);
        // C gets a thickness too: its top at -5 less 0.01 gives -5.01 for the new top, and another
        // 0.01 gives the bottom at -5.02. The -5.001 asked for is too close to be used.
        EXPECT_EQ(g.AddBoundary("Deep", -5.001), 3);
        EXPECT_NEAR(g.GetTopLevel(3), -5.01, kLevelTol);
        EXPECT_NEAR(g.GetBottomLevel(), -5.02, kLevelTol);
    }
}

TEST_F(Geometry1DTest, DeleteAndInsertLayers)
{
    TKGeometry1DBase g;
    ThreeLayers(g);
    g.SetOCRValue(2, 3.0);
    // C keeps its top at -5 and takes its OCR along to index 1, so A now reaches down to -5.
    g.DeleteLayer(1);
    ASSERT_EQ(g.GetLayerCount(), 2);
    EXPECT_EQ(g.GetMaterialName(1), "C");
    EXPECT_NEAR(g.GetTopLevel(1), -5.0, kLevelTol);
    EXPECT_NEAR(g.GetOCRValue(1), 3.0, kLevelTol);
    g.DeleteLayer(1); // the last layer: only its material goes
    ASSERT_EQ(g.GetLayerCount(), 2);
    EXPECT_EQ(g.GetMaterialName(1), "");
    // Without its first layer the profile starts lower, at -5; the layers below do not move up.
    g.DeleteLayer(0);
    ASSERT_EQ(g.GetLayerCount(), 1);
    EXPECT_NEAR(g.GetTopLevel(0), -5.0, kLevelTol);
    EXPECT_NEAR(g.GetBottomLevel(), -10.0, kLevelTol);

    g.InsertLayer(0, "Peat", -1.0, 2.0, 3.0, 1.5);
    ASSERT_EQ(g.GetLayerCount(), 2);
    EXPECT_EQ(g.GetMaterialName(0), "Peat");
    EXPECT_NEAR(g.GetExcessPorePressureAtBottom(0), 3.0, kLevelTol);
    EXPECT_NEAR(g.GetTopLevel(1), -5.0, kLevelTol);
    EXPECT_THROW(g.InsertLayer(5, "x", 0, 0, 0, 1), EGeometryRangeError);
}

TEST_F(Geometry1DTest, LayerIdsAndHitTest)
{
    TKGeometry1DBase g;
    ThreeLayers(g);
    g.SetLayerCount(4); // the added layer has an empty id
    EXPECT_THROW(g.IndexOfLayerId(""), EGeometryError);
    try {
        g.SetLayerId(1, "x");
        g.SetLayerId(2, "X");
        // Ids are compared without regard to case, so "x" and "X" clash. The clash shows only in
        // the lookup, not when the ids are set.
        g.IndexOfLayerId("x");
        FAIL() << "no duplicate error";
    } catch (const EGeometryError& e) {
        EXPECT_STREQ(e.what(), "Duplicate Layer Id \"x\"");
    }
    g.RenumberLayerIds();
    EXPECT_EQ(g.IndexOfLayerId("l3"), 3);
    EXPECT_EQ(g.IndexOfLayerId("L9"), -1);

    TKGeometry1DBase h;
    ThreeLayers(h);
    EXPECT_EQ(h.LayerAtPoint(0.0, -1.0), 0);
    EXPECT_EQ(h.LayerAtPoint(0.0, -3.0), 1);
    EXPECT_EQ(h.LayerAtPoint(0.0, -2.0), 2); // exactly on an inner boundary: the last layer
    EXPECT_EQ(h.LayerAtPoint(0.0, -9.0), 2);
    // A hit needs x = 0 here and a level strictly between top and bottom of the profile; both
    // outer boundaries miss.
    EXPECT_EQ(h.LayerAtPoint(1.0, -1.0), -1);
    EXPECT_EQ(h.LayerAtPoint(0.0, 0.0), -1);
    EXPECT_EQ(h.LayerAtPoint(0.0, -10.0), -1);
}

TEST_F(Geometry1DTest, SoilKindsCodesAndColours)
{
    TKGeometry1DBase g;
    struct Case {
        const char* Name;
        int Kind;
        int Code;
        TColor Color;
    };
    // English and Dutch names are recognised whatever the interface language. The main soil
    // decides, not the admixture: "Clayey sand" is sand and "veen met zand" is no sand. Kind and
    // code are separate numberings; an unknown or empty name gives -1, 4 and white.
    const Case cases[] = {
        {"Sandy clay", 0, 5, 0x0CFFEF}, {"Clayey sand", 1, 1, 0xA9FFA1}, {"veen met zand", 2, 3, 0x6BFFF5},
        {"Grind", 3, 6, 0x5007D9},      {"leem", 4, 2, 0xCC947C},        {"", -1, 4, 0xFFFFFF},
        {"Rock", -1, 4, 0xFFFFFF},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(g.SoilKindOfName(k.Name), k.Kind) << k.Name;
        EXPECT_EQ(g.SoilCodeOfName(k.Name), k.Code) << k.Name;
        EXPECT_EQ(g.MaterialColor(k.Name), k.Color) << k.Name;
    }
}

TEST_F(Geometry1DTest, AssignCopiesAllButIds)
{
    TKGeometry1DBase a;
    ThreeLayers(a);
    // Gives the source the ids L0 to L2, so that the empty id of layer 1 in the copy proves they
    // were not taken over.
    a.RenumberLayerIds();
    a.SetName("P1");
    a.HasPhreaticLevel = true;
    a.PhreaticLevel = -0.5;
    a.InfiltrationLayerId = 2;
    a.SetPlAtTop(2, 5);
    TKGeometry1DBase b;
    b.Assign(a);
    EXPECT_EQ(b.GetName(), "P1");
    ASSERT_EQ(b.GetLayerCount(), 3);
    EXPECT_EQ(b.GetMaterialName(1), "B");
    EXPECT_EQ(b.GetPlAtTop(2), 5);
    EXPECT_EQ(b.GetLayerId(0), "L0"); // kept from its own defaults
    EXPECT_EQ(b.GetLayerId(1), "");
    EXPECT_TRUE(b.HasPhreaticLevel);
    EXPECT_EQ(b.InfiltrationLayerId, 2);
    EXPECT_NEAR(b.GetBottomLevel(), -10.0, kLevelTol);
}

TEST_F(Geometry1DTest, ProfileOnASoilCollection)
{
    // Locals are destroyed in reverse order: soilModules outlives the soils, and the soils outlive
    // the profile that points to them.
    TKSoilStartup soilModules;
    TKSoilList soils;
    auto clay = std::make_unique<TKSoil>();
    clay->SetName("Clay, firm");
    clay->SoilColor = 0x112233;
    soils.Add(std::move(clay));

    TKGeometry1D g;
    EXPECT_EQ(g.LabelAlignment, 1);
    EXPECT_EQ(g.MaterialColor("Clay, firm"), 0xFFFFFFu); // no soil list
    g.SoilList = &soils;
    // The soil is found by name without regard to case.
    g.SetMaterialName(0, "clay, FIRM");
    EXPECT_EQ(g.GetLayerColor(0), 0x112233u);
    EXPECT_NE(g.GetLayerSoil(0), nullptr);
    // With a soil list, a name not in it is white; the base class would give sand a colour of its
    // own.
    EXPECT_EQ(g.MaterialColor("Sand"), 0xFFFFFFu);

    // TKLayers counts its layers from 1, the profile from 0: layer 1 here becomes layer 0 there.
    TKLayers layers;
    layers.SetTopLevel(1, 1.0);
    layers.SetBottomLevel(1, -2.0);
    layers.SetMaterialName(1, "Sand");
    layers.SetTopLevel(2, -2.0);
    layers.SetBottomLevel(2, -6.5);
    layers.SetMaterialName(2, "Clay, firm");
    // A value other than the default, to show that AssignLayers sets the OCR back to 1.
    g.SetOCRValue(0, 4.0);
    g.AssignLayers(&layers);
    ASSERT_EQ(g.GetLayerCount(), 2);
    EXPECT_NEAR(g.GetTopLevel(0), 1.0, kLevelTol);
    EXPECT_EQ(g.GetMaterialName(1), "Clay, firm");
    EXPECT_NEAR(g.GetBottomLevel(), -6.5, kLevelTol);
    EXPECT_NEAR(g.GetOCRValue(0), 1.0, kLevelTol);
    EXPECT_EQ(g.GetLayerId(0), "L0");
    // A null pointer leaves the profile as it is.
    g.AssignLayers(nullptr);
    EXPECT_EQ(g.GetLayerCount(), 2);
}

} // namespace
