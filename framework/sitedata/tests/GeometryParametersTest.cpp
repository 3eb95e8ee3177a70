// The geometry parameter definitions.
#include "MKGeometryParameters.h"
#include "PyloraTest.h"

namespace {

// Checks the shared table of geometry parameters through its lookup functions. The fixture builds
// the table before each test and finalizes it afterwards, so the reference that
// GeometryParameters() returns is used only between those two calls. One test reads the rows by
// position and then their limits, defaults and types by name. The other reads the captions, units
// and descriptions by language, and the choices of an enumeration.
class GeometryParametersTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeGeometryParameters(); }
    void TearDown() override { FinalizeGeometryParameters(); }
};

TEST_F(GeometryParametersTest, RowsInOrder)
{
    const TKGeometryParameters& p = GeometryParameters();
    const char* names[] = {"XRDCoordinate",
                           "YRDCoordinate",
                           "ZCoordinate",
                           "LCoordinate",
                           "PointIndex",
                           "LayerIndex",
                           "MaterialName",
                           "PLAtTop",
                           "PLAtBottom",
                           "LayerUseProbDefaults",
                           "LayerStandardDeviation",
                           "LayerDistribution",
                           "1DLayerTopLevel",
                           "1DBottomLevel"};
    // The count is asserted, so that the loop does not ask for a row beyond the end when one is
    // absent.
    ASSERT_EQ(p.Count(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(p.Item(i).Name, names[i]);
    EXPECT_DOUBLE_EQ(p.GetMinimumFloat("1DBottomLevel"), -10000.0);
    EXPECT_DOUBLE_EQ(p.GetMaximumFloat("1DBottomLevel"), 10000.0);
    EXPECT_EQ(p.GetDecimals("1DBottomLevel"), 3);
    EXPECT_EQ(p.GetWidth("1DLayerTopLevel"), 12);
    EXPECT_EQ(p.GetMaximumInteger("PointIndex"), 1001);
    EXPECT_TRUE(p.GetDefaultBoolean("LayerUseProbDefaults"));
    EXPECT_EQ(p.GetValueType("LayerDistribution"), ptEnumeration);
}

TEST_F(GeometryParametersTest, Texts)
{
    const TKGeometryParameters& p = GeometryParameters();
    // The display caption is the caption without its @ mark: "Layer@number" reads "Layernumber".
    EXPECT_EQ(p.GetDisplayCaption("LayerIndex", lnEnglish), "Layernumber");
    EXPECT_EQ(p.GetCaption("LayerIndex", lnEnglish), "Layer@number");
    EXPECT_EQ(p.GetCaption("MaterialName", lnDutch), "Materiaal@naam");
    EXPECT_EQ(p.GetCaption("MaterialName", lnFrench), "Nom du@matériau");
    // The spare language still gives a caption, in English words.
    EXPECT_EQ(p.GetCaption("MaterialName", lnSpare), "Material@name");
    EXPECT_EQ(p.GetUnitInBrackets("XRDCoordinate", lnEnglish), "[m]");
    EXPECT_EQ(p.GetDescription("1DBottomLevel", lnDutch), "1D Geometry Bottom Level");
    EXPECT_EQ(p.GetUnitInBrackets("PointIndex", lnEnglish), "");
    EXPECT_FALSE(p.Item(p.IndexOf("LayerStandardDeviation")).HasTexts);

    const TParameterSetInfoType* items = p.GetSetInfo("LayerDistribution");
    // A null pointer ends the test here, before it is dereferenced.
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Items.size(), 5u);
    // An item's position is not its value: positions 0, 1 and 2 hold the values 1, 0 and 3, so a
    // stored value cannot serve as an index.
    EXPECT_EQ(items->Items[0].Value, 1);
    EXPECT_EQ(items->Items[0].Captions[lnDutch], "None");
    EXPECT_EQ(items->Items[2].Value, 3);
    EXPECT_EQ(items->Items[2].Captions[lnEnglish], "Normal");
    EXPECT_EQ(items->Items[1].Value, 0);
    EXPECT_EQ(items->Items[4].Captions[lnEnglish], "");
}

} // namespace
